// Team-AI answers the clearance asks before their own chapters are built.
#pragma once
#include <cstdint>

// The stumble test after a strike: 1 when the person loses his footing.
int taiDribbleMishap(int person);
// 1 when the person may go and take the loose ball now.
int taiMayTakeLooseBall(int person);
// 1 when the person's angle to the ball is more than 47 off the ball's
// travel and the ball moves at 8192 or more.
int taiIsBallComingFast(int person);
