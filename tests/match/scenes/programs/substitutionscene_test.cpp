// The substitution scene's decision: which of the pending substitutions the
// note describes, whether the scene plays, and the restart it resumes with.
#include "support/records.h"
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "match/camera/tactics/teamruns.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/teamai/teamroutines.h"

namespace {

// A substitution queued for a side: squad slots of the players.
struct Queued {
    // The order is side, in, out: {0, 14, 3} brings slot 14 of side 0 on for slot 3.
    int side, in, out;
};

// A short handle on a squad slot. Both methods return references into the match's own squad
// records, so a write through a temporary such as Player{0, 3} outlasts the temporary.
struct Player {
    int side, slot;
    SquadSubstitutionFields& fields() { return *mtSquadSubFields(mtSquadRecord(side, slot)); }
    SquadParamRecord& record() { return *mtSquadRecord(side, slot); }
};

class SubstitutionDecisionTest : public ::testing::Test {
protected:
    // Puts back what the decision reads. The table tests also call it by hand before each case, so
    // a value a case may change has to be restored here, or it leaks into the next case.
    void SetUp() override {
        mtTeamBlockReset();
        std::memset(mtSubsPending, 0, sizeof mtSubsPending);
        std::memset(mtSubsDone, 0, sizeof mtSubsDone);
        // Makes all players ordinary: usable, available, and with zeroed substitution fields,
        // which means condition 0, no status bits and no forced reason. A case then sets only what
        // it is about.
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
                SquadParamRecord* r = mtSquadRecord(side, slot);
                r->usable = 1;
                r->unavailable = 0;
                *mtSquadSubFields(r) = {};
            }
        recStatsInit();
        recStatsInit();
        // A level score, so neither side leads unless a case gives it goals.
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        mtControlModeByte = 0;
        mtGameModeWord = 0;
        // 255 stands for no pad here, and for no team in the controller records below. 0 would not
        // do, since it is a real pad or side.
        teamMainPad[0] = teamMainPad[1] = 255;
        for (PadControlRecord& r : PadControlRecords) r.team = 255;
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    }
    // Nothing in a match writes these: a pad left on a side here would make
    // the next test's seeded match a pad player's.
    void TearDown() override {
        mtControlModeByte = 0;
        teamMainPad[0] = teamMainPad[1] = 255;
    }
    // Queues the entries after done entries already carried out per side.
    static void queue(const std::vector<Queued>& entries, int done0 = 0, int done1 = 0) {
        // The done counts must be stored before the loop, which places the entries behind them.
        mtSubsDone[0] = uint8_t(done0);
        mtSubsDone[1] = uint8_t(done1);
        for (const Queued& q : entries) {
            // Pending entries sit right after those already done: with one done, the first queued
            // goes to index 1 and the next to index 2. The pending count grows from its present
            // value, so it must be 0 beforehand, as SetUp leaves it.
            const int k = mtSubsDone[q.side] + mtSubsPending[q.side]++;
            mtTeamBlock[q.side].subs[k].in = uint8_t(q.in);
            mtTeamBlock[q.side].subs[k].out = uint8_t(q.out);
        }
    }
};

// One row of the decision table: arrange builds the situation on a freshly reset match, and the
// rest is what the choice and the note must hold afterwards. Flags named in neither mask are not
// checked.
struct DecisionCase {
    const char* what;
    std::function<void()> arrange;
    int code, side, in, out;
    uint16_t flagsSet;    // these flags must be set
    uint16_t flagsClear;  // and these clear
};

constexpr uint16_t kPlay = SUBNOTE_PLAY_SCENE;

