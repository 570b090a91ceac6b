// Whole celebrations in a headless match: a goal starts the goal scene,
// whose start lays out the celebration given; from then on the scene only
// steps the players and never ends by itself, so each player of the scoring
// side must come back to the match by his own celebration steps: the walk
// home that hands him back once he stops at his kick-off place. The
// conceding side reacts until the scene ends the celebration: its players
// stay in their reaction steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/formation.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/goal.h"
#include "match/teamai/goalline.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

uint8_t gCelebration = 0;

// The goal scene's start with the celebration given, then only its
// per-frame work on the players.
void sceneWithoutEnd() {
    if (mtGetSeqState(2) == 0) {
        scrGoalScene();
        CelebrationState.CelebrationId = gCelebration;
        CelebrationState.sceneMotionFile = scrGoalMotionSet(gCelebration);
        scrCelebrationFormation();
        scrGoalTargetPoint();
        return;
    }
    scrGoalStepPersons();
    GoalSceneFrame++;
}

class SceneInstalled {
public:
    explicit SceneInstalled(SceneSituationFn fn) : saved_(scrSituationRoutines[SCR_SIT_GOAL]) {
        scrSituationRoutines[SCR_SIT_GOAL] = fn;
    }
    ~SceneInstalled() { scrSituationRoutines[SCR_SIT_GOAL] = saved_; }
    SceneInstalled(const SceneInstalled&) = delete;
    SceneInstalled& operator=(const SceneInstalled&) = delete;

private:
    SceneSituationFn saved_;
};

struct Outcome {
    bool scored = false;
    int celebrated = 0;  // players of the scoring side seen in the celebration state
    int walkedBack = 0;  // of those, players handed back by the walk home
    float farthest = 0;  // the largest distance from his place at that moment
    int conceding = 0;   // players of the other side seen in the celebration state
    int reacting = 0;    // of those, players still in the conceding side's steps at the end
    std::string left, far, notReacting;
};

// The conceding side's reaction steps.
constexpr uint16_t kConcedeFirst = 106, kConcedeLast = 128;

Outcome celebrate(uint8_t celebration, uint32_t seed, int cap) {
    Outcome o;
    gCelebration = celebration;
    SceneInstalled installed(sceneWithoutEnd);
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 3000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == SIT_OPEN_PLAY); f++) c9MatchFrame(run);
    if (mtGetSeqState(1) != SIT_OPEN_PLAY) return o;
    c9StillAfterKickOff();
    int kicker = 0;
    for (int i = 2; i <= 11 && !kicker; i++)
        if ((mtPersons[i].side & 1) == 0) kicker = i;
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kicker});
    mtPersons[12].pos[2] = 3000.0f;
    PersonRecord& k = mtPersons[kicker];
    k.pos[0] = 11000.0f;
    k.pos[2] = 0.0f;
    k.facing = k.moveDir = 0;
    ballPlace(k.pos[0] + 60.0f, 0.0f);
    mtSetRandomSeed(seed);
    ballKick(uint32_t(kicker), 0, 16000, 0, 0);
    mtPushLastToucher(uint32_t(kicker));
    for (int f = 0; f < 600 && mtGetSeqState(1) != SIT_SCRIPTED_STOPPAGE; f++) c9MatchFrame(run);
    if (mtGetSeqState(1) != SIT_SCRIPTED_STOPPAGE) return o;
    o.scored = true;
    uint32_t seen = 0, back = 0;
    uint16_t step[23] = {};
    float gap[23] = {};
    for (int f = 0; f < cap; f++) {
        for (int i = 1; i <= 22; i++) step[i] = mtPersons[i].actionState == CELEB_STATE ? mtPersons[i].actionStep : 0;
        c9MatchFrame(run);
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            if (p.actionState == CELEB_STATE) seen |= 1u << i;
            if (step[i] == 132 && p.actionState != CELEB_STATE && !((back >> i) & 1)) {
                back |= 1u << i;
                float hx, hz;
                scrHomePlace(scrGetContext(uint32_t(i)), &hx, &hz);
                gap[i] = std::hypot(p.pos[0] - hx, p.pos[2] - hz);
            }
        }
        if (getenv("CELEB_TRACE") && f % atoi(getenv("CELEB_TRACE")) == 0) {
            for (int i = 1; i <= 22; i++) {
                const PersonRecord& p = mtPersons[i];
                fprintf(stderr,
                        "f%d p%d st%d.%d pos(%.0f,%.0f) tgt(%.0f,%.0f) spd%d mr%d ph%d gait%d mot%d fr%.0f/%d "
                        "mode%d fl%x k%d me%d\n",
                        f, i, p.actionState, p.actionStep, p.pos[0], p.pos[2], p.targetX, p.targetZ, p.runSpeed,
                        SceneActors[i].moveResult, SceneActors[i].movePhase, SceneActors[i].gait,
                        p.motion ? p.motion->motionId : -1, p.motion ? p.motion->frame : -1.0f,
                        p.motion ? sysMotionLength(p.motion->motionId) : 0, p.subStep,
                        unsigned(SceneActors[i].moveFlags), SceneActors[i].work111, SceneActors[i].moveEndMotion);
            }
        }
        uint32_t scoring = 0;
        for (int i = 1; i <= 22; i++)
            if ((mtPersons[i].team & 1) == (mtPersons[kicker].team & 1)) scoring |= 1u << i;
        if (f > 60 && (back & scoring) == (seen & scoring)) break;
    }
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        if ((p.team & 1) != (mtPersons[kicker].team & 1)) {
            if (!((seen >> i) & 1)) continue;
            o.conceding++;
            if (p.actionState == CELEB_STATE && p.actionStep >= kConcedeFirst && p.actionStep <= kConcedeLast)
                o.reacting++;
            else
                o.notReacting += std::to_string(i) + ":" + std::to_string(p.actionState) + "." +
                                 std::to_string(p.actionStep) + " ";
            continue;
        }
        o.celebrated += (seen >> i) & 1;
        o.walkedBack += (back >> i) & 1;
        if (((seen >> i) & 1) && !((back >> i) & 1))
            o.left += std::to_string(i) + ":" + std::to_string(mtPersons[i].actionState) + "." +
                      std::to_string(mtPersons[i].actionStep) + " ";
        if ((back >> i) & 1) {
            o.farthest = std::max(o.farthest, gap[i]);
            if (gap[i] > 1024.0f) o.far += std::to_string(i) + ":" + std::to_string(int(gap[i])) + " ";
        }
    }
    return o;
}

