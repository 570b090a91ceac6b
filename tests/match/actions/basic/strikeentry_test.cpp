// The volley and jumping-strike entry: the gates each test passes before it
// looks at the ball's path, and the person left alone when one refuses.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/basic/strikeentry.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/volleyseams.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/meetanswer.h"
#include "support/shotsetup.h"

namespace {

int contestCalls = 0;
uint32_t contestReach = 0;
// The volley's contest test (over 256 units) comes right after its marking
// test: its calls tell that the marking test let the volley on, and its
// answer (contested: 1) stops the volley there.
int volleyContests = 0;
int volleyReply = 1;
int countContest(int, int, uint32_t r2) {
    ++contestCalls;
    contestReach = r2;
    if (r2 != 256u * 256u) return 0;
    ++volleyContests;
    return volleyReply;
}

class StrikeEntry : public ShotSetup {
protected:
    void SetUp() override {
        ShotSetup::SetUp();
        contestCalls = 0;
        contestReach = 0;
        taiStrikeInterim.contestAnswer = countContest;
        volleyContests = 0;
        volleyReply = 1;
        layBall(8300.0f, -600.0f, 0.0f);  // a high ball ahead of him
        BallTouchTimer = 100.0f;
        ToucherStreak = 0;
    }
    void TearDown() override {
        volleyReply = 1;
        actMeetBallAtCallReset();
        taiSideActivePair[1][0] = 255;
        ShotSetup::TearDown();
    }
    void jump(uint32_t j) {
        uint32_t& w = mtPersonSquad(p)->abilityBase[0];  // parameter word 10
        w = (w & ~(127u << 16)) | (j << 16);
    }
};

// The jumping strike needs a jumper of 85, a run no faster than 4864 less
// the tiredness, and is asked about the contest only then (over 576 units);
// the goal's distance comes after the contest test.
TEST_F(StrikeEntry, JumpingStrikeGates) {
    struct Case {
        const char* name;
        uint32_t j;
        int32_t run;
        uint8_t tired;
        int asked;
    };
    const Case cases[] = {
        {"jumper of 84", 84, 2000, 0, 0},
        {"jumper of 85", 85, 2000, 0, 1},
        {"run of 4864", 90, 4864, 0, 1},
        {"run of 4865", 90, 4865, 0, 0},
        {"tired: 4864 less 12 per point", 90, 4853, 1, 0},
        {"tired, at the cap", 90, 4852, 1, 1},
    };
    for (const Case& c : cases) {
        jump(c.j);
        p->runSpeed = c.run;
        p->tiredness = c.tired;
        contestCalls = 0;
        const uint8_t state = p->actionState;
        EXPECT_EQ(actTryJumpStrike(5), 0) << c.name;
        EXPECT_EQ(contestCalls, c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(contestReach, 576u * 576u) << c.name;
        }
        EXPECT_EQ(p->actionState, state) << c.name;
    }
    p->tiredness = 0;
}

// The volley: a run no faster than 5888, the ball's touch far enough back,
// never within 2048 of the goal he attacks; only then the marking test, which
// a marker at the ball's point 16 steps on (or able to run there) fails.
TEST_F(StrikeEntry, VolleyGates) {
    struct Case {
        const char* name;
        int32_t run;
        uint8_t streak;
        float touch;  // steps since the last reception
        uint32_t goal2;
        int asked;  // the marking test passed: the contest was asked
        float markerX = 0.0f;  // an opponent on the ball's line (0: none)
        int32_t markerSpeed = 0;
    };
    const uint8_t t16 = FrameStepTable[16], t24 = FrameStepTable[24];
    const Case cases[] = {
        {"open", 2000, 0, 100.0f, 100000000u, 1},
        {"run of 5889", 5889, 0, 100.0f, 100000000u, 0},
        {"run of 5888", 5888, 0, 100.0f, 100000000u, 1},
        {"at 2048 from goal", 2000, 0, 100.0f, 4194304u, 0},
        {"just past 2048", 2000, 0, 100.0f, 4194305u, 1},
        {"touched 24 frames ago, one touch", 2000, 1, float(t24), 100000000u, 0},
        {"touched 24 frames ago, a streak of two", 2000, 2, float(t24), 100000000u, 1},
        {"touched 16 frames ago, a streak of two", 2000, 2, float(t16), 100000000u, 0},
        {"a marker on the ball's point", 2000, 0, 100.0f, 100000000u, 0, 8350.0f},
        {"a marker nearer the point than him", 2000, 0, 100.0f, 100000000u, 0, 8590.0f},
        {"a still marker 600 beyond the point", 2000, 0, 100.0f, 100000000u, 1, 8900.0f},
        {"a marker 600 beyond who runs there in 16 steps", 2000, 0, 100.0f, 100000000u, 0, 8900.0f, 12000},
        {"a marker 600 beyond too slow to get there", 2000, 0, 100.0f, 100000000u, 1, 8900.0f, 6400},
        {"a marker 450 beyond who gets there with his stretch", 2000, 0, 100.0f, 100000000u, 0, 8750.0f, 6400},
    };
    mtFrameRateFactor = 256.0f;
    presentPerson(14);
    for (const Case& c : cases) {
        mtPersons[14].pos[0] = c.markerX != 0.0f ? c.markerX : 2000.0f;  // 2000: far behind him
        mtPersons[14].pos[2] = 0.0f;
        mtPersons[14].actionState = ACT_1_RUN;
        mtPersons[14].topSpeed = c.markerSpeed;
        refresh();
        p->runSpeed = c.run;
        ToucherStreak = c.streak;
        BallTouchTimer = c.touch;
        p->oppGoalDist2 = c.goal2;
        volleyContests = 0;
        const uint8_t state = p->actionState;
        EXPECT_EQ(actTryVolleyStrike(5), 0) << c.name;
        EXPECT_EQ(volleyContests, c.asked) << c.name;
        EXPECT_EQ(p->actionState, state) << c.name;
    }
    ToucherStreak = 0;
}

// Past the marking test the volley asks the contest over 256 units.
TEST_F(StrikeEntry, VolleyContestReach) {
    p->oppGoalDist2 = 100000000u;
    taiStrikeInterim.ballContested = 1;
    taiStrikeInterim.contestAnswer = nullptr;
    EXPECT_EQ(actTryVolleyStrike(5), 0);
    taiStrikeInterim.contestAnswer = countContest;
    actTryVolleyStrike(5);
    EXPECT_EQ(contestReach, 256u * 256u);
}

// A started strike plays the ball to the side its foot byte names: state 30
// strikes within 0x2800 of the facing turned 0x3000 to that side (negative
// on foot 1), state 31 within 0x2400 of it turned 0x4000. The facing it
// strikes from is the entry's wanted facing, so the goal's way (the strike
// direction) must lie in that window, on a ball from either side; the
// motion's mirror is the same foot.
TEST_F(StrikeEntry, StrikeFootPlaysTowardTheTarget) {
    struct Case {
        const char* name;
        bool jump;
        float ballZ;
    };
    const Case cases[] = {
        {"volley, ball on the +z side", false, 500.0f},
        {"volley, ball on the -z side", false, -500.0f},
        {"jumping strike, ball on the +z side", true, 500.0f},
        {"jumping strike, ball on the -z side", true, -500.0f},
    };
    // The height-matched strikes meet the ball at their event, frame 16, and
    // have turned toward the target by then.
    MotionHeader strikeHead{};
    strikeHead.eventFrame = 8;
    for (int id : {902, 903, 904, 906, 907, 262}) sysMotionBankPtr->headers[id] = &strikeHead;
    volleyReply = 0;
    jump(90);
    c9MeetAnswer(1);  // the jump's meeting: its geometry is not the point here
    int feet[2] = {0, 0};
    for (const Case& c : cases) {
        p->actionState = ACT_1_RUN;
        p->runSpeed = 2000;
        // An opponent close by marks the jump contested: it then goes up
        // whatever its contact height.
        presentPerson(14);
        mtPersons[14].pos[0] = c.jump ? 8000.0f : 2000.0f;
        mtPersons[14].pos[2] = -c.ballZ;
        taiSideActivePair[1][0] = c.jump ? 14 : 255;
        layBall(8300.0f, c.jump ? -420.0f : -200.0f, c.ballZ);
        p->facing = p->moveDir = uint16_t(p->angleToBall);
        refresh();
        const int started = c.jump ? actTryJumpStrike(5) : actTryVolleyStrike(5);
        ASSERT_EQ(started, 1) << c.name;
        ASSERT_EQ(p->actionState, c.jump ? 31 : 30) << c.name;
        const uint8_t foot = p->motion->foot;
        EXPECT_EQ(p->motion->mirror, foot) << c.name;
        const uint32_t turn = c.jump ? 0x4000u : 0x3000u, window = c.jump ? 0x2400u : 0x2800u;
        const uint32_t ref = (foot ? p->wantDir - turn : p->wantDir + turn) & 0xFFFFu;
        EXPECT_LE(mtAngleDiff(ref, p->kickDir), window)
            << c.name << ": foot " << int(foot) << " facing " << p->wantDir << " target " << p->kickDir;
        if (!c.jump) {
            // The volley's facing is the body's quarter turn brought back
            // toward the target by the motion's own turn to its strike.
            EXPECT_LT(mtAngleDiff(p->wantDir, p->kickDir), 0x4000u) << c.name;
        }
        feet[foot & 1]++;
    }
    for (int id : {902, 903, 904, 906, 907, 262}) sysMotionBankPtr->headers[id] = nullptr;
    EXPECT_EQ(feet[0], 2) << "each strike takes each foot once";
    EXPECT_EQ(feet[1], 2);
}

}  // namespace
