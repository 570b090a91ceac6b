// Falls that do not come from a striker: a run into a goal post, a hard ball
// in the upper body, a trip over a tackle from in front and the goalkeeper
// states' own falls.
#pragma once
#include <cstdint>

// For the goal-frame step: 1 when the person bumps into a post.
uint32_t actPostCollision(int person);
uint32_t actPostReaction(int person);
bool actHitByBall(int person);
// b trips over a's tackle.
bool actTackleTrip(int a, int b);
// Kinds 0 to 5 of the keeper states' falls; always 1.
uint32_t actKeeperFallKind(int person, uint8_t mirror, uint32_t kind);
bool actHasStrikerMarker(int person);
