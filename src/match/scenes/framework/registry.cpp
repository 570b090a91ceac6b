/*
 * Maps situations and action states to the scene routines that play them. A number is looked up in
 * a fixed list to get its word, the word's entry in SceneHookTable holds a routine id, and the id
 * indexes an array of function pointers. scrRegisterScenes fills the hook table and has to run
 * before the lookups can reach their routines. The pacing hook is a separate path, with one
 * routine id and two values to choose from.
 */
#include "match/scenes/framework/registry.h"

#include "match/core/actionstates.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/down_scene.h"
#include "match/scenes/programs/down_walkers.h"
#include "match/scenes/programs/foul/foul_bystander.h"
#include "match/scenes/programs/foul/foul_offender.h"
#include "match/scenes/programs/foul/foul_referee.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/goallineout.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/scenes/programs/offsideplayers.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/restartgesture.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/scenes/programs/periodendreactions.h"
#include "match/scenes/programs/returning.h"
#include "match/scenes/programs/shootoutscene.h"
#include "match/scenes/programs/substitutionscene.h"

SceneHookTableRecord SceneHookTable;
ScenePacingHookRecord ScenePacingHook;

namespace {

// Situation of each hook word, in the table's order.
constexpr uint8_t kWordSituation[SCENE_SITUATION_HOOKS] = {18, 6, 19, 16, 20, 10, 21, 7,  17, 22,
                                                           23, 15, 25, 26, 27, 29, 30, 31, 32};
// Runs parallel to kWordSituation, so the two must keep the same order. Situation 10 stands at
// word 5, whose entry here is SCR_SIT_PERIOD_END. SCR_SIT_NONE marks a word without a program.
constexpr uint8_t kWordProgram[SCENE_SITUATION_HOOKS] = {
    SCR_SIT_NONE,           SCR_SIT_FOUL_STOPPAGE,      SCR_SIT_NONE,     SCR_SIT_INJURY,
    SCR_SIT_NONE,           SCR_SIT_PERIOD_END,         SCR_SIT_NONE,     SCR_SIT_GOAL,
    SCR_SIT_SUBSTITUTION,   SCR_SIT_NONE,               SCR_SIT_OFFSIDE_FLAG, SCR_SIT_RETURNING_PLAYER,
    SCR_SIT_NONE,           SCR_SIT_BALL_OUT,           SCR_SIT_SHORT_OFFSIDE_FLAG, SCR_SIT_NONE,
    SCR_SIT_PLAYER_DOWN,    SCR_SIT_NONE,               SCR_SIT_PLAYER_DOWN_FOUL,
};
// Action state of each state word, in the table's order.
constexpr uint8_t kWordState[SCENE_STATE_HOOKS] = {
    ACT_73_SHOOTOUT_WALK_ON, ACT_74_SHOOTOUT_PERSON,   ACT_46_PERIOD_END_REACTION,
    ACT_50_FOUL_OFFENDER,    ACT_72_FOUL_BYSTANDER,    ACT_51_CELEBRATION,
    ACT_70_FOULED_PLAYER,    ACT_71_REACTION,          ACT_81_OFFSIDE_PLAYER,
    ACT_225_REFEREE_AT_FOUL, ACT_75_ANIMATE_ONLY,      ACT_77_WALK_AND_REACT,
    ACT_226_RESTART_REACTION, ACT_78_WALK_AND_REACT_SECOND,
};
// Parallel to kWordState. Two states, ACT_77_WALK_AND_REACT and ACT_78_WALK_AND_REACT_SECOND,
// share one routine.
constexpr uint8_t kWordStateProgram[SCENE_STATE_HOOKS] = {
    SCR_STATE_SHOOTOUT_WALKON, SCR_STATE_SHOOTOUT_PERSONS, SCR_STATE_PERIOD_END_REACTIONS,
    SCR_STATE_FOUL_OFFENDER,   SCR_STATE_FOUL_BYSTANDER,   SCR_STATE_CELEBRATION,
    SCR_STATE_FOULED_PLAYER,   SCR_STATE_REACTIONS,        SCR_STATE_OFFSIDE_PLAYERS,
    SCR_STATE_REFEREE_AT_FOUL, SCR_STATE_ANIMATE_ONLY,     SCR_STATE_WALK_AND_REACT,
    SCR_STATE_RESTART_REACTION, SCR_STATE_WALK_AND_REACT,
};

// Empty on purpose of the lookup: a null entry would make scrRunStateWord return 0, while this one
// makes it return 1 with nothing done.
void animateOnly(int) {}

void walkAndReact(int person) {
    if (PersonRecord* p = mtPerson(uint32_t(person))) scrWalkAndReactState(p);
}

}  // namespace

