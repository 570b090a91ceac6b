// Line marking of behaviour 43: the defenders holding the line share out the
// attackers threatening it, one band of the pitch width each, and each pulls
// his shape point toward the attacker in his own band.
#pragma once
#include <cstdint>

constexpr int LINE_BANDS = 10;
struct LineBand {
    uint8_t person;  // 0 empty
    int16_t zLow, zHigh;
};
// Rebuilt by every call; the marked attacker lives in the member's plan word.
extern LineBand LineBandTable[LINE_BANDS];

// Reshapes the person's defending shape point (aiPointX/aiPointZ) for the
// line and keeps the chosen attacker in its plan word (0 none).
void aiLineMarkAdjust(int person);
