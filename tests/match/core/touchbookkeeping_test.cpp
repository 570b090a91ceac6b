// The match core's small touch services: the referee's checks after a body
// rebound, the keeper's clearing of the offside marks and the note of a ball
// played on; and the wing plan's corner-run test.
#include <gtest/gtest.h>

#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/offside.h"
#include "match/core/reception.h"
#include "match/core/sharedwords.h"
#include "match/core/cornertest.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/reset.h"

namespace {

class TouchBookkeeping : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        refOffside = RefOffsideState{};
    }
    // Person 9 (side 0, block 0) marked offside by a pass of his own side.
    static void markNine() {
        refOffside.markedDir = 0;
        refOffside.markMask = uint16_t(1u << (9 - 1));
        refOffside.savedLineX = 5000.0f;
    }
};

// A marked attacker off whom the ball rebounds is caught, unless the rebound
// is deep in his own half (4096 or more behind the centre line).
TEST_F(TouchBookkeeping, BodyReboundCallsAMarkedPlayerByHisPlace) {
    struct Case { float x; bool called; };
    for (const Case c : {Case{6000.0f, true}, Case{-4000.0f, true}, Case{-4096.0f, false}, Case{-9000.0f, false}}) {
        SetUp();
        markNine();
        mtPersons[9].side = 0;
        mtPersons[9].pos[0] = c.x;
        mtCheckBodyDeflection(9);
        EXPECT_EQ(refOffsideIsPending() != 0, c.called) << c.x;
        if (c.called) EXPECT_EQ(refOffside.offender, 9) << c.x;
        else EXPECT_EQ(refOffside.markMask, 1u << 8) << "marks left for the next touch, " << c.x;
    }
}

// The keeper's play wipes the marks; a call already counting down stands.
TEST_F(TouchBookkeeping, KeeperPlayClearsTheMarksNotARunningCall) {
    mtPersons[9].side = 0;
    markNine();
    refClearPending();
    EXPECT_EQ(refOffside.markedDir, REF_NO_MARKS);
    EXPECT_EQ(refOffside.markMask, 0u);
    mtPersons[9].pos[0] = 6000.0f;
    mtCheckBodyDeflection(9);
    EXPECT_FALSE(refOffsideIsPending()) << "nobody is caught by the passage before the keeper";

    markNine();
    mtCheckBodyDeflection(9);
    ASSERT_TRUE(refOffsideIsPending());
    const int32_t delay = refOffside.delay;
    refClearPending();
    EXPECT_EQ(refOffside.delay, delay);
    EXPECT_EQ(refOffside.offender, 9);
}

// The touch just played (its kind set by the caller) goes into the
// histories with the new toucher; the kind itself stays; noting the same
// touch twice leaves the histories as they were.
TEST_F(TouchBookkeeping, BallPlayedNotesTheTouchInTheHistories) {
    mtBall->touchKind = 5;
    mtPushLastToucher(3);
    mtNoteBallPlayed();
    mtBall->touchKind = 4;  // the receive state's struck touch sets its kind itself
    mtPushLastToucher(7);
    mtNoteBallPlayed();
    EXPECT_EQ(mtBall->touchKind, 4);
    EXPECT_EQ(mtBall->kindHistory[0], 4);
    EXPECT_EQ(mtBall->toucherHistory[0], 7);
    EXPECT_EQ(mtBall->kindHistory[1], 5);
    EXPECT_EQ(mtBall->toucherHistory[1], 3);
    mtNoteBallPlayed();
    EXPECT_EQ(mtBall->toucherHistory[0], 7);
    EXPECT_EQ(mtBall->toucherHistory[1], 3) << "no second entry for the same touch";
}

// The corner run: only where the match allows time wasting and the
// person's team leads; team 1's person reads the scores the other way.
TEST_F(TouchBookkeeping, CornerRunWhenAheadUnderTheTimeWastingRule) {
    struct Case {
        uint8_t rule, score0, score1;
        int want0, want1;  // for a person of team 0, of team 1
    };
    const Case cases[] = {
        {0, 2, 0, 0, 0}, {1, 2, 0, 1, 0}, {3, 0, 1, 0, 1}, {1, 1, 1, 0, 0},
    };
    mtPersons[5].team = 0;
    mtPersons[16].team = 1;
    for (const Case& c : cases) {
        matchRuleSetting = c.rule;
        recGetTeamRecord(0)->goals = c.score0;
        recGetTeamRecord(1)->goals = c.score1;
        EXPECT_EQ(mtRestartCornerTest(5), c.want0) << int(c.rule) << " " << int(c.score0) << "-" << int(c.score1);
        EXPECT_EQ(mtRestartCornerTest(16), c.want1) << int(c.rule) << " " << int(c.score0) << "-" << int(c.score1);
    }
    matchRuleSetting = 0;
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
}

}  // namespace
