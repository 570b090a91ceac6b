// The corner's post guard waiting on the generated motion bank: his wait
// motion holds him while the taker prepares the kick, and once the kick is
// taken it plays on to the frame his wait ends on, at 60 and at 50 frames a
// second.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/defend/guardpost.h"
#include "match/control/motionsets.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/playback.h"
#include "runtime/motion.h"
#include "support/motiondata.h"

namespace {

constexpr int kGuard = 5, kTaker = 16;
constexpr int kCornerSet = 84;
constexpr int kWaitKind = 68;

class GuardWait : public MotionData {
protected:
    MotionCtrl motion{};
    MotionCtrl takerMotion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        loadSet(kCornerSet);
        mtPersonsReset();
        mtAssignPersonSides();
        p = &mtPersons[kGuard];
        p->motion = &motion;
        mtPersons[kTaker].motion = &takerMotion;
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);  // the corner
    }
    void TearDown() override {
        p->motion = nullptr;
        mtPersons[kTaker].motion = nullptr;
        SetPieceKicker = 255;
        mtClearSeqState();
        scrSetMotionRate(0);
    }
    // The guard on his post at the near corner, in the wait of the kick's
    // preparation on the wait motion, as the corner places him.
    void place(int rateKind) {
        scrSetMotionRate(rateKind);
        motion = MotionCtrl{};
        const uint16_t wait = motExtraMotionForKind(kWaitKind);
        ASSERT_NE(wait, 65535);
        sysMotionStart(&motion, wait, 0);
        mtMotionCtrlSetInPlay(&motion, 1);
        p->pos[0] = -13441.0f;
        p->pos[2] = -939.0f;
        p->facing = p->moveDir = 49152;
        p->runSpeed = 0;
        p->actionState = ACT_26_GUARD_POST;
        p->actionStep = 4;
        p->stateWordC = uint32_t(-811);
        SetPieceKicker = kTaker;
        mtPersons[kTaker].actionState = ACT_47_CORNER_TAKER;
    }
    void frame() {
        st26GuardPost(kGuard);
        sysMotionStep(&motion);
    }
};

TEST_F(GuardWait, WaitsThroughThePreparationAndMovesOnOnceTheKickIsTaken) {
    for (int rateKind : {0, 1}) {
        place(rateKind);
        const uint16_t wait = motion.motionId;
        // Ten seconds of preparation: he stays in the wait on his motion.
        for (int i = 0; i < 600; i++) frame();
        EXPECT_EQ(p->actionState, ACT_26_GUARD_POST) << "rate " << rateKind;
        EXPECT_EQ(p->actionStep, 4) << "rate " << rateKind;
        EXPECT_EQ(motion.motionId, wait) << "rate " << rateKind;
        EXPECT_LT(motion.frame, 140.0f) << "rate " << rateKind << ": held short of the wait's end";
        EXPECT_EQ(sysMotionEnded(&motion), 0) << "rate " << rateKind;
        // The kick is taken: his wait ends within two seconds.
        mtPersons[kTaker].actionState = ACT_7_MOVE_TO_POSITION;
        int frames = 0;
        while (p->actionStep == 4 && frames < 120) {
            frame();
            frames++;
        }
        EXPECT_EQ(p->actionState, ACT_26_GUARD_POST) << "rate " << rateKind;
        EXPECT_EQ(p->actionStep, 0) << "rate " << rateKind << ": to the walk to his post after " << frames;
        EXPECT_NE(motion.motionId, wait) << "rate " << rateKind << ": on to the follow-on motion";
        EXPECT_EQ(p->runSpeed, 0) << "rate " << rateKind;
    }
}

}  // namespace