TEST_F(SubstitutionDecisionTest, TheNoteDescribesTheSubstitutionThatMattersMost) {
    const std::vector<DecisionCase> cases = {
        {"a lone substitution plays",
         [] { queue({{0, 14, 3}}); }, 0, 0, 14, 3, kPlay | SUBNOTE_SIDE0_PENDING, SUBNOTE_SIDE1_PENDING | SUBNOTE_SIDE1_CHOSEN},
        {"the better condition wins, the first of equals stays",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}, {0, 16, 5}});
             // The condition counts from either player: here it is on the one going off, and in
             // the third entry on the one coming on. Both give 2, and since only a higher code
             // replaces the choice, the second entry stays.
             Player{0, 4}.fields().condition = 2;
             Player{0, 16}.fields().condition = 2;
         },
         2, 0, 15, 4, kPlay, 0},
        {"a player who must leave injured ends the walk",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             // Bit 4 on the player going off gives code 6.
             Player{0, 3}.fields().statusBits = 4;
             // 90 is well past the limit of 51, so the tired flag would be set if the walk reached
             // this second entry. Its absence shows that the walk stopped.
             recTestSetStatus(0, 4, 90);
         },
         6, 0, 14, 3, SUBNOTE_INJURED_OFF, SUBNOTE_TIRED_OFF},
        {"a tired player without a goal: 51 is tired",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             // Condition 3 gives the first entry code 3, the highest a condition reaches in this
             // table, and the tired second entry still replaces it with 4.
             Player{0, 3}.fields().condition = 3;
             recTestSetStatus(0, 4, 51);
         },
         4, 0, 15, 4, SUBNOTE_TIRED_OFF, 0},
        {"a tired player without a goal: 50 is not",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             // With the second player just short of tired, this condition keeps the choice on the
             // first entry.
             Player{0, 3}.fields().condition = 3;
             recTestSetStatus(0, 4, 50);
         },
         3, 0, 14, 3, 0, SUBNOTE_TIRED_OFF},
        {"a scorer is tired from 11",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             Player{0, 3}.fields().condition = 3;
             recTestSetStatus(0, 4, 11);
             // A single goal lowers the limit from 51 to 11, so the same player without it would
             // not count as tired.
             recTestSetGoals(0, 4, 1);
         },
         4, 0, 15, 4, SUBNOTE_TIRED_OFF, 0},
        {"a scorer at 10 is not tired",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             Player{0, 3}.fields().condition = 3;
             recTestSetStatus(0, 4, 10);
             recTestSetGoals(0, 4, 1);
         },
         3, 0, 14, 3, 0, SUBNOTE_TIRED_OFF},
        {"a tired player replaced by a marked player is code 5",
         [] {
             queue({{0, 14, 3}});
             recTestSetStatus(0, 3, 60);
             // Tiredness alone would give code 4; bit 1 on the player coming on raises it to 5.
             Player{0, 14}.fields().statusBits = 1;
         },
         5, 0, 14, 3, SUBNOTE_TIRED_OFF | SUBNOTE_FIRST_IN_STATUS | SUBNOTE_CODE5_FROM_IN, 0},
        {"a marked incoming player outranks a tired one",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             // The first entry loses the choice but its tired flag stays in the note: the flags
             // gather over the walk and do not describe the chosen entry alone.
             recTestSetStatus(0, 3, 60);
             Player{0, 15}.fields().statusBits = 1;
         },
         5, 0, 15, 4, SUBNOTE_TIRED_OFF | SUBNOTE_FIRST_IN_STATUS | SUBNOTE_CODE5_FROM_IN, 0},
        {"a tired entry replaces even a code 5",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             Player{0, 14}.fields().statusBits = 1;
             // Codes are not a plain ranking: this tired entry, code 4, takes the choice from the
             // 5 before it. The flag of the earlier code 5 remains set.
             recTestSetStatus(0, 4, 60);
         },
         4, 0, 15, 4, SUBNOTE_TIRED_OFF | SUBNOTE_CODE5_FROM_IN, 0},
        {"the other side's better condition takes the choice",
         [] {
             queue({{0, 14, 3}, {1, 14, 3}});
             // Side 0 is walked first and holds code 0, so condition 1 is enough for side 1 to
             // take over.
             Player{1, 14}.fields().condition = 1;
         },
         1, 1, 14, 3, SUBNOTE_SIDE0_PENDING | SUBNOTE_SIDE1_PENDING | SUBNOTE_SIDE1_CHOSEN | kPlay, 0},
        {"the other side's tired player takes a choice below 4",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}});
             Player{0, 3}.fields().condition = 3;
             recTestSetStatus(1, 6, 70);
         },
         4, 1, 15, 6, SUBNOTE_TIRED_OFF | SUBNOTE_SIDE1_CHOSEN, 0},
        {"the other side is not walked after an injury",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}});
             // The injury on the first side ends the whole decision. Side 1 is still marked as
             // pending, but its tired player leaves no flag.
             Player{0, 3}.fields().statusBits = 4;
             recTestSetStatus(1, 6, 70);
         },
         6, 0, 14, 3, SUBNOTE_INJURED_OFF | SUBNOTE_SIDE1_PENDING, SUBNOTE_TIRED_OFF | SUBNOTE_SIDE1_CHOSEN},
        {"in game mode 4 the first side's choice cannot be taken",
         [] {
             mtGameModeWord = 4;
             queue({{0, 14, 3}, {1, 15, 6}});
             // Condition 3 would beat an ordinary entry of condition 0. In this mode the first
             // side's code is 99, so it does not.
             Player{1, 6}.fields().condition = 3;
         },
         99, 0, 14, 3, 0, SUBNOTE_SIDE1_CHOSEN},
        {"an unusable player going off is not also forced",
         [] {
             queue({{0, 14, 3}});
             Player{0, 3}.record().unavailable = 1;
             // A reason of 5 would set the forced flag by itself; the unavailable player is marked
             // unusable instead, and the two marks exclude each other.
             Player{0, 3}.fields().forcedReason = 5;
         },
         0, 0, 14, 3, SUBNOTE_OFF_UNUSABLE, SUBNOTE_FORCED_OFF},
        {"a forced reason above 2 is marked",
         [] {
             queue({{0, 14, 3}});
             // 3 is the lowest reason that counts as forced; the next case holds the other side of
             // the limit.
             Player{0, 3}.fields().forcedReason = 3;
         },
         0, 0, 14, 3, SUBNOTE_FORCED_OFF, SUBNOTE_OFF_UNUSABLE},
        {"a forced reason of 2 is none",
         [] {
             queue({{0, 14, 3}});
             Player{0, 3}.fields().forcedReason = 2;
         },
         0, 0, 14, 3, 0, SUBNOTE_FORCED_OFF},
        {"the chosen side's lead is marked",
         [] {
             queue({{0, 14, 3}});
             recGetTeamRecord(0)->goals = 2;
             recGetTeamRecord(1)->goals = 1;
         },
         0, 0, 14, 3, SUBNOTE_SIDE_LEADS, 0},
        {"a level score is no lead",
         [] {
             queue({{0, 14, 3}});
             recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 1;
         },
         0, 0, 14, 3, 0, SUBNOTE_SIDE_LEADS},
        {"the other side's second substitution of a low code plays no scene",
         [] {
             // The last argument puts one finished substitution on side 1, so these two lie at
             // indexes 1 and 2. The choice is still made and noted with code 2, only the scene is
             // dropped.
             queue({{1, 14, 3}, {1, 15, 4}}, 0, 1);
             Player{1, 3}.fields().condition = 2;
         },
         2, 1, 14, 3, 0, kPlay},
        {"a high code of a lone later substitution plays",
         [] {
             queue({{1, 14, 3}}, 0, 1);
             Player{1, 3}.fields().condition = 3;
         },
         3, 1, 14, 3, kPlay, 0},
        {"control mode 3 plays every scene",
         [] {
             // Three entries of code 0 behind a finished one, on side 1: with this mode set the
             // scene plays all the same.
             mtControlModeByte = 3;
             queue({{1, 14, 3}, {1, 15, 4}, {1, 16, 5}}, 0, 1);
         },
         0, 1, 14, 3, kPlay, 0},
        {"two unusable players going off make the scene ambiguous",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}});
             // A cleared usable and a set unavailable each count as unusable, so the two players
             // match although different fields say so.
             Player{0, 3}.record().usable = 0;
             Player{1, 6}.record().unavailable = 1;
         },
         0, 0, 14, 3, SUBNOTE_OFF_UNUSABLE, kPlay},
        {"an injured player and an unusable other make it ambiguous",
         [] {
             queue({{0, 14, 3}, {0, 15, 4}});
             Player{0, 3}.fields().statusBits = 4;
             // The walk ends at the injured player, yet this second entry still stops the scene,
             // so the check for ambiguity looks at both entries by itself. The code stays 6.
             Player{0, 4}.record().unavailable = 1;
         },
         6, 0, 14, 3, SUBNOTE_INJURED_OFF, kPlay},
        {"two forced players going off make it ambiguous",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}});
             // Reasons 4 and 3 are both above 2; they need not be equal to count as two forced
             // players.
             Player{0, 3}.fields().forcedReason = 4;
             Player{1, 6}.fields().forcedReason = 3;
         },
         0, 0, 14, 3, SUBNOTE_FORCED_OFF, kPlay},
        {"a forced player and an ordinary other still play",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}});
             Player{0, 3}.fields().forcedReason = 4;
         },
         0, 0, 14, 3, SUBNOTE_FORCED_OFF | kPlay, 0},
        {"three substitutions are never ambiguous",
         [] {
             queue({{0, 14, 3}, {1, 15, 6}, {1, 16, 7}});
             // All three players are forced, and two of them were enough to stop the scene above.
             // The check applies only when exactly two substitutions are pending.
             Player{0, 3}.fields().forcedReason = 4;
             Player{1, 6}.fields().forcedReason = 3;
             Player{1, 7}.fields().forcedReason = 3;
         },
         0, 0, 14, 3, SUBNOTE_FORCED_OFF | kPlay, 0},
        {"entries already carried out are not examined",
         [] {
             // Written directly, as queue fills only entries behind the done count. The injured
             // slot 2 would give code 6 if index 0 were examined.
             mtTeamBlock[0].subs[0] = {13, 2, {}};
             Player{0, 2}.fields().statusBits = 4;
             queue({{0, 14, 3}}, 1, 0);
         },
         0, 0, 14, 3, kPlay, SUBNOTE_INJURED_OFF},
    };
    for (const DecisionCase& c : cases) {
        // The fixture runs SetUp once per test, not per case, so it is repeated here to clear the
        // queue and players of the case before.
        SetUp();
        c.arrange();
        // This call makes the choice and fills the note as well as answering, so it must come
        // before the checks below.
        const int play = scrSubstitutionShouldPlay();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SubstitutionChoice.code, c.code);
        EXPECT_EQ(SubstitutionChoice.side, c.side);
        EXPECT_EQ(scrSubNoteSlotOn(), c.in);
        EXPECT_EQ(scrSubNoteSlotOff(), c.out);
        // Masked first, so that flags the case does not name cannot fail it.
        EXPECT_EQ(SubNote.flags & c.flagsSet, c.flagsSet);
        EXPECT_EQ(SubNote.flags & c.flagsClear, 0);
        // The answer and the play flag in the note must agree, and the answer must be exactly 1 or
        // 0.
        EXPECT_EQ(play, SubNote.flags & kPlay ? 1 : 0);
    }
}

