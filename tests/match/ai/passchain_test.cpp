// From the pass try to the ball: a computer holder with a free team-mate
// ahead and a marked one nearer finds the free one, the kick request that
// plan 10 makes toward its target is played through the action switch, and
// the ball leaves toward the free mate, who is told to take it. The same
// seed plays the same pass.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/plans/plan.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "runtime/motionfile.h"
#include "support/passlanes.h"

namespace {

class PassChain : public PassLanes {
protected:
    MotionHeader header{};
    void SetUp() override {
        PassLanes::SetUp();
        header.eventFrame = 8;
        for (int id = 0; id < MOTION_HEADER_IDS; ++id) sysMotionBankPtr->headers[id] = &header;
    }
    struct Result {
        int picked = -1;
        int kickFrame = -1;
        uint16_t dir = 0;
        uint32_t seed = 0;
        bool freeTold = false, markedTold = false;
    };
    // The hand-over tells a receiver to take the ball: action state 27 or 11.
    static bool told(int i) { return mtPersons[i].actionState == ACT_27_RECEIVE_RUN || mtPersons[i].actionState == ACT_11_PASS_RECEIVER; }
    Result play(uint32_t seed) {
        SetUp();
        mtSetRandomSeed(seed);
        aiHolderLevel = 3;
        place(kHolder, 0.0f, 0.0f, 0);
        place(9, 6000.0f, -1500.0f, 32768);  // free
        place(10, 3500.0f, 600.0f, 32768);   // nearer, but an opponent sits in his lane
        place(13, 2200.0f, 380.0f, 0);
        ball(40.0f, 0.0f);
        // The ball at his feet under his control, not attached to him: a
        // carrier's kick would first push the ball on.
        BallHolder = kHolder;
        LastToucherHistory[0] = kHolder;  // his side played the ball last
        refresh();
        PersonRecord& h = mtPersons[kHolder];
        h.topSpeed = 6000;
        Result r;
        rate();
        if (!aiTryPassInRunDirection(kHolder, h.facing, 50, 12288)) return r;
        r.picked = int(h.aiTargetPerson);
        aiSetKickToward(kHolder, r.picked, 0, 16384);  // plan 10's pass request to its target
        // The behaviours stand aside: the action states play the request.
        h.behaviour = BEH_55_SCENE_HELD;
        // The kick, then the frames to the hand-over; the team step's count of
        // steps since the ball was played goes on meanwhile.
        for (int frame = 0; frame < 60 && !told(9); ++frame) {
            refresh();
            taiStepPerson(kHolder);
            if (BallTouchTimer < 500.0f) BallTouchTimer += 1.0f;
            if (mtBall->speed > 0 && r.kickFrame < 0) {
                r.kickFrame = frame;
                r.dir = mtBall->dir;
            }
        }
        r.seed = mtGetRandomSeed();
        r.freeTold = told(9);
        // The marked mate beside the ball's path may be alerted (state 27
        // step 64); he is not handed the pass.
        r.markedTold = told(10) && !(mtPersons[10].actionState == ACT_27_RECEIVE_RUN && mtPersons[10].actionStep == 64);
        return r;
    }
};

TEST_F(PassChain, FreeMateFoundAndThePassGoesToHim) {
    const Result r = play(2024);
    ASSERT_EQ(r.picked, 9) << "ratings 9: " << int(mtPersons[9].passRating) << " 10: " << int(mtPersons[10].passRating);
    ASSERT_GE(r.kickFrame, 0) << "the pass was never kicked";
    const uint32_t toMate = mtAngleTo(40.0f, 0.0f, 6000.0f, -1500.0f);
    EXPECT_LE(mtAngleDiffAbs(r.dir, toMate), 24u);
    EXPECT_TRUE(r.freeTold) << "the free mate is told to take it";
    EXPECT_FALSE(r.markedTold) << "the marked mate is handed the pass";
}

TEST_F(PassChain, SameSeedSamePass) {
    const Result a = play(99), b = play(99);
    EXPECT_EQ(a.picked, b.picked);
    EXPECT_EQ(a.kickFrame, b.kickFrame);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.seed, b.seed);
}

}  // namespace
