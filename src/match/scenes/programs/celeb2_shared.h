// Routines of the other celebration steps (formation places, shared step
// routines, the group routines, the scorer's run, the routine end) that the
// pair, duo, line-up and scene-motion steps call.
#pragma once
#include <cstdint>

struct SceneContext;

// Formation places.
void scrSlotPointFromPerson(const SceneContext* c, float x, float z, float scale, float out[2]);
void scrSlotPointFromAnchor(const SceneContext* c, const SceneContext* mirrorSource, float x, float z, float scale,
                            float out[2]);
// Shared step routines.
int scrActorGaitUp(SceneContext* c);
void scrCelebCarryBall(SceneContext* c);
void scrPredictSlotPoint(SceneContext* c, int slot, int frames);
void scrCelebSlotPlaceAround(SceneContext* c, float x, float z, uint16_t angle, int count, float out[2]);
void scrCelebSteerToPoint(SceneContext* c, float fromX, float fromZ, float toX, float toZ, int lean);
void scrCelebRandomAside(SceneContext* c);
// The scorer's place class on the pitch (bits 0..2 the wide and end zones).
uint8_t scrCelebPlaceClass(const SceneContext* c);
// Group routines.
void scrCelebFinishRun(SceneContext* c);
void scrRoutineBegin(SceneContext* c);
void scrRoutineLock(SceneContext* c);
void scrCelebReleaseJoined(SceneContext* c);
void scrRoutineRelease(SceneContext* c);
// The scorer's run.
void scrRoutineEnd(SceneContext* c);
// Routine end and wind-down.
void scrCelebrationFinish(SceneContext* c);
void scrCelebrationWindDown(SceneContext* c);
void scrCelebrationChain(SceneContext* c);
void scrCelebDrawFlags();
