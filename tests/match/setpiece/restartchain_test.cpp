#include <gtest/gtest.h>
#include "match/core/actionstates.h"
#include "match/actions/fall/knocked.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/scenes.h"
#include "match/camera/camera.h"
#include "match/camera/records/lastkicks.h"
#include "match/core/hud.h"
#include "match/core/sharedwords.h"
#include "match/teamai/absence.h"
#include "match/setpiece/restart.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// Fresh persons with motion controllers of their own, standing, and all of
// them usable squad players.
class RestartChain : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS] = {};
    SceneHookTableRecord savedHooks{};
    SceneSituationFn savedFoulRoutine = nullptr;
    SceneStateFn savedCelebration = nullptr;

    void SetUp() override {
        c9FreshPitch();
        sysMotionBankReset();
        savedHooks = SceneHookTable;
        savedFoulRoutine = scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE];
        savedCelebration = scrStateRoutines[SCR_STATE_CELEBRATION];
        SceneHookTable = SceneHookTableRecord{};
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.motion = &ctrl[i];
            ctrl[i].active = 1;
            ctrl[i].motionId = MOTION_STAND;
            p.actionState = ACT_7_MOVE_TO_POSITION;
            if (SquadParamRecord* sq = mtPersonSquad(&p)) {
                sq->usable = 1;
                sq->unavailable = 0;
            }
        }
        mtFramesPerSecond = 60;
        mtGameModeWord = 0;
        SetPieceKicker = 5;
        taiRestartChainReset();
        fadeOutDone();
    }
    void TearDown() override {
        SceneHookTable = savedHooks;
        scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = savedFoulRoutine;
        scrStateRoutines[SCR_STATE_CELEBRATION] = savedCelebration;
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        sysFadeReset();
    }
    // The picture has faded to black: the chain's fades answer done at once.
    static void fadeOutDone() {
        sysFadeState.mode = 1;
        sysFadeState.state = 2;
    }
    static void pictureShown() {
        sysFadeState.mode = 0;
        sysFadeState.state = 2;
    }
};

void sceneHook() {}

