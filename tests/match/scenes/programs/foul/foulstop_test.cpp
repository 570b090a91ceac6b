// The foul stoppage's steps: the settle, the load and stage of a cut-scene,
// its length, and the restart it hands the match to.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <string>

#include "match/control/motion/collisions.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/teamai/injury.h"
#include "net/transport/padlink.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "support/match.h"

namespace {

// Online the scenes are shorter: kind 3 always 4 s, kinds 4, 5, 7 and 9 one
// second less, 6 half a second, 8 one and a half, the others two.
TEST(FoulStop, CutSceneLengthByKind) {
    struct Case {
        uint8_t kind;
        uint16_t foulClass, joinBits;
        float seconds, online;
    } cases[] = {
        {1, 3, 0, 6.0f, 4.0f},      {4, 3, 0, 6.0f, 5.0f},      {3, 1, 0, 4.0f, 4.0f},
        {3, 2, 0, 6.0f, 4.0f},      {5, 3, 0, 8.5f, 7.5f},      {5, 3, 0x8000, 6.0f, 5.0f},
        {6, 2, 0x800, 3.5f, 3.0f},  {6, 2, 0x1000, 4.5f, 4.0f}, {6, 2, 0x2000, 5.5f, 5.0f},
        {6, 2, 0x1800, 3.5f, 3.0f}, {6, 2, 0, 3.0f, 2.5f},      {7, 3, 0, 5.0f, 4.0f},
        {9, 3, 0, 5.0f, 4.0f},      {8, 1, 0, 5.0f, 3.5f},      {8, 4, 0, 6.0f, 4.5f},
        {2, 3, 0, 7.0f, 5.0f},
    };
    for (int role : {0, 1, 2}) {
        netInterimSetRole(role);
        for (const Case& c : cases) {
            std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
            FoulSceneState.kind = c.kind;
            FoulSceneState.foulClass = c.foulClass;
            FoulSceneState.joinBits = c.joinBits;
            EXPECT_FLOAT_EQ(scrFoulPlaySeconds(), role ? c.online : c.seconds)
                << "kind " << int(c.kind) << " class " << c.foulClass << " role " << role;
        }
    }
    netInterimSetRole(0);
}

TEST(FoulStop, MotionFileByKind) {
    struct Case {
        uint8_t kind;
        uint16_t foulClass, joinBits;
        uint16_t file;
        uint8_t kindAfter;
    } cases[] = {
        {1, 3, 0, 74, 1},    {2, 3, 0, 80, 2},    {3, 3, 0, 81, 3}, {4, 3, 0, 78, 4}, {5, 3, 0, 75, 5},
        {6, 3, 0, 76, 6},    {7, 3, 0, 73, 7},    {9, 3, 0, 76, 9}, {8, 1, 0x80, 76, 8},
        {8, 3, 0x80, 82, 8}, {8, 3, 0, 83, 8},
        {12, 3, 0, 74, 1},  // past the table: the booking
    };
    for (const Case& c : cases) {
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.kind = c.kind;
        FoulSceneState.foulClass = c.foulClass;
        FoulSceneState.joinBits = c.joinBits;
        EXPECT_EQ(scrFoulMotionFile(), c.file) << "kind " << int(c.kind);
        EXPECT_EQ(FoulSceneState.kind, c.kindAfter) << "kind " << int(c.kind);
    }
}

// The stoppage's steps in turn, by level 2 of the sequence state.
void runSteps() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case FOUL_SCENE_0_START: scrFoulStart(); break;
    case FOUL_SCENE_1_SETTLE: scrFoulSettle(); break;
    case FOUL_SCENE_2_LOAD: scrFoulLoad(); break;
    case FOUL_SCENE_3_STAGE: scrFoulStage(); break;
    case FOUL_SCENE_4_PLAY: scrFoulPlay(); break;
    case FOUL_SCENE_5_FADE_OUT: scrFoulFadeOut(); break;
    case FOUL_SCENE_6_FINISH: scrFoulFinish(); break;
    default: break;
    }
}

struct StepsInstalled {
    SceneSituationFn saved = scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE];
    StepsInstalled() { scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = runSteps; }
    ~StepsInstalled() { scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = saved; }
};

struct Stoppage {
    uint32_t frames = 0, settleFrames = 0;
    std::string steps;
    int endSituation = -1;
};

