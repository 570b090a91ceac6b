// The team AI's block test the keeper's hold rule asks.
#pragma once

// 1 when a block is in the way of the keeper going for the ball.
int plBlockTest();
