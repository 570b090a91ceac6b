// The nearest-pair searches: each leaves a side's two best placed persons
// for a point in SideNearestPair (side = the persons' pitch group) for its
// caller and the later routines of the same step. Ranges are the side's ten
// outfield players, or eleven with the keeper flag; a later candidate wins a
// tie unless said otherwise.
#pragma once
#include <cstdint>

extern uint8_t SideNearestPair[2][2];  // per pitch side two person indexes, 255 none

// By the position 16 steps ahead (16 x velocity). flags bit 7: only persons
// no farther from the ball than the side's second by ball order (at least
// 2560); bit 0 the keeper. kind 1 and 2 skip the downed states 20, 70, 82;
// for the central defenders kind 2 doubles the value and kind 3 skips them.
void spPickNearestPairCore(int side, float x, float z, int flags, int kind);
void spSortSideByDistTo(int side, float x, float z, int withKeeper);  // kind 1
void spPickNearestPairInReach(int side, float x, float z, int flags); // kind 1 with the limit
// The first two ready entries of the person's own sorted list of that side
// (all 0 passes over the goalkeepers).
void spPickNearestPairToPerson(int side, int person, int all);
// The first two entries of the side's ball order (goalkeepers only with the flag).
void spPickNearestPairForSide(int side, int keeper);
// Calls read(side, arg) with the side's pair picked afresh from its ball
// order (no keepers) and then puts back the pair the last search left: for a
// reader that wants the men on the ball whatever that search was about.
int spReadBallPair(int side, int (*read)(int side, int arg), int arg);
// By the current position (usePosition 1) or the target point, among active persons.
void spPickNearestPairByTarget(int side, float x, float z, int keeper, int usePosition);
// By the position steps(16) ahead, among usable persons.
void spPickNearestPairPredicted(int side, float x, float z, int keeper);
// The two who meet the ball soonest; the earlier person keeps a tie.
void spPickFastestPairToBall(int side, int keeper, int runKind);
// The best interceptor of a ball moving toward (x, z); the second entry is
// the previous best, not the true second.
void spPickInterceptPair(int person, int side, float x, float z, int keeper);
// Within range2 of the point, those lying along dir from it (a wider cone
// near the point, maxAngle in 1/256 turns beyond); answers the first, 255 none.
uint8_t spPickNearestPairInCone(int side, float x, float z, uint32_t dir, uint32_t maxAngle, uint32_t range2);
// The person's side under the filter and metric of mode 0..5.
void spPickNearestPairToPoint(int person, float x, float z, int keeper, int mode);

// The side's usable outfield players (13..22 for a non-zero flag, else
// 2..11) ranked as targets in the air, best first, into 10 bytes padded with 255.
void spRankHeadingTargets(uint8_t* out, int sideFlag);

