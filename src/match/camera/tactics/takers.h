// The restart taker: who of a side takes a set piece, from the side's
// set-piece roles or, for a restart far from the attacked goal, the nearest
// player; and the taker's line-up place kept across the restart's re-set-ups.
#pragma once
#include <cstdint>

extern uint8_t takerPlace;      // line-up place 0..10 of the chosen taker, 255 none
extern uint8_t lastTakerPlace;  // the first place kept, 255 none
extern uint8_t takerChanged;    // 1 once the kept place differs from the first one

void spTakersReset();  // match start: no place kept
// A new restart chooses afresh: the place kept is only for its own re-set-ups.
void spTakersNewRestart();

// The taker for a restart of the person's side; -1 when the player of the
// chosen set-piece role is not on the pitch.
int spChooseTaker(int person);
// spChooseTaker, keeping the taker's place (the side's first person when none).
int spPickRestartTaker(int person);

extern uint32_t mode5Value;  // mode5GetValue's store (camera.h)
// The person's motion controller started afresh on his engine object, once
// that object is set up.
void plReinitMotion(int person);
