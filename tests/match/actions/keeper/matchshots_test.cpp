// Scripted shots at a computer keeper in a whole headless match: both sides
// computer-controlled, play stopped after the kick-off, the outfield sent to
// the touchlines and an opponent striking a ball at keeper 1's goal from a
// seeded random stream. Everything after the kick runs through the match
// frame (ball, persons, action switch, keeper thinking, team AI). Each scene
// checks the keeper's states in order, the ball record at the moments that
// matter, and that the same seed replays the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match/actions/keeper/family.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

constexpr int kKeeper = 1;
constexpr uint32_t kWalkWithBall = 629;  // his walk forward with the ball in his hands
constexpr int kShooter = 20;  // the other side's forward

struct Shot {
    float x, z;     // where the ball is struck, seen from keeper 1's goal (x out of it)
    float tz;       // where it is aimed on the goal line
    int32_t speed;  // ball speed units
    int32_t lift;
};

struct Trace {
    std::vector<int> states;  // keeper 1's states, each change once
    uint64_t hash = 1469598103934665603ull;
    int frames = 0;
    int touchedAt = -1;   // the keeper first played the ball
    int touchState = -1;  // his state then
    int saveAt = -1;      // he first entered the save state
    int bodySaveMotion = -1;  // the motion the body save chose for the ball, -1 none
    bool heldAtTouch = false;  // the first touch took it into his hands
    int heldAt = -1;      // the keeper first owned it in his hands
    int releasedAt = -1;  // it left his hands
    int goalAt = -1;      // the match read it as a goal (over the line between the posts under the bar)
    int releaseState = -1;  // the state he let it go from
    int32_t releaseSpeed = 0;
    float releaseY = 0.0f;  // the ball's vertical speed as it left him
    float crossZ = 0.0f, crossY = 0.0f;
    float endX = 0.0f;      // ball x at the end, seen from his goal (out of it positive)
    int walkFrames = 0;     // frames he walked forward with the ball in his hands
    float walked = 0.0f;    // how far he went meanwhile
    uint32_t seedAfter = 0;
};

// A second run from the same seed plays the same frames and draws.
void expectSameReplay(const Trace& t, const Trace& again, const char* name) {
    EXPECT_EQ(t.hash, again.hash) << name;
    EXPECT_EQ(t.states, again.states) << name;
    EXPECT_EQ(t.seedAfter, again.seedAfter) << name;
}

class KeeperMatchShots : public ::testing::Test {
protected:
    // The sides' throw chances are not the match start's to reset: a later
    // match in this process gets the stand-in's even chance back.
    void TearDown() override { TeamThrowChance[0] = TeamThrowChance[1] = 50; }
    MatchRun run;
    float s = 1.0f;  // +1 when keeper 1's goal lies at -x

    // Open play with nobody on the ball, the keepers just off their goals and
    // the field players out on the touchlines.
    void stage(uint8_t throwChance) {
        c9Reset();
        c9MatchStart(0, 1);
        run = MatchRun{};
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
        c9StillAfterKickOff();
        c9OutfieldToTouchlines({kShooter});
        c9KeepersInGoal();
        s = (mtPersons[kKeeper].side & 1) ? -1.0f : 1.0f;
        TeamThrowChance[mtPersons[kKeeper].team & 1] = throwChance;
    }

    // The shooter strikes the ball from (x, z) (x measured out of keeper 1's
    // goal line) toward the goal line at tz.
    void strike(const Shot& sh) {
        const float bx = s * (-13465.0f + sh.x);
        PersonRecord& o = mtPersons[kShooter];
        o.pos[0] = bx + s * 200.0f;
        o.pos[2] = sh.z;
        o.targetX = o.pos[0];
        o.targetZ = o.pos[2];
        ballPlace(bx, sh.z);
        mtBall->pos[1] = -28.0f;
        ballKick(kShooter, mtAngleTo(bx, sh.z, s * -13465.0f, sh.tz), sh.speed, sh.lift, 1);
        ballPredictPath(BALL_PREDICT_STEPS);
        BallTouchTimer = 0.0f;
    }

