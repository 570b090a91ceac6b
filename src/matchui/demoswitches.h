// The two demonstration switch bytes the match set-up reads.
#pragma once
#include <cstdint>

void mtSetDemoSwitches(uint8_t value);
