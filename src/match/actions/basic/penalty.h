// Action state 54, the penalty kick: the taker waits for the go, chooses a
// placement (or is made to kick after a time), runs up, strikes and plays on;
// the keeper and scene persons use steps 16 to 22 as plain motion phases.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "match/core/person.h"
#include "match/core/sharedwords.h"  // penaltyGo and penaltyShootoutKick, which the shoot-out shares

extern uint32_t penaltyTimer;        // frames of the taker's aim
extern uint8_t penaltyAimCode;       // 0..5, what the keeper reads of the placement
extern uint8_t penaltyOnTarget;
extern uint8_t gStrikeEventFrame;    // the kick motion's frame of the strike
extern int8_t penaltyShootoutPoseA;
extern uint8_t penaltyShootoutPoseB;

void actPenaltyState(int person);
// True when the placement goes astray.
bool actPenaltyMiscue(int person);
// Holds the opposing keeper's motion to the taker's run-up.
void actPenaltyKeeperSync(int person);
// Fills the aim from the placement bits: the aim code, the aim point's z,
// the lift and the kind (0 placed, 2 driven). Draws as the placement needs.
struct PenaltyAim {
    uint8_t code;
    int32_t z;
    int32_t lift;
    uint8_t kind;
};
PenaltyAim actPenaltyPlacement(int person, uint32_t bits, int32_t sign);

// The taker's words in the person's shared slots.
inline uint8_t& penaltyKind(PersonRecord* p) { return p->kickBytes[3]; }      // 0 placed, 2 driven
inline uint16_t& penaltyAimDir(PersonRecord* p) { return p->kickAimDir; }
inline uint16_t& penaltyBaseSpeed(PersonRecord* p) { return p->kickBaseSpeed; }
// The run-up is the taker's kicking style (1..4; any other the default):
// the penalty loaded that style's motions, and a run-up of another style is
// not among them.
inline int32_t penaltyRunUpKind(const PersonRecord* p) { return int32_t(p->setPieceStyle); }
