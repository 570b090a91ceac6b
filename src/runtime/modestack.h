// Top-level mode stack, frame info and the boot of the game systems.
#pragma once
#include <cstdint>

#include "runtime/steps.h"

// The top-level modes (level 0 of the mode stack), each named once with its
// number in the name; the mode table in src/top holds their handlers.
enum SysMode : uint32_t {
    SYS_MODE_0_BOOT = 0,            ///< the boot: sound data, menu pack, fonts
    SYS_MODE_1_DATA_START = 1,      ///< the data start
    SYS_MODE_2_DB_START = 2,        ///< the database start-up and the save-service check
    SYS_MODE_3_ATTRACT = 3,         ///< the attract loop: opening movie, title, demonstration
    SYS_MODE_4_MAIN_MENU = 4,       ///< the main menu
    SYS_MODE_5_MATCH_SHELL = 5,     ///< a match-flow shell
    SYS_MODE_6_EDIT = 6,            ///< the edit mode
    SYS_MODE_7_MENU = 7,            ///< the menu mode
    SYS_MODE_8_OFFLINE_MATCH = 8,   ///< an offline match
    SYS_MODE_9_MATCH_SHELL = 9,     ///< a match-flow shell
    SYS_MODE_10_MATCH = 10,         ///< a further match mode
    SYS_MODE_11_MATCH = 11,         ///< a further match mode
    SYS_MODE_12_DEMO = 12,          ///< the demonstration rotation
    SYS_MODE_13_SCENE = 13,         ///< an auto-played scene
    SYS_MODE_14_MODE_FIVE = 14,     ///< mode five
    SYS_MODE_15_ONLINE = 15,        ///< online play
};
constexpr uint32_t SYS_MODES = 16;  // handlers past the table: none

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

// Mode handlers of the first four modes and their step machines (src/top:
// they reach into every subsystem the start-up readies).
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
// Told each top-level mode as it is set, before it takes effect (null: nobody listens).
extern void (*sysModeObserver)(uint32_t mode);

// Clears the state of the step machines of this file (tests start clean).
void sysBootStateReset();
