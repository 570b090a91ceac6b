// The online overlay elements: the reservation banner's modes, its pulse and
// its hiding; the per-peer indicators' counts that stay and flashes that end
// after a second; the controller label's visibility and its online side.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/playerpanels.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/onlineelems.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

// Drives the online overlay elements one at a time: a test installs an element, makes a request
// through its setter, runs some updates and reads the element's global record. The fixture builds
// the sprite groups and the element list that the elements work with, so no game loop is needed.
// Some effects are there as soon as the setter returns, while others appear only with the next
// update, and the tests rely on that difference. Network role, display options and panel pointers
// are shared globals and have to be put back.
class OnlineElements : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
        hudWork.list = listHeaderAlloc();
        hudWork.flags |= HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN;
        hudWork.alpha = HUD_ALPHA_FULL;  // the alpha hooks take it at install
        for (PlayerPanel*& p : PanelSlotPtr) p = nullptr;  // no side bars built beside the banner
        keptOptions = DisplayOptionsWord;
        // Fixes the length of a flash: one second is 60 updates in the tests below.
        mtFramesPerSecond = 60;
    }
    void TearDown() override {
        // The elements end first, while the groups and the list they were installed with still
        // exist.
        mmHudElementsEnd();
        DisplayOptionsWord = keptOptions;
        for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
        std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
        // Takes back the role that the online tests set, so the next test starts offline.
        netInterimReset();
    }
    // One pass is one overlay frame, so the counts passed in are frame counts.
    static void frames(int n) {
        for (int i = 0; i < n; i++) mmHudElementsUpdate();
    }
    uint16_t keptOptions = 0;
};

// Read-only views: the tests look at the records through these and change them only through the
// elements' own functions.
const HudReserveBanner& banner() { return hudReserveBanner; }
const HudPeerIndicators& peers() { return hudPeerIndicators; }

TEST_F(OnlineElements, BannerBeforeItsInstallChangesNothing) {
    hudReserveBannerSet(1, 1, 0);
    EXPECT_EQ(hudOnlineIndicatorState(), 0);
    EXPECT_EQ(banner().shown, 0u);
    EXPECT_EQ(banner().mark, 0u) << "an offline match keeps no banner";
}

// Each mode: which of the banner and the pulsing mark show, and the mark's step.
TEST_F(OnlineElements, BannerModesChooseTheBannerAndTheMark) {
    struct Case {
        uint32_t mode;
        uint8_t banner, mark, markStep;
    };
    // Bit 0 of the mode hides the banner and is also the mark's step, and bit 1 hides the mark.
    // Mode 1 therefore shows the mark alone at step 1, and mode 3 shows neither. The anchor layout
    // and the texts stay visible in all four.
    const Case cases[] = {{0, 1, 1, 0}, {1, 0, 1, 1}, {2, 1, 0, 0}, {3, 0, 0, 1}};
    for (const Case& c : cases) {
        hudReserveBannerInstall();
        hudReserveBannerSet(1, 0, c.mode);
        frames(1);
        EXPECT_EQ(hudOnlineIndicatorState(), 1) << "mode " << c.mode;
        EXPECT_EQ(banner().appliedActive, 1u) << "mode " << c.mode;
        EXPECT_EQ(banner().layoutVisible[BANNER_LAYOUT_0_BANNER], c.banner) << "mode " << c.mode;
        EXPECT_EQ(banner().layoutVisible[BANNER_LAYOUT_1_ANCHOR], 1) << "mode " << c.mode;
        EXPECT_EQ(banner().layoutVisible[BANNER_LAYOUT_2_MARK], c.mark) << "mode " << c.mode;
        EXPECT_EQ(banner().markStep, c.markStep) << "mode " << c.mode;
        EXPECT_EQ(banner().textsVisible, 1) << "mode " << c.mode;
        // Ends the element so that the next mode starts from a new install.
        mmHudElementsEnd();
    }
}

TEST_F(OnlineElements, HidingTheOverlayClearsTheBannerUntilItIsAskedAgain) {
    hudReserveBannerInstall();
    hudReserveBannerSet(1, 1, 0);
    frames(1);
    ASSERT_EQ(banner().appliedActive, 1u);
    mmHudSetShown(0);
    // No frame has run since the hide, so the request is cleared by the hide itself and not by the
    // next update.
    EXPECT_EQ(hudOnlineIndicatorState(), 0) << "the hide cleared the request";
    mmHudSetShown(1);
    frames(5);
    EXPECT_EQ(banner().appliedActive, 0u) << "showing the overlay again does not bring it back";
    for (uint8_t v : banner().layoutVisible) EXPECT_EQ(v, 0);
    hudReserveBannerSet(1, 1, 0);
    frames(1);
    EXPECT_EQ(banner().appliedActive, 1u) << "a new request does";
}

