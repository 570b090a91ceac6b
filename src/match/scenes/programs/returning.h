// The returning player scene (play situation 15): a player treated off the
// pitch waits at the touch line by the halfway line while the others face
// the centre, then the pending restart resumes.
#pragma once
#include "match/core/scenesteps.h"  // ReturnSceneStep
#include <cstdint>

struct ReturnSceneWorkRecord {
    uint8_t loadPhase;  // 0 the motions not asked for yet, 1 asked
    uint8_t spare[3];
    uint32_t frames;    // counted once the fade in has finished
};
static_assert(sizeof(ReturnSceneWorkRecord) == 8, "return scene work layout");
extern ReturnSceneWorkRecord ReturnSceneWork;


// The hook of situation 15.
void scrReturnScene();
void scrReturnStart();
void scrReturnLoad();
void scrReturnPlace();
void scrReturnRun();
void scrReturnEnd();
// The restart's situation and step after the scene, by the restart kind.
void scrReturnHandBack(uint8_t restartKind, uint8_t* situation, uint8_t* step);
