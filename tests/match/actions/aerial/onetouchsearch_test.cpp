// The headed first-time pass planned when the air strike finds nothing: the
// motion frame counts 4, 6, 8 and 10 tried in order, the first the meeting
// accepts wins; none accepted leaves the person as he was.
#include <gtest/gtest.h>

#include <functional>

#include "match/actions/aerial/firststrike.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/angles.h"
#include "match/core/random.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/common/shared.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/teamai/teamai.h"
#include "support/meetanswer.h"
#include "support/fallpersons.h"
#include "support/oneperson.h"

namespace {

// Tests the planner of the headed first-time strike, and separately the meeting check that decides
// whether a contact point and the ball come together. The planner's fixture fixes the meeting's
// answer, so its rows depend on heights, frame counts and the frame step alone; one test then
// plays the planned strike on until the ball is struck. The meeting's fixture calls the real check
// with one path entry and the entry after it. Both work on shared globals such as the ball, its
// predicted path and the contact point, so the table loops run SetUp again for each row. Heights
// are negative upward throughout.
constexpr int kP = 5;  // side 0, attacks +x

class StrikeFallback : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {17, 133, 134, 135}) motion(m, 40, 10);
        taiSideActivePair[0][0] = kP;
        // 255 means nobody, so side 1 has no active person to press the striker.
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        // 2 is the answer that accepts the meeting; a row that wants a refusal sets 0 after SetUp
        // has run.
        c9MeetAnswer(2);
    }
    void TearDown() override {
        // The fixed answer lives outside the fixture, so without this it would carry over into
        // later tests.
        actMeetBallAtCallReset();
        FallsTest::TearDown();
    }
    // The person at the centre facing +x, running slowly; the ball coming
    // head-on at the height of the headed pass's contact at frame 10.
    PersonRecord& scene(float dy) {
        PersonRecord& p = joggerAtContact(kP, 133, 10, 0);
        // The ball is placed relative to BodyPoint, which the line above has just filled with the
        // contact point, so the two calls can't be swapped. A positive dy puts the ball lower, and
        // direction 32768 sends it back toward him.
        levelBallAt(BodyPoint[0] + 40.0f, BodyPoint[1] + dy, 0.0f, 32768, 3000);
        return p;
    }
};

