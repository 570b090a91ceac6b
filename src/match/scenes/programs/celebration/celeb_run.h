// The scorer's free celebration run: a running celebration motion or a
// gesture, then the waiting gesture that loops while the first team-mate
// runs up for the duo.
#pragma once
#include <cstdint>

struct SceneContext;

int scrRunLeavesPitch(const SceneContext* c);
int scrRunMotionStartPos(uint32_t motion);
int scrRunMotionMirror(uint32_t motion, const SceneContext* c);
void scrDuoSlotsMarkBlocked(const SceneContext* c, float x, float z, uint16_t facing, uint8_t mirror);
void scrCelebSwitchToDuo(SceneContext* c);
void scrRunEndToWait(SceneContext* c);
void scrRoutineEnd(SceneContext* c);

void scrCelebRunChooseStep(SceneContext* c);  // 1, 2
void scrCelebRunMotionStep(SceneContext* c);  // 3
void scrCelebGestureStep(SceneContext* c);    // 4
void scrCelebWaitGestureStep(SceneContext* c);   // 5
void scrCelebTurnBackStep(SceneContext* c);      // 6
void scrCelebWaitGestureLoopStep(SceneContext* c);  // 20
