// Least bodies until the title menu's screens pick every match: with the
// preset pairing on (the whole-game tests), the main menu starts that pairing,
// two teams of the default data with the keyboard on the first side, through
// mode 5, as soon as it is entered.
#include "matchui/matchui.h"

#include "match/core/match.h"
#include "matchui/matchflow.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/matchprep.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

MmPresetPairing mmPreset = {0, 0, 1, 0, 1};
uint32_t mmPresetMatchesStarted;

void mmPresetPairingStart() {
    mmPresetMatchesStarted++;
    mtGameModeWord = 0;
    mtSetMatchVariant(0);
    mtMatchSetup.teamId[0] = mmPreset.home;
    mtMatchSetup.teamId[1] = mmPreset.away;
    mtMatchLength = mmPreset.length;
    // A full ground: the big crowd's sounds, both sides' supporters and their chants.
    mtMatchSetup.crowd[0] = 2;
    mtMatchSetup.crowd[1] = 1;
    mmMatchPairingPrepare();
    mmPadSideReset(0);
    if (!mmPreset.keyboardSide) mmPadSides[0].side = MM_SIDE_MIDDLE;
    mmPadConfigToMatch();
    mmPadSidesToControl(mmPadSides);
    PresentationFlag = 0;
    PreMatchFlowWord = 0;
    sysModeSet(0, SYS_MODE_5_MATCH_SHELL);
}

// The scene's frame-time scale, then the resident motion set (slot 0), once, at the data start.
void mtMatchResStart() {
    objSceneReset();
    resLoad(0);
}
void mtMatchResStep() {}

void mmPresetReset() {
    mmPreset = MmPresetPairing{0, 0, 1, 0, 1};
    mmPresetMatchesStarted = 0;
}
