// Least bodies until mode five keeps its option record: the five options are
// plain storage here (storing time 0 stores 60) and no running practice is
// told of them; the level is byte 1 of the match settings, the match's
// computer level and the match set-up's level byte.
#include "modes/modefive/options.h"

#include "database/database.h"
#include "match/core/level.h"
#include "match/core/setupbytes.h"

namespace {
struct OptionRecord {
    uint32_t switch1, switch2, choice1;
    uint16_t time;
    uint32_t choice2;
};
OptionRecord gOptions{0, 0, 0, M5_TIME_DEFAULT, 0};
uint8_t gLevelWithoutSettings;
constexpr int kLevelByte = 1;  ///< of the match settings record

uint8_t* levelByte() {
    uint8_t* settings = dbGetMatchSettingsRecord();
    return settings ? settings + kLevelByte : &gLevelWithoutSettings;
}
}  // namespace

uint32_t m5GetLevel() { return *levelByte(); }
void m5SetLevel(uint32_t level) {
    *levelByte() = uint8_t(level);
    LevelSetting = uint8_t(level);
    mtSetupLevelByte = uint8_t(level);  // the match set-up keeps the practice's level
}
uint32_t m5GetSwitch1() { return gOptions.switch1; }
void m5SetSwitch1(uint32_t on) { gOptions.switch1 = on; }
uint32_t m5GetSwitch2() { return gOptions.switch2; }
void m5SetSwitch2(uint32_t on) { gOptions.switch2 = on; }
uint32_t m5GetChoice1() { return gOptions.choice1; }
void m5SetChoice1(uint32_t value) { gOptions.choice1 = value; }
uint32_t m5GetChoice2() { return gOptions.choice2; }
void m5SetChoice2(uint32_t value) { gOptions.choice2 = value; }
uint16_t m5GetTimeValue() { return gOptions.time; }
void m5SetTimeValue(uint16_t frames) { gOptions.time = frames ? frames : M5_TIME_DEFAULT; }

void m5OptionsInterimReset() {
    gOptions = OptionRecord{0, 0, 0, M5_TIME_DEFAULT, 0};
    gLevelWithoutSettings = 0;
}
