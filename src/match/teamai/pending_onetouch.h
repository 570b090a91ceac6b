// The team step's height window of a strike contact, not built yet.
#pragma once
#include <cstdint>

// 1 when the ball's y lies within 64 of the contact point's y (BodyPoint).
int taiIsBallInHeightWindow(int person, int motion, float ballY);
