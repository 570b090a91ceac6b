// The commentary's match view over a small match: person bytes, oriented
// positions and lines, squad-slot values, motion and state tests, the
// restart tests held by the result screens, the ball-event search and the
// team record words.
#include <gtest/gtest.h>

#include <cstring>

#include "commentary/matchview.h"
#include "commentary/services.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/scenesteps.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/teamai/goalline.h"
#include "matchui/matchsides.h"
#include "matchui/pauseflags.h"
#include "runtime/motion.h"
#include "sound/driver/speech.h"
#include "support/reset.h"

namespace {

// Gives each person a side, an attack direction, a squad slot and a motion controller of his own,
// so a test can change one man without touching another.
struct MatchView : ::testing::Test {
    MotionCtrl motions[MT_PERSONS] = {};
    void SetUp() override {
        c9Reset();
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.team = p.side = i >= 12 ? 1 : 0;
            // A half turn for side 1. The oriented getters rely on it to change signs, and
            // cmtMvHeading adds it to the facing.
            p.refDir = p.side ? 0x8000 : 0;  // as the match start leaves it
            // Side 1 counts from person 12, so 12 has slot 0 and 16 slot 4. On side 0, person 1
            // has slot 0 and person 5 slot 4; person 0 is handled apart, because 0 - 1 would wrap
            // to 255 in a byte.
            p.squadSlot = uint8_t(i >= 12 ? i - 12 : i == 0 ? 0 : i - 1);
            p.pos[0] = p.pos[2] = 0.0f;
            p.motion = &motions[i];
        }
    }
    void TearDown() override {
        // The controllers are members of the fixture while mtPersons is global, so the pointers
        // must go before the fixture is destroyed.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        c9Reset();
    }
    static SquadParamRecord& squad(int person) { return *mtPersonSquad(&mtPersons[person]); }
};

TEST_F(MatchView, PersonBytesReadModulo23And255IsTheFirstKeeper) {
    // 255 is picked out before the modulo, which would give 2 (255 - 11 * 23). 0x1FF also gives 1,
    // where 511 modulo 23 would be 5, so the value is cut to a byte first.
    struct Case {
        int byte, person;
    } const cases[] = {{255, 1}, {23, 0}, {24, 1}, {22, 22}, {0, 0}, {12, 12}, {0x1FF, 1}};
    for (const Case& c : cases) EXPECT_EQ(cmtMvPerson(c.byte), c.person) << c.byte;
}

TEST_F(MatchView, PositionsAndLinesAreTakenInThePersonsOwnAttackDirection) {
    // Both men stand on the same point, so a difference between their results comes from their
    // attack directions alone.
    mtPersons[3].pos[0] = mtPersons[14].pos[0] = 2000.0f;
    mtPersons[3].pos[2] = mtPersons[14].pos[2] = -500.0f;
    EXPECT_EQ(cmtMvPosX(3), 2000.0f);
    EXPECT_EQ(cmtMvPosX(14), -2000.0f) << "the same point is behind a man who attacks the other way";
    EXPECT_EQ(cmtMvPosZ(14), 500.0f);
    // 100 times 3, with the sign turned for a man of side 1.
    EXPECT_EQ(cmtMvOriented(14, 100.0f, 3), -300.0f);

    // Four different magnitudes show which line each getter reads. The fore and offside values
    // come from the person's own group, the last line from the other group's rearLine2. For person
    // 14 all signs turn: -5000 becomes 5000, 9000 becomes -9000, and the other group's -8000
    // becomes 8000.
    TeamLines[0].foreLine = 6000.0f, TeamLines[0].rearLine2 = -8000.0f;
    TeamLines[1].foreLine = -5000.0f, TeamLines[1].rearLine2 = 9000.0f;
    struct Case {
        int person;
        float fore, offside, lastLine;
    } const cases[] = {
        {3, 6000.0f, -8000.0f, 9000.0f},   // attacks +x: the other group's offside line ahead of him
        {14, 5000.0f, -9000.0f, 8000.0f},  // attacks -x: his lines and theirs turned round
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cmtMvSideLineOf(c.person), c.fore) << c.person;
        EXPECT_EQ(cmtMvSideLineOf2(c.person), c.offside) << c.person;
        EXPECT_EQ(cmtMvLastLineX(c.person), c.lastLine) << c.person;
    }
    // Takes a group index and not a person, so the sign is left as stored.
    EXPECT_EQ(cmtMvSideLineX(1), -5000.0f) << "the raw line of a direction";
}

