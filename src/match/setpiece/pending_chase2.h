// The set-piece helpers' tenth-step blend (not on main yet).
#pragma once
#include <cstdint>

// a blended toward b by t tenths.
int32_t mtLerp10(int32_t a, int32_t b, int32_t t);
