// The opponents near a person: squared distances to the opposing active
// person, the nearest opponents and the keeper, the gap between the ball's
// path and the active opponent, and the way round him.
#pragma once
#include <cstdint>

// Answered as the distance when, in game mode 5, no opposing active person exists.
constexpr uint32_t PL_NO_OPPONENT_DIST2 = 1474560000u;

// The opposing active person: the first of the other side's active pair, or
// the second while the first is on the ground (state 16). 255 none.
uint8_t plOppActivePerson(int person);

uint32_t plDistToOppActive(int person);
uint32_t plDistToOppActiveFirst(int person);
// Ball at prediction step f against the opposing active person moved f steps.
uint32_t plOppActiveBallGap(int person, int f);
uint32_t plNearestOppDist(int person);
uint32_t plOppNearestDistSqTo(int person, float x, float z);
uint32_t plNearestOppPairTo(int person, float x, float z);
uint32_t plDistToOppKeeper(int person);
uint32_t plNearestOppDir(int person, uint32_t dir, uint32_t range);
uint32_t plAvoidOppActiveDir(int person, uint32_t dir, uint32_t range);
