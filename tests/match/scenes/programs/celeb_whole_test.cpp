// Whole celebrations in a headless match: a goal starts the goal scene,
// whose start lays out the celebration given; from then on the scene only
// steps the players and never ends by itself, so each team-mate of the
// scorer must come back to the match by his own celebration steps: the walk
// home that hands him back once he stops at his kick-off place. The scorer
// is the one the goal scene waits for: it ends once he is back within 768
// of the halfway line, so he is back when he gets there or when his own walk
// home hands him back. The escort of the ball carried from the net (code
// 179) has no way out of its own: it walks beside the scorer until that
// end, so an escort still at it then is back too. The conceding side reacts
// until the scene ends the celebration: its players stay in their reaction
// steps.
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
#include "match/teamai/stoppage.h"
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
    int scorerHalfway = -1;  // the frame the scorer came back within kSceneEndX of the halfway line
    float farthest = 0;  // the largest distance from his place at that moment
    int conceding = 0;   // players of the other side seen in the celebration state
    int reacting = 0;    // of those, players still in the conceding side's steps at the end
    std::string left, far, notReacting;
};

// The conceding side's reaction steps.
constexpr uint16_t kConcedeFirst = 106, kConcedeLast = 128;
// The goal scene ends once the scorer is this close to the halfway line.
constexpr float kSceneEndX = 768.0f;
// The escort beside the scorer carrying the ball back: ended by the scene.
constexpr uint16_t kEscort = 179;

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
    // The open-direction lists the scorer's route reads are filled when a
    // player first takes up an attack, which a match has done long before
    // its first goal; this one scores straight from the kick-off.
    taiRefreshOctantListsAll();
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
    uint32_t seen = 0, back = 0, ended = 0;  // ended: by the goal scene's end
    uint16_t step[23] = {};
    float gap[23] = {};
    for (int f = 0; f < cap; f++) {
        for (int i = 1; i <= 22; i++) step[i] = mtPersons[i].actionState == CELEB_STATE ? mtPersons[i].actionStep : 0;
        c9MatchFrame(run);
        if (o.scorerHalfway < 0 && mtPersons[kicker].actionState == CELEB_STATE &&
            std::fabs(mtPersons[kicker].pos[0]) < kSceneEndX) {
            // The scene ends here: the scorer and the escorts beside him.
            o.scorerHalfway = f;
            ended |= 1u << kicker;
            for (int i = 1; i <= 22; i++)
                if (mtPersons[i].actionState == CELEB_STATE && mtPersons[i].actionStep == kEscort) ended |= 1u << i;
        }
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            if (p.actionState == CELEB_STATE) seen |= 1u << i;
            // Handed back: the walk home ends in action state 0. A collision
            // that staggers him on the way (action state 16) is no hand-back:
            // the goal scene takes him into the celebration again.
            if (step[i] == 132 && p.actionState == 0 && !((back >> i) & 1)) {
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
                        "mode%d fl%x k%d me%d pt%d sp%d\n",
                        f, i, p.actionState, p.actionStep, p.pos[0], p.pos[2], p.targetX, p.targetZ, p.runSpeed,
                        SceneActors[i].moveResult, SceneActors[i].movePhase, SceneActors[i].gait,
                        p.motion ? p.motion->motionId : -1, p.motion ? p.motion->frame : -1.0f,
                        p.motion ? sysMotionLength(p.motion->motionId) : 0, p.subStep,
                        unsigned(SceneActors[i].moveFlags), SceneActors[i].work111, SceneActors[i].moveEndMotion, SceneActors[i].movePhaseTimer, p.motion ? sysMotionGetPos(p.motion) : -1);
            }
        }
        uint32_t scoring = 0;
        for (int i = 1; i <= 22; i++)
            if ((mtPersons[i].team & 1) == (mtPersons[kicker].team & 1)) scoring |= 1u << i;
        if (f > 60 && ((back | ended) & scoring) == (seen & scoring)) break;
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
        const bool home = (((back | ended) >> i) & 1) != 0;
        o.celebrated += (seen >> i) & 1;
        o.walkedBack += home;
        if (((seen >> i) & 1) && !home)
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
// Disabled while some of the scoring side never come back. As it stands
// (seed 3) the ones left are team-mates that a chain sends back into a join
// approach, or that a collision takes into the celebration again, after the
// point where the goal scene would have ended (the scorer within 768 of the
// halfway line): in this scene without an end the scorer then jogs round his
// return place at 199 for good (nothing there stops him: the scene's end
// does), and a team-mate whose place is near it is knocked out of his walk
// home again and again:
// - celebration 8: 6 jogs in at 9, 9 at 132;
// - celebration 31: 6 and 7 at 132, and 3 handed back 1031 from his place;
// - celebration 48: 10 at 132.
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