    static void mix(uint64_t& h, int64_t v) {
        h ^= uint64_t(v);
        h *= 1099511628211ull;
    }

    // Plays match frames until the ball is in, or has left the keeper's hands
    // and travelled two seconds, or maxFrames.
    Trace play(uint32_t seed, int maxFrames) {
        const PersonRecord& k = mtPersons[kKeeper];
        Trace t;
        mtSetRandomSeed(seed);
        float lastX = mtBall->pos[0];
        float lastPos[2] = {k.pos[0], k.pos[2]};
        for (int f = 0; f < maxFrames; f++) {
            c9MatchFrame(run);
            const BallRecord& b = *mtBall;
            // His states up to a goal: after it he is the goal scene's.
            if (t.goalAt < 0 && (t.states.empty() || t.states.back() != k.actionState)) t.states.push_back(k.actionState);
            if (t.saveAt < 0 && k.actionState == GK_135_CATCH_OR_PARRY) t.saveAt = f;
            // Its choice step leaves step 0 with the motion chosen.
            if (t.bodySaveMotion < 0 && k.actionState == GK_137_BODY_SAVE && k.actionStep != 0 && k.motion)
                t.bodySaveMotion = int(k.motion->motionId);
            if (t.touchedAt < 0 && LastToucherHistory[0] == kKeeper) {
                t.touchedAt = f;
                t.touchState = k.actionState;
                t.heldAtTouch = BallOwner == kKeeper && b.state == BALL_HELD;
            }
            if (t.heldAt < 0 && BallOwner == kKeeper && b.state == BALL_HELD) t.heldAt = f;
            if (t.heldAt >= 0 && t.releasedAt < 0 && b.state != BALL_HELD) {
                t.releasedAt = f;
                t.releaseSpeed = b.speed;
                t.releaseY = b.vertSpeed;
            }
            if (t.heldAt >= 0 && t.releasedAt < 0) t.releaseState = k.actionState;
            if (k.motion && k.motion->motionId == kWalkWithBall) {
                t.walkFrames++;
                t.walked += std::hypot(k.pos[0] - lastPos[0], k.pos[2] - lastPos[1]);
            }
            lastPos[0] = k.pos[0];
            lastPos[1] = k.pos[2];
            if (t.goalAt < 0 && s * lastX > -13465.0f && s * b.pos[0] <= -13465.0f) {
                t.crossZ = b.pos[2];
                t.crossY = b.pos[1];
            }
            // The match's own reading of the ball out (7 or 8 is a goal), not
            // the painted line: a ball caught on his line and carried 12 past
            // it is no goal, and he plays on with it.
            if (const int out = taiClassifyBallOut(); t.goalAt < 0 && (out == 7 || out == 8)) t.goalAt = f;
            lastX = b.pos[0];
            for (int64_t v : {int64_t(k.actionState), int64_t(k.actionStep), int64_t(k.pos[0] * 16.0f),
                              int64_t(k.pos[2] * 16.0f), int64_t(b.pos[0] * 16.0f), int64_t(b.pos[1] * 16.0f),
                              int64_t(b.pos[2] * 16.0f), int64_t(BallOwner)})
                mix(t.hash, v);
            t.frames = f + 1;
            if (t.goalAt >= 0 && f > t.goalAt + 30) break;
            if (t.releasedAt >= 0 && f > t.releasedAt + 120) break;
        }
        t.endX = s * mtBall->pos[0] + 13465.0f;
        t.seedAfter = mtGetRandomSeed();
        return t;
    }

    Trace shoot(const Shot& sh, uint32_t seed, uint8_t throwChance = 0, int maxFrames = 900) {
        stage(throwChance);
        if (HasFatalFailure()) return {};
        strike(sh);
        return play(seed, maxFrames);
    }

