#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/motionctl.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "support/match.h"
#include "support/referee.h"
#include "support/reset.h"

namespace {

// 22 active players in open play, all on the centre spot; person 10 of
// group 0 passes, group 1 (persons 12..22) defends the goal at +x.
class Offside : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.index = uint8_t(i);
            p.motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(p.motion, 1);
            p.side = i >= 12 ? 1 : 0;
            p.team = p.side;
            p.squadSlot = uint8_t(i == 0 ? 0 : (i - 1) % 11);
            p.actionState = ACT_1_RUN;
            p.facing = p.side ? 32768 : 0;
            mtSquadRecord(p.team, p.squadSlot)->usable = 1;
        }
        DirectionLine[0] = DirectionLine[1] = 0.0f;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtBall->state = BALL_ROLLING;
    }
    // Only the listed defenders stay on the pitch, at those x.
    static void defenders(int block, std::initializer_list<float> xs) {
        const int first = block ? 12 : 1;
        for (int i = first; i < first + 11; i++) mtPersons[i].actionState = ACT_255_INACTIVE;
        int i = first;
        for (float x : xs) {
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].pos[0] = x;
            i++;
        }
    }
    static void at(int person, float x, float z = 0.0f) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
    static void pass(int passer) {
        LastToucherHistory[0] = uint8_t(passer);
        taiMarkOffsidePlayers(passer);
    }
};