// One placement step of one person, by his state, his placed flag and the
// restart being prepared (no reaction scenes are installed: a placed player
// waits in the stoppage stand).
TEST_F(RestartChain, PlacementStates) {
    struct Case {
        const char* what;
        uint8_t situation;
        int person;  // 5 is the kicker
        uint8_t state;
        uint16_t step;
        uint8_t placed;
        int32_t speed;
        uint16_t facing;
        float y;
        uint16_t motion;
        uint8_t wantState;
        uint8_t wantPlaced;
    } cases[] = {
        {"kick-off pose released at a corner", SIT_4_CORNER, 3, 43, 32, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"kick-off pose kept at the kick-off", SIT_0_KICKOFF, 3, 43, 32, 0, 0, 0, 0.0f, MOTION_STAND, 43, 0},
        {"goal-kick pose kept at a goal kick, not the kicker: stopped", SIT_9_GOAL_KICK, 3, 45, 1, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"goal-kick pose of the kicker waits", SIT_9_GOAL_KICK, 5, 45, 1, 0, 0, 0, 0.0f, MOTION_STAND, 45, 0},
        {"goal-kick pose released at a throw-in", SIT_3_THROW_IN, 3, 45, 1, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"set-piece pose released at a corner", SIT_4_CORNER, 3, 48, 2, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"wall on the ground released at a corner", SIT_4_CORNER, 3, 53, 0, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"wall in the air kept", SIT_4_CORNER, 3, 53, 0, 0, 0, 0, -100.0f, MOTION_STAND, 53, 0},
        {"lying player skipped", SIT_4_CORNER, 3, 17, 0, 0, 0, 0, 0.0f, MOTION_STAND, 17, 0},
        {"bank motion of the last restart released", SIT_4_CORNER, 3, 7, 4, 0, 0, 0, 0.0f, MOTION_EXTRA_FIRST + 8, ACT_253_STOPPAGE_STAND, 1},
        {"standing still: placed", SIT_4_CORNER, 3, 0, 0, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"standing still at a free kick: placed", SIT_2_FREE_KICK, 3, 0, 0, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"the kicker standing still: placed", SIT_4_CORNER, 5, 0, 0, 0, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"still moving: not yet", SIT_4_CORNER, 3, 0, 0, 0, 500, 0, 0.0f, MOTION_STAND, 0, 0},
        {"facing away from his way: turns first", SIT_4_CORNER, 3, 0, 0, 0, 0, 64 * 256, 0.0f, MOTION_STAND, 24, 0},
        {"walking to his place: turns to settle", SIT_4_CORNER, 3, 7, 23, 0, 500, 0, 0.0f, MOTION_STAND, 24, 0},
        {"in place and running: back to the stand", SIT_4_CORNER, 3, 1, 5, 1, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"in place and reacting: stays", SIT_4_CORNER, 3, 71, 3, 1, 0, 0, 0.0f, MOTION_STAND, 71, 1},
        {"in place in another state: stays", SIT_4_CORNER, 3, 0, 0, 1, 0, 0, 0.0f, MOTION_STAND, 0, 1},
        {"the kicker in place in another state: to the stand", SIT_4_CORNER, 5, 0, 0, 1, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"re-dressed player: to the stand", SIT_4_CORNER, 3, 0, 0, 2, 0, 0, 0.0f, MOTION_STAND, ACT_253_STOPPAGE_STAND, 1},
        {"re-dressed inactive player stays out", SIT_4_CORNER, 3, 255, 0, 2, 0, 0, 0.0f, MOTION_STAND, 255, 1},
        {"re-dressed kicker keeps his pose", SIT_4_CORNER, 5, 47, 1, 2, 0, 0, 0.0f, MOTION_STAND, 47, 1},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& p = mtPersons[c.person];
        p.actionState = c.state;
        p.actionStep = c.step;
        p.placedFlag = c.placed;
        p.runSpeed = c.speed;
        p.facing = c.facing;
        p.moveDir = 0;
        p.pos[1] = c.y;
        p.specialMove = 0;
        ctrl[c.person].motionId = c.motion;
        taiPlaceForRestart(c.person);
        EXPECT_EQ(int(p.actionState), int(c.wantState)) << c.what;
        EXPECT_EQ(int(p.placedFlag), int(c.wantPlaced)) << c.what;
    }
}

// A player still in a clearance when the ball went out: while the stoppage's
// first second runs he is left alone inside the pitch; after it, or beyond
// the touch line at once, a turned clearance stops like any other run (the
// stop hands the ball back and he is placed as he settles). The clearance
// is a kicking state the lock test holds, but the busy test does not.
TEST_F(RestartChain, ClearanceStillChasingAnOutBallIsStopped) {
    struct Case {
        const char* what;
        uint8_t state;
        uint32_t timer;
        float x, z;
        uint16_t facing, moveDir;
        uint8_t wantState;
    } cases[] = {
        {"inside the pitch while the timer runs: left to strike", ACT_10_CLEAR, 30, 5554.0f, -8000.0f, 64 * 256, 0, ACT_10_CLEAR},
        {"inside the pitch at the timer's last step: still left", ACT_10_CLEAR, 11, 5554.0f, -8000.0f, 64 * 256, 0, ACT_10_CLEAR},
        {"inside the pitch once the timer ran out, turned: stops", ACT_10_CLEAR, 10, 5554.0f, -8000.0f, 64 * 256, 0, ACT_24_MOVING},
        {"beyond the touch line while the timer runs, turned: stops", ACT_10_CLEAR, 30, 5554.0f, -8828.0f, 64 * 256, 0, ACT_24_MOVING},
        {"beyond the goal line while the timer runs, turned: stops", ACT_10_CLEAR, 30, 13721.0f, 0.0f, 64 * 256, 0, ACT_24_MOVING},
        {"the other clearance state alike", ACT_65_CLEAR_OTHER_KIND, 10, 5554.0f, -8828.0f, 64 * 256, 0, ACT_24_MOVING},
        {"running straight at it: not yet", ACT_10_CLEAR, 10, 5554.0f, -8828.0f, 0, 0, ACT_10_CLEAR},
        {"a little off his way: not yet", ACT_10_CLEAR, 10, 5554.0f, -8828.0f, 190 * 256, 200 * 256, ACT_10_CLEAR},
        {"a turn of 31 off his way: not yet", ACT_10_CLEAR, 10, 5554.0f, -8828.0f, 31 * 256, 0, ACT_10_CLEAR},
        {"a turn of 32 off his way: stops", ACT_10_CLEAR, 10, 5554.0f, -8828.0f, 32 * 256, 0, ACT_24_MOVING},
        {"turned across the zero angle: stops", ACT_10_CLEAR, 10, 5554.0f, -8828.0f, 220 * 256, 30 * 256, ACT_24_MOVING},
        {"a strike in its swing is busy: kept", ACT_13_STRIKE, 10, 5554.0f, -8828.0f, 64 * 256, 0, ACT_13_STRIKE},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[20];
        p.actionState = c.state;
        p.actionStep = 1;
        p.placedFlag = 0;
        p.runSpeed = 4864;
        p.facing = c.facing;
        p.moveDir = c.moveDir;
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        mtSituationTimer = c.timer;
        taiPlaceForRestart(20);
        EXPECT_EQ(int(p.actionState), int(c.wantState)) << c.what;
        EXPECT_EQ(int(p.placedFlag), 0) << c.what;
    }
}

