// Least body until the reception step is built: nobody meets the ball.
#include "match/core/reception.h"

void ballReceiveStep() {}
