// The returning player scene (play situation 15): a player treated off the
// pitch waits at the touch line by the halfway line while the others face
// the centre, then the pending restart resumes.
#pragma once
#include <cstdint>

struct ReturnSceneWorkRecord {
    uint8_t loadPhase;  // 0 the motions not asked for yet, 1 asked
    uint8_t spare[3];
    uint32_t frames;    // counted once the fade in has finished
};
static_assert(sizeof(ReturnSceneWorkRecord) == 8, "return scene work layout");
extern ReturnSceneWorkRecord ReturnSceneWork;

// The scene's steps (level 2 of the sequence state).
enum ReturnSceneStep : uint8_t {
    RETURN_0_START = 0,  ///< the seed, the scene or straight to the end
    RETURN_1_LOAD = 1,   ///< the scene motions loaded
    RETURN_2_PLACE = 2,  ///< the player by the touch line, the others facing the centre
    RETURN_3_RUN = 3,    ///< four seconds once faded in
    RETURN_4_END = 4,    ///< faded out, the restart resumed
};

// The hook of situation 15.
void scrReturnScene();
void scrReturnStart();
void scrReturnLoad();
void scrReturnPlace();
void scrReturnRun();
void scrReturnEnd();
// The restart's situation and step after the scene, by the restart kind.
void scrReturnHandBack(uint8_t restartKind, uint8_t* situation, uint8_t* step);