// Indexed by the SCR_SIT_ ids, so a new routine must stand at the position of its id.
SceneSituationFn scrSituationRoutines[SCR_SIT_ROUTINES] = {
    nullptr, scrFoulScene, scrInjuryScene, scrPeriodEndScene, scrGoalScene, scrSubstitutionScene, scrFlagScene, scrReturnScene, scrGoalLineOutScene, scrSignalScene, scrPlayerDownScene, scrPlayerDownAfterFoulScene,
};
SceneStateFn scrStateRoutines[SCR_STATE_ROUTINES] = {
    nullptr, scrShootoutWalkOn, scrShootoutScene, scrPeriodEndPlayer, scrOffenderState, scrBystanderState, scrCelebrationFrame, scrVictimProgram, scrReactionProgram, scrOffsidePlayerProgram, scrRefereeProgram, animateOnly,
    walkAndReact, scrRestartReactionProgram,
};
// The entries start out null, so scrPacingCall does nothing until a routine is put in here.
ScenePacingFn scrPacingRoutines[SCR_PACING_ROUTINES] = {nullptr, nullptr};

// Rewrites all words of both tables, replacing whatever was set in them before, and passes on the
// result of binding the actors.
int scrRegisterScenes() {
    for (int w = 0; w < SCENE_SITUATION_HOOKS; w++) SceneHookTable.situation[w] = kWordProgram[w];
    for (int w = 0; w < SCENE_STATE_HOOKS; w++) SceneHookTable.actionState[w] = kWordStateProgram[w];
    return scrBindActors();
}

void scrSetPacingHook(uint8_t routine, uint32_t normalValue, uint32_t sceneValue) {
    ScenePacingHook.routine = routine;
    ScenePacingHook.normalValue = normalValue;
    ScenePacingHook.sceneValue = sceneValue;
}

void scrPacingCall(int scene) {
    const uint8_t id = ScenePacingHook.routine;
    if (id >= SCR_PACING_ROUTINES || !scrPacingRoutines[id]) return;
    // The value is cut to its low byte: 300 would arrive as 44.
    scrPacingRoutines[id](uint8_t(scene ? ScenePacingHook.sceneValue : ScenePacingHook.normalValue));
}

int scrSituationWord(int situation) {
    for (int w = 0; w < SCENE_SITUATION_HOOKS; w++)
        if (kWordSituation[w] == situation) return w;
    return -1;
}

int scrStateWord(int actionState) {
    for (int w = 0; w < SCENE_STATE_HOOKS; w++)
        if (kWordState[w] == actionState) return w;
    return -1;
}

void scrRunSituation(int situation) {
    const int w = scrSituationWord(situation);
    if (w < 0) return;
    const uint8_t id = SceneHookTable.situation[w];
    // The id is checked against the array before use, and a null entry ends the call quietly, as
    // an unknown situation does above.
    if (id >= SCR_SIT_ROUTINES || !scrSituationRoutines[id]) return;
    scrSituationRoutines[id]();
}

// Tells beforehand whether a word has a routine, without running it; animateOnly counts as
// installed.
int scrStateWordInstalled(int word) {
    if (word < 0 || word >= SCENE_STATE_HOOKS) return 0;
    const uint8_t id = SceneHookTable.actionState[word];
    return id != SCR_STATE_NONE && id < SCR_STATE_ROUTINES && scrStateRoutines[id] != nullptr;
}

// Returns 1 when a routine was called, whatever it did: walkAndReact skips a person without a
// record, and the result is still 1.
int scrRunStateWord(int word, int person) {
    if (word < 0 || word >= SCENE_STATE_HOOKS) return 0;
    const uint8_t id = SceneHookTable.actionState[word];
    if (id >= SCR_STATE_ROUTINES || !scrStateRoutines[id]) return 0;
    scrStateRoutines[id](person);
    return 1;
}