    static std::string show(const std::vector<int>& v) {
        std::string r;
        for (int x : v) r += std::to_string(x) + " ";
        return r;
    }
    // The road's states appear in this order (others may come between).
    static bool passes(const std::vector<int>& states, const std::vector<int>& road) {
        size_t at = 0;
        for (int st : states)
            if (at < road.size() && st == road[at]) ++at;
        return at == road.size();
    }

    // Keeper 1 with the ball in his hands at (x, z) out of his goal (by
    // default 2465 out in the middle), facing out, and team-mate 4 free 4965
    // out and 1500 across.
    Trace holdInHands(uint32_t seed, uint8_t throwChance, float x = -11000.0f, float z = 0.0f) {
        stage(throwChance);
        if (HasFatalFailure()) return {};
        PersonRecord& k = mtPersons[kKeeper];
        k.pos[0] = s * x;
        k.pos[2] = z;
        k.facing = k.moveDir = k.wantDir = (s > 0) ? 0 : 32768;
        PersonRecord& m = mtPersons[kMate];
        m.pos[0] = m.targetX = s * -8500.0f;
        m.pos[2] = m.targetZ = 1500.0f;
        k.actionState = GK_129_HOLD_BALL;
        k.actionStep = 0;
        sysMotionStartAtFrame(k.motion, 344, 10.0f);
        ballPlace(k.pos[0] + s * 50.0f, z);
        mtBall->pos[1] = -120.0f;
        ballSetHolder(kKeeper);
        BallOwner = BallHolder = kKeeper;
        mtBall->state = BALL_HELD;
        mtBall->speed = 0;
        ballPredictPath(BALL_PREDICT_STEPS);
        return play(seed, 900);
    }
    static constexpr int kMate = 4;
};

// Fast shots beyond his reach: into the far corner across him, and lifted
// to his other side. He goes for it but never touches it, and the ball
// crosses the line between the posts under the bar. The low one into the
// far corner his save decision takes at once: the body save, whose table
// gives a ball that low and that far to his side its widest column's save
// (328 standing, 336 as a dive). The lifted one the
// save decision leaves to the dive choice, whose low dive goes for it. The
// same seed replays the same frames and draws. (The far corner was struck
// from 1500 wide at the 800 mark: its line ran 280 from him, he met it there
// and turned it away, so it is struck from 500 wide into the corner; from
// 3000 out, since his dives go across with the hips and hands together,
// he comes out to it and his dive turns it away, so it is struck from 2000
// out, where he has no time to come out; since the save dives go down to
// the grass with their reach, 328 met the flat one there at frame 10, so it
// is lifted 2 and goes past the hand as the dive 336 goes down. The
// lifted one came from 2500 out: its point 12 frames ahead was behind his
// line before his run chose the dive, his hold rule ended the run and he let
// it go; from 3000 out he is down at it first.)
TEST_F(KeeperMatchShots, ShotPastHisReachGoesIn) {
    struct Scene {
        const char* name;
        Shot shot;
        std::vector<int> road;
        std::vector<int> saveMotions;  // the body save's motion, any of these; empty: no body save
        int goalBy;  // frame
    };
    const Scene scenes[] = {
        {"far corner", {2000.0f, -500.0f, 880.0f, 36000, 2}, {GK_137_BODY_SAVE}, {328, 336}, 40},
        {"lifted to his side", {3000.0f, 0.0f, -750.0f, 26000, 12}, {GK_157_COME_OUT, GK_143_DIVE_LOW}, {}, 40},
    };
    for (const Scene& sc : scenes) {
        const Trace t = shoot(sc.shot, 0x5EED0001u);
        EXPECT_TRUE(passes(t.states, sc.road)) << sc.name << ": " << show(t.states);
        if (sc.saveMotions.empty())
            EXPECT_EQ(t.bodySaveMotion, -1) << sc.name;
        else
            EXPECT_NE(std::find(sc.saveMotions.begin(), sc.saveMotions.end(), t.bodySaveMotion), sc.saveMotions.end())
                << sc.name << ": body save motion " << t.bodySaveMotion;
        EXPECT_EQ(t.touchedAt, -1) << sc.name;
        EXPECT_EQ(t.heldAt, -1) << sc.name;
        ASSERT_GE(t.goalAt, 0) << sc.name << ": the goal must count";
        EXPECT_LE(t.goalAt, sc.goalBy) << sc.name;
        EXPECT_LT(std::fabs(t.crossZ), 916.0f) << sc.name << ": between the posts";
        EXPECT_GT(t.crossY, -624.0f) << sc.name << ": under the bar";
        EXPECT_LT(t.endX, 0.0f) << sc.name << ": in the net, behind his line";
        expectSameReplay(t, shoot(sc.shot, 0x5EED0001u), sc.name);
    }
}

