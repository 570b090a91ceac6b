// The goal scene in a headless match: a shot into the net starts it, the
// players celebrate in the celebration state, and the match goes on through
// the replay to the kick-off; the same seed plays the same scene.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <vector>

#include "match/core/angles.h"
#include "runtime/motion.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/controllers.h"
#include "match/teamai/goalline.h"
#include "match/teamai/settle.h"
#include "match/core/scenebytes.h"
#include "match/scenes/framework/personroutines.h"
#include "platform/win32/pad.h"
#include "support/match.h"

namespace {

// Situation 7 runs the goal scene for as long as the guard lives (the match
// set-up fills the hook words, not the routines behind them).
class GoalSceneInstalled {
public:
    GoalSceneInstalled() : saved_(scrSituationRoutines[SCR_SIT_GOAL]) { scrSituationRoutines[SCR_SIT_GOAL] = scrGoalScene; }
    ~GoalSceneInstalled() { scrSituationRoutines[SCR_SIT_GOAL] = saved_; }
    GoalSceneInstalled(const GoalSceneInstalled&) = delete;
    GoalSceneInstalled& operator=(const GoalSceneInstalled&) = delete;

private:
    SceneSituationFn saved_;
};

struct GoalRun {
    bool scene = false, replay = false, kickoff = false, playResumed = false;
    int leftCelebrating = 0;
    bool handedBack = false;
    int stillInScene = 0;  // players left in the scene's state or resume byte at the hand-over
    int scorer = 0;
    uint32_t sceneFrames = 0;  // frames in situation 7
    uint32_t celebrants = 0;   // players seen in the celebration state
    uint8_t celebration = CELEB_ID_NONE;
    std::vector<int32_t> trace;  // per scene frame: each player's state, step and position
    uint32_t seedAfter = 0;
};

// A side-0 player (attacking +x) shoots from the edge of the area into the
// net; the keeper stands aside.
GoalRun shootIntoTheNet(uint32_t seed, int maxSceneFrames = 1500) {
    GoalRun g;
    GoalSceneInstalled installed;
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
    c9StillAfterKickOff();
    int kicker = 0;
    for (int i = 2; i <= 11 && !kicker; i++)
        if ((mtPersons[i].side & 1) == 0) kicker = i;
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kicker});
    PersonRecord& keeper = mtPersons[12];
    keeper.pos[2] = 3000.0f;
    PersonRecord& k = mtPersons[kicker];
    k.pos[0] = 11500.0f;
    k.pos[2] = 0.0f;
    k.facing = k.moveDir = 0;
    ballPlace(k.pos[0] + 60.0f, 0.0f);
    mtSetRandomSeed(seed);
    ballKick(uint32_t(kicker), 0, 16000, 0, 0);
    mtPushLastToucher(uint32_t(kicker));
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE; f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE) return g;
    g.scene = true;
    g.scorer = SetPieceKicker;
    uint32_t seen = 0;
    for (int f = 0; f < maxSceneFrames; f++) {
        c9MatchFrame(run);
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (s == SIT_7_SCRIPTED_STOPPAGE) {
            g.sceneFrames++;
            g.celebration = CelebrationState.CelebrationId;
            for (int i = 1; i <= 22; i++) {
                const PersonRecord& p = mtPersons[i];
                if (p.actionState == ACT_51_CELEBRATION) seen |= 1u << i;
                g.trace.push_back(p.actionState * 1000 + p.actionStep);
                g.trace.push_back(int32_t(p.pos[0]));
                g.trace.push_back(int32_t(p.pos[2]));
            }
        }
        if (s != SIT_7_SCRIPTED_STOPPAGE && !g.handedBack) {
            // The hand-over returns every player to the match's states, with
            // the resume byte the follow-on code borrowed reading none again.
            g.handedBack = true;
            for (int i = 1; i <= 22; i++)
                g.stillInScene += mtPersons[i].actionState == ACT_51_CELEBRATION || mtPersons[i].resumeState != MT_RESUME_NONE;
        }
        if (s == SIT_11_REPLAY) g.replay = true;
        if (s == SIT_0_KICKOFF) {
            g.kickoff = true;
            break;
        }
    }
    // The kick-off takes everybody back: nobody is left celebrating once it is taken.
    for (int f = 0; g.kickoff && f < 3600 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; f++) c9MatchFrame(run);
    g.playResumed = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    for (int i = 1; i <= 22; i++) g.leftCelebrating += mtPersons[i].actionState == ACT_51_CELEBRATION;
    for (int i = 1; i <= 22; i++) g.celebrants += (seen >> i) & 1;
    g.seedAfter = mtGetRandomSeed();
    return g;
}

