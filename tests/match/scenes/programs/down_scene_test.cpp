// The player-down scenes in a headless match: from the stop for the player
// lying down, through the gathering or the walk to the restart places and the
// staged cut-scene, to the hand-back to the injury scene with every other
// person back in the match's states.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "match/core/behaviours.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/down_scene.h"
#include "match/scenes/programs/down_walkers.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/setpiece/restart.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "net/transport/scenewait.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "runtime/resslot.h"
#include "support/match.h"
#include "support/scenepersons.h"

namespace {

constexpr int kDown = 16;
constexpr int kInjurySituation = 16;

void walkAndReact(int person) { scrWalkAndReactState(&mtPersons[person]); }

// The two scenes and their persons' states run for as long as the guard
// lives; the injury scene after them is left out, so the match stays in
// situation 16 where the test looks at the hand-back.
class DownScenesInstalled {
public:
    DownScenesInstalled()
        : open_(scrSituationRoutines[SCR_SIT_PLAYER_DOWN]),
          foul_(scrSituationRoutines[SCR_SIT_PLAYER_DOWN_FOUL]),
          injury_(scrSituationRoutines[SCR_SIT_INJURY]),
          state_(scrStateRoutines[SCR_STATE_WALK_AND_REACT]) {
        scrSituationRoutines[SCR_SIT_PLAYER_DOWN] = scrPlayerDownScene;
        scrSituationRoutines[SCR_SIT_PLAYER_DOWN_FOUL] = scrPlayerDownAfterFoulScene;
        scrSituationRoutines[SCR_SIT_INJURY] = nullptr;
        scrStateRoutines[SCR_STATE_WALK_AND_REACT] = walkAndReact;
    }
    ~DownScenesInstalled() {
        scrSituationRoutines[SCR_SIT_PLAYER_DOWN] = open_;
        scrSituationRoutines[SCR_SIT_PLAYER_DOWN_FOUL] = foul_;
        scrSituationRoutines[SCR_SIT_INJURY] = injury_;
        scrStateRoutines[SCR_STATE_WALK_AND_REACT] = state_;
    }
    DownScenesInstalled(const DownScenesInstalled&) = delete;
    DownScenesInstalled& operator=(const DownScenesInstalled&) = delete;

private:
    SceneSituationFn open_, foul_, injury_;
    SceneStateFn state_;
};

struct DownRun {
    int situation = 0;       // the scene's situation
    int handedTo = -1;       // the situation it handed back to
    uint32_t frames = 0;     // frames in the scene
    uint32_t stepFrames[6]{};
    int a1 = 0, a2 = 0;      // the staged attendants
    uint8_t stagedStep[23]{};
    uint8_t kickerAfter = 0, partnerAfter = 0;
    uint32_t walkers = 0;    // persons sent walking (state at step 3)
    uint32_t walked = 0;     // of those, the ones whose position changed
    uint32_t stepsSeen[23]{};  // per person: bit n for scene step n seen
    uint32_t seedAfter = 0;
    uint8_t refereeFirstStep = 0;
    std::vector<int32_t> trace;
};

// Open play with a player of side 1 lying injured at (x, z); the referee is
// `refereeDistance` from him.
void lieDown(float x, float z, float refereeDistance) {
    c9MatchStart(0, 1);
    MatchRun run;
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    c9StillAfterKickOff();
    PersonRecord& d = mtPersons[kDown];
    d.pos[0] = x;
    d.pos[2] = z;
    d.actionState = ACT_70_FOULED_PLAYER;
    d.actionStep = 12;
    PersonRecord& r = mtPersons[0];
    r.pos[0] = x - refereeDistance;
    r.pos[2] = z;
    taiIncidentA.active = 1;
    taiIncidentA.person = kDown;
    taiIncidentA.side = d.team;
    taiIncidentA.slot = d.squadSlot;
}

DownRun playScene(int situation, uint32_t seed, uint32_t skipAt = 0) {
    DownRun g;
    g.situation = situation;
    const int stateOf = situation == 30 ? 77 : 78;
    const int stageStep = situation == 30 ? 3 : 2, playStep = stageStep + 1;
    float startPos[23][2];
    for (int i = 0; i < 23; i++) {
        startPos[i][0] = mtPersons[i].pos[0];
        startPos[i][1] = mtPersons[i].pos[2];
    }
    uint32_t walkers = 0;
    // The set-piece flow starts situation 32 on a black screen.
    for (int f = 0; situation == 32 && f < 100 && !sysFade(1, 16); f++) sysFadeStep();
    mtSetRandomSeed(seed);
    mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
    mtSetSeqState(SEQ_2_STEP, 0);
    MatchRun run;
    uint32_t playFrames = 0;
    for (int f = 0; f < 4000 && mtGetSeqState(SEQ_1_SITUATION) == situation; f++) {
        const uint8_t step = mtGetSeqState(SEQ_2_STEP);
        if (step < 6) g.stepFrames[step]++;
        if (step == playStep) playFrames++;
        for (PadRecord& r : padRecords) r.pressed = 0;
        if (skipAt && step == playStep && playFrames == skipAt) padRecords[0].pressed = 0x8;
        c9MatchFrame(run);
        g.frames++;
        if (f == 0) g.refereeFirstStep = uint8_t(mtPersons[0].actionStep);
        if (step == stageStep && mtGetSeqState(SEQ_2_STEP) == playStep) {
            g.a1 = SetPieceKicker;
            g.a2 = SetPiecePartner;
            for (int i = 0; i < 23; i++)
                g.stagedStep[i] = mtPersons[i].actionState == stateOf ? uint8_t(mtPersons[i].actionStep) : 255;
        }
        for (int i = 0; i < 23; i++) {
            const PersonRecord& p = mtPersons[i];
            if (mtGetSeqState(SEQ_1_SITUATION) != situation || p.actionState != stateOf) continue;
            if (p.actionStep < 32) g.stepsSeen[i] |= 1u << p.actionStep;
            if (p.actionStep == 3) walkers |= 1u << i;
            g.trace.push_back(p.actionStep * 100000 + int32_t(p.pos[0]));
        }
    }
    for (PadRecord& r : padRecords) r.pressed = 0;
    g.handedTo = mtGetSeqState(SEQ_1_SITUATION);
    g.kickerAfter = SetPieceKicker;
    g.partnerAfter = SetPiecePartner;
    g.seedAfter = mtGetRandomSeed();
    for (int i = 0; i < 23; i++) {
        if (!((walkers >> i) & 1)) continue;
        g.walkers++;
        const float dx = mtPersons[i].pos[0] - startPos[i][0], dz = mtPersons[i].pos[2] - startPos[i][1];
        if (std::fabs(dx) + std::fabs(dz) > 1.0f) g.walked++;
    }
    return g;
}

// Every person after the hand-back: the downed player still lying, the
// referee at 224, the other usable players at 253, all seen and active.
void expectHandedBack(const DownRun& g) {
    const int stateOf = g.situation == 30 ? 77 : 78;
    EXPECT_EQ(g.handedTo, kInjurySituation);
    for (int i = 0; i < 23; i++) {
        const PersonRecord& p = mtPersons[i];
        EXPECT_NE(p.actionState, stateOf) << "person " << i << " left in the scene's state";
        const SquadParamRecord* sq = i ? mtPersonSquad(&p) : nullptr;
        if (i == kDown) {
            EXPECT_EQ(p.actionState, ACT_70_FOULED_PLAYER);
            continue;
        }
        if (i != 0 && !(sq && sq->usable)) continue;
        EXPECT_EQ(p.actionState, i == 0 ? 224 : 253) << "person " << i;
        EXPECT_EQ(p.actionStep, 0) << "person " << i;
        ASSERT_NE(p.motion, nullptr);
        EXPECT_EQ(p.motion->active, 1) << "person " << i;
        EXPECT_LT(p.motion->motionId, MOTION_ALIAS_FIRST) << "person " << i << " still plays a scene motion";
    }
    EXPECT_EQ(*mtSquadTreatmentFlag(mtPersonSquad(&mtPersons[kDown])), 0);
}

// Open play: the referee comes to him, the gathering lasts 2.5 s and its
// fade, two players of the chosen sides and the referee play the cut-scene,
// and the match goes to the injury scene with the attendants in the
// set-piece bytes and the restart left to the open play (not pending).
TEST(PlayerDownScene, OpenPlayFromTheStopToTheInjuryScene) {
    DownScenesInstalled installed;
    lieDown(2000.0f, 1000.0f, 6000.0f);
    InjuryRestartPending = 1;
    RestartPresentation.injuredPerson = 5;
    const DownRun g = playScene(30, 7);
    expectHandedBack(g);
    EXPECT_EQ(g.refereeFirstStep, 6) << "6000 away he runs";
    EXPECT_EQ(InjuryFollowUp, 10);
    EXPECT_EQ(InjuryRestartPending, 0);
    EXPECT_EQ(RestartPresentation.injuredPerson, 0);
    // The gathering: exactly 2.5 s, then the fade out.
    EXPECT_GE(g.stepFrames[1], 150u);
    EXPECT_LE(g.stepFrames[1], 150u + 20u);
    // The cut-scene: five seconds after the fade in.
    EXPECT_GE(g.stepFrames[4], 300u);
    EXPECT_EQ(g.stepFrames[3], 1u);
    ASSERT_NE(g.a1, g.a2);
    EXPECT_NE(g.a1, kDown);
    EXPECT_NE(g.a2, kDown);
    EXPECT_EQ(g.stagedStep[g.a1], 0);
    EXPECT_EQ(g.stagedStep[g.a2], 1);
    EXPECT_EQ(g.stagedStep[0], 2);
    EXPECT_EQ(g.kickerAfter, g.a1);
    EXPECT_EQ(g.partnerAfter, g.a2);
    // Players came to walk, and every walker moved: nobody froze.
    EXPECT_GT(g.walkers, 2u);
    EXPECT_EQ(g.walked, g.walkers);
}

// The referee's first step by his distance from the downed player: he walks
// up from inside 2048, else he runs.
TEST(PlayerDownScene, RefereeWalksUpFromNearAndRunsFromFar) {
    struct Case {
        float distance;
        uint8_t step;
    } cases[] = {{1000.0f, 5}, {2047.0f, 5}, {2049.0f, 6}, {6000.0f, 6}};
    for (const Case& c : cases) {
        DownScenesInstalled installed;
        lieDown(-3000.0f, 0.0f, c.distance);
        mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
        mtSetSeqState(SEQ_2_STEP, 0);
        scrPlayerDownScene();
        EXPECT_EQ(mtPersons[0].actionState, ACT_77_WALK_AND_REACT) << c.distance;
        EXPECT_EQ(mtPersons[0].actionStep, c.step) << c.distance;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);
    }
}