// With the players' reaction scene installed a settled player reacts instead
// of standing.
TEST_F(RestartChain, PlacedPlayerReactsWhenTheSceneIsThere) {
    scrStateRoutines[SCR_STATE_CELEBRATION] = [](int) {};  // a probe behind one routine id
    SceneHookTable.actionState[7] = SCR_STATE_CELEBRATION;
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    PersonRecord& p = mtPersons[3];
    p.actionState = ACT_0_STAND;
    p.placedFlag = 0;
    taiPlaceForRestart(3);
    EXPECT_EQ(p.actionState, ACT_71_REACTION);
    EXPECT_EQ(p.placedFlag, 1);
}

TEST_F(RestartChain, PlacementDoneWaitsForEveryPlayerButTheKicker) {
    for (int i = 1; i <= 22; i++) mtPersons[i].placedFlag = 1;
    mtPersons[SetPieceKicker].placedFlag = 0;
    mtPersons[9].placedFlag = 0;
    mtPersons[9].actionState = ACT_255_INACTIVE;  // out of the match
    EXPECT_EQ(taiRestartPlacementDone(), 1);
    mtPersons[9].actionState = ACT_7_MOVE_TO_POSITION;
    EXPECT_EQ(taiRestartPlacementDone(), 0);
}

// Play resumes after a corner or a goal kick: the clock (stopped when the
// kick was set up) runs again, everybody's buffered kick and placement go,
// the action states stay as they are, and the aerial pass waits 60 frames.
TEST_F(RestartChain, ResetAllPersonsResumesOpenPlayWithTheClock) {
    for (uint8_t situation : {SIT_4_CORNER, SIT_9_GOAL_KICK, SIT_3_THROW_IN}) {
        mtSetSeqState(SEQ_1_SITUATION, situation);
        mtClockRunning = 0;
        KickMomentTimer = 0;
        ReactWaitFrames = 7;
        RestartPresentation.level[0] = 255;
        RestartPresentation.flag[0] = 1;
        ballPlace(3000.0f, -2000.0f);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].resumeState = ACT_5_KICK;
            mtPersons[i].placedFlag = 1;
            mtPersons[i].pos[0] = float(i * 300);
            mtPersons[i].pos[2] = float(1000 - i * 100);
            mtPersons[i].actionState = uint8_t(i == 5 ? 47 : 7);
        }
        mtRestartByte = 1;
        for (int b = 0; b < REC_LAST_KICK_BYTES; b++) LastKickBytes[b] = uint8_t(3 + b);
        taiResetAllPersons();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << int(situation);
        for (int b = 0; b < REC_LAST_KICK_BYTES; b++) EXPECT_EQ(LastKickBytes[b], 255) << "last-kick byte " << b;
        EXPECT_EQ(mtRestartByte, 0) << "play resumes after situation " << int(situation);
        EXPECT_EQ(mtClockRunning, 1) << "the clock runs again after situation " << int(situation);
        EXPECT_EQ(KickMomentTimer, 6u);
        EXPECT_EQ(ReactWaitFrames, 60);
        EXPECT_EQ(RestartPresentation.level[0], 128);
        EXPECT_EQ(RestartPresentation.flag[0], 0);
        for (int i = 0; i < MT_PERSONS; i++) {
            const PersonRecord& p = mtPersons[i];
            EXPECT_EQ(p.resumeState, MT_RESUME_NONE) << i;
            EXPECT_EQ(p.placedFlag, 0) << i;
            EXPECT_EQ(p.actionState, i == 5 ? 47 : 7) << "the state is left to the person's own handler";
            EXPECT_EQ(p.restartFacing, mtAngleTo(p.pos[0], p.pos[2], 3000.0f, -2000.0f)) << i;
        }
    }
}

