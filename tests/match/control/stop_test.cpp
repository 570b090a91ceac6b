// The stop step: standing at once, braking, and the stop and turn motions by
// where the chosen direction lies.
#include <gtest/gtest.h>

#include "match/control/motion/stop.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class StopStep : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        allMotionFrames(120);
        attachPerson();
    }
    // Facing and movement along 0; the ball (the direction to face) at ballDir.
    void set(uint16_t motionId, int32_t speed, uint16_t ballDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->facing = 0;
        p->moveDir = 0;
        p->angleToBall = ballDir;
        p->holdTimer = 0;
        p->tiredness = 0;
    }
};

TEST_F(StopStep, FacingTheTargetAndSlowStopsAtOnce) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t ballDir;
        int want;
    };
    const Case cases[] = {
        {"standing, ball straight ahead", 0, 0, 1},
        {"21/256 off", 0, 21 * 256, 1},
        {"22/256 off: not yet", 0, 22 * 256, 0},
        {"2047 and facing", 2047, 0, 1},
        {"2048 and facing: a stop motion", 2048, 0, 0},
    };
    for (const Case& c : cases) {
        set(554, c.speed, c.ballDir);
        EXPECT_EQ(plStopStep(5, 0), c.want) << c.name;
        if (c.want == 1) {
            EXPECT_EQ(motion.motionId, 554) << c.name << ": the motion stays";
        }
    }
}

TEST_F(StopStep, StandMotionsWaitOutTheirHold) {
    for (uint16_t m : {0, 302, 423, 447}) {
        set(m, 1000, 5000);
        EXPECT_EQ(plStopStep(5, 0), 1) << m;
        p->holdTimer = 2;
        EXPECT_EQ(plStopStep(5, 0), 0) << m;
        EXPECT_EQ(p->runSpeed, 900) << m << ": a tenth off per frame at 60 fps";
    }
    // At 30 frames per second (two frames a step) the brake takes a fifth.
    sysMotionBankPtr->baseFrameStep = 2.0f;
    set(447, 1000, 0);
    p->holdTimer = 2;
    plStopStep(5, 0);
    EXPECT_EQ(p->runSpeed, 800);
}

TEST_F(StopStep, MotionByWhereTheTargetLies) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t ballDir;
        uint16_t want;
    };
    // Movement and facing 0; a = b = ballDir / 256.
    const Case cases[] = {
        {"ahead at the top speed, 22/256 off: 707", 6400, 5632, 707},
        {"ahead at 6913: 36", 6913, 0, 36},
        {"ahead at 6912: 707 at 2", 6912, 0, 707},
        {"ahead, below medium: 707 at 10", 4351, 0, 707},
        {"aside, above top: 19", 6401, 23 * 256, 19},
        {"aside, above 4096: 200", 4097, 96 * 256, 200},
        {"aside, 4096, b > 48: 191", 4096, 49 * 256, 191},
        {"aside, 4096, b 48: 276", 4096, 48 * 256, 276},
        {"behind, fast: 188", 5377, 97 * 256, 188},
        {"behind at 5376: 189", 5376, 97 * 256, 189},
    };
    for (const Case& c : cases) {
        set(554, c.speed, c.ballDir);
        EXPECT_EQ(plStopStep(5, 0), 0) << c.name;
        EXPECT_EQ(motion.motionId, c.want) << c.name;
    }
    // The fast on-the-spot turn plays 1.2 times faster.
    set(554, 5377, 97 * 256);
    plStopStep(5, 0);
    EXPECT_FLOAT_EQ(motion.speed, 1.2f);
    // Behind with the body only 64/256 off the target: the reversal motion 2.
    set(554, 3000, 32768);
    p->facing = 16384;
    plStopStep(5, 0);
    EXPECT_EQ(motion.motionId, 2);
}

TEST_F(StopStep, TurnOnTheSpotGoesTheOtherWayOffThePitch) {
    set(554, 3000, 40000);  // T - facing = 40000: on the negative side
    plStopStep(5, 0);
    EXPECT_EQ(motion.motionId, 189);
    EXPECT_EQ(motion.mirror, 1);
    set(554, 3000, 40000);
    p->pos[0] = 13497.0f;
    plStopStep(5, 0);
    EXPECT_EQ(motion.mirror, 0) << "beyond the goal line by 32";
    set(554, 3000, 40000);
    p->pos[0] = 13496.0f;
    p->pos[2] = -8761.0f;
    plStopStep(5, 0);
    EXPECT_EQ(motion.mirror, 0) << "beyond the touch line by 32";
}

