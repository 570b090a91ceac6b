/*
 * Chooses a competition's title by game mode: a custom name record, the type's own name or one
 * fixed text, with a blank in place of a null result. The call for the current game feeds the
 * match's mode and competition values through the same choice.
 */
#include "ui/comptitle.h"

#include "database/tables.h"
#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "ui/textpack.h"

namespace {
// Game modes whose competitions carry a custom name, and mode five's.
constexpr uint32_t kLeagueMode = 1, kCupMode = 2, kCareerMode = 4, kModeFive = 14;
constexpr uint32_t kByteMask = 255;
const char kBlank[] = " ";
}  // namespace

const char* cmpGetTitleText(uint32_t gameMode, uint32_t type, uint32_t variant) {
    const char* text = nullptr;
    if (gameMode == kLeagueMode || gameMode == kCupMode || gameMode == kCareerMode) {
        const int record = cmpNameRecordOfType(int(type), int(variant));
        text = record != int(CMP_NO_CUSTOM_NAME) ? dbGetCustomNameText2(uint32_t(record)) : cmpGetCompName(int(type));
    } else if (gameMode == kModeFive) {
        text = cmpGetCompName(int(type));
    } else {
        text = sprTextGet(CMP_TITLE_OTHER_TEXT);
    }
    return text ? text : kBlank;
}

const char* cmpGetCurrentTitleText() {
    // The mask keeps the low byte of each value, so -1 would be passed on as 255.
    return cmpGetTitleText(mtGameModeWord, uint32_t(cmpGetCompType()) & kByteMask,
                           uint32_t(cmpGetByte101082()) & kByteMask);
}