TEST_F(StrikeFallback, FirstFrameCountTheMeetingTakes) {
    // Falls back to a step of 1 when the motion bank gives none, so the expected step count below
    // is never worked out from a zero step.
    const float step = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    struct Case {
        const char* name;
        float dy;
        uint8_t meet;
        int shot;
        int planned;
        uint8_t state;
    };
    // The rows bracket the height window unevenly: a ball 47 below the contact is taken and 49 is
    // not, while above it 80 is taken and 81 is not. The shot argument changes only the state
    // entered, 39 instead of 38.
    const Case cases[] = {
        {"at the contact height: the first count", 0.0f, 2, 0, 1, 38},
        {"the shot form", 0.0f, 2, 1, 1, 39},
        {"47 below the contact", 47.0f, 2, 0, 1, 38},
        {"49 below: no count fits", 49.0f, 2, 0, 0, 1},
        {"80 above", -80.0f, 2, 0, 1, 38},
        {"81 above: none", -81.0f, 2, 0, 0, 1},
        {"the meeting refused every time", 0.0f, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A planned row changes the person's state, motion and velocity, so each row starts from a
        // fresh scene.
        SetUp();
        PersonRecord& p = scene(c.dy);
        // Has to follow SetUp, which puts the accepting answer back.
        c9MeetAnswer(c.meet);
        EXPECT_EQ(actPlanStrikeFallback(kP, 0, c.shot), c.planned) << c.name;
        EXPECT_EQ(p.actionState, c.state) << c.name;
        if (c.planned) {
            EXPECT_EQ(p.actionStep, 3) << c.name;
            EXPECT_EQ(int32_t(p.stateWordC), motFramesAtSpeed(4.0f, step)) << "four motion frames first: " << c.name;
            EXPECT_EQ(ctrl[kP].motionId, 133) << "straight at the aim: " << c.name;
            // The start frame shows which count won: the contact is at frame 10, so a count of 4
            // starts at 6, where a count of 6 would have started at 4.
            EXPECT_EQ(ctrl[kP].frame, 6.0f) << "started four frames before the contact: " << c.name;
            EXPECT_EQ(p.stateWordB, 0) << c.name;
            EXPECT_EQ(p.contactDist, 4096) << c.name;
            // Up is negative, so the plan may lift him by at most 5 a step and may not push him
            // down.
            EXPECT_LE(p.velY, 0.0f) << c.name;
            EXPECT_GE(p.velY, -5.0f) << c.name;
        } else {
            // A refused plan must leave the jogging motion running, not just the action state
            // unchanged.
            EXPECT_EQ(ctrl[kP].motionId, 17) << c.name;
        }
    }
}

// A frame step so long that no count of 4-10 motion frames makes a whole
// step: no count reaches the contact, so nothing is planned and the person
// is left as he was, where the same scene at the usual step plans the pass.
TEST_F(StrikeFallback, NoCountWithoutAWholeStep) {
    struct Case {
        const char* name;
        // 0 keeps the motion bank's own step; another value replaces it.
        float baseStep;
        int planned;
    };
    const Case cases[] = {
        {"the usual step", 0.0f, 1},
        {"a step of 21 frames", 21.0f, 0},
        {"a step of 40 frames", 40.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(0.0f);
        // Written after SetUp and the scene, so that only the planning sees the long step and the
        // contact point is found as in the usual row.
        if (c.baseStep > 0.0f) sysMotionBankPtr->baseFrameStep = c.baseStep;
        // Checks the row's premise with the largest count: if 10 motion frames make no whole step,
        // 4, 6 and 8 can't either. At a step of 21 they come to 10 / 21, under half a step. A
        // failure here stops the test, since the row would then prove nothing about the planner.
        ASSERT_EQ(motFramesAtSpeed(10.0f, sysMotionBaseStep()) > 0, c.planned == 1) << c.name;
        EXPECT_EQ(actPlanStrikeFallback(kP, 0, 0), c.planned) << c.name;
        EXPECT_EQ(p.actionState, c.planned ? 38 : 1) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, c.planned ? 133 : 17) << c.name;
    }
}

// The planned headed pass played through the strike state: at its contact
// the ball leaves toward the attacked goal, the same way from the same seed.
TEST_F(StrikeFallback, PlannedStrikeLeavesTowardGoal) {
    // One slot for each run, compared after the loop to show that the same seed gives the same
    // strike.
    uint16_t dirs[2];
    int32_t speeds[2];
    for (int run = 0; run < 2; ++run) {
        SetUp();
        PersonRecord& p = scene(0.0f);
        // Moving him along x makes the scene's contact point and ball stale, so both are rebuilt
        // below. Only the x values need it, as the heights and z stay as they were.
        p.pos[0] = 8000.0f;  // in the attacking half, the goal straight ahead
        geometry();
        // When geometry ran, the ball still lay near the centre, behind him; the angle is set by
        // hand to match the ball placed ahead of him below.
        p.angleToBall = 0;
        mtMotionContactPoint(&p, 133, 10, 0, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = BodyPoint[0] + 40.0f;
        mtBall->pos[0] = BodyPoint[0] + 40.0f;
        mtBall->state = 1;
        BallTouchTimer = 100.0f;
        // Seeded just before planning, so both runs draw the same random numbers through the plan
        // and the strike.
        mtSetRandomSeed(0x5EED1234u);
        ASSERT_EQ(actPlanStrikeFallback(kP, 0, 0), 1);
        ASSERT_EQ(p.actionState, 38);
        // With no receiver named, the strike is a free one and not a pass to a mate.
        p.targetPerson = 255;
        // The motion moves on before the state runs, so the state sees the new frame. State 4
        // means the ball has been struck, and the limit of 40 ends the loop if that never happens.
        for (int f = 0; f < 40 && mtBall->state != 4; ++f) {
            sysMotionStep(&ctrl[kP]);
            st38FirstTimeStrike(kP);
        }
        ASSERT_EQ(mtBall->state, 4) << "struck at the contact";
        // 8192 is an eighth of a turn, so the ball must leave within 45 degrees of +x.
        EXPECT_LT(mtAngleDiff(mtBall->dir, 0), 8192u) << "toward the goal";
        EXPECT_GT(mtBall->speed, 0);
        EXPECT_EQ(p.kickBytes[0], 1);
        dirs[run] = mtBall->dir;
        speeds[run] = mtBall->speed;
    }
    EXPECT_EQ(dirs[0], dirs[1]) << "fixed by the seed";
    EXPECT_EQ(speeds[0], speeds[1]) << "fixed by the seed";
}

}  // namespace

namespace {

// The meeting of a contact point and the ball's point at a path entry. The
// person's reach term is 35, so heights scale by (148 + 35) / 183 = 1 and the
// "too high" line is -256 - 544 = -800.
class BallMeeting : public OnePersonTest {
protected:
    // Path entry used by nearly all the rows. It is also the number of steps a jump has to close
    // the height gap, hence the divisions by 4 in the expected velocities.
    static constexpr int kFrame = 4;
    // Builds a situation in which no gate refuses the meeting: no holder, no recent touch, no
    // keeper save, and the ball 30 from the contact point at the same height. A row then changes
    // only what it tests.
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        p->team = 0;
        p->side = 0;
        p->formationPos = 5;
        p->pos[0] = -200.0f;
        p->vel[0] = p->vel[1] = 0.0f;
        p->motionSpeed = 0;
        // Stores the reach term 35 shifted up by 14 bits, the place the height scale described
        // above takes it from.
        if (SquadParamRecord* r = mtPersonSquad(p)) r->ability[9] = 35u << 14;
        BallHolder = 0;
        LastToucherHistory[0] = 255;
        BallTouchTimer = 100.0f;
        // His side starts without the ball; the rows on a low ball no faster than he runs clear
        // this.
        SideOutOfPossession[0] = 1;
        mtBall->keeperSaveFlag = 0;
        mtBall->touchKind = 0;
        // Lies between the two speed limits the far rows try, 10240 below and 14336 above, so
        // neither decides a row that leaves it alone.
        mtBall->speed = 12000;
        taiSideActivePair[1][0] = 15;
        p->distTo[15] = 1000000;  // the opposing active person far off
        // Distances here are squared: 1000000 is 1000 units. The keeper rows lower this one to
        // 82944, which is 288 squared.
        p->distTo[1] = 1000000;
        BodyPoint[0] = BodyPoint[2] = 0.0f;
        BodyPoint[1] = -400.0f;
        ball(30.0f, -400.0f, 40.0f, -400.0f);
    }
    // The ball at the entry under test and at the one after it.
    static void ball(float x, float y, float nextX, float nextY) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            // Entries up to kFrame share the first point and the later ones take the second, so
            // the check at kFrame compares two different points. At entry 0 the next one is the
            // same point.
            mtBall->predX[i] = i <= kFrame ? x : nextX;
            mtBall->predY[i] = i <= kFrame ? y : nextY;
            mtBall->predZ[i] = 0.0f;
        }
    }
};

