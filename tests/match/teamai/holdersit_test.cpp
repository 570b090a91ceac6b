// The ball holder situation tests: who may go for the ball, whether a turn,
// a release or a run past the pressure is on.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"  // aiTurnedFlag
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/holdersit.h"
#include "match/ai/plans/planchoice.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runrisk.h"
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Person 5 of side 0 is the one asked about in nearly all tests here, and 15 of side 1 is the
// opponent who presses him. Both are set up as the first active person of their side.
constexpr int kMe = 5, kOpp = 15;

// SetUp() gives a neutral open-play state in which nobody is near anybody, and a test changes just
// the values its rule depends on. The table tests call SetUp() again for each row, so it has to be
// repeatable and has to clear whatever a row may leave behind.
class HolderSituation : public ::testing::Test {
protected:
    // The fixture owns these controls and the global person records point into them, so TearDown()
    // must clear the pointers before the fixture goes away. There are 23 so that a person's number
    // is his index; 0 stays unused.
    MotionCtrl motion[23]{};
    // Taken when the fixture is built, before SetUp() writes 3. Saving it inside SetUp() would
    // lose the real value on the second call.
    uint8_t savedLevel = aiHolderLevel;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
            mtPersons[i].actionState = ACT_0_STAND;
            // The plain and the squared distance agree at 5000. A test that changes one of them
            // does so for the rule that reads that form.
            mtPersons[i].ballDist = 5000;
            mtPersons[i].distSqToBall = 5000u * 5000u;
            // Distances between persons are kept squared: 9000 * 9000 = 81000000 fits in 32 bits
            // and is far beyond the limits tested here. Nobody counts as near until a test lowers
            // an entry.
            for (int j = 0; j < 23; j++) mtPersons[i].distTo[j] = 9000u * 9000u;
            // Everyone far behind him: no sector ahead of him holds anybody.
            mtPersons[i].pos[0] = i == kMe ? 0.0f : -12000.0f;
            mtPersons[i].pos[2] = 0.0f;
            mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
        }
        // The positions above were written directly, so sector answers kept from an earlier row of
        // the same frame would be out of date.
        plSectorCacheReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        taiSideActivePair[0][0] = kMe;
        taiSideActivePair[0][1] = 6;
        taiSideActivePair[1][0] = kOpp;
        taiSideActivePair[1][1] = 16;
        LastToucherHistory[0] = kMe;  // side 0 played the ball last
        aiWallPassReset();
        SideSupportLock[0] = SideSupportLock[1] = 0;
        for (PersonRecord& q : mtPersons) q.fieldZone = 0;
        aiHolderLevel = 3;
        mtPersons[kMe].controlByte = 2;
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
        // 255 stands for no active person; 0 would not do as the idle value here.
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        aiHolderLevel = savedLevel;
        aiWallPassReset();
        SideSupportLock[0] = SideSupportLock[1] = 0;
        for (PersonRecord& q : mtPersons) q.fieldZone = 0;
    }
    static PersonRecord& me() { return mtPersons[kMe]; }
};