TEST_F(SubstitutionDecisionTest, TheNoteKeepsThePendingCountsPositionsAndSituation) {
    // Different counts per side, 1 and 2, so that swapped sides would show.
    queue({{0, 14, 3}, {1, 15, 6}, {1, 16, 7}});
    Player{0, 3}.fields().positionCode = 7;
    Player{0, 14}.fields().positionCode = 9;
    // Replaces the throw-in from SetUp. The situation is stored when the decision is made, so it
    // has to be set before the call.
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    scrSubstitutionShouldPlay();
    EXPECT_EQ(scrSubNotePendingCount(0), 1);
    EXPECT_EQ(scrSubNotePendingCount(1), 2);
    EXPECT_EQ(SubNote.positionOff, 7);
    EXPECT_EQ(scrSubNotePositionOn(), 9);
    EXPECT_EQ(SubstitutionChoice.storedSituation, 24);
}

TEST_F(SubstitutionDecisionTest, TheFirstSideIsTheOneAPadPlays) {
    struct Case {
        const char* what;
        int mode, pad0, pad1, recordTeam, online;
        int side;
    };
    // Pads decide only in modes 1 and 2; modes 0 and 3 give side 0 even when side 1 has both a pad
    // and a controller. Side 0's own pad comes before side 1's, and the controller records count
    // only when neither side has a pad.
    const Case cases[] = {
        {"mode 0 starts with side 0", 0, 255, 3, 1, 0, 0},
        {"mode 1, only side 1 has a pad", 1, 255, 3, 255, 0, 1},
        {"mode 2, only side 1 has a pad", 2, 255, 3, 255, 0, 1},
        {"mode 3 starts with side 0", 3, 255, 3, 1, 0, 0},
        {"side 0's own pad keeps side 0", 1, 2, 3, 1, 0, 0},
        {"no pad: the bound controller's side", 1, 255, 255, 1, 0, 1},
        {"no pad and no bound controller: side 0", 1, 255, 255, 255, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtControlModeByte = uint8_t(c.mode);
        teamMainPad[0] = uint8_t(c.pad0);
        teamMainPad[1] = uint8_t(c.pad1);
        // SetUp left all records at 255, so this is the only one that can name a side.
        PadControlRecords[5].team = uint8_t(c.recordTeam);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scrSubstitutionFirstSide(), c.side);
    }
}

