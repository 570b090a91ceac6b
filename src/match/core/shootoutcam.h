// The shoot-out bytes its cameras read and write beside the shoot-out's own
// state (kick count, kicker and keeper).
#pragma once
#include <cstdint>

struct ShootoutCamBytes {
    uint8_t sideState[2];  // 2: a result of that side waits to be shown; 0 shown; 1 the other's shown
    uint8_t startCode;     // 1 or 2 when the shoot-out starts
    uint8_t turn;          // 1: the kicker's turn; 0 the keeper's; 255 neither
    uint8_t kickDone;      // 1 after the kick; the camera clears it
};
extern ShootoutCamBytes mtShootoutCam;
void mtShootoutCamReset();
