// Phrase elements: scores by their form and side order, the sides the
// selectors pick, fixed clips and the lone-clip rule.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "commentary/elements.h"
#include "commentary/phrasegroup.h"
#include "commentary/services.h"
#include "commentary/speechbank.h"
#include "commentary/speechclips.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "database/team.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/scenepersons.h"
#include "match/scenes/framework/subnote.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/restart.h"

namespace {

// Puts the globals that the resolvers read into a known state before each test, with no favoured
// side and language 0. The random generator gets a fixed seed, so tests that draw clips see the
// same draws in every run.
struct Elements : ::testing::Test {
    void SetUp() override {
        mtCfgReset();
        recResetTeamRecords();
        mtForcedResultFlag = 0;
        mtSpecialSide = 0;
        mtPeriod = 0;
        cmtSpeechSet = 0;
        mtMatchSetup = MatchSetupRecord{};
        dbEditTeams[0].baseTeam = dbEditTeams[1].baseTeam = 0;
        cmtRandSeed(5489);
    }
    void TearDown() override { SetUp(); }
    static void score(int a, int b) {
        recTeams[0].goals = a;
        recTeams[1].goals = b;
    }
    // out starts at 7, which is no clip, and the return value must agree with its sign. A refusal
    // that forgot to write out would return 0 with the 7 still there and fail, so a refusal has to
    // store a negative value.
    static int32_t scoreOf(uint32_t arg, uint32_t selector) {
        int32_t out = 7;
        const int ok = cmtScoreClip(arg, selector, &out);
        EXPECT_EQ(ok, out >= 0 ? 1 : 0);
        return out;
    }
};

// For forms 1 and 2 the clip is the base plus first * (first + 1) / 2 + second, where first is the
// score of the side spoken first. So 2-1 gives 3 + 1 = 4, 10-10 gives 55 + 10 = 65, and 1-2 with
// side 0 first gives 1 + 2 = 3. A side with 11 goals is past the table and gives -1.
TEST_F(Elements, ScoresByForm) {
    struct Case {
        int a, b;
        uint32_t arg, selector;
        int32_t want;
    } cases[] = {
        {2, 1, 1, 1, int32_t(SPEECH_SCORE_BASE1) + 4},
        {1, 2, 1, 1, int32_t(SPEECH_SCORE_BASE1) + 4},  // the leader first
        {1, 2, 1, 3, int32_t(SPEECH_SCORE_BASE1) + 3},  // side 0 first
        {0, 0, 1, 1, int32_t(SPEECH_SCORE_BASE1)},
        {10, 10, 1, 1, int32_t(SPEECH_SCORE_BASE1) + 65},
        {11, 0, 1, 1, -1},
        {0, 11, 2, 1, -1},
        {3, 2, 2, 1, int32_t(SPEECH_SCORE_TABLE) + 8},
        {0, 3, 3, 3, 0x20B62},
        {3, 0, 3, 1, int32_t(speechScoreTableClip(3, 0))},
        {11, 0, 3, 1, -1},
        {2, 0, 4, 1, -1},  // no difference base in any language
        {2, 1, 5, 1, -1},  // not filled
        {2, 1, 6, 1, -1},  // refused
        {2, 1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        score(c.a, c.b);
        EXPECT_EQ(scoreOf(c.arg, c.selector), c.want) << c.a << "-" << c.b << " arg " << c.arg << " sel " << c.selector;
    }
}

TEST_F(Elements, TheFavouredSideSpeaksFirst) {
    score(2, 1);
    // mtSpecialSide is the favoured side plus one, and 0 means none. With 2, side 1 speaks first
    // although it trails, so 2-1 is read as 1-2 and gives offset 3; with 1 it is read as 2-1 and
    // gives 4.
    mtSpecialSide = 2;
    EXPECT_EQ(scoreOf(1, 2), int32_t(SPEECH_SCORE_BASE1) + 1 + 2);
    mtSpecialSide = 1;
    EXPECT_EQ(scoreOf(1, 2), int32_t(SPEECH_SCORE_BASE1) + 4);
    mtSpecialSide = 0;
    score(0, 3);
    EXPECT_EQ(scoreOf(1, 2), int32_t(SPEECH_SCORE_BASE1) + 6) << "no favour: the leader first";
}

TEST_F(Elements, LanguageFiveHasNoScores) {
    score(2, 1);
    cmtSpeechSet = 5;
    for (uint32_t arg = 1; arg <= 4; arg++) EXPECT_EQ(scoreOf(arg, 1), -1) << arg;
}

TEST_F(Elements, TheScoreElementMapsItsSub) {
    score(2, 1);
    int32_t out = 0;
    // An element holds its kind in the top byte and a sub value in the lower 24 bits. The sub is
    // not simply the form: sub 0 is form 1, sub 1 is form 2, but sub 3 is form 3.
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 0, -1, 0), 1);
    EXPECT_EQ(out, int32_t(SPEECH_SCORE_BASE1) + 4);
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 1, -1, 0), 1);
    EXPECT_EQ(out, int32_t(SPEECH_SCORE_TABLE) + 4);
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 3, -1, 0), 1);
    EXPECT_EQ(out, int32_t(speechScoreTableClip(2, 1)));
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 2, -1, 0), 0);
    EXPECT_EQ(out, -1);
    score(1, 2);
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 4, -1, 0), 0) << "sub 4 is form 4 itself";
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 5, -1, 0), 0) << "form 5 unfilled";
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_SCORE << 24 | 0x20, -1, 0), 0);
    // A slot passes the form directly as its last argument, so 1 is form 1 here, not sub 1.
    // Selector 3 keeps side 0 first: 1-2 gives 1 + 2 = 3.
    EXPECT_EQ(cmtResolveSlot(3, CMT_SLOT_SCORE, 0, &out, 1), 1);
    EXPECT_EQ(out, int32_t(SPEECH_SCORE_BASE1) + 3) << "the slot's own selector: side 0 first";
}