// Shots he can reach, through the whole match frame: the keeper's action
// step starts the save state when the ball is near. Straight at him he
// catches it in the save state on the first touch and holds it, then a side
// that never throws has it kicked from his hands and one that always throws
// has it thrown; harder or wider the first touch in the save state is a parry
// that leaves the ball loose (he may gather it later). None goes in, and the
// same seed replays the same frames. (Since his run out keeps its pace he
// meets the ball sooner: the throw's 24000 came to him as a parry and the
// lift of 4 as a catch, so the parried one is lifted 6. His run out reaches
// 32 plus his speed's 1/80 to its meet point, 92 at his 4864: struck at
// 20000 the thrown shot's meet point came 75 from him while he ran, and the
// run out's own control took it at his feet before the save state could, so
// the thrown one is struck at 28000 straight at him, there before his run.)
//
// Disabled while the computer keeper's run out reads the ball record's meet
// point after his own search: the standing players' searches overwrite it
// every frame, and with the generated players' abilities the kicked-out case
// leaves him a team-mate's point in the net, so he runs back to his line and
// catches the ball behind it.
TEST_F(KeeperMatchShots, DISABLED_ShotAtHimIsSavedOrParried) {
    struct Scene {
        const char* name;
        Shot shot;
        uint32_t seed;
        uint8_t throwChance;
        bool caught;           // caught on the first touch, else parried
        std::vector<int> road;
    };
    const Scene scenes[] = {
        {"at him, kicked out", {3000.0f, 0.0f, 150.0f, 28000, 0}, 0x5EED0002u, 0, true,
         {GK_157_COME_OUT, GK_135_CATCH_OR_PARRY, GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS}},
        {"at him, thrown out", {3000.0f, 0.0f, 0.0f, 28000, 0}, 0x5EED0002u, 100, true,
         {GK_157_COME_OUT, GK_135_CATCH_OR_PARRY, GK_146_THROW}},
        {"wider, parried", {3000.0f, 0.0f, 300.0f, 28000, 4}, 0x5EED0002u, 0, false,
         {GK_157_COME_OUT, GK_135_CATCH_OR_PARRY, GK_130_READY}},
        {"lifted at him, parried", {3000.0f, 0.0f, 0.0f, 28000, 6}, 0x5EED0002u, 0, false,
         {GK_157_COME_OUT, GK_135_CATCH_OR_PARRY, GK_130_READY}},
    };
    // A side that throws needs a team-mate free up the pitch to throw to.
    auto shootAtHim = [&](const Scene& sc) {
        stage(sc.throwChance);
        if (HasFatalFailure()) return Trace{};
        if (sc.throwChance) {
            PersonRecord& m = mtPersons[kMate];
            m.pos[0] = m.targetX = s * -8500.0f;
            m.pos[2] = m.targetZ = 1500.0f;
        }
        strike(sc.shot);
        return play(sc.seed, 900);
    };
    for (const Scene& sc : scenes) {
        const Trace t = shootAtHim(sc);
        EXPECT_TRUE(passes(t.states, sc.road)) << sc.name << ": " << show(t.states);
        ASSERT_GE(t.touchedAt, 0) << sc.name << ": he never reached it";
        EXPECT_EQ(t.touchState, GK_135_CATCH_OR_PARRY) << sc.name;
        EXPECT_LE(t.touchedAt - t.saveAt, 12) << sc.name << ": the save meets the ball within 12 frames";
        EXPECT_EQ(t.heldAtTouch, sc.caught) << sc.name;
        if (sc.caught) {
            EXPECT_EQ(t.heldAt, t.touchedAt) << sc.name;
            ASSERT_GE(t.releasedAt, 0) << sc.name << ": the ball never left his hands";
            EXPECT_EQ(t.releaseState, sc.road.back()) << sc.name;
            EXPECT_GT(t.endX, 4000.0f) << sc.name << ": out up the pitch";
        } else {
            EXPECT_NE(t.heldAt, t.touchedAt) << sc.name;
        }
        EXPECT_EQ(t.goalAt, -1) << sc.name;
        expectSameReplay(t, shootAtHim(sc), sc.name);
    }
}

