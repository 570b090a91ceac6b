// The run-direction limit the turn-and-pass plan asks of the player layer.
#pragma once
#include <cstdint>

// The run direction toward dir with a sharp turn limited; also into out when given.
uint16_t plLimitTurnDir(int person, uint16_t dir, uint16_t* out);
// The plans' back-line test: 0 keeps the hold-up rules to the side's two back-line persons.
int mtBackLineTest(int person);