TEST_F(Elements, FixedClipsMarkersAndTheLoneClipRule) {
    int32_t out = 0;
    // A bare clip number has 0 in its top byte, which makes it an element of the fixed kind. It
    // comes back unchanged.
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, 0x20700, -1, 0), 1);
    EXPECT_EQ(out, 0x20700);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_STOP << 24, -1, 0), 1);
    EXPECT_EQ(uint32_t(out), CMT_MARK_STOP);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_HARD_STOP << 24, -1, 0), 1);
    EXPECT_EQ(uint32_t(out), CMT_MARK_HARD_STOP);
    // The fourth argument is the name rule. The second and sixth carry the clips after and before
    // this one, with -1 for none. Under rule 3 a fixed clip needs a neighbour, and which one
    // depends on the clip: 0x20700 is content with a prefix, 0x205C7 is not.
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 3, 0x20700, -1, 0), 0) << "rule 3: not alone";
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 3, 0x20700, 0x21398, 0), 1) << "with a prefix";
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 3, 0x205C7, 0x21398, 0), 0) << "this one needs a suffix";
    EXPECT_EQ(cmtResolveElement(0, 0x21398, &out, 3, 0x205E0, -1, 0), 1);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 2, 0x205C7, -1, 0), 1) << "only rule 3";
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, 12u << 24, -1, 0), 0) << "no kind 12";
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_COMPETITION << 24 | 9, -1, 0), 0) << "score base 0 unfilled";
}

TEST_F(Elements, TheRandomSlotStaysInItsFive) {
    for (int i = 0; i < 40; i++) {
        int32_t out = 0;
        ASSERT_EQ(cmtResolveSlot(0, CMT_SLOT_RANDOM, 0, &out, 0), 1);
        EXPECT_GE(out, 0x25587);
        EXPECT_LT(out, 0x25587 + 5);
    }
}

// Selectors 0 and 1 name a side outright. At 1-2, selectors 2 and 4 give the leader, side 1, and 3
// and 5 the trailing side 0. Once the score is level there is neither, and all four fall back to
// the favoured side, so a pair that was opposite then gives the same answer.
TEST_F(Elements, SideSelectors) {
    int side = -1;
    score(1, 2);
    struct Case {
        uint32_t selector;
        int want;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(cmtSelectSide(c.selector, &side), 1);
        EXPECT_EQ(side, c.want) << c.selector;
    }
    mtPeriod = 1;
    cmtSelectSide(8, &side);
    EXPECT_EQ(side, 0);
    cmtSelectSide(9, &side);
    EXPECT_EQ(side, 1);
    // Selector 8 changes sides with the period: side 0 in period 1, side 1 in period 2. Selector 9
    // is its opposite in period 1.
    mtPeriod = 2;
    cmtSelectSide(8, &side);
    EXPECT_EQ(side, 1);
    score(1, 1);
    mtSpecialSide = 2;
    for (uint32_t sel : {2u, 3u, 4u, 5u, 29u}) {
        cmtSelectSide(sel, &side);
        EXPECT_EQ(side, 1) << "level: the favoured side, selector " << sel;
    }
    mtSpecialSide = 1;
    cmtSelectSide(29, &side);
    EXPECT_EQ(side, 0);
}

TEST_F(Elements, TeamClipsByTeamAndEntry) {
    // The ids and the base team have to be set before cmtSetTeamClips, which fills a side's clips
    // from them. Side 0 uses its id 5 directly, while side 1 goes through the edited team to base
    // 12.
    mtMatchSetup.teamId[0] = 5;
    mtMatchSetup.teamId[1] = TEAM_EDIT_A;
    dbEditTeams[0].baseTeam = 12;
    EXPECT_EQ(cmtSetTeamClips(0), 1);
    cmtSetTeamClips(1);
    EXPECT_EQ(cmtTeamClip(0, 0), int32_t(SPEECH_TEAM_BASE) + 5);
    EXPECT_EQ(cmtTeamClip(0, 6), int32_t(SPEECH_TEAM_BASE) + 5 + 230);
    EXPECT_EQ(cmtTeamClip(0, 7), int32_t(SPEECH_TEAM_BASE) + 5 + 460);
    EXPECT_EQ(cmtTeamClip(0, 5), -1);
    EXPECT_EQ(cmtTeamClip(0, 9), -1) << "nine entries";
    EXPECT_EQ(cmtTeamClip(2, 0), -1);
    EXPECT_EQ(cmtTeamClip(1, 0), int32_t(SPEECH_TEAM_BASE) + 12) << "an edited team speaks as its base";

    int32_t out = 0;
    // The sub is mapped to an entry and is not the entry's index: sub 4 reads entry 0, sub 1 entry
    // 6 (+230), sub 2 entry 7 (+460) and sub 0 the empty entry 5.
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_TEAM << 24 | 4, -1, 0), 1);
    EXPECT_EQ(out, int32_t(SPEECH_TEAM_BASE) + 12);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 1, -1, 0), 1);
    EXPECT_EQ(out, int32_t(SPEECH_TEAM_BASE) + 5 + 230);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 2, -1, 0), 1);
    EXPECT_EQ(out, int32_t(SPEECH_TEAM_BASE) + 5 + 460);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 0, -1, 0), 0) << "entry 5 is never filled";
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 3, -1, 0), 0);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 7, -1, 0), 1);
    EXPECT_EQ(cmtResolveElement(0, -1, &out, 0, CMT_ELEM_TEAM << 24 | 9, -1, 0), 0);
    // Slots count entries from 1: argument 1 is entry 0 and argument 8 is entry 7. Argument 9
    // reaches entry 8, which is empty here, 10 is past the nine entries, and 0 names none.
    EXPECT_EQ(cmtResolveSlot(1, 1u, 0, &out, 1), 1);
    EXPECT_EQ(out, int32_t(SPEECH_TEAM_BASE) + 12);
    EXPECT_EQ(cmtResolveSlot(0, 1u, 0, &out, 8), 1);
    EXPECT_EQ(out, int32_t(SPEECH_TEAM_BASE) + 5 + 460);
    EXPECT_EQ(cmtResolveSlot(0, 1u, 0, &out, 9), 0);
    EXPECT_EQ(cmtResolveSlot(0, 1u, 0, &out, 10), 0);
    EXPECT_EQ(cmtResolveSlot(0, 1u, 0, &out, 0), 0);
}

