// The nominal run speeds of the extra motions, by their motion kind.
#pragma once
#include <cstdint>

// Speed units (4096 a brisk run) of an extra motion's kind; 0 for a kind
// without one and for a motion outside the extra bank.
int32_t motBaseSpeedOfKind(uint16_t motionId);
