// Players around a restart: the zone round the ball the rules keep clear, the
// pad user's walk before the kick, the throw-in's runners, the stand-still of
// the placement and the release of pad-steered players once the kick is taken.
#pragma once
#include <cstdint>

// The keep-away radius round the restart spot for the person, pitch units.
int32_t taiRestartRadius(int person);
// Moves the person's target point out of the zone kept clear; 1 when it moved it.
int taiKeepOutOfRestartZone(int person);
// The run state's entry before a restart: the pad, then the stick walk.
void taiRestartRunStep(int person);
// Walks the pad user's selected player with the stick, turned to the restart camera.
void taiStickMoveBeforeRestart(int person);
// Up to three of the thrower's side-mates into the throw-in runs.
void taiPickThrowInRunner();
// The placement's stand-still: stand motion, no speed, the "in place" state.
void taiStopAndStand(int person);
// Once the restart is taken the pad-steered players run free again.
void taiReleaseControlledPlayers();

// The throw-in angle word the stick walk turns by (the camera's view of the line).
extern uint16_t ThrowInViewAngle;
