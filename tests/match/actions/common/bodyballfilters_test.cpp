// The contact filters of the body contact: which motions meet a fast high
// ball, the standing-trap bonus and the reach bias by touches, state and motion.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/common/bodyball.h"
#include "support/fallpersons.h"

namespace {

// Each test puts a person into a chosen motion, frame and state, sets the ball globals and
// compares one filter's answer with a table. The fixture leaves a fast ball predicted at height
// -300 whose last touch is 100 on the timer, and a test overrides what it is about. Heights grow
// more negative upwards, so -385 is higher than -384. The bias comes from an ordered chain of
// rules, so a row for a later rule has to keep the earlier ones quiet.
constexpr int kP = 5;  // a side-0 outfielder

class ContactFilters : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        // The whole prediction is filled with one height, so the expected results do not depend on
        // which step a filter reads.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -300.0f;
        mtBall->speed = 12000;
        mtBall->touchKind = 1;
        // Well past the touch-timer limits exercised below, so rules about a fresh touch stay
        // quiet until a test shortens it.
        BallTouchTimer = 100.0f;
    }
};

TEST_F(ContactFilters, HighBallMotionsByKindSpeedAndHeight) {
    struct Case {
        const char* name;
        uint16_t motion;
        int kind;
        int32_t speed;
        float height;
        int want;
    };
    // A row answers 1 when the speed is at least 10240, the motion accepts the contact kind, and
    // the height is greater than the next predicted y minus 8. With the prediction at -300 that
    // limit is -308: -307.5 passes and -308 itself fails. At -200 and speed 12000 both ball
    // conditions hold, so those rows turn on motion and kind alone; 126, 128 and 152 sit just
    // outside the accepted ranges to pin their ends.
    const Case cases[] = {
        {"slower than 10240 never", 0, 12, 10239, -200, 0},
        {"at 10240 motion 0 takes the head row", 0, 12, 10240, -200, 1},
        {"the point 8 below the ball's next y is not below it", 0, 12, 12000, -308, 0},
        {"just below", 0, 12, 12000, -307.5f, 1},
        {"motion 0 does not take a hand row", 0, 16, 12000, -200, 0},
        {"range 118-125 upper end", 125, 12, 12000, -200, 1},
        {"126 is none of them", 126, 12, 12000, -200, 0},
        {"range 145-151", 151, 12, 12000, -200, 1},
        {"152 none", 152, 12, 12000, -200, 0},
        {"range 129-140 lower end", 129, 12, 12000, -200, 1},
        {"128 is none of them", 128, 12, 12000, -200, 0},
        {"311 takes a hand row", 311, 22, 12000, -200, 1},
        {"311 not a foot row", 311, 4, 12000, -200, 0},
        {"620 takes row 21", 620, 21, 12000, -200, 1},
        {"620 not the head", 620, 12, 12000, -200, 0},
        {"635 the head", 635, 12, 12000, -200, 1},
    };
    for (const Case& c : cases) {
        play(kP, c.motion, 0.0f);
        mtBall->speed = c.speed;
        EXPECT_EQ(actHighBallMotionOk(kP, c.kind, c.height), c.want) << c.name;
    }
}

TEST_F(ContactFilters, StandingTrapBonusOnTheFootOfItsSide) {
    struct Case {
        uint16_t motion;
        uint8_t mirror;
        int kind;
        int32_t want;
    };
    // The mirror flag picks the foot: mirrored motions pair with kind 4, unmirrored ones with kind
    // 9. The 209 row has a matching pair and still gets 0, so there it is the motion that refuses
    // the bonus.
    const Case cases[] = {{208, 1, 4, 5120}, {208, 1, 9, 0}, {208, 0, 9, 5120}, {222, 0, 4, 0},
                          {220, 1, 4, 5120}, {209, 1, 4, 0}, {212, 0, 9, 5120}};
    for (const Case& c : cases) {
        play(kP, c.motion, 0.0f, c.mirror);
        EXPECT_EQ(actTrapStandBonus(kP, c.kind), c.want) << c.motion << " mirror " << int(c.mirror) << " kind " << c.kind;
    }
}

