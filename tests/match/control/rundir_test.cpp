// The run that may back-pedal: which frames go to the run motion step, the
// back-pedal 2 and the turn-arounds 183/187.
#include <gtest/gtest.h>

#include "match/control/motion/runfront.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

enum Outcome { RUN_STEP, BACK_PEDAL, TURN_183, TURN_187, STOP };

class RunDir : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        KeeperReleaseKind = 0;
        BallTouchTimer = 200.0f;
        allMotionFrames(30);
        attachPerson();
        mtSetRandomSeed(99);
    }
    Outcome outcome(uint16_t before) const {
        if (motion.motionId == 183 && before != 183) return TURN_183;
        if (motion.motionId == 187 && before != 187) return TURN_187;
        if (motion.motionId == 2 && before != 2) return BACK_PEDAL;
        if (motion.motionId == 2 && p->runDir == p->moveDir) return BACK_PEDAL;
        return RUN_STEP;
    }
};

TEST_F(RunDir, BackPedalTurnAroundOrRunStep) {
    struct Case {
        const char* name;
        uint16_t motionId;
        int32_t speed;
        uint16_t moveDir;
        uint32_t turn;  // faceTo = turn x 256, runTo 0
        Outcome want;
    };
    const Case cases[] = {
        {"motion 1 back-pedals at 96", 1, 1000, 0, 96, BACK_PEDAL},
        {"motion 1 runs at 95", 1, 1000, 0, 95, RUN_STEP},
        {"another motion runs at 96", 554, 1000, 0, 96, RUN_STEP},
        {"another motion back-pedals at 97", 554, 1000, 0, 97, BACK_PEDAL},
        {"276 runs at 104", 276, 1000, 0, 104, RUN_STEP},
        {"276 back-pedals at 105", 276, 1000, 0, 105, BACK_PEDAL},
        {"turn-around 187 at up to T(4864)", 554, 4864, 0, 128, TURN_187},
        {"turn-around 183 above it", 554, 4865, 0, 128, TURN_183},
        {"speed 2048 back-pedals", 554, 2048, 0, 128, BACK_PEDAL},
        {"moving 49/256 off the run: stop step", 554, 3000, 49 * 256, 128, STOP},
        {"183 always runs", 183, 1000, 0, 128, RUN_STEP},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motionId, 0);
        motion.mirror = 0;
        p->runSpeed = c.speed;
        p->facing = 0;
        p->moveDir = c.moveDir;
        p->runDir = 0;  // no swing: no committed move starts
        p->specialMove = 0;
        p->tiredness = 0;
        plRunDirSelect(5, 0, c.turn * 256, 6400, 1000);
        if (c.want == STOP) {
            EXPECT_NE(motion.motionId, 183) << c.name;
            EXPECT_NE(motion.motionId, 187) << c.name;
            EXPECT_NE(motion.motionId, 2) << c.name;
            continue;
        }
        EXPECT_EQ(outcome(c.motionId), c.want) << c.name;
        if (c.want == BACK_PEDAL && c.speed < 1024) {
            EXPECT_EQ(int(motion.frame), 0) << c.name;
            EXPECT_EQ(p->moveDir, 0) << c.name;
        }
    }
}

// The turn-around aims at the reverse of the run, limited to 4096 either
// side, and spreads the turn over the motion's frames less 6.
TEST_F(RunDir, TurnAroundTargets) {
    sysMotionStart(&motion, 554, 0);
    p->runSpeed = 3000;
    p->facing = 0;
    p->moveDir = 0;
    p->runDir = 0;
    plRunDirSelect(5, 0, 32768 + 6000, 6400, 1000);
    ASSERT_EQ(motion.motionId, 187);
    EXPECT_EQ(p->faceGoal, 32768 + 4096);
    // 28672 over FrameStepTable[24] steps; the goal lies past the half turn
    // from the facing, so the mirror is set and the facing turns backward.
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->turnRate, 28672 / 24);
    EXPECT_EQ(p->facing, 65536 - 28672 / 24);
    EXPECT_EQ(p->motionSpeed, 3000);
}

}  // namespace
