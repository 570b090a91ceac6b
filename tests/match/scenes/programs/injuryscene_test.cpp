// The injury scene: which injuries bring the stretcher, the scene from the
// stoppage to the restart it hands back to, and nobody left frozen after it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/fksituation.h"
#include "match/teamai/throwin.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/core/frame.h"
#include "match/setpiece/restart.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

constexpr int kHurt = 16;  // a side-1 player
constexpr int kSceneSituation = 16;

class InjuryScene : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        std::memset(mtSquad, 0, sizeof mtSquad);
        std::memset(mtSquadAbsence, 0, sizeof mtSquadAbsence);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            if (i == 0) continue;
            mtPersons[i].squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
            mtPersonSquad(&mtPersons[i])->usable = 1;
        }
        mtPersons[0].actionState = ACT_225_REFEREE_AT_FOUL;
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        std::memset(&InjurySceneWork, 0, sizeof InjurySceneWork);
        taiIncidentA.person = kHurt;
        RestartPresentation.injuredPerson = 0;
        InjuryRestartPending = 0;
        mtRestartKind = 0;
        FouledPerson = kHurt;
        MatchTimeOption = 0;
        mtFramesPerSecond = 60;
        hurt().pos[0] = 3000.0f;
        hurt().pos[2] = -2000.0f;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        mtFramesPerSecond = 60;
    }
    PersonRecord& hurt() { return mtPersons[kHurt]; }
    SquadParamRecord& hurtSquad() { return *mtPersonSquad(&hurt()); }
    bool giveInjuryClass(int cls) {
        AbsenceRecord& a = mtAbsenceOf(&hurtSquad())->absence;
        for (int kind = 0; kind < 18; kind++)
            for (int cat = 0; cat < 6; cat++)
                for (int level = 0; level < 6; level++) {
                    a = AbsenceRecord{kind, cat, level, 0};
                    if (taiGetInjuryClass(&hurtSquad(), 1) == cls) return true;
                }
        return false;
    }
    // Runs the scene from its first step until it hands the match on; the
    // frame it placed the stretcher party is noted.
    struct Run {
        int frames = 0;
        int runFrames = 0;  // frames in the run step
        bool partyPlaced = false;
        float bearer[4][2]{};
        uint16_t bearerMotion[4]{};
        uint8_t hurtState = 0, hurtStep = 0;
        uint16_t hurtMotion = 0;
    };
    Run play(int maxFrames = 2000) {
        Run r;
        mtSetSeqState(SEQ_1_SITUATION, kSceneSituation);
        mtSetSeqState(SEQ_2_STEP, 0);
        const float x = hurt().pos[0], z = hurt().pos[2];
        for (; r.frames < maxFrames && mtGetSeqState(SEQ_1_SITUATION) == kSceneSituation; r.frames++) {
            const uint8_t step = mtGetSeqState(SEQ_2_STEP);
            r.runFrames += step == INJURY_3_RUN;
            scrInjuryScene();
            sysFadeStep();  // the frame loop moves the fade on
            if (step == INJURY_2_SET_UP && mtGetSeqState(SEQ_2_STEP) == INJURY_3_RUN) {
                r.hurtState = hurt().actionState;
                r.hurtStep = hurt().actionStep;
                r.hurtMotion = hurt().motion->motionId;
                for (int n = 0; n < 4; n++) {
                    const ExtraSceneActor* a = scrExtraActor(n);
                    if (!a || !a->active) continue;
                    r.partyPlaced = true;
                    r.bearer[n][0] = a->x - x;
                    r.bearer[n][1] = a->z - z;
                    r.bearerMotion[n] = a->motion;
                }
            }
        }
        return r;
    }
};

