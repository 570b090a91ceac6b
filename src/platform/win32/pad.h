// Pad records: eight pads on two ports of four slots, refreshed once per frame.
#pragma once
#include <cstdint>

#include "platform/win32/padmap.h"

struct PadRecord {
    uint16_t rawButtons;  // active-low
    uint8_t rawRightX, rawRightY, rawLeftX, rawLeftY;  // 128 centre, Y grows downwards
    uint8_t rawPressure[12];  // Right, Left, Up, Down, Triangle, Circle, Cross, Square, L1, R1, L2, R2
    uint8_t rawStatus;        // 0 data, 255 none
    uint32_t pressed, released, held, repeat, prevHeld;
    uint32_t pressedX, releasedX, heldX, repeatX, prevHeldX;  // bits 16..23 the stick half-axes
    uint32_t repeatCount;
    uint8_t values[24];
};

struct PadPortRecord {
    uint8_t state;  // 0..6; 6 delivers data
    PadRawRecord raw;
};

struct PadLibrary {
    uint8_t connected;  // bit per slot index
    uint8_t active;     // bit per port record whose state is not 0
    int profile;
    uint32_t delay, period;
};

extern PadRecord padRecords[8];
extern PadPortRecord padPorts[8];
extern PadLibrary padLib;

void padInit();
void padUpdateAll();
void padReadRaw(int pad, PadRecord* record);
void padProcess(int pad);
uint8_t padScanPorts();
uint8_t padActivePorts();
int padSetRepeatProfile(int n);

int padTrigAll(int pad, uint32_t mask);
int padHeldAll(int pad, uint32_t mask);
int padRepeatAll(int pad, uint32_t mask);
uint32_t padGetTrig(int pad);
uint32_t padGetRelease(int pad);
uint32_t padGetHeld(int pad);
uint32_t padGetRepeat(int pad);
int padTrigBitX(int pad, int bit);
int padReleaseBitX(int pad, int bit);
int padHeldBitX(int pad, int bit);
int padRepeatBitX(int pad, int bit);
uint32_t padGetTrigX(int pad);
uint32_t padGetReleaseX(int pad);
uint32_t padGetHeldX(int pad);
uint32_t padGetRepeatX(int pad);
uint8_t padGetByte(int pad, int index);

// Forgets the pad library and the input mapping (tests start clean).
void padReset();
// Collects newly pressed buttons while the title waits (on: cleared and started).
void padPressCollect(int on);
extern uint8_t padPressCollecting;
