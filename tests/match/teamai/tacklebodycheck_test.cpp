// The body check of a challenger on the run: which motions and frames reach
// the nearest opponent, the run-in that counts only across his way, and the
// referee's part once he is down.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/teamai/refcalls.h"
#include "match/teamai/tacklecalls.h"
#include "support/fallpersons.h"

namespace {

class TackleBodyCheck : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        refReset();
        for (int i = 0; i < MT_PERSONS; ++i) taiBusyForced[i] = 0;
        for (int id : {4, 132, 726, 727, 732}) motion(id, 60, 16);
    }
    // Challenger 2 at the origin facing +x in state 12; opponent 14 dx ahead.
    void scene(int m, float frame, float dx, uint16_t oppFacing, int32_t speed = 4000) {
        place(2, 0.0f, 0.0f, 0, 0, speed).actionState = ACT_12_TACKLE;
        place(14, dx, 0.0f, oppFacing, oppFacing, 3000);
        play(2, m, frame);
        geometry();
    }
};

TEST_F(TackleBodyCheck, ReachByMotionAndFrame) {
    struct Case {
        int motion;
        float frame, dx;
        bool down;
    };
    const Case cases[] = {
        {727, 9.0f, 100.0f, false},   // the slide reaches out only past frame 9
        {727, 10.0f, 100.0f, true},
        {727, 40.0f, 100.0f, true},
        {727, 41.0f, 100.0f, false},  // and is back in after frame 40
        {727, 20.0f, 255.0f, true},   // reach 256, straight ahead
        {727, 20.0f, 256.0f, false},
        {726, 1.0f, 127.0f, true},    // the short slide: reach 128 at any frame
        {726, 1.0f, 128.0f, false},
        {732, 20.0f, 50.0f, false},   // not a challenge motion
    };
    for (const Case& c : cases) {
        SetUp();
        scene(c.motion, c.frame, c.dx, 16384);
        taiCheckTackleContact(2);
        EXPECT_EQ(mtPersons[14].actionState == ACT_16_KNOCKED_DOWN, c.down)
            << "motion " << c.motion << " frame " << c.frame << " at " << c.dx;
    }
}

// A seed whose first mtRandom(3) answers zero or not.
uint32_t seedDrawing(bool zero) {
    for (uint32_t s = 1; s < 1000; ++s) {
        mtSetRandomSeed(s);
        if ((mtRandom(3) == 0) == zero) return s;
    }
    return 0;
}

// A run-in (motion 132) counts only when the two face more than 32/256 apart,
// and then on a one-in-three draw; side by side nothing is drawn.
TEST_F(TackleBodyCheck, RunInCountsOnlyAcrossHisWay) {
    struct Case {
        uint16_t oppFacing;
        bool drawZero;
        bool down;
    };
    const Case cases[] = {{32 * 256, true, false}, {33 * 256, false, false}, {33 * 256, true, true}};
    for (const Case& c : cases) {
        SetUp();
        scene(132, 10.0f, 100.0f, c.oppFacing);
        const uint32_t seed = seedDrawing(c.drawZero);
        mtSetRandomSeed(seed);
        taiCheckTackleContact(2);
        EXPECT_EQ(mtPersons[14].actionState == ACT_16_KNOCKED_DOWN, c.down) << c.oppFacing << " draw " << c.drawZero;
        if (!c.down) {
            EXPECT_EQ(drawsSince(seed), c.oppFacing > 32 * 256 ? 1 : 0) << c.oppFacing;
        }
    }
}

// A slide into the man far from the ball is a foul even when the referee's
// own judgement finds none (a running challenger's contact away from the
// ball); the short slide (726) knocks him down the same but is no foul then,
// and the last toucher's slide knocks nobody down.
TEST_F(TackleBodyCheck, SlideIntoTheManIsJudged) {
    struct Case {
        int motion;
        bool lastToucher, down, foul;
    };
    const Case cases[] = {{727, false, true, true}, {726, false, true, false}, {727, true, false, false}};
    for (const Case& c : cases) {
        SetUp();
        scene(c.motion, 20.0f, 100.0f, 16384);
        mtPersons[2].actionState = ACT_1_RUN;
        ASSERT_GE(mtPersons[2].distSqToBall, 0x40000u) << "the ball is far off";
        if (c.lastToucher) mtPushLastToucher(2);
        taiCheckTackleContact(2);
        EXPECT_EQ(mtPersons[14].actionState == ACT_16_KNOCKED_DOWN, c.down) << c.motion;
        EXPECT_EQ(refFoul.delay != REF_NO_FOUL, c.foul) << c.motion;
        if (c.foul) {
            EXPECT_EQ(refFoul.offender, 2);
            EXPECT_EQ(refFoul.victim, 14);
            EXPECT_EQ(refFoul.kind, 0);
        }
    }
}

}  // namespace
