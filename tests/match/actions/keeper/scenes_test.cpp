// Scripted shots at keeper 1 on the generated motion bank, played through the
// per-frame loop: the ball's own step (flight, contacts, receive), the person
// step (senses, active pairs, the keepers' action switch, their movement) and
// the keepers' motions. Each scene checks the states he passes through in
// order, where the ball ends, and that a second run from the same seed gives
// the same frame-by-frame trace.
#include <gtest/gtest.h>

#include "match/core/squad.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/savechoice.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "support/keepers.h"
#include "support/motiondata.h"

namespace {

struct Shot {
    const char* name;
    float x, z;      // where the ball leaves the shooter
    float tx, tz;    // the point it is aimed at
    int32_t speed;   // ball speed units
    int32_t lift;    // the kick's lift
};

struct Trace {
    std::vector<int> states;  // keeper 1's states, each change once
    uint64_t hash = 1469598103934665603ull;
    int frames = 0, goalAt = -1, heldAt = -1, releasedAt = -1;
    float endX = 0.0f, endZ = 0.0f;
    uint32_t seedAfter = 0;
};

class KeeperScenes : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        // The generated bank in place of the fixture's header-less motions.
        memInit();
        hostStmSetRoot(c9DataDir().c_str());
        std::vector<PackBytes> vol(0x400);
        for (const auto& [id, bytes] : generatedMotionFiles()) vol[id & 0xffff] = bytes;
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        sysSetFrameTimeScale(60.0f);
        resSlotsReset();
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        for (int slot = 0; slot < 4; ++slot) c9LoadSlot(slot);
        for (int i = 0; i < MT_PERSONS; ++i) sysMotionStart(&ctrl[i], MOTION_STAND, 0);
        TeamThrowChance[0] = TeamThrowChance[1] = 0;
    }

    // One frame of the persons after the ball's. The save decision stands in
    // here: while he is set or coming and the ball is loose, the save choice
    // it hands over to.
    void freeBallFrame() {
        const PersonRecord& k = mtPersons[1];
        geometry();
        if ((k.actionState == GK_130_READY || k.actionState == GK_157_COME_OUT) && BallHolder == 0 && mtBall->speed > 0)
            gkChooseSave(1);
        taiStepAllPersons();
        ++mtFrameCounter;
    }
    void TearDown() override {
        TeamThrowChance[0] = TeamThrowChance[1] = 50;  // the stand-in's even chance, for a later match
        KeepersTest::TearDown();
    }

    static void mix(uint64_t& h, int64_t v) {
        h ^= uint64_t(v);
        h *= 1099511628211ull;
    }

    // Every run from a fresh match, bank and controllers: nothing the last
    // run left may steer this one. Only the keepers act; the field players
    // stand far up the pitch.
    PersonRecord& fresh() {
        TearDown();
        for (MotionCtrl& c : ctrl) c = MotionCtrl{};
        SetUp();
        // The fixture keeps the sides' nearest pairs from the last run, and
        // the keeper's first frame reads them before the person step does.
        for (auto& pair : SideNearestPair) pair[0] = pair[1] = 255;
        // So is the shared body point a joint query leaves behind.
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = 0.0f;
        // Fresh players: the team step takes tiredness and top speed from stamina.
        for (SquadParamRecord& sq : mtSquad) sq.maxStamina = sq.stamina = 60000;
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f - float(i) * 300.0f, 0, 0, 0);
        for (int i = 0; i < MT_PERSONS; ++i) ctrl[i].active = (i == 1 || i == 12) ? 1 : 0;
        PersonRecord& k = place(1, -12900.0f, 0.0f, 0, 0, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        k.gkReadyMode = GK_READY_ENTER;
        mtFrameCounter = 0;
        return k;
    }

    // The shot leaves as a kick by person 15 (the other side) toward keeper
    // 1's goal at -x.
    void kick(const Shot& s) {
        place(15, s.x + 200.0f, s.z, 32768, 32768, 0);
        mtBall->pos[0] = s.x;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = s.z;
        ballKick(15, mtAngleTo(s.x, s.z, s.tx, s.tz), s.speed, s.lift, 1);
        ballPredictPath(BALL_PREDICT_STEPS);
        BallTouchTimer = 0.0f;
    }

    // Runs until the ball has gone in or out of play, or the keeper has let
    // a held ball go and it has travelled a second.
    Trace run(uint32_t seed, int maxFrames = 600) {
        PersonRecord& k = mtPersons[1];
        mtSetRandomSeed(seed);
        Trace t;
        for (int f = 0; f < maxFrames; ++f) {
            ballUpdateInPlay();
            freeBallFrame();
            if (t.states.empty() || t.states.back() != k.actionState) t.states.push_back(k.actionState);
            if (t.heldAt < 0 && BallOwner == 1) t.heldAt = f;
            if (t.heldAt >= 0 && t.releasedAt < 0 && BallOwner != 1) t.releasedAt = f;
            if (t.goalAt < 0 && std::fabs(mtBall->pos[0]) >= 13465.0f && taiIsBallInGoalMouth()) t.goalAt = f;
            for (int64_t v : {int64_t(k.actionState), int64_t(k.actionStep), int64_t(mtBall->pos[0] * 16.0f),
                              int64_t(mtBall->pos[1] * 16.0f), int64_t(mtBall->pos[2] * 16.0f)})
                mix(t.hash, v);
            t.frames = f + 1;
            if (t.goalAt >= 0 && f > t.goalAt + 10) break;
            if (t.releasedAt >= 0 && f > t.releasedAt + 60) break;
            if (std::fabs(mtBall->pos[0]) > 14000.0f) break;
        }
        t.endX = mtBall->pos[0];
        t.endZ = mtBall->pos[2];
        t.seedAfter = mtGetRandomSeed();
        return t;
    }

    // The road starts with the state he is in when the ball is struck: he may
    // leave it on the very first frame (the team step's pair for a ball in
    // flight gives him a threat to read at once).
    Trace shoot(const Shot& s, uint32_t seed) {
        fresh();
        kick(s);
        const int start = mtPersons[1].actionState;
        Trace t = run(seed);
        if (t.states.empty() || t.states.front() != start) t.states.insert(t.states.begin(), start);
        return t;
    }

    // Keeper 1 deep in his area with the ball in his hands, a computer keeper.
    Trace holdAndRelease(uint32_t seed, uint8_t throwChance) {
        PersonRecord& k = fresh();
        TeamThrowChance[0] = TeamThrowChance[1] = throwChance;
        place(1, -11000.0f, 0.0f, 0, 0, 0);
        place(4, -8500.0f, 1500.0f, 0, 0, 0);  // a team-mate free to throw to
        ctrl[4].active = 1;                    // in play: an idle controller locks him
        k.actionState = GK_129_HOLD_BALL;
        k.actionStep = 0;
        k.controlByte = 1;
        sysMotionStartAtFrame(&ctrl[1], 344, 10.0f);
        mtBall->pos[0] = -10950.0f;
        mtBall->pos[1] = -120.0f;
        mtBall->pos[2] = 0.0f;
        ballSetHolder(1);
        BallOwner = BallHolder = 1;
        mtBall->state = BALL_HELD;
        mtBall->speed = 0;
        ballPredictPath(BALL_PREDICT_STEPS);
        return run(seed);
    }

    // Keeper 1 catches a ball at his hands at depth x, with whatever an
    // earlier state left in his work word E, and holds it from step 0.
    // The match period and an even score set his holding limit with his handling.
    Trace catchAndHold(uint32_t seed, float x, int32_t leftover, uint8_t period, uint32_t handling) {
        PersonRecord& k = fresh();
        mtPeriod = period;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        ability(1, 6, 7, handling);
        place(1, x, 0.0f, 0, 0, 0);
        k.controlByte = 1;
        k.stateWordE = leftover;
        mtBall->pos[0] = x + 50.0f;
        mtBall->pos[1] = -120.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->speed = 0;
        ballPredictPath(BALL_PREDICT_STEPS);
        kpCatchBall(1);
        k.actionState = GK_129_HOLD_BALL;
        k.actionStep = 0;
        sysMotionStartAtFrame(&ctrl[1], 344, float(sysMotionLength(344) - 2));
        return run(seed);
    }

    static std::string show(const std::vector<int>& v) {
        std::string s;
        for (int x : v) s += std::to_string(x) + " ";
        return s;
    }
    // The road's states appear in this order (others may come between).
    static bool passes(const std::vector<int>& states, const std::vector<int>& road) {
        size_t at = 0;
        for (int st : states)
            if (at < road.size() && st == road[at]) ++at;
        return at == road.size();
    }
    static void sameTrace(const Trace& a, const Trace& b, const char* name) {
        EXPECT_EQ(a.hash, b.hash) << name;
        EXPECT_EQ(a.states, b.states) << name;
        EXPECT_EQ(a.seedAfter, b.seedAfter) << name;
        EXPECT_EQ(a.frames, b.frames) << name;
    }
};

