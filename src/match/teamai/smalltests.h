// One-line questions about a person, its side, the ball or the pads. Those
// with older callers are declared in the callers' headers (tacklecalls.h,
// chasecalls.h, runcalls.h, keeperbusy.h, strikeanswers.h, personstate.h,
// teamai.h); the rest here.
#pragma once
#include <cstdint>

int taiIsInOwnHalf(int person);
// 0 with the other side's chaser within 512 or a slow low ball; else 1 when
// the 8-way direction is more than 48 from the facing.
int taiIsDirAwayFromFacing(int person);
int taiIsNotMotion106(int person);
int taiPadCommandBits(int person, uint32_t mask);  // 0 while bit 0x100 of padCommand is set
int taiIsValidPersonInMode5(int index);
int taiMode5OppLeaderValid(int person);
int taiTouchedLastByOpp(int person, int depth);
int taiHasBallControl(int person);
int taiIsRunTurnable(int person);

// 1 when the other side's chaser lies toward the ball (within 48 of the
// person's ball angle) and is nearer than it, or within 288.
int taiIsOppChaserAhead(int person);
// 1 when the person's team must hurry to score: behind late in the match, or
// the strongest computer from the half-hour.
int taiIsUrgentToScore(int person);
// The index when it is of the person's side (himself included), else the
// other member of his side's active pair (person 1 when none); 0 stays 0.
int taiOwnSideIndexOr(int person, int index);

int taiIsBallOverGoalMouth();

int taiDribbleMishap(int person);

// 1 when the person's running motion is of header kind 2 or 3.
int taiIsMotionClass1(int person);

int taiIsMarkedReceiver(int person);
// 1 when the ball is higher than (148 + a) x 420 / 183 or its vertical speed is 4512 or more.
int taiIsBallHighOrFast(int person);
// 0 when the opposing active person is within 512; otherwise 1 for a ball on
// the person's line coming in low enough to be played on the ground.
int taiIsBallComingHigh(int person);
