// The camera's own random generator: the shot choices of the scene, stoppage
// and shoot-out cameras draw from it, never from the match's, so filming a
// match (or not, or filming it afresh after a rewind) never changes how it
// plays. It draws as the match generator does (0..n-1; a negative n gives
// n+1..0), its whole state one seed word; each match starts it from the
// match's seed word (read, not drawn), so two peers start alike, and the
// cameras that must agree online reseed it from the session's shared seed.
#pragma once
#include <cstdint>

int32_t camRandom(int32_t n);
void camSetRandomSeed(uint32_t seed);
uint32_t camGetRandomSeed();
// Online (a network session active): the seed becomes the session's shared
// seed; offline nothing changes.
void camReseedOnline();
