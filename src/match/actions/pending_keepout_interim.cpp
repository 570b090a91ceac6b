// Least bodies until the kick flight and receive routines land: a lift from
// the distance alone, a pass at its start speed held to the maximum, the
// direction unsteered, no team-mate's touch known.
#include "match/actions/pending_keepout.h"

#include "match/actions/fallhelpers.h"

int32_t actKickLift(int, int32_t distance, int32_t base) { return (base > 0 ? distance / base : 0) + 2; }
int32_t actKickSpeedForReceiver(int, int, uint32_t, int32_t, int32_t maxSpeed, int32_t, int32_t, int32_t startSpeed,
                                int32_t, int32_t, int32_t, int) {
    return startSpeed < maxSpeed ? startSpeed : maxSpeed;
}
uint32_t actKickSteerPastOpponents(int, uint32_t dir, int32_t, int) { return dir & 0xFFFFu; }
