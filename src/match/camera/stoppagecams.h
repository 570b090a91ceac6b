// The stoppage cameras that glide from the play camera's picture toward the
// scene before their shots: the stoppage scene of a foul (mode 14) and the
// touchline camera (mode 34); with the preset choosers their shots use.
#pragma once
#include <cstdint>

void camStoppageSceneCamera();  // mode 14
void camTouchlineCamera();      // mode 34

// A preset for the set-piece kicker by his quadrant and facing (one of three
// at random), 6 when no rule holds; a preset equal to the one in force gives
// 0 (2 when that was 0).
int camScenePresetForKicker();
// The preset whose eye the kicker faces within 0x1000, leaving out the wide
// and the stand presets; -1 when none does.
int camScenePresetFacing();
// The look-at depth the stoppage glides end at, by camera type.
float camTouchlineDepth(uint8_t type);

// The glide and the hold counters the two modes share (tests read them).
struct CamStoppageGlide {
    float off[6], dec[6];  // eye x, y, z then look-at x, y, z
    float speed, travel;
    uint16_t dir;
    float softness;
    uint16_t frames;   // the hold steps' frame counter
    uint32_t timer;    // frames since the mode's glide began, restarted by its steps
    uint32_t glideLen; // frames of the glide: half or all of the timing byte
};
extern CamStoppageGlide camStoppageGlide;
