// Match-core routines the frame calls whose own modules come later: the match
// start set-up of persons, the restart
// globals, offside and the pitch-zone tests.
#pragma once
#include "match/core/level.h"  // LevelSetting
#include <cstdint>

// The match's restart point (x, y, z), kept with the match state; the fouls,
// offside and the restarts write it.
extern float RestartPoint[3];
// Referee and restart words shared by fouls and offside until the match
// sequence's restart record is built: the indirect-free-kick flag, the
// whistle request, the restart wait, the saved camera view and the first
// camera-state byte.
extern uint8_t mtIndirectFreeKick;
extern uint8_t mtWhistleRequest;   // 3: the referee's whistle for a stoppage
extern uint16_t mtRestartWait;     // frames before the restart is set up
extern float CameraSavedEye[3];
extern float CameraSavedTarget[3];
extern uint8_t mtCameraStateByte;

// Ball and play bytes of the ball code: the time the ball runs free after a
// holder loses it (60.0 when knocked away) and the play-active byte that
// spares a goalkeeper the collision reactions.
extern float BallFreeTime;
extern uint8_t PlayActiveFlag;
