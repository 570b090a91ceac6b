// The end of every celebration routine: run on or wind down, wait and walk
// back, and the chain into the next, shorter celebration (the after-
// celebration when none is set).
#pragma once
#include <cstdint>

struct SceneContext;

void scrCelebrationFinish(SceneContext* c);
void scrCelebrationRunOn(SceneContext* c);
void scrCelebrationWindDown(SceneContext* c);
void scrCelebrationChain(SceneContext* c);
void scrCelebrationRecall();
void scrCelebDrawFlags();
// The frame of a scene motion at which its player may be touched again.
int scrCelebReleaseFrame(int32_t sceneMotion);

void scrCelebSceneMotionStep(SceneContext* c);  // 101
void scrCelebAfterRoutineStep(SceneContext* c); // 102
void scrCelebRunAheadStep(SceneContext* c);     // 195
void scrCelebTurnHomeStep(SceneContext* c);     // 196
void scrCelebWaitStep(SceneContext* c);         // 197
void scrCelebAfterStartStep(SceneContext* c);   // 198