// Each row a situation; the first rule that applies answers.
TEST_F(ContactFilters, FrameBiasFirstRuleThatApplies) {
    // The two 850 rows without a holder straddle this event frame: frame 20 still answers -28,
    // frame 21 answers 0.
    motion(850, 60, 20, 7);  // a contact-class motion (kind 7), event frame 20
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t motion;
        float frame;
        uint8_t last;      // LastToucher
        uint8_t holder;    // BallHolder
        // Nonzero brings in the last toucher's own rule in state 1, where the touch timer then
        // decides: 2 answers -20 and 1 answers -8.
        uint8_t countdown; // ball reach countdown
        uint16_t flight;
        // Limits differ by rule. State 145 needs a timer above 16 together with a motion frame
        // below 16, while the fast loose ball rule still accepts 32 and drops out at 33.
        float timer;       // BallTouchTimer
        int kind;
        // The loose ball rule needs more than 10240, unlike actHighBallMotionOk, which already
        // accepts 10240 itself.
        int32_t speed;
        float y;           // ball height
        // As angleToBall is set to 0, this is the whole angle between the two directions: 48 << 8
        // = 12288 still counts as along the line, 49 << 8 = 12544 as across it.
        uint16_t ballDir;  // against the person's direction to the ball (0)
        int32_t want;
    };
    // A last toucher of 255 matches nobody tested, and speed 0 keeps the fast ball rule out. State
    // 7 adds no bias of its own here, so its rows expose the rules on motion, holder and flight.
    const Case cases[] = {
        {"state 1 runs early", 1, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, 8},
        {"last toucher with the countdown, a while on", 1, 0, 0, kP, 0, 3, 1, 2, 24, 0, -28, 0, -20},
        {"last toucher with the countdown, just now", 1, 0, 0, kP, 0, 3, 1, 1, 24, 0, -28, 0, -8},
        {"last toucher of a kind-11 flight from T8", 1, 0, 0, kP, 0, 0, 11, 8, 24, 0, -28, 0, -8},
        {"anyone else, kind 11 within T2", 1, 0, 0, 3, 0, 0, 11, 2, 24, 0, -28, 0, -28},
        {"anyone else, kind 11 past T2", 1, 0, 0, 3, 0, 0, 11, 3, 24, 0, -28, 0, 8},
        {"state 2 for the last toucher", 2, 0, 0, kP, 0, 0, 1, 100, 24, 0, -28, 0, -20},
        {"state 2 for another", 2, 0, 0, 3, 0, 0, 1, 100, 24, 0, -28, 0, 0},
        {"state 8 ball along the line", 8, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 48 << 8, -8},
        {"state 8 ball across, high", 8, 0, 0, 255, 0, 0, 1, 100, 24, 0, -385, 49 << 8, 4},
        {"state 8 ball across, at 384", 8, 0, 0, 255, 0, 0, 1, 100, 24, 0, -384, 49 << 8, 0},
        {"state 12 last toucher", 12, 0, 0, kP, 0, 0, 1, 100, 24, 0, -28, 0, -12},
        {"state 12 another", 12, 0, 0, 3, 0, 0, 1, 100, 24, 0, -28, 0, 12},
        {"state 16", 16, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, -12},
        {"state 36 kind 24", 36, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, 0},
        {"state 36 other kinds", 36, 0, 0, 255, 0, 0, 1, 100, 23, 0, -28, 0, -8},
        {"state 34 kind 24", 34, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, 0},
        {"state 34 other kinds", 34, 0, 0, 255, 0, 0, 1, 100, 23, 0, -28, 0, -8},
        {"state 137", 137, 0, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, 10},
        {"state 145 late and early in the motion", 145, 0, 15, 255, 0, 0, 1, 17, 24, 0, -28, 0, -16},
        {"state 145 at frame 16", 145, 0, 16, 255, 0, 0, 1, 17, 24, 0, -28, 0, 0},
        {"state 145 at T16", 145, 0, 15, 255, 0, 0, 1, 16, 24, 0, -28, 0, 0},
        {"motion 797 for the holder", 7, 797, 0, 255, kP, 0, 1, 100, 24, 0, -28, 0, -28},
        {"motion 797 for others", 7, 797, 0, 255, 3, 0, 1, 100, 24, 0, -28, 0, 8},
        {"motion 766", 7, 766, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, -20},
        {"motion 270", 7, 270, 0, 255, 0, 0, 1, 100, 24, 0, -28, 0, -8},
        {"contact class up to the event (twice its frame)", 7, 850, 20, 255, 0, 0, 1, 100, 24, 0, -28, 0, -28},
        {"contact class past it", 7, 850, 21, 255, 0, 0, 1, 100, 24, 0, -28, 0, 0},
        {"contact class past it, holder", 7, 850, 21, 255, kP, 0, 1, 100, 24, 0, -28, 0, -28},
        {"loose fast ball of kind 24 early", 7, 0, 0, 255, 0, 0, 1, 32, 24, 10241, -28, 0, 4},
        {"loose fast ball late", 7, 0, 0, 255, 0, 0, 1, 33, 24, 10241, -28, 0, 0},
        {"loose ball at 10240", 7, 0, 0, 255, 0, 0, 1, 32, 24, 10240, -28, 0, 0},
        {"loose fast ball, other kind", 7, 0, 0, 255, 0, 0, 1, 32, 23, 10241, -28, 0, 0},
        {"last toucher of kind 11 soon after", 7, 0, 0, kP, 0, 0, 11, 4, 24, 0, -28, 0, -8},
        {"last toucher of a loose ball soon after", 7, 0, 0, kP, 0, 0, 1, 4, 24, 0, -28, 0, 0},
    };
    // Each column is written again on every pass, so no row inherits a value from the one before
    // and rows can be added or reordered freely.
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[kP];
        play(kP, c.motion, c.frame);
        p.actionState = c.state;
        p.angleToBall = 0;
        LastToucherHistory[0] = c.last;
        BallHolder = c.holder;
        mtBall->reachCountdown = c.countdown;
        mtBall->touchKind = c.flight;
        BallTouchTimer = c.timer;
        mtBall->speed = c.speed;
        // The current height, which decides the state 8 rows for a ball going across; the
        // high-ball motions are tested through predY instead.
        mtBall->pos[1] = c.y;
        mtBall->dir = c.ballDir;
        EXPECT_EQ(actContactFrameBias(kP, c.kind), c.want) << c.name;
    }
}

