#include "match/core/restartsteps.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/delayframes.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/manager/substitution.h"
#include "match/teamai/goalline.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/kickoff.h"
#include "match/teamai/kickoffsit.h"
#include "match/teamai/teamai.h"
#include "support/match.h"
#include "support/subneed.h"
#include "runtime/view.h"

namespace {

float sideSign(int n) { return (mtPersons[n].side & 1) ? -1.0f : 1.0f; }
uint8_t kickStep() { return mtGetSeqState(SEQ_2_STEP); }
bool atKickOffStep(uint8_t s) { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF && kickStep() == s; }

// Plays display frames until the predicate holds; false when it never did.
template <class F>
bool playUntil(MatchRun& run, F done, uint32_t maxFrames = 6000) {
    for (uint32_t f = 0; f < maxFrames; f++) {
        if (done()) return true;
        c9MatchFrame(run);
    }
    return done();
}

// Everybody where the kick-off puts him, the persons standing and in state 43.
void expectKickOffPlaces(const char* when) {
    const int k = SetPieceKicker, q = SetPiecePartner;
    ASSERT_TRUE(k >= 1 && k <= 22) << when;
    ASSERT_TRUE(q >= 1 && q <= 22) << when;
    EXPECT_EQ(mtPersons[k].side, mtPersons[q].side) << when;
    EXPECT_EQ(BallOwner, k) << when << ": the kicker has the ball";
    const float s = sideSign(k);
    EXPECT_FLOAT_EQ(mtPersons[k].pos[0], -70.22321f * s) << when;
    EXPECT_FLOAT_EQ(mtPersons[k].pos[2], 64.0f * s) << when;
    EXPECT_EQ(mtPersons[k].actionStep, 16) << when;
    EXPECT_EQ(mtPersons[k].facing, uint16_t(mtPersons[k].refDir + 8192)) << when;
    EXPECT_FLOAT_EQ(mtPersons[q].pos[0], 0.0f) << when;
    EXPECT_FLOAT_EQ(mtPersons[q].pos[2], -311.75f * s) << when;
    EXPECT_EQ(mtPersons[q].actionStep, 32) << when;
    EXPECT_EQ(mtPersons[q].ballActionPending, 1) << when << ": the partner awaits the ball";
    EXPECT_EQ(mtPersons[q].facing, uint16_t(mtPersons[q].refDir - 12288)) << when;
    for (int n = 1; n <= 22; n++) {
        const PersonRecord& p = mtPersons[n];
        EXPECT_EQ(p.actionState, ACT_43_KICK_OFF) << when << " person " << n;
        EXPECT_EQ(p.runSpeed, 0) << when << " person " << n;
        if (n == k || n == q) continue;
        const float ps = sideSign(n);
        if (n == 1 || n == 12) {
            EXPECT_FLOAT_EQ(p.pos[0], -13209.0f * ps) << when << ": keeper " << n << " in his goal";
            EXPECT_FLOAT_EQ(p.pos[2], 0.0f) << when << " keeper " << n;
        }
        EXPECT_LT(ps * p.pos[0], 0.0f) << when << " person " << n << " in his own half";
        // On or beyond the circle's edge (2408), within a step of the sine table.
        EXPECT_GE(std::hypot(p.pos[0], p.pos[2]), 2400.0f) << when << " person " << n << " outside the circle";
        EXPECT_EQ(p.facing, uint16_t(mtAngleTo(p.pos[0], p.pos[2], 0.0f, 0.0f))) << when << " person " << n;
        EXPECT_EQ(p.actionStep, 0) << when << " person " << n;
    }
}

struct KickOffMatch : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        c9SetSubstitutionNeed(0);
    }
    void TearDown() override { c9SetSubstitutionNeed(0); }
    // Plays to the persons' run of a kick-off, checks the places, then plays
    // on to the kicker's touch; returns the kicker.
    int kickOff(const char* when) {
        EXPECT_TRUE(playUntil(run, [] { return atKickOffStep(KO_16_PLAY); })) << when;
        expectKickOffPlaces(when);
        const int k = SetPieceKicker;
        uint32_t waited = 0;
        EXPECT_TRUE(playUntil(run, [&] {
            waited++;
            return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
        })) << when;
        // The computer kicker waits a second and a half, then plays to his partner.
        EXPECT_GT(mtSituationTimer + waited, 90u) << when;
        EXPECT_EQ(LastToucherHistory[0], k) << when << ": the kicker's touch starts open play";
        EXPECT_EQ(mtBall->touchKind, 12) << when;
        EXPECT_EQ(mtRestartKind, 8) << when;
        EXPECT_EQ(mtClockRunning, 1) << when << ": the kick starts the clock";
        return k;
    }
};

TEST_F(KickOffMatch, FirstKickOffPlacesBothTeamsAndTheKickStartsPlay) {
    EXPECT_EQ(mtClockRunning, 0);
    const int k = kickOff("first half");
    EXPECT_EQ(mtPersons[k].team, mtKickoffFlag[0] == 0 ? 0 : 1) << "the team the set-up named kicks off";
}

