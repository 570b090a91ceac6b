// The computer manager's tactical half: a mode from the score, the tie rules
// and the time left (0 none, 1 attacking changes, 2 defensive changes, 3 an
// attacking shape then changes, 4 a defensive shape then changes), and the
// routines that carry the modes out on the manager's working copy.
#pragma once
#include <cstdint>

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
