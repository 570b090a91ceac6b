// The set-piece blend the threat map uses, until the set-piece code builds it.
#pragma once
#include <cstdint>

int32_t mtLerp100(int32_t a, int32_t b, int32_t t);  // a blended toward b, t of 100
