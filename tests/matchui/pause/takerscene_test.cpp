// A whole keyboard match, headless: the player runs about and presses the
// play buttons until his side has a set piece; there he pauses with
// Start, moves the pause menu's cursor onto the set-piece takers and decides,
// moves the taker menu's cursor one player down and decides, closes the pause
// menu with Start and takes the kick. What he sees and what the match keeps:
// the menus open and close, the new taker is in his side's taker slots, and
// play goes on.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/teamblock.h"
#include "matchui/pauseflags.h"
#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/pausemenu.h"
#include "ui/takermenu.h"

namespace {

constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d, kKeyDown = 0xd0;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint8_t kButtons[4] = {0x2d, 0x1e, 0x20, 0x11};
constexpr uint32_t kGap = 20;  // frames between two presses of the scripted player: every fade is over by then

enum Phase : int {
    PH_PLAYING,       ///< running about until his side has a set piece
    PH_PAUSING,       ///< Start pressed, waiting for the pause menu
    PH_TO_TAKERS,     ///< moving the pause menu's cursor onto the set-piece takers
    PH_TAKER_MENU,    ///< deciding there, waiting for the taker menu
    PH_PICKING,       ///< one player down, decide
    PH_BACK_IN_PAUSE, ///< the taker menu faded out: Start closes the pause menu
    PH_RESUMING,      ///< waiting for the match to run again, then the kick
    PH_DONE,
};

HostScriptDevice* gKeyboard;
Phase gPhase;
uint32_t gPhaseFrame;
uint8_t gSituation;
std::array<uint8_t, sizeof(mtTeamBlock[0].takers)> gTakersBefore;
int gFirstRow = -1;
int gTakerItem = -1, gPauseCursorOnTakers = -1, gTakerCursorBefore = -1, gChosen = -1;
uint32_t gLogicAtClose;
bool gPauseMenuSeen, gTakerMenuSeen, gPauseStateHeld, gResumedIntoPlay;

void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }

void play(uint32_t frame) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    switch (gPhase) {
    case PH_PLAYING: {
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (mnTakerCanOpen(0) && PauseFlags.allowed == 1) {
            gSituation = sit;
            std::copy(std::begin(mtTeamBlock[0].takers), std::end(mtTeamBlock[0].takers), gTakersBefore.begin());
            hold(kKeyStart);
            to(PH_PAUSING, frame);
            return;
        }
        // Up, down, left, right a second and a half each; Cross, A, D and W in turn every 37 frames.
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kButtons[(frame / 37) % 4]);
        return;
    }
    case PH_PAUSING:
        if (frame - gPhaseFrame < 2) hold(kKeyStart);
        if (mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1) {
            gPauseMenuSeen = true;
            gTakerItem = mnTakerFindItem();
            to(PH_TO_TAKERS, frame);
        }
        return;
    case PH_TO_TAKERS:
        if (!mnPauseWork || gTakerItem < 0) return;
        if (mnPauseWork->cursor == gTakerItem) {
            gPauseCursorOnTakers = mnPauseWork->cursor;
            to(PH_TAKER_MENU, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyDown);
        return;
    case PH_TAKER_MENU:
        if (mnTakerWork) {
            gTakerMenuSeen = true;
            gTakerCursorBefore = mnTakerWork->cursor;
            gFirstRow = mnTakerWork->firstRow;
            to(PH_PICKING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);
        return;
    case PH_PICKING:
        if (!mnTakerWork) {
            to(PH_BACK_IN_PAUSE, frame);
            return;
        }
        if (frame - gPhaseFrame == kGap) hold(kKeyDown);
        if (frame - gPhaseFrame == 2 * kGap) {
            gChosen = mnTakerWork->cursor;
            hold(kKeyCross);
        }
        return;
    case PH_BACK_IN_PAUSE:
        if (frame == gPhaseFrame + 1) gPauseStateHeld = PauseFlags.state == 1 && mnPauseWork;
        if (!mnPauseWork) {
            gLogicAtClose = mtFrameCounter;
            to(PH_RESUMING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyStart);
        return;
    case PH_RESUMING:
        if (PauseFlags.state == 0 && mtFrameCounter > gLogicAtClose &&
            mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            gResumedIntoPlay = true;
            to(PH_DONE, frame);
            pcPlatform.leaveLoop = 1;
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);  // take the kick
        return;
    case PH_DONE:
        return;
    }
}

const char* phaseName(Phase p) {
    static const char* const kNames[] = {"playing",        "pausing", "to the takers", "taker menu",
                                         "picking",        "back in the pause menu", "resuming", "done"};
    return kNames[p];
}

}  // namespace

