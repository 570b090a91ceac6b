// Least body until the stadium attribute table is registered by the
// database: every flag byte reads 0 unless a test set it.
#include "match/core/stadiumbytes.h"

namespace {
constexpr uint32_t kStadiums = 64;
uint8_t gFlag[kStadiums];
}  // namespace

uint8_t sysStadiumByte3(uint32_t stadium) { return stadium < kStadiums ? gFlag[stadium] : 0; }
void sysStadiumByte3InterimSet(uint32_t stadium, uint8_t value) {
    if (stadium < kStadiums) gFlag[stadium] = value;
}
