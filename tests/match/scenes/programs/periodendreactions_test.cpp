// The players' period-end reactions: the weighted choice of the next
// action, the choosers' own rules and the state's first steps.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/periodendreactions.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/match.h"
#include "support/stadiumbounds.h"

namespace {

// A seed whose next draw of mtRandom(100) is r.
uint32_t seedFor(int r) {
    for (uint32_t s = 1; s < 1000000; s++) {
        mtSetRandomSeed(s);
        if (mtRandom(100) == r) return s;
    }
    ADD_FAILURE() << "no seed draws " << r;
    return 1;
}

SceneContext* player(int code, int person = 3) {
    scrBindActors();
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    std::memset(SceneActors, 0, sizeof SceneActors);
    mtPersons[person].team = 0;
    PeriodEndWork.reaction[0] = uint8_t(code);
    return scrGetContext(uint32_t(person));
}

TEST(PeriodEndPick, WeightsExclusionsAndRowsShortOfAHundred) {
    struct Case {
        const char* what;
        int list, code, draw;
        std::initializer_list<int> excluded;
        int want;
    } cases[] = {
        {"first pair takes draws below its weight", 0, 1, 33, {}, 27},
        {"the second pair from 34 on", 0, 1, 34, {}, 61},
        {"the last pair up to 99", 0, 1, 99, {}, 34},
        {"an excluded pair gives its weight back: 49 scales to 32", 0, 1, 49, {27}, 61},
        {"50 scales to 33: the third pair", 0, 1, 50, {27}, 34},
        {"an excluded pair is never chosen", 0, 1, 0, {27}, 61},
        {"a row of 70 answers none above it", 2, 12, 70, {}, PE_NONE},
        {"and its pair below", 2, 12, 69, {}, 57},
        {"a weight of 0 never wins", 6, 2, 70, {}, PE_NONE},
        {"the last weighted kind before the zeros", 6, 2, 69, {}, 12},
        {"a row of 110 reaches its last pair", 2, 4, 99, {}, 63},
        {"the goalkeepers' none", 7, 0, 10, {}, 255},
        {"list 3, code 4 is 55 / 45", 3, 4, 54, {}, 37},
        {"list 3, code 4 from 55", 3, 4, 55, {}, 47},
        {"a code past the table: none", 0, 15, 5, {}, PE_NONE},
    };
    for (const Case& c : cases) {
        SceneContext* ctx = player(c.code);
        PeriodEndExclusions ex{};
        for (int id : c.excluded) ex.add(id);
        mtSetRandomSeed(seedFor(c.draw));
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(scrPeriodEndPick(ctx, c.list, ex), c.want) << c.what;
        mtSetRandomSeed(seed);
        mtRandom(100);
        const uint32_t afterOne = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        scrPeriodEndPick(ctx, c.list, ex);
        EXPECT_EQ(mtGetRandomSeed(), afterOne) << c.what << ": one draw";
    }
}

// Without the reaction set in slot 5 the alias actions (76 up) are out,
// whatever the draw.
TEST(PeriodEndPick, NoAliasActionsWithoutTheReactionSet) {
    resSlotsReset();
    ASSERT_FALSE(resIsLoaded(5));
    for (int r = 0; r < 100; r++) {
        SceneContext* c = player(8);
        c->person->runSpeed = 0;  // standing: list 2
        c->person->targetX = c->person->pos[0] - 5000.0f;
        PeriodEndWork.actionMask = 0xffffffffu;
        mtSetRandomSeed(seedFor(r));
        scrPeriodEndChooseStanding(c);
        EXPECT_LT(c->actor->reaction, PE_FIRST_ALIAS) << "draw " << r;
    }
}

TEST(PeriodEndChoosers, StandingWalkingAndRunningRules) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        const char* what;
        int which;  // 0 standing, 1 walking, 2 running
        int code, draw;
        int32_t speed;
        float targetDx;  // target this far ahead along x
        int prev;        // previous action
        int crowd;       // players already playing the drawn action
        int want;        // the reaction left (0 unchanged)
    } cases[] = {
        {"fast: list 0, code 0 is always 34", 0, 0, 50, 3000, 5000.0f, 0, 0, 34},
        {"the previous action again becomes a walk-on", 0, 0, 50, 3000, 5000.0f, 34, 0, PE_WALK_ON},
        {"three at action 24 already: a walk-on", 0, 13, 10, 3000, 5000.0f, 0, 3, PE_WALK_ON},
        {"two at action 24: it is taken", 0, 13, 10, 3000, 5000.0f, 0, 2, 24},
        {"walking list 1 at a walk", 0, 0, 10, 1000, 5000.0f, 0, 0, 7},
        {"standing list 2", 0, 14, 10, 0, 5000.0f, 0, 0, 37},
        {"walking: a run near the target is dropped", 1, 0, 95, 1664, 2000.0f, 0, 0, 0},
        {"walking: a run far from it is taken", 1, 0, 95, 1664, 20000.0f, 0, 0, PE_RUN},
        {"walking: an action another player plays is dropped", 1, 0, 10, 1664, 20000.0f, 0, 1, 0},
        {"walking: the previous action is dropped", 1, 0, 10, 1664, 20000.0f, 5, 0, 0},
        {"running: a jog far from the target is dropped", 2, 8, 80, 6400, 20000.0f, 0, 0, 0},
        {"running: a jog near it is taken", 2, 8, 80, 6400, 2000.0f, 0, 0, PE_JOG},
        {"running: the previous action may repeat", 2, 0, 10, 6400, 20000.0f, PE_RUN, 0, PE_RUN},
    };
    for (const Case& c : cases) {
        SceneContext* ctx = player(c.code);
        PersonRecord* p = ctx->person;
        p->runSpeed = c.speed;
        p->facing = 0;
        p->targetX = p->pos[0] + c.targetDx;
        p->targetZ = p->pos[2];
        scrPeriodEndPrevAction(p) = c.prev;
        scrPeriodEndWalkChoices(p) = 0;
        // The drawn action of each row, played by others.
        const int drawn = c.which == 0 ? (c.code == 13 ? 24 : 34) : 5;
        for (int k = 0; k < c.crowd; k++) SceneActors[10 + k].role = uint8_t(drawn);
        mtSetRandomSeed(seedFor(c.draw));
        if (c.which == 0) scrPeriodEndChooseStanding(ctx);
        if (c.which == 1) scrPeriodEndChooseWalking(ctx);
        if (c.which == 2) scrPeriodEndChooseRunning(ctx);
        EXPECT_EQ(ctx->actor->reaction, c.want) << c.what;
        if (c.which == 1) {
            EXPECT_EQ(scrPeriodEndWalkChoices(p), c.want ? 1 : 0) << c.what << ": counted";
        }
    }
}

