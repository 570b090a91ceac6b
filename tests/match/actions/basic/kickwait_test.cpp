// The kick state's wait for the ball: a ball rolling on along the kicker's line
// from close by renews the wait by a second; a ball lying still beside him does not,
// whatever direction it last rolled in, so its holder runs on with it once
// the wait is over.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/common/reactions.h"
#include "match/actions/basic/kickstate.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/oneperson.h"
#include "support/pitchplace.h"

namespace {

// Counts the dribble tricks a state offers (none is started).
int trickOffers = 0;
int countTrickOffer(int, unsigned, int) {
    ++trickOffers;
    return 0;
}

class KickWait : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        p->controlByte = 1;
        p->actionState = ACT_5_KICK;
        p->actionStep = 1;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
    }
};

// The ball 170 in front of him on the ground, its direction (the one it
// rolled in) pointing away from him along his line to it, so within 16 of
// his angle to it. Rolling, it renews the wait (a second) and he stays in
// the kick's wait; lying still, it leaves the wait at 0 and its holder goes
// on with it in the run state (step 0). Another person's ball sends him to
// the run state whatever it does.
TEST_F(KickWait, ABallAtRestDoesNotRenewTheWait) {
    struct Case { const char* what; int32_t speed; uint8_t holder; uint8_t timer; uint8_t state; uint16_t step; };
    const Case cases[] = {
        {"rolling by him", 600, 5, 60, 5, 1},
        {"at rest, his", 0, 5, 0, 1, 0},
        {"someone else's", 0, 16, 0, 1, 0},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_5_KICK;
        p->actionStep = 1;
        p->stateTimer = 0;
        BallHolder = c.holder;
        BallTouchTimer = 600.0f;  // last touched ten seconds ago
        pitch::ballStill(170.0f, 0.0f);
        mtBall->speed = c.speed;
        mtBall->dir = 256;  // a shade off his line to it, as it last rolled
        p->angleToBall = 0;
        p->distSqToBall = 170u * 170u;
        p->ballDist = 170;
        actKickState(5);
        EXPECT_EQ(p->actionState, c.state) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
        if (c.state == 5) {
            EXPECT_EQ(p->stateTimer, c.timer) << c.what;
        }
    }
}

// Entering the wait (step 3), the holder is about to play his ball: a
// waiting mark left on him (the close-down sets 1) had the reception touch
// his ball on every few frames, each touch restarting the strike test's
// reaction time, so no kick ever fitted. A receiver keeps his mark: the
// reception is how the ball he waits for reaches him.
TEST_F(KickWait, TheHolderEntersTheWaitAboutToPlayHisBall) {
    struct Case { const char* what; uint8_t holder; uint8_t mark; uint8_t expected; };
    const Case cases[] = {
        {"holder waiting for his ball", 5, 1, 0},
        {"holder receiving", 5, 2, 0},
        {"receiver of a pass", 0, 1, 1},
        {"team-mate's ball", 6, 2, 2},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_5_KICK;
        p->actionStep = 3;
        p->touchMode = c.mark;
        BallHolder = c.holder;
        BallTouchTimer = 600.0f;
        pitch::ballStill(3000.0f, 0.0f);  // far off: nothing is planned
        p->angleToBall = 0;
        p->distSqToBall = 3000u * 3000u;
        p->ballDist = 3000;
        actKickState(5);
        EXPECT_EQ(p->touchMode, c.expected) << c.what;
    }
}

// A computer holder waiting to kick with the shoot bit held holds the kick
// off for a few frames; meanwhile a ball up off the ground (higher than his
// reach at 96) is offered to the dribble trick, one on the ground is not, and
// without the bit held he goes straight to the kick decision.
TEST_F(KickWait, WhileTheKickIsHeldOffAHighBallIsOfferedToTheTrick) {
    struct Case { const char* what; uint32_t held; float height; int tricks; };
    const Case cases[] = {
        {"held, ball up at 300", 0x1000, -300.0f, 1},
        {"held, ball on the ground", 0x1000, -28.0f, 0},
        {"not held, ball up at 300", 0, -300.0f, 0},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_5_KICK;
        p->actionStep = 1;
        p->stateTimer = 60;
        p->controlByte = 0;
        p->kickMode = 0;
        p->kickBytes[0] = 0;
        p->heldWord = c.held;
        BallHolder = 5;
        BallTouchTimer = 600.0f;
        pitch::ballStill(3000.0f, 0.0f);  // the path far off his body: nothing is planned
        for (float& y : mtBall->predY) y = c.height;
        mtBall->pos[1] = c.height;
        p->angleToBall = 0;
        p->distSqToBall = 3000u * 3000u;
        p->ballDist = 3000;
        const int before = trickOffers;
        actReactionCalls.dribbleTrick = countTrickOffer;
        actKickState(5);
        actReactionCallsReset();
        EXPECT_EQ(trickOffers - before, c.tricks) << c.what;
        EXPECT_EQ(p->actionState, ACT_5_KICK) << c.what;
    }
}

}  // namespace