TEST_F(Elements, TeamsWithoutRecordings) {
    mtMatchSetup.teamId[0] = TEAM_EDIT_B;
    // The base of this edited team is itself an edited id, so following it leads to no recorded
    // team and the side gets the generic clips. The ids 220 and 221 below mark the edge: 220 is
    // still recorded, 221 has no clip in any entry, yet setting it still returns 1.
    dbEditTeams[1].baseTeam = TEAM_EDIT_B;
    mtMatchSetup.teamId[1] = 221;
    EXPECT_EQ(cmtSetTeamClips(0), 1);
    EXPECT_EQ(cmtSetTeamClips(1), 1);
    EXPECT_EQ(cmtTeamClip(0, 0), int32_t(SPEECH_TEAM_GENERIC)) << "the edited row";
    EXPECT_EQ(cmtTeamClip(0, 6), 0x2155B);
    EXPECT_EQ(cmtTeamClip(0, 7), 0x21641);
    EXPECT_EQ(cmtTeamClip(0, 1), -1);
    for (int k = 0; k < 9; k++) EXPECT_EQ(cmtTeamClip(1, k), -1) << "team 221 has no recording";
    mtMatchSetup.teamId[1] = 220;
    cmtSetTeamClips(1);
    EXPECT_EQ(cmtTeamClip(1, 0), int32_t(SPEECH_TEAM_BASE) + 220);
    cmtSpeechSet = 5;
    cmtSetTeamClips(0);
    EXPECT_EQ(cmtTeamClip(0, 0), -1) << "language 5 has no edited row";
    EXPECT_EQ(cmtSetTeamClips(2), 0);
}

}  // namespace

