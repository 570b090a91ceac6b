// Least bodies until the scene prop pool is built: only which kind runs.
#include "match/scenes/camera/crowdfx.h"

uint8_t CrowdFxRunning = 255;
void scrCrowdFxStart(int kind, int, SceneContext*) { CrowdFxRunning = uint8_t(kind); }
void scrCrowdFxStep(int, SceneContext*) {}
void scrCrowdFxStop() { CrowdFxRunning = 255; }
