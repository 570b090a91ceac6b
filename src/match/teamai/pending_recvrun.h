// Team-AI answers the receive run asks for that the team AI does not give yet.
#pragma once
#include <cstdint>

// 1 when the person is one of his side's two marked receivers.
int taiIsMarkedReceiver(int person);
// 1 when the person should match the ball's speed to meet it (angle: to the ball).
int taiReceiveContest(int person, uint32_t angle);
// 1 when the ball is higher than (148 + a) x 420 / 183 or its vertical speed is 4512 or more.
int taiIsBallHighOrFast(int person);
// 0 when the opposing active person is within 512; otherwise 1 for a ball on
// the person's line coming in low enough to be played on the ground.
int taiIsBallComingHigh(int person);
