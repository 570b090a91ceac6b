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

void scrFlagScene();    // situation 23, steps 0..9
void scrSignalScene();  // situation 27, steps 0..4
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