// Player 5 fouls player 16 at (x, z) with the class given; the match stops
// for it and runs until the stoppage hands the match on.
Stoppage foul(uint8_t cls, float x, float z, void (*before)() = nullptr) {
    Stoppage s;
    MatchRun run;
    if (!c9StillOpenPlay(run)) {
        ADD_FAILURE() << "no open play";
        return s;
    }
    refFoul.cls = cls;
    SetPieceKicker = 5;
    SetPiecePartner = 16;
    RestartPoint[0] = x;
    RestartPoint[2] = z;
    if (before) before();
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    int last = -1;
    while (s.frames < 60 * 20 && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE) {
        const int step = mtGetSeqState(SEQ_2_STEP);
        if (step != last) s.steps += std::to_string(step);
        last = step;
        if (step == FOUL_SCENE_1_SETTLE) s.settleFrames++;
        c9MatchFrame(run);
        s.frames++;
    }
    s.endSituation = mtGetSeqState(SEQ_1_SITUATION);
    return s;
}

// The armed end of a playing cut-scene: offline a pad of the offender's
// side skips it, online only the skip both sides agree on does (flag 0x2 on
// both sides in the stoppage), and an end not armed yet (a booking before
// the card, kind 1) is never skipped.
TEST(FoulStopScene, TheArmedEndIsSkippedByTheLocalPadsOrOnlineTheAgreedSkip) {
    struct Case {
        const char* what;
        int role;
        uint8_t kind;
        bool localPress, agreed, skipped;
    } cases[] = {
        {"offline, a pad press", 0, 3, true, false, true},
        {"offline, the agreement alone", 0, 3, false, true, false},
        {"offline, not armed", 0, 1, true, false, false},
        {"client, a local press alone", 2, 3, true, false, false},
        {"client, agreed", 2, 3, false, true, true},
        {"host, agreed", 1, 4, false, true, true},
        {"host, agreed but not armed", 1, 1, false, true, false},
    };
    for (const Case& c : cases) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_4_PLAY);
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.kind = c.kind;
        FoulSceneState.foulClass = 3;
        FoulSceneState.loaded = 1;
        mtSituationTimer = 0;
        MatchSceneSkipped = 0;
        for (PadRecord& r : padRecords) r.pressed = c.localPress ? 0x8 : 0;
        netInterimSetRole(c.role);
        netPutSideFlags(0, c.agreed ? 0x2 : 0);
        netPutSideFlags(1, c.agreed ? 0x2 : 0);
        scrFoulPlay();
        EXPECT_EQ(MatchSceneSkipped, c.skipped ? 1 : 0) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.skipped ? FOUL_SCENE_5_FADE_OUT : FOUL_SCENE_4_PLAY) << c.what;
        netInterimReset();
        for (PadRecord& r : padRecords) r = PadRecord{};
    }
}

TEST(FoulStopScene, AFreeKickFoulSettlesFadesAndGoesToTheRestart) {
    StepsInstalled steps;
    const Stoppage s = foul(1, 2000.0f, 1000.0f);
    EXPECT_EQ(s.endSituation, SIT_2_FREE_KICK);
    EXPECT_EQ(s.steps, "01236") << "no cut-scene: the load ends at once, the stage goes to the finish";
    EXPECT_GE(s.settleFrames, 144u) << "2.4 seconds";
    EXPECT_LT(s.settleFrames, 144u + 20) << "and the fade out";
    EXPECT_EQ(mtPersons[0].actionState, ACT_225_REFEREE_AT_FOUL) << "the referee at the foul";
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(mtPersons[i].actionState, ACT_253_STOPPAGE_STAND) << "player " << i;
        EXPECT_LE(mtPersons[i].pos[2], 8729.0f) << "player " << i;
    }
}

TEST(FoulStopScene, AFoulInTheOffendersAreaGoesToTheReplayOfThePenalty) {
    StepsInstalled steps;
    // Person 5 defends the -x goal in the first half.
    const Stoppage s = foul(1, -12000.0f, 0.0f);
    EXPECT_EQ(s.endSituation, SIT_11_REPLAY);
    EXPECT_EQ(mtReplayKind, 4);
    EXPECT_EQ(mtReplayReturn[0], SIT_24_PENALTY) << "the replay comes back to the penalty";
}

TEST(FoulStopScene, AnInjuryLengthensTheSettleToThreeSeconds) {
    StepsInstalled steps;
    const Stoppage s = foul(1, 2000.0f, 1000.0f, [] {
        taiIncidentA.active = 1;
        taiIncidentA.person = 16;
        // Lying treated (his state's lying step): the injury stays. At the
        // state's first step with no fall playing he would get up and the
        // injury go into his record.
        mtPersons[16].actionState = ACT_70_FOULED_PLAYER;
        mtPersons[16].actionStep = 12;
    });
    taiIncidentA.active = 0;
    EXPECT_GE(s.settleFrames, 180u);
    EXPECT_LT(s.settleFrames, 180u + 20);
}

