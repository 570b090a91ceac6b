// The match data the replay reads about the latest incident: who shot, who
// touched the ball last, where the event happened, how the shot was struck,
// whether the highlight capture is armed, and the set-piece timings.
#pragma once
#include <cstdint>

struct MtReplayData {
    uint8_t shooter;         // 255 none
    uint8_t touchers[3];     // the three most recent touchers, newest first, 255 none
    float eventPoint[3];     // x, y, z of the event
    uint8_t lastShotKind;
    uint8_t captureArmed;    // 1: the replay may offer its moment to the highlights
    uint8_t fouledSquadPos;  // squad position of the fouled player, 255 none
    uint8_t fouledSide;
    int32_t shotKickSpeed;   // the kick speed saved with the last shot
    int32_t setPieceTiming[2];
};
extern MtReplayData mtReplayData;
void mtReplayDataReset();
