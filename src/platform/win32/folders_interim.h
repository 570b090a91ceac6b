// Folder calls and the save-file scrambler of the settings layer, declared
// here until that layer provides them in settings.h.
#pragma once
#include <cstdint>

// Creates each missing folder along path up to its last separator; 0 on success, 1 on failure.
int pcMakeDirs(const char* path);
// XORs each byte with the low 8 bits of a linear congruential state advanced
// skip times first; applying it twice with the same skip restores the data.
void pcScrambleBytes(uint8_t* data, uint32_t length, uint32_t skip);
