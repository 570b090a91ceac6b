// The scorer's solo celebrations: a run to the celebration point that
// breaks into the celebration's own motion, by four kinds of trigger.
#pragma once
#include <cstdint>

struct SceneContext;

enum CelebMirrorRule : uint8_t { MIRROR_KEEP, MIRROR_H, MIRROR_NOT_H, MIRROR_F, MIRROR_A, MIRROR_ZERO };
struct SoloMotion {
    uint8_t id;
    uint16_t motion, pos, distance;  // distance 0: the foot-position kind
    CelebMirrorRule mirror;
    uint8_t gait;  // the set-off gait
    bool drawRepeats;  // waitCount drawn for extra loops
};
// The row of a celebration id for the set-off step given (88 or 91), null when none.
const SoloMotion* scrSoloMotion(int startStep, uint8_t id);
uint8_t scrCelebMirrorValue(const SceneContext* c, CelebMirrorRule r);

void scrCelebSoloSetOffStep(SceneContext* c);  // 88, 91, 94, 98
void scrCelebSoloFootStep(SceneContext* c);    // 89
void scrCelebSoloPlayStep(SceneContext* c);    // 90
void scrCelebSoloNearStep(SceneContext* c);    // 92
void scrCelebSoloMotionStep(SceneContext* c);  // 93, 97, 100
void scrCelebSoloGestureRunStep(SceneContext* c);  // 95
void scrCelebSoloGestureStep(SceneContext* c);     // 96
void scrCelebSoloWalkStep(SceneContext* c);        // 99