TEST_F(HolderSituation, MayGoForTheBallByGateAndActionState) {
    // The last two fields have defaults, so most rows leave them out and get a low ball and no
    // queued follow-up.
    struct Case {
        const char* name;
        uint8_t control, holder, first, situation, behaviour, state;
        uint32_t dist2;
        uint8_t lastToucher;
        bool want;
        bool ballHigh = false;  // above the head: no reason from the ball's height
        uint8_t followUp = 0;   // the side's next follow-up names him with this kind
    };
    const Case cases[] = {
        {"pad-less person: never", 0, 0, kMe, 1, 8, 2, 0, kMe, false},
        {"the holder, whatever his state", 2, kMe, 6, 2, 8, 99, 0, kMe, true},
        {"someone else holds it", 2, 6, kMe, 1, 8, 2, 0, kMe, false},
        {"not the first active person", 2, 0, 6, 1, 8, 2, 0, kMe, false},
        {"outside open play", 2, 0, kMe, 3, 8, 2, 0, kMe, false},
        {"state 2: always", 2, 0, kMe, 1, 8, 2, 9000u * 9000u, kMe, true},
        {"state 0 near the ball", 2, 0, kMe, 1, 8, 0, 65535, kMe, true},
        {"state 0 at 256", 2, 0, kMe, 1, 8, 0, 65536, kMe, false},
        {"state 1 near", 2, 0, kMe, 1, 8, 1, 1000, kMe, true},
        {"state 5: never", 2, 0, kMe, 1, 8, 5, 0, kMe, false},
        {"state 8: never", 2, 0, kMe, 1, 8, 8, 0, kMe, false},
        {"state 15: never", 2, 0, kMe, 1, 8, 15, 0, kMe, false},
        {"state 65 (above 64): never", 2, 0, kMe, 1, 8, 65, 0, kMe, false},
        {"ball plans in state 0 without a reason: no", 2, 0, kMe, 1, 12, 0, 100, kMe, false, true},
        {"ball plans in state 0, ball playable: yes", 2, 0, kMe, 1, 12, 0, 100, kMe, true},
        {"ball plans, ball high, his shooting approach queued: yes", 2, 0, kMe, 1, 12, 0, 100, kMe, true, true, 4},
        {"ball plans, ball high, a pass queued for him: no", 2, 0, kMe, 1, 12, 0, 100, kMe, false, true, 1},
        {"ball plans in state 64: yes", 2, 0, kMe, 1, 12, 64, 9000u * 9000u, kMe, true},
        {"ball plans in the stand state as others", 2, 0, kMe, 1, 12, 7, 0, kMe, false},
        {"receive run, team has the ball, inside 1536", 2, 0, kMe, 1, 8, 27, 2359295, kMe, true},
        {"receive run, team has the ball, at 1536", 2, 0, kMe, 1, 8, 27, 2359296, kMe, false},
        {"receive run without the ball, opponent far, inside 1536", 2, 0, kMe, 1, 8, 27, 2000000, 20, true},
        {"receive run without the ball, inside 1024", 2, 0, kMe, 1, 8, 27, 1048575, 20, true},
    };
    for (const Case& c : cases) {
        // Starting afresh also clears the wall pass record. Without that, the kind 4 queued by one
        // row would still be there for the rows after it.
        SetUp();
        PersonRecord& p = me();
        p.controlByte = c.control;
        BallHolder = c.holder;
        taiSideActivePair[0][0] = c.first;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        p.behaviour = c.behaviour;
        p.actionState = c.state;
        // Squared, so the limits sit at exact squares: 65535 is just inside 256 and passes, 65536
        // is 256 itself and fails. In the same way 2359296 is 1536 squared and 1048575 is one
        // below 1024 squared.
        p.distSqToBall = c.dist2;
        LastToucherHistory[0] = c.lastToucher;
        p.nearest[1][0] = kOpp;
        // One more than 1536 squared. The receive-run rows where 20 touched last rely on it,
        // because there an opponent at 1536 or nearer can refuse the run.
        p.distTo[kOpp] = 2359297;  // the nearest opponent just beyond 1536
        // Upward is negative, so -1000 is far above the head. With no vertical speed either, the
        // ball's height gives no reason to go, and the rows with behaviour 12 then depend on the
        // follow-up.
        mtBall->predY[0] = c.ballHigh ? -1000.0f : 0.0f;
        mtBall->vertSpeed = 0.0f;
        // Kind 4 lets him go for a high ball, kind 1 does not, although both name him.
        if (c.followUp) WallPassRecord[0][0] = {kMe, c.followUp, 0};
        EXPECT_EQ(aiMayGoForBall(kMe) != 0, c.want) << c.name;
    }
}

TEST_F(HolderSituation, MayGoForTheBallInTheReceiveRunWatchesTheOpponent) {
    PersonRecord& p = me();
    p.actionState = ACT_27_RECEIVE_RUN;
    LastToucherHistory[0] = 20;  // the other side played it
    p.nearest[1][0] = kOpp;
    // About 1414 away, inside 1536 but outside 1024, so the opponent's distance is what decides.
    p.distSqToBall = 2000000;
    p.distTo[kOpp] = 2359296;  // the opponent at 1536: not far enough
    EXPECT_EQ(aiMayGoForBall(kMe), 0);
    p.distTo[kOpp] = 2359297;
    EXPECT_EQ(aiMayGoForBall(kMe), 1);
}