// A caption that holds the overlay's re-layout countdown hides the banner;
// it comes back at the same anchor once the countdown has run out.
TEST_F(OnlineElements, BannerHidesWhileTheOverlayReLaysOut) {
    hudReserveBannerInstall();
    hudReserveBannerSet(1, 1, 2);
    frames(1);
    ASSERT_EQ(banner().appliedActive, 1u);
    // Kept to show that the banner returns to the same place after the re-layout.
    const int32_t anchor = banner().anchorStep;
    mmHudRequestRefresh();
    frames(1);
    EXPECT_EQ(banner().appliedActive, 0u);
    EXPECT_EQ(banner().layoutVisible[BANNER_LAYOUT_0_BANNER], 0);
    // The banner is gone for the first update after the request and is back by the third.
    frames(2);
    EXPECT_EQ(banner().appliedActive, 1u);
    EXPECT_EQ(banner().layoutVisible[BANNER_LAYOUT_0_BANNER], 1);
    EXPECT_EQ(banner().anchorStep, anchor);
    EXPECT_EQ(anchor, 3) << "no side-bar pieces stand beside it";
}

// The mark pulses 0, 10 .. 230, holds 230 over the top, comes back down,
// and carries on from where it was the next time a banner shows.
TEST_F(OnlineElements, MarkPulsesUpAndDownAndCarriesOn) {
    hudReserveBannerInstall();
    hudReserveBannerSet(1, 0, 0);
    std::vector<int> alphas;
    // The values fit a counter that climbs to 25 and returns to 0, with the alpha at ten times the
    // counter but held at 230 from 23 on. Frame 28 is then at counter 50 - 28 = 22, which gives
    // 220. A full turn takes 50 frames, so 52 frames also show the start of the next rise.
    for (int i = 0; i < 52; i++) {
        frames(1);
        alphas.push_back(banner().markAlpha);
    }
    for (int i = 0; i <= 23; i++) EXPECT_EQ(alphas[size_t(i)], i * 10) << "frame " << i;
    EXPECT_EQ(alphas[24], 230);
    EXPECT_EQ(alphas[25], 230) << "the top";
    EXPECT_EQ(alphas[26], 230);
    EXPECT_EQ(alphas[28], 220) << "counter 22 on the way down";
    EXPECT_EQ(alphas[50], 0) << "back at the bottom";
    EXPECT_EQ(alphas[51], 10) << "and up again";
    hudReserveBannerSet(0, 0, 0);
    frames(10);
    EXPECT_EQ(banner().markAlpha, 10) << "no pulse while hidden";
    mmHudElementsEnd();
    // A new install does not restart the pulse: the last alpha was 10, so the first frame gives 20
    // and not 0.
    hudReserveBannerInstall();
    hudReserveBannerSet(1, 0, 0);
    frames(1);
    EXPECT_EQ(banner().markAlpha, 20) << "a new banner carries on from the last value";
}

// The banner's anchor steps by which side-bar pieces stand beside it: the
// name switch of side bar 0 and the side indicator.
TEST_F(OnlineElements, BannerAnchorStepsByTheSideBarsPieces) {
    PlayerPanel panel{};
    // The global points at a local panel, so it has to be cleared before the test returns.
    PanelSlotPtr[0] = &panel;
    struct Case {
        uint8_t plate, mark;
        int32_t step;
    };
    // A missing name plate adds 2 and a missing side mark adds 1. With the plate gone and the mark
    // present the step is 2, and with both gone it is 3.
    const Case cases[] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 2}, {0, 0, 3}};
    for (const Case& c : cases) {
        panel.ind[PANEL_GROUP_NAME][PANEL_COND_B] = c.plate;
        panel.ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B] = c.mark;
        hudReserveBannerInstall();
        hudReserveBannerSet(1, 0, 0);
        frames(1);
        EXPECT_EQ(banner().anchorStep, c.step) << int(c.plate) << int(c.mark);
        mmHudElementsEnd();
    }
    PanelSlotPtr[0] = nullptr;
}

TEST_F(OnlineElements, BannerSideFlagAndModeChangesLayItOutAgain) {
    hudReserveBannerInstall();
    hudReserveBannerSet(1, 0, 0);
    frames(1);
    hudReserveBannerRefresh();
    // The request only raises the flag; the next update does the layout and lowers it.
    EXPECT_EQ(banner().refresh, 1);
    frames(1);
    EXPECT_EQ(banner().refresh, 0) << "the refresh is taken";
    hudReserveBannerSet(1, 1, 0);
    frames(1);
    EXPECT_EQ(banner().appliedSide, 1u);
    // 7 & 3 is 3, the mode that shows neither banner nor mark. Both fields are read without a
    // frame because the setter writes them.
    hudReserveBannerSet(1, 1, 7);
    EXPECT_EQ(banner().mark, 0u) << "a mode past 3 keeps to its low two bits";
    EXPECT_EQ(banner().pending, 0u);
}