// s is the work's serious value before the test; an unavailable team-mate
// (slot 20 of the hurt player's side) stops the player being carried off.
TEST_F(InjuryScene, SeriousTestByFlagTeamMatesAndInjuryClass) {
    struct Case {
        uint8_t s;
        bool treated, outfield, mateUnavailable;
        int cls;
        int answer;
        uint8_t sAfter, serious, usable, unavailable;
    } cases[] = {
        {1, false, true, false, 0, 1, 1, 1, 0, 1},  // carried off whatever the class
        {1, false, true, true, 0, 0, 0, 0, 1, 0},   // a team-mate is already out
        {1, false, true, true, 2, 1, 2, 0, 1, 0},   // 21 days or more
        {1, false, false, false, 2, 1, 2, 0, 1, 0}, {1, false, false, false, 1, 0, 0, 0, 1, 0},
        {2, false, false, false, 0, 1, 2, 0, 1, 0},  // already found serious
        {0, false, true, false, 2, 0, 0, 0, 1, 0},   // nothing to test
        {1, true, true, false, 2, 0, 1, 0, 1, 0},    // a treated player never is
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(giveInjuryClass(c.cls)) << c.cls;
        hurt().formationPos = c.outfield;
        mtSquadRecord(hurt().team, 20)->unavailable = c.mateUnavailable;
        RestartPresentation.injuredPerson = c.treated ? kHurt : 0;
        InjurySceneWork.seriousTest = c.s;
        const std::string what = "s " + std::to_string(c.s) + " treated " + std::to_string(c.treated) + " flag " +
                                 std::to_string(c.outfield) + " mate out " + std::to_string(c.mateUnavailable) +
                                 " class " + std::to_string(c.cls);
        EXPECT_EQ(scrInjuryIsSerious(kHurt), c.answer) << what;
        EXPECT_EQ(InjurySceneWork.seriousTest, c.sAfter) << what;
        EXPECT_EQ(InjurySceneWork.serious, c.serious) << what;
        EXPECT_EQ(hurtSquad().usable, c.usable) << what;
        EXPECT_EQ(hurtSquad().unavailable, c.unavailable) << what;
    }
}

TEST_F(InjuryScene, SideHasNoUnavailableLooksAtAllThirtyTwoOfTheSide) {
    EXPECT_EQ(scrSideHasNoUnavailable(kHurt), 1);
    mtSquadRecord(hurt().team ^ 1, 3)->unavailable = 1;
    EXPECT_EQ(scrSideHasNoUnavailable(kHurt), 1) << "the other side's";
    mtSquadRecord(hurt().team, MT_SQUAD_SLOTS - 1)->unavailable = 1;
    EXPECT_EQ(scrSideHasNoUnavailable(kHurt), 0) << "the last of the 32";
}

