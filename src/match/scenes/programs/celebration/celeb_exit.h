// The way out of every celebration: leaving the group (129), the turn or
// gesture motion (130), the walk set-up (131) and the walk home that hands
// the person back to the match (132).
#pragma once
#include <cstdint>

struct SceneContext;

// The turn motion toward home and its play position.
uint16_t scrExitTurnMotion(const SceneContext* c, uint16_t* pos);
int scrScorerOnLeft(const SceneContext* c);

void scrCelebLeaveGroupStep(SceneContext* c);  // 129
void scrCelebTurnMotionStep(SceneContext* c);  // 130
void scrCelebWalkSetupStep(SceneContext* c);   // 131
void scrCelebWalkHomeStep(SceneContext* c);    // 132
