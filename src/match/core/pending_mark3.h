// Where the ball left the pitch, until the ball-out check records it.
#pragma once

extern float BallOutX, BallOutZ;