TEST_F(MatchView, SquadValuesComeFromTheSlotsAbilityWords) {
    // ability7 is the seven bits from bit 7 of word 0; the third row also sets the bits on both
    // sides of the field, which must not leak in. The height is 148 plus the field at bit 14 of
    // word 9: 63 gives 211 and 5 gives 153. Bits 0, 21, 29 and 31 of that word are flags of their
    // own.
    struct Case {
        uint32_t word0, word9;
        int ability7, height, bit0, bit29, flagA, negative;
    } const cases[] = {
        {0, 0, 0, 148, 0, 0, 0, 0},
        {0x7Fu << 7, 63u << 14, 127, 211, 0, 0, 0, 0},
        {0x55u << 7 | 0x7F | 1u << 14, 1u | 1u << 29, 0x55, 148, 1, 1, 0, 0},
        {0, 1u << 21 | 1u << 31 | 5u << 14, 0, 153, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SquadParamRecord& r = squad(5);
        // Both words are written in full for each row, so no bits are left over from the row
        // before.
        r.ability[0] = c.word0;
        r.ability[9] = c.word9;
        EXPECT_EQ(cmtMvAbility7(5), c.ability7) << std::hex << c.word0;
        EXPECT_EQ(cmtMvSquadValue148(5), c.height) << std::hex << c.word9;
        EXPECT_EQ(cmtMvSquadBit0(5), c.bit0) << std::hex << c.word9;
        EXPECT_EQ(cmtMvSquadBit29(5), c.bit29) << std::hex << c.word9;
        EXPECT_EQ(cmtMvSquadFlagA(5), c.flagA) << std::hex << c.word9;
        EXPECT_EQ(cmtMvSquadWordNegative(5), c.negative) << std::hex << c.word9;
    }
    // The low four bits are 0101. Three of them give 5, and the set bits above must be masked off.
    squad(5).ability[8] = 0xFFFFFFF5u;
    EXPECT_EQ(cmtMvSquadField3(5), 5) << "three bits only";
    EXPECT_EQ(cmtMvAbility7(16), 0) << "another slot keeps its own words";
}

TEST_F(MatchView, MotionAndStateTests) {
    struct Case {
        // Two neighbouring motions pass, 1488 and 1489, and the rows on either side fix both ends
        // of that range.
        uint32_t motion;
        int is1488;
    } const cases[] = {{1487, 0}, {1488, 1}, {1489, 1}, {1490, 0}};
    for (const Case& c : cases) {
        motions[7].motionId = MotionId(c.motion);
        EXPECT_EQ(cmtMvMotionIs1488(7), c.is1488) << c.motion;
    }
    // The test needs the first man in action state 13 and the second in motion 591. The steps
    // below change one of the two at a time, and either change alone turns the answer to 0.
    mtPersons[4].actionState = 13;
    motions[15].motionId = MotionId(591);
    EXPECT_EQ(cmtMvStateAgainstMotion(4, 15), 1);
    EXPECT_EQ(cmtMvStateAgainstMotion(15, 4), 0) << "the roles are not swapped";
    mtPersons[4].actionState = 12;
    EXPECT_EQ(cmtMvStateAgainstMotion(4, 15), 0);
    mtPersons[4].actionState = 13;
    motions[15].motionId = MotionId(590);
    EXPECT_EQ(cmtMvStateAgainstMotion(4, 15), 0);

    // The two fields get different values so that the getters cannot be confused: the first flag
    // follows mirror, the second foot.
    motions[9].mirror = 1;
    motions[9].foot = 0;
    EXPECT_EQ(cmtMvMotionFlag(9), 1);
    EXPECT_EQ(cmtMvMotionFlagB(9), 0);
    // mirror is still 1 in the controller he had, so the 0 must come from the missing pointer.
    mtPersons[9].motion = nullptr;
    EXPECT_EQ(cmtMvMotionFlag(9), 0) << "no controller, no flag";

    for (int code : {0, 1, 2, 3}) {
        mtPersons[6].subStep = uint8_t(code);
        EXPECT_EQ(cmtMvPersonCode(6), code);
        EXPECT_EQ(cmtMvPersonCodeIs2(6), code == 2 ? 1 : 0) << code;
    }
}

TEST_F(MatchView, RestartTestsSayNothingWhileTheResultScreensHoldTheMatch) {
    // The columns belong to tests A, B and C. Each restart answers to one of them, and open play
    // to none.
    struct Case {
        uint8_t situation;
        int a, b, c;
    } const cases[] = {
        {SIT_4_CORNER, 1, 0, 0},
        {SIT_9_GOAL_KICK, 0, 1, 0},
        {SIT_3_THROW_IN, 0, 0, 1},
        {SIT_1_OPEN_PLAY, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        // Cleared again in each round, because the end of the round before set it.
        PauseFlags.resultActive = 0;
        EXPECT_EQ(cmtMvStoppageTestA(), c.a) << int(c.situation);
        EXPECT_EQ(cmtMvStoppageTestB(), c.b) << int(c.situation);
        EXPECT_EQ(cmtMvStoppageTestC(), c.c) << int(c.situation);
        PauseFlags.resultActive = 1;
        // The tests answer 0 or 1, so a sum of 0 means that all three are silent. The situation is
        // unchanged; resultActive alone makes the difference.
        EXPECT_EQ(cmtMvStoppageTestA() + cmtMvStoppageTestB() + cmtMvStoppageTestC(), 0) << int(c.situation);
    }
}

TEST_F(MatchView, TheFirstEventOfAPersonIsFoundInTheHistory) {
    // Index 0 is the newest entry. Person 7 appears twice, and since each code is its index plus
    // 1, the kind found tells which entry was taken: 1 for the newest, 3 for the older.
    const uint8_t persons[] = {7, 15, 7, 3};
    for (int i = 0; i < 4; i++) {
        mtPlayCase->history[i].person = persons[i];
        mtPlayCase->history[i].code = uint32_t(i + 1);
    }
    CmtBallEvent e;
    ASSERT_EQ(cmtMvFindEventOfPerson(7, &e), 1);
    EXPECT_EQ(e.kind, 1u) << "the newest of his entries";
    ASSERT_EQ(cmtMvFindEventOfPerson(3, &e), 1);
    EXPECT_EQ(e.kind, 4u);
    EXPECT_EQ(cmtMvFindEventOfPerson(9, &e), 0) << "nobody else played the ball";
    // Person 3 is still at index 3, but the search stops at index 1, where person 0 marks an empty
    // entry.
    mtPlayCase->history[1].person = 0;
    EXPECT_EQ(cmtMvFindEventOfPerson(3, &e), 0) << "an empty entry ends the history";
}

TEST_F(MatchView, TeamRecordWordsAndTheRestartPerson) {
    recTeams[0].countA = 4;
    // Stored unsigned; read as a signed 16-bit word, 0xFFFE is -2.
    recTeams[1].countA = 0xFFFE;
    recTeams[0].goals = 2;
    recTeams[1].goals = 5;
    EXPECT_EQ(cmtMvTeamRecordWord(0), 4);
    EXPECT_EQ(cmtMvTeamRecordWord(1), -2) << "a signed word";
    EXPECT_EQ(cmtMvTeamRecordWord(3), -2) << "sides are taken modulo 2";
    EXPECT_EQ(cmtMvScoreWordA(), 2);
    EXPECT_EQ(cmtMvScoreWordB(), 5);

    // The same mapping as cmtMvPerson: 255 gives person 1, and 30 gives 30 - 23 = 7.
    RestartTouchPerson = 255;
    EXPECT_EQ(cmtMvRestartByte(), 1);
    RestartTouchPerson = 30;
    EXPECT_EQ(cmtMvRestartByte(), 7);
    mtKickMomentByte = 14;
    EXPECT_EQ(cmtMvKickByte(), 14);

    // Persons 1 and 12 count as the keepers, each with squad slot 0 of his side; an owner such as
    // 5 is an outfield player.
    BallOwner = 12;
    EXPECT_EQ(cmtMvKeeperHolds(), 1);
    BallOwner = 5;
    EXPECT_EQ(cmtMvKeeperHolds(), 0);
    BallOwner = 1;
    EXPECT_EQ(cmtMvKeeperHolds(), 1);
}

TEST_F(MatchView, DribbleValuesOfTheRunner) {
    // The first dribble value asks just whether the man was the last to touch the ball.
    LastToucherHistory[0] = 8;
    EXPECT_EQ(cmtMvDribbleValueA(8), 1);
    EXPECT_EQ(cmtMvDribbleValueA(9), 0);
    PlayCaseBlock& b = mtPlayCase->history[0];
    b.person = 8;
    b.code = 4;
    // The second value needs three things in the newest event: kind 4, the same person, and bit
    // 0x40 of the flags. 0xBF has every bit except that one, and the last two rows spoil the kind
    // and the person in turn.
    struct Case {
        uint32_t kind;
        uint8_t person, flags2;
        int flagged;
    } const cases[] = {{4, 8, 0x40, 1}, {4, 8, 0xBF, 0}, {5, 8, 0x40, 0}, {4, 9, 0x40, 0}};
    for (const Case& c : cases) {
        b.code = c.kind;
        b.person = c.person;
        // The flag byte is kept among the arguments, so they are cleared before each row writes
        // its own.
        std::memset(b.arg, 0, sizeof b.arg);
        plCaseSetU8(&b, CASE_FLAGSB, c.flags2);
        CmtBallEvent e;
        ASSERT_EQ(cmtMvBallEvent(0, &e), 1);
        ASSERT_EQ(e.flags2, c.flags2) << "the fixture writes the byte the view reads";
        EXPECT_EQ(cmtMvDribbleValueB(8), c.flagged) << c.kind << " " << int(c.person) << " " << int(c.flags2);
    }
}

TEST_F(MatchView, SituationTestsFlagsAndStatisticsPairs) {
    // The two tests are not each other's opposite: in the foul stoppage both answer 0.
    struct Case {
        uint8_t situation;
        int stopped, notInStoppage;
    } const cases[] = {{SIT_1_OPEN_PLAY, 0, 1}, {SIT_2_FREE_KICK, 1, 0}, {SIT_12_FOUL_STOPPAGE, 0, 0}};
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        EXPECT_EQ(cmtMvStoppedPlay(), c.stopped) << int(c.situation);
        EXPECT_EQ(cmtMvNotInStoppage(), c.notInStoppage) << int(c.situation);
    }

    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // Person 14 plays for side 1, which attacks towards -x, so a ball at -12000 is deep in the
    // opponents' end. With the same holder and the ball at 0 the threat is gone.
    BallHolder = 14;
    mtBall->pos[0] = -12000.0f;  // deep in side 1's attacking third
    EXPECT_EQ(cmtMvSideThreat(1), 1);
    EXPECT_EQ(cmtMvSideThreat(0), 0);
    mtBall->pos[0] = 0.0f;
    EXPECT_EQ(cmtMvSideThreat(1), 0);
    BallHolder = 0;

    // Indexed by side, which the getter finds from the person: 14 leads to entry 1 and 3 to entry
    // 0. The stored 5 comes back as 1, a plain yes or no.
    KickRecordTeamFlag[1] = 5;
    EXPECT_EQ(cmtMvSideFlag(14), 1);
    EXPECT_EQ(cmtMvSideFlag(3), 0);
    KickRecordTeamFlag[1] = 0;

    mtPersons[9].motion = nullptr;
    EXPECT_EQ(cmtMvMotionFlagB(9), 0);

    // Team 0 holds all of row 2 and team 1 all of row 0: the whole pitch is shared.
    recTeams[0].territory[1][2][3] = 34;
    // Over all rows the shares are 34 of 68 each, so 50 and 50. Asked for row 2 alone, team 0 has
    // 34 of 34, which gives 100 and 0.
    recTeams[1].territory[1][0][0] = 34;
    // -1 is not a possible share, so an output that was never written would show.
    int a = -1, b = -1;
    cmtMvPlayerEventPair(&a, &b);
    EXPECT_EQ(a, 50);
    EXPECT_EQ(b, 50);
    cmtMvTeamStatPair(&a, &b, 2);
    EXPECT_EQ(a, 100) << "one row of the territory";
    EXPECT_EQ(b, 0);

    float target[3] = {};
    // Three different values, one of them negative, so mixed-up axes or a turned sign would be
    // noticed.
    mtBall->goalLinePoint[0] = 13465.0f, mtBall->goalLinePoint[1] = -300.0f, mtBall->goalLinePoint[2] = 120.0f;
    EXPECT_EQ(cmtMvBallTarget(target), 1);
    EXPECT_EQ(target[0], 13465.0f);
    EXPECT_EQ(target[1], -300.0f);
    EXPECT_EQ(target[2], 120.0f);
}

TEST_F(MatchView, TheHeadingIsTheFacingTurnedToThePersonsAttackDirection) {
    // The heading is the facing plus refDir, kept to 16 bits. For person 14, 0xC000 + 0x8000 =
    // 0x14000, which wraps to 0x4000. The byte 0xFF means person 1, who attacks towards +x and
    // keeps his facing.
    struct Case {
        int person;
        uint16_t facing, heading;
    } const cases[] = {
        {3, 0x1000, 0x1000},   // attacks towards +x: the facing as it is
        {14, 0x9000, 0x1000},  // attacks towards -x: the same forward look
        {14, 0x1000, 0x9000},  // facing +x is looking back at his own goal
        {14, 0xC000, 0x4000},  // the sum wraps round
        {0xFF, 0x2000, 0x2000},
    };
    for (const Case& c : cases) {
        // Goes through the same mapping as the getter, so that 0xFF writes to the man who is then
        // read instead of past the end of the array.
        mtPersons[cmtMvPerson(c.person)].facing = c.facing;
        EXPECT_EQ(cmtMvHeading(c.person), c.heading) << c.person << " " << c.facing;
        EXPECT_EQ(cmtMvFacing(c.person), c.facing) << "the plain facing stays on the pitch's angles";
    }
    // The heading is the sum of the two words, whatever the second holds.
    mtPersons[5].refDir = 0x4000;
    // 0x1000 + 0x4000 = 0x5000.
    mtPersons[5].facing = 0x1000;
    EXPECT_EQ(cmtMvHeading(5), 0x5000);
    mtBall->dir = 0x3000;
    // 0x1000 + 0x3000 = 0x4000. His refDir of 0x4000 is left out; with it the result would be
    // 0x8000.
    EXPECT_EQ(cmtMvRelAngle(5), 0x4000) << "his facing plus the ball's direction, on the pitch's angles";
}

TEST_F(MatchView, AnOpponentInTheSectorIsSoughtAlongTheTurnedHeading) {
    // One opponent each, the others far away: the watcher passes
    // cmtMvHeading, so the sector must turn with it.
    struct Case {
        const char* what;
        int person, opponent;
        uint16_t facing, angle;
        uint32_t dist2;
        int found;
    } const cases[] = {
        {"straight ahead", 3, 15, 0x0000, 0x0000, 1000, 1},
        {"ahead, the other way round", 14, 4, 0x8000, 0x8000, 1000, 1},
        {"at the edge of the sector", 14, 4, 0x8000, 0x8000 + 32 * 256, 1000, 1},
        {"just past the edge", 14, 4, 0x8000, 0x8000 + 32 * 256 + 1, 1000, 0},
        {"the far edge", 14, 4, 0x8000, 0x8000 - 32 * 256, 1000, 1},
        {"behind him", 14, 4, 0x8000, 0x0000, 1000, 0},
        {"too far", 14, 4, 0x8000, 0x8000, 5000, 0},
        {"at the range itself", 14, 4, 0x8000, 0x8000, 4000, 0},
        {"just inside the range", 14, 4, 0x8000, 0x8000, 3999, 1},
        {"a team-mate does not count", 14, 15, 0x8000, 0x8000, 1000, 0},
        {"a quarter-turned attack direction", 5, 16, 0x0000, 0x0000, 1000, 1},
        {"a quarter-turned attack direction, behind", 5, 16, 0x0000, 0x8000, 1000, 0},
    };
    // His heading becomes 0x0000 + 0x4000, while the stored angle to the opponent stays 0. That
    // row is found only if the search turns the angle by refDir as well.
    mtPersons[5].refDir = 0x4000;
    for (const Case& c : cases) {
        // Puts everyone out of range, the opponent of the row before included. Old angles may
        // stay, since nobody that far away counts.
        for (PersonRecord& p : mtPersons)
            for (uint32_t& d : p.distTo) d = 0xFFFFFFFFu;
        PersonRecord& p = mtPersons[c.person];
        p.facing = c.facing;
        p.angleTo[c.opponent] = c.angle;
        p.distTo[c.opponent] = c.dist2;
        EXPECT_EQ(cmtMvOppInSector(c.person, cmtMvHeading(c.person), 32, 4000), c.found) << c.what;
    }
}

TEST_F(MatchView, TheFavourModeIsTheControlledSidesByte) {
    // Modes 1 and 2 name a single side, 0 and 1, for the condition set to favour; modes 0 and 3
    // favour neither, shown as -1. Values above 3 fall back to mode 0.
    struct Case {
        uint8_t controlled;
        int mode;
        int8_t favoured;  // what the condition set takes from it
    } const cases[] = {{0, 0, -1}, {1, 1, 0}, {2, 2, 1}, {3, 3, -1}, {4, 0, -1}, {255, 0, -1}};
    for (const Case& c : cases) {
        MatchControlledSides = c.controlled;
        EXPECT_EQ(cmtMvFavourMode(), c.mode) << int(c.controlled);
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 8, &word);
        // Feeds the mode on as the commentary's conditions take it, so the two numberings are
        // checked together: mode 2, for example, must end as side 1.
        cmtVarSetSide(&set, 1, cmtMvFavourMode());
        EXPECT_EQ(set.favouredSide, c.favoured) << int(c.controlled);
    }
}