TEST_F(StopStep, TurnAroundContinuesIntoTheReversal) {
    set(183, 1500, 0);
    p->faceGoal = 20000;
    p->turnRate = 30000;
    EXPECT_EQ(plStopStep(5, 0), 0);
    EXPECT_EQ(motion.motionId, 2);
    EXPECT_EQ(int(motion.frame), 16);
    EXPECT_EQ(p->runSpeed, 1024) << "raised to 1024 after the 1024 brake";
    // Still turning and not ended: the turn-around goes on.
    set(183, 3000, 0);
    p->faceGoal = 20000;
    p->turnRate = 1000;
    EXPECT_EQ(plStopStep(5, 0), 0);
    EXPECT_EQ(motion.motionId, 183);
    EXPECT_EQ(p->facing, 1000);
    EXPECT_EQ(p->runSpeed, 1976);
}

TEST_F(StopStep, FaceModesAndTheDoneTest) {
    set(554, 0, 30000);
    p->wantDir = 100;
    EXPECT_EQ(plStopStep(5, 1), 1) << "faces wantDir";
    EXPECT_EQ(plStopStep(5, 0), 0) << "faces the ball";
    set(554, 0, 30000);
    p->facing = 12345;
    EXPECT_EQ(plStopStep(5, 2), 1) << "keeps its facing";
    set(554, 0, 0);
    EXPECT_EQ(plStopStepDone(5, 0), 1);
    EXPECT_EQ(plStopStepDone(5, 77), 1);
    set(554, 0, 30000);
    EXPECT_EQ(plStopStepDone(5, 1), 0) << "the second argument is not a face mode";
}

// What each stop motion does on the frame it is asked: the answer, the motion
// it leaves playing (at which frame, with which blend), the hold countdown and
// the speed. Motions 1, 2, 182, 191 and 276 loop up to frame 20 here.
TEST_F(StopStep, EachStopMotionsFrame) {
    static MotionHeader loops[5];
    const uint16_t looped[5] = {1, 2, 182, 191, 276};
    for (int k = 0; k < 5; k++) {
        loops[k] = MotionHeader{};
        loops[k].sectionEnd = 10;  // loop end at frame 20
        sysMotionBankPtr->headers[looped[k]] = &loops[k];
    }
    constexpr int kKeep = -1;  // the field stays as it was
    struct Case {
        const char* name;
        uint16_t motion;
        float frame;
        bool ended;
        int32_t speed;
        uint8_t hold;
        int want;
        int wantMotion;      // kKeep: the motion plays on
        float wantFrame;     // checked when the motion changed
        int wantBlend;       // frames of the blend started, 0 none
        int wantHold;
        int32_t wantSpeed;
    };
    const int h2 = FrameStepTable[2], h4 = FrameStepTable[4];
    const Case cases[] = {
        {"1 ended: stands", 1, 30, true, 3000, 0, 1, 0, 0, 2, 0, 0},
        {"1 inside its loop: counts as standing", 1, 20, false, 3000, 0, 1, kKeep, 20, 0, 0, 3000},
        {"2 ended: stands", 2, 30, true, 3000, 0, 1, 0, 0, 2, 0, 0},
        {"2 inside its loop: on to the loop end", 2, 4, false, 3000, 0, 0, kKeep, 20, 2, 0, 3000},
        {"104 up to frame 6: stands with a hold", 104, 6, false, 3000, 0, 1, 0, 0, 2, h2, 3000},
        {"182 below 1536: the stand 423 with a hold", 182, 4, false, 1535, 0, 0, 423, 0, 4, h4, 1535},
        {"188 ended: stands", 188, 30, true, 3000, 0, 1, 0, 0, 0, 0, 0},
        {"189 ended: stands", 189, 30, true, 3000, 0, 1, 0, 0, 0, 0, 0},
        {"193 before frame 14 plays on", 193, 13, false, 1000, 0, 0, kKeep, 13, 0, 0, kKeep},
        {"193 at frame 14 stands", 193, 14, false, 1000, 0, 1, 0, 0, 0, 0, kKeep},
        {"200 ended: stands", 200, 30, true, 3000, 0, 1, 0, 0, 0, 0, kKeep},
        {"276 ended: stands", 276, 30, true, 3000, 0, 1, 0, 0, 4, 0, kKeep},
        {"283 stands with a hold, braking", 283, 4, false, 3000, 0, 0, 0, 0, 4, h4, 2700},
        {"287 the same", 287, 4, false, 3000, 0, 0, 0, 0, 4, h4, 2700},
        {"296 into 423 with a hold, braking", 296, 4, false, 3000, 0, 0, 423, 0, 4, h4, 2700},
        {"421 the same", 421, 4, false, 3000, 0, 0, 423, 0, 4, h4, 2700},
        {"978 the same", 978, 4, false, 3000, 0, 0, 423, 0, 4, h4, 2700},
        {"422 blends into 423 over speed / 1024", 422, 4, false, 3000, 0, 0, 423, 0, 2, 2, 3000},
        {"643 into 422 at 85 percent", 643, 4, false, 3000, 0, 0, 422, 0, 0, 0, 2550},
        {"706 ended: stands", 706, 30, true, 3000, 0, 1, 0, 0, 0, 0, 3000},
        {"706 playing", 706, 4, false, 3000, 0, 0, kKeep, 4, 0, 0, kKeep},
        {"707 ended: stands", 707, 30, true, 3000, 0, 1, 0, 0, 0, 0, 3000},
        {"709 ended: stands", 709, 30, true, 3000, 0, 1, 0, 0, 0, 0, 3000},
        {"709 playing", 709, 4, false, 3000, 0, 0, kKeep, 4, 0, 0, 3000},
        {"708 ended: stands still", 708, 30, true, 3000, 0, 1, 0, 0, 0, 0, 0},
        {"897 counts as standing", 897, 4, false, 3000, 0, 1, kKeep, 4, 0, 0, 3000},
        {"900 the same", 900, 4, false, 3000, 0, 1, kKeep, 4, 0, 0, 3000},
    };
    for (const Case& c : cases) {
        set(c.motion, c.speed, 0);
        motion.frame = c.frame;
        motion.playCount = c.ended ? MOTION_ENDED : 0;
        motion.changed = 0;
        motion.blendFrames = 0;
        motion.startFlag = 0;
        p->holdTimer = c.hold;
        EXPECT_EQ(plStopStep(5, 0), c.want) << c.name;
        EXPECT_EQ(motion.motionId, c.wantMotion == kKeep ? c.motion : c.wantMotion) << c.name;
        EXPECT_FLOAT_EQ(motion.frame, c.wantFrame) << c.name;
        EXPECT_EQ(motion.blendFrames, c.wantBlend) << c.name;
        EXPECT_EQ(p->holdTimer, c.wantHold) << c.name;
        if (c.wantSpeed != kKeep) {
            EXPECT_EQ(p->runSpeed, c.wantSpeed) << c.name;
        }
    }
}

