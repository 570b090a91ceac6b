// The player-down scenes: play stops for a player lying injured, two
// players and the referee come to him in a short cut-scene, and the match
// goes on to the injury scene. Situation 30 stops open play for him,
// situation 32 follows a foul in which another player was hurt.
#pragma once
#include <cstdint>

struct PlayerDownWorkRecord {
    uint8_t openLoader;   // loader step of situation 30: 0..3, 4 when in
    uint8_t foulLoader;   // the same for situation 32
    uint8_t savedKicker;  // the set-piece bytes situation 32 puts back at its end
    uint8_t savedPartner;
};
static_assert(sizeof(PlayerDownWorkRecord) == 4, "player-down scene block layout");
extern PlayerDownWorkRecord PlayerDownWork;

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

// The hooks of situations 30 and 32.
void scrPlayerDownScene();
void scrPlayerDownAfterFoulScene();

// The player lying down: the person of the referee's injury record.
int scrDownedPerson();

// The steps of the two scenes, by level 2 of the sequence state.
void scrPlayerDownStart();
void scrPlayerDownGather();
void scrPlayerDownLoad();
void scrPlayerDownStage();
void scrPlayerDownPlay();
void scrPlayerDownEnd();
void scrPlayerDownAfterFoulStart();
void scrPlayerDownAfterFoulLoad();
void scrPlayerDownAfterFoulStage();
void scrPlayerDownAfterFoulEnd();
