// Least body until the shoot-out is built.
#include "match/core/shootout.h"


void mtShootoutStep() {}

uint8_t mtShootoutResult = 255;
namespace {
uint8_t gSkip;
}
void mtShootoutSetSkip(uint8_t v) { gSkip = v; }
uint8_t mtShootoutGetSkip() { return gSkip; }