// After a foul: every usable player walks to his restart place from the
// first frame, the cut-scene plays, and the set-piece bytes are given back.
TEST(PlayerDownScene, AfterAFoulTheSetPieceBytesComeBack) {
    DownScenesInstalled installed;
    lieDown(-4000.0f, -2000.0f, 3000.0f);
    SetPieceKicker = 7;
    SetPiecePartner = 19;
    InjuryRestartPending = 0;
    const DownRun g = playScene(32, 11);
    expectHandedBack(g);
    EXPECT_EQ(InjuryRestartPending, 1);
    EXPECT_EQ(g.kickerAfter, 7);
    EXPECT_EQ(g.partnerAfter, 19);
    ASSERT_NE(g.a1, g.a2);
    EXPECT_EQ(g.stagedStep[g.a1], 0);
    EXPECT_EQ(g.stagedStep[g.a2], 1);
    EXPECT_EQ(g.stagedStep[0], 2);
    EXPECT_GE(g.walkers, 18u);
    EXPECT_EQ(g.walked, g.walkers);
}

// The skip: pressed while the fade in runs it does nothing; once the picture
// is in, it ends the cut-scene at once.
TEST(PlayerDownScene, SkipOnlyOnceTheFadeInIsDone) {
    DownScenesInstalled installed;
    lieDown(1000.0f, 0.0f, 3000.0f);
    const DownRun full = playScene(32, 3);
    lieDown(1000.0f, 0.0f, 3000.0f);
    const DownRun early = playScene(32, 3, 2);
    lieDown(1000.0f, 0.0f, 3000.0f);
    const DownRun late = playScene(32, 3, 60);
    EXPECT_EQ(early.stepFrames[3], full.stepFrames[3]) << "skipped during the fade in";
    EXPECT_LT(late.stepFrames[3], full.stepFrames[3]);
    EXPECT_LE(late.stepFrames[3], 61u);
    expectHandedBack(late);
}

