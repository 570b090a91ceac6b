// The keeper against shots through the whole headless match frame: a low
// shot at him from 14 m, or one that he has time to get across to, is caught
// and held; a slow low one from close in straight at him needs a save at
// once, and the save table's low ball straight at him (motion 310) takes him
// down onto it, his hands turning it back into play; a low shot struck
// across him from the side, wide of him inside the post, makes him dive
// sideways, timed so that the ball is at the dive's target as the dive
// reaches its reaching frame, and his hands, out across him there, push it
// back into play or round the post; a fast one sends him into the low dive,
// by the ball's height where he meets it. The same seed replays the same
// frames.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "match/actions/keeper/family.h"
#include "match/ai/shaperoles.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/pinability.h"

namespace {

constexpr int kKeeper = 1;    // team 0's keeper, defending the goal at -x
constexpr int kShooter = 20;  // team 1's forward

struct Shot {
    float x, z;       // where the ball is struck from
    float aimZ;       // where it would cross the goal line (x = -13465)
    int32_t speed;
};

struct Trace {
    std::vector<int32_t> t;  // per frame: keeper state, step, ball x, z
    bool caught = false, held = false, touched = false, dived = false;
    int firstSave = -1;  // the first of the save choice's states he enters
    int bodySaveMotion = -1;  // the motion the body save chose, -1 none
    uint8_t endSituation = 0;
    float diveTargetX = 0.0f, diveTargetZ = 0.0f;  // at the dive's reaching frame
    float ballAtReachX = 0.0f, ballAtReachZ = 0.0f;
    bool reachFrameSeen = false;
    uint32_t seedAfter = 0;
};

Trace shoot(const Shot& s, uint32_t seed) {
    Trace r;
    c9Reset();
    c9MatchStart(64, 65);
    // The cases' aims are placed for this keeper: 210 cm, which sets his
    // reach radii and heights, and no handling, the slowest reaction class
    // (the data gave him both until the generated players had every ability
    // written by their position group; at his new 190 cm and handling 95 the
    // shot just off his middle takes him down into the sideways dive).
    c9PinAbilities(kKeeper, {{C9AB_BODY_SIZE, 62}, {C9AB_GOALKEEPING, 0}});
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kShooter});
    PersonRecord& k = mtPersons[kKeeper];
    k.actionState = GK_130_READY;
    k.actionStep = 0;
    k.facing = k.moveDir = 0;
    // A keeper set in his goal guards the point where he stands.
    k.stateWordA = int32_t(k.pos[0]);
    k.stateWordB = int32_t(k.pos[2]);
    PersonRecord& a = mtPersons[kShooter];
    a.pos[0] = s.x + 100.0f;
    a.pos[2] = s.z;
    a.runSpeed = 0;
    a.actionState = ACT_0_STAND;
    a.actionStep = 0;
    ballPlace(s.x, s.z);
    LastToucherHistory[0] = kShooter;
    // The shot stands for settled open play, not the first steps after the
    // kick-off: the shape has long formed, so the forwards chase the ball
    // loose off his dive as they would then.
    ShapeRunFrames = 0xFFFF;
    mtSetRandomSeed(seed);
    ballKickWithCurve(kShooter, uint16_t(mtAngleTo(s.x, s.z, -13465.0f, s.aimZ)), s.speed, 0);
    // Struck as the match strikes a shot: noted as one, the touch fresh.
    ballNoteToucher(4);
    BallTouchTimer = 0.0f;
    for (int f = 0; f < 150 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        c9MatchFrame(run);
        r.t.insert(r.t.end(), {k.actionState, k.actionStep, int32_t(mtBall->pos[0]), int32_t(mtBall->pos[2])});
        r.caught |= k.actionState == GK_135_CATCH_OR_PARRY;
        r.held |= k.actionState == GK_129_HOLD_BALL && BallHolder == kKeeper;
        r.touched |= LastToucherHistory[0] == kKeeper;
        r.dived |= k.actionState == GK_138_DIVE_SAVE;
        // Its choice step leaves step 0 with the motion chosen.
        if (r.bodySaveMotion < 0 && k.actionState == GK_137_BODY_SAVE && k.actionStep != 0 && k.motion)
            r.bodySaveMotion = int(k.motion->motionId);
        if (r.firstSave < 0 && (k.actionState == GK_135_CATCH_OR_PARRY || k.actionState == GK_137_BODY_SAVE ||
                                k.actionState == GK_138_DIVE_SAVE ||
                                k.actionState == GK_141_DIVE_MID || k.actionState == GK_142_DIVE_HIGH ||
                                k.actionState == GK_143_DIVE_LOW || k.actionState == GK_150_WATCH_BALL ||
                                k.actionState == GK_159_CATCH_REACTION))
            r.firstSave = k.actionState;
        if (k.actionState == GK_138_DIVE_SAVE && !r.reachFrameSeen && k.motion && k.motion->frame >= 12.0f) {
            r.reachFrameSeen = true;
            r.diveTargetX = float(k.gkTargetX);
            r.diveTargetZ = float(k.gkTargetZ);
            r.ballAtReachX = mtBall->pos[0];
            r.ballAtReachZ = mtBall->pos[2];
        }
    }
    r.endSituation = mtGetSeqState(SEQ_1_SITUATION);
    r.seedAfter = mtGetRandomSeed();
    return r;
}

// A dive's save that keeps the ball out, back into play or round the post.
constexpr int kKeptOut = -1;

