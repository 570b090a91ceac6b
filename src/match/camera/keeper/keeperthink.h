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
// The working point the keeper's aim is taken from; it lasts from one
// decision to the next and a match starts it on the centre spot.
struct GkAimWorkRecord {
    float x, z;
};
extern GkAimWorkRecord GkAimWork;
void gkAimReset();
// The keeper's point between the ball and his goal against the threat: written
// as the ball's keeper aim (meetX, meetZ) with his target-reached word 0x10000;
// far from a ball his team holds, the set-back stance near his goal instead.
void gkAimPoint(int keeper, int threat);
// 1 when the keeper commits to the ball: his frames to the meeting against
// the threat's, the meet point's x, flag 1 when the meeting is his to take.
int gkCommitTest(int keeper, int threat, int32_t time, int32_t limit, int32_t position, int flag);
// The keeper's decision when an opponent runs onto the free ball first:
// perhaps a new aim, or the set-back stance. a and b are his frames to the
// meeting and the threat's.
void gkNarrowTest(int keeper, int threat, int32_t a, int32_t b);
// While an opponent holds the ball: he comes for it when he is the nearer,
// else he takes a new aim against the other side's lead person.
void gkChooseAim(int keeper);
