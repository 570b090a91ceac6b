// Least body until the receiving and chasing modes are built: they never
// take the frame.
#include "match/actions/interpreter.h"

uint8_t actDispatchReceiveMode(int, uint8_t) { return 0; }
