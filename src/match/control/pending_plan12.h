// The back-line test the pass and keep-ball plans ask of the player layer.
#pragma once
#include <cstdint>

// The plans' back-line test: 0 keeps the hold-up rules to the side's two
// back-line persons; nonzero lets every holder use them (and sends a keep-ball
// holder without a receiver to plan 12).
int mtBackLineTest(int person);
extern int mtInterimBackLineAnswer;  // what the least body answers, for tests
