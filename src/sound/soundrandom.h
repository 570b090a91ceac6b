// The sound's own random draws, for the choices made when an audio stream
// ends (the next ambience file, the jingle, which side's supporters sing
// next). Streams end by the audio device's clock, not by the match's frames:
// a draw from the runtime's stream 0 at that moment would shift the draws
// the match's fouls, offside and injuries take from it, so the same match
// would play differently from run to run, and two peers would part.
#pragma once
#include <cstdint>

void sndRandomSeed(uint32_t seed);
uint32_t sndRandom(uint16_t n);  // 0..n-1; 0 when n is 0
