// The computer manager's tactical half: a mode from the score, the tie rules
// and the time left (0 none, 1 attacking changes, 2 defensive changes, 3 an
// attacking shape then changes, 4 a defensive shape then changes), and the
// routines that carry the modes out on the manager's working copy.
#pragma once
#include <cstdint>

#include "match/setpiece/manager/posrating.h"

// Goals the side needs: 0 a one-goal lead is enough, 1 a draw needs one more,
// 32767 when an objective cannot be reached by goals.
int tmCpuGoalsNeeded(const uint8_t* style, int side);
int tmCpuChooseMode(int side, const uint8_t* style);

int tmCpuAttackSubs(const uint8_t* style, int side);
int tmCpuDefenceSubs(const uint8_t* style, int side);
int tmCpuAttackShape(const uint8_t* style, int side);
int tmCpuDefenceShape(const uint8_t* style, int side);
int tmCpuRepairShape(const uint8_t* style, int side);

// Shape repair and the choosers: positions 0..10, -1 when there is none.
int tmCpuWeakestOfKind(const uint8_t* style, int side, int kind);
int tmCpuForwardToWithdraw(const uint8_t* style, int side);
int tmCpuMidfielderToWithdraw(const uint8_t* style, int side);
int tmCpuMidfielderToReplace(const uint8_t* style, int side);
int tmCpuCoverKeeper(const uint8_t* style, int side, int p);
int tmCpuCoverDefender(const uint8_t* style, int side, int p);
int tmCpuCoverSideBack(const uint8_t* style, int side, int p);
int tmCpuCoverForward(const uint8_t* style, int side, int p);

// The rating masks of the choosers and of the defensive shape by position
// kind (kinds past 12 read kind 0's).
const TmMasks& tmCpuKindMasks(int kind);

// The side's last plays: byte 0 plays of group A, byte 1 of group B, then
// grid A and grid B, 8 rows x 6 columns each, row-major.
constexpr int TM_PLAY_STATS_BYTES = 98;
constexpr int TM_PLAY_GRID_A = 2;
constexpr int TM_PLAY_GRID_B = 50;
void tmCpuPlayStats(int side, uint8_t out[TM_PLAY_STATS_BYTES]);
// A working position's form for a position kind (0 when the position does
// not count); -20 or less is poor form.
int tmCpuFormValue(const uint8_t* style, int side, int p, int kind);

// Working-copy edits of the tactical modes.
// Code, y, x capped at 9, flags and instruction cleared (positions 1..10).
void tmCpuSetWorkPosition(int side, int p, int code, int y);
// 1 when position p was moved into the code family of the kind (5, 7 or 12).
int tmCpuRecodePosition(int side, int p, int kind);
// Working positions 1..10 in the line minus those of the kick-off shape.
int tmCpuLineCountDiff(int side, int line);
