// The records side of the goalkeeper's thinking: whether he may leave a
// field state, his reactions, and his plans against the ball and the men on it.
#pragma once
#include <cstdint>

// 0 while the keeper must stay in his field state (holder, a pad-kept kick
// touch, the listed steps of states 1 and 3), else 1.
int plFreeToAct(int keeper);
// The keeper's ball actions within 3072 of the ball, tried in order until one
// starts a state; else in open play a ready keeper asked to come (command word
// exactly 0x10000) comes out. 1 when it set a state.
int gkActionStep(int keeper);
// The ball actions gkActionStep tries, each (keeper) -> 1 when it started a
// state: the shot reaction, the save choice, the body save and the choice
// against a ball coming at goal. A table so scenes can watch the order.
using GkBallAction = int (*)(int keeper);
enum { GK_ACT_REACT, GK_ACT_SAVE, GK_ACT_START, GK_ACT_CHOOSE, GK_ACT_COUNT };
extern GkBallAction GkBallActions[GK_ACT_COUNT];
// 1 when the keeper must not go for the free ball now.
int gkHoldTest(int keeper);
// 1 when the free ball counts as a shot at the keeper's goal.
int gkDangerTest(int keeper);
// The keeper's come-out decision against the man with the ball.
void gkAimPoint(int keeper, int threat);
// 1 when the keeper reaches the meet point before the threat opponent.
int gkCommitTest(int32_t time, int32_t limit, int32_t position, int flag);
// The keeper's decision when an opponent runs onto the free ball first.
void gkNarrowTest(int keeper, int threat, int32_t a, int32_t b);
// The keeper's positioning and come-out decision while an opponent holds the ball.
void gkChooseAim(int keeper);
