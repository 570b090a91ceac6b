// The edit mode's plain-kit setting the match's kit dressing asks for.
#include "match/core/match.h"
#include "save/save.h"

uint8_t svPlainKitSetting;

namespace {
constexpr uint32_t kEditGameMode = 10;
}  // namespace

int svPlainKitsWanted() { return mtGameModeWord == kEditGameMode && svPlainKitSetting == 1 ? 1 : 0; }
