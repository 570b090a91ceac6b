// The only writers of a person's AI behaviour, the float blends every
// placement uses and the control decision the action-state dispatch asks
// before it runs a person.
#pragma once
#include <cstdint>

// behaviour = b, its step 0, flag bit 0 set (the behaviour changed).
void aiSetBehaviour(int person, int behaviour);
// As aiSetBehaviour with the step given.
void aiSetBehaviourStep(int person, int behaviour, int step);
// As aiSetBehaviour, only when b differs from the current behaviour.
void aiChangeBehaviour(int person, int behaviour);

// a for t <= 0, b for t >= 10, else ((10 - t) a + t b) / 10.
float mtLerp10(float a, float b, int t);
// a for t <= 0, b for t >= 100, else ((100 - t) a + t b) / 100, truncated.
int32_t mtLerp100(int32_t a, int32_t b, int32_t t);
// target when the truncated gap is below step, else current moved by step.
float mtStepToward(float target, float current, float step);

// 0..3: 2 the player may go for the ball on his own; 1 a restart or chase
// state hands it to the pad; 3 the side's chaser; 0 none of these.
int gkDecideControl(int person);
