// Least body until the gauge display lands: the gauge never holds a pass back.
#include "match/camera/passpower.h"

int actChargePassPower(int) { return 0; }