TEST(GoalSceneInMatch, RunsFromTheGoalThroughTheReplayToTheKickOff) {
    const GoalRun g = shootIntoTheNet(3);
    ASSERT_TRUE(g.scene) << "the shot scored";
    EXPECT_EQ(OwnGoalFlag, 0);
    EXPECT_LT(g.celebration, CELEB_ID_NONE);
    // Fifteen seconds at most, then the fade out (16 a frame: 16 frames) and
    // the hand-over.
    EXPECT_GT(g.sceneFrames, 60u);
    EXPECT_LE(g.sceneFrames, 15u * 60u + 20u);
    EXPECT_TRUE(g.replay);
    EXPECT_TRUE(g.kickoff);
    // Both teams celebrate or react: every player on the pitch took part.
    EXPECT_GE(g.celebrants, 20u);
    EXPECT_TRUE(g.handedBack);
    EXPECT_EQ(g.stillInScene, 0);
    EXPECT_TRUE(g.playResumed);
    EXPECT_EQ(g.leftCelebrating, 0);
}

TEST(GoalSceneInMatch, TheSameSeedPlaysTheSameScene) {
    const GoalRun a = shootIntoTheNet(11);
    const GoalRun b = shootIntoTheNet(11);
    ASSERT_TRUE(a.scene);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.celebration, b.celebration);
    EXPECT_EQ(a.sceneFrames, b.sceneFrames);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

// How the run (step 2) ends: at once on the skip button, at half the length
// after an own goal, at the full length, or when the scorer is back at the
// halfway line. Each case steps the scene itself from a frame of the run.
TEST(GoalSceneInMatch, EndOfTheRun) {
    struct Case {
        const char* what;
        bool skip, ownGoal;
        int32_t fromEnd;  // frames before the length (before half of it for an own goal)
        float scorerX;
        bool ends;
    };
    const Case kCases[] = {
        {"skip", true, false, 400, 9000.0f, true},
        {"one frame before the length", false, false, 1, 9000.0f, false},
        {"at the length", false, false, 0, 9000.0f, true},
        {"own goal before half the length", false, true, 1, 9000.0f, false},
        {"own goal at half the length", false, true, 0, 9000.0f, true},
        {"own goal ignores the halfway line", false, true, 300, 700.0f, false},
        {"scorer back at the halfway line", false, false, 300, -767.0f, true},
        {"scorer just short of it", false, false, 300, 768.0f, false},
    };
    for (const Case& c : kCases) {
        GoalSceneInstalled installed;
        const GoalRun g = shootIntoTheNet(3, 90);
        ASSERT_TRUE(g.scene) << c.what;
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_7_SCRIPTED_STOPPAGE) << c.what;
        ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), GOAL_SCENE_2_RUN) << c.what;
        OwnGoalFlag = c.ownGoal;
        const uint32_t end = c.ownGoal ? GoalSceneLength / 2 : GoalSceneLength;
        GoalSceneFrame = uint32_t(int32_t(end) - c.fromEnd);
        MatchSkipByte = 0;
        SceneSkipPads = 1;
        for (PadRecord& r : padRecords) r.pressed = 0;
        padRecords[0].pressed = c.skip ? 0x8 : 0;
        // The players are stepped before the end test: the scorer stands and
        // faces away from the halfway line, so his first step from a stand
        // cannot carry him over it.
        PersonRecord& s = mtPersons[g.scorer];
        s.pos[0] = c.scorerX;
        s.runSpeed = 0;
        s.facing = s.moveDir = 0;
        scrGoalScene();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.ends ? GOAL_SCENE_3_FADE_OUT : GOAL_SCENE_2_RUN) << c.what;
        EXPECT_EQ(MatchSkipByte, c.skip ? 1 : 0) << c.what;
        padRecords[0].pressed = 0;
    }
    OwnGoalFlag = 0;
}

// The keepers at the scene's first step of the players: one turned away from
// his goal and standing starts the celebration at the keeper's own step
// (109); one still in a goal reaction motion waits for its last 5 frames,
// then joins at step 0 with his run speed held to 1280.
TEST(GoalSceneInMatch, KeepersJoinTheCelebration) {
    struct Case {
        const char* what;
        uint16_t facing;
        int32_t speed;
        int motion;        // 0: none set
        int framesToEnd;   // of the reaction motion
        int state, step;
        int32_t speedAfter;
    };
    // Keeper 12 stands at +x: facing -x is away from his goal.
    const Case kCases[] = {
        {"turned away, standing", 32768, 0, 0, 0, ACT_51_CELEBRATION, 109, 0},
        {"facing his goal, standing", 0, 0, 0, 0, ACT_51_CELEBRATION, 0, 0},
        {"turned away, moving", 32768, 800, 0, 0, ACT_51_CELEBRATION, 0, 800},
        {"reaction motion playing", 0, 3000, 323, 20, -1, -1, 3000},
        {"reaction motion 6 frames from its end", 0, 3000, 323, 6, -1, -1, 3000},
        {"reaction motion ending", 0, 3000, 323, 5, ACT_51_CELEBRATION, 0, 1280},
        {"another reaction motion ending", 0, 1500, 612, 3, ACT_51_CELEBRATION, 0, 1500},
    };
    for (const Case& c : kCases) {
        GoalSceneInstalled installed;
        const GoalRun g = shootIntoTheNet(3, 1);  // the scene's start step has run
        ASSERT_TRUE(g.scene) << c.what;
        ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), GOAL_SCENE_1_OPENING) << c.what;
        PersonRecord& k = mtPersons[12];
        ASSERT_NE(k.actionState, ACT_51_CELEBRATION) << c.what;
        ASSERT_FALSE(taiIsPersonSettled(12)) << c.what << ": in play, not settled";
        k.pos[0] = 12000.0f;
        k.pos[2] = 3000.0f;
        k.facing = c.facing;
        k.runSpeed = c.speed;
        constexpr int kKeeperStance = 302;  // no goal reaction
        if (!c.motion) sysMotionStart(k.motion, kKeeperStance, 0);
        if (c.motion) {
            ASSERT_GT(sysMotionSectionEnd(c.motion), c.framesToEnd) << c.what;
            sysMotionStartAtFrame(k.motion, c.motion, float(sysMotionSectionEnd(c.motion) - c.framesToEnd));
        }
        scrGoalHandOverPersons();
        if (c.state < 0) {
            EXPECT_NE(k.actionState, ACT_51_CELEBRATION) << c.what;
        } else {
            EXPECT_EQ(k.actionState, c.state) << c.what;
            EXPECT_EQ(k.actionStep, c.step) << c.what;
        }
        EXPECT_EQ(k.runSpeed, c.speedAfter) << c.what;
    }
}

