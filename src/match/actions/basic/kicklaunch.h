// The contact of an aimed kick: the kick request becomes the ball's
// direction, speed, lift and curve, with the kicker's errors, and the kick is
// recorded for the referee, the ball history and the receiver.
#pragma once
#include <cstdint>

extern uint8_t KickStrikeKind;  // 16 after a lofted strike, 9 after a driven kick

// The most a kick's steering may turn it for a distance d: 8388608 / d held
// to lo..hi; a kick with no length (aimed at the ball itself) may turn hi.
uint32_t actKickTurnLimit(int32_t d, uint32_t lo, uint32_t hi);
void actKickLaunch(int person);