namespace {

// A player's name words in his slot, and the name option of the sound options.
struct Names : Elements {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* saved = nullptr;
    void SetUp() override {
        Elements::SetUp();
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block.data();
        // Filling with 0xFF makes each word -1, which means no clip. The indexes are side, squad
        // slot and word, so slot 4 of side 0 has words 0 and 2, and slot 6 of side 1 has only word
        // 0.
        std::memset(cmtNameClips, 0xFF, sizeof cmtNameClips);
        cmtNameClips[0][4][0] = cmtNameClips[0][4][2] = 0x21905;  // his family name
        cmtNameClips[1][6][0] = 0x20BDC + 7;                      // no name: his shirt number
        // A person number leads to a name through the person's team and squad slot: 9 goes to side
        // 0, slot 4, and 17 to side 1, slot 6. Most tests below switch between these two to see
        // which person or side an answer follows.
        mtPersons[9].team = 0, mtPersons[9].squadSlot = 4;
        mtPersons[17].team = 1, mtPersons[17].squadSlot = 6;
        LastToucherHistory[0] = 9;
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        LastToucherHistory[0] = 255;
        Elements::TearDown();
    }
    // Byte 6 of the sound options decides how players are called. The tests use 0 for names, 1 for
    // no names at all and 2 for shirt numbers.
    static void option(uint8_t o) { dbGetSoundOptions()[6] = o; }
    static int32_t element(uint32_t sub, uint32_t nameRule) {
        int32_t out = 7;
        cmtResolveElement(0, -1, &out, nameRule, CMT_ELEM_NAME << 24 | sub, -1, 0);
        return out;
    }
};

TEST_F(Names, TheToucherIsNamedByHisNameWord) {
    EXPECT_EQ(element(0, 0), 0x21905);
    EXPECT_EQ(element(1, 0), 0x21905) << "word 2";
    SetPieceKicker = 17;
    EXPECT_EQ(element(2, 0), -1) << "the kicker's word 2 is empty";
    EXPECT_EQ(element(3, 0), -1) << "word 3 is never filled";
    EXPECT_EQ(element(4, 0), -1) << "no fifth pair";
    SetPieceKicker = 255;
}

TEST_F(Names, WithoutNamesNothingIsSaid) {
    option(1);
    EXPECT_EQ(element(0, 0), -1);
    int32_t out = 7;
    EXPECT_EQ(cmtResolveSlot(1, CMT_SLOT_NAME, 0, &out, 1), 0);
    EXPECT_EQ(out, -1);
    option(0);
}

TEST_F(Names, AShirtNumberNeverStandsInForANameUnderTheStrictRules) {
    // The only word of person 17 is a shirt number clip. Name rules 0 and 1 accept it, rules 2 and
    // 3 refuse it, while the real name of person 9 passes under rule 2.
    LastToucherHistory[0] = 17;
    EXPECT_EQ(element(0, 0), 0x20BDC + 7);
    EXPECT_EQ(element(0, 1), 0x20BDC + 7);
    EXPECT_EQ(element(0, 2), -1);
    EXPECT_EQ(element(0, 3), -1);
    LastToucherHistory[0] = 9;
    EXPECT_EQ(element(0, 2), 0x21905) << "a name stands";
}

TEST_F(Names, TheNameSlotPicksItsPersonAndWord) {
    int32_t out = 7;
    EXPECT_EQ(cmtResolveSlot(1, CMT_SLOT_NAME, 0, &out, 1), 1);  // the toucher, word 0
    EXPECT_EQ(out, 0x21905);
    EXPECT_EQ(cmtResolveSlot(1, CMT_SLOT_NAME, 0, &out, 2), 0) << "word 1 is empty for a named player";
    EXPECT_EQ(cmtResolveSlot(1, CMT_SLOT_NAME, 0, &out, 5), 0) << "argument 5 names nobody";
    EXPECT_EQ(cmtResolveSlot(1, CMT_SLOT_NAME, 0, &out, 0), 0) << "nor argument 0";
    // Selector 16 takes side and slot straight from the bank, with no person number in between.
    cmtBank.pickedSide = 1, cmtBank.pickedSlot = 6;
    EXPECT_EQ(cmtResolveSlot(16, CMT_SLOT_NAME, 0, &out, 1), 1);
    EXPECT_EQ(out, 0x20BDC + 7);
    // The opposing active person of the toucher (person 9 of side 0).
    taiSideActivePair[1][0] = 17;
    mtPersons[17].actionState = 0;
    EXPECT_EQ(cmtResolveSlot(5, CMT_SLOT_NAME, 0, &out, 1), 1);
    EXPECT_EQ(out, 0x20BDC + 7) << "side 1's active person, slot 6";
    taiSideActivePair[1][0] = 0;
    // These selectors read a person number from a global byte. Each byte is set to 17 and then to
    // 9, so an answer that was fixed or kept from the first call would fail.
    struct Pick {
        uint32_t selector;
        uint8_t* byte;
    } const picks[] = {{6, &mtPersonByteA}, {11, &mtScenePersonA}, {12, &mtScenePersonB},
                       {13, &mtPersonByteB}, {19, &mtPersonByteC}};
    for (const Pick& p : picks) {
        *p.byte = 17;
        out = 0;
        EXPECT_EQ(cmtResolveSlot(p.selector, CMT_SLOT_NAME, 0, &out, 1), 1) << p.selector;
        EXPECT_EQ(out, 0x20BDC + 7) << "pick " << p.selector << " names the match core's person";
        *p.byte = 9;
        EXPECT_EQ(cmtResolveSlot(p.selector, CMT_SLOT_NAME, 0, &out, 1), 1) << p.selector;
        EXPECT_EQ(out, 0x21905) << "pick " << p.selector << " follows the byte";
        *p.byte = 255;
    }
}

// The toucher is person 9 of side 0 and the kicker person 17 of side 1, so a selector that read
// the wrong one would give the wrong side. Selectors 7 and 25 give the side opposite to 6 and 18.
TEST_F(Names, SidesOfTheMomentsPersons) {
    int side = 9;
    SetPieceKicker = 17;
    OwnGoalFlag = 0;
    EXPECT_EQ(cmtSelectSide(6, &side), 1);
    EXPECT_EQ(side, 0) << "the toucher's";
    cmtSelectSide(7, &side);
    EXPECT_EQ(side, 1);
    cmtSelectSide(18, &side);
    EXPECT_EQ(side, 1) << "the kicker's";
    cmtSelectSide(25, &side);
    EXPECT_EQ(side, 0);
    LastToucherHistory[1] = 17;
    cmtSelectSide(6, &side);
    EXPECT_EQ(side, 0) << "the newest toucher, not the one before";
    LastToucherHistory[1] = 255;
    cmtSelectSide(22, &side);
    EXPECT_EQ(side, 1) << "the scorer's";
    // The flag turns selector 22 round, from side 1 to side 0, while 23 names the side opposite to
    // it.
    OwnGoalFlag = 1;
    cmtSelectSide(22, &side);
    EXPECT_EQ(side, 0) << "an own goal is the other side's";
    cmtSelectSide(23, &side);
    EXPECT_EQ(side, 1);
    OwnGoalFlag = 0;
    cmtBank.subjectSide = 1, cmtBank.subjectSide2 = 0;
    cmtSelectSide(30, &side);
    EXPECT_EQ(side, 1);
    cmtSelectSide(31, &side);
    EXPECT_EQ(side, 0);
    cmtBank.subjectSide = 0, cmtBank.subjectSide2 = 1;
    cmtSelectSide(31, &side);
    EXPECT_EQ(side, 1);
    SetPieceKicker = 255;
}

TEST_F(Names, TheRestartPersonAndTheOffsideOffender) {
    int side = 9, slot = 9;
    RestartTouchPerson = 17;
    ASSERT_EQ(cmtSelectSide(13, &side), 1);
    EXPECT_EQ(side, 0) << "the other side of the restart's person";
    // Here the person's own side is wanted, while selector 13 above gives the side facing him.
    // Person 17 therefore yields side 0 there and side 1 with slot 6 here.
    ASSERT_EQ(cmtPickPerson(8, &side, &slot), 1);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(slot, 6);
    RestartTouchPerson = 9;
    cmtSelectSide(13, &side);
    EXPECT_EQ(side, 1);
    refOffside.offender = 17;
    ASSERT_EQ(cmtSelectSide(10, &side), 1);
    EXPECT_EQ(side, 1) << "the offender's side";
    refOffside.offender = 9;
    cmtSelectSide(10, &side);
    EXPECT_EQ(side, 0);
    refOffside.offender = 0;
    RestartTouchPerson = 0;
}

TEST_F(Names, SidesOfTheMatchCoresPersonBytesAndTheSceneFlag) {
    // Each row sets the one input its selectors read and leaves the others at idle values.
    // Selector 17 gives the side of the restart person and 16 the other; 14 gives the side of
    // byteA and 15 the other. Flags 3 and 2 differ only in the lowest bit, and with it selectors
    // 26 and 27 swap sides.
    struct Case {
        uint32_t selector;
        uint8_t restart, byteA, flag;
        int side;
    } const cases[] = {
        {16, 17, 255, 0, 0}, {17, 17, 255, 0, 1}, {16, 9, 255, 0, 1}, {17, 9, 255, 0, 0},
        {14, 0, 17, 0, 1},   {15, 0, 17, 0, 0},   {14, 0, 9, 0, 0},   {15, 0, 9, 0, 1},
        {26, 0, 255, 3, 1},  {27, 0, 255, 3, 0},  {26, 0, 255, 2, 0}, {27, 0, 255, 2, 1},
    };
    for (const Case& c : cases) {
        RestartTouchPerson = c.restart;
        mtPersonByteA = c.byteA;
        mtSceneFlag = c.flag;
        int side = 9;
        ASSERT_EQ(cmtSelectSide(c.selector, &side), 1) << c.selector;
        EXPECT_EQ(side, c.side) << "selector " << c.selector;
    }
    mtPersonByteA = 255;
    mtSceneFlag = 0;
    RestartTouchPerson = 0;
}

TEST_F(Names, TheScenesPersonsAndTheConfigurationCounts) {
    int side = 9, slot = 9;
    SubNotePresent = 0;
    EXPECT_EQ(cmtPickPerson(17, &side, &slot), 0) << "no scene, no person";
    SubNotePresent = 1;
    SubNote.flags = 0x80;  // side 1's note
    SubNote.slotOff = -6, SubNote.slotOn = 20;
    ASSERT_EQ(cmtPickPerson(17, &side, &slot), 1);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(slot, 6) << "the slot going off, read as its absolute value";
    ASSERT_EQ(cmtPickPerson(18, &side, &slot), 1);
    EXPECT_EQ(slot, 20) << "the slot coming on";
    // All bits but the top one are set, and the side is still 0: the top bit alone tells whose
    // note it is.
    SubNote.flags = 0x7F;
    cmtPickPerson(18, &side, &slot);
    EXPECT_EQ(side, 0);
    SubNotePresent = 0;

    mtSideConfig.mode = 1;
    // Count 5 returns the favoured side's flag as it is, 7, while count 6 returns sideByteA minus
    // one: 4 gives 3, and 9 for side 1 gives 8. Side 1 has no flag set, so its count 5 is 0.
    mtSideConfig.rules.sides[0].flag = 7;
    mtSideConfig.sideByteA[0] = 4;
    mtSpecialSide = 1;  // the favoured side answers the side pick
    EXPECT_EQ(cmtCountOf(5), 7) << "the low byte of the side's configuration value";
    EXPECT_EQ(cmtCountOf(6), 3);
    mtSideConfig.sideByteA[1] = 9;
    mtSpecialSide = 2;
    EXPECT_EQ(cmtCountOf(6), 8);
    EXPECT_EQ(cmtCountOf(5), 0);
    mtSpecialSide = 0;
    mtCfgReset();

    mtPersonByteA = 17;
    int32_t clipOut = 0;
    // These rules read entry 8 of a side's team clips. The two values differ only by the side, so
    // the clip shows which side was picked.
    cmtTeamClips[1][8] = 0x24001, cmtTeamClips[0][8] = 0x24000;
    EXPECT_EQ(cmtRuleTeamClip(2, &clipOut), 1);
    EXPECT_EQ(clipOut, 0x24001) << "the side of the match core's first person byte";
    EXPECT_EQ(cmtRuleTeamClip(3, &clipOut), 1);
    EXPECT_EQ(clipOut, 0x24000) << "the other side";
    mtPersonByteA = 255;
}

TEST_F(Names, TeamRulesByScoreScorerKickerAndTheBanksSide) {
    cmtTeamClips[0][8] = 0x24000, cmtTeamClips[1][8] = 0x24001;
    mtSpecialSide = 1;  // a level score goes to side 0 by the favour rule
    SetPieceKicker = 17;  // side 1's man
    OwnGoalFlag = 0;
    cmtBank.teamRuleSide = 1;
    // Rules 4 and 10 name the leader, 5 and 11 the trailing side; at a level score all four give
    // the favoured side 0. The rest are tried at 0:0, where the score cannot decide them: 8, 12
    // and 15 give side 1, and 9, 13 and 16 the other.
    struct Case {
        uint16_t goals0, goals1;
        uint32_t rule;
        int side;
    } const cases[] = {
        {1, 2, 4, 1}, {1, 2, 5, 0}, {2, 1, 4, 0}, {2, 1, 5, 1}, {1, 1, 4, 0}, {1, 1, 5, 0},
        {1, 2, 10, 1}, {1, 2, 11, 0}, {2, 1, 10, 0}, {2, 1, 11, 1}, {0, 0, 10, 0}, {0, 0, 11, 0},
        {0, 0, 8, 1}, {0, 0, 9, 0}, {0, 0, 12, 1}, {0, 0, 13, 0}, {0, 0, 15, 1}, {0, 0, 16, 0},
        {0, 0, 1, 0}, {0, 0, 17, 0},
    };
    for (const Case& c : cases) {
        recTeams[0].goals = c.goals0, recTeams[1].goals = c.goals1;
        int32_t clipOut = 0;
        ASSERT_EQ(cmtRuleTeamClip(c.rule, &clipOut), 1) << c.rule;
        EXPECT_EQ(clipOut, 0x24000 + c.side) << "rule " << c.rule << " at " << c.goals0 << ":" << c.goals1;
    }
    mtSpecialSide = 2;
    recTeams[0].goals = recTeams[1].goals = 0;
    int32_t clipOut = 0;
    cmtRuleTeamClip(4, &clipOut);
    EXPECT_EQ(clipOut, 0x24001) << "the favour rule follows the favoured side";
    mtSpecialSide = 0;
    SetPieceKicker = 255;
    cmtBank.teamRuleSide = 0;
}

TEST_F(Names, RangePickAndAlternateClipsStayInTheirRanges) {
    // Ranges are numbered from 1, so range 1 is index 0 and range 8 is index 7; 0 and 9 lie
    // outside. A range of size 3 from 0x22000 gives 0x22000 to 0x22002, and a base of 0 or -1
    // marks a range without clips.
    cmtBankTables.rangeBase[0] = 0x22000, cmtBankTables.rangeSize[0] = 3;
    cmtBankTables.rangeBase[7] = 0x22100, cmtBankTables.rangeSize[7] = 1;
    cmtBankTables.rangeBase[1] = 0;
    cmtBankTables.rangeBase[2] = -1;
    int32_t clipOut = 0;
    for (int i = 0; i < 30; i++) {
        ASSERT_EQ(cmtRangeClip(1, &clipOut), 1);
        EXPECT_GE(clipOut, 0x22000);
        EXPECT_LT(clipOut, 0x22003);
    }
    EXPECT_EQ(cmtRangeClip(8, &clipOut), 1) << "the last range";
    EXPECT_EQ(clipOut, 0x22100);
    EXPECT_EQ(cmtRangeClip(2, &clipOut), 0) << "a base of 0 says nothing";
    EXPECT_EQ(cmtRangeClip(3, &clipOut), 0) << "nor one of -1";
    EXPECT_EQ(cmtRangeClip(0, &clipOut), 0);
    EXPECT_EQ(cmtRangeClip(9, &clipOut), 0);

    // Clip 0x21E65 is never returned itself: a draw replaces it with 0x21E64 or 0x21E60. A size of
    // 1 leaves no other choice within the alternates, so the variation seen comes from the
    // replacement.
    cmtBankTables.altBase[0] = 0x21E65, cmtBankTables.altSize[0] = 1;
    cmtBankTables.altBase[1] = 0x21E70, cmtBankTables.altSize[1] = 1;
    bool sawA = false, sawB = false;
    for (int i = 0; i < 40; i++) {
        ASSERT_EQ(cmtAltClip(1, &clipOut), 1);
        ASSERT_TRUE(clipOut == 0x21E64 || clipOut == 0x21E60) << std::hex << clipOut;
        sawA = sawA || clipOut == 0x21E64, sawB = sawB || clipOut == 0x21E60;
    }
    EXPECT_TRUE(sawA && sawB) << "the replaced clip goes either way";
    ASSERT_EQ(cmtAltClip(2, &clipOut), 1);
    EXPECT_EQ(clipOut, 0x21E70) << "any other clip stays";
    EXPECT_EQ(cmtAltClip(3, &clipOut), 0);
    EXPECT_EQ(cmtAltClip(0, &clipOut), 0);
}

TEST_F(Names, TheFavourClipOfTheRestartPersonNeedsHimOnTheOtherSide) {
    cmtBankTables.favourClips[3] = 0x25001;
    // The clip is said only when the restart person plays against the favoured side: person 17 of
    // side 1 with side 0 favoured, or person 9 of side 0 with side 1 favoured. With 255 no side is
    // favoured and nothing is said. A refusal also sets the clip to -1.
    struct Case {
        uint8_t favoured, person;
        int said;
    } const cases[] = {{0, 17, 1}, {0, 9, 0}, {1, 9, 1}, {1, 17, 0}, {255, 17, 0}};
    for (const Case& c : cases) {
        cmtFavouredSide = c.favoured;
        RestartTouchPerson = c.person;
        int32_t clipOut = 0;
        EXPECT_EQ(cmtFavourClip(4, &clipOut), c.said) << int(c.favoured) << " " << int(c.person);
        EXPECT_EQ(clipOut, c.said ? 0x25001 : -1);
    }
    cmtFavouredSide = 255;
    RestartTouchPerson = 0;
}

TEST_F(Names, NameWordsUnderTheNumberOption) {
    option(2);
    // Without the database no shirt number is known: nothing is said.
    EXPECT_EQ(cmtNameWord(0, 4, 0, 0), -1);
    option(0);
    EXPECT_EQ(cmtNameWord(0, 4, 0, 0), 0x21905);
    // The last three calls step just past the limits for side, squad slot and word, and each has
    // to give -1 without a read from the table.
    EXPECT_EQ(cmtNameWord(2, 4, 0, 0), -1);
    EXPECT_EQ(cmtNameWord(0, 32, 0, 0), -1);
    EXPECT_EQ(cmtNameWord(0, 4, 4, 0), -1);
}

}  // namespace

