// The goal scene (play situation 7): the celebration is chosen and laid
// out, the players are handed to the celebration state, the overlay shows
// the goal captions and the scorer's name, and after at most fifteen seconds
// the screen fades out and the match goes to the replay.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

constexpr uint8_t CELEB_ID_NONE = 110;    // no celebration chosen
constexpr uint8_t CELEB_ID_OWN_GOAL = 22;
constexpr uint8_t CELEB_ID_BALL_BACK = 68;  // the ball fetched from the net, no celebration
constexpr int GOAL_SCENE_BEHAVIOUR = 55;

// The last celebration of the match (110 none): the next goal never repeats it.
extern uint8_t GoalLastCelebration;
extern uint16_t GoalNameCountdown;  // frames the scorer's name caption stays up
// Where the choice went, for the camera and the tests: 0..9.
extern uint8_t GoalCelebrationCategory;

// A new match: no celebration played yet and no goal scene running.
void scrGoalSceneReset();

// The goal scene's steps (level 2 of the sequence state).
enum GoalSceneStep : uint8_t {
    GOAL_SCENE_0_START = 0,      ///< the celebration chosen and laid out, the opening camera
    GOAL_SCENE_1_OPENING = 1,    ///< the first half second
    GOAL_SCENE_2_RUN = 2,        ///< the celebration until the skip, the scorer's return or its length
    GOAL_SCENE_3_FADE_OUT = 3,   ///< the fade-out
    GOAL_SCENE_4_HAND_BACK = 4,  ///< the scene's files let go, then the replay of the goal
};

void scrGoalScene();
void scrGoalSetFrameLimit();
void scrGoalChooseCelebration();
void scrGoalTargetPoint();
void scrGoalStepPersons();
// The players who join the celebration this frame (part of the step above).
void scrGoalHandOverPersons();
void scrGoalOverlay();

// The scorer's own celebration from his two personal fields; 110 none
// (draws as the choice does).
uint8_t scrGoalPersonalCelebration(int hatTrick);
// The scene-motion file a celebration plays (160 none), and the personal
// celebration a personal field value stands for (110 for values that give none).
uint32_t scrGoalMotionSet(uint8_t celebrationId);
uint8_t scrGoalPersonalId(uint32_t fieldValue);  // values 2 and 45 draw one of three

struct PersonRecord;
// The words of the player's squad record the scenes read, 0 without one:
// the position word (bit 0 the foot), the personal word (two 7-bit
// celebration fields at bits 1 and 8) and the packed ability word (bit 20
// the showman, bit 21 the scenes' flag 21).
uint32_t scrSquadPositionWord(const PersonRecord* p);
uint32_t scrSquadPersonalWord(const PersonRecord* p);
uint32_t scrSquadAbilityWord(const PersonRecord* p);