// The facing test: action 20 (test 12) goes on to 21 with the target ahead,
// to 22 with it behind; action 44 (test 12 on the id) plays 44 or 45.
TEST(PeriodEndActions, FacingTestPicksTheFollowOn) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        int id;
        float dx, dz;
        int action, next;
        uint8_t mirror;
    } cases[] = {
        {20, 5000.0f, 0.0f, 20, 21, 1},    {20, -5000.0f, -100.0f, 20, 22, 0},
        {44, 5000.0f, 0.0f, 44, 46, 1},    {44, -5000.0f, 100.0f, 45, 46, 1},
        {24, 0.0f, 5000.0f, 24, 25, 1},
    };
    for (const Case& c : cases) {
        SceneContext* ctx = player(0);
        PersonRecord* p = ctx->person;
        p->facing = 0;
        p->targetX = p->pos[0] + c.dx;
        p->targetZ = p->pos[2] + c.dz;
        const PeriodEndFacing f = scrPeriodEndFacingTest(ctx, c.id);
        EXPECT_EQ(f.action, c.action) << "action " << c.id << " dx " << c.dx;
        EXPECT_EQ(f.next, c.next) << "action " << c.id << " dx " << c.dx;
        EXPECT_EQ(f.mirror, c.mirror) << "action " << c.id << " dx " << c.dx;
    }
}

// Given state 46 with the ball at his feet, a player kicks it away at once.
TEST(PeriodEndReactions, APlayerHoldingTheBallKicksItAway) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    SceneContext* c = player(2, 6);
    PersonRecord* p = c->person;
    p->actionState = ACT_46_PERIOD_END_REACTION;
    p->actionStep = 0;
    p->runSpeed = 3000;
    BallOwner = 6;
    ballPlace(p->pos[0], p->pos[2]);
    scrPeriodEndPlayer(6);
    EXPECT_NE(BallOwner, 6);
    EXPECT_GT(mtBall->speed, 0);
}

}  // namespace

