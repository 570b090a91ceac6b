// The keeper's tests that look at the opponent on the ball (may the other
// side's keeper still meet his kick, is it a shot to react to) and the body
// contact between a keeper and the nearest opponent during or after a save.
#pragma once
#include <cstdint>

// 1 while the player at the ball is in the moment of his kick and the other
// side's keeper can still meet it; mode 1 adds the distance tests.
uint8_t gkCanKeeperReachShot(int player, int mode);
// 1 when the opponent at the ball threatens a shot the keeper should meet.
uint8_t gkIsShotThreat(int opponent, int keeper, uint32_t offset);
// 1 when the keeper should react to the shot; step indexes the ball's path.
uint8_t gkTestShotReaction(int keeper, uint32_t offset, int step);
// The nearest opponent within 256 of the keeper is knocked down.
void gkCheckOppContact(int keeper);
// The nearest opponent gets out of the way, is knocked down or jumps the keeper.
void gkOpponentAvoidKeeper(int keeper);
// The opponent whose contact may be judged as the keeper's foul, or 0.
uint8_t gkContactNearestOpponent(int keeper);