// Shots from the edge of the area: the states he must pass through, whether
// the ball must end in the net, and the same trace from the same seed.
TEST_F(KeeperScenes, ShotsPlayTheKeepersRoad) {
    struct Scene {
        Shot shot;
        std::vector<int> road;
        bool goal;
    };
    const Scene scenes[] = {
        // From the right of the area across him into the far corner, too
        // fast to reach: he comes off his line and goes down at it in vain
        // (at 36000 he gets to it and holds it). Struck from 3000 wide it
        // runs 300 from him: he meets that line and saves it, so it is
        // struck from 1200 wide.
        {{"past his reach", -10000.0f, -1200.0f, -13465.0f, 880.0f, 44000, 0}, {GK_130_READY, GK_157_COME_OUT}, true},
        // Low and 900 to his side: he comes and goes down low at it (closer
        // to his side he is close enough to stay up and watch it; since his
        // run out keeps its pace, 820 is close enough too).
        {{"low to his side", -9500.0f, 0.0f, -13465.0f, 900.0f, 30000, 0}, {GK_130_READY, GK_157_COME_OUT, GK_143_DIVE_LOW}, false},
        // Lifted across him: he is still coming when it drops in (since his
        // run out keeps its pace he got to the slower 26000 at 500 across
        // and held it).
        {{"lifted across him", -9500.0f, 0.0f, -13465.0f, -700.0f, 28000, 12}, {GK_130_READY, GK_157_COME_OUT}, true},
    };
    for (const Scene& sc : scenes) {
        const Trace t = shoot(sc.shot, 0x5EED1234u);
        EXPECT_TRUE(passes(t.states, sc.road)) << sc.shot.name << ": " << show(t.states);
        EXPECT_EQ(t.heldAt, -1) << sc.shot.name;
        if (sc.goal) {
            EXPECT_GE(t.goalAt, 0) << sc.shot.name;
            EXPECT_LT(t.endX, -13465.0f) << sc.shot.name << ": past the line";
        }
        sameTrace(t, shoot(sc.shot, 0x5EED1234u), sc.shot.name);
    }
}

