// Least body: the attempt words as plain storage until the mode's own flow reads them.
#include "modes/modefive/attempt.h"

Mode5AttemptWords m5Attempt = {0, {255, 255}, 255, 0, 0};