// The scene holds its players out of the contacts and collisions (touch
// block 255). The stoppage's end hands every usable player to the stand
// marked done with the ball (3), with a cut-scene or without: a restart
// set-up that moves him on before the stand's first step (the penalty's
// keeper goes straight to his goal and his wait, whose states write no
// touch mode) must not carry the hold into the restart. Two held players
// overlapping are pushed apart once the restart has them.
TEST(FoulStopScene, TheStoppageEndsTheScenesHoldOnItsPlayers) {
    for (uint8_t kind : {uint8_t(0), uint8_t(3)}) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.kind = kind;
        FoulSceneState.foulClass = 1;
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 1000.0f;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_6_FINISH);
        for (int i = 1; i <= 22; i++) mtPersons[i].touchMode = 255;
        PersonRecord& a = mtPersons[2];
        PersonRecord& b = mtPersons[3];
        a.pos[0] = 1000.0f, a.pos[2] = 0.0f;
        b.pos[0] = 1060.0f, b.pos[2] = 0.0f;
        scrFoulFinish();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK) << "kind " << int(kind);
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            EXPECT_EQ(p.actionState, ACT_253_STOPPAGE_STAND) << "kind " << int(kind) << " player " << i;
            EXPECT_EQ(p.actionStep, 0) << "kind " << int(kind) << " player " << i;
            EXPECT_EQ(p.touchMode, 3) << "kind " << int(kind) << " player " << i << ": back in the contacts";
        }
        // The restart takes them on to states that write no touch mode.
        for (PersonRecord* p : {&a, &b}) p->actionState = ACT_49_PENALTY_BYSTANDER, p->actionStep = 7;
        a.distTo[3] = b.distTo[2] = 60 * 60;
        const float gap = b.pos[0] - a.pos[0];
        plResolveCollisions();
        EXPECT_GT(b.pos[0] - a.pos[0], gap) << "kind " << int(kind) << ": the overlap is pushed apart";
    }
}

// A cut-scene whose data cannot load is dropped: kind 0 and foul class 1,
// and the stoppage ends as without one.
TEST(FoulStopScene, ACutSceneThatCannotLoadIsDropped) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    // The bank's file table without the sending-off's scene-motion file (the
    // generated data has it): its load is refused.
    FileId table[MOTION_FILE_TABLE];
    for (int i = 0; i < MOTION_FILE_TABLE; i++) table[i] = sysMotionBankFileId(i);
    table[80] = 0;
    sysMotionBankSetFileTable(table);
    std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
    FoulSceneState.kind = 2;
    FoulSceneState.foulClass = 3;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_2_LOAD);
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_2_STEP) == FOUL_SCENE_2_LOAD; f++) {
        c9ServeFiles();
        scrFoulLoad();
    }
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    EXPECT_EQ(FoulSceneState.motionFile, 80);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_SCENE_3_STAGE) << "the load step ends";
    scrFoulStage();
    EXPECT_EQ(FoulSceneState.kind, 0);
    if (FoulSceneState.loaded == 0) {
        EXPECT_EQ(FoulSceneState.foulClass, 1);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_SCENE_6_FINISH);
    }
}

// Mode five loads no cut-scene: the load ends at once whatever the kind.
TEST(FoulStopScene, ModeFiveLoadsNoCutScene) {
    std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
    FoulSceneState.kind = 1;
    ModeFiveMatchFlag = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_2_LOAD);
    scrFoulLoad();
    ModeFiveMatchFlag = 0;
    EXPECT_EQ(FoulSceneState.loadStep, 6);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_SCENE_3_STAGE);
    EXPECT_EQ(FoulSceneState.loaded, 0);
}

}  // namespace

namespace {

// The same foul from the same start and seed stops the match the same way.
TEST(FoulStopScene, ASeededStoppageReplaysTheSameTrace) {
    StepsInstalled steps;
    const Stoppage a = foul(2, 3000.0f, -2000.0f);
    const uint32_t seedA = mtGetRandomSeed();
    const float xA = mtPersons[9].pos[0], zA = mtPersons[20].pos[2];
    const Stoppage b = foul(2, 3000.0f, -2000.0f);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(seedA, mtGetRandomSeed());
    EXPECT_EQ(xA, mtPersons[9].pos[0]);
    EXPECT_EQ(zA, mtPersons[20].pos[2]);
    EXPECT_EQ(b.endSituation, SIT_2_FREE_KICK);
}

}  // namespace