// The ball held with a team-mate free up the pitch: a team that always
// throws has it thrown on the first frame, one that never throws has it held
// a moment (carried to the edge of his area) and kicked from his hands;
// either way it leaves his hands and travels up the pitch, away from goal.
TEST_F(KeeperScenes, HeldBallIsThrownOrKickedOut) {
    struct Case {
        const char* name;
        uint8_t throwChance;
        std::vector<int> road;
    };
    const Case cases[] = {{"throws", 100, {GK_146_THROW, GK_130_READY}},
                          {"kicks", 0, {GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS, GK_130_READY}}};
    for (const Case& c : cases) {
        const Trace t = holdAndRelease(0x0BADCAFEu, c.throwChance);
        EXPECT_TRUE(passes(t.states, c.road)) << c.name << ": " << show(t.states);
        EXPECT_EQ(t.states.front(), c.road.front()) << c.name << ": the quick throw comes on the first frame or not at all";
        ASSERT_GE(t.releasedAt, 0) << c.name << ": the ball never left his hands";
        EXPECT_GT(t.endX, -11000.0f + 1000.0f) << c.name << ": out, up the pitch";
        EXPECT_EQ(t.goalAt, -1) << c.name;
        sameTrace(t, holdAndRelease(0x0BADCAFEu, c.throwChance), c.name);
    }
}

