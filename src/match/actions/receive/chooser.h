// How a person receives the arriving ball: three frames of the ball's path,
// the ball's height picks a group of receive motions, and the first motion
// that meets the ball starts the receive state (a few turning receives go
// into the dribble state instead).
#pragma once
#include <cstdint>

// 1 when a receive started; w is where the person wants to take the ball.
// Runs at most once per handler call.
int actStartBallReceive(int person, uint32_t w);
// The control touches 851 to 862 for the middle group; 1 when started.
int st14TryControlTouch(int person, int m, uint32_t dir, uint32_t dir2, int side, int f, int32_t refSpeed, int k,
                        int mode);
// The turn-around receive (463, 464) into the dribble state: 0 not
// applicable, 1 started, 2 applicable but no fit.
int st14TryTurnAroundReceive(int person, uint32_t dir, int k, int f, float frameStep);
// The turning receives 823 to 834 and 876; 1 when started.
int st14TryTurnReceiveAt(int person, int m, uint32_t dir, uint32_t ref, uint32_t w, int f, int32_t refSpeed, int k,
                         int mode);
// The side controls 836 to 844, 881 and 876 for the ball at prediction
// entry f; 1 when started.
int st14TrySideControl(int m, uint32_t w, int person, uint32_t dd, uint32_t dd2, uint32_t wb, uint32_t d,
                       uint32_t fd, int bs, int32_t refSpeed, int k, int mode, int f);
