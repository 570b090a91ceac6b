// Least bodies until the records keep the rule settings of a match: the
// settings as the reset leaves them, open for tests to change.
#include "match/camera/rulesettings.h"

#include <cstring>

uint8_t SideRuleSettings[2][7] = {{3, 1, 1, 1, 0, 255, 255}, {3, 1, 1, 1, 0, 255, 255}};

void recResetRuleSettings() {
    for (uint8_t* s : SideRuleSettings) {
        const uint8_t reset[7] = {3, 1, 1, 1, 0, 255, 255};
        std::memcpy(s, reset, 7);
    }
}

namespace {
bool valid(int side) { return side == 0 || side == 1; }
}  // namespace

int recRuleUsesLevels(int side) {
    if (!valid(side)) return 0;
    const int mode = SideRuleSettings[side][0] & 7;
    const int wide = SideRuleSettings[0][0] >> 6;
    return mode == 0 || mode == 1 || (wide >= 1 && wide <= 3);
}
int recRuleLevelA(int side) { return valid(side) ? SideRuleSettings[side][2] : 1; }
int recRuleLevelB(int side) { return valid(side) ? SideRuleSettings[side][3] : 1; }
int recRuleHoldOutCount(int side) { return valid(side) ? SideRuleSettings[side][4] : 0; }
int recRuleHoldOutFirst(int side) { return valid(side) ? SideRuleSettings[side][5] : 255; }
int recRuleMustStart(int side) { return valid(side) ? SideRuleSettings[side][6] : 255; }
