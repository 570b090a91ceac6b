/*
 * Two overlay elements, each with its state in one file-level record that its install function
 * clears first. The trigger is a small state machine: the show hook raises start, introUpdate
 * begins the timer and the team flash, and later updates end the flash and free the slot. The
 * panel is a layout box built at install, whose hooks record the visibility and alpha they are
 * given.
 */
#include "matchui/overlay/intro.h"

#include <cstring>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/result/hudaccess.h"
#include "ui/layout.h"

namespace {

constexpr uint32_t kGameModeFive = 5;

// --- the emblem intro trigger ---

struct IntroTrigger {
    uint8_t state;  // 0 waiting for the start, 1 running, 2 ending
    uint8_t start, stop;
    uint8_t effectStarted;
    HudTimer timer;
    int alpha;
};
IntroTrigger gIntro;

// Moves at most one state per call. A stop raised while waiting is read only once the state is 1,
// so the effect still starts and the next update moves it to ending.
void introUpdate() {
    switch (gIntro.state) {
    case 0:
        if (!gIntro.start) break;
        hudTimerStart(&gIntro.timer, HUD_INTRO_FRAMES);
        hudTeamFlashStart();
        gIntro.effectStarted = 1;
        gIntro.state = 1;
        break;
    case 1:
        if (hudTimerTick(&gIntro.timer) || gIntro.stop) gIntro.state = 2;
        break;
    default:
        if (gIntro.effectStarted) hudTeamFlashEndRequest();
        mmHudElementUnregister(HUD_SLOT_INTRO);
        gIntro = {};
        break;
    }
}
void introEnd() { gIntro = {}; }
int introAlpha(int alpha) { return gIntro.alpha = alpha; }

// --- the two-number panel ---

enum : int { PAIR_FIRST, PAIR_SECOND, PAIR_TEXTS };
constexpr HudTextEntry kPairTexts[PAIR_TEXTS] = {{0, nullptr, 0}, {1, nullptr, 1}};
// Sequence 3 of the style layout: the panel with its two numbers.
constexpr HudDescriptor kPairDescriptor{3, 0, 0, PAIR_TEXTS, nullptr, 0, kPairTexts, PAIR_TEXTS, nullptr, 0, nullptr, 0};

struct PairPanel {
    HudLayoutBox* box;
    uint8_t visible;
    int alpha;
};
PairPanel gPair;

void pairUpdate() {}
void pairEnd() {
    hudLayoutBoxDestroy(gPair.box);
    gPair = {};
}
int pairShow(int visible) { return gPair.visible = uint8_t(visible ? 1 : 0); }
int pairAlpha(int alpha) { return gPair.alpha = alpha; }

}  // namespace

void hudIntroTriggerInstall() {
    gIntro = {};
    mmHudElementRegister(HUD_SLOT_INTRO, introUpdate, introEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_INTRO, hudIntroTriggerOnShow, introAlpha);
}

int hudIntroTriggerOnShow(int visible) {
    if (mtGameModeWord == kGameModeFive) {
        // Clearing start affects only a waiting trigger; one already running goes on, as start is
        // read in state 0 alone.
        gIntro.start = 0;
        return visible;
    }
    if (visible == 1) {
        // Installing comes before start is set, because it clears gIntro and would wipe the flag.
        if (!mmHudElementRegistered(HUD_SLOT_INTRO)) hudIntroTriggerInstall();
        gIntro.start = 1;
    }
    return visible;
}

void hudIntroTriggerStop() { gIntro.stop = 1; }
// Also answers 2 between the end of the run and the update that unregisters the element.
int hudIntroTriggerState() { return mmHudElementRegistered(HUD_SLOT_INTRO) ? gIntro.state : -1; }

void hudPairPanelInstall() {
    gPair = {};
    gPair.box = hudLayoutBoxCreate(hudStyleLayoutId(), kPairDescriptor.sequence);
    hudLayoutBoxBuild(gPair.box, &kPairDescriptor, hudStyleLayoutId());
    mmHudElementRegister(HUD_SLOT_PAIR_PANEL, pairUpdate, pairEnd);
    mmHudElementSetDisplayFns(HUD_SLOT_PAIR_PANEL, pairShow, pairAlpha);
}
int hudPairPanelBuilt() { return gPair.box && gPair.box->layout ? 1 : 0; }
int hudPairPanelVisible() { return hudPairPanelBuilt() ? sprLayoutIsVisible(gPair.box->layout) : 0; }

void hudIntroReset() {
    gIntro = {};
    gPair = {};
}
