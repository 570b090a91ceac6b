#include <gtest/gtest.h>

#include "match/actions/common/reactions.h"
#include "match/actions/handlers.h"
#include "match/actions/strike/strikeseams.h"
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

// The partner's reaction to an opponent, answered by the case.
int evadeAnswer = 0;
int answerEvade(int) { return evadeAnswer; }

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
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        mtFramesPerSecond = 60;
        motion.active = 1;
        motion.motionId = 797;
        motion.speed = 1.0f;
        p->actionState = ACT_43_KICK_OFF;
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
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_0_KICKOFF);
    motion.frame = 20.0f;
    taiState43(5);
    EXPECT_EQ(mtBall->speed, 5120);
    EXPECT_EQ(mtBall->dir, uint16_t(1000 + 14336));
    EXPECT_EQ(mtBall->touchKind, 12);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the touch starts open play";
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

// The partner waits while the kicker holds the ball; once the kick has left
// it in open play he stands and is free to play (state 7), unless his
// reaction to an opponent took him elsewhere.
TEST_F(KickOffState, ThePartnerIsFreedOnceTheBallHasLeft) {
    struct Case {
        uint8_t situation;
        uint8_t owner;
        int evades;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {SIT_0_KICKOFF, 11, 0, ACT_43_KICK_OFF, 32},   // the kicker still has it
        {SIT_1_OPEN_PLAY, 11, 0, ACT_43_KICK_OFF, 32}, // someone holds it: keep waiting
        {SIT_1_OPEN_PLAY, 0, 0, 7, 0},               // the kick has left it
        {SIT_1_OPEN_PLAY, 0, 1, ACT_43_KICK_OFF, 32},  // the reaction acted
        {SIT_0_KICKOFF, 0, 0, ACT_43_KICK_OFF, 32},    // not yet open play
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallOwner = c.owner;
        evadeAnswer = c.evades;
        actReactionCalls.evade = answerEvade;
        p->actionState = ACT_43_KICK_OFF;
        p->actionStep = 32;
        motion.motionId = 797;
        motion.frame = 2.0f;
        taiState43(5);
        EXPECT_EQ(p->actionState, c.state) << int(c.situation) << " " << int(c.owner) << " " << c.evades;
        EXPECT_EQ(p->actionStep, c.step) << int(c.situation) << " " << int(c.owner) << " " << c.evades;
        EXPECT_EQ(motion.motionId, c.owner == 0 ? 447 : 797) << "he stands once nobody has the ball";
    }
    actReactionCallsReset();
}

TEST_F(KickOffState, RegisteredInTheStateTable) {
    EXPECT_EQ(actStateHandler(ACT_43_KICK_OFF), &taiState43);
    EXPECT_EQ(actStateHandler(ACT_224_REFEREE), &taiState224);
}

}  // namespace