TEST_F(Offside, LineIsTheSecondLastDefenderPlusAQuarterMetreOrHalfway) {
    struct Case {
        int attacking;
        std::vector<float> xs;  // the defending block's active players
        float line;
    };
    const Case cases[] = {
        {0, {13000, 5000, 9000}, 9064},           // keeper deepest, 9000 second
        {0, {5000, 13000, 2000}, 5064},           // order of persons does not matter
        {0, {13000}, 0},                          // one defender: the halfway line
        {0, {}, 0},                               // none at all: halfway too
        {0, {13000, -2000, -3000}, 0},            // second-last in the attackers' half
        {0, {13000, -64}, 0},                     // exactly on halfway after the margin
        {0, {13000, -32}, 32},                    // second-last between -64 and 0: just past halfway
        {0, {13000, -63}, 1},
        {0, {13000, -65}, 0},
        {1, {-13000, 32}, -32},                   // the same band the other way round
        {1, {-13000, -6000, 100}, -6064},         // the other way round
        {1, {-13000, 3000}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const int defBlock = c.attacking ^ 1;
        const int first = defBlock ? 12 : 1;
        for (int i = first; i < first + 11; i++) mtPersons[i].actionState = ACT_255_INACTIVE;
        for (size_t k = 0; k < c.xs.size(); k++) {
            mtPersons[first + int(k)].actionState = ACT_1_RUN;
            mtPersons[first + int(k)].pos[0] = c.xs[k];
        }
        EXPECT_FLOAT_EQ(refOffsideLine(c.attacking), c.line) << "attacking " << c.attacking << " first x "
                                                             << (c.xs.empty() ? 0 : c.xs[0]);
    }
}

TEST_F(Offside, MarkingAtThePassIsStrictOnTheLineAndAheadOfThePasser) {
    struct Case {
        float passerX, mateX;
        bool marked;
    };
    const Case cases[] = {
        {0, 5064, false},     // level with the line is onside
        {0, 5064.5f, true},
        {0, 4000, false},     // ahead of the passer but behind the line
        {6000, 6000, false},  // level with a passer who is beyond the line
        {6000, 6001, true},
        {6000, 5900, false},  // behind the ball: never offside
    };
    for (const Case& c : cases) {
        SetUp();
        defenders(1, {13000, 5000});
        at(10, c.passerX);
        at(11, c.mateX);
        pass(10);
        EXPECT_EQ((refOffside.markMask >> 10) & 1, c.marked ? 1 : 0) << "passer " << c.passerX << " mate " << c.mateX;
        EXPECT_EQ(refOffside.markedDir, c.marked ? 0 : REF_NO_MARKS);
        if (c.marked) {
            EXPECT_EQ(refOffside.passer, 10);
            EXPECT_FLOAT_EQ(refOffside.savedLineX, 5064);
            EXPECT_EQ(refOffside.passReplayFrame, 299);  // the ring's write frame is 0
        }
    }
}

TEST_F(Offside, OneDefenderLeavesOnlyTheOtherHalfOffside) {
    defenders(1, {12800});
    at(10, -6000);
    at(9, -100);   // ahead of the passer, own half
    at(11, 100);   // just over halfway
    pass(10);
    EXPECT_EQ(refOffside.markMask, 1u << 10);
}

TEST_F(Offside, NoMarksWithoutAPassFromOpenPlayByTheLastToucher) {
    defenders(1, {13000, 5000});
    at(10, 0);
    at(11, 8000);
    LastToucherHistory[0] = 9;  // someone else played the ball
    taiMarkOffsidePlayers(10);
    EXPECT_EQ(refOffside.markMask, 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    pass(10);
    EXPECT_EQ(refOffside.markMask, 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // a free kick played forward marks
    pass(10);
    EXPECT_EQ(refOffside.markMask, 1u << 10);
    mtPersons[11].actionState = ACT_255_INACTIVE;  // an inactive mate is never marked
    pass(10);
    EXPECT_EQ(refOffside.markMask, 0);
}

TEST_F(Offside, TouchesCallClearOrDisarmTheMarks) {
    struct Case {
        const char* what;
        int firstToucher;  // -1 none
        bool called;       // the marked attacker's touch afterwards
    };
    const Case cases[] = {
        {"marked attacker touches", -1, true},
        {"defender touches first", 15, false},
        {"unmarked team-mate touches first", 9, false},
    };
    for (const Case& c : cases) {
        SetUp();
        defenders(1, {13000, 5000});
        at(10, 0);
        at(9, 1000);
        at(11, 8000);
        pass(10);
        ASSERT_EQ(refOffside.markMask, 1u << 10) << c.what;
        if (c.firstToucher >= 0) {
            EXPECT_EQ(taiCheckOffsideOnTouch(c.firstToucher), 0) << c.what;
        }
        EXPECT_EQ(taiCheckOffsideOnTouch(11), c.called ? 1 : 0) << c.what;
        EXPECT_EQ(refOffsideIsPending(), c.called ? 1 : 0) << c.what;
        if (c.called) {
            EXPECT_EQ(refOffside.offender, 11);
            // fps / 4 plus a draw below fps / 3 at 60 frames per second.
            EXPECT_GE(refOffside.delay, 15);
            EXPECT_LT(refOffside.delay, 35);
            EXPECT_EQ(refOffside.storedBallState, 255);
        }
    }
}

TEST_F(Offside, MarkedPlayerIsCalledForReachingTheBallBeyondTheLine) {
    struct Case {
        float ballX;     // the marked player stands at 8000
        float ballDist;  // along z
        uint8_t state;
        bool called;
    };
    const Case cases[] = {
        {8000, 230, 2, true},    // 0.9 m from the ball, ball well beyond the line
        {8000, 256, 2, false},   // exactly a metre: out of reach
        {64, 230, 2, false},     // ball not more than 64 beyond the team AI's line (0)
        {65, 230, 2, true},
        {8000, 230, 1, true},
        {8000, 230, 0, false},   // a stopped ball calls nobody
        {8000, 230, 3, true},
        {8000, 230, 8, true},    // a ball in state 8 is in play for the call
        {8000, 230, 4, false},
    };
    for (const Case& c : cases) {
        SetUp();
        defenders(1, {13000, 5000});
        at(10, 0);
        at(11, 8000);
        pass(10);
        ASSERT_EQ(refOffside.markMask, 1u << 10);
        mtPersons[11].actionState = ACT_2_FIRST_TOUCH;
        mtPersons[11].pos[0] = c.ballX;  // the player stands beside the ball
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = c.ballDist;
        mtBall->pos[1] = -28.0f;
        mtBall->state = c.state;
        // Keep every defender far from the ball: no one to be close to.
        for (int i = 12; i <= 22; i++) mtPersons[11].distTo[i] = 0xffffffffu;
        for (int i = 12; i <= 22; i++) mtPersons[i].pos[2] = -8000.0f;
        EXPECT_EQ(refOffsideStep(), 0);
        EXPECT_EQ(refOffsideIsPending(), c.called ? 1 : 0) << "ball x " << c.ballX << " dist " << c.ballDist
                                                           << " state " << int(c.state);
    }
}

TEST_F(Offside, MarkedPlayerIsCalledForStandingCloseToTheOpponentAtTheBall) {
    defenders(1, {13000, 5000});
    at(10, 0);
    at(11, 8000);
    pass(10);
    mtPersons[11].actionState = ACT_3_DRIBBLE;
    mtBall->pos[0] = 100.0f;  // ball behind the team AI's line: not reachable
    mtBall->pos[2] = 0.0f;
    at(13, 100, 100);  // the defender nearest the ball
    mtPersons[11].distTo[13] = 900u * 900u;
    mtPersons[11].facing = 0;
    mtPersons[13].facing = 16384;  // a quarter turn apart: not facing each other enough
    refOffsideStep();
    EXPECT_EQ(refOffsideIsPending(), 0);
    mtPersons[13].facing = 32768;  // facing each other within 4 m
    refOffsideStep();
    EXPECT_EQ(refOffsideIsPending(), 1);
    EXPECT_EQ(refOffside.offender, 11);
}

TEST_F(Offside, PendingCallRestartsPlayFromTheLine) {
    defenders(1, {13000, 5000});
    at(10, 0);
    at(11, 8000, -300);
    pass(10);
    ASSERT_EQ(taiCheckOffsideOnTouch(11), 1);
    const int32_t delay = refOffside.delay;
    mtBall->state = BALL_STOPPED;  // no involvement test; nothing else changes
    for (int32_t f = 1; f < delay; f++) ASSERT_EQ(refOffsideStep(), 0) << "frame " << f;
    EXPECT_EQ(refOffsideStep(), 1);
    EXPECT_EQ(refOffsideIsPending(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
    EXPECT_FLOAT_EQ(RestartPoint[0], 5064);
    EXPECT_FLOAT_EQ(RestartPoint[2], -300);
    EXPECT_EQ(SetPieceKicker, 11);
    EXPECT_EQ(SetPiecePartner, 12);
    EXPECT_EQ(mtIndirectFreeKick, 1);
    EXPECT_EQ(mtWhistleRequest, 3);
    EXPECT_EQ(mtRestartWait, 15);
}

// With the venue flag the referee may let an offside of less than 100 units
// go: a bias draw of more than 30 that favours the offender's side. The draw
// from seed 12345 is 12345: 45 for a bias of 100, -45 for -100; from seed 1
// it is 0.
TEST_F(Offside, RefereeBiasDropsACloseCall) {
    struct Case {
        const char* what;
        uint8_t venue;
        int8_t bias;
        uint32_t seed;
        float beyond;  // the offender's distance past the line at the pass
        bool called;
    } cases[] = {
        {"no venue flag", 0, 100, 12345, 50, true},
        {"close and favoured", 1, 100, 12345, 50, false},
        {"a metre and a half past", 1, 100, 12345, 150, true},
        {"just under 100", 1, 100, 12345, 99, false},
        {"bias favours the other side", 1, -100, 12345, 50, true},
        {"draw of 30 or less", 1, 100, 1, 50, true},
    };
    for (const Case& c : cases) {
        SetUp();
        defenders(1, {13000, 5000});
        at(10, 0);
        at(11, 5064.0f + c.beyond);
        pass(10);
        ASSERT_EQ(taiCheckOffsideOnTouch(11), 1) << c.what;
        mtBall->state = BALL_STOPPED;
        while (refOffside.delay > 1) ASSERT_EQ(refOffsideStep(), 0) << c.what;
        mtVenueFlag = c.venue;
        mtRefereeBias = c.bias;
        mtSetRandomSeed(c.seed);
        EXPECT_EQ(refOffsideStep(), c.called ? 1 : 0) << c.what;
        EXPECT_EQ(refOffsideIsPending(), 0) << c.what;
        mtVenueFlag = 0;
        mtRefereeBias = 0;
    }
}

// A ball that leaves play decides a pending offside at once, delay or not.
TEST_F(Offside, BallOutOfPlayCallsAtOnce) {
    defenders(1, {13000, 5000});
    at(10, 0);
    at(11, 8000);
    pass(10);
    ASSERT_EQ(taiCheckOffsideOnTouch(11), 1);
    ASSERT_GT(refOffside.delay, 2);
    mtBall->state = BALL_STOPPED;
    EXPECT_EQ(refOffsideStep(), 0);
    mtBall->pos[0] = 13600.0f;  // over the goal line beside the posts
    mtBall->pos[2] = 3000.0f;
    EXPECT_EQ(refOffsideStep(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
}

TEST_F(Offside, RestartPointStaysInsideThePitch) {
    struct Case {
        uint32_t gameMode;
        int offender;
        float line, z;
        float x, zOut;
    };
    const Case cases[] = {
        {0, 11, 13464, 0, 13337, 0},
        {0, 11, 3000, 8729, 3000, 8601},
        {0, 15, -13464, -8700, -13337, -8601},
        {5, 11, 13000, 0, 12057, 0},
        {5, 11, -2000, 0, 0, 0},    // the line in the offender's own half: halfway
        {5, 15, 2000, 0, 0, 0},     // the same for the side attacking -x
        {5, 15, -2000, 0, -2000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtGameModeWord = c.gameMode;
        mtBall->state = BALL_STOPPED;
        at(c.offender, 0, c.z);
        refOffside.offender = uint8_t(c.offender);
        refOffside.lineX = c.line;
        refOffside.storedBallState = 255;
        refOffside.delay = 1;
        EXPECT_EQ(refOffsideStep(), 1);
        EXPECT_FLOAT_EQ(RestartPoint[0], c.x) << "mode " << c.gameMode << " line " << c.line;
        EXPECT_FLOAT_EQ(RestartPoint[2], c.zOut) << "mode " << c.gameMode << " z " << c.z;
        EXPECT_EQ(mtRestartWait, c.gameMode == 5 ? 120 : 15);
    }
}

TEST_F(Offside, PositionMasksSortTheSideByDistanceFromTheLine) {
    // Persons 2..9 of group 0 at these distances beyond the line of 5064.
    const float d[] = {-800, -768, -300, -256, 0, 256, 300, 769};
    defenders(1, {13000, 5000});
    at(10, -5000);
    at(11, -5000);
    at(1, -12000);
    for (int k = 0; k < 8; k++) at(2 + k, 5064 + d[k]);
    refOffsidePosition(10, 11);
    //                     A: d > 0   B: -256 < d <= 0   C: 0 < d <= 256   D: d <= -768   E: d > 768
    const int expect[8][5] = {{0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
                              {0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}};
    for (int k = 0; k < 8; k++)
        for (int m = 0; m < 5; m++)
            EXPECT_EQ(refOffsideMaskTest(2 + k, m, 0), expect[k][m]) << "distance " << d[k] << " mask " << m;
    // The other side's test moves these to the previous masks.
    refOffsidePosition(15, 16);
    EXPECT_EQ(refOffsideMaskTest(9, 4, 1), 1);
    EXPECT_EQ(refOffsideMaskTest(9, 4, 0), 0);
    EXPECT_EQ(refOffsideMaskTest(9, 7, 0), 0);  // no mask 7
}

TEST_F(Offside, PacketCarriesTheDecisionAtItsOffsets) {
    EXPECT_EQ(offsetof(RefOffsidePacket, frameCounter), 8u);
    EXPECT_EQ(offsetof(RefOffsidePacket, seed), 20u);
    EXPECT_EQ(offsetof(RefOffsidePacket, matchClock), 28u);
    EXPECT_EQ(offsetof(RefOffsidePacket, restart), 36u);
    EXPECT_EQ(offsetof(RefOffsidePacket, receptionGuard), 48u);
    EXPECT_EQ(offsetof(RefOffsidePacket, advantageKind), 56u);
    EXPECT_EQ(offsetof(RefOffsidePacket, advantageClock), 68u);
    EXPECT_EQ(offsetof(RefOffsidePacket, savedSeq), 72u);
    EXPECT_EQ(offsetof(RefOffsidePacket, actionState), 84u);
    EXPECT_EQ(offsetof(RefOffsidePacket, actionStep), 107u);
    EXPECT_EQ(offsetof(RefOffsidePacket, block32), 132u);
    EXPECT_EQ(offsetof(RefOffsidePacket, summary), 164u);
    EXPECT_EQ(offsetof(RefOffsidePacket, motion), 288u);

    refOffside.passer = 10;
    refOffside.offender = 11;
    refOffside.frameCounter = 0x01020304;
    refOffside.delay = 17;
    refOffside.passReplayFrame = 299;
    refOffside.storedBallState = 255;
    SetPieceKicker = 11;
    SetPiecePartner = 12;
    RestartPoint[0] = 5064.0f;
    mtPersons[22].actionState = 0xab;
    mtPersons[22].actionStep = 0x1234;
    // The advantage and the held restart travel as in the foul packet.
    setHeldAdvantage({.kind = 5, .cls = 3, .offender = 14, .victim = 7, .victimPad = 2, .clock = 0x0a0b0c0d,
                      .savedSeq = {{4, 9, 2, 0, 0, 0, 0, 0, 0, 0}}, .savedKickerPair = 0x0e07});
    mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
    for (int i = 1; i < MT_PERSONS; i++) {
        mtPersons[i].netByteB = uint8_t(0x40 + i);
        mtPersons[i].netByteC = uint8_t(0x80 + i);
    }
    std::vector<uint8_t> out(REF_OFFSIDE_PACKET_BYTES + 8, 0xee);
    EXPECT_EQ(refOffsidePacketBuild(out.data(), REF_OFFSIDE_PACKET_BYTES - 1), 0);
    ASSERT_EQ(refOffsidePacketBuild(out.data(), int(out.size())), REF_OFFSIDE_PACKET_BYTES);
    EXPECT_EQ(out[0], 26);
    EXPECT_EQ(out[5], 255);
    EXPECT_EQ(out[6], 10);
    EXPECT_EQ(out[7], 11);
    EXPECT_EQ(out[8], 0x04);
    EXPECT_EQ(out[11], 0x01);
    EXPECT_EQ(out[12], 17);
    EXPECT_EQ(out[18] | out[19] << 8, 299);
    const uint16_t s = uint16_t(out[20] | out[21] << 8), sc = uint16_t(out[22] | out[23] << 8);
    EXPECT_EQ(uint16_t(s ^ sc), 0xffff);
    EXPECT_LE(s, 61438);
    EXPECT_EQ(out[32], 11);
    EXPECT_EQ(out[33], 12);
    float x;
    std::memcpy(&x, &out[36], 4);
    EXPECT_FLOAT_EQ(x, 5064.0f);
    EXPECT_EQ(out[84 + 22], 0xab);
    EXPECT_EQ(out[107 + 22], 0x34);
    for (int g = 0; g < 2; g++) {
        const uint8_t first = out[49 + g];
        ASSERT_LT(first, MT_PERSONS) << "side " << g;
        EXPECT_EQ(out[51 + g], 0x40 + first) << "side " << g;
        EXPECT_EQ(out[53 + g], 0x80 + first) << "side " << g;
    }
    EXPECT_EQ(out[56], 5);
    EXPECT_EQ(out[59], 0);
    const uint8_t advantage[6] = {1, 1, 3, 14, 7, 2};
    for (int i = 0; i < 6; i++) EXPECT_EQ(out[60 + i], advantage[i]) << "advantage byte " << i;
    EXPECT_EQ(out[68], 0x0d);
    EXPECT_EQ(out[71], 0x0a);
    // The saved state of the held restart, not the present one.
    EXPECT_EQ(out[72], 4);
    EXPECT_EQ(out[73], 9);
    EXPECT_EQ(out[74], 2);
    EXPECT_EQ(out[82], 0x07);
    EXPECT_EQ(out[83], 0x0e);
    EXPECT_EQ(out[26], 0);  // unlisted bytes are zero
    EXPECT_EQ(out[55], 0);
    EXPECT_EQ(out[66], 0);
    EXPECT_EQ(out[931], 0);
    EXPECT_EQ(out[932], 0xee);  // nothing past the packet
}

// A headless match: after the kick-off a forward pass finds a striker beyond
// the line, his touch is called and play stops for the free kick.
TEST(OffsideMatch, ForwardPassToAStrikerOffsideStopsPlay) {
    c9MatchStart(0, 1);
    MatchRun run;
    while (run.frames < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY)) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    ASSERT_EQ(mtPersonIsActive(&mtPersons[11]), 1);  // the set-up put the players on the pitch
    c9StillAfterKickOff();
    // Everybody on the pitch's long axis, the passer on the ball.
    for (int i = 1; i <= 22; i++) mtPersons[i].pos[2] = 0.0f;
    for (int i = 12; i <= 22; i++) mtPersons[i].pos[0] = i == 12 ? 13000.0f : 4000.0f;
    for (int i = 1; i <= 11; i++) mtPersons[i].pos[0] = -3000.0f;
    mtPersons[10].pos[0] = 0.0f;
    mtPersons[11].pos[0] = 6000.0f;
    mtPersons[11].pos[2] = 1200.0f;
    LastToucherHistory[0] = 10;
    taiMarkOffsidePlayers(10);
    ASSERT_EQ(refOffside.markMask, 1u << 10);
    ASSERT_EQ(taiCheckOffsideOnTouch(11), 1);
    int called = 0;
    for (int f = 0; f < 120 && !called; f++) {
        c9MatchFrame(run);
        // The match frame's own referee step makes the call when the
        // countdown runs out inside it; otherwise this step may.
        called = mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE ? 1 : refOffsideStep();
    }
    EXPECT_EQ(called, 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
    EXPECT_FLOAT_EQ(RestartPoint[0], 4064.0f);
    // Across the pitch the free kick is where the offender stands at the call
    // (his AI may have moved him a little from 1200 since).
    EXPECT_FLOAT_EQ(RestartPoint[2], mtPersons[11].pos[2]);
    EXPECT_NEAR(RestartPoint[2], 1200.0f, 64.0f);
    EXPECT_EQ(SetPieceKicker, 11);
    EXPECT_EQ(mtIndirectFreeKick, 1);
}

}  // namespace
