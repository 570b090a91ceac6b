// Least bodies until the competitions are built: no scene plays; the mode hands back to the main menu; no match belongs to a competition, so the commentary speaks of a friendly and no user record is valid.
#include "modes/competition/competition.h"
#include "runtime/modestack.h"

void cerModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
int cerIsScenePlaying() { return 0; }

// No career league and no competition run yet: the database answers alone.
int cmpGetStateByte() { return 0; }
int cmpIsCareerMode() { return 0; }
int cmpDbUsesOwnAbilities(uint32_t) { return 1; }
int cmpFindExtraPlayer(uint32_t) { return -1; }
const AbilityBlock* cmpGetPlayerAbilities(uint32_t) { return nullptr; }
const AbilityBlock* cmpGetPlayerRecordData(uint32_t) { return nullptr; }
int cmpPairRatingById(uint32_t, uint32_t) { return 0; }
int cmpPairRatingWithGrowth(uint32_t, uint32_t) { return 0; }
int cmpGetCalendarMonth() { return 1; }

// Least bodies until the competitions are built: no scene plays; the mode hands back to the main menu; no match belongs to a competition, so the commentary speaks of a friendly and no user record is valid.
