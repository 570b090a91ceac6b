// A restarted match's presentation: the overlay shown whole again and the
// pause menu of the drill the restart hands over to; the demonstration keeps
// its own.
#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudwork.h"
#include "matchui/pause/pause.h"
#include "matchui/presentation.h"
#include "runtime/modestack.h"
#include "support/reset.h"

namespace {

// Puts a match into mode five, gives the presentation a known stale state and calls
// mtRestartPresentation, then reads back the pause menu kind and the overlay. The sub-kind set
// just before the call decides the menu, so it has to be set first. The system mode and an
// unloaded pause menu can each hold the change back. These are shared globals, which is why the
// match words are put back after each test.
struct RestartPresentation : ::testing::Test {
    void SetUp() override {
        c9Reset();
        sysModeSet(0, SYS_MODE_14_MODE_FIVE);
        mtGameModeWord = 5;
        mtMode5SetSubMode(0);
    }
    void TearDown() override {
        mtGameModeWord = 0;
        mtMode5SetSubMode(0);
        mtMode5SetSubKind(0);
    }
    static void hideOverlay() {
        mmHudSetShown(0);
        hudWork.alphaTarget = 0;
    }
};

TEST_F(RestartPresentation, TheNewDrillsPauseMenuAndTheOverlayShownWhole) {
    PauseSetup.kind = PauseSetup.kindCopy = 5;  // the first drill's menu
    hideOverlay();
    mtMode5SetSubKind(1);  // the restart hands over to drill 1
    mtRestartPresentation(0);
    EXPECT_EQ(PauseSetup.kind, 8);
    EXPECT_EQ(PauseSetup.kindCopy, 8);
    EXPECT_EQ(hudWork.alphaTarget, HUD_ALPHA_FULL);
    // The setter's return is read as the state before the call, so it doubles as the getter.
    EXPECT_EQ(mmHudSetShown(1), 1) << "the overlay was shown again";

    mtMode5SetSubKind(2);
    mtRestartPresentation(0);
    EXPECT_EQ(PauseSetup.kind, 5) << "back to the plain drill's menu";
}

TEST_F(RestartPresentation, NoPauseResourcesStayUnloadedAndTheDemonstrationKeepsItsOwn) {
    PauseSetup.kind = PauseSetup.kindCopy = PAUSE_KIND_NONE;
    // Sub-kind 1 gives kind 8 when a menu is loaded, so NONE staying shows the guard at work.
    mtMode5SetSubKind(1);
    mtRestartPresentation(0);
    EXPECT_EQ(PauseSetup.kind, PAUSE_KIND_NONE) << "no pause loaded, none chosen";
    EXPECT_EQ(PauseSetup.kindCopy, PAUSE_KIND_NONE);

    // The sub-kind is still 1, so only the mode can explain why 5 stays.
    sysModeSet(0, SYS_MODE_12_DEMO);
    PauseSetup.kind = PauseSetup.kindCopy = 5;
    hideOverlay();
    mtRestartPresentation(0);
    EXPECT_EQ(PauseSetup.kind, 5);
    EXPECT_EQ(PauseSetup.kindCopy, 5);
    EXPECT_EQ(hudWork.alphaTarget, 0);
    EXPECT_EQ(mmHudSetShown(0), 0) << "the demonstration's overlay stays as it was";
}

}  // namespace