TEST_F(KickOffMatch, SecondHalfKickOffIsTheOtherTeams) {
    const int first = kickOff("first half");
    const uint8_t firstTeam = mtPersons[first].team;
    ASSERT_TRUE(playUntil(run, [&] { return run.periodsEnded == 1; }, 400000));
    const int second = kickOff("second half");
    EXPECT_NE(mtPersons[second].team, firstTeam);
}

TEST_F(KickOffMatch, AfterAGoalTheTeamThatConcededKicksOff) {
    kickOff("first half");
    playUntil(run, [] { return false; }, 120);  // some time off the clock
    for (int scorer : {5, 16}) {
        LastToucherHistory[0] = uint8_t(scorer);
        SetPieceSecond = uint8_t(scorer);  // remembered as the ball crossed the line
        taiSetupKickOff();
        ASSERT_EQ(RestartSide, mtPersons[scorer].team & 1);
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);  // the goal scene over
        const int k = kickOff(scorer == 5 ? "after a goal of person 5" : "after a goal of person 16");
        EXPECT_NE(mtPersons[k].team, mtPersons[scorer].team) << "scorer " << scorer;
    }
}

// Each wait of the step machine holds until its check answers.
TEST_F(KickOffMatch, EachWaitHoldsUntilItsCheckAnswers) {
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    sysFadeCancel();
    // The first frame waits for the fade-out.
    for (int i = 0; i < 5; i++) taiSituationKickOff();
    EXPECT_EQ(kickStep(), 0);
    while (!sysFade(1, 16)) sysFadeStep();
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_3_SCENE_CHECK) << "no substitution need: past the restart hook";
    EXPECT_EQ(mtRestartKind, 6);
    // A substitution need goes through the restart hook.
    c9SetSubstitutionNeed(2);
    mtSetSeqState(SEQ_2_STEP, KO_1_SUBSTITUTION_NEED);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_2_RESTART_HOOK);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_3_SCENE_CHECK);
    // The pending substitution check: once placed, straight to the run.
    for (uint8_t placed : {0, 1}) {
        RestartPlacedOnce = placed;
        mtSetSeqState(SEQ_2_STEP, KO_5_SUBSTITUTION_CHECK);
        taiSituationKickOff();
        EXPECT_EQ(kickStep(), placed ? KO_16_PLAY : KO_6_INJURY_CHECK) << int(placed);
    }
    // The bank: a load holds at step 11 until it is in.
    SetPieceBankByte = 160;
    mtSetSeqState(SEQ_2_STEP, KO_7_BANK);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_11_BANK_WAIT);
    EXPECT_EQ(SetPieceBankByte, 99);
    for (int i = 0; i < 3; i++) taiSituationKickOff();
    EXPECT_EQ(kickStep(), taiIsSetPieceBankLoaded() ? KO_8_REDRESS_ALL : KO_11_BANK_WAIT);
    for (int i = 0; i < 200 && !taiIsSetPieceBankLoaded(); i++) {
        sndKitServer();
        fileQueueStep();
    }
    ASSERT_TRUE(taiIsSetPieceBankLoaded());
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_8_REDRESS_ALL);
    // A second kick-off with the bank still loaded goes straight on.
    mtSetSeqState(SEQ_2_STEP, KO_7_BANK);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_8_REDRESS_ALL);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_9_REDRESS_WAIT);
    // The re-dressing holds until the looks' files it asked for are in.
    ASSERT_EQ(fileQueuesIdle(), 0);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_9_REDRESS_WAIT);
    for (int i = 0; i < 200 && !fileQueuesIdle(); i++) {
        sndKitServer();
        fileQueueStep();
    }
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_10_SETUP);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_14_START) << "placed";
    EXPECT_EQ(RestartPlacedOnce, 1);
    // The start waits for the fade-in.
    sysFadeCancel();
    for (int i = 0; i < 5; i++) taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_14_START);
    while (!sysFade(0, 16)) sysFadeStep();
    // Then for the opening shot: the camera films from the zoomed-in picture
    // until it has zoomed out and cues.
    ASSERT_EQ(mtGetCameraMode(), 1);
    ASSERT_EQ(CameraCue, 0);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_14_START) << "the kick waits for the zoom-out";
    int filmed = 0;
    for (; filmed < 1000 && CameraCue == 0; filmed++) {
        camSceneModeStep();
        if (CameraCue == 0) taiSituationKickOff();
        ASSERT_EQ(kickStep(), KO_14_START) << "frame " << filmed;
    }
    EXPECT_EQ(CameraStep, 255) << "the shot finished";
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
    EXPECT_GT(filmed, int(MatchDelayFrames)) << "the pause, then the zoom";
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_15_RUN);
    EXPECT_EQ(mtSituationTimer, 0u);
    taiSituationKickOff();
    EXPECT_EQ(kickStep(), KO_16_PLAY);
    EXPECT_EQ(mtSituationTimer, 1u) << "the run steps the persons from its first frame";
}