TEST_F(OnlineElements, IndicatorsBeforeTheirInstallAreIgnored) {
    hudPeerIndicatorSet(0, 1);
    EXPECT_EQ(peers().on[0], 0);
    hudPeerIndicatorsInstall();
    // -1 and 4 lie just outside the four indicators. After the install, only the range check can
    // refuse them.
    hudPeerIndicatorSet(-1, 1);
    hudPeerIndicatorSet(4, 1);
    for (uint8_t on : peers().on) EXPECT_EQ(on, 0) << "an indicator past 0..3 is ignored";
}

// The count indicators stay until switched off; the flashes end after one
// second of frames, fade out over 32 and can be raised again.
TEST_F(OnlineElements, CountsStayAndFlashesEndAfterASecond) {
    hudPeerIndicatorsInstall();
    EXPECT_EQ(peers().built & 1u, 1u);
    hudPeerIndicatorSet(0, 1);
    hudPeerIndicatorSet(1, 1);
    frames(1);
    EXPECT_EQ(peers().layoutVisible[0], 1);
    EXPECT_EQ(peers().layoutVisible[1], 1);
    // The product is 65025, and the division by 256 drops the fraction, so even a full alpha ends
    // at 254.
    EXPECT_EQ(peers().alpha[0], 254) << "255 x 255 / 256";
    EXPECT_EQ(peers().textVisible[0], 1) << "indicator 0's count";
    EXPECT_EQ(peers().textVisible[1], 0);
    EXPECT_EQ(peers().layoutVisible[4], 1) << "the frame";
    hudPeerIndicatorSet(1, 0);
    EXPECT_EQ(peers().on[1], 1) << "a flash that shows cannot be switched off";
    // With the frame above this makes 60 updates, exactly one second at the rate set by the
    // fixture.
    frames(59);
    EXPECT_EQ(peers().on[1], 1) << "still within its second";
    // One frame passes the end of the second, 32 fade the flash out and one more clears it.
    frames(1 + 32 + 1);
    EXPECT_EQ(peers().on[1], 0) << "its second and its fade are over";
    EXPECT_EQ(peers().layoutVisible[1], 0);
    EXPECT_EQ(peers().on[0], 1) << "the count stays";
    EXPECT_EQ(peers().layoutVisible[0], 1);
    hudPeerIndicatorSet(1, 1);
    frames(1);
    EXPECT_EQ(peers().layoutVisible[1], 1) << "raised again";
    // Unlike a flash, a count accepts being switched off while it shows.
    hudPeerIndicatorSet(0, 0);
    frames(2);
    EXPECT_EQ(peers().on[0], 0);
    EXPECT_EQ(peers().alpha[0], 0) << "switched off: nothing of it is seen";
    EXPECT_EQ(peers().textVisible[0], 0);
}

TEST_F(OnlineElements, IndicatorAlphaFollowsTheOverlayAndTheFrameTheScore) {
    struct Case {
        uint16_t options;
        int32_t step;
    };
    for (const Case c : {Case{DISPLAY_SCORE, 0}, Case{0, 2}}) {
        // Set before the install, because the frame's step is read straight after it with no
        // update in between.
        DisplayOptionsWord = c.options;
        hudPeerIndicatorsInstall();
        EXPECT_EQ(peers().frameStep, c.step) << c.options;
        mmHudElementsEnd();
    }
    hudPeerIndicatorsInstall();
    hudPeerIndicatorSet(2, 1);
    frames(1);
    mmHudElementsAlpha(128);
    frames(1);
    // 128 * 255 is 32640, which divided by 256 gives 127 once the fraction is dropped.
    EXPECT_EQ(peers().alpha[2], 128 * 255 / 256) << "the overlay's alpha scales it";
    EXPECT_EQ(peers().on[2], 1);
    mmHudSetShown(0);
    EXPECT_EQ(peers().layoutVisible[2], 0) << "the overlay's hide hides every layout";
    mmHudSetShown(1);
    // No new request is made here: the indicator stays on through the hide, whereas the banner and
    // the label lose theirs.
    frames(1);
    EXPECT_EQ(peers().layoutVisible[2], 1) << "and its show lays them out again";
}

