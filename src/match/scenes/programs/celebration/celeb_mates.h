// The scorer's team-mates who are not in a routine: the run-up, the run
// into the goal area, the congratulation motion and the far team-mates'
// walk in.
#pragma once
#include <cstdint>

struct SceneContext;

// The congratulation motions' trigger: play position of the running motion,
// trigger distance, whether the side flag is inverted; false for others.
struct CongratTrigger {
    uint16_t pos, distance;
    bool invert;
};
bool scrCongratTrigger(uint32_t motion, CongratTrigger* out);

// The congratulation motion a team-mate would play now, and the side it is
// played to; 0 when he is sent on another step instead. A team-mate beside
// one already congratulating does not play the same motion.
uint16_t scrCongratChoice(SceneContext* c, int* side);

void scrCelebRunUpStep(SceneContext* c);       // 7-10
void scrCelebIntoGoalStep(SceneContext* c);    // 11
void scrCelebCongratChooseStep(SceneContext* c);  // 12
void scrCelebCongratStep(SceneContext* c);     // 13
void scrCelebFarSetOffStep(SceneContext* c);   // 104
void scrCelebFarWalkStep(SceneContext* c);     // 105
