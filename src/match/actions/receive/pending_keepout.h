// The arriving-ball reaction, called by the keeper playing as a field player.
#pragma once
#include <cstdint>

// 1 when a receive was started.
uint32_t actReactToArrivingBall(int person);