TEST_F(SubstitutionDecisionTest, TheFirstSideIsWalkedFirst) {
    // Equal conditions: the first side's entry stays chosen.
    mtControlModeByte = 1;
    // Pad 0 is a real pad, unlike 255, so side 1 becomes the first side. Its entry is queued
    // second but walked first, and side 0's equal condition cannot take the choice back.
    teamMainPad[1] = 0;
    queue({{0, 14, 3}, {1, 15, 6}});
    scrSubstitutionShouldPlay();
    EXPECT_EQ(SubstitutionChoice.side, 1);
    EXPECT_EQ(SubstitutionChoice.firstSide, 1);
}

TEST(SubstitutionHandBack, TheMatchResumesWithTheRestartOfTheStoppage) {
    struct Case {
        int kind, stored;
        int situation, step;
    };
    // Kinds 4, 6, 7 and 8 resume from the stored situation: with kind 4, 24 gives 24, 0 gives 2, 4
    // gives 4 and 7 gives 3. Kinds 0 and 1 do not copy it: a stored 3 becomes 2 and a stored 2
    // becomes 3. The step goes with the resulting situation: 10 for 2, 3 and 24, 11 for 4, 13 for
    // 9 and 7 for 28.
    const Case cases[] = {
        {0, 3, 2, 10}, {1, 2, 3, 10}, {2, 3, 4, 11}, {3, 3, 24, 10}, {5, 3, 9, 13}, {9, 3, 28, 7},
        {4, 24, 24, 10}, {4, 0, 2, 10}, {4, 4, 4, 11}, {7, 5, 9, 13}, {8, 9, 28, 7}, {4, 7, 3, 10}, {6, 2, 3, 10},
    };
    for (const Case& c : cases) {
        // 255 is no expected result, so an output left unwritten fails.
        uint8_t situation = 255, step = 255;
        scrSubstitutionHandBack(uint8_t(c.kind), uint8_t(c.stored), &situation, &step);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stored " << c.stored);
        EXPECT_EQ(situation, c.situation);
        EXPECT_EQ(step, c.step);
    }
}


