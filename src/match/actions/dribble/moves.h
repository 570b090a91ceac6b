// The dribble moves' pad gestures: one frame of recognition into the move
// request, and the start of the strongest requested move (state 64).
#pragma once
#include <cstdint>

void actScanMoveInput(int person);
int actStartRequestedMove(int person);  // 1 when a move was started

// Move-request bits (stateWordA while a move may be asked for).
constexpr int32_t MOVE_REQ_IDLE = 0x01;      // no direction for a while
constexpr int32_t MOVE_REQ_AHEAD = 0x02;     // kind 0, the touch ahead
constexpr int32_t MOVE_REQ_JUMP = 0x04;      // jump over a coming tackle
constexpr int32_t MOVE_REQ_BACK = 0x08;      // kind 2
constexpr int32_t MOVE_REQ_ROTATE = 0x10;    // kind 3, the stick rotation
constexpr int32_t MOVE_REQ_FEINT_0 = 0x20;   // kind 1 to side 0
constexpr int32_t MOVE_REQ_FEINT_1 = 0x40;   // kind 1 to side 1
constexpr int32_t MOVE_REQ_FLICK = 0x80;     // kind 4
constexpr int32_t MOVE_REQ_PULL = 0x100;     // kind 5, the standing pull-back
constexpr int32_t MOVE_REQ_FOLLOW = 0x200;   // motion 568 after a 744/745 turn

// 1 when the nearest opponent is close and early in a strike motion.
int actOppTackleComing(int person);
// Releases a held ball and jumps over the tackle (state 18).
void actStartJumpOver(int person);