namespace {

struct Tables : Names {
    void SetUp() override {
        Names::SetUp();
        cmtFavouredSide = 255;
        // The tables are filled for language 0 before each test, and the tests then write their
        // own entries over them. Filling later would undo those entries.
        cmtFillBankTables(0);
        cmtBankScratchReset();
    }
    void TearDown() override {
        cmtFavouredSide = 255;
        Names::TearDown();
    }
    // Takes the kind before the selector, the reverse of cmtResolveSlot, so arguments must not be
    // copied from one call to the other.
    static int32_t slot(uint32_t kind, uint32_t selector, uint32_t arg) {
        int32_t out = 7;
        const int ok = cmtResolveSlot(selector, kind, 0, &out, arg);
        EXPECT_EQ(ok, out == -1 ? 0 : 1);
        return out;
    }
    // Hides the element helper of Names, whose two numbers are a sub and a name rule. Here the
    // first is the kind, the name rule is fixed at 0 and the third is the favoured side's filter.
    static int32_t element(uint32_t kind, uint32_t sub, uint32_t filter = 0) {
        int32_t out = 7;
        cmtResolveElement(0, -1, &out, 0, kind << 24 | sub, -1, filter);
        return out;
    }
};

TEST_F(Tables, CountsByTheirForms) {
    // Counts are stored plus one: 4 means 3 and 1 means 0. The highest count with a clip is 15,
    // stored as 16; a stored 17 is refused. Selector 2 reads countWords[0], and selector 7 the
    // separate countWord7.
    cmtBankTables.countWords[0] = 4;  // a count of 3, stored plus one
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 1), int32_t(SPEECH_COUNT_BASE0) + 3);
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 2), int32_t(SPEECH_COUNT_BASE1) + 6);
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 3), -1) << "the third form has no clips";
    cmtBankTables.countWords[0] = 16;
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 1), int32_t(SPEECH_COUNT_BASE0) + 15);
    cmtBankTables.countWords[0] = 17;
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 1), -1) << "past 15";
    cmtBankTables.countWord7 = 1;
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 7, 1), int32_t(SPEECH_COUNT_BASE0));
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 2, 0), -1);
    cmtFillBankTables(5);
    // Written again after the refill, so that a count is there to be said and the refusal comes
    // from the language.
    cmtBankTables.countWord7 = 1;
    EXPECT_EQ(slot(CMT_SLOT_COUNT, 7, 1), -1) << "language 5 has no counts";
}

