// Least body until the team AI's shot choosers are built: no shot unless a
// test says so.
#include "match/teamai/shootangle.h"

int taiShootAngleAnswer;
int taiShootAngleCalls;

int taiTryShootAngle(int, uint32_t) {
    ++taiShootAngleCalls;
    return taiShootAngleAnswer;
}