// The hand-back clears the celebration's follow-on code from every resume
// byte: a celebrant who ran into the net was stopped by it (state 24, step
// 20) with the code still there, and would carry it into the kick-off.
TEST(GoalSceneInMatch, TheHandBackClearsEveryFollowOnCode) {
    GoalSceneInstalled installed;
    const GoalRun g = shootIntoTheNet(3, 1);
    ASSERT_TRUE(g.scene);
    PersonRecord& stopped = mtPersons[g.scorer == 8 ? 9 : 8];
    PersonRecord& celebrant = mtPersons[g.scorer == 5 ? 6 : 5];
    stopped.actionState = ACT_24_MOVING;
    stopped.actionStep = 20;
    stopped.resumeState = ACT_15_CHASE_BALL;
    celebrant.actionState = ACT_51_CELEBRATION;
    celebrant.actionStep = 130;
    celebrant.resumeState = ACT_15_CHASE_BALL;
    mtSetSeqState(SEQ_2_STEP, GOAL_SCENE_4_HAND_BACK);
    // The goal's scene data is still on its way: the hand-back waits for it.
    ASSERT_FALSE(fileQueuesIdle());
    scrGoalScene();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_7_SCRIPTED_STOPPAGE) << "no hand-back while a load is out";
    EXPECT_EQ(celebrant.resumeState, ACT_15_CHASE_BALL);
    for (int f = 0; f < 600 && !fileQueuesIdle(); f++) c9ServeFiles();
    ASSERT_TRUE(fileQueuesIdle());
    scrGoalScene();
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_11_REPLAY);
    EXPECT_EQ(stopped.resumeState, MT_RESUME_NONE);
    EXPECT_EQ(stopped.actionState, ACT_24_MOVING) << "the net stop is the match's own state";
    EXPECT_EQ(celebrant.resumeState, MT_RESUME_NONE);
    EXPECT_EQ(celebrant.actionState, ACT_0_STAND);
}

// A player without a model in play (sent off and parked off the pitch) is
// left out of the celebration: its walks would bring him back on. (The
// seed must have both players still on the move when the scene starts; on
// most seeds one of the two stands settled. Seed 16 serves; when a change
// of play has it stop serving, take another of 1-60.)
TEST(GoalSceneInMatch, PlayersOutOfPlayStayOut) {
    GoalSceneInstalled installed;
    const GoalRun g = shootIntoTheNet(16, 1);
    ASSERT_TRUE(g.scene);
    PersonRecord& p = mtPersons[g.scorer == 5 ? 6 : 5];
    PersonRecord& q = mtPersons[g.scorer == 8 ? 9 : 8];
    ASSERT_NE(p.actionState, ACT_51_CELEBRATION);
    // The settle check turns a runner (state 7) into the turn (24) as it
    // answers, and the hand-over would then find him settled whatever his
    // model: both states are put back so only the model keeps p out.
    const uint8_t state = p.actionState;
    const uint16_t step = p.actionStep;
    ASSERT_FALSE(taiIsPersonSettled(p.index));
    p.actionState = state;
    p.actionStep = step;
    const uint8_t qState = q.actionState;
    const uint16_t qStep = q.actionStep;
    ASSERT_FALSE(taiIsPersonSettled(q.index));
    q.actionState = qState;
    q.actionStep = qStep;
    p.motion->active = 0;
    scrGoalHandOverPersons();
    EXPECT_NE(p.actionState, ACT_51_CELEBRATION);
    EXPECT_EQ(q.actionState, ACT_51_CELEBRATION) << "a player in play joins";
    p.motion->active = 1;
}

}  // namespace
