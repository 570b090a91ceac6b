// Who makes way for a keeper going for the ball: the helping team-mate (the
// second active man when the first may not be moved) and the opponent beside
// him, each into state 24 step 7 for a second; nobody for a keeper marked to
// receive, no opponent while the keeper clears, and never a man who has the
// ball in his hands (a keeper coming out beside the other keeper holding it
// sent him off into the wait with the ball still held, and play stood still).
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/teamai/refcalls.h"
#include "support/keepers.h"

namespace {

class KeeperMakeWay : public KeepersTest {
protected:
    void TearDown() override {
        taiBusyForced[3] = 0;
        KeepersTest::TearDown();
    }
};

TEST_F(KeeperMakeWay, WhoStepsAside) {
    struct Case {
        const char* name;
        uint8_t keeperState;
        uint8_t formationPos;
        bool mateIsOwner, mateBusy, mateMoving, oppIsOwner;
        bool mateMoves, secondMoves, oppMoves;
    };
    const Case cases[] = {
        {"the first mate and the opponent", GK_130_READY, 0, false, false, false, false, true, false, true},
        {"the mate owns the ball", GK_130_READY, 0, true, false, false, false, false, false, true},
        {"the mate is busy", GK_130_READY, 0, false, true, false, false, false, false, true},
        {"the mate already moves: the second", GK_130_READY, 0, false, false, true, false, false, true, true},
        {"clearing: no opponent", 10, 0, false, false, false, false, true, false, false},
        {"marked to receive: nobody", GK_130_READY, 9, false, false, false, false, false, false, false},
        {"in a save state: nobody", GK_143_DIVE_LOW, 0, false, false, false, false, false, false, false},
        {"the opponent holds the ball: the mate only", GK_130_READY, 0, false, false, false, true, true, false, false},
        {"coming out to the holder: the mate only", GK_157_COME_OUT, 0, false, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        PersonRecord& m = place(3, -11500.0f, 300.0f, 32768, 32768, 0);
        PersonRecord& m2 = place(4, -9000.0f, 3000.0f, 32768, 32768, 0);
        PersonRecord& o = place(15, -11700.0f, -200.0f, 32768, 32768, 0);
        mtPersons[12].actionState = GK_130_READY;
        ballPath(-11800.0f, 0.0f, 32768, 0.0f);
        geometry();
        taiSideActivePair[0][0] = 3;
        taiSideActivePair[0][1] = 4;
        taiSideActivePair[1][0] = 15;
        BallOwner = c.mateIsOwner ? 3 : c.oppIsOwner ? 15 : 0;
        BallHolder = c.oppIsOwner ? 15 : 0;
        BallTouchTimer = 100.0f;
        taiBusyForced[3] = c.mateBusy ? 1 : 0;
        k.actionState = c.keeperState;
        k.formationPos = c.formationPos;
        m.actionState = c.mateMoving ? 24 : 1;
        m.actionStep = c.mateMoving ? 3 : 0;
        m2.actionState = ACT_1_RUN;
        o.actionState = ACT_1_RUN;
        m.stateTimer = m2.stateTimer = o.stateTimer = 0;
        gkMakeWayForKeeper(1, 3, 1);
        EXPECT_EQ(m.actionState == ACT_24_MOVING && m.actionStep == 7, c.mateMoves) << c.name;
        EXPECT_EQ(m2.actionState == ACT_24_MOVING && m2.actionStep == 7, c.secondMoves) << c.name;
        EXPECT_EQ(o.actionState == ACT_24_MOVING && o.actionStep == 7, c.oppMoves) << c.name;
        if (c.oppMoves) {
            EXPECT_EQ(o.stateTimer, 60) << "a second's wait, " << c.name;
        }
    }
}

// A ball played less than 32 frames ago takes the force away: a mate beside
// the keeper who is nearer the ball than he is stays.
TEST_F(KeeperMakeWay, AFreshTouchTakesTheForceAway) {
    for (const float timer : {31.0f, 32.0f}) {
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        PersonRecord& m = place(3, -11700.0f, 900.0f, 0, 0, 0);
        ballPath(-11000.0f, 0.0f, 32768, 0.0f);  // 1000 from the keeper: he is not close enough himself
        geometry();
        taiSideActivePair[0][0] = 3;
        taiSideActivePair[0][1] = 3;
        taiSideActivePair[1][0] = 15;
        k.actionState = GK_130_READY;
        m.actionState = ACT_1_RUN;
        BallTouchTimer = timer;
        gkMakeWayForKeeper(1, 3, 1);
        EXPECT_EQ(m.actionState, timer < 32.0f ? 1 : 24) << timer;
    }
}

}  // namespace
