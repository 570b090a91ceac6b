// The scene registry: the words it writes, the dispatch through routine ids
// (a word from a peer or a stale table names no routine and does nothing),
// and the pacing hook.
#include <gtest/gtest.h>

#include <cstring>

#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/core/person.h"

namespace {

// Checks the way from a number to a function: a situation or state number gives a word index, that
// word in SceneHookTable holds a routine id, and the id picks a function pointer from
// scrSituationRoutines or scrStateRoutines. Probes placed in those arrays count calls and record
// their argument, so a test can tell whether dispatch got through. The tables are global, so the
// fixture saves the two arrays, and each test that dispatches by word calls scrRegisterScenes
// first to fill the cleared hook table.
int probeCalls, probePerson;
void situationProbe() { probeCalls++; }
void stateProbe(int person) {
    probeCalls++;
    probePerson = person;
}
// -1 lies outside uint8_t, so it can only mean that the probe has not run.
int pacingValue = -1;
void pacingProbe(uint8_t v) { pacingValue = v; }

class SceneRegistry : public ::testing::Test {
protected:
    SceneSituationFn savedSit[SCR_SIT_ROUTINES];
    SceneStateFn savedState[SCR_STATE_ROUTINES];
    void SetUp() override {
        for (int i = 0; i < SCR_SIT_ROUTINES; i++) savedSit[i] = scrSituationRoutines[i];
        for (int i = 0; i < SCR_STATE_ROUTINES; i++) savedState[i] = scrStateRoutines[i];
        probeCalls = 0;
        probePerson = -1;
        // Starts without words or ids, so nothing registered by an earlier test can help this one.
        SceneHookTable = {};
    }
    void TearDown() override {
        for (int i = 0; i < SCR_SIT_ROUTINES; i++) scrSituationRoutines[i] = savedSit[i];
        for (int i = 0; i < SCR_STATE_ROUTINES; i++) scrStateRoutines[i] = savedState[i];
        // Tests leave altered words such as 99 or 200 behind; registering again overwrites them.
        scrRegisterScenes();
        ScenePacingHook = {};
    }
};

TEST_F(SceneRegistry, FillsEveryWordWithItsProgram) {
    struct Case { int situation, word; uint8_t routine; };
    // A situation can own a word that holds no program: 18 maps to word 0 with SCR_SIT_NONE, which
    // differs from an unserved situation, whose word is -1.
    const Case kCases[] = {
        {18, 0, SCR_SIT_NONE},          {6, 1, SCR_SIT_FOUL_STOPPAGE}, {19, 2, SCR_SIT_NONE},
        {16, 3, SCR_SIT_INJURY},        {20, 4, SCR_SIT_NONE},         {10, 5, SCR_SIT_PERIOD_END},
        {21, 6, SCR_SIT_NONE},          {7, 7, SCR_SIT_GOAL},          {17, 8, SCR_SIT_SUBSTITUTION},
        {22, 9, SCR_SIT_NONE},          {23, 10, SCR_SIT_OFFSIDE_FLAG}, {15, 11, SCR_SIT_RETURNING_PLAYER},
        {25, 12, SCR_SIT_NONE},         {26, 13, SCR_SIT_BALL_OUT},    {27, 14, SCR_SIT_SHORT_OFFSIDE_FLAG},
        {29, 15, SCR_SIT_NONE},         {30, 16, SCR_SIT_PLAYER_DOWN}, {31, 17, SCR_SIT_NONE},
        {32, 18, SCR_SIT_PLAYER_DOWN_FOUL},
    };
    std::memset(&SceneHookTable, 0xEE, sizeof SceneHookTable);  // every word is written, empty ones too
    EXPECT_EQ(scrRegisterScenes(), 0);
    for (const Case& c : kCases) {
        EXPECT_EQ(scrSituationWord(c.situation), c.word) << "situation " << c.situation;
        EXPECT_EQ(SceneHookTable.situation[c.word], c.routine) << "situation " << c.situation;
    }
    struct StateCase { int state, word; uint8_t routine; };
    // Two states may share a routine through separate words: 77 and 78 both run
    // SCR_STATE_WALK_AND_REACT, from words 11 and 13.
    const StateCase kStates[] = {
        {73, 0, SCR_STATE_SHOOTOUT_WALKON}, {74, 1, SCR_STATE_SHOOTOUT_PERSONS}, {46, 2, SCR_STATE_PERIOD_END_REACTIONS},
        {50, 3, SCR_STATE_FOUL_OFFENDER},   {72, 4, SCR_STATE_FOUL_BYSTANDER},   {51, 5, SCR_STATE_CELEBRATION},
        {70, 6, SCR_STATE_FOULED_PLAYER},   {71, 7, SCR_STATE_REACTIONS},        {81, 8, SCR_STATE_OFFSIDE_PLAYERS},
        {225, 9, SCR_STATE_REFEREE_AT_FOUL}, {75, 10, SCR_STATE_ANIMATE_ONLY},   {77, 11, SCR_STATE_WALK_AND_REACT},
        {226, 12, SCR_STATE_RESTART_REACTION}, {78, 13, SCR_STATE_WALK_AND_REACT},
    };
    for (const StateCase& c : kStates) {
        EXPECT_EQ(scrStateWord(c.state), c.word) << "state " << c.state;
        EXPECT_EQ(SceneHookTable.actionState[c.word], c.routine) << "state " << c.state;
        EXPECT_EQ(scrStateWordInstalled(c.word), 1) << "state " << c.state << ": every state program is built";
    }
    // A second match start writes the same table.
    const SceneHookTableRecord first = SceneHookTable;
    scrRegisterScenes();
    EXPECT_EQ(std::memcmp(&first, &SceneHookTable, sizeof first), 0);
    // Situations the table does not serve.
    for (int s : {0, 1, 5, 8, 11, 33, -1, 255}) EXPECT_EQ(scrSituationWord(s), -1) << s;
}

TEST_F(SceneRegistry, OnlyAValidWordNamingARoutineRuns) {
    scrSituationRoutines[SCR_SIT_GOAL] = situationProbe;
    // Registering writes ids only and leaves the routine arrays alone, so the probe set before it
    // still runs.
    scrRegisterScenes();
    // Situation 7 gives word 7, which holds SCR_SIT_GOAL, and so reaches the probe. Without this
    // first success the zero counts below would prove nothing.
    scrRunSituation(7);
    EXPECT_EQ(probeCalls, 1);
    struct Case { const char* what; int situation; uint8_t word7; };
    // In the first three cases word 7 still leads to the probe, so the situation number itself
    // must be refused. In the last three the situation is valid and only its word keeps the probe
    // from running.
    const Case kCases[] = {
        {"a situation without a word", 1, SCR_SIT_GOAL},
        {"a situation past the table", 40, SCR_SIT_GOAL},
        {"a negative situation", -7, SCR_SIT_GOAL},
        {"an empty word", 7, SCR_SIT_NONE},
        {"a word past the routine ids", 7, 200},
        {"a word naming a program not built", 7, SCR_SIT_SUBSTITUTION},
    };
    for (const Case& c : kCases) {
        probeCalls = 0;
        // Written anew in each round, so no case inherits the word of the one before.
        SceneHookTable.situation[scrSituationWord(7)] = c.word7;
        scrRunSituation(c.situation);
        EXPECT_EQ(probeCalls, 0) << c.what;
    }
}

TEST_F(SceneRegistry, StateWordsRunWithThePersonOrReportNothingRan) {
    scrRegisterScenes();
    // The function is looked up at the time of the call, so a routine replaced after registering
    // takes effect at once.
    scrStateRoutines[SCR_STATE_CELEBRATION] = stateProbe;
    EXPECT_EQ(scrRunStateWord(scrStateWord(ACT_51_CELEBRATION), 9), 1);
    EXPECT_EQ(probePerson, 9);
    // State 75 only animates: a routine runs and does nothing to the person.
    mtPersons[4].facing = 1234;
    // Nonzero values, so that a routine clearing these fields would show.
    mtPersons[4].actionStep = 3;
    EXPECT_EQ(scrRunStateWord(scrStateWord(ACT_75_ANIMATE_ONLY), 4), 1);
    EXPECT_EQ(mtPersons[4].facing, 1234);
    EXPECT_EQ(mtPersons[4].actionStep, 3);
    // A program not built yet, an empty word, a bad id or word: nothing ran.
    probeCalls = 0;
    const SceneStateFn reactions = scrStateRoutines[SCR_STATE_REACTIONS];
    // The word and its id stay valid here; only the function pointer is missing, and that alone
    // makes the run report 0 and the word count as not installed.
    scrStateRoutines[SCR_STATE_REACTIONS] = nullptr;
    EXPECT_EQ(scrRunStateWord(scrStateWord(ACT_71_REACTION), 9), 0);
    EXPECT_EQ(scrStateWordInstalled(scrStateWord(ACT_71_REACTION)), 0);
    scrStateRoutines[SCR_STATE_REACTIONS] = reactions;
    EXPECT_EQ(scrStateWordInstalled(scrStateWord(ACT_71_REACTION)), 1) << "the players' reactions are installed";
    // Word 5 belongs to the celebration, whose routine is still the probe, so a run that ignored
    // the changed word would be counted.
    SceneHookTable.actionState[5] = SCR_STATE_NONE;
    EXPECT_EQ(scrRunStateWord(5, 9), 0);
    SceneHookTable.actionState[5] = 99;
    EXPECT_EQ(scrRunStateWord(5, 9), 0);
    // The registered state words run from 0 to 13, so 14 is the first index beyond them.
    EXPECT_EQ(scrRunStateWord(14, 9), 0);
    EXPECT_EQ(scrRunStateWord(-1, 9), 0);
    EXPECT_EQ(probeCalls, 0);
}

TEST_F(SceneRegistry, PacingHookPassesTheSceneOrTheNormalValue) {
    // The fixture does not save the pacing routines, so this test keeps the old one and puts it
    // back itself.
    ScenePacingFn saved = scrPacingRoutines[SCR_PACING_PRESENT_MODE];
    scrPacingRoutines[SCR_PACING_PRESENT_MODE] = pacingProbe;
    scrSetPacingHook(SCR_PACING_PRESENT_MODE, 0, 1);
    EXPECT_EQ(ScenePacingHook.routine, SCR_PACING_PRESENT_MODE);
    scrPacingCall(1);
    EXPECT_EQ(pacingValue, 1);
    scrPacingCall(0);
    EXPECT_EQ(pacingValue, 0);
    // The last call left 0 here; back at -1, any call of the probe becomes visible.
    pacingValue = -1;
    // An unknown id must also end the earlier hook: if that stayed in force, the next call would
    // still reach the probe and store 1.
    scrSetPacingHook(77, 0, 1);  // no such routine
    scrPacingCall(1);
    EXPECT_EQ(pacingValue, -1);
    scrPacingRoutines[SCR_PACING_PRESENT_MODE] = saved;
}

}  // namespace