TEST_F(MatchView, TheSpeechOptionByteIsTheBreakPhaseKeptWithTheSpeechHooks) {
    // Written through the setter of the speech hooks and read through the match view, so both must
    // use the same stored byte.
    for (uint8_t phase : {0, 1, 2, 3}) {
        sndBreakPhaseSet(phase);
        EXPECT_EQ(cmtMvSpeechOptionByte(), phase);
    }
}

TEST_F(MatchView, PlayPhaseAtThePeriodsEnd) {
    // The phase is 0 while play goes on, 1 when another period or stage follows and 2 when the
    // match is over. At the main step of the period's end, outcomes 4, 5 and 6 give 1, outcomes 0
    // and 3 give 2, and 255 gives 0. The task byte 5 turns outcome 0 from 2 into 1, and variant 2
    // turns it into 0.
    struct Case {
        const char* what;
        uint8_t stage, situation, step, outcome, taskByte;
        uint32_t variant;
        uint8_t period, ownGoal;
        int phase;
    } const cases[] = {
        {"open play", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 1, 0, 0},
        {"half time: a next period", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 5, 0, 0, 1, 0, 1},
        {"extra time follows", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 6, 0, 0, 1, 0, 1},
        {"the shoot-out follows", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 4, 0, 0, 3, 0, 1},
        {"full time", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 0, 0, 0, 1, 0, 2},
        {"full time, a draw", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 3, 0, 0, 1, 0, 2},
        {"the outcome not yet taken", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 255, 0, 0, 1, 0, 0},
        {"the scene's start step", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, 0, 0, 0, 0, 1, 0, 0},
        {"mode five's stage goes on", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 0, 5, 0, 1, 0, 1},
        {"after a shoot-out nothing more", STAGE_4_IN_PLAY, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 0, 0, 2, 1, 0, 0},
        {"not yet in play", 3, SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN, 0, 0, 0, 1, 0, 0},
        {"a golden own goal ends it", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 2, 1, 2},
        {"an own goal in normal time", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 1, 1, 0},
        {"a golden goal not own", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 2, 0, 0},
        {"a golden own goal out of play", 3, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 2, 1, 0},
        {"a golden own goal in the second extra period", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 255, 0, 0, 3, 1, 2},
        // A shoot-out kick into the net the kicker's side defends in play reads
        // as an own goal; no goal of the shoot-out ends the match.
        {"an own goal read in the shoot-out", STAGE_4_IN_PLAY, SIT_8_SHOOTOUT, 0, 255, 0, 0, 4, 1, 0},
    };
    mtGameModeWord = 3;  // a mode whose extra time is always golden
    mtShootout.kickCount = 7;
    recTeams[0].shootoutGoals = 4;
    recTeams[1].shootoutGoals = 2;  // two clear after seven kicks: decided
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    // The same score is read three times, in open play, at the kick step and at the end step. It
    // counts as the end of the match just in the last case, so the score alone never decides.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    EXPECT_EQ(cmtMvPlayPhase(), 0) << "a decided score outside the shoot-out";
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
    EXPECT_EQ(cmtMvPlayPhase(), 0) << "a decided score before its kick is judged: a miss would end it";
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_7_END);
    EXPECT_EQ(cmtMvPlayPhase(), 2) << "the shoot-out is decided: its end";
    recTeams[1].shootoutGoals = 3;
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_3_SETUP_KICK);
    EXPECT_EQ(cmtMvPlayPhase(), 0) << "the shoot-out goes on";
    // Periods 2 and 3 are golden in this mode and period 4 is not, which is why the own goal in
    // the shoot-out row below leaves the phase at 0.
    for (uint8_t period : {2, 3, 4}) {
        mtPeriod = period;
        EXPECT_EQ(cmtMvGoldenGoal(), period < 4 ? 1 : 0) << "period " << int(period) << ": only extra time is golden";
    }
    // Each row writes every input it lists, so none is inherited from the row before. The game
    // mode set above stays for all of them, and the golden own goal rows depend on it.
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_0_STAGE, c.stage);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        PeriodEndOutcome = c.outcome;
        mtMode5.taskByte = c.taskByte;
        mtSetMatchVariant(c.variant);
        mtPeriod = c.period;
        // An own goal ends the match when the stage is in play and the period is golden. The rows
        // break one condition at a time: period 1, no own goal, or stage 3 each bring the phase
        // back to 0.
        OwnGoalFlag = c.ownGoal;
        EXPECT_EQ(cmtMvPlayPhase(), c.phase) << c.what;
    }
    PeriodEndOutcome = 255;
}

}  // namespace