// The same seed plays the same scene.
TEST(PlayerDownScene, SameSeedSameScene) {
    DownScenesInstalled installed;
    lieDown(2000.0f, 1000.0f, 2500.0f);
    const DownRun a = playScene(30, 21);
    lieDown(2000.0f, 1000.0f, 2500.0f);
    const DownRun b = playScene(30, 21);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

// The staging on its own, with the cut-scene's motion file standing loaded
// in slot 5 so that its scene motions have their alias ids: 116 -> 1434,
// 155 -> 1435, 156 -> 1436.
class PlayerDownStage : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    uint8_t block[16]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        std::memset(mtSquad, 0, sizeof mtSquad);
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        resSlots[5].fileId = sysMotionBankFileId(79);
        resSlots[5].data = block;
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            // A ring of players 3000 to 5000 from the downed player.
            p.pos[0] = 3000.0f + float(i * 90);
            p.pos[2] = float((i % 2) ? 2000 : -2000);
            p.formationPos = 1;
            if (i == 0) continue;
            p.squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
            mtPersonSquad(&p)->usable = 1;
        }
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        taiIncidentA.person = kDown;
        mtFramesPerSecond = 60;
        mtFrameRateFactor = 256.0f;
        d().actionState = ACT_70_FOULED_PLAYER;
        d().actionStep = 12;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        resSlots[5].data = nullptr;
        resSlotsReset();
    }
    PersonRecord& d() { return mtPersons[kDown]; }
    static float dist(const PersonRecord& a, const PersonRecord& b) {
        return std::hypot(a.pos[0] - b.pos[0], a.pos[2] - b.pos[2]);
    }
    void stage(int situation) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
        mtSetSeqState(SEQ_2_STEP, uint8_t(situation == 30 ? 3 : 2));
        if (situation == 30) scrPlayerDownStage();
        else scrPlayerDownAfterFoulStage();
    }
};