TEST_F(Tables, RangesPicksAndAlternatesFromTheirBases) {
    EXPECT_EQ(element(CMT_ELEM_RANGE, 0), -1) << "no language fills the ranges";
    EXPECT_EQ(element(CMT_ELEM_PICK, 0), -1);
    EXPECT_EQ(element(CMT_ELEM_ALT, 0), -1);
    // The sub of an element and the argument of a slot count differently: sub 2 and argument 3
    // both mean index 2. Subs 7 and 8 share the last range, while argument 9 is refused.
    cmtBankTables.rangeBase[7] = 0x21010, cmtBankTables.rangeSize[7] = 1;
    EXPECT_EQ(element(CMT_ELEM_RANGE, 7), 0x21010) << "sub 7 is range 8";
    EXPECT_EQ(element(CMT_ELEM_RANGE, 8), 0x21010) << "and so is sub 8";
    cmtBankTables.rangeBase[2] = 0x21000, cmtBankTables.rangeSize[2] = 1;
    EXPECT_EQ(element(CMT_ELEM_RANGE, 2), 0x21000);
    EXPECT_EQ(slot(CMT_SLOT_RANGE, 0, 3), 0x21000);
    EXPECT_EQ(slot(CMT_SLOT_RANGE, 0, 9), -1);
    cmtBankTables.pickBase[5] = 0x21100, cmtBankTables.pickSize[5] = 3;
    for (int i = 0; i < 10; i++) {
        const int32_t c = element(CMT_ELEM_PICK, 2);  // sub 2 is pick 6
        EXPECT_GE(c, 0x21100);
        EXPECT_LT(c, 0x21103);
    }
    cmtBankTables.altBase[0] = 0x21E65, cmtBankTables.altSize[0] = 1;
    for (int i = 0; i < 10; i++) {
        const int32_t c = element(CMT_ELEM_ALT, 0);
        EXPECT_TRUE(c == 0x21E64 || c == 0x21E60) << std::hex << c;
    }
}