// A catch starts the holding count afresh, whatever the work word held
// before (a z left by an earlier state, -2638 in a whole match, held the
// ball 50 seconds). At 10400 deep he waits in the await-release pose between
// his spells of facing out; he lets the ball go once he has held it for his
// limit, and not before: half a second when his side is not ahead after the
// first half, six seconds for a poor handler.
TEST_F(KeeperScenes, CaughtBallIsReleasedAtTheHoldingLimit) {
    struct Case {
        const char* name;
        uint8_t period;
        int32_t leftover;
        int limit;  // frames held before the release
    };
    const Case cases[] = {
        {"not ahead, second half, left a negative z", 1, -2638, 30},
        {"not ahead, second half, left a large speed", 1, 5000, 30},
        {"first half, poor handler, left a negative z", 0, -2638, 360},
        {"first half, poor handler, nothing left", 0, 0, 360},
    };
    for (const Case& c : cases) {
        // Handling 0 rescales to 40, below 70.
        const Trace t = catchAndHold(0x0BADCAFEu, -10400.0f, c.leftover, c.period, 0);
        mtPeriod = 0;
        EXPECT_TRUE(passes(t.states, {GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS})) << c.name << ": " << show(t.states);
        ASSERT_GE(t.releasedAt, 0) << c.name << ": the ball never left his hands";
        EXPECT_GT(t.releasedAt, c.limit) << c.name << ": held for his limit";
        EXPECT_LE(t.releasedAt, c.limit + 2 * 60) << c.name << ": let go soon after it";
        if (c.limit > 60) {
            EXPECT_TRUE(passes(t.states, {GK_129_HOLD_BALL, GK_151_AWAIT_RELEASE, GK_129_HOLD_BALL})) << c.name;
        }
    }
}

}  // namespace

namespace {

// A lone opponent holds the ball standing 3900 to 5400 out, nobody between:
// the keeper narrows the angle a step or two off his line and no more.
// (Deciding every frame, his advance cap counted from where he stood walked
// him out toward the holder.)
TEST_F(KeeperScenes, LoneHolderOutsideTheAreaKeepsHimNearHisLine) {
    for (float hx : {-9000.0f, -8000.0f, -7500.0f}) {
        PersonRecord& k = fresh();
        place(15, hx, 300.0f, 32768, 32768, 0);
        ctrl[15].active = 1;
        mtBall->pos[0] = hx - 100.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = 300.0f;
        mtBall->speed = 0;
        BallOwner = BallHolder = 15;
        ballPredictPath(BALL_PREDICT_STEPS);
        mtSetRandomSeed(7);
        const float ballFromGoal = 13465.0f + hx - 100.0f;
        float most = k.pos[0];
        for (int f = 0; f < 120; ++f) {
            geometry();
            taiStepAllPersons();
            ++mtFrameCounter;
            most = std::max(most, k.pos[0]);
        }
        EXPECT_LT(most + 13465.0f, ballFromGoal / 3.0f + 64.0f) << "holder at " << hx << ": out to " << most;
        EXPECT_GT(most, k.pos[0] - 1.0f) << "holder at " << hx;
        EXPECT_EQ(BallHolder, 15) << "holder at " << hx;
    }
}

// A loose ball rolling across his half with nobody near it: across the
// middle it passes beyond his reach and is not his (he neither runs out to it
// nor touches it); across the near half of it the meeting is his and he comes
// out for it, however far it lies from his area.
TEST_F(KeeperScenes, LooseBallInMidfieldIsHisOnlyWithinReach) {
    struct Case { float px; bool comes; };
    for (const Case& c : {Case{-2000.0f, false}, Case{-6000.0f, true}}) {
        PersonRecord& k = fresh();
        kick(Shot{"across", c.px, -4000.0f, c.px - 500.0f, 4000.0f, 16000, 0});
        mtSetRandomSeed(7);
        float most = k.pos[0];
        for (int f = 0; f < 240; ++f) {
            ballUpdateInPlay();
            freeBallFrame();
            most = std::max(most, k.pos[0]);
            if (!c.comes) {
                ASSERT_NE(LastToucherHistory[0], 1) << "ball at " << c.px << ": touched at frame " << f;
            }
        }
        EXPECT_EQ(most > -11000.0f, c.comes) << "ball at " << c.px << ": out to " << most;
    }
}

}  // namespace