TEST_F(HolderSituation, MayGoForTheBallInState11And14ByTheBall) {
    PersonRecord& p = me();
    p.actionState = ACT_11_PASS_RECEIVER;
    // One step more than 32 frames are worth, which makes the ball count as far off. The speed
    // then decides: 8193 is refused, 8192 is accepted.
    mtBall->meetFrames = uint8_t(taiFramesToSteps(32) + 1);
    mtBall->speed = 8193;
    EXPECT_EQ(aiMayGoForBall(kMe), 0) << "a fast ball far off";
    mtBall->speed = 8192;
    EXPECT_EQ(aiMayGoForBall(kMe), 1);
    p.actionState = ACT_14_RECEIVE;
    p.angleToBall = 0;
    // One unit short of a quarter turn from the line between him and the ball, so the ball still
    // counts as running away. In that case he may go only up to 147456, which is 384 squared.
    mtBall->dir = 16383;  // the ball runs on away from him
    p.distSqToBall = 147457;
    EXPECT_EQ(aiMayGoForBall(kMe), 0);
    p.distSqToBall = 147456;
    EXPECT_EQ(aiMayGoForBall(kMe), 1);
    // At exactly a quarter turn the ball no longer counts as running away, and the distance
    // refused a moment ago is accepted.
    mtBall->dir = 16384;
    p.distSqToBall = 147457;
    EXPECT_EQ(aiMayGoForBall(kMe), 1);
}

TEST_F(HolderSituation, SideTurnRefusesNarrowWideAndLineTurns) {
    // The turn is the difference between angle and facing, and it must lie strictly between 4096
    // and 12288 either way round. 65536 - 8192 is a turn of 8192 the other way, which is why it
    // passes. A growing angle swings toward -z, so the same 8192 is refused at z = -6200 and
    // allowed at z = 6200.
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing, angle;
        bool want;
    };
    const Case cases[] = {
        {"4096 is too little", 0, 0, 0, 4096, false},
        {"just past 4096", 0, 0, 0, 4097, true},
        {"just short of 12288", 0, 0, 0, 12287, true},
        {"12288 is too much", 0, 0, 0, 12288, false},
        {"the other way round", 0, 0, 0, uint16_t(65536 - 8192), true},
        {"facing away from the goal", 0, 0, 32768, 32768 + 8192, false},
        {"near the -z touch line, toward it", 0, -6200, 0, 8192, false},
        {"near the +z touch line, away from it", 0, 6200, 0, 8192, true},
        {"near the +x end line, toward it", 10906, 0, 0, 8192, false},
        {"short of the end-line band", 10905, 0, 0, 8192, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = me();
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        p.facing = c.facing;
        // The goal direction stays at 0, so a facing of 32768 has his back to the goal and the
        // turn is refused although 8192 is a good width.
        p.oppGoalDir = 0;
        EXPECT_EQ(aiSideTurnCheck(kMe, c.angle) != 0, c.want) << c.name;
    }
    // The last row left a state in which this same turn is allowed, so the level alone brings the
    // refusal.
    aiHolderLevel = 0;
    EXPECT_EQ(aiSideTurnCheck(kMe, 8192), 0) << "the lowest level never turns";
}

// Under pressure the turn is a chance: one draw, whose result decides.
TEST_F(HolderSituation, SideTurnUnderPressureDrawsOnce) {
    PersonRecord& p = me();
    p.facing = p.oppGoalDir = 0;
    p.nearest[1][0] = kOpp;
    p.distTo[kOpp] = 3000u * 3000u;
    mtPersons[kOpp].pos[0] = -3000.0f;  // behind him: the sector ahead stays free
    mtPersons[kOpp].actionState = ACT_1_RUN;
    // The seed serves as a probe: if it has moved after the call, a random number was drawn. The
    // answer itself depends on the draw and is therefore not looked at.
    mtSetRandomSeed(77);
    const uint32_t before = mtGetRandomSeed();
    aiSideTurnCheck(kMe, 8192);
    EXPECT_NE(mtGetRandomSeed(), before) << "the chance was drawn";
    // The first call moved the seed, so it is set again. With the opponent at 3073 instead of 3000
    // there is no pressure, and the seed must still read 77 afterwards.
    mtSetRandomSeed(77);
    p.distTo[kOpp] = 3073u * 3073u;
    aiSideTurnCheck(kMe, 8192);
    EXPECT_EQ(mtGetRandomSeed(), 77u) << "no pressure: no draw";
}