TEST(WholeMatchKeeper, CatchesShotsAtHimAndDivesAtShotsWideOfHim) {
    struct Case {
        const char* what;
        Shot shot;
        int save;     // the save he chooses
        int pushedTo;  // a dive's save: the ball pushed back into play or round the post; 0 none
                       // (kKeptOut: either of the two, by the seed)
        bool timed = true;  // a harder shot meets his hands on their way out, before the reaching frame
    };
    const Case cases[] = {
        {"a low shot at him from 14 m", {-9900.0f, 400.0f, 500.0f, 20000}, GK_135_CATCH_OR_PARRY, 0},
        {"a low shot just off his middle", {-9900.0f, 0.0f, 600.0f, 20000}, GK_135_CATCH_OR_PARRY, 0},
        {"a shot from close in", {-12000.0f, 0.0f, 0.0f, 12000}, GK_137_BODY_SAVE, SIT_1_OPEN_PLAY},
        // Set in his goal as the shot is struck, he holds his ground a moment,
        // then shuffles across square to it: from 14 m at this pace he is there
        // in time and takes these standing rather than diving.
        {"a low shot wide of him inside the post", {-9900.0f, 0.0f, 800.0f, 20000}, GK_135_CATCH_OR_PARRY, 0},
        {"a low shot nearer the post", {-9900.0f, 0.0f, 900.0f, 20000}, GK_135_CATCH_OR_PARRY, 0},
        {"a low shot less wide of him", {-9900.0f, 0.0f, 700.0f, 20000}, GK_135_CATCH_OR_PARRY, 0},
        // Struck from out to the side and running across the goal, it leaves
        // him no time to get behind it: he dives sideways.
        {"a low shot across him from the side", {-9900.0f, 1500.0f, 800.0f, 20000}, GK_138_DIVE_SAVE, SIT_1_OPEN_PLAY},
        {"a low shot across him nearer the post", {-9900.0f, 1500.0f, 900.0f, 20000}, GK_138_DIVE_SAVE, SIT_1_OPEN_PLAY},
        // Harder ones he meets coming out to narrow the angle, and from there
        // the low dive is the one that gets down to them.
        {"a harder low shot inside the post", {-9900.0f, 0.0f, 800.0f, 24000}, GK_143_DIVE_LOW, kKeptOut},
        {"a fast low shot less wide of him", {-9900.0f, 0.0f, 700.0f, 30000}, GK_143_DIVE_LOW, SIT_4_CORNER},
        {"a fast low shot wide of him", {-9900.0f, 0.0f, 850.0f, 30000}, GK_143_DIVE_LOW, 0},
        {"a fast low shot a little nearer him", {-9900.0f, 0.0f, 800.0f, 30000}, GK_143_DIVE_LOW, SIT_4_CORNER},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 4u}) {
            const Trace r = shoot(c.shot, seed);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(r.firstSave, c.save) << c.what << ", seed " << seed;
            if (c.save == GK_135_CATCH_OR_PARRY) {
                EXPECT_TRUE(r.caught) << c.what << ", seed " << seed;
                EXPECT_TRUE(r.touched) << c.what << ", seed " << seed;
                EXPECT_TRUE(r.held) << c.what << ", seed " << seed << ": he holds the ball";
                EXPECT_EQ(r.endSituation, SIT_1_OPEN_PLAY) << c.what << ", seed " << seed << ": no goal";
                EXPECT_FALSE(r.dived) << c.what << ", seed " << seed;
            } else if (c.save == GK_138_DIVE_SAVE) {
                EXPECT_TRUE(r.dived) << c.what << ", seed " << seed;
                EXPECT_FALSE(r.caught) << c.what << ", seed " << seed;
                ASSERT_TRUE(r.reachFrameSeen) << c.what << ", seed " << seed;
                // The target is a point of the ball's way in front of the
                // goal line, off his middle towards the shot's side.
                EXPECT_GT(r.diveTargetX, -13465.0f) << c.what;
                EXPECT_LT(r.diveTargetX, c.shot.x) << c.what;
                EXPECT_GT(r.diveTargetZ, 256.0f) << c.what;
                EXPECT_GT(r.diveTargetZ, std::min(c.shot.z, c.shot.aimZ)) << c.what;
                EXPECT_LT(r.diveTargetZ, std::max(c.shot.z, c.shot.aimZ)) << c.what;
                if (c.timed) {
                    EXPECT_NEAR(r.ballAtReachX, r.diveTargetX, 64.0f) << c.what << ", seed " << seed << ": the dive's timing";
                    EXPECT_NEAR(r.ballAtReachZ, r.diveTargetZ, 64.0f) << c.what << ", seed " << seed;
                }
            } else if (c.save == GK_137_BODY_SAVE) {
                EXPECT_EQ(r.bodySaveMotion, 310) << c.what << ", seed " << seed << ": the low ball straight at him";
                EXPECT_FALSE(r.caught) << c.what << ", seed " << seed;
                EXPECT_FALSE(r.dived) << c.what << ", seed " << seed;
            } else {
                EXPECT_FALSE(r.caught) << c.what << ", seed " << seed;
                EXPECT_EQ(r.bodySaveMotion, -1) << c.what << ", seed " << seed;
            }
            if (c.pushedTo) {
                // His hands reach the ball out across him: no goal.
                EXPECT_TRUE(r.touched) << c.what << ", seed " << seed << ": the dive reaches the ball";
                if (c.pushedTo == kKeptOut)
                    EXPECT_TRUE(r.endSituation == SIT_1_OPEN_PLAY || r.endSituation == SIT_4_CORNER)
                        << c.what << ", seed " << seed << ": ended in " << int(r.endSituation);
                else
                    EXPECT_EQ(r.endSituation, c.pushedTo) << c.what << ", seed " << seed;
            }
            const Trace again = shoot(c.shot, seed);
            EXPECT_TRUE(again.t == r.t) << c.what << ", seed " << seed << ": the replay differs";
            EXPECT_EQ(again.seedAfter, r.seedAfter) << c.what << ", seed " << seed;
        }
    }
}

}  // namespace
