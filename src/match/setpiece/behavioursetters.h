// The only writers of a person's AI behaviour and the float blends every
// placement uses.
#pragma once
#include <cstdint>

// behaviour = b, its step 0, flag bit 0 set (the behaviour changed).
void aiSetBehaviour(int person, int behaviour);
// As aiSetBehaviour with the step given.
void aiSetBehaviourStep(int person, int behaviour, int step);
// As aiSetBehaviour, only when b differs from the current behaviour.
void aiChangeBehaviour(int person, int behaviour);

// a for t <= 0, b for t >= 10, else ((10 - t) a + t b) / 10.
float mtLerp10(float a, float b, float t);
// a for t <= 0, b for t >= 100, else ((100 - t) a + t b) / 100.
float mtLerp100(float a, float b, float t);
// target when the truncated gap is below step, else current moved by step.
float mtStepToward(float target, float current, float step);

// A team whose goal is held by a player who can no longer play puts another
// of its players in goal (the best for the kind-0 set piece, else the first
// who can play), unless a queued substitution already replaces him.
void tmReplaceGoalkeeper(int team);

// The control decision of the action-state dispatch (gkDecideControl) lives
// with the dispatch: match/teamai/dispatch.h.
