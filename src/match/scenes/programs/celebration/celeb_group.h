// The group routines (celebrations 7 to 10): the scorer's entry and
// approach, the team-mates' queue, their places and their part of the
// routine; and the routines the other celebrations share with them.
#pragma once
#include <cstdint>

struct SceneContext;

void scrCelebFinishRun(SceneContext* c);
void scrRoutineBegin(SceneContext* c);
void scrRoutineLock(SceneContext* c);
void scrRoutineLockJoiner(SceneContext* c);
void scrCelebReleaseJoined(SceneContext* c);
int scrRoutineRejoinDistance();
void scrCelebReleaseRecount(SceneContext* c, uint32_t distance);
void scrRoutineTurnAway(SceneContext* c);
void scrRoutineRelease(SceneContext* c);
void scrRoutineSlotFromMotion(SceneContext* c, int slot, int frame, int leadFrame, int predict);
// The group routine's places taken so far (kept in the formation's active-slot byte).
uint8_t& scrGroupPlacesTaken();
// The alias motion the holder of place n (1..3) of the group routine plays;
// 0 for a place the routine does not have.
int scrGroupPlaceMotion(uint8_t celebrationId, int place);

void scrCelebGroupEntryStep(SceneContext* c);     // 38, 46, 56, 73
void scrCelebGroupApproachStep(SceneContext* c);  // 47, 57, 74
void scrCelebGroupApproach7Step(SceneContext* c); // 39
void scrCelebGroupChooserStep(SceneContext* c);   // 45, 55, 65, 82
void scrCelebGroupPlaceStep(SceneContext* c);     // 41, 43, 49, 51, 53, 59, 61, 63, 76, 78, 80
void scrCelebGroupFinishStep(SceneContext* c);    // 42, 44, 50, 52, 54, 60, 62, 64, 77, 79, 81
