// The meeting test of a candidate motion: a person, a motion whose contact
// point is the person's own position (no frame points in the bank) and a ball
// path laid by hand, so the needed speed and the angles are known.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/receive/meet.h"
#include "match/control/motion/touch.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/teamai/reach.h"
#include "support/oneperson.h"

namespace {

constexpr float kTurnUnit = 65536.0f / 256.0f;  // one 1/256 turn in angle units

class MotionMeets : public OnePersonTest {
protected:
    MotionHeader header{};
    uint8_t wholeSpeed[40] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        for (int id : {700, 850, 846, 797, 839, 871, 1}) {
            sysMotionBankPtr->headers[id] = &header;
            sysMotionBankPtr->frameCount[id] = 40;
        }
        header.eventFrame = 10;  // contact at frame 20
        // 839 is a contact motion: it walks its movement table, here at the
        // whole speed, so it times its contact as the other motions do.
        for (int e = 0; e < 20; e++) wholeSpeed[2 * e + 1] = 255;
        sysMotionBankPtr->moveTable[839] = wholeSpeed;
        mtFrameRateFactor = 256.0f;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->topSpeed = 8000;
        p->vel[0] = p->vel[1] = 0.0f;
        p->actionState = ACT_1_RUN;
        motion.motionId = 0;  // standing
        mtBall->dir = 32768;  // rolling towards the person
        mtBall->speed = 3000;
        ContactSpeed = -1;
        ContactDir = 12345;
    }
    void TearDown() override {
        for (int id : {700, 850, 846, 797, 839, 871, 1}) sysMotionBankPtr->headers[id] = nullptr;
        sysMotionBankPtr->moveTable[839] = nullptr;
        OnePersonTest::TearDown();
    }
    // The time to the contact the test divides by, for motion m from frame 0.
    int32_t contactTime(int m) { return actFramesToMotionEvent(5, m, 0.0f, 20, 1.0f); }
    // The ball's path seen from the contact point of motion m aimed at dir:
    // entry k at distance r along angle a (in 1/256 turns), entry k + 1 at r1
    // along a1 from that point moved on by the person's velocity.
    void ballAt(int k, float r, float a, float r1, float a1, int m = 850, uint32_t dir = 0) {
        mtMotionContactPoint(p, m, 20, uint16_t(dir), 0);
        const float ox = BodyPoint[0], oz = BodyPoint[2];
        const double t = double(a) * kTurnUnit * 2.0 * M_PI / 65536.0, t1 = double(a1) * kTurnUnit * 2.0 * M_PI / 65536.0;
        mtBall->predX[k] = ox + float(r * std::cos(t));
        mtBall->predZ[k] = oz + float(-r * std::sin(t));
        mtBall->predX[k + 1] = ox + p->vel[0] + float(r1 * std::cos(t1));
        mtBall->predZ[k + 1] = oz + p->vel[1] + float(-r1 * std::sin(t1));
    }
    // The distance that asks the speed need of motion m.
    float distFor(int32_t need, int m) { return float(need) * float(contactTime(m)) / 65536.0f + 0.5f; }
    int meets(int m, int32_t ref, int mode = 1, uint32_t dir = 0, int mirror = 0, int start = 0) {
        return actMotionMeetsBall(5, m, dir, ref, mirror, start, 8, 20, 1.0f, mode);
    }
};

// The speed need is the distance from the contact point to the ball over the
// time to the contact (in 1/256 frames) x the rate factor x 256; the approach
// is the direction from the contact point to the ball. A standing person
// takes a ball rolled at its feet.
TEST_F(MotionMeets, ABallRolledToAStandingPersonFitsAndLeavesTheNeedAndApproach) {
    const int32_t t = contactTime(850);
    ASSERT_GT(t, 0);
    ballAt(8, 300.4f, 0.0f, 300.4f, 0.0f);  // the need truncates the distance to 300
    EXPECT_EQ(meets(850, 0), 1);
    EXPECT_EQ(ContactSpeed, int32_t(300.0 * 256.0 * 256.0 / double(t)));
    EXPECT_EQ(ContactDir, 0);
    // The same at another rate: the factor scales the need.
    mtFrameRateFactor = 256.0f * 50.0f / 60.0f;
    EXPECT_EQ(meets(850, 0), 1);
    EXPECT_EQ(ContactSpeed, int32_t(std::trunc(300.0 * double(256.0f * 50.0f / 60.0f) * 256.0 / double(t))));
    // Off to the left the approach points there.
    mtFrameRateFactor = 256.0f;
    ballAt(8, 300.4f, 20.5f, 300.4f, 20.5f);
    meets(850, 0);
    EXPECT_EQ(ContactDir / 256, 20);
}