// A player carried off: the stretcher party stands round him, he lies in
// the injured state, and after the scene the pending free kick is taken up
// with everybody handed back to the match.
TEST_F(InjuryScene, CarriedOffOnTheStretcherThenThePendingFreeKick) {
    ASSERT_TRUE(giveInjuryClass(0));
    hurt().formationPos = 1;
    InjuryRestartPending = 1;
    mtRestartKind = 0;
    const Run r = play();
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), kSceneSituation) << "the scene never ended";
    // Five seconds on the pitch: the run step's last frame moves on.
    EXPECT_EQ(r.runFrames, 5 * 60 + 1);
    EXPECT_LT(r.frames, r.runFrames + 60) << "the fades and loads take a few frames";
    ASSERT_TRUE(r.partyPlaced);
    static constexpr float kPlaces[4][2] = {{-163.4f, 191.7f}, {205.3f, 161.5f}, {167.5f, -439.2f}, {-168.2f, -429.6f}};
    static constexpr uint16_t kMotions[4] = {1442, 1443, 1440, 1441};
    for (int n = 0; n < 4; n++) {
        EXPECT_NEAR(r.bearer[n][0], kPlaces[n][0], 0.01f) << "bearer " << n;
        EXPECT_NEAR(r.bearer[n][1], kPlaces[n][1], 0.01f) << "bearer " << n;
        EXPECT_EQ(r.bearerMotion[n], kMotions[n]) << "bearer " << n;
    }
    EXPECT_EQ(r.hurtState, 70);
    EXPECT_EQ(r.hurtStep, 4);
    EXPECT_EQ(r.hurtMotion, 1435);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FK_5_LEAVING_CHECK);
    EXPECT_EQ(InjuryRestartPending, 0);
    EXPECT_EQ(hurtSquad().unavailable, 1);
    for (int n = 0; n < 4; n++) {
        const ExtraSceneActor* a = scrExtraActor(n);
        EXPECT_TRUE(!a || !a->active) << "bearer " << n << " left behind";
    }
    // Nobody frozen: every other person is shown, playing, and back in the
    // match's hand-over states; the carried-off player lies at the line.
    for (int i = 0; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        if (i == kHurt) {
            EXPECT_EQ(p.actionState, ACT_70_FOULED_PLAYER);
            EXPECT_EQ(p.actionStep, 5);
            continue;
        }
        EXPECT_EQ(p.motion->active, 1) << "person " << i << " hidden";
        EXPECT_EQ(p.motion->motionId, MOTION_STAND) << "person " << i;
        EXPECT_EQ(p.actionState, i == 0 ? 224 : 253) << "person " << i;
        EXPECT_EQ(p.actionStep, 0) << "person " << i;
        if (i) {
            EXPECT_EQ(p.behaviour, BEH_2_FREE_KICK_SETUP) << "person " << i;
        }
    }
}

// Hurt for 21 days or more with a team-mate already out: the stretcher
// comes but he is not carried off, and he lies in the treated party's pose.
TEST_F(InjuryScene, LongInjuryBringsTheStretcherWithoutCarryingHimOff) {
    ASSERT_TRUE(giveInjuryClass(2));
    mtSquadRecord(hurt().team, 20)->unavailable = 1;
    const Run r = play();
    ASSERT_TRUE(r.partyPlaced);
    static constexpr float kPlaces[4][2] = {{-163.8f, 217.7f}, {166.5f, 197.4f}, {174.1f, -394.0f}, {-160.1f, -383.7f}};
    static constexpr uint16_t kMotions[4] = {1437, 1439, 1436, 1438};
    for (int n = 0; n < 4; n++) {
        EXPECT_NEAR(r.bearer[n][0], kPlaces[n][0], 0.01f) << "bearer " << n;
        EXPECT_NEAR(r.bearer[n][1], kPlaces[n][1], 0.01f) << "bearer " << n;
        EXPECT_EQ(r.bearerMotion[n], kMotions[n]) << "bearer " << n;
    }
    EXPECT_EQ(r.hurtMotion, 1434);
    EXPECT_EQ(hurtSquad().unavailable, 0);
    // Not carried off, but his long absence starts: he leaves the pitch.
    EXPECT_EQ(hurtSquad().usable, 0);
}

// The scene's end starts the absence of a player who was not carried off:
// 21 days or more still to go takes him off the pitch, a shorter one leaves
// him playing; a carried-off player was dealt with by the scene itself.
TEST_F(InjuryScene, EndStartsTheAbsenceOfAPlayerNotCarriedOff) {
    struct Case {
        int cls;  // remaining absence: 0 none, 1 under 21 days, 2 21 days or more
        uint8_t serious;
        uint8_t usable;
    };
    const Case kCases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 1, 1}};
    for (const Case& c : kCases) {
        SetUp();
        ASSERT_TRUE(giveInjuryClass(c.cls));
        InjurySceneWork.serious = c.serious;
        scrInjuryEnd();
        EXPECT_EQ(hurtSquad().usable, c.usable) << "class " << c.cls << " serious " << int(c.serious);
        EXPECT_EQ(hurtSquad().unavailable, 0) << "class " << c.cls;
    }
}

