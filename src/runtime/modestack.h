// Top-level mode stack, frame info and the boot of the game systems.
#pragma once
#include <cstdint>

#include "runtime/steps.h"

struct ModeLevel {
    uint32_t state;
    uint32_t counter;
};
struct ModeStack {
    ModeLevel level[3];
};
struct FrameInfo {
    uint32_t frames;
    uint16_t screenWidth;
    uint16_t screenHeight;
};

extern ModeStack sysModeStack;
extern FrameInfo sysFrameInfo;
extern uint32_t sysAttractCounter;

uint32_t sysModeSet(uint32_t level, uint32_t value);
uint32_t sysModeNext(uint32_t level);
uint32_t sysModeGet(uint32_t level);
uint32_t sysModeGetCounter(uint32_t level);
void sysModeReset();
void sysModeDispatch();

void sysFrameInfoReset();
void sysFrameCount();

void sysBoot(int argc, char** argv);
void sysGraphicsDefaults();
void sysGraphicsShutdown();
int sysGroupEnsureSlot3();

// Mode handlers of the first four modes and their step machines.
void sysModeBoot();
void sysModeDataStart();
void sysModeDbStart();
void sysModeAttract();
int sysBootSequence();
void sysBootMarkChars();
int sysTitleResourceStep();
int sysDataStartup();

using SysModeHandler = void (*)();
// Handler of a top-level mode, null for none.
SysModeHandler sysModeHandler(uint32_t mode);

extern const SysStep sysBootSteps[];
extern const int sysBootStepCount;
// Called with each step's name as the boot runs it (null: nobody listens).
extern void (*sysBootObserver)(const char* name);

// Clears the state of the step machines of this file (tests start clean).
void sysBootStateReset();