// Motion 200 turns at its own rate up to frame 14 and at 4096 from there on;
// motion 276 short of its loop end gives way to motion 0 while slow (below
// 2048) or early (before frame 8), holding for speed / 1024 + 1 frames.
TEST_F(StopStep, TurnRateOf200AndTheEarlyWayOutOf276) {
    static MotionHeader loop276{};
    loop276.sectionEnd = 10;  // loop end at frame 20
    for (const float frame : {13.0f, 14.0f}) {
        set(200, 3000, 0);
        motion.frame = frame;
        p->turnGoal = 20000;
        p->turnRate = 100;
        EXPECT_EQ(plStopStep(5, 0), 0) << frame;
        EXPECT_EQ(p->facing, frame < 14.0f ? 100 : 4096) << frame;
    }
    struct Case {
        float frame;
        int32_t speed;
        int hold;  // 0: no hold, the blend into 0 not started
    };
    const Case cases[] = {{10, 2047, 2}, {10, 2048, 0}, {7, 3000, 3}, {8, 3000, 0}, {7, 1024, 2}};
    for (const Case& c : cases) {
        set(276, c.speed, 0);
        sysMotionBankPtr->headers[276] = &loop276;
        motion.frame = c.frame;
        plStopStep(5, 0);
        EXPECT_EQ(p->holdTimer, c.hold) << "frame " << c.frame << " speed " << c.speed;
    }
}

// The run-on motions first: 19 answers 0 while it plays on above the top
// speed, and otherwise hands over to the stop of the motion now playing (the
// ball straight ahead at the top speed: 707). Without a motion controller the
// person counts as standing.
TEST_F(StopStep, RunOnMotionsAndNoController) {
    set(19, 6401, 0);
    EXPECT_EQ(plStopStep(5, 0), 0);
    set(19, 6400, 0);
    p->faceGoal = 0;
    EXPECT_EQ(plStopStep(5, 0), 0);
    EXPECT_EQ(motion.motionId, 707) << "at the top speed the stop goes on";
    p->motion = nullptr;
    EXPECT_EQ(plStopStep(5, 0), 1);
    p->motion = &motion;
}

}  // namespace