// A knock: no stretcher party.
TEST_F(InjuryScene, AKnockHasNoStretcher) {
    ASSERT_TRUE(giveInjuryClass(0));
    const Run r = play();
    EXPECT_FALSE(r.partyPlaced);
    EXPECT_NE(mtGetSeqState(SEQ_1_SITUATION), kSceneSituation);
}

// Where the match goes on after a pending restart, by its kind.
TEST_F(InjuryScene, PendingRestartHandsBackByKind) {
    struct Case {
        uint8_t kind;
        uint8_t situation, step, behaviour;
    } cases[] = {
        {0, SIT_2_FREE_KICK, FK_5_LEAVING_CHECK, 2},
        {1, SIT_3_THROW_IN, THROW_5_LEAVING_CHECK, 3},
        {2, SIT_4_CORNER, CORNER_6_LEAVING_CHECK, 1},
        {3, SIT_24_PENALTY, PENALTY_2_LEAVING_CHECK, 6},
        {5, SIT_9_GOAL_KICK, GOAL_KICK_8_LEAVING_CHECK, 4},
        {4, SIT_0_KICKOFF, 4, 0},
        {7, SIT_0_KICKOFF, 4, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(giveInjuryClass(0));
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].behaviour = 77;
            mtPersons[i].targetX = 99999.0f;  // beyond any place a set-up gives
        }
        InjuryRestartPending = 1;
        mtRestartKind = c.kind;
        play();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << "kind " << int(c.kind);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << "kind " << int(c.kind);
        EXPECT_EQ(mtPersons[3].behaviour, c.behaviour) << "kind " << int(c.kind);
        // The free kick, throw-in, corner and penalty set their places up again.
        EXPECT_EQ(mtPersons[3].targetX != 99999.0f, c.kind <= 3) << "kind " << int(c.kind);
    }
    // Kind 8 sets no step and keeps the players' behaviour.
    SetUp();
    ASSERT_TRUE(giveInjuryClass(0));
    for (int i = 1; i <= 22; i++) mtPersons[i].behaviour = 77;
    InjuryRestartPending = 1;
    mtRestartKind = 8;
    play();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FK_0_START) << "the free kick from its first step";
    EXPECT_EQ(mtPersons[3].behaviour, 77);
}

// A player treated at the stoppage goes back to the restart that was due.
TEST_F(InjuryScene, TreatedPlayerHandsBackToTheDueRestart) {
    struct Case {
        uint8_t kind;
        uint8_t situation, step;
    } cases[] = {{0, SIT_2_FREE_KICK, FK_8_CAMERA},         {1, SIT_3_THROW_IN, THROW_8_LOAD_BANK},
                 {2, SIT_4_CORNER, CORNER_9_BANK},          {3, SIT_24_PENALTY, PENALTY_5_BANK},
                 {5, SIT_9_GOAL_KICK, GOAL_KICK_11_BANK},   {9, SIT_28_PLACED_RESTART, PLACED_5_EXIT},
                 {4, SIT_0_KICKOFF, 14}};
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(giveInjuryClass(0));
        taiIncidentA.person = 3;
        RestartPresentation.injuredPerson = kHurt;
        mtRestartKind = c.kind;
        play();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << "kind " << int(c.kind);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << "kind " << int(c.kind);
        EXPECT_EQ(RestartPresentation.injuredPerson, 0) << "kind " << int(c.kind);
        EXPECT_EQ(InjuryFocusPerson, kHurt) << "kind " << int(c.kind);
    }
}

// Without a pending restart the foul's own restart follows: a free kick
// for a foul the scene found punishable and not a penalty.
TEST_F(InjuryScene, WithoutAPendingRestartTheFoulsFreeKick) {
    ASSERT_TRUE(giveInjuryClass(0));
    FoulSceneState.foulClass = 1;
    play();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK);
    SetUp();
    ASSERT_TRUE(giveInjuryClass(0));
    mtRestartKind = 10;
    play();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_28_PLACED_RESTART);
}

}  // namespace
