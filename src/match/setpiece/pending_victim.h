// The person returning to (or leaving) the pitch after treatment.
#pragma once
#include <cstdint>

extern uint16_t ReturningPerson;  // 255 none