// The stoppage's waits: half a second of lead-in and a second more, two
// seconds in mode five, none while the picture is not up.
TEST_F(RestartChain, BeginStoppageWaits) {
    struct Case {
        const char* what;
        uint8_t fps;
        uint32_t mode;
        bool shown;
        uint16_t wantWait;
        uint32_t wantTimer;
    } cases[] = {
        {"60 fps", 60, 0, true, 30, 90},
        {"50 fps", 50, 0, true, 25, 75},
        {"mode five", 60, 5, true, 30, 120},
        {"picture not shown", 60, 0, false, 0, 0},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    for (const Case& c : cases) {
        mtFramesPerSecond = c.fps;
        mtGameModeWord = c.mode;
        if (c.shown) pictureShown();
        else fadeOutDone();
        for (PersonRecord& p : mtPersons) p.placedFlag = 2;
        taiBeginStoppage();
        EXPECT_EQ(mtStoppageWait, c.wantWait) << c.what;
        EXPECT_EQ(mtSituationTimer, c.wantTimer) << c.what;
        for (const PersonRecord& p : mtPersons) EXPECT_EQ(p.placedFlag, 0) << c.what;
    }
    mtGameModeWord = 0;
}

// A kick buffered in play is dropped at the stoppage. A player who fell
// with a clearance buffered rose into it during a goal kick, cleared the
// ball lying for the keeper, and the goal kick waited for good for a kick
// already made.
TEST_F(RestartChain, BeginStoppageDropsTheKicksBufferedInPlay) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    for (int i = 1; i <= 22; i++) mtPersons[i].resumeState = i % 2 ? ACT_10_CLEAR : ACT_8_PASS;
    pictureShown();
    taiBeginStoppage();
    for (int i = 1; i <= 22; i++) EXPECT_EQ(mtPersons[i].resumeState, MT_RESUME_NONE) << "person " << i;
    PersonRecord& p = mtPersons[16];
    p.actionState = ACT_16_KNOCKED_DOWN;
    actFallGetUp(16);
    EXPECT_NE(p.actionState, ACT_10_CLEAR) << "he gets up without the clearance";
    EXPECT_TRUE(p.actionState == ACT_1_RUN || p.actionState == ACT_24_MOVING) << int(p.actionState);
}

TEST_F(RestartChain, InjuryLeaveThresholdsByMatchLength) {
    struct Case {
        int length;
        int want[3];
    } cases[] = {
        {0, {2, 5, 7}},   {1, {5, 10, 15}},  {2, {7, 15, 22}}, {3, {10, 20, 30}},
        {4, {22, 25, 32}}, {5, {15, 30, 45}}, {6, {5, 10, 15}}, {-1, {5, 10, 15}},
    };
    for (const Case& c : cases)
        for (int cls = 0; cls < 3; cls++)
            EXPECT_EQ(taiInjuryLeaveThreshold(c.length, cls), c.want[cls]) << "length " << c.length << " class " << cls;
    EXPECT_EQ(taiInjuryLeaveThreshold(3, 4), 30) << "classes past 2 take the last column";
}

