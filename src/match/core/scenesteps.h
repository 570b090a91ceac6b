// The steps (level 2 of the sequence state) of the scene situations that the
// match's situation queries read: each state named once, its number in the
// name; the scenes' programs run them.
#pragma once
#include <cstdint>

// Situation 10's steps (level 2 of the sequence state).
enum PeriodEndStep : uint8_t {
    PERIOD_END_0_START = 0,      ///< the scene begun, its first frame run
    PERIOD_END_1_MAIN = 1,       ///< the scene's main routine
    PERIOD_END_2_HAND_OVER = 2,  ///< the ceremony, then the scene handed on
};

// The scene's steps (level 2 of the sequence state).
enum ReturnSceneStep : uint8_t {
    RETURN_0_START = 0,  ///< the seed, the scene or straight to the end
    RETURN_1_LOAD = 1,   ///< the scene motions loaded
    RETURN_2_PLACE = 2,  ///< the player by the touch line, the others facing the centre
    RETURN_3_RUN = 3,    ///< four seconds once faded in
    RETURN_4_END = 4,    ///< faded out, the restart resumed
};

// The scene's steps (level 2 of the sequence state).
enum SubstitutionStep : uint8_t {
    SUBST_0_START = 0,    ///< the scene begun
    SUBST_1_PREPARE = 1,  ///< the players and files readied, phase by phase
    SUBST_2_RUN = 2,      ///< the change played
    SUBST_3_END = 3,      ///< the persons restored, the restart handed back
};

// The scenes' steps (level 2 of the sequence state); each advances to the next.
enum PlayerDownStep : uint8_t {
    DOWN_0_START = 0,   ///< the cue, the others sent towards him
    DOWN_1_GATHER = 1,  ///< the others gather round him
    DOWN_2_LOAD = 2,    ///< the scene's files loaded
    DOWN_3_STAGE = 3,   ///< the walkers placed
    DOWN_4_PLAY = 4,    ///< the scene played for five seconds
    DOWN_5_END = 5,     ///< the persons back to the match's states
};

enum PlayerDownAfterFoulStep : uint8_t {
    DOWN_FOUL_0_START = 0,  ///< the others sent to their places
    DOWN_FOUL_1_LOAD = 1,   ///< the scene's files loaded
    DOWN_FOUL_2_STAGE = 2,  ///< the walkers placed
    DOWN_FOUL_3_PLAY = 3,   ///< the scene played for five seconds
    DOWN_FOUL_4_END = 4,    ///< the persons back to the match's states
};