// Motions 803, 807 and 809 meet a ball above h(64) without bias; a lower
// ball goes on to the later rules. Stature 148: h(64) = -148 x 64 / 183 = -51.
TEST_F(ContactFilters, FrameBiasHighBallMotionsAndTheKeepersLateBall) {
    PersonRecord& p = mtPersons[kP];
    play(kP, 807, 0.0f);
    p.actionState = ACT_12_TACKLE;  // state 12 answers 12 when nothing earlier does
    // Another person as last toucher makes state 12 answer 12; for kP himself it would be -12.
    LastToucherHistory[0] = 3;
    // The division gives 51.76, cut to 51, so -52 is just above the limit and -51 is level with
    // it, which no longer counts as above.
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -52.0f;
    EXPECT_EQ(actContactFrameBias(kP, 24), 0);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -51.0f;
    EXPECT_EQ(actContactFrameBias(kP, 24), 12);
    // A loose fast ball late: only the goalkeepers keep the bias.
    LastToucherHistory[0] = 255;
    mtBall->speed = 12000;
    BallTouchTimer = 40.0f;
    // Both persons get the same motion and state, so the different answers come from who they are.
    // A timer of 40 lies past the 32 that ends the rule for an outfielder, but within the
    // goalkeeper's 48.
    for (int who : {kP, 1}) {
        play(who, 0, 0.0f);
        mtPersons[who].actionState = ACT_7_MOVE_TO_POSITION;
    }
    EXPECT_EQ(actContactFrameBias(kP, 24), 0);
    EXPECT_EQ(actContactFrameBias(1, 24), 4);
    BallTouchTimer = 49.0f;  // past taiFramesToSteps(48)
    EXPECT_EQ(actContactFrameBias(1, 24), 0);
}

// Each of the three high-ball motions, and no other, meets a ball above
// h(64) = -51 without bias; state 12 answers 12 otherwise.
TEST_F(ContactFilters, FrameBiasEachHighBallMotion) {
    struct Case {
        uint16_t motion;
        bool highBallMotion;
    };
    // 806 and 810 are direct neighbours of accepted motions, which shows that single numbers are
    // matched and not a range from 803 to 809.
    const Case cases[] = {{803, true}, {807, true}, {809, true}, {810, false}, {806, false}};
    PersonRecord& p = mtPersons[kP];
    LastToucherHistory[0] = 3;
    for (const Case& c : cases) {
        play(kP, c.motion, 0.0f);
        p.actionState = ACT_12_TACKLE;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -52.0f;
        EXPECT_EQ(actContactFrameBias(kP, 24), c.highBallMotion ? 0 : 12) << c.motion;
        // At the limit the high-ball rule lets go, so all five motions fall through to state 12's
        // answer.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -51.0f;
        EXPECT_EQ(actContactFrameBias(kP, 24), 12) << c.motion;
    }
}

}  // namespace
