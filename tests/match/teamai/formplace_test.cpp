// Formation places: the grid the codes name, a player's place from his two
// codes and his side's ball focus, and the kick-off places of a headless match.
#include "match/core/restartsteps.h"
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/formplace.h"
#include <cstdint>
#include "match/teamai/kickoffsit.h"  // taiKickOffPlaceAll
#include "match/teamai/referee.h"     // restartFocus
#include "match/teamai/restartzone.h"  // taiKeepOutOfRestartZone
#include "support/match.h"

namespace {

// The grid's corners, its centre and codes past its last cell (which read the
// last cell rather than memory beyond the bands).
TEST(FormationGrid, CodesNameCellCentres) {
    struct Case { int code; int32_t x, z; };
    const Case kCases[] = {
        {0, -13337, -8646}, {104, 13335, 8645}, {52, 0, 0}, {22, -7694, -4988},
        {48, -1026, -666}, {105, 13335, 8645}, {144, 13335, 8645}, {-1, -13337, -8646},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(taiGridX(c.code), c.x) << "code " << c.code;
        EXPECT_EQ(taiGridZ(c.code), c.z) << "code " << c.code;
    }
}

class FormationPlace : public ::testing::Test {
protected:
    void SetUp() override {
        mtPersonsReset();
        mtClearSeqState();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].side = mtPersons[i].team = i >= 12 ? 1 : 0;
        }
        BallHolder = 0;
        KickLandingPoint[0] = 32767;
        mtBall->touchKind = 0;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = mtBall->predZ[i] = 0.0f;
        for (auto& f : sidePrevFocus) f[0] = f[1] = 20000.0f;  // far from every focus
    }
    // The restart point is every restart's focus: leave none behind.
    void TearDown() override {
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        BallHolder = 0;
    }
    // Person 5 (slot 3) of side 0 or person 16 (slot 3) of side 1 with codes a, b.
    int codes(int side, int a, int b) {
        FormationPairTable[side][3] = uint8_t(a);
        FormationPairTable[side][13] = uint8_t(b);
        return side ? 16 : 5;
    }
};

// Figures worked by hand from the grid: x1 = x(A), x2 = x(A + 40), zc = z(B);
// the focus pulls x between the two by up to 30/60 and z by up to 20/40 of
// 2048 either way; side 1 mirrors both.
TEST_F(FormationPlace, PlaceFromCodesAndFocus) {
    struct Case { const char* what; int situation, side, a, b; float ballX, ballZ; float x, z; };
    const Case kCases[] = {
        {"kick-off, own focus -6732 (6732.5 truncated)", SIT_0_KICKOFF, 0, 8, 22, 0, 0, -8549, -4988},
        {"kick-off mirrored", SIT_0_KICKOFF, 1, 8, 22, 0, 0, 8549, 4988},
        {"centre spot: midpoint of the x points", SIT_1_OPEN_PLAY, 0, 8, 22, 0, 0, -6155, -4988},
        {"ball ahead and to -z", SIT_1_OPEN_PLAY, 0, 30, 52, 3000, 2000, 512, 307},
        {"the same ball for side 1", SIT_1_OPEN_PLAY, 1, 30, 52, 3000, 2000, 1538, 307},
        {"far codes, far focus", SIT_1_OPEN_PLAY, 0, 104, 104, 13465, -8729, 13335, 7006},
        {"far codes clamped to the pitch", SIT_1_OPEN_PLAY, 0, 104, 104, 13465, 8729, 13335, 8601},
        {"stoppage: the ball itself", SIT_5_INTERRUPTION, 0, 30, 52, 3000, 2000, 512, 307},
    };
    for (const Case& c : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = c.ballZ;
        const int ahead = taiFramesToSteps(10);
        mtBall->predX[ahead] = c.ballX;
        mtBall->predZ[ahead] = c.ballZ;
        for (auto& f : sidePrevFocus) f[0] = f[1] = 20000.0f;
        taiPlacePerson(codes(c.side, c.a, c.b));
        EXPECT_EQ(aiPointX, c.x) << c.what;
        EXPECT_EQ(aiPointZ, c.z) << c.what;
    }
}

// In open play a focus that moved less than 1536 in one coordinate keeps the
// formation where it was in that coordinate; the other one follows.
TEST_F(FormationPlace, SmallFocusMovesAreIgnoredPerCoordinate) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    const int p = codes(0, 30, 52);
    const int ahead = taiFramesToSteps(10);
    mtBall->predX[ahead] = 3000.0f;
    mtBall->predZ[ahead] = 2000.0f;
    taiPlacePerson(p);
    EXPECT_EQ(aiPointX, 512.0f);
    mtBall->predX[ahead] = 4500.0f;  // 1500 on: kept
    mtBall->predZ[ahead] = 0.0f;     // 2000 back: followed
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], 3000.0f);
    EXPECT_EQ(sideFocus[0][1], 0.0f);
    EXPECT_EQ(aiPointX, 512.0f);
    EXPECT_EQ(aiPointZ, 0.0f);
    mtBall->predX[ahead] = 4536.0f;  // 1536 on: followed
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], 4536.0f);
}