// Each kind of celebration: the after-celebration, the scorer's runs, the
// group routines, the solo kinds and those whose steps are built elsewhere.
//
// Disabled until the move driver carries a walking person to his target
// with the generated motion bank. As it stands:
// - a walk home's speed falls to nothing short of home, and with bit 0 set
//   the driver takes the standstill for an arrival (move result 5): the
//   person is handed back thousands of units from his place;
// - a person slowed by the speed-up motions' stand-ins moves on at speed
//   200 (a few units a second) and does not get home within the run;
// - a running team-mate sent off with the start check held (bit 4) but
//   unable to pass it stays in phase 1 for good, and his match motion runs
//   him off the pitch;
// - so does the scorer of a routed run: the start holds him for the start
//   check, and while he waits there (move result 1) the route puts his
//   target 1024 ahead, short of the 3072 the check wants. He comes into the
//   celebration in his kick's motion 362 at the speed he kicked with (7467
//   here), and nothing in phase 1 changes his speed: he runs on off the
//   pitch. His run-off motion's movement table plays no part in it: the
//   scene playback moves bank motions only from 749 up;
// - the scorer of the group routines 8, 9 and 10 (entry steps 46, 56, 73)
//   gets gait 5 with the start check held, and gait 5 has no variety pool
//   in any kind: his check never passes (the road's seed 1 scorer stands
//   the whole scene in his shot's motion 213);
// CELEB_ONLY=<id> runs one celebration, CELEB_TRACE=<n> prints every
// person each n frames.
TEST(WholeCelebration, DISABLED_EveryPlayerWalksBackToHisPlace) {
    struct Case { uint8_t id; const char* what; };
    const Case kCases[] = {
        {0, "after-celebration"}, {3, "run along the goal line"}, {4, "run and duo"},
        {7, "group routine of two"}, {8, "group routine of three"}, {9, "group routine 9"},
        {10, "group routine 10"}, {14, "solo at a foot position"}, {24, "solo inside a distance"},
        {41, "solo with the gesture run"}, {30, "solo walk to the point"}, {31, "after a set piece"},
        {52, "dance: ten may join"}, {68, "the ball from the net"}, {13, "solo 13"}, {48, "solo twice"},
    };
    for (const Case& c : kCases) {
        if (getenv("CELEB_ONLY") && atoi(getenv("CELEB_ONLY")) != c.id) continue;
        const Outcome o = celebrate(c.id, 3, 90 * 60);
        ASSERT_TRUE(o.scored) << c.what;
        EXPECT_GE(o.celebrated, 10) << c.what;
        EXPECT_EQ(o.walkedBack, o.celebrated) << c.what << ": left " << o.left;
        EXPECT_GE(o.conceding, 10) << c.what;
        EXPECT_EQ(o.reacting, o.conceding) << c.what << ": " << o.notReacting;
        EXPECT_LE(o.farthest, 1024.0f) << c.what << ": " << o.far;
    }
}

}  // namespace
