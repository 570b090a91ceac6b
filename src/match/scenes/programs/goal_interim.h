// Scene routines the goal scene and the celebration call before their own
// Parts are built.
#pragma once
#include <cstdint>

struct SceneContext;

// 1 when the person lies injured and ready to get up (action state 70, step 12).
int scrIsTreatedInjured(int person);
// Bit 21 of the person's packed ability word.
int scrPersonFlag21(const SceneContext* c);
// Frees every scene prop.
void scrPropsFreeAll();
