// The crowd reaction props of the goal scene, as the scene camera starts,
// steps and stops them.
#pragma once
#include <cstdint>

struct SceneContext;

extern uint8_t CrowdFxRunning;  // the kind started, 255 none
void scrCrowdFxStart(int kind, int variant, SceneContext* c);
void scrCrowdFxStep(int kind, SceneContext* c);
void scrCrowdFxStop();
