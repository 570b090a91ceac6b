// The back-line test the pass and keep-ball plans ask of the match core.
#pragma once
#include <cstdint>

// 0 keeps the plans' hold-up rules to the side's two back-line persons near
// the centre; nonzero lets every holder use them (and sends a keep-ball
// holder without a receiver to plan 12).
int mtBackLineTest(int person);
// What the test answers; nothing in the match writes it.
extern uint8_t mtBackLineAnswer;
