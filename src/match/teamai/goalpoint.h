// Team-AI services the body contact asks for before the team AI's goal
// checks are built.
#pragma once

// 1 when the point touches a post or the crossbar, or the ball's way to it
// crosses a post line beyond |x| 13425.
int taiIsPointInGoalFrame(float x, float y, float z);
