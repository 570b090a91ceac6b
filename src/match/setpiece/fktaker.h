// Action state 48: the set-piece taker waits at the ball, chooses and charges
// the kick, runs up and strikes; the other players of the free kick stand in
// it at step 0.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

// The taker's kick kinds (passKind while in the state).
constexpr uint8_t SP_KIND_NONE = 0, SP_KIND_PASS = 1, SP_KIND_AIMED = 2, SP_KIND_CHIP = 3, SP_KIND_SHOT = 4;
constexpr int32_t SP_RUNUP_STEP = 24;  // units a run-up frame carries the taker towards the ball

void spState48(int person);
// The taker's part of the free-kick kick-off: kind and style cleared, the
// aim at the goal he attacks, state 48 step 1 and his run-up place.
void spTakerKickOffSetup(int taker);
// The set-piece pass the taker hands to the kick states: once its kick
// leaves his foot the set piece is over (called by the kick launch).
void spHandedPassStruck(int person);
// Each frame of a taken restart: a handed pass whose kick never came (the
// taker left the kick states, or another played the ball) ends the set piece.
void spHandedPassWatch();
// Each frame of a taken free kick: a taker put out of the set-piece state
// (and the kick states) before he played the ball, as a tackle in his run-up
// does, has no step left that ends the set piece, so it ends here; else the
// restart waited for good.
void spTakerGoneWatch();