TEST_F(HolderSituation, BallUnderThreatByPressureTimerLineAndRace) {
    // The first row is calm in all respects and each threatening row changes one value from it.
    // The race margin is 2048 over his own distance: with 1000 for him, an opponent at 3047
    // threatens and one at 3048 does not.
    struct Case {
        const char* name;
        uint32_t planTimer, oppDist2;
        float ballX;
        uint32_t myBall, oppBall;
        int want;
    };
    const Case cases[] = {
        {"nothing presses", 10, 2000u * 2000u, 0.0f, 1000, 4000, 0},
        {"the plan timer ran out", 0, 2000u * 2000u, 0.0f, 1000, 4000, 1},
        {"an opponent inside 1024", 10, 1023u * 1023u, 0.0f, 1000, 4000, 1},
        {"the ball by the goal line", 10, 2000u * 2000u, 13210.0f, 1000, 4000, 1},
        {"the ball short of it", 10, 2000u * 2000u, 13209.0f, 1000, 4000, 0},
        {"an opponent nearer the ball by the margin", 10, 2000u * 2000u, 0.0f, 1000, 3047, 1},
        {"an opponent just outside the margin", 10, 2000u * 2000u, 0.0f, 1000, 3048, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = me();
        p.aiPlanTimer = c.planTimer;
        p.nearest[1][0] = kOpp;
        p.distTo[kOpp] = c.oppDist2;
        mtPersons[kOpp].actionState = ACT_1_RUN;
        mtBall->pos[0] = c.ballX;
        p.ballDist = c.myBall;
        mtPersons[kOpp].ballDist = c.oppBall;
        // Keeps the second opponent out of the race, 8000 behind, so that person 15 alone decides
        // it.
        mtPersons[16].ballDist = 9000;
        EXPECT_EQ(aiBallUnderThreat(kMe), c.want) << c.name;
    }
}

TEST_F(HolderSituation, BallLowAtReachNeedsAFreshRecord) {
    EXPECT_EQ(taiBallLowAtReach(kMe), 0) << "no stored meet point";
}

TEST_F(HolderSituation, OutrunNeedsTheDutyAndTheLevelBeforeAnyDraw) {
    // An unchanged seed shows that the check gave up before its chance. The level is still 3 from
    // SetUp() in the first call, so there the field zone of 0 is what stops it.
    mtSetRandomSeed(99);
    EXPECT_EQ(aiOutrunCheck(kMe, kOpp), 0);
    EXPECT_EQ(mtGetRandomSeed(), 99u) << "duty 0: no draw";
    me().fieldZone = 4;
    aiHolderLevel = 2;
    EXPECT_EQ(aiOutrunCheck(kMe, kOpp), 0);
    EXPECT_EQ(mtGetRandomSeed(), 99u) << "level 2: no draw";
    // With zone 4 already set, raising the level from 2 to 3 opens the last gate. The result hangs
    // on the draw, so just the use of a number is checked.
    aiHolderLevel = 3;
    aiOutrunCheck(kMe, kOpp);
    EXPECT_NE(mtGetRandomSeed(), 99u) << "the chance is drawn";
}

// An opponent closing in from behind at pace, in the run's direction: each
// rule of the test turns the answer off on its own.
TEST_F(HolderSituation, OutrunOfAnOpponentFromBehind) {
    // Distance and speed have open limits: the opponent must be farther than 256 and nearer than
    // 512 (65536 and 262144 squared) and faster than 3200. The base case sits inside at 300 and
    // 4000, and each row after it changes one value.
    struct Case {
        const char* name;
        uint32_t dist2;
        int32_t oppSpeed;
        uint16_t oppMove, angleToOpp;
        uint8_t oppState, lock;
        int want;
    };
    // The holder faces and runs along 16384 (his run angle), the goal at 0;
    // the opponent stands behind him at 36384, running along 16384.
    const Case cases[] = {
        {"the base case", 300u * 300u, 4000, 16384, 36384, 1, 0, 1},
        {"too close", 65536, 4000, 16384, 36384, 1, 0, 0},
        {"just inside 256", 65537, 4000, 16384, 36384, 1, 0, 1},
        {"too far", 262144, 4000, 16384, 36384, 1, 0, 0},
        {"too slow", 300u * 300u, 3200, 16384, 36384, 1, 0, 0},
        {"just fast enough", 300u * 300u, 3201, 16384, 36384, 1, 0, 1},
        {"running across", 300u * 300u, 4000, 16384 + 8192, 36384, 1, 0, 0},
        {"ahead of the ball's way", 300u * 300u, 4000, 16384, 16384, 1, 0, 0},
        {"straight at him from behind", 300u * 300u, 4000, 16384, 49152, 1, 0, 0},
        {"in the chase state", 300u * 300u, 4000, 16384, 36384, 15, 0, 0},
        {"in the press chase", 300u * 300u, 4000, 16384, 36384, 67, 0, 0},
        {"goal side off with the other side's support lock", 300u * 300u, 4000, 16384, 36384, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = me();
        PersonRecord& o = mtPersons[kOpp];
        me().fieldZone = 4;
        p.facing = 16384;
        p.refDir = 16384;
        p.oppGoalDir = 0;
        p.tiredness = 0;
        p.distTo[kOpp] = c.dist2;
        // Straight behind a run along 16384 is 49152. The base angle of 36384 is 12768 away from
        // that, so the opponent is behind and off to one side; exactly behind is refused.
        p.angleTo[kOpp] = c.angleToOpp;
        o.runSpeed = c.oppSpeed;
        o.moveDir = c.oppMove;
        o.actionState = c.oppState;
        SideSupportLock[1] = c.lock;
        // The chance (75 with the flag, 50 without) must pass: find a seed it passes on.
        uint32_t seed = 1;
        // Takes the first seed whose draw passes, so the rows that expect 1 cannot fail by bad
        // luck and each run of the test uses the same number.
        for (;; seed++) {
            mtSetRandomSeed(seed);
            if (mtChance(50)) break;
        }
        // The search has used up the draw it found. Setting the seed again lets the check draw
        // that same number; without this it would get the next one.
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiOutrunCheck(kMe, kOpp), c.want) << c.name;
    }
}

TEST_F(HolderSituation, CanOutrunPressureNeedsSomeoneToOutrun) {
    EXPECT_EQ(aiCanOutrunPressure(kMe), 0) << "nobody within 1024";
}

// Everyone of the other side within 1024, in any direction, must be outrun;
// team-mates close by do not count. The opponents 15 and 16 stand behind him
// as in the outrun's base case, each at his own distance and speed.
TEST_F(HolderSituation, CanOutrunPressureAsksEveryOpponentWithin1024) {
    struct Who { int person; uint32_t dist2; int32_t speed; };
    // The second person is the one who varies. At 1024 he is ignored even though he is too slow to
    // outrun, at 1023 he spoils the answer. When just a team-mate is near, the result is 0,
    // because there is nobody to outrun.
    struct Case { const char* name; Who a, b; int want; };
    const Case cases[] = {
        {"one opponent he outruns", {kOpp, 300u * 300u, 4000}, {16, 9000u * 9000u, 4000}, 1},
        {"the second beyond 1024", {kOpp, 300u * 300u, 4000}, {16, 1024u * 1024u, 1000}, 1},
        {"the second within 1024, too slow to outrun", {kOpp, 300u * 300u, 4000}, {16, 1023u * 1023u, 1000}, 0},
        {"both outrun", {kOpp, 300u * 300u, 4000}, {16, 400u * 400u, 4000}, 1},
        {"a team-mate close by is no pressure", {kOpp, 300u * 300u, 4000}, {6, 300u * 300u, 1000}, 1},
        {"only a team-mate close by", {kOpp, 9000u * 9000u, 4000}, {6, 300u * 300u, 4000}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = me();
        p.fieldZone = 4;
        p.facing = p.refDir = 16384;
        p.oppGoalDir = 0;
        p.tiredness = 0;
        // Both get the same angle and direction, those of the outrun's base case, so just distance
        // and speed tell them apart.
        for (const Who& w : {c.a, c.b}) {
            PersonRecord& o = mtPersons[w.person];
            p.distTo[w.person] = w.dist2;
            p.angleTo[w.person] = 36384;
            o.runSpeed = w.speed;
            o.moveDir = 16384;
            o.actionState = ACT_1_RUN;
        }
        // Each outrun asks a chance of 50: a seed on which two in a row pass.
        uint32_t seed = 1;
        for (;; seed++) {
            mtSetRandomSeed(seed);
            // Two passes in a row are wanted because each opponent within range costs one draw.
            // With a single opponent the second number is simply not used.
            if (mtChance(50) && mtChance(50)) break;
        }
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiCanOutrunPressure(kMe), c.want) << c.name;
    }
}

}  // namespace