// The three draws in their order: A1's side, A1's facing spread, A2's side.
// A1 stands where the downed player lay, mirrored on the -x half; the
// downed player lies beside him at the distance his lying motion needs; A2
// walks in from beside A1 towards his reaction, and the referee stands off.
TEST_F(PlayerDownStage, AttendantsByDrawHalfAndLyingMotion) {
    struct Case {
        int situation;
        float x;
        uint16_t lying;
        uint32_t seed;
        float downGap;  // from A1, the offsets' length
    } cases[] = {
        {30, 2000.0f, 1105, 1, 568.6f},  {30, -2000.0f, 1105, 2, 568.6f}, {32, 2000.0f, 1103, 3, 535.3f},
        {32, -2000.0f, 1153, 4, 535.3f}, {30, 1500.0f, 1154, 5, 535.3f},  {32, -800.0f, 447, 6, 568.6f},
        {30, 0.0f, 1105, 7, 568.6f},  // the centre line is not the -x half
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string what = std::to_string(c.situation) + " x " + std::to_string(int(c.x)) + " lying " +
                                 std::to_string(c.lying) + " seed " + std::to_string(c.seed);
        d().pos[0] = c.x;
        d().pos[2] = 100.0f;
        motions[kDown].motionId = c.lying;
        const float downX = d().pos[0], downZ = d().pos[2];
        mtSetRandomSeed(c.seed);
        const int sideA = mtRandom(2) == 0 ? d().side : !d().side;
        const int32_t spread = mtRandomSpread(2048);
        const int sideB = mtRandom(2) == 0 ? d().side : !d().side;
        const uint32_t seedAfter = mtGetRandomSeed();
        mtSetRandomSeed(c.seed);
        stage(c.situation);
        const uint8_t state = c.situation == 30 ? 77 : 78;
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << what << ": three draws";
        PersonRecord& a1 = mtPersons[SetPieceKicker];
        PersonRecord& a2 = mtPersons[SetPiecePartner];
        PersonRecord& r = mtPersons[0];
        ASSERT_NE(SetPieceKicker, SetPiecePartner) << what;
        EXPECT_EQ(a1.side, sideA) << what;
        EXPECT_EQ(a2.side, sideB) << what;
        const bool mirrored = c.x < 0.0f;
        EXPECT_EQ(a1.facing, uint16_t(spread - (mirrored ? 22766 : 8206))) << what;
        EXPECT_EQ(a1.moveDir, a1.facing) << what;
        EXPECT_EQ(a1.motion->mirror, mirrored) << what;
        EXPECT_EQ(a1.pos[0], downX) << what;
        EXPECT_EQ(a1.pos[2], downZ) << what;
        EXPECT_EQ(a1.motion->motionId, 1435) << what;
        EXPECT_NEAR(dist(d(), a1), c.downGap, 1.0f) << what;
        EXPECT_EQ(d().motion->mirror, mirrored) << what;
        EXPECT_EQ(d().actionState, ACT_70_FOULED_PLAYER) << what;
        // A2 starts back along his way by the distance of two strides of his walk.
        EXPECT_EQ(a2.motion->motionId, 1166) << what;
        EXPECT_EQ(a2.runSpeed, 1664) << what;
        EXPECT_EQ(SceneActors[a2.index].reaction, 1436) << what;
        EXPECT_EQ(a2.motion->mirror, mirrored) << what;
        EXPECT_EQ(r.motion->motionId, 1434) << what;
        EXPECT_EQ(r.motion->mirror, mirrored) << what;
        EXPECT_NEAR(dist(r, a1), 1104.2f, 1.0f) << what;
        for (PersonRecord* p : {&a1, &a2}) {
            EXPECT_EQ(p->motion->active, 1) << what;
            EXPECT_EQ(scrTouchBlock(p), 255) << what;
        }
        EXPECT_EQ(a1.actionState, state) << what;
        EXPECT_EQ(a1.actionStep, 0) << what;
        EXPECT_EQ(a2.actionState, state) << what;
        EXPECT_EQ(a2.actionStep, 1) << what;
        EXPECT_EQ(r.actionState, state) << what;
        EXPECT_EQ(r.actionStep, 2) << what;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.situation == 30 ? 4 : 3) << what;
    }
}

