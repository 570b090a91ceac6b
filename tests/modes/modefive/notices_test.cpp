// The in-match menu's notices to mode five: sub-mode 4 takes the code only
// in its menu phase, sub-mode 3 whenever it runs and answers its context.
#include <gtest/gtest.h>

#include "match/core/match.h"
#include "modes/modefive/modefive.h"
#include "support/reset.h"

namespace {

// Both tests write the game-mode word, the sub-mode and the two contexts, which are global state,
// so the fixture clears the contexts before each test and zeroes the mode and sub-mode after it.
class Notices : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtGameModeWord = 5;
        *m5GetSubMode4Context() = M5SubMode4Context{};
        *m5GetSubMode3Context() = M5SubMode3Context{};
    }
    void TearDown() override {
        m5InterimSetSubMode(0, 0);
        mtGameModeWord = 0;
    }
};

TEST_F(Notices, SubModeFourTakesTheCodeOnlyInItsMenuPhase) {
    // The first row is the one accepted; each later row changes a single field of it, so a wrong
    // result points at the condition that failed.
    struct Case {
        uint32_t gameMode, sub, phase;
        uint32_t want;
    } const kCases[] = {
        {5, 4, 3, 2}, {5, 4, 2, 0}, {5, 4, 4, 0}, {5, 3, 3, 0}, {5, 5, 3, 0}, {0, 4, 3, 0},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.gameMode;
        // The context is rewritten after the sub-mode is set: the phase is then the row's own, and
        // the 2 left by the first row cannot leak into later ones.
        m5InterimSetSubMode(c.sub, 0);
        *m5GetSubMode4Context() = M5SubMode4Context{c.phase, 0};
        m5NotifySub4Menu(2);
        EXPECT_EQ(m5GetSubMode4Context()->menuCode, c.want) << "game mode " << c.gameMode << " sub " << c.sub << " phase " << c.phase;
        EXPECT_EQ(m5GetSubMode4Context()->phase, c.phase) << "the phase is only read";
    }
}

TEST_F(Notices, SubModeThreeTakesTheCodeAndAnswersItsContext) {
    struct Case {
        uint32_t gameMode, sub;
        bool taken;
    } const kCases[] = {{5, 3, true}, {5, 4, false}, {5, 2, false}, {0, 3, false}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.gameMode;
        m5InterimSetSubMode(c.sub, 0);
        *m5GetSubMode3Context() = M5SubMode3Context{};
        M5SubMode3Context* r = m5NotifySub3Menu(3);
        // A taken notice must return the global context itself, a refused one null.
        EXPECT_EQ(r, c.taken ? m5GetSubMode3Context() : nullptr) << "game mode " << c.gameMode << " sub " << c.sub;
        EXPECT_EQ(m5GetSubMode3Context()->menuCode, c.taken ? 3u : 0u) << "game mode " << c.gameMode << " sub " << c.sub;
    }
}

}  // namespace