TEST(TakerScene, APauseAtTheSidesSetPiecePicksANewTakerAndPlayGoesOn) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = 0;
    gFirstRow = -1;
    gTakerItem = gPauseCursorOnTakers = gTakerCursorBefore = gChosen = -1;
    gPauseMenuSeen = gTakerMenuSeen = gPauseStateHeld = gResumedIntoPlay = false;
    std::string err;
    const int code = c9KeyboardMatch(gKeyboard, play, 60000, err);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_NE(gPhase, PH_PLAYING) << "no set piece for the keyboard's side in the whole match";
    EXPECT_EQ(gPhase, PH_DONE) << "stopped at: " << phaseName(gPhase);
    EXPECT_TRUE(gPauseMenuSeen) << "Start at the set piece opened the pause menu";
    EXPECT_GE(gTakerItem, 0) << "the pause menu lists the set-piece takers";
    EXPECT_EQ(gPauseCursorOnTakers, gTakerItem);
    EXPECT_TRUE(gTakerMenuSeen) << "deciding on the item opened the taker menu";
    ASSERT_GE(gChosen, 0);
    EXPECT_NE(gChosen, gTakerCursorBefore) << "the cursor moved to another player";
    EXPECT_EQ(mnTakerSlots[0], gChosen) << "the menu's first taker";
    // What the choice wrote into the side's taker slots: a throw-in keeps
    // none, a corner one of the two corner takers, a penalty the penalty
    // taker, a free kick the near or the far free-kick taker (or none far out).
    struct Expect {
        uint8_t situation;
        int firstRow;
        int slots[2];  ///< the slots that may change, -1 none
    };
    static const Expect kExpect[] = {
        {MN_SIT_THROW_IN, 1, {-1, -1}},
        {MN_SIT_CORNER, 0, {MN_TAKER_CORNER_A, MN_TAKER_CORNER_B}},
        {MN_SIT_PENALTY, 0, {MN_TAKER_PENALTY, -1}},
        {MN_SIT_FREE_KICK, 0, {MN_TAKER_NEAR_FREE, MN_TAKER_FAR_FREE}},
    };
    const Expect* e = nullptr;
    for (const Expect& x : kExpect)
        if (x.situation == gSituation) e = &x;
    ASSERT_NE(e, nullptr) << "situation " << int(gSituation);
    EXPECT_EQ(gFirstRow, e->firstRow) << "situation " << int(gSituation) << ": the goalkeeper's row";
    if (e->firstRow == 1) {
        EXPECT_NE(gChosen, 0) << "the goalkeeper does not take throw-ins";
    }
    int changed = -1, changes = 0;
    for (size_t i = 0; i < gTakersBefore.size(); i++)
        if (mtTeamBlock[0].takers[i] != gTakersBefore[i]) {
            changed = int(i);
            changes++;
        }
    if (e->slots[0] < 0) {
        EXPECT_EQ(changes, 0) << "situation " << int(gSituation) << " keeps no taker of its own";
    } else {
        ASSERT_LE(changes, 1) << "situation " << int(gSituation);
        if (changes == 1 || gSituation != MN_SIT_FREE_KICK) {
            ASSERT_EQ(changes, 1) << "situation " << int(gSituation);
            EXPECT_TRUE(changed == e->slots[0] || changed == e->slots[1]) << "taker slot " << changed;
            EXPECT_EQ(mtTeamBlock[0].takers[changed], gChosen) << "the new taker is in the side's slots";
        }
    }
    EXPECT_TRUE(gPauseStateHeld) << "the pause held while the taker menu was gone and the pause menu was back";
    EXPECT_TRUE(gResumedIntoPlay) << "the kick was taken and open play went on";
}
