// The word of the button-icon text mapping: which pad's buttons the icons in
// texts show.
#pragma once
#include <cstdint>

void mtSetIconPadWord(uint32_t word);
uint32_t mtIconPadWord();
