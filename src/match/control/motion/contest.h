// Body contests with the nearest opponent: the shoulder contests, the arm
// hold and the turn away that a running person starts and plays, the push
// each frame of contact gives both, and the charge of an opponent from behind.
#pragma once
#include <cstdint>

// Starts or plays a contest against the nearest opponent while the person
// runs toward dir at up to speed; 1 when it moved the person this frame (the
// caller does nothing more).
int plNearOppReaction(int person, uint32_t dir, int32_t speed);
// The push of a contest on both: speed lost, the opponent's balance worn
// down, and the fall or the lost ball that ends it.
void plShoulderContact(int person);
// An opponent about to run into the person from behind starts a charge
// (motion 766); while it plays, the person's balance decides who falls.
void plChargeContest(int person);
// 1 when a contest motion far enough on broke off into the run motion 554.
int plContestBreakOff(int person);