// A ball too far for the motion's cap, a motion that is already past its
// contact frame, and a candidate that is the running motion all refuse. Past
// the contact the event-time routine has already left its none-walked 0 in
// the needed-speed word and the test adds nothing; the running motion is
// refused before any result word is written.
TEST_F(MotionMeets, OutOfReachPastTheContactAndTheRunningMotionRefuse) {
    ballAt(8, distFor(4400, 850), 0.0f, distFor(4400, 850), 0.0f);
    EXPECT_EQ(meets(850, 0), 0) << "past the 4352 cap of 850";
    EXPECT_GT(ContactSpeed, 4352);
    ballAt(8, distFor(4300, 850), 0.0f, distFor(4300, 850), 0.0f);
    EXPECT_EQ(meets(850, 4300 - 2048 + 1), 1) << "within the cap and the allowance";
    EXPECT_EQ(meets(850, 4300 + 2048 + 100), 0) << "the need lies more than the allowance under the reference";
    ballAt(8, distFor(4400, 850), 0.0f, distFor(4400, 850), 0.0f);
    EXPECT_EQ(meets(850, 4400, 2), 1) << "mode 2 skips the cap";

    ContactSpeed = -1;
    ContactDir = 12345;
    // 839 is a contact motion: its time is the walk of its table, none from past the contact.
    EXPECT_EQ(actFramesToMotionEvent(5, 839, 30.0f, 20, 1.0f), 0);
    EXPECT_EQ(meets(839, 0, 1, 0, 0, 30), 0);
    EXPECT_EQ(ContactSpeed, 0) << "the event-time routine's word stands";
    EXPECT_EQ(ContactDir, 12345);

    ContactSpeed = -1;
    motion.motionId = 850;
    p->runSpeed = 3000;
    EXPECT_EQ(meets(850, 0), 0);
    EXPECT_EQ(ContactSpeed, -1);
    EXPECT_EQ(ContactDir, 12345);
}

// A standing person: the control touches need the ball within 48 of the
// movement, the side touch 846 is never taken standing, and otherwise the
// ball must not get harder to meet a step later.
TEST_F(MotionMeets, StandingPersonThresholds) {
    struct Case {
        const char* name;
        int motion;
        float angle;       // approach, in 1/256 turns from the movement
        float laterDist;   // extra distance of the entry after
        int state;
        int want;
    };
    const Case cases[] = {
        {"850 at 47", 850, 47.5f, 0.0f, 1, 1},
        {"850 at 48", 850, 48.5f, 0.0f, 1, 0},
        {"846 never standing", 846, 0.0f, 0.0f, 1, 0},
        {"846 in an aerial state", 846, 0.0f, 0.0f, 37, 1},
        {"another motion, the ball no farther later", 700, 0.0f, 0.0f, 1, 1},
        {"another motion, the ball a need of 30 nearer later", 700, 0.0f, -30.0f, 1, 1},
        {"another motion, the ball a need of 40 nearer later", 700, 0.0f, -40.0f, 1, 0},
        {"the same in state 36", 700, 0.0f, -40.0f, 36, 1},
    };
    for (const Case& c : cases) {
        const float r = distFor(2000, c.motion);
        // The later entry's need: 40 less need is this much less distance.
        const float extra = c.laterDist * float(contactTime(c.motion)) / 65536.0f;
        ballAt(8, r, c.angle, r + extra, c.angle, c.motion, uint32_t(c.angle * kTurnUnit));
        p->actionState = uint8_t(c.state);
        // Turned towards the ball so the facing stays within reach of the wanted direction.
        const uint32_t dir = uint32_t(c.angle * kTurnUnit);
        EXPECT_EQ(meets(c.motion, 0, 1, dir), c.want) << c.name;
    }
}