TEST_F(Tables, FavourClipsAndPersonPhrasesNeedTheFavouredSide) {
    cmtBankTables.favourClips[0] = 0x22000, cmtBankTables.favourClips[1] = 0x22001;
    EXPECT_EQ(element(CMT_ELEM_FAVOUR, 0), -1) << "no side favoured";
    EXPECT_EQ(element(CMT_ELEM_FAVOUR, 1), -1) << "nor an other side";
    // Clip 1 needs a toucher from the favoured side and clip 2 one from the other side, so with
    // person 9 on the ball only the first can be said.
    cmtFavouredSide = 0;  // the toucher (person 9) plays for it
    EXPECT_EQ(element(CMT_ELEM_FAVOUR, 0), 0x22000);
    EXPECT_EQ(element(CMT_ELEM_FAVOUR, 1), -1) << "clip 2 is for the other side's toucher";
    EXPECT_EQ(slot(CMT_SLOT_FAVOUR, 0, 5), -1);
    // The first index is the player's squad slot, 4 for the toucher, and the second the phrase
    // number minus one, so phrase 3 is index 2. The phrase said last is remembered and refused
    // when asked for again; saying phrase 4 in between frees phrase 3.
    cmtBankTables.personPhrases[4][2] = 0x23000;
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 3), 0x23000);
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 3), -1) << "never the same phrase twice running";
    cmtBankTables.personPhrases[4][3] = 0x23001;
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 4), 0x23001);
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 26), -1);
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 27), -1) << "past the 25 phrases";
    int32_t out = 7;
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_PERSON_PHRASE << 24 | 2, -1, 0), 1);
    EXPECT_EQ(out, 0x23000) << "sub 2 is phrase 3 of the toucher (selector 1)";
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_PERSON_PHRASE << 24 | 27, -1, 0), 0) << "phrase 3 again";
    cmtBank.lastPersonPhrase = 0;
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_PERSON_PHRASE << 24 | 27, -1, 0), 1);
    EXPECT_EQ(out, 0x23000) << "subs 26 to 29 say phrase 3";
    cmtBank.lastPersonPhrase = 0;
    EXPECT_EQ(cmtResolveElement(1, -1, &out, 0, CMT_ELEM_PERSON_PHRASE << 24 | 30, -1, 0), 0) << "sub 30 is phrase 31";
    // The toucher before him, and the first man of the newest toucher's side.
    mtPersons[5].team = 0, mtPersons[5].squadSlot = 8;
    mtPersons[1].team = 0, mtPersons[1].squadSlot = 0;
    cmtBankTables.personPhrases[8][4] = 0x23010;
    cmtBankTables.personPhrases[0][5] = 0x23020;
    // Selector 2 names the toucher before the newest one, person 5 in slot 8. Selector 3 names
    // slot 0 of the newest toucher's side. Each gets a phrase that only his own slot holds, so a
    // wrong person would find nothing.
    LastToucherHistory[1] = 5, LastToucherHistory[2] = 9;
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 2, 5), 0x23010);
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 3, 6), 0x23020);
    LastToucherHistory[1] = LastToucherHistory[2] = 255;
    option(1);
    // Phrase 6 was the last one said, so phrase 4 is no repeat, and the refusal comes from the
    // name option.
    EXPECT_EQ(slot(CMT_SLOT_PERSON_PHRASE, 1, 4), -1) << "only under names";
    option(0);
}

