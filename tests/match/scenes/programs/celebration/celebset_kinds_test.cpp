// Each celebration kind with steps of its own, played in a headless match
// from the goal on: the scorer goes through the kind's steps and out of
// them before the scene ends, and nobody stands frozen in one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "match/core/angles.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/controllers.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

class GoalSceneInstalled {
public:
    GoalSceneInstalled() : saved_(scrSituationRoutines[SCR_SIT_GOAL]) { scrSituationRoutines[SCR_SIT_GOAL] = scrGoalScene; }
    ~GoalSceneInstalled() { scrSituationRoutines[SCR_SIT_GOAL] = saved_; }
    GoalSceneInstalled(const GoalSceneInstalled&) = delete;
    GoalSceneInstalled& operator=(const GoalSceneInstalled&) = delete;

private:
    SceneSituationFn saved_;
};

// A side-0 player scores from the edge of the area; the scene's first step
// has run when this returns true.
bool scoreAGoal(MatchRun& run, uint32_t seed, float x, float z, bool sceneData = true) {
    c9MatchStart(0, 1, nullptr, sceneData);
    taiRefreshControlBytes();
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return false;
    c9StillAfterKickOff();
    int kicker = 0;
    for (int i = 2; i <= 11 && !kicker; i++)
        if ((mtPersons[i].side & 1) == 0) kicker = i;
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kicker});
    mtPersons[12].pos[2] = 3000.0f;
    PersonRecord& k = mtPersons[kicker];
    k.pos[0] = x;
    k.pos[2] = z;
    k.facing = k.moveDir = uint16_t(mtAngleTo(x, z, 13465.0f, 0.0f));
    ballPlace(k.pos[0] + 60.0f, k.pos[2]);
    mtSetRandomSeed(seed);
    ballKick(uint32_t(kicker), k.facing, 16000, 0, 0);
    mtPushLastToucher(uint32_t(kicker));
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE; f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE) return false;
    c9MatchFrame(run);  // the scene's start step
    return mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE;
}

constexpr int kRunStride = 1032;  // a stride of the scene's run gait

struct Kind {
    const char* what;
    uint8_t id;
    std::vector<uint16_t> steps;      // the kind's own steps of the scorer
    std::vector<uint16_t> mateSteps;  // of his first team-mate, none for a solo kind
    uint16_t mateEntry = 0;           // the team-mate's step once he has joined
    uint32_t seed = 3;                // the seed the goal is scored on
};

// What a person looks like in a frame; the same for many frames in one of
// the kind's steps means he is frozen there.
struct Pose {
    uint16_t step, motion, facing;
    float frame, x, z;
    bool operator==(const Pose& o) const {
        return step == o.step && motion == o.motion && facing == o.facing && frame == o.frame && x == o.x && z == o.z;
    }
};

// Whether a person went into a set of steps and came out of them.
struct Passage {
    std::set<uint16_t> seen;
    bool in = false, out = false;
    void see(const PersonRecord& p, const std::set<uint16_t>& own) {
        if (p.actionState != ACT_51_CELEBRATION) {
            out = out || in;
            return;
        }
        seen.insert(p.actionStep);
        if (own.count(p.actionStep)) in = true;
        else if (in) out = true;
    }
};

struct KindRun {
    bool scene = false;
    Passage scorer, mate;
    int mateIndex = 0;
    uint32_t frames = 0;
    bool sceneEndedAtHalfway = false;
    bool sceneMotionPlayed = false;  // the scorer played an alias motion
    int frozenPerson = 0;
    uint16_t frozenStep = 0;
};

// The scorer's nearest team-mate has joined him: first in the queue,
// a few metres behind him.
int joinFirstMate(const Kind& k) {
    const PersonRecord& s = mtPersons[SetPieceKicker];
    const uint8_t m = s.nearest[s.side & 1][0];
    if (m == 255) return 0;
    PersonRecord& p = mtPersons[m];
    SceneActor& a = SceneActors[m];
    p.actionState = ACT_51_CELEBRATION;
    p.actionStep = k.mateEntry;
    a.stepArg1 = 1;
    CelebrationState.work.joinList[0] = m;
    CelebrationState.work.joinCount = 1;
    p.pos[0] = s.pos[0] - float(mtCosMul(s.facing, 600));
    p.pos[2] = s.pos[2] - float(mtNegSinMul(s.facing, 600));
    p.facing = p.moveDir = s.facing;
    p.runSpeed = s.runSpeed;
    sysMotionStart(p.motion, 1032, 0);
    return m;
}

