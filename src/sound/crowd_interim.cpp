// Least bodies until the crowd engine lands: one code, one pattern per side; setting up only notes it.
#include "sound/crowd.h"

CrowdAnswers crowdAnswers;

uint32_t crowdGetCode() { return crowdAnswers.code; }
uint32_t crowdCodePatterns(uint32_t, int side) { return side == 0 || side == 1 ? crowdAnswers.pattern[side] : 0; }
int crowdTrigger(int n) {
    if (n != 2) {
        crowdAnswers.trigger = 1;
        return 0;
    }
    const int was = crowdAnswers.trigger;
    crowdAnswers.trigger = 0;
    return was;
}

namespace {
int gSetUp;
}
void crowdSetUp() { gSetUp = 1; }
int crowdIsSetUp() { return gSetUp; }
