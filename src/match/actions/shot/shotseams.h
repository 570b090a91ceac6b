// What the shot and cross states ask of the kick family around the strike:
// the pad's power gauge and the nearest opponent's late reaction.
#pragma once
#include <cstdint>

// The power gauge the pad holds for the person (0..255 as the gauge byte).
int32_t actPadKickPower(int person);
// The nearest opponent's late challenge on a kicker whose ball has gone: an
// outfield opponent running in at the kicker who comes within reach this
// step knocks him down unless the kicker stands it (a balance contest; a
// nonzero flag makes the contact certain). 1 when the kicker went down.
int actLateChallengeCheck(int person, int flag);
