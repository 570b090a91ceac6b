// The team-mates' approach to the scorer: the join choice and target, the
// joining itself, and the walk-back and return set-ups.
#pragma once
#include <cstdint>

struct SceneContext;
struct PersonRecord;

void scrCelebrationJoinTarget(SceneContext* c);
void scrCelebrationSideStep(SceneContext* c);
int scrCelebrationNearTrigger(SceneContext* c);
int scrCelebrationMayJoin(SceneContext* c);
int scrCelebrationMayJoinGroup(SceneContext* c);
int scrCelebrationBuildMismatch(SceneContext* c);
int scrBuildDifference(const PersonRecord* a, const PersonRecord* b);
// The most team-mates the join list holds: joinMax, never past the list.
uint32_t scrCelebJoinBound();
// Enters the person in the join list and hands him his follow-on code; 0
// (nothing changed) when the list is full.
int scrCelebrationJoin(SceneContext* c);
