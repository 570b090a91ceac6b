// Least body: nobody counted.
#include "match/camera/pending_plan1.h"

int recOpenLaneCount(int, int, uint8_t* outFlags) {
    if (outFlags) *outFlags = 0;
    return 0;
}
