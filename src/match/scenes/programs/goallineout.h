// The goal-line ball-out scene (play situation 26): the player who sent the
// ball over the goal line finishes his gesture while team-mates come to him,
// or the corner taker carries the ball to the corner; then the restart.
#pragma once
#include <cstdint>

struct SceneContext;

struct GoalLineOutSceneState {
    uint8_t variant;    // 0 the taker places the ball; 1 the culprit with one mate; 2 with two
    uint8_t loadPhase;  // 0..3
};
static_assert(sizeof(GoalLineOutSceneState) == 2, "two bytes");
extern GoalLineOutSceneState GoalLineOutScene;

// The scene's steps (level 2 of the sequence state); each advances to the next.
enum GoalLineOutStep : uint8_t {
    LINEOUT_0_START = 0,  ///< the variant chosen, or straight back to the corner
    LINEOUT_1_LOAD = 1,   ///< the scene's files loaded
    LINEOUT_2_RUN = 2,    ///< the culprit and the taker play their parts
    LINEOUT_3_END = 3,    ///< the restart the variant leads to
};

void scrGoalLineOutScene();
void scrGoalLineOutStart();
void scrGoalLineOutLoad();
void scrGoalLineOutRun();
void scrGoalLineOutEnd();
void scrGoalLineOutCulpritWithTwo(SceneContext* c);
void scrGoalLineOutCulpritWithOne(SceneContext* c);
void scrGoalLineOutTaker(SceneContext* c);
void scrGoalLineOutTakerCamera(SceneContext* c);
void scrGoalLineOutCulpritCamera(SceneContext* c);
// Running the culprit's gesture to its end at once stops after this many
// steps: a motion of speed 0 never ends.
constexpr int GOAL_LINE_OUT_RUN_MAX = 3600;
