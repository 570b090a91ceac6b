// Small routines the celebration steps share: path and crossing tests,
// step-aside targets, ball carrying, steering toward a slot, motion tests
// and the gait step.
#pragma once
#include <cstdint>

struct SceneContext;

void scrCelebCountdownFromMotion(uint32_t motion);
int scrCelebPathBlocked(const SceneContext* c);
// Segment a-b against c-d; touching counts as crossing.
int scrSegmentsCross(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz);
void scrCelebStepAside(SceneContext* c);
int scrCelebKeepOffScorerPath(const SceneContext* c, float* x, float* z);
int scrCelebTargetFree(const SceneContext* c);
int scrOpponentWithin(const SceneContext* c, uint32_t distance, int place);
int scrIsSoloRunMotion(uint32_t motion);
void scrCelebRandomAside(SceneContext* c);
void scrCelebSteerToPoint(SceneContext* c, float fromX, float fromZ, float toX, float toZ, int lean);
void scrCelebSlotPlaceAround(SceneContext* c, float x, float z, uint16_t angle, int count, float out[2]);
void scrCelebCarryBall(SceneContext* c);
void scrPredictSlotPoint(SceneContext* c, int slot, int frames);
int scrActorGaitUp(SceneContext* c);
void scrMotionPointAtFrame(SceneContext* c, float out[2], uint16_t* facing, int frame, int stop);
