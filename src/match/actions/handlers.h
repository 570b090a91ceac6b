// The handlers of the per-person action states, by state number.
#pragma once
#include <cstdint>

using ActionHandler = void (*)(int person);

// The handler of an action state; null for the states not built yet.
ActionHandler actStateHandler(uint32_t state);
