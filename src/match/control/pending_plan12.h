// The back-line test the pass plan asks of the player layer.
#pragma once
#include <cstdint>

// The plans' back-line test: 0 keeps the hold-up rules to the side's two back-line persons.
int mtBackLineTest(int person);