// The focus of open play by what the ball is doing: a pass's aim point
// (1536 deeper for the team that did not touch it last; the last restart's
// point is not read), the stored landing point, the holder's step ahead, the
// prediction.
TEST_F(FormationPlace, OpenPlayFocusSources) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    const int p = codes(0, 30, 52);
    mtBall->touchKind = 1;
    PassTarget[0] = 5000;
    PassTarget[1] = -3000;
    RestartPoint[0] = -6000.0f;
    RestartPoint[2] = 2000.0f;
    SideOutOfPossession[0] = 1;
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], 3464.0f);
    EXPECT_EQ(sideFocus[0][1], -3000.0f);
    SideOutOfPossession[0] = 0;
    for (auto& f : sidePrevFocus) f[0] = f[1] = 20000.0f;
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], 5000.0f);
    PassTarget[0] = PassTarget[1] = 0;
    RestartPoint[0] = RestartPoint[2] = 0.0f;

    mtBall->touchKind = 0;
    KickLandingPoint[0] = -7000;
    KickLandingPoint[1] = 4000;
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], -7000.0f);
    EXPECT_EQ(sideFocus[0][1], 4000.0f);

    KickLandingPoint[0] = 32767;
    BallHolder = 7;
    mtPersons[7].pos[0] = 1000.0f;
    mtPersons[7].pos[2] = 0.0f;
    mtPersons[7].facing = 0;
    mtPersons[7].runSpeed = 4096;  // a step of 4096 / 4 + 1024 along +x
    taiPlacePerson(p);
    EXPECT_EQ(sideFocus[0][0], 3048.0f);
    BallHolder = 0;
}

// The whole match's kick-off: formation codes come from each outfield
// person's line-up place in his team's formation; every team's ten places
// land in its own half, none on or past -256 x s, and each person stands on
// his place; the kicker has the ball.
TEST(KickoffPlaces, BothTeamsInTheirOwnHalves) {
    c9MatchStart(0, 1);
    MatchRun run;
    // The persons' first frame of the kick-off: both teams are placed and
    // nobody has moved yet (open play only starts at the kicker's touch).
    const auto placed = [] {
        return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF && mtGetSeqState(SEQ_2_STEP) == KO_16_PLAY;
    };
    for (int f = 0; f < 2000 && !placed(); f++) c9MatchFrame(run);
    ASSERT_TRUE(placed());
    // The 4-4-2 at the kick-off for the team playing toward +x, worked from
    // the grid: defenders deepest, the forwards nearest the line.
    struct Slot { uint8_t code; int16_t x, z; };
    const Slot kPlaces[10] = {
        {8, -8036, -4988}, {2, -8806, -1164}, {3, -8806, 1163}, {9, -8036, 4988}, {15, -4958, -6152},
        {11, -5727, -832}, {12, -5727, 831}, {16, -4958, 6151}, {37, -2650, -998}, {38, -2393, 997},
    };
    for (int group = 0; group < 2; group++) {
        const int first = group ? 12 : 1;
        const int s = group ? -1 : 1;
        const int team = mtPersons[first].team & 1;
        const bool kicking = mtKickoffFlag[team] == 0;
        for (int k = 0; k < 10; k++) {
            const PersonRecord& p = mtPersons[first + 1 + k];
            EXPECT_EQ(p.formationPos, kPlaces[k].code) << "person " << int(p.index);
            const int16_t* e = KickoffFormationTable[team][k + 2];
            EXPECT_EQ(e[0], kPlaces[k].x * s) << "person " << int(p.index);
            EXPECT_EQ(e[1], kPlaces[k].z * s) << "person " << int(p.index);
            const bool atTheBall = kicking && (kPlaces[k].code == 37 || kPlaces[k].code == 38);
            if (atTheBall) {
                EXPECT_LT(std::fabs(p.pos[0]), 100.0f) << "kicker or partner " << int(p.index);
                continue;
            }
            EXPECT_LE(float(s) * p.pos[0], -256.0f) << "person " << int(p.index) << " x " << p.pos[0];
            EXPECT_LE(std::fabs(p.pos[2]), 8601.0f);
            // Outside the centre circle, near his place (shifted by at most 9 x 32 in x).
            EXPECT_GE(std::hypot(p.pos[0], p.pos[2]), 2408.0f - 300.0f);
            const float wantZ = kicking ? float(e[1]) : float(e[1]) * 2.0f / 3.0f;
            if (std::hypot(float(e[0]), wantZ) >= 2408.0f) {
                EXPECT_NEAR(p.pos[0], float(e[0]), 9 * 32 + 1) << "person " << int(p.index);
                EXPECT_NEAR(p.pos[2], wantZ, 1.0f) << "person " << int(p.index);
            }
        }
        EXPECT_NEAR(mtPersons[first].pos[0], -13209.0f * float(s), 1.0f) << "keeper in his goal";
        if (kicking) {
            EXPECT_EQ(mtPersons[BallHolder].formationPos, 38) << "the kicker holds the ball";
        }
    }
}

}  // namespace
