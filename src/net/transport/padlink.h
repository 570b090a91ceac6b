// What the pad link keeps beside the pad records that the match reads: the
// newly pressed word of a side's head record and the two sides' request
// flag words (bit 0x2 and bit 0x4 the request flags, 0x8 a second pad).
#pragma once
#include <cstdint>

uint32_t netGetPadButtons(int side);  // the side's head record's pressed word, 0 without one
int netOwnPadRequestBits();           // 1 when the own head's presses hold a bit of 0x4008
// The own side's flag word: set ORs the bits in and returns the word, clear
// takes them out; put stores a side's word as its status message carries it.
uint32_t netSetSideFlags(uint32_t bits);
void netClearSideFlags(uint32_t bits);
void netPutSideFlags(int side, uint32_t word);
uint32_t netSideFlagsWord(int side);  // 0 for a side outside 0..1
void netSideFlagsReset();
