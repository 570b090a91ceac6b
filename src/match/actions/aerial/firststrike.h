// The first-time strike of an arriving high ball (states 38 to 40) and the
// pass direction choices it shares with the aerial receive and the command
// interpreter.
#pragma once
#include <cstdint>

// The team-mate a first-time pass goes to in the person's direction (the open
// sector's for the computer, the pad's for a player): the outfield mate 1536
// to 7168 away with the smallest angle-times-distance, 0 for none.
uint8_t actPickPassReceiverInDir(int person);
// The direction of the sector with the most team-mates 1024 to 4096 away, in
// the side's order of preference; the attacking direction by default.
uint16_t actPickOpenSectorDir(int person);
// Action states 38 (pass), 39 (shot) and 40 (pass back, no receiver): the run
// to a high ball's meeting point, the strike motion and the landing after it.
void st38FirstTimeStrike(int person);