// The players in the picture round the downed player are hidden: those in
// play inside the square of 1280 about him, its edge included.
TEST_F(PlayerDownStage, PlayersAroundHimAreHidden) {
    struct Case {
        float dx, dz;
        uint8_t slot;
        bool hidden;
    } cases[] = {
        {0.0f, 0.0f, 1, true},      {1280.0f, -1280.0f, 1, true}, {-1280.0f, 1280.0f, 1, true},
        {1281.0f, 0.0f, 1, false},  {0.0f, -1281.0f, 1, false},  {500.0f, 500.0f, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Everybody else is busy in the scene: A1 and A2 are then the keepers.
        for (int i = 1; i <= 22; i++)
            if (i != kDown) {
                mtPersons[i].actionState = ACT_77_WALK_AND_REACT;
                mtPersons[i].actionStep = 0;
            }
        constexpr int kNear = 7;
        mtPersons[kNear].pos[0] = d().pos[0] + c.dx;
        mtPersons[kNear].pos[2] = d().pos[2] + c.dz;
        mtPersons[kNear].formationPos = c.slot;
        stage(30);
        EXPECT_EQ(motions[kNear].active, c.hidden ? 0 : 1) << c.dx << "," << c.dz << " slot " << int(c.slot);
        EXPECT_TRUE(SetPieceKicker == 1 || SetPieceKicker == 12) << int(SetPieceKicker);
        EXPECT_TRUE(SetPiecePartner == 1 || SetPiecePartner == 12) << int(SetPiecePartner);
        EXPECT_EQ(motions[SetPieceKicker].active, 1);
    }
}

// The gathering of open play: a standing player who faces the way he moves
// joins, walking to his restart place at the walk; one still busy (in a
// motion that never settles), facing away from his way, already walking in
// the scene, the downed player himself or one not fit to play does not.
TEST_F(PlayerDownStage, WhoJoinsTheGathering) {
    struct Case {
        const char* what;
        int who;
        bool busy;      // in a special move, which never settles
        uint16_t turn;  // moveDir - facing
        uint8_t state;
        bool usable, unavailable;
        bool joins;
    } cases[] = {
        {"standing", 7, false, 0, 0, true, false, true},
        {"a quarter turn off his way", 7, false, 16384, 0, true, false, true},
        {"the other quarter", 7, false, 65536 - 16384, 0, true, false, true},
        {"more than a quarter", 7, false, 16385, 0, true, false, false},
        {"backwards", 7, false, 32768, 0, true, false, false},
        {"never settles", 7, true, 0, 0, true, false, false},
        {"already walking in the scene", 7, false, 0, 77, true, false, false},
        {"the downed player", kDown, false, 0, 0, true, false, false},
        {"not usable", 7, false, 0, 0, false, false, false},
        {"unavailable", 7, false, 0, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].actionStep = 0;
            mtPersons[i].runSpeed = 0;
        }
        PersonRecord& p = mtPersons[c.who];
        p.specialMove = c.busy;
        // Out of the team step, which would move him on from what is set here.
        motions[c.who].active = 0;
        p.facing = 5000;
        p.moveDir = uint16_t(5000 + c.turn);
        p.actionState = c.state;
        p.actionStep = c.state ? 9 : 0;
        mtPersonSquad(&p)->usable = c.usable;
        mtPersonSquad(&p)->unavailable = c.unavailable;
        mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
        mtSetSeqState(SEQ_2_STEP, 1);
        scrPlayerDownGather();
        const bool joined = p.actionState == ACT_77_WALK_AND_REACT && p.actionStep == 3;
        EXPECT_EQ(joined, c.joins) << c.what;
        if (joined) {
            EXPECT_EQ(p.behaviour, BEH_55_SCENE_HELD) << c.what;
            EXPECT_EQ(p.wantDir, p.facing) << c.what;
        }
    }
}

