// The shot camera of the shot replays (kinds 2, 3 and 6): it follows the
// replay, hands the look-at over to the ball as the shot frame nears, eases
// its zoom and slows the replay over the last 18 frames before the shot.
#pragma once
#include <cstdint>

constexpr uint16_t RP_SHOT_NO_FRAME = 300;

struct ShotCamState {
    uint8_t startState;  // 0 start, 1 following, 2 blend restart, 3 hold
    uint8_t speed;       // the playback speed the director reads
    uint8_t step;        // 1, 2 or 3 (0: no shot frame)
    uint8_t mode;        // 0 timed zoom blend, 1 fractional
    uint16_t frame;      // the shot frame counted from the oldest, RP_SHOT_NO_FRAME none
    float lookAt[4];
    float lookAtTarget[4];
    float zoomTarget, zoom, screenDist;
    uint32_t blendCounter;  // 240: done
    float blendFraction;
};
extern ShotCamState shotCam;
extern float rpShotCamFar;  // the far distance the step works out (500..3000)

void rpShotCamReset();
void rpShotCamSetup(uint16_t frame);
uint8_t rpShotCamSpeed();
int rpShotCamStep();  // 1 once the replay has played 4 frames past the shot frame
