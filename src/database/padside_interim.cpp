// Least body until the system data places the pad side settings: eight plain
// records of level 1 (a player who switches), option 0, configuration 0, slot 0.
#include "database/padside.h"

namespace {
constexpr uint8_t kDefault[DB_PAD_SIDE_SETTING_BYTES] = {1, 0, 0, 0};
uint8_t gSettings[8][DB_PAD_SIDE_SETTING_BYTES] = {
    {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
};
}  // namespace

uint8_t* dbGetPadSideSettings(uint32_t n) { return n < 8 ? gSettings[n] : nullptr; }
void dbPadSideSettingsReset() {
    for (auto& s : gSettings)
        for (int i = 0; i < DB_PAD_SIDE_SETTING_BYTES; i++) s[i] = kDefault[i];
}
