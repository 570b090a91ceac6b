// What the now-loading screen asks of match presentation while a match
// loads: the presenters shown over the match picture (the 13 caption panels,
// five routines each), their data (the caption loader), the team-emblem
// loader and the flag-atlas loader.
#pragma once
#include <cstdint>

struct PresenterSlot {
    void (*start)(uint32_t argument);
    int (*step)();  // 1 when finished
    void (*end)();
    void (*setAlpha)(uint8_t alpha);
    void (*extra)();
};
constexpr int HUD_PRESENTER_SLOTS = 13;  ///< slots 0 and 12 are empty
extern PresenterSlot PresenterSlotTable[HUD_PRESENTER_SLOTS];

int hudPresenterSlot1Off();   // 1: the empty slot 12 stands in for slot 1
uint32_t hudPresenterKind();
uint32_t hudPresenterChoiceRefresh();  // a choice of 16 or more stores 0
void hudPresenterDataPrepare(uint32_t argument);
int hudPresenterDataStep();  // 1 once the data is ready
int hudPresenterDataRelease();  // 1 when the data went (the shell does not hold it too)
// The team-emblem loader (matchui/overlay/hudstyle.cpp).
void hudEmblemLoaderReset();
int hudEmblemLoaderStep();  // non-zero when done
void hudSetEmblemTexturesStale(int flag);  // 1: rebuild the emblem textures at the loader's next pass

// The flag-atlas loader: picture-atlas slots 1 and 2 for the match's flags.
enum : uint8_t { HUD_FLAG_ATLAS_IDLE = 0, HUD_FLAG_ATLAS_LOADING = 1, HUD_FLAG_ATLAS_LOADED = 2 };
constexpr int HUD_FLAG_ATLAS_SLOT_A = 1;
constexpr int HUD_FLAG_ATLAS_SLOT_B = 2;
void hudFlagAtlasLoadStart();
int hudFlagAtlasLoadPoll();
void hudFlagAtlasLoadFinish();
uint8_t hudFlagAtlasState();
void hudFlagAtlasReset();  // idle, requests allowed (tests)
extern uint8_t hudFlagAtlasNoRequest;  // set: the start asks for no atlas (they are loaded elsewhere)

// The slots back on the caption panels (tests install their own).
void hudPresenterSlotsReset();
