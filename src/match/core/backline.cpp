#include "match/core/backline.h"

// The plans take the test as 0: their hold-up stays with the back-line pair.
uint8_t mtBackLineAnswer = 0;

int mtBackLineTest(int) { return mtBackLineAnswer; }