namespace {

// The edge guard: a runner heading out of the pitch turns away with action
// 71, a walker stops with a walk-on; either waits four seconds before the
// next turn, and a player already turning away is left alone.
TEST(PeriodEndReactions, EdgeGuardTurnsRunnersAndStopsWalkers) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        const char* what;
        int32_t speed;
        uint16_t moveDir;
        uint8_t role;
        int32_t cooldown;
        int wantAction;   // the actor's timer word afterwards (0 none)
        uint8_t wantRole;
        int32_t wantCooldown;
    } cases[] = {
        {"a runner out of the pitch turns away", 3000, 0, 0, 0, 71, 71, 240},
        {"running across his facing: a walker's stop", 3000, 16384, 0, 0, 0, PE_WALK_ON, 240},
        {"a walker stops", 1000, 0, 0, 0, 0, PE_WALK_ON, 240},
        {"at the runner's least pace he turns away", 2048, 0, 0, 0, 71, 71, 240},
        {"just below it he stops as a walker", 2047, 0, 0, 0, 0, PE_WALK_ON, 240},
        {"the cooldown runs: nothing", 3000, 0, 0, 10, 0, 0, 9},
        {"already turning away: nothing", 3000, 0, 71, 0, 0, 71, 0},
    };
    for (const Case& c : cases) {
        SceneContext* ctx = player(3, 8);
        PersonRecord* p = ctx->person;
        // By the far corner flag: 768 along his facing (+x) is past the goal
        // line, 256 across it (-z) past the touch line.
        p->pos[0] = 13300.0f;
        p->pos[2] = -8600.0f;
        p->facing = 0;
        p->moveDir = c.moveDir;
        p->runSpeed = c.speed;
        p->targetX = p->pos[0] + 3000.0f;
        p->targetZ = p->pos[2];
        ctx->actor->role = c.role;
        scrPeriodEndEdgeCooldown(p) = c.cooldown;
        {
            PitchLineStadium stands;
            scrPeriodEndEdgeGuard(ctx);
        }
        EXPECT_EQ(ctx->actor->timer, c.wantAction) << c.what;
        EXPECT_EQ(ctx->actor->role, c.wantRole) << c.what;
        EXPECT_EQ(scrPeriodEndEdgeCooldown(p), c.wantCooldown) << c.what;
        if (c.wantAction == 71) {
            EXPECT_EQ(p->motion->motionId, 1019) << c.what;
            EXPECT_EQ(p->actionStep, 17) << c.what;
        }
        if (c.wantRole == PE_WALK_ON && c.role == 0) {
            EXPECT_EQ(p->runSpeed, 0) << c.what;
        }
    }
}

// Actions 13, 14, 16 and 80 hold their loop while the first of the other
// side's nearest list stands more than 2048 away. With that list empty
// nobody is near: the loop holds, whoever person 1 (what an empty entry
// would read as) is and wherever he stands.
TEST(PeriodEndReactions, LoopHoldsWhileNobodyOfTheOtherSideIsNear) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        const char* what;
        uint8_t first;  // the other side's nearest; 255: the list is empty
        uint32_t dist2;
        bool held;
    };
    const Case cases[] = {
        {"an empty list, person 1 close by", 255, 100, true},
        {"an opponent close by", 15, 100, false},
        {"an opponent just at 2048", 15, 4194304u, false},
        {"an opponent farther", 15, 4194305u, true},
    };
    for (const Case& c : cases) {
        SceneContext* ctx = player(3, 8);
        PersonRecord* p = ctx->person;
        MotionCtrl* m = p->motion;
        ASSERT_NE(m, nullptr);
        const int motion = PeriodEndAction[13].motion;
        const int start = 2 * sysMotionSectionStart(motion), end = 2 * sysMotionSectionEnd(motion);
        ASSERT_GT(end, start) << "the action's motion has a loop";
        sysMotionStart(m, motion, 0);
        m->frame = float(end);  // at the loop's end
        ctx->actor->timer = 13;
        for (uint8_t& n : p->nearest[1]) n = 255;
        p->nearest[1][0] = c.first;
        for (uint32_t& d : p->distTo) d = 4000000000u;
        p->distTo[1] = 100;  // person 1 beside him
        p->distTo[15] = c.dist2;
        scrPeriodEndPlayAction(ctx);
        ASSERT_FALSE(sysMotionEnded(m)) << c.what;
        if (c.held)
            EXPECT_LT(m->frame, float(end)) << c.what << ": back in the loop";
        else
            EXPECT_GE(m->frame, float(end)) << c.what << ": plays on past the loop";
    }
}

}  // namespace
