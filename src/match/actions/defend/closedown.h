// The close-down (action state 22): go at the opponent who has or is about
// to get the ball, keep goal-side of him at the approach style's distance,
// jockey when close, sprint when he gets away, and engage when it pays.
#pragma once

void st22CloseDown(int person);