// Online the scene's draws come from the shared seed, and the end of the
// gathering stops the pad exchange and raises the scene wait; offline
// neither happens.
TEST_F(PlayerDownStage, OnlineSeedAndSceneWait) {
    for (bool online : {false, true}) {
        SetUp();
        netInterimSetActive(online);
        netPadExchangeOn = 1;
        netSceneWaitFlag = 0;
        NetSharedSeed = 0x1234567;
        mtSetRandomSeed(99);
        mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
        mtSetSeqState(SEQ_2_STEP, 0);
        scrPlayerDownScene();
        EXPECT_EQ(mtGetRandomSeed(), online ? 0x1234567u : 99u) << online;
        for (int f = 0; f < 300 && mtGetSeqState(SEQ_2_STEP) == 1; f++) {
            scrPlayerDownScene();
            sysFadeStep();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2) << online;
        EXPECT_EQ(netSceneWaitFlag, online ? 1 : 0) << online;
        EXPECT_EQ(netPadExchangeOn, online ? 0 : 1) << online;
        netInterimSetActive(0);
    }
    netPadExchangeOn = 0;
    netSceneWaitFlag = 0;
}

// The shared seed is the state of the generator both peers draw from: after a
// shared draw the scene re-seeds from where the draw left it.
TEST_F(PlayerDownStage, OnlineTheSeedFollowsTheSharedDraws) {
    netInterimSetActive(1);
    NetSharedSeed = 0x1234567;
    // One step: (state x 248747959 + 932059691) mod 2^32, then mod 100057459.
    const uint32_t next = uint32_t((0x1234567ull * 248747959u + 932059691u) & 0xFFFFFFFFu) % 100057459u;
    EXPECT_EQ(netSyncRandom(1000), next % 1000);
    mtSetRandomSeed(99);
    mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
    mtSetSeqState(SEQ_2_STEP, 0);
    scrPlayerDownScene();
    EXPECT_EQ(mtGetRandomSeed(), next);
    netInterimSetActive(0);
}

// The end hands the injury scene the downed player's injury class only when
// both injury records are armed.
TEST_F(PlayerDownStage, EndPassesTheInjuryClassWithBothRecordsArmed) {
    struct Case {
        uint8_t a, b;
        int cls;
        uint8_t passed;
    } cases[] = {{1, 1, 2, 2}, {1, 1, 1, 1}, {1, 0, 2, 0}, {0, 1, 2, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        std::memset(mtSquadAbsence, 0, sizeof mtSquadAbsence);
        AbsenceRecord& rec = mtAbsenceOf(mtPersonSquad(&d()))->absence;
        bool found = false;
        for (int kind = 0; kind < 18 && !found; kind++)
            for (int cat = 0; cat < 6 && !found; cat++)
                for (int level = 0; level < 6 && !found; level++) {
                    rec = AbsenceRecord{kind, cat, level, 0};
                    found = taiGetInjuryClass(mtPersonSquad(&d()), 0) == c.cls;
                }
        ASSERT_TRUE(found) << c.cls;
        taiIncidentA.active = c.a;
        taiIncidentB.active = c.b;
        FoulSceneState.injuryClass = 9;
        mtSetSeqState(SEQ_1_SITUATION, SIT_30_PLAYER_DOWN_SCENE);
        mtSetSeqState(SEQ_2_STEP, 5);
        for (int f = 0; f < 100 && mtGetSeqState(SEQ_1_SITUATION) == SIT_30_PLAYER_DOWN_SCENE; f++) {
            scrPlayerDownScene();
            sysFadeStep();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), kInjurySituation);
        EXPECT_EQ(FoulSceneState.injuryClass, c.passed) << int(c.a) << int(c.b) << " class " << c.cls;
    }
    std::memset(&taiIncidentB, 0, sizeof taiIncidentB);
}

}  // namespace
