// The player-down scenes: play stops for a player lying injured, two
// players and the referee come to him in a short cut-scene, and the match
// goes on to the injury scene. Situation 30 stops open play for him,
// situation 32 follows a foul in which another player was hurt.
#pragma once
#include "match/core/scenesteps.h"  // PlayerDownStep, PlayerDownAfterFoulStep
#include <cstdint>

struct PlayerDownWorkRecord {
    uint8_t openLoader;   // loader step of situation 30: 0..3, 4 when in
    uint8_t foulLoader;   // the same for situation 32
    uint8_t savedKicker;  // the set-piece bytes situation 32 puts back at its end
    uint8_t savedPartner;
};
static_assert(sizeof(PlayerDownWorkRecord) == 4, "player-down scene block layout");
extern PlayerDownWorkRecord PlayerDownWork;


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
