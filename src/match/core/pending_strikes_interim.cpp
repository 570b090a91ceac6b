// Least stand-in for the side tactics' strike tendency byte (0 eager, 1
// neutral, 2 reluctant), per team, until the tactic record names its byte.
#include <cstdint>

uint8_t StrikeTendency[2] = {1, 1};