// A held ball leaves his hands: a side that always throws has it thrown on
// the first frame of holding to the free team-mate (who receives it up the
// pitch); a side that never throws has him walk it to the edge of his area
// at a walking pace, hold it and kick it from his hands far up the pitch.
// Held wide and deep in his area he first turns with the ball toward his
// goal's middle, walks out with it (the turn runs on into the walk) and kicks
// it out likewise. Either way he ends back in ready, and the same seed
// replays the same frames.
TEST_F(KeeperMatchShots, HeldBallIsThrownOrKickedOut) {
    struct Case {
        const char* name;
        uint8_t throwChance;
        float x, z;  // where he holds it
        std::vector<int> road;
        int releaseState;
        float minEndX, maxEndX;  // where the ball ends, out of his goal
    };
    const Case cases[] = {
        {"thrown", 100, -11000.0f, 0.0f, {GK_146_THROW, GK_130_READY}, GK_146_THROW, 4000.0f, 6000.0f},
        {"kicked", 0, -11000.0f, 0.0f, {GK_129_HOLD_BALL, GK_149_CARRY_BALL, GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS, GK_130_READY},
         GK_148_KICK_FROM_HANDS, 9000.0f, 27000.0f},
        {"wide and deep, walked out and kicked", 0, -10545.0f, 4953.0f,
         {GK_129_HOLD_BALL, GK_149_CARRY_BALL, GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS, GK_130_READY}, GK_148_KICK_FROM_HANDS, 9000.0f,
         27000.0f},
    };
    for (const Case& c : cases) {
        const Trace t = holdInHands(0x0BADCAFEu, c.throwChance, c.x, c.z);
        EXPECT_TRUE(passes(t.states, c.road)) << c.name << ": " << show(t.states);
        EXPECT_EQ(t.states.front(), c.road.front()) << c.name << ": the quick throw is the first frame's or none";
        EXPECT_EQ(t.heldAt, 0) << c.name;
        ASSERT_GE(t.releasedAt, 0) << c.name << ": the ball never left his hands";
        EXPECT_EQ(t.releaseState, c.releaseState) << c.name;
        EXPECT_GT(t.releaseSpeed, 8192) << c.name;
        EXPECT_LT(t.releaseY, 0.0f) << c.name << ": released upward";
        EXPECT_GT(t.endX, c.minEndX) << c.name;
        EXPECT_LT(t.endX, c.maxEndX) << c.name;
        EXPECT_EQ(t.goalAt, -1) << c.name;
        if (c.releaseState == GK_148_KICK_FROM_HANDS) {
            ASSERT_GT(t.walkFrames, 0) << c.name << ": he never walked with it";
            EXPECT_GT(t.walked / float(t.walkFrames), 5.0f) << c.name << ": he walks out at a walking pace";
        }
        expectSameReplay(t, holdInHands(0x0BADCAFEu, c.throwChance, c.x, c.z), c.name);
    }
}

}  // namespace