// Of substitutions whose players are all in the plainest condition (0) the
// first queued stays the chosen one; with nothing queued nothing is chosen
// (code -1) and no scene plays.
TEST_F(SubstitutionDecisionTest, TheFirstOfPlainEqualsStaysAndNoneIsNoChoice) {
    queue({{0, 14, 3}, {0, 15, 4}});
    scrSubstitutionShouldPlay();
    EXPECT_EQ(SubstitutionChoice.code, 0);
    EXPECT_EQ(scrSubNoteSlotOn(), 14);
    EXPECT_EQ(scrSubNoteSlotOff(), 3);
    // Empties the queue again. The next decision must then give -1 and not keep the code 0 of the
    // one before.
    SetUp();
    EXPECT_EQ(scrSubstitutionShouldPlay(), 0);
    EXPECT_EQ(SubstitutionChoice.code, -1);
}

// The tiredness answer is 1 or 0: 51 and more of fatigue, 11 and more for a
// player who has scored.
TEST_F(SubstitutionDecisionTest, TiredIsOneFromFiftyOneOrElevenForAScorer) {
    struct Case {
        int fatigue, goals, tired;
    };
    // Both limits are taken from each side: 50 and 51 without a goal, 10 and 11 with one. 100
    // shows that the answer stays 1 and does not grow with the fatigue.
    const Case cases[] = {{51, 0, 1}, {50, 0, 0}, {11, 1, 1}, {10, 1, 0}, {100, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        recTestSetStatus(0, 4, c.fatigue);
        if (c.goals) recTestSetGoals(0, 4, c.goals);
        EXPECT_EQ(scrSubstitutionIsTired(0, 4), c.tired) << c.fatigue << " " << c.goals;
    }
}

// The reset leaves no person chosen to come on or go off for either side.
TEST(SubstitutionPersons, ResetForgetsBothSidesPersons) {
    // Ordinary values first, different for in and out, so that the reset has something to clear on
    // both sides.
    SubstitutionPersons.inPerson[0] = SubstitutionPersons.inPerson[1] = 4;
    SubstitutionPersons.outPerson[0] = SubstitutionPersons.outPerson[1] = 5;
    scrSubstitutionPersonsReset();
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(SubstitutionPersons.inPerson[side], SUB_NO_PERSON) << side;
        EXPECT_EQ(SubstitutionPersons.outPerson[side], SUB_NO_PERSON) << side;
    }
}

}  // namespace
