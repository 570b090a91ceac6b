// The in-match overlay task "init_game2d_obj": start, init and exit of the
// overlay work block, the element list over the 28 slots, the show, hide and
// fade of the whole overlay, and the per-frame request dispatch.
#pragma once
#include <cstdint>

#include "database/database.h"
#include "matchui/overlay/hudwork.h"

// Element slots of the overlay.
enum : int {
    HUD_SLOT_MESSAGE = 3,
    HUD_SLOT_NOTICE_A = 12,
    HUD_SLOT_POPUP = 16,
    HUD_SLOT_NOTICE_B = 17,
    HUD_SLOT_INTRO = 18,
    HUD_SLOT_PAIR_PANEL = 19,
    HUD_SLOT_TEAM_FLASH = 21,
    HUD_SLOT_SCOREBOARD = 24,
};

void hudTaskStart();
int32_t hudTaskMain(void* work);
void hudInit();
void hudExit();
void hudElementsInstall();
void hudSpriteSlotMove(int n, float x, float y);
void hudShow(int on);
// Hides the overlay (1) or shows it again (0); showing it again also stops
// the 3D scene's update, as a pause replay hands the picture back.
void hudOverlayHide(int hide);
void hudAlphaToFull(int instant);
void hudApplyDisplayOptions();
void hudResetDisplayOptions();
void hudRestore();
void hudIntroFadeFinish();
void hudApplyAlpha(int alpha);
void hudDispatchRequests();
// The steps run after the elements every frame (the shoot-out tally's).
void hudListSteps();
TaskRecord* hudTask();
int hudTaskCount();  // overlay tasks on task list A (tests)

// The overlay switches (radar, clock, score, markers ...): the running copy
// of the game options' flag word, which the option defaults and every load of
// the option data refresh, so a match starts with the switches last kept.
inline uint16_t& DisplayOptionsWord = dbGameFlagWord;
enum : uint16_t {
    DISPLAY_RADAR = 1u << 0,
    DISPLAY_SIDE_A = 1u << 2,
    DISPLAY_CLOCK = 1u << 3,
    DISPLAY_SCORE = 1u << 4,
    DISPLAY_RADAR_VARIANT_A = 1u << 6,  ///< radar at the top for the ordinary cameras
    DISPLAY_RADAR_VARIANT_B = 1u << 7,  ///< radar at the left for the wide cameras
    DISPLAY_SIDE_B = 1u << 8,
    DISPLAY_SIDE_INDICATOR = 1u << 9,
};
