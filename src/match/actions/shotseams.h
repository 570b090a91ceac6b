// What the shot state and its launch ask of the kick family that is not built
// yet: the pad's power gauge and the nearest opponent's late reaction.
#pragma once
#include <cstdint>

// The power gauge the pad holds for the person (0..255 as the gauge byte).
int32_t actPadKickPower(int person);
// The nearest opponent's late reaction to a shot or strike; 1 when it acted.
int actLateChallengeCheck(int person, int flag);
