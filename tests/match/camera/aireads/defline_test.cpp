// The defending block's line: its target by the ball's x, the eased step
// from the offside line (faster back than up), the restart blend, the
// attack-level shifts, the gap kept to the opponents' foremost player, the
// remembered ball x, the keeper's reach, the easing by field zone and the cap.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "support/reset.h"

namespace {

class DefensiveLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtAssignPersonSides();
        recHoldLineReset();
    }
    void TearDown() override {
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        setKick(1, 0);
        setKick(12, 0);
        setZone(0);
    }
    // The keeper's raw kicking field (bits 7-13 of ability word 4).
    static void setKick(uint32_t keeper, uint32_t raw) {
        SquadParamRecord* sq = mtPersonSquad(mtPerson(keeper));
        ASSERT_NE(sq, nullptr);
        sq->ability[4] = raw << 7;
    }
    // Both sides' reference persons stand in the same field zone.
    static void setZone(uint8_t zone) { mtPerson(2)->fieldZone = mtPerson(13)->fieldZone = zone; }
    // Group d defends: its team is the one out of possession.
    static void defending(int d) {
        SideOutOfPossession[mtTeamOfGroup(d) & 1] = 1;
        SideOutOfPossession[mtTeamOfGroup(d ^ 1) & 1] = 0;
    }
};

TEST_F(DefensiveLineTest, TargetFollowsTheBallAlongThePitch) {
    struct Case {
        int32_t ball, target;
    };
    // Up the pitch the target climbs by half the ball's advance; in the own
    // half it drops by half its depth; both meet 2560 deep at halfway.
    constexpr Case kCases[] = {
        {8000, 1440}, {13465, 4172}, {1, -2560}, {0, -2560}, {-1, -2560}, {-8000, -6560}, {-13465, -9292},
    };
    for (const Case& c : kCases) EXPECT_EQ(recLineTarget(c.ball), c.target) << "ball " << c.ball;
}

TEST_F(DefensiveLineTest, StepFromTheOffsideLineTowardsTheTarget) {
    struct Case {
        const char* what;
        int d;
        uint8_t situation, level;
        float ballX, rearLine2, oppFore;  // world x
        int16_t expect;
    };
    constexpr Case kCases[] = {
        // (7 x -6000 + 1440) / 8: stepping up goes by an eighth
        {"advance", 0, SIT_1_OPEN_PLAY, 2, 8000, -6000, 9000, -5070},
        {"mirrored group", 1, SIT_1_OPEN_PLAY, 2, -8000, 6000, -9000, 5070},
        // level 0 sits 3072 deeper, level 4 1024 higher
        {"level 0", 0, SIT_1_OPEN_PLAY, 0, 8000, -6000, 9000, -5454},
        {"level 4", 0, SIT_1_OPEN_PLAY, 4, 8000, -6000, 9000, -4942},
        // (3 x -3000 - 6560) / 4: dropping goes by a quarter
        {"retreat", 0, SIT_1_OPEN_PLAY, 2, -8000, -3000, 9000, -3890},
        // the offside line is taken no deeper than 11161
        {"deep start", 0, SIT_1_OPEN_PLAY, 2, -12000, -13000, 9000, -10835},
        // 4096 behind the opponents' foremost: -4096 instead of 1440
        {"forward gap", 0, SIT_1_OPEN_PLAY, 2, 8000, -6000, 0, -5762},
        // restarts: a quarter target, three quarters the line raised 1024 at level 2
        {"free kick", 0, SIT_2_FREE_KICK, 2, 8000, -6000, 9000, -5655},
        {"corner", 0, SIT_4_CORNER, 2, 8000, -6000, 9000, -5671},
        {"corner level 4", 0, SIT_4_CORNER, 4, 8000, -6000, 9000, -5767},
        // (3 x -11161 - 15096) / 4 = -12144, held at the cap
        {"cap", 0, SIT_1_OPEN_PLAY, 2, -12000, -11161, -11000, -11929},
        {"cap mirrored", 1, SIT_1_OPEN_PLAY, 2, 12000, 11161, 11000, 11929},
    };
    for (const Case& c : kCases) {
        recHoldLineReset();
        defending(c.d);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SideTacticLevel[mtTeamOfGroup(c.d) & 1] = c.level;
        mtBall->pos[0] = c.ballX;
        TeamLines[c.d].rearLine2 = c.rearLine2;
        TeamLines[c.d ^ 1].foreLine = c.oppFore;
        recUpdateDefensiveLine();
        EXPECT_EQ(SideHoldLineX[c.d], c.expect) << c.what;
        // the side with the ball keeps the line it had
        EXPECT_EQ(SideHoldLineX[c.d ^ 1], c.d ? -13465 : 13465) << c.what;
    }
}

