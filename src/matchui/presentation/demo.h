// Top-level mode 12: one demonstration program per entry, in a fixed
// rotation (presentation, clip reel, computer match, clip reel), then back to
// the attract loop.
#pragma once
#include <cstdint>

constexpr int DEMO_SLOTS = 4;
constexpr int DEMO_PRESETS = 13;
constexpr int DEMO_REELS = 7;
constexpr uint32_t DEMO_REEL_MUSIC = 0x9a088416;  ///< track 22 on stream player 1; tracks 22-25 by the counter

extern uint8_t DemoRotationSlot;  ///< 0..3, one step per program played
extern uint8_t DemoReelCounter;   ///< clip-reel programs finished: the preset row, the reel and its music
extern uint8_t DemoStep;
extern uint16_t DemoFrames;       ///< frames the demonstration match has counted

void mmDemoModeStep();
int mmDemoIsProgram0();
int mmDemoIsProgram1();
int mmDemoPresetRow(uint8_t counter);  // the counter as a signed byte, mod 13
int mmDemoReelIndex(uint8_t counter);
uint32_t mmDemoReelMusic(uint8_t counter);
// The demonstration match's end test, once per frame: 1 when a pad press
// outside the skipped situations or the 70 seconds end it (counts the frame).
int mmDemoMatchEnds(uint8_t situation);

// The three programs' step routines; 1 when the program has ended.
int mmDemoPresentationStep();
int mmDemoMatchStep();
int mmDemoReelStep();
