// The mode's words of one attempt that the match side sets and reads: the
// attempt marker, the two persons an attempt of sub-kind 1 uses, the
// free-kick partner, and the score and done flags.
#pragma once
#include <cstdint>

struct Mode5AttemptWords {
    uint8_t marker;      // set while an attempt clock runs
    uint8_t persons[2];  // sub-kind 1: the two persons the attempt names
    uint8_t partner;     // the free-kick partner chosen for the attempt
    uint8_t scored;      // the attempt scored
    uint8_t done;        // the mode may move on
};
extern Mode5AttemptWords m5Attempt;
