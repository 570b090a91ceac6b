// Goalkeeper routines shared by the keeper's states and the set-piece code:
// the rush out on the pad's command, the penalty stance and dive, the test of
// a shot on target, the roll after a dive and small steering steps.
#pragma once
#include <cstdint>

constexpr uint32_t KP_RUSH_COMMAND = 0x10000;  // the pad's rush-out bit of the held word

// The pad's rush command into the held word and the run toward the meet point.
void kpRushOut(int person);
// 1 when the ball flies on a line that enters the person's goal.
int kpShotOnTarget(int person);
// The kicker's opposing goalkeeper takes his penalty stance.
void kpPenaltyReady(int kicker);
// The kicker's opposing goalkeeper dives, or stands, for the penalty kick.
void kpPenaltyDive(int kicker);
// 1 for the goalkeeper of the side of LastReleaser whose kickAlter is set.
int kpIsOwnReleaseKeeper(int person);
// 1 when a roll was started after a dive.
int kpRollAfterDive(int person);
// Turns moveDir toward the ball's curve direction by at most speed^2 / 1048576.
void kpSteerToBallCurve(int person, int32_t speed);
// 1 when the keeper's state machine was run again early.
int kpTryEarlyReturn(int person, int frameA, int frameB);
// 1 during the get-up end (motion 645 from frame 34, 678 from frame 16).
int kpInGetUpEnd(int person);
// Twice the current motion header's byte 2.
int motEndFrameTimesTwo(int person);
