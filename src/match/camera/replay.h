// Replay playback and its display effects as the match's draw hooks see
// them: the playback cursor, whether a replay is being shown, the per-person
// replay pose and the time-driven breath effect.
#pragma once
#include <cstdint>

constexpr int RP_RING_FRAMES = 300;

struct ReplayCursor {
    uint16_t frame;        // while recording the frame to write next, in playback the frame shown
    uint16_t lastWritten;
    uint8_t subFrame;      // eighths towards the next frame, 0..7
    uint16_t window[5];    // prev2, prev1, cur, next1, next2
    uint16_t newest, oldest;
    uint16_t mark;         // a position in eighths
    uint8_t recording;
};
extern ReplayCursor rpCursor;
extern uint8_t rpShowing;  // 1 while the persons and the ball show ring contents

void rpPosePerson(int person);  // refines a replayed person's pose between two recorded steps
void rpDisplayInit();           // the replay display's start-up
void rpDisplayStep();           // the replay display's per-frame step (it plants the feet)

// Breath puffs: a clock that follows the replay, the update and the draw.
extern float brClock;
void brSetClock(float t);
void brUpdateAll();
void brDrawAll();

// Lighting of the match's weather for the ball model, 0..1.
float recWeatherLightFactor();

void rpDisplayInterimReset();  // tests
