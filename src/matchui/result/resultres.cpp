#include "matchui/result/resultres.h"

#include "matchui/menupages.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/modes/offlinematch.h"
#include "match/core/match.h"
#include "runtime/resslot.h"
#include "ui/menuservices.h"
#include "ui/padev.h"

uint8_t mpResultStepCounter;

namespace {

constexpr int8_t kArea = 2;  ///< the match's menu heap, beside the overlay's and the pause's
constexpr uint32_t kTextFont = 24, kFont = 1;
constexpr int kLayoutEntry = 3;
constexpr uint8_t kMenuStepLoading = 5;  ///< the menu's step that opens the now-loading screen

// The layout entry is put in by the connection when the screen opens.
MnResEntry gList[HUD_RESULT_RESOURCES] = {{MN_RES_ENTRY_TEXT_FONT, kTextFont, kArea},
                                          {MN_RES_ENTRY_TEXT_PACK, HUD_RESULT_TEXT_PACK, kArea},
                                          {MN_RES_ENTRY_TEXPACK, HUD_RESULT_PICTURES, kArea},
                                          {MN_RES_ENTRY_LAYOUT, HUD_RESULT_LAYOUT, kArea},
                                          {MN_RES_ENTRY_FONT, kFont, kArea}};
uint32_t gLoadedHere;  ///< bit i: gList[i] was asked for by this screen

bool online() { return mmIsNetworkMatch() != 0; }

}  // namespace

// Only what is not in already is asked for, and only that is given back: the
// overlay keeps the result layout and the text font through the match.
void hudResultLoadResources() {
    gList[kLayoutEntry].id = online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT;
    for (int i = 0; i < HUD_RESULT_RESOURCES; i++) {
        if (gLoadedHere & (1u << i)) continue;
        // A picture pack reads as in whenever the queues are idle: it is always asked for.
        if (gList[i].kind != MN_RES_ENTRY_TEXPACK && mnResAreLoaded(&gList[i], 1)) continue;
        mnResRequest(&gList[i], 1);
        gLoadedHere |= 1u << i;
    }
}

void hudResultUnloadResources() {
    for (int i = 0; i < HUD_RESULT_RESOURCES; i++)
        if (gLoadedHere & (1u << i)) mnResRelease(&gList[i], 1);
    gLoadedHere = 0;
}

int hudResultResourceList(uint32_t kinds[HUD_RESULT_RESOURCES], uint32_t ids[HUD_RESULT_RESOURCES]) {
    for (int i = 0; i < HUD_RESULT_RESOURCES; i++) kinds[i] = gList[i].kind, ids[i] = gList[i].id;
    return HUD_RESULT_RESOURCES;
}
uint32_t hudResultResourcesLoadedHere() { return gLoadedHere; }
void hudResultResourcesReset() { gLoadedHere = 0; }

// A quit under way goes straight to the now-loading step; otherwise the
// first sub-screen starts afresh.
void hudResultMenuEnterReset() {
    const bool quitting = ResultState.quitState >= 2 || mpResultRoutineDFlag;
    mpResultStepCounter = quitting ? kMenuStepLoading : 0;
}

// Past a competition's final whistle no rematch needs the match's last two
// motion slots; the single match and the straight shoot-out keep them for
// play again. The bank forgets their motions before the blocks go.
void hudResultReleaseSlots() {
    static constexpr uint32_t kSingleMatch = 0, kShootoutOnly = 7;
    static constexpr int kSlots[] = {2, 3};
    if (!hudIsFinalResult() || mtGameModeWord == kSingleMatch || mtGameModeWord == kShootoutOnly) return;
    for (int slot : kSlots) resRelease(slot);
}