TEST_F(RestartChain, StopIdleMotionsOnce) {
    ctrl[3].motionId = MOTION_EXTRA_FIRST + 2;
    ctrl[4].motionId = MOTION_STAND;
    mtPersons[4].actionState = ACT_7_MOVE_TO_POSITION;
    EXPECT_EQ(taiStopRestartIdleMotions(), 1);
    EXPECT_EQ(ctrl[3].motionId, MOTION_STAND);
    EXPECT_EQ(mtPersons[3].actionState, ACT_253_STOPPAGE_STAND);
    EXPECT_EQ(mtPersons[4].actionState, ACT_7_MOVE_TO_POSITION) << "a person on a bank motion of his own is left alone";
    EXPECT_EQ(taiStopRestartIdleMotions(), 0) << "nothing left to stop";
}

// The scene and substitution checks go on by themselves unless a scene can
// take the stoppage over.
TEST_F(RestartChain, SceneAndSubstitutionChecks) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    mtPersons[8].actionState = ACT_70_FOULED_PLAYER;
    mtPersons[8].actionStep = 12;
    EXPECT_EQ(taiCheckSceneRequest(), 1) << "no scene installed: the restart goes on";
    scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = sceneHook;  // a probe behind one routine id
    SceneHookTable.situation[scrSituationWord(32)] = SCR_SIT_FOUL_STOPPAGE;
    EXPECT_EQ(taiCheckSceneRequest(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 32);
    EXPECT_EQ(RestartPresentation.sceneRequest, 1);

    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    mtSubsPending[0] = mtSubsPending[1] = 0;
    mtTeamChanged = 0;
    EXPECT_EQ(taiCheckPendingSubstitution(), 1) << "nothing pending";
    mtSubsPending[1] = 1;
    sysFadeState.state = 1;  // still fading out
    EXPECT_EQ(taiCheckPendingSubstitution(), 0);
    fadeOutDone();
    EXPECT_EQ(taiCheckPendingSubstitution(), 2) << "the substitution is made at the stoppage";
    EXPECT_EQ(mtSubsPending[1], 0);
    mtSubsPending[0] = 1;
    SceneHookTable.situation[scrSituationWord(17)] = SCR_SIT_FOUL_STOPPAGE;
    EXPECT_EQ(taiCheckPendingSubstitution(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the substitution scene takes it over";
    mtSubsPending[0] = 0;
}

TEST_F(RestartChain, TakerKeptWhileHeCanPlay) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    mtRestartKind = 2;
    EXPECT_EQ(taiReplaceRestartTaker(), 0);
    EXPECT_EQ(SetPieceKicker, 5);
    mtRestartKind = 6;  // kinds 4..8 choose nobody
    mtPersonSquad(&mtPersons[5])->unavailable = 1;
    EXPECT_EQ(taiReplaceRestartTaker(), 1);
    EXPECT_EQ(SetPieceKicker, 5);
}

// The swap notice is the substitution board (word 24, its show bit 1 and the
// kind in word 25). Squad records: 3 goes off, 40 (side 1, slot 8) comes on.
constexpr uint8_t kOut = 3, kIn = 40;
enum Absence { kNone, kShort, kLong };
void setAbsence(uint8_t id, Absence a) {
    // 2 x 0.9 = 1 day (short); 180 x 1.8 = 324 days (long).
    static constexpr AbsenceRecord kRecords[3] = {{0, 0, 0, 0}, {0, 0, 3, 0}, {5, 5, 5, 0}};
    mtAbsenceOf(&mtSquad[id])->absence = kRecords[a];
}

TEST_F(RestartChain, SwapNoticeShownForALongAbsenceOrAnUnavailableNewcomer) {
    struct Case {
        uint8_t out, in;
        Absence outAbsence;
        uint8_t inUnavailable;
        int shown;      // bit 1 of word 24 afterwards
        uint32_t kind;  // word 25 afterwards
        int cleared;    // both pending records dropped
    };
    static constexpr Case kCases[] = {
        {SWAP_NOTICE_NONE, kIn, kLong, 1, 0, 3, 0},  // nothing pending: only hidden
        {64, kIn, kLong, 1, 0, 3, 0},                // not a squad record
        {kOut, kIn, kNone, 0, 0, 3, 0},
        {kOut, kIn, kShort, 0, 0, 3, 0},             // under 21 days: no notice
        {kOut, kIn, kLong, 0, 1, 2, 1},
        {kOut, SWAP_NOTICE_NONE, kLong, 0, 1, 2, 1},
        {kOut, kIn, kNone, 1, 1, 1, 1},
        {kOut, kIn, kLong, 1, 1, 1, 1},              // the newcomer's absence is told first
    };
    for (const Case& c : kCases) {
        mtHudClearAll();
        mtHudSubstitution(2);  // a notice still up from before
        for (uint8_t id : {kOut, kIn}) setAbsence(id, kNone);
        setAbsence(kOut, c.outAbsence);
        mtSquad[kIn].unavailable = c.inUnavailable;
        SwapNoticePending = {c.out, c.in};
        taiCheckPendingSwapNotice();
        const int row = int(&c - kCases);
        EXPECT_EQ(taiSwapNoticeShown(), c.shown) << "row " << row;
        EXPECT_EQ(mtHudWord(25), c.kind) << "row " << row;
        EXPECT_EQ(mtHudGetBit(24, 0), 1) << "row " << row << ": the board is asked for";
        EXPECT_EQ(SwapNoticePending.outgoing == SWAP_NOTICE_NONE && SwapNoticePending.incoming == SWAP_NOTICE_NONE, c.cleared != 0)
            << "row " << row;
    }
    setAbsence(kOut, kNone);
    mtSquad[kIn].unavailable = 0;
    SwapNoticePending = {SWAP_NOTICE_NONE, SWAP_NOTICE_NONE};
    mtHudClearAll();
}

TEST_F(RestartChain, SwapNoticeHiddenAsTheRestartNears) {
    struct Case {
        int shown;
        uint8_t controlByte;
        uint32_t fps, timer;
        int net;
        int shownAfter, cleared;
    };
    // The wait ends at 3 x fps / 2, a second earlier for a computer-steered taker.
    static constexpr Case kCases[] = {
        {1, 1, 60, 61, 0, 1, 0}, {1, 1, 60, 60, 0, 0, 0}, {1, 0, 60, 91, 0, 1, 0},
        {1, 0, 60, 90, 0, 0, 0}, {1, 0, 60, 61, 0, 0, 0}, {1, 1, 50, 51, 0, 1, 0},
        {1, 1, 50, 50, 0, 0, 0}, {1, 0, 50, 76, 0, 1, 0}, {1, 0, 50, 75, 0, 0, 0},
        {1, 1, 60, 0, 1, 1, 0},  // online the peer's own notice ends it
        {0, 1, 60, 1000, 0, 0, 1},
    };
    for (const Case& c : kCases) {
        mtHudClearAll();
        if (c.shown) mtHudSubstitution(1);
        SwapNoticePending = {kOut, kIn};
        mtPersons[6].controlByte = c.controlByte;
        mtFramesPerSecond = c.fps;
        mtSituationTimer = c.timer;
        netInterimSetActive(c.net);
        taiUpdateSwapNotice(6);
        netInterimSetActive(0);
        const int row = int(&c - kCases);
        EXPECT_EQ(taiSwapNoticeShown(), c.shownAfter) << "row " << row;
        EXPECT_EQ(SwapNoticePending.outgoing == SWAP_NOTICE_NONE && SwapNoticePending.incoming == SWAP_NOTICE_NONE, c.cleared != 0)
            << "row " << row;
    }
    SwapNoticePending = {SWAP_NOTICE_NONE, SWAP_NOTICE_NONE};
    mtPersons[6].controlByte = 0;
    mtSituationTimer = 0;
    mtFramesPerSecond = 60;
    mtHudClearAll();
}

// A player hurt while play went on (his treatment flag set) is treated at a
// stoppage that comes 45 to 135 seconds after the injury.
TEST_F(RestartChain, InjuryCheckFindsTheTreatmentDue) {
    struct Case {
        uint8_t treatment, usable;
        uint32_t seconds10;  // tenths of a second since the injury
        int extraDelta;      // frames added to the time
        Absence absence;
        int sideUsable;      // usable players of his side
        uint8_t controlByte;
        int found, longAfter;
    };
    static constexpr Case kCases[] = {
        {0, 1, 900, 0, kShort, 11, 0, 0, 0},
        {1, 0, 900, 0, kShort, 11, 0, 0, 0},
        {1, 1, 450, 0, kShort, 11, 0, 0, 0},   // exactly 45 s: too soon
        {1, 1, 450, 1, kShort, 11, 0, 1, 0},
        {1, 1, 1350, 0, kShort, 11, 0, 1, 0},  // exactly 135 s: still due
        {1, 1, 1350, 1, kShort, 11, 0, 0, 0},
        {1, 1, 900, 0, kLong, 11, 0, 1, 1},
        {1, 1, 900, 0, kLong, 8, 0, 1, 1},
        {1, 1, 900, 0, kLong, 7, 0, 0, 1},     // a side down to seven keeps him on
        {1, 1, 900, 0, kShort, 7, 0, 1, 0},
        {1, 1, 900, 0, kLong, 11, 1, 1, 0},    // a computer-steered player: shortened
        {1, 1, 900, 0, kNone, 11, 1, 1, 0},
    };
    constexpr int kHurt = 5;
    for (const Case& c : kCases) {
        const int row = int(&c - kCases);
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);  // one squad record each
            SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            sq->usable = 1;
            *mtSquadTreatmentFlag(sq) = 0;
        }
        // Persons 1..11 are side 0: take players off until sideUsable are left.
        for (int i = 1, off = 11 - c.sideUsable; off > 0 && i <= 11; i++)
            if (i != kHurt) mtPersonSquad(&mtPersons[i])->usable = 0, off--;
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[kHurt]);
        const uint8_t id = uint8_t(sq - mtSquad);
        setAbsence(id, c.absence);
        sq->usable = c.usable;
        *mtSquadTreatmentFlag(sq) = c.treatment;
        mtAbsenceOf(sq)->injuryTime = recGetMatchClock() - (c.seconds10 * 60 / 10 + uint32_t(c.extraDelta));
        mtPersons[kHurt].controlByte = c.controlByte;
        SceneHookTable.situation[scrSituationWord(16)] = SCR_SIT_FOUL_STOPPAGE;
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        const int r = taiCheckInjuries();
        EXPECT_EQ(RestartPresentation.injuredPerson, c.found ? kHurt : 0) << "row " << row;
        EXPECT_EQ(r, c.found ? 0 : 1) << "row " << row;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.found ? 16 : SIT_4_CORNER) << "row " << row << ": the injury scene";
        EXPECT_EQ(taiGetInjuryClass(sq, 1) == 2, c.longAfter != 0) << "row " << row;
        setAbsence(id, kNone);
    }
    // Without the injury scene the restart goes on, the player still found.
    SceneHookTable = SceneHookTableRecord{};
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    *mtSquadTreatmentFlag(mtPersonSquad(&mtPersons[kHurt])) = 1;
    EXPECT_EQ(taiCheckInjuries(), 1);
    EXPECT_EQ(RestartPresentation.injuredPerson, kHurt);
    // Kick-offs, free kicks and penalties never stop for it.
    for (uint8_t s : {SIT_0_KICKOFF, SIT_2_FREE_KICK, SIT_24_PENALTY}) {
        RestartPresentation.injuredPerson = 0;
        mtSetSeqState(SEQ_1_SITUATION, s);
        EXPECT_EQ(taiCheckInjuries(), 1) << int(s);
        EXPECT_EQ(RestartPresentation.injuredPerson, 0) << int(s);
    }
    *mtSquadTreatmentFlag(mtPersonSquad(&mtPersons[kHurt])) = 0;
    mtPersons[kHurt].controlByte = 0;
}

}  // namespace