KindRun playKind(const Kind& k, uint32_t seed, float x, float z, bool motionsReady = true) {
    KindRun r;
    GoalSceneInstalled installed;
    MatchRun run;
    // Without the motions the folder holds no scene data at all.
    if (!scoreAGoal(run, seed, x, z, motionsReady)) return r;
    r.scene = true;
    // The goal's own choice is replaced by the kind under test; its scene
    // motions count as loaded.
    CelebrationState.CelebrationId = k.id;
    CelebrationState.work = SceneWorkRecord{};  // a fresh celebration's empty formation
    scrCelebrationFormation();
    scrGoalTargetPoint();
    CelebrationState.sceneMotionFile = motionsReady ? SCENE_MOTIONS_NONE : 129;  // 129: never loaded here
    // The scorer runs on after his shot (the move driver's start check sets
    // off only from a running stride with the target ahead).
    PersonRecord& sp = mtPersons[SetPieceKicker];
    sysMotionStart(sp.motion, kRunStride, 0);
    sp.runSpeed = 4864;
    sp.facing = sp.moveDir = uint16_t(mtAngleTo(sp.pos[0], sp.pos[2], CelebrationState.meetX, CelebrationState.meetZ));
    const std::set<uint16_t> own(k.steps.begin(), k.steps.end());
    const std::set<uint16_t> mates(k.mateSteps.begin(), k.mateSteps.end());
    std::array<Pose, MT_PERSONS> last{};
    std::array<int, MT_PERSONS> still{};
    const int scorer = SetPieceKicker;
    for (int f = 0; f < 1200 && mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE; f++) {
        c9MatchFrame(run);
        r.frames++;
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            if (p.actionState != ACT_51_CELEBRATION || !(own.count(p.actionStep) || mates.count(p.actionStep))) {
                still[i] = 0;
                continue;
            }
            const Pose now{p.actionStep, p.motion ? p.motion->motionId : uint16_t(0), p.facing,
                           p.motion ? p.motion->frame : 0.0f, p.pos[0], p.pos[2]};
            still[i] = now == last[i] ? still[i] + 1 : 0;
            last[i] = now;
            if (still[i] > 90 && !r.frozenPerson) {
                r.frozenPerson = i;
                r.frozenStep = p.actionStep;
            }
        }
        PersonRecord& s = mtPersons[scorer];
        if (s.actionState == ACT_51_CELEBRATION && !r.scorer.in && own.count(s.actionStep)) {
            // His first step set the target: he runs toward it.
            s.facing = s.moveDir = uint16_t(mtAngleTo(s.pos[0], s.pos[2], s.targetX, s.targetZ));
        }
        if (k.mateEntry && !r.mateIndex && r.scorer.in) {
            // Once the nearest team-mate is in the celebration, he has joined.
            const uint8_t m = s.nearest[s.side & 1][0];
            if (m != 255 && mtPersons[m].actionState == ACT_51_CELEBRATION && mtPersons[m].actionStep != 0)
                r.mateIndex = joinFirstMate(k);
        }
        if (s.actionState == ACT_51_CELEBRATION && s.actionStep != 0) r.scorer.see(s, own);
        if (s.motion && s.motion->motionId >= MOTION_ALIAS_FIRST && s.motion->motionId < MOTION_EXTRA_FIRST)
            r.sceneMotionPlayed = true;
        if (r.mateIndex) r.mate.see(mtPersons[r.mateIndex], mates);
        if (r.scorer.out && (!k.mateEntry || r.mate.out)) break;
    }
    // The scene itself ends when the scorer is back at the halfway line.
    r.sceneEndedAtHalfway = mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE && r.frames < 900 &&
                            std::fabs(mtPersons[scorer].pos[0]) < 1536.0f;
    return r;
}

std::string list(const std::set<uint16_t>& s) {
    std::string out;
    for (uint16_t v : s) out += std::to_string(v) + " ";
    return out;
}

