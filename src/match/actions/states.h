// The action-state handlers by action state: the action switch calls the
// handler of a person's state once per logic step.
#pragma once
#include <cstdint>

using ActStateHandler = void (*)(int person);

// The handler of an action state, null while that state has none built.
ActStateHandler actStateHandler(uint8_t state);