struct MeetCase {
    const char* name;
    // A std::function because some rows use plain lambdas while far and gap return lambdas that
    // hold their offset.
    std::function<void(PersonRecord*)> situation;
    uint8_t frame, heightMode, flag;
    int32_t rangeSq;
    // 0 is no meeting and 2 a meeting; 1 is a meeting that also sets the vertical velocity from
    // the height gap.
    uint8_t meet;
    float velY;  // the vertical velocity afterwards (set to 99 before)
};

TEST_F(BallMeeting, AnswersAtItsThresholds) {
    // 100 is beyond the 40 units that count as near, and the next entry is farther still, so he
    // has no reason to wait for it.
    auto far = [](float dy) {  // 100 ahead, the next entry farther on
        return [dy](PersonRecord*) {
            ball(100.0f, -400.0f, 110.0f, -400.0f);
            BodyPoint[1] = -400.0f + dy;
        };
    };
    // Leaves the ball at the fixture's 30 units, so the row stays near. A positive offset puts the
    // contact point below the ball.
    auto gap = [](float g) { return [g](PersonRecord*) { BodyPoint[1] = -400.0f + g; }; };
    // Rows come in pairs on either side of a limit, and a name starting with dots varies the row
    // before it. A contact 51 under the ball at entry 4 gives 51 / 4 = 12.75, cut to a rise of 12,
    // so velY is -12. The range is squared too: 100 units away is met at 10000 and refused at
    // 9999. When the next entry is equally far, height decides: a gap shrinking from 30 to 10 is
    // refused, one growing from 10 to 30 is met.
    const MeetCase cases[] = {
        // Gates before any distance.
        {"another holder and the ball at -352: on", [](PersonRecord*) { BallHolder = 7; ball(30, -352, 40, -352); BodyPoint[1] = -352; }, 4, 0, 1, 36864, 2, 99},
        {"... at -351: his ball", [](PersonRecord*) { BallHolder = 7; ball(30, -351, 40, -351); BodyPoint[1] = -351; }, 4, 0, 1, 36864, 0, 99},
        {"... held by the person himself", [](PersonRecord*) { BallHolder = 5; ball(30, -351, 40, -351); }, 4, 0, 1, 36864, 2, 99},
        {"the ball at his reach -880", [](PersonRecord*) { ball(30, -880, 40, -880); }, 4, 0, 1, 36864, 2, 99},
        {"... at -881: out of reach", [](PersonRecord*) { ball(30, -881, 40, -881); }, 4, 0, 1, 36864, 0, 99},
        {"the own keeper going for it 288 away", [](PersonRecord* q) { mtBall->keeperSaveFlag = 2; q->distTo[1] = 82944; }, 4, 0, 1, 36864, 0, 99},
        {"... 289 away", [](PersonRecord* q) { mtBall->keeperSaveFlag = 2; q->distTo[1] = 82945; }, 4, 0, 1, 36864, 2, 99},
        {"... the keeper himself", [](PersonRecord* q) { mtBall->keeperSaveFlag = 2; q->distTo[1] = 0; q->formationPos = 0; }, 4, 0, 1, 36864, 2, 99},
        {"... his side has the ball", [](PersonRecord* q) { mtBall->keeperSaveFlag = 2; q->distTo[1] = 0; SideOutOfPossession[0] = 0; }, 4, 0, 1, 36864, 2, 99},
        {"... another keeper byte", [](PersonRecord* q) { mtBall->keeperSaveFlag = 3; q->distTo[1] = 0; }, 4, 0, 1, 36864, 2, 99},
        {"... the ball behind his goal line", [](PersonRecord* q) { mtBall->keeperSaveFlag = 2; q->distTo[1] = 0; ball(-13466, -400, -13456, -400); BodyPoint[0] = -13496; }, 4, 0, 1, 36864, 2, 99},
        {"another's touch 12 frames ago", [](PersonRecord*) { LastToucherHistory[0] = 9; BallTouchTimer = 12; }, 4, 0, 1, 36864, 0, 99},
        {"... 13 frames ago", [](PersonRecord*) { LastToucherHistory[0] = 9; BallTouchTimer = 13; }, 4, 0, 1, 36864, 2, 99},
        {"... a touch of kind 11", [](PersonRecord*) { LastToucherHistory[0] = 9; BallTouchTimer = 0; mtBall->touchKind = 11; }, 4, 0, 1, 36864, 2, 99},
        {"... his own touch", [](PersonRecord*) { LastToucherHistory[0] = 5; BallTouchTimer = 0; }, 4, 0, 1, 36864, 2, 99},
        // Near: within 40 units.
        {"near, any height", gap(300), 4, 0, 1, 36864, 2, 99},
        {"near, 51 below the contact: a jump of 51/4", gap(51), 4, 1, 1, 36864, 1, -12},
        {"near, 51 above the contact", gap(-51), 4, 1, 1, 36864, 1, 12},
        {"... the entry now: no rise", gap(51), 0, 1, 1, 36864, 1, 0},
        {"near, 52 off at a low ball", gap(52), 4, 1, 1, 36864, 0, 99},
        {"the wide jump: 87 off", gap(87), 4, 2, 1, 36864, 1, -21},
        {"... 88 off", gap(88), 4, 2, 1, 36864, 0, 99},
        {"a high ball, the contact above it", [](PersonRecord*) { ball(30, -593, 40, -593); BodyPoint[1] = -700; }, 4, 1, 1, 36864, 2, 0},
        {"... the ball at -592", [](PersonRecord*) { ball(30, -592, 40, -592); BodyPoint[1] = -700; }, 4, 1, 1, 36864, 0, 99},
        {"... the contact below it", [](PersonRecord*) { ball(30, -700, 40, -700); BodyPoint[1] = -640; }, 4, 1, 1, 36864, 0, 99},
        {"... flag 2 takes no high ball", [](PersonRecord*) { ball(30, -700, 40, -700); BodyPoint[1] = -760; }, 4, 1, 2, 36864, 0, 99},
        {"... flag 255 does", [](PersonRecord*) { ball(30, -700, 40, -700); BodyPoint[1] = -760; }, 4, 1, 255, 36864, 2, 0},
        {"the tight meet: 32 away", [](PersonRecord*) { ball(32, -400, 40, -400); }, 4, 0, 128, 36864, 2, 99},
        {"... 33 away", [](PersonRecord*) { ball(33, -400, 40, -400); }, 4, 0, 128, 36864, 0, 99},
        {"... the contact 60 below the ball", gap(60), 4, 2, 128, 36864, 0, 99},
        {"... 60 above it", gap(-60), 4, 2, 128, 36864, 1, 15},
        // Far: 100 away.
        {"far: met", far(0), 4, 1, 1, 36864, 2, 99},
        {"far with flag 0", far(0), 4, 1, 0, 36864, 0, 99},
        {"far beyond the range", far(0), 4, 1, 1, 9999, 0, 99},
        {"far at the range", far(0), 4, 1, 1, 10000, 2, 99},
        {"flag 254 within the range, even slow", [](PersonRecord*) { ball(100, -400, 110, -400); mtBall->speed = 0; }, 4, 1, 254, 10001, 2, 99},
        {"far, the ball slower than 10240", [](PersonRecord*) { ball(100, -400, 110, -400); mtBall->speed = 10239; }, 4, 1, 1, 36864, 0, 99},
        {"far, 121 below the contact", far(121), 4, 1, 1, 36864, 0, 99},
        {"... 120", far(120), 4, 1, 1, 36864, 2, 99},
        {"... any height gap without the height mode", far(121), 4, 0, 1, 36864, 2, 99},
        {"the next entry nearer the contact", [](PersonRecord*) { ball(100, -400, 90, -400); }, 4, 1, 1, 36864, 0, 99},
        {"the next entry as near and nearer in height", [](PersonRecord*) { ball(100, -370, -100, -390); }, 4, 1, 1, 36864, 0, 99},
        {"... as near and farther in height", [](PersonRecord*) { ball(100, -390, -100, -370); }, 4, 1, 1, 36864, 2, 99},
        {"the ball at -800: too high", [](PersonRecord*) { ball(100, -800, 110, -800); BodyPoint[1] = -800; }, 4, 1, 1, 36864, 0, 99},
        {"... at -799", [](PersonRecord*) { ball(100, -799, 110, -799); BodyPoint[1] = -799; }, 4, 1, 1, 36864, 2, 99},
        {"the contact 512 below the ball", [](PersonRecord*) { ball(100, -600, 110, -600); BodyPoint[1] = -88; }, 4, 0, 1, 36864, 0, 99},
        {"... 511", [](PersonRecord*) { ball(100, -600, 110, -600); BodyPoint[1] = -89; }, 4, 0, 1, 36864, 2, 99},
        {"closing in on a low slow ball, nobody near", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; q->vel[0] = 10; }, 4, 1, 1, 36864, 0, 99},
        {"... the opponent at 512", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; q->vel[0] = 10; q->distTo[15] = 262144; }, 4, 1, 1, 36864, 2, 99},
        {"... the ball at -288", [](PersonRecord* q) { ball(100, -288, 110, -288); BodyPoint[1] = -288; q->vel[0] = 10; }, 4, 1, 1, 36864, 2, 99},
        {"... the ball at 14336", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; q->vel[0] = 10; mtBall->speed = 14336; }, 4, 1, 1, 36864, 2, 99},
        {"his side has it, a low ball no faster than he runs", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; SideOutOfPossession[0] = 0; q->motionSpeed = 12000; }, 4, 1, 1, 36864, 0, 99},
        {"... running slower", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; SideOutOfPossession[0] = 0; q->motionSpeed = 11999; }, 4, 1, 1, 36864, 2, 99},
        {"... flag 255", [](PersonRecord* q) { ball(100, -200, 110, -200); BodyPoint[1] = -200; SideOutOfPossession[0] = 0; q->motionSpeed = 12000; }, 4, 1, 255, 36864, 2, 99},
        {"... a ball above -288", [](PersonRecord* q) { ball(100, -289, 110, -289); BodyPoint[1] = -289; SideOutOfPossession[0] = 0; q->motionSpeed = 12000; }, 4, 1, 1, 36864, 2, 99},
    };
    for (const MeetCase& c : cases) {
        // Situations write to globals such as the holder, the touch history and the possession
        // flags, so a row without this would inherit the previous row's changes.
        SetUp();
        c.situation(p);
        // 99 is a marker: a row that expects it back proves the call left the vertical velocity
        // untouched, which an expected 0 could not show.
        p->velY = 99.0f;
        EXPECT_EQ(actCanMeetBallAt(5, c.frame, c.heightMode, c.flag, c.rangeSq), c.meet) << c.name;
        // Exact float comparison works because the expected velocities are whole numbers, with the
        // fraction already cut off.
        EXPECT_EQ(p->velY, c.velY) << c.name;
    }
}

}  // namespace
