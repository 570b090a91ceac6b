#include <gtest/gtest.h>

#include "match/actions/handlers.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/kickoff.h"
#include "match/teamai/referee.h"
#include "support/oneperson.h"

namespace {

class KickOffState : public OnePersonTest {
protected:
    MotionHeader header{};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        sysMotionBankPtr->headers[797] = &header;
        sysMotionBankPtr->frameCount[797] = 40;
        header.eventFrame = 10;  // the contact at frame 20
        mtFrameRateFactor = 256.0f;
        mtClearSeqState();
        mtSetSeqState(1, SIT_KICKOFF);
        mtFramesPerSecond = 60;
        motion.active = 1;
        motion.motionId = 797;
        motion.speed = 1.0f;
        p->actionState = KICKOFF_STATE;
        p->refDir = 1000;
        p->pos[0] = p->pos[1] = p->pos[2] = 0.0f;
        ballPlace(0.0f, 0.0f);
    }
};

TEST_F(KickOffState, TheTouchToThePartner) {
    p->actionStep = 17;
    motion.frame = 12.0f;
    taiState43(5);
    EXPECT_EQ(mtBall->speed, 0) << "nothing before the contact frame";
    EXPECT_EQ(mtGetSeqState(1), SIT_KICKOFF);
    motion.frame = 20.0f;
    taiState43(5);
    EXPECT_EQ(mtBall->speed, KICKOFF_SPEED);
    EXPECT_EQ(mtBall->dir, uint16_t(1000 + 14336));
    EXPECT_EQ(mtBall->touchKind, 12);
    EXPECT_EQ(mtGetSeqState(1), SIT_OPEN_PLAY) << "the touch starts open play";
}

// A computer kicker kicks once the situation timer passes a second and a half.
TEST_F(KickOffState, ComputerKickerWaitsASecondAndAHalf) {
    for (uint32_t t : {0u, 90u, 91u}) {
        mtRestartKind = 6;
        p->actionStep = 16;
        p->heldWord = 0;
        mtSituationTimer = t;
        taiState43(5);
        EXPECT_EQ(p->actionStep, t > 90 ? 17 : 16) << t;
        EXPECT_EQ(mtRestartKind, t > 90 ? 8 : 6) << t;
    }
}

TEST_F(KickOffState, RegisteredInTheStateTable) {
    EXPECT_EQ(actStateHandler(KICKOFF_STATE), &taiState43);
    EXPECT_EQ(actStateHandler(REF_STATE), &taiState224);
}

}  // namespace