TEST_F(DefensiveLineTest, RememberedBallMovesOnlyPastFourMetres) {
    struct Case {
        int16_t remembered;
        float ballX;
        int16_t keeps, expect;
    };
    constexpr Case kCases[] = {
        {8000, 8900, 8000, -5070},  // 900 moved: the target stays on 8000
        {8000, 9024, 8000, -5070},  // exactly 1024 is not past it
        {8000, 9100, 9100, -5001},  // (7 x -6000 + 1990) / 8
        {8000, 6900, 6900, -5138},  // (7 x -6000 + 890) / 8
    };
    for (const Case& c : kCases) {
        recHoldLineReset();
        defending(0);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        recLineBallX[0] = c.remembered;
        mtBall->pos[0] = c.ballX;
        TeamLines[0].rearLine2 = -6000;
        TeamLines[1].foreLine = 9000;
        recUpdateDefensiveLine();
        EXPECT_EQ(recLineBallX[0], c.keeps) << "ball " << c.ballX;
        EXPECT_EQ(SideHoldLineX[0], c.expect) << "ball " << c.ballX;
    }
}

TEST_F(DefensiveLineTest, StartNoDeeperThanTheKeepersReach) {
    struct Case {
        int d;
        uint32_t kick, otherKick;  // raw kicking fields of the group's keeper and the other keeper
        int16_t expect;
    };
    // The offside line starts at 11161 deep; a keeper's reach 13465 - 32 x
    // (kick rescaled from 30) pulls it up once it is shorter than that.
    constexpr Case kCases[] = {
        {0, 0, 0, -9585},      // (7 x -11161 + 1440) / 8
        {0, 30, 0, -9585},     // at the floor: 0, reach 13465
        {0, 65, 0, -9585},     // 50: reach 11865, deeper than the start
        {0, 100, 0, -8801},    // 100: reach 10265, (7 x -10265 + 1440) / 8
        {0, 110, 0, -8409},    // 114: reach 9817
        {0, 0, 127, -9585},    // the other side's keeper does not matter
        {1, 100, 0, 8801},     // group 1's keeper is person 12
        {1, 0, 100, 9585},
    };
    for (const Case& c : kCases) {
        recHoldLineReset();
        defending(c.d);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        SideTacticLevel[mtTeamOfGroup(c.d) & 1] = 2;
        setKick(c.d ? 12 : 1, c.kick);
        setKick(c.d ? 1 : 12, c.otherKick);
        const float s = c.d ? -1.0f : 1.0f;
        mtBall->pos[0] = 8000 * s;
        TeamLines[c.d].rearLine2 = -12000 * s;
        TeamLines[c.d ^ 1].foreLine = 9000 * s;
        recUpdateDefensiveLine();
        EXPECT_EQ(SideHoldLineX[c.d], c.expect) << "group " << c.d << " kick " << c.kick;
    }
}

TEST_F(DefensiveLineTest, DeepTargetEasedByTheDefendingSidesZone) {
    struct Case {
        int d;
        uint8_t zone, level;
        int16_t expect;
    };
    // Ball 12000 deep, line 6000 deep: the target -8560 (level 2) or -11632
    // (level 0) is eased by a fifth towards 8729 (zones 0-2), 9241 (3) or
    // 10649 (5) when it passes it; the wide deep zone 4 has no limit. The
    // line then drops by a quarter towards it.
    constexpr Case kCases[] = {
        {0, 0, 0, -6827},  // (4 x -8729 - 11632) / 5 = -9309
        {0, 1, 0, -6827},
        {0, 2, 0, -6827},
        {0, 3, 0, -6929},  // -9719
        {0, 4, 0, -7408},  // -11632 as it is
        {0, 5, 0, -7211},  // -10845
        {0, 6, 0, -7408},  // a zone past the table: no limit
        {0, 0, 2, -6640},  // -8560 is not past 8729
        {0, 5, 2, -6640},
        {1, 5, 0, 7211},
        {1, 0, 0, 6827},
    };
    for (const Case& c : kCases) {
        recHoldLineReset();
        defending(c.d);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        SideTacticLevel[mtTeamOfGroup(c.d) & 1] = c.level;
        setZone(c.zone);
        const float s = c.d ? -1.0f : 1.0f;
        mtBall->pos[0] = -12000 * s;
        TeamLines[c.d].rearLine2 = -6000 * s;
        TeamLines[c.d ^ 1].foreLine = 9000 * s;
        recUpdateDefensiveLine();
        EXPECT_EQ(SideHoldLineX[c.d], c.expect) << "group " << c.d << " zone " << int(c.zone) << " level "
                                                << int(c.level);
    }
}

TEST_F(DefensiveLineTest, NeverPastTheCapOverManyFrames) {
    defending(0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    SideTacticLevel[mtTeamOfGroup(0) & 1] = 0;
    TeamLines[1].foreLine = -13000;
    for (float rear : {-13465.0f, -11161.0f, 0.0f, 11161.0f, 13465.0f}) {
        for (float ball : {-13465.0f, 0.0f, 13465.0f}) {
            TeamLines[0].rearLine2 = rear;
            mtBall->pos[0] = ball;
            for (int f = 0; f < 50; f++) {
                recUpdateDefensiveLine();
                EXPECT_GE(SideHoldLineX[0], -REC_LINE_CAP);
                EXPECT_LE(SideHoldLineX[0], REC_LINE_CAP);
            }
        }
    }
}

}  // namespace