namespace {

// A back pass to the keeper: the holder turned back with the ball's focus
// more than 3008 into his own half, a keeper rated 50 or more as a receiver,
// no team-mate on the line to him and no opponent on it up to a sixth past him.
TEST_F(HolderSituation, BackPassToKeeperByFocusRatingAndTheLine) {
    struct Who { int person; float x, z; };
    // Each limit is tried on both sides: a focus of -3008 is refused and -3009 accepted, a rating
    // of 49 refused and 50 accepted. A team-mate 300 behind the keeper does no harm, while an
    // opponent 500 behind him still blocks and one 700 behind does not.
    struct Case {
        const char* name;
        int asker;
        uint8_t turned;
        float focusX;
        uint8_t rating;
        Who extra;  // person 0: none
        bool want;
    };
    // The holder at (-6000, 0), his keeper 6000 behind him at (-12000, 0).
    const Case cases[] = {
        {"turned back, keeper free", kMe, 1, -4000, 60, {0, 0, 0}, true},
        {"not turned back", kMe, 0, -4000, 60, {0, 0, 0}, false},
        {"focus 3008 into the own half", kMe, 1, -3008, 60, {0, 0, 0}, false},
        {"focus 3009 into the own half", kMe, 1, -3009, 60, {0, 0, 0}, true},
        {"keeper rated 49", kMe, 1, -4000, 49, {0, 0, 0}, false},
        {"keeper rated 50", kMe, 1, -4000, 50, {0, 0, 0}, true},
        {"the keeper asks for himself", 1, 1, -4000, 60, {0, 0, 0}, false},
        {"team-mate on the line", kMe, 1, -4000, 60, {7, -9000, 0}, false},
        {"team-mate beside the line", kMe, 1, -4000, 60, {7, -9000, 1500}, true},
        {"team-mate behind the keeper", kMe, 1, -4000, 60, {7, -12300, 0}, true},
        {"opponent on the line", kMe, 1, -4000, 60, {kOpp, -9000, 0}, false},
        {"opponent behind the keeper within a sixth", kMe, 1, -4000, 60, {kOpp, -12500, 0}, false},
        {"opponent past a sixth behind the keeper", kMe, 1, -4000, 60, {kOpp, -12700, 0}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp() leaves the others at (-12000, 0), which is where the keeper stands in this test.
        // They are moved well away first, or they would stand on the line and decide the rows
        // themselves.
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].pos[0] = 6000.0f + 100.0f * float(i);
            mtPersons[i].pos[2] = 6000.0f;
        }
        me().pos[0] = -6000.0f;
        me().pos[2] = 0.0f;
        mtPersons[1].pos[0] = -12000.0f;
        mtPersons[1].pos[2] = 0.0f;
        // The keeper takes the holder's place here, and his rating of 99 below makes sure that the
        // refusal comes from asking for himself and not from the rating.
        if (c.asker == 1) mtPersons[1].pos[0] = -6000.0f;
        mtPersons[1].passRating = c.asker == 1 ? 99 : c.rating;
        if (c.extra.person) {
            mtPersons[c.extra.person].pos[0] = c.extra.x;
            mtPersons[c.extra.person].pos[2] = c.extra.z;
        }
        // All predicted points get the same place, so the focus is focusX whichever step of the
        // prediction is read.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = c.focusX;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = c.focusX;
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // the opponents play
        // The positions were written directly, so this has to come after the last of them. The
        // sector cache is dropped next, and only then is the question asked.
        for (int i = 1; i <= 22; i++) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        aiTurnedFlag[0] = c.turned;
        EXPECT_EQ(aiBackPassToKeeperCheck(c.asker), c.want ? 1 : 0) << c.name;
        // The flag is global and SetUp() does not set it, so it is put back by hand.
        aiTurnedFlag[0] = 0;
        // Pairs with the SetUp() at the top of the loop. The test framework calls TearDown() once
        // more after the last row, so it must stand being run twice in a row.
        TearDown();
    }
}

}  // namespace