TEST_F(Tables, TheFavouredSidesFilter) {
    // Once a side is favoured, filter 1 lets a clip through when the toucher plays for that side,
    // 2 when he plays for the other, and 3 does not let it through. Filter 0 never blocks here.
    // Without a favoured side even filter 3 has no effect.
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 3), 0x20700) << "without a favoured side no filter";
    cmtFavouredSide = 0;
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 1), 0x20700) << "the toucher plays for it";
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 2), -1);
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 3), -1);
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 0), 0x20700);
    LastToucherHistory[0] = 17;
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 1), -1);
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20700, 2), 0x20700);
    // The toucher is still person 17 of side 1, so filter 1 would block an ordinary clip. These
    // clips go by filterSide instead: 0 equals the favoured side and passes, 1 does not.
    cmtBank.filterSide = 0;  // the name-range clips are about the bank's side
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x2004D, 1), 0x2004D);
    cmtBank.filterSide = 1;
    EXPECT_EQ(element(CMT_ELEM_FIXED, 0x20583, 1), -1);
}

TEST_F(Tables, CompetitionWordsOfTheRound) {
    // Outside a competition the round is 0.
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 0), int32_t(SPEECH_ROUND_A));
    // Subs 0 and 1 use the same round in two groups of clips, the second one 8 clips further on.
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 1), int32_t(SPEECH_ROUND_A) + 8);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 2), 0x217F5);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 3), 0x217F9);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 4), 0x21804);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 6), -1) << "no final clip at round 0";
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 7), -1);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 8), 0x21804) << "the first leg";
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 9), -1) << "the score base's first entry is not filled";
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 10), -1);
    cmtFillBankTables(5);
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 0), -1) << "language 5 has none";
    EXPECT_EQ(element(CMT_ELEM_COMPETITION, 8), -1);
}

}  // namespace
