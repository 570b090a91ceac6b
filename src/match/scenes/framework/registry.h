// The scene registry: the hook table through which the match core hands its
// scene situations and scene action states to the scene programs, and the
// pacing hook the programs switch the frame pacing through.
#pragma once
#include <cstdint>

constexpr int SCENE_SITUATION_HOOKS = 19;
constexpr int SCENE_STATE_HOOKS = 14;

// Routine ids held in the hook words. The words are plain bytes: the table
// sits among blocks that snapshots copy, so it names routines, never holds
// their addresses. 0 is the empty word.
enum SceneSituationRoutine : uint8_t {
    SCR_SIT_NONE = 0,
    SCR_SIT_FOUL_STOPPAGE,
    SCR_SIT_INJURY,
    SCR_SIT_PERIOD_END,
    SCR_SIT_GOAL,
    SCR_SIT_SUBSTITUTION,
    SCR_SIT_OFFSIDE_FLAG,
    SCR_SIT_RETURNING_PLAYER,
    SCR_SIT_BALL_OUT,
    SCR_SIT_SHORT_OFFSIDE_FLAG,
    SCR_SIT_PLAYER_DOWN,
    SCR_SIT_PLAYER_DOWN_FOUL,
    SCR_SIT_ROUTINES
};
enum SceneStateRoutine : uint8_t {
    SCR_STATE_NONE = 0,
    SCR_STATE_SHOOTOUT_WALKON,
    SCR_STATE_SHOOTOUT_PERSONS,
    SCR_STATE_PERIOD_END_REACTIONS,
    SCR_STATE_FOUL_OFFENDER,
    SCR_STATE_FOUL_BYSTANDER,
    SCR_STATE_CELEBRATION,
    SCR_STATE_FOULED_PLAYER,
    SCR_STATE_REACTIONS,
    SCR_STATE_OFFSIDE_PLAYERS,
    SCR_STATE_REFEREE_AT_FOUL,
    SCR_STATE_ANIMATE_ONLY,  // the person only plays its motion on
    SCR_STATE_WALK_AND_REACT,
    SCR_STATE_RESTART_REACTION,
    SCR_STATE_ROUTINES
};

struct SceneHookTableRecord {
    uint8_t situation[SCENE_SITUATION_HOOKS];  // SceneSituationRoutine per word
    uint8_t actionState[SCENE_STATE_HOOKS];    // SceneStateRoutine per word
};
static_assert(sizeof(SceneHookTableRecord) == 33, "19 situation words and 14 state words, one byte each");
extern SceneHookTableRecord SceneHookTable;

// Pacing routines by id; every match set-up installs the present-mode switch.
enum ScenePacingRoutine : uint8_t { SCR_PACING_NONE = 0, SCR_PACING_PRESENT_MODE, SCR_PACING_ROUTINES };
struct ScenePacingHookRecord {
    uint8_t routine;  // ScenePacingRoutine
    uint8_t spare[3];
    uint32_t normalValue;  // passed when a program hands the match back
    uint32_t sceneValue;   // passed when a scene may run at the adaptive pacing
};
static_assert(sizeof(ScenePacingHookRecord) == 12, "three words");
extern ScenePacingHookRecord ScenePacingHook;

// The routines behind the ids. Empty entries stand for programs not built:
// a word naming one does nothing (a scene state then falls back to the
// match core's own handling). Tests may put a probe in an entry.
using SceneSituationFn = void (*)();
using SceneStateFn = void (*)(int person);
using ScenePacingFn = void (*)(uint8_t value);
extern SceneSituationFn scrSituationRoutines[SCR_SIT_ROUTINES];
extern SceneStateFn scrStateRoutines[SCR_STATE_ROUTINES];
extern ScenePacingFn scrPacingRoutines[SCR_PACING_ROUTINES];

// Fills all 33 hook words, then binds the scene contexts; returns the
// binding's result (callers ignore it).
int scrRegisterScenes();
void scrSetPacingHook(uint8_t routine, uint32_t normalValue, uint32_t sceneValue);
// Calls the pacing routine with the scene value (1) or the normal value (0).
void scrPacingCall(int scene);

// The hook word of a play situation, -1 for a situation the table does not serve.
int scrSituationWord(int situation);
// The state word of an action state, -1 for a state the table does not serve.
int scrStateWord(int actionState);
// Runs the situation's program; a situation without a word, an empty word or
// a word naming no routine does nothing (the number may come from a peer).
void scrRunSituation(int situation);
// 1 when state word `word` names a routine that is there to run.
int scrStateWordInstalled(int word);
// Runs state word `word`'s program for the person; 1 when a routine ran.
int scrRunStateWord(int word, int person);
