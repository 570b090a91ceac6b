// The pad-command layer: one command word per pad and frame, written by
// pad-event handlers during the frame update and cleared by a draw task, so
// that menu screens poll what each pad asked for in this frame.
#pragma once
#include <cstdint>

constexpr int MDSL_PADS = 8;
constexpr int MDSL_ROWS = 22;

// mdslDirRepeat values (the direction buttons' auto-repeat).
constexpr uint32_t MDSL_UP = 16, MDSL_DOWN = 32, MDSL_LEFT = 64, MDSL_RIGHT = 128;
// mdslDirPress values (the frame a direction goes down).
constexpr uint32_t MDSL_PRESS_UP = 0x20000, MDSL_PRESS_DOWN = 0x40000, MDSL_PRESS_RIGHT = 0x80000,
                   MDSL_PRESS_LEFT = 0x100000;
// mdslButton values.
constexpr uint32_t MDSL_CONFIRM = 1, MDSL_BACK = 2, MDSL_B11 = 4, MDSL_B12 = 8, MDSL_B7 = 256, MDSL_B8 = 512,
                   MDSL_B7_REPEAT = 1024, MDSL_B8_REPEAT = 2048, MDSL_B9 = 4096, MDSL_B10 = 8192,
                   MDSL_B9_REPEAT = 16384, MDSL_B10_REPEAT = 32768, MDSL_B13 = 0x10000, MDSL_B11_HELD = 0x200000;

extern uint32_t mdslDirRepeat[MDSL_PADS];
extern uint32_t mdslDirPress[MDSL_PADS];
extern uint32_t mdslButton[MDSL_PADS];
extern uint32_t mdslActive;
extern int32_t mdslHandles[MDSL_PADS][MDSL_ROWS];

void Mdsl_PadInit();
void Mdsl_PadExit();
int32_t Mdsl_PadClear(void* work);
int32_t Mdsl_PadEvCallback(int pad, int button, int kind, int32_t handle);
// Player slot 0..7 through the ports' slot order: 1 when that pad is present.
int Mdsl_IsPadPresent(int player);
int Mdsl_PadSlotOf(int player);  // the pad slot a player slot maps to, -1 outside 0..7
void Mdsl_Reset();  // tests: the layer forgotten (its handlers and task went with their pools)