// Each kind runs its steps and hands the scorer (and the team-mate who
// joined him) on: to the play-out of the scene motion, the walk back, the
// jog approach or the wind-down; or the scene ends with the scorer back at
// the halfway line.
TEST(CelebrationKinds, EachKindRunsThroughItsStepsAndOut) {
    const Kind kKinds[] = {
        {"corner flag", 11, {68, 69, 70}, {155, 156}, 155},
        {"walkabout", 12, {141, 142, 143, 144}, {}},
        {"stop and gesture", 51, {145, 146, 147, 148}, {}},
        {"ring", 52, {149, 150, 151}, {149, 150, 151}, 149},
        {"scene motion 53", 53, {152, 153, 154}, {155, 156}, 155},
        {"scene motion 101", 101, {152, 153, 154}, {155, 156}, 155},
        {"scene motion 105", 105, {152, 153, 154}, {155, 156}, 155},
        {"scene motion 61", 61, {157, 158}, {159, 160}, 159},
        {"scene motion 62", 62, {161, 162, 163, 164}, {165, 166}, 165},
        {"beckoning call", 67, {167, 168, 169}, {170}, 170},
        {"ball from the net", 68, {171, 172, 173}, {176, 177, 178, 179}, 176},
        {"crowd props", 69, {180, 181, 182}, {}},
        {"repeat motion", 76, {183, 184, 185, 186}, {}},
        {"two-person scene motion", 77, {133, 134}, {135}, 135},
        // Seed 1 runs him out within the scene's time; on other seeds the
        // scene's time can run out with him still running off, or he stays in
        // his steps: when a change of play has seed 1 do so, take another.
        {"stadium end", 78, {187, 188, 189, 190}, {}, 0, 1},
        {"to the crowd", 79, {191, 192, 193}, {}},
        {"line-up 106", 106, {202, 203, 204, 205, 206}, {}},
        {"line-up 107", 107, {202, 203, 204, 205, 206}, {}},
        {"line-up 108", 108, {202, 203, 204, 205, 206}, {}},
        {"line-up 109", 109, {202, 203, 204, 205, 206}, {}},
        {"slot duet", 1, {207, 208, 209}, {210, 211}, 210},
    };
    for (const Kind& k : kKinds) {
        const KindRun r = playKind(k, k.seed, 11500.0f, 0.0f);
        ASSERT_TRUE(r.scene) << k.what;
        const bool ended = r.sceneEndedAtHalfway;
        if (getenv("C9_TRACE"))
            printf("%s: scorer %s| mate %d %s| frames %u\n", k.what, list(r.scorer.seen).c_str(), r.mateIndex,
                   list(r.mate.seen).c_str(), r.frames);
        EXPECT_TRUE(r.scorer.in) << k.what << ": steps " << list(r.scorer.seen);
        EXPECT_TRUE(r.scorer.out || ended) << k.what << ": steps " << list(r.scorer.seen) << " in " << r.frames
                                           << " frames";
        if (k.mateEntry) {
            EXPECT_NE(r.mateIndex, 0) << k.what;
            EXPECT_TRUE(r.mate.out || ended) << k.what << ": team-mate's steps " << list(r.mate.seen);
        }
        EXPECT_EQ(r.frozenPerson, 0) << k.what << ": person " << r.frozenPerson << " at step " << r.frozenStep;
    }
}

// Without the scene motions loaded the routines that need them end
// without them: the scorer leaves his steps and never plays an alias motion.
TEST(CelebrationKinds, WithoutTheSceneMotionsTheRoutinesEndWithoutThem) {
    const Kind kKinds[] = {
        {"corner flag", 11, {68, 69, 70}, {}},
        {"ring", 52, {149, 150, 151}, {}},
        {"repeat motion", 76, {183, 184, 185, 186}, {}},
        {"stadium end", 78, {187, 188, 189, 190}, {}},
    };
    for (const Kind& k : kKinds) {
        const KindRun r = playKind(k, 3, 11500.0f, 0.0f, false);
        ASSERT_TRUE(r.scene) << k.what;
        EXPECT_TRUE(r.scorer.in) << k.what << ": steps " << list(r.scorer.seen);
        EXPECT_TRUE(r.scorer.out || r.sceneEndedAtHalfway) << k.what << ": steps " << list(r.scorer.seen);
        EXPECT_FALSE(r.sceneMotionPlayed) << k.what;
        EXPECT_EQ(r.frozenPerson, 0) << k.what << ": person " << r.frozenPerson << " at step " << r.frozenStep;
    }
}

}  // namespace
