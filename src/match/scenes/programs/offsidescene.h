// The offside flag scenes: the referee's person shown as the assistant on
// the touch line level with the last offside line, flag raised. Situation
// 23 first lets the players react to the disallowed goal; situation 27 only
// shows the signal. Both end in the replay.
#pragma once
#include <cstdint>

struct OffsideSceneWorkRecord {
    uint8_t signalSub;    // situation 27's sub-state 0..4
    uint8_t dressSub;     // the dressing back's sub-state
    uint8_t spare[2];
    uint16_t endCounter;  // situation 23's frames without an end of the players' part
    uint16_t spare2;
    uint32_t variant;     // the camera variant of situation 23: 0, 1 or 4 (2, 3 by the scorer)
    uint32_t frames;      // the scene frame counter
};
static_assert(sizeof(OffsideSceneWorkRecord) == 16, "offside scene work layout");
extern OffsideSceneWorkRecord OffsideSceneWork;

// Situation 23's steps (level 2 of the sequence state).
enum FlagSceneStep : uint8_t {
    FLAG_0_START = 0,       ///< the scene file, motions and first camera asked for
    FLAG_1_REACT = 1,       ///< the players react to the disallowed goal
    FLAG_2_PLAYERS = 2,     ///< the players' part under the second camera
    FLAG_3_FADE_OUT = 3,    ///< the fade out asked for
    FLAG_4_WAIT_FILES = 4,  ///< faded out, the file queues emptying
    FLAG_5_PLACE = 5,       ///< the assistant placed on the touch line
    FLAG_6_SIGNAL = 6,      ///< the flag signal played
    FLAG_7_FADE_OUT = 7,    ///< the fade out before the dressing back
    FLAG_8_DRESS = 8,       ///< the referee dressed back
    FLAG_9_REPLAY = 9,      ///< the dressing finished, then the replay
};
// Situation 27's steps.
enum SignalSceneStep : uint8_t {
    SIGNAL_0_START = 0,  ///< the fade out asked for
    SIGNAL_1_LOAD = 1,   ///< faded out: the motions, the assistant, the scene file
    SIGNAL_2_PLACE = 2,  ///< the assistant placed, faded in
    SIGNAL_3_SHOW = 3,   ///< the signal shown for two seconds
    SIGNAL_4_END = 4,    ///< faded out, the referee dressed back, then the replay
};

void scrFlagScene();    // situation 23
void scrSignalScene();  // situation 27
uint32_t scrFlagSceneCameraVariant();
// A new match starts with no flag scene behind it.
void scrOffsideSceneReset();
void scrSetFlagSceneVariant(uint32_t v);

void scrDressAssistant();
// 0 while the file queues are busy (situation 23 waits for them).
int scrPlaceAssistant(int situation);
void scrDressRefereeStart();
// 1 once person 0 is the referee again (after the file queues are idle).
int scrDressRefereeFinish();
// The players' part of situation 23; 1 once it has ended.
void scrFlagScenePlayers();
int scrFlagSceneEndTest();