// The label shows while asked, with no re-layout and no pause; online only
// while the restart counter runs, and then for the own side.
TEST_F(OnlineElements, ControllerLabelShowsWhenAskedAndNotPaused) {
    hudControllerLabelInstall();
    struct Case {
        const char* what;
        int shown, value, paused, relayout;
        uint32_t visible;
    };
    const Case cases[] = {
        {"asked", 1, 1, 0, 0, 1},
        {"not asked", 0, 1, 0, 0, 0},
        {"paused", 1, 0, 1, 0, 0},
        {"re-laying out", 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        hudControllerLabelSet(c.shown, c.value);
        PauseFlags.state = uint8_t(c.paused);
        if (c.relayout) mmHudRequestRefresh();
        frames(1);
        EXPECT_EQ(hudControllerLabel.appliedFlags & 1u, c.visible) << c.what;
        // The value is taken over even in the cases where the label stays hidden.
        EXPECT_EQ(hudControllerLabel.appliedValue, uint32_t(c.value)) << c.what;
        PauseFlags.state = 0;
        // Lets the re-layout countdown run out, so that it does not hide the label in the next
        // case.
        frames(3);
    }
    hudControllerLabelSet(1, 0);
    frames(1);
    ASSERT_EQ(hudControllerLabel.appliedFlags & 1u, 1u);
    mmHudSetShown(0);
    EXPECT_EQ(hudControllerLabel.shown, 0u) << "the overlay's hide clears the request";
    mmHudSetShown(1);
    frames(1);
    EXPECT_EQ(hudControllerLabel.appliedFlags & 1u, 0u) << "and it stays hidden";
    // A running count of text writes, so the check compares against it and does not expect a fixed
    // total.
    const uint32_t written = hudControllerLabel.textSet;
    hudControllerLabelSet(1, 1);
    frames(2);
    EXPECT_EQ(hudControllerLabel.textSet, written + 1) << "the text is written once per change";
}

TEST_F(OnlineElements, ControllerLabelOnlineSpeaksForTheOwnSide) {
    netInterimSetRole(2);  // the client plays side 1
    hudControllerLabelInstall();
    netRestartCounter = 10;
    SideOutOfPossession[1] = 0;
    hudControllerLabelSet(1, 0);
    // Value 0 was asked for and 1 is stored, since online the client's own side is 1.
    EXPECT_EQ(hudControllerLabel.value, 1u) << "the side turned about";
    EXPECT_EQ(hudControllerLabel.shown, 1u);
    frames(1);
    EXPECT_EQ(hudControllerLabel.appliedFlags & 1u, 1u);
    SideOutOfPossession[1] = 1;
    hudControllerLabelSet(1, 0);
    // Possession is judged when the request is made, as no frame has run since the flag changed.
    EXPECT_EQ(hudControllerLabel.shown, 0u) << "hidden while the own side is out of possession";
    SideOutOfPossession[1] = 0;
    hudControllerLabelSet(1, 0);
    // The request made just above stands, so it is the update that finds the counter at 0 and
    // hides the label.
    netRestartCounter = 0;
    frames(1);
    EXPECT_EQ(hudControllerLabel.appliedFlags & 1u, 0u) << "the restart counter has run out";
    SideOutOfPossession[1] = 0;
}

TEST_F(OnlineElements, ControllerLabelTextByThePadOfTheShownPerson) {
    // Clears the pad records first, so that none of them already names person 3.
    plPadControlReset();
    mtPersons[3].side = 0;
    mtPersons[3].team = 0;
    // Makes person 3 the one shown for side 0. The label is not installed in this test: both
    // functions answer from the person, pair and pad tables.
    taiSideActivePair[0][0] = 3;
    EXPECT_EQ(hudControllerLabelTest(0), 10) << "no pad controls the shown person";
    EXPECT_EQ(hudControllerLabelText(0), 0x00670009u);
    // Slot, team and person are all filled in to tie the pad to person 3, and this changes both
    // the code and the text.
    PadControlRecords[2].padSlot = 2;
    PadControlRecords[2].team = 0;
    PadControlRecords[2].person = 3;
    EXPECT_EQ(hudControllerLabelTest(0), 8) << "the position class of code 8";
    EXPECT_EQ(hudControllerLabelText(0), 0x0067000Bu);
}

TEST_F(OnlineElements, SlotsInstallOnlineOnlyWhereTheyBelong) {
    // Drops the active and shown flags set by the fixture, so hudTaskStart does the whole start
    // itself.
    hudWork.flags = 0;
    for (int online = 0; online < 2; online++) {
        netInterimSetRole(online ? 1 : 0);
        hudTaskStart();
        EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_CONTROLLER_LABEL), 1) << online;
        // The loop variable doubles as the expected answer: 0 offline and 1 online. The controller
        // label is registered either way.
        EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_PEER_INDICATORS), online) << online;
        EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_RESERVE_BANNER), online) << online;
        hudExit();
        EXPECT_EQ(hudReserveBanner.alive, 0u) << online;
        EXPECT_EQ(hudPeerIndicators.alive, 0u) << online;
        EXPECT_EQ(hudControllerLabel.alive, 0u) << online;
    }
    // TearDown destroys the groups and frees the list, so it needs new ones after hudExit has
    // ended the overlay.
    hudWork.list = listHeaderAlloc();
    for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
}

}  // namespace
