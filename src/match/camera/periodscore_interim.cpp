// Least body until the score records keep goals by period: tests set them.
#include "match/camera/periodscore.h"

uint8_t recInterimPeriodScore[2][4];

int32_t recGetPeriodScore(int team, int period) {
    if (period < 0 || period > 3) return 0;
    return recInterimPeriodScore[team & 1][period];
}
