// The keeper routines of the coming out, the gathering, the release and the
// watching states that the family dispatcher and the ready state call.
#pragma once
#include <cstdint>

void gkState131GatherBall(int keeper);
void gkState146Throw(int keeper);
void gkState149CarryBall(int keeper);
void gkState150WatchBall(int keeper);
void gkState151AwaitRelease(int keeper);
void gkState153MoveToSpot(int keeper);
void gkState157ComeOut(int keeper);
// 1 when the keeper started his charge at the carrier, else 0.
int gkTryChallengeCarrier(int keeper, int opponent, uint32_t meetAngle, int32_t meetDist);