// Higher formation slots first; a wide forward (29, 30) never moves ahead.
// The start's camera: the opening shot only for a first placing outside the
// player camera; the player camera, and a later start with the camera out of
// the opening shot, park the camera in mode 2 with the cue set, so the kick
// goes as soon as the fade-in is done.
TEST_F(KickOffMatch, TheStartAsksTheOpeningShotOnlyWhenItIsToBeFilmed) {
    struct Case {
        uint8_t type, placed, modeBefore;
        uint8_t mode;  // asked of the camera by the start
        bool waits;    // the kick waits for the zoom-out
    };
    const Case cases[] = {
        {2, 0, 3, 1, true}, {2, 1, 3, 2, false}, {2, 1, 1, 1, true},
        {12, 0, 3, 2, false}, {12, 1, 1, 2, false}, {13, 0, 3, 1, true},
    };
    const uint8_t keepType = CameraTypeOption;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " placed " + std::to_string(c.placed) + " mode " +
                     std::to_string(c.modeBefore));
        CameraTypeOption = c.type;
        mtRequestCameraMode(c.modeBefore);
        CameraCue = 0;
        RestartPlacedOnce = c.placed;
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        mtSetSeqState(SEQ_2_STEP, KO_14_START);
        while (!sysFade(0, 16)) sysFadeStep();
        taiKickOffStart();
        EXPECT_EQ(mtGetCameraMode(), c.mode);
        EXPECT_EQ(kickStep(), c.waits ? KO_14_START : KO_15_RUN);
        EXPECT_EQ(CameraCue, c.waits ? 0 : 1);
    }
    CameraTypeOption = keepType;
}

TEST_F(KickOffMatch, FormationSortPutsCentralForwardsFirst) {
    struct Case {
        const char* name;
        uint8_t slots[11];   // of persons 1..11
        uint8_t order[11];   // the persons after the sort
    };
    const Case cases[] = {
        {"plain", {0, 2, 3, 4, 5, 12, 13, 14, 15, 31, 36}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // The others pass the wingers; the keeper, lowest, cannot.
        {"wingers stay behind", {0, 2, 3, 4, 5, 12, 13, 14, 29, 30, 36}, {11, 8, 7, 6, 5, 4, 3, 2, 9, 10, 1}},
        // Pushed back as the others pass him, he then holds up the lowest.
        {"a winger first in the list", {30, 2, 3, 4, 5, 12, 13, 14, 15, 31, 36}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        uint8_t list[11];
        for (int i = 0; i < 11; i++) {
            mtPersons[1 + i].formationPos = c.slots[i];
            list[i] = uint8_t(1 + i);
        }
        taiSortByFormationSlot(list);
        for (int i = 0; i < 11; i++) EXPECT_EQ(list[i], c.order[i]) << c.name << " place " << i;
    }
}

// Team-mates within 512 units: the lower index steps back 512 and aside 512, once.
TEST_F(KickOffMatch, TeamMatesCloserThan512AreSeparatedOnce) {
    struct Case {
        const char* name;
        int a, b;          // a < b
        float dx, dz;      // b's offset from a
        bool moved;
    };
    const Case cases[] = {
        {"511 apart", 3, 4, 511.0f, 0.0f, true},
        {"513 apart", 3, 4, 513.0f, 0.0f, false},
        {"diagonal 360, 360", 5, 9, 360.0f, 360.0f, true},
        {"the other side's block", 14, 15, 0.0f, 300.0f, true},
        {"opponents", 6, 17, 100.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Everybody far apart, the kicker and partner out of the way.
        for (int n = 1; n <= 22; n++) {
            mtPersons[n].pos[0] = float(-12000 + 1000 * n);
            mtPersons[n].pos[2] = 8000.0f;
        }
        SetPieceKicker = 20;
        SetPiecePartner = 21;
        PersonRecord& a = mtPersons[c.a];
        PersonRecord& b = mtPersons[c.b];
        a.pos[0] = 100.0f;
        a.pos[2] = 1000.0f;
        b.pos[0] = a.pos[0] + c.dx;
        b.pos[2] = a.pos[2] + c.dz;
        taiKickOffSpread();
        const float s = sideSign(c.a);
        EXPECT_FLOAT_EQ(a.pos[0], c.moved ? 100.0f - 512.0f * s : 100.0f) << c.name;
        // Away from the team-mate in z (to +z when level with him).
        const float z = c.dz > 0.0f ? 1000.0f - 512.0f : 1000.0f + 512.0f;
        EXPECT_FLOAT_EQ(a.pos[2], c.moved ? z : 1000.0f) << c.name;
        EXPECT_FLOAT_EQ(b.pos[0], 100.0f + c.dx) << c.name << ": the higher index stays";
    }
    // The kicker and his partner never step aside.
    mtPersons[20].pos[0] = mtPersons[21].pos[0] = 0.0f;
    mtPersons[20].pos[2] = mtPersons[21].pos[2] = 0.0f;
    taiKickOffSpread();
    EXPECT_FLOAT_EQ(mtPersons[20].pos[0], 0.0f);
}

}  // namespace