// The speed caps by candidate, seen by a standing person the verdicts let
// through: 871 runs at most 1024 over the run, 839 at 95 % of the top speed
// (the last toucher at 4352 at most), and 797 caps at 10240 but takes any
// need up to it as mode 2 (past the reference + 3072).
TEST_F(MotionMeets, SpeedCapsByCandidate) {
    struct Case {
        const char* name;
        int motion;
        int32_t run, need, ref;
        bool lastToucher;
        int want;
    };
    const Case cases[] = {
        {"871 within the run + 1024", 871, 1000, 2010, 0, false, 1},
        {"871 past the run + 1024", 871, 1000, 2040, 0, false, 0},
        {"839 at 95 % of the top", 839, 1000, 7590, 5000, false, 1},
        {"839 past 95 % of the top", 839, 1000, 7610, 5000, false, 0},
        {"839 for the last toucher past 4352", 839, 1000, 4380, 3000, true, 0},
        {"839 for the last toucher within 4352", 839, 1000, 4340, 3000, true, 1},
        {"797 far over the reference", 797, 1000, 9000, 2000, false, 1},
        {"797 past its 10240", 797, 1000, 10300, 9000, false, 0},
        {"another motion far over the reference", 700, 1000, 5300, 2000, false, 0},
    };
    for (const Case& c : cases) {
        p->runSpeed = c.run;
        LastToucherHistory[0] = c.lastToucher ? 5 : 255;
        ballAt(8, distFor(c.need, c.motion), 0.0f, distFor(c.need, c.motion), 0.0f, c.motion);
        EXPECT_EQ(meets(c.motion, c.ref), c.want) << c.name << " (need " << ContactSpeed << ")";
    }
}

// A moving person: the general acceptance in order. The person runs along
// +x; the ball rolls the same way, so only the rules under test speak.
class MotionMeetsRunning : public MotionMeets {
protected:
    void SetUp() override {
        MotionMeets::SetUp();
        motion.motionId = 1;  // a run
        mtBall->dir = 0;
        mtBall->meetFrames = 0;
        p->angleToBall = 0;
    }
    // The ball 6 (1/256 turn) off the movement at a need of 4600, and a step
    // later at the given need and angle seen from one step further on.
    void lay(int32_t need1, float a1) {
        p->vel[0] = 23.0f;
        const float t = float(contactTime(700)) / 65536.0f;
        ballAt(8, float(4600) * t + 0.5f, 6.5f, float(need1) * t + 0.5f, a1, 700);
    }
};

// Rule 6: faster than 5376 with the ball within 17 of the run and no worse a
// step later takes the motion; at 5376 nothing else accepts it.
TEST_F(MotionMeetsRunning, FastRunnerTakesABallJustOffTheRun) {
    struct Case {
        int32_t speed;
        uint8_t tiredness;
        int want;
    };
    const Case cases[] = {{5377, 0, 1}, {5376, 0, 0}, {5300, 7, 1}, {5300, 6, 0}};
    for (const Case& c : cases) {
        lay(5200, 8.5f);
        p->runSpeed = c.speed;
        p->tiredness = c.tiredness;
        EXPECT_EQ(meets(700, c.speed * 9 / 10), c.want) << c.speed << " tired " << int(c.tiredness);
        EXPECT_EQ(p->receiveWait, 0);
    }
}

// Rule 4: a better meeting a step later holds a fast receiver back for 4
// frames (and refuses the motion), unless its no-wait countdown runs or the
// caller asks mode 0.
TEST_F(MotionMeetsRunning, ABetterMeetingLaterHoldsTheReceiverBack) {
    struct Case {
        const char* name;
        int mode;
        uint8_t noWait;
        int32_t speed;
        uint8_t wantWait;
    };
    const Case cases[] = {
        {"held back", 1, 0, 6000, 4},
        {"mode 0 never waits", 0, 0, 6000, 0},
        {"the no-wait countdown runs", 1, 2, 6000, 0},
        {"not faster than 5888", 1, 0, 5888, 0},
    };
    for (const Case& c : cases) {
        lay(4840, 0.0f);
        p->runSpeed = c.speed;
        p->curveTimer = c.noWait;
        p->receiveWait = 0;
        EXPECT_EQ(meets(700, c.speed * 9 / 10, c.mode), 0) << c.name;
        EXPECT_EQ(p->receiveWait, c.wantWait) << c.name;
    }
}

}  // namespace
