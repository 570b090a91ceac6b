// Least bodies until match presentation is built: the slots are empty and the
// presenter data is ready once asked for.
#include "matchui/presenter.h"

PresenterSlot PresenterSlotTable[HUD_PRESENTER_SLOTS];
HudPresenterInterim hudPresenterInterim;

// Empties the slots and the state, then sets the data ready; that mark comes last because the
// clearing would wipe it.
void hudPresenterInterimReset() {
    for (PresenterSlot& s : PresenterSlotTable) s = PresenterSlot{};
    hudPresenterInterim = HudPresenterInterim{};
    hudPresenterInterim.dataReady = 1;
}

int hudPresenterSlot1Off() { return hudPresenterInterim.slot1Off; }
uint32_t hudPresenterKind() { return hudPresenterInterim.kind; }
uint32_t hudPresenterChoiceRefresh() {
    if (hudPresenterInterim.choice >= 16) hudPresenterInterim.choice = 0;
    return hudPresenterInterim.choice;
}
// Until a release, a second call changes nothing: after 5 and then 7, dataArgument is still 5.
void hudPresenterDataPrepare(uint32_t argument) {
    if (hudPresenterInterim.dataStarted) return;
    hudPresenterInterim.dataStarted = 1;
    hudPresenterInterim.dataArgument = argument;
}
// The data counts as ready only once it was asked for: with dataStarted 0 this gives 0 even while
// dataReady is 1.
int hudPresenterDataStep() { return hudPresenterInterim.dataStarted && hudPresenterInterim.dataReady ? 1 : 0; }
void hudPresenterDataRelease() {
    if (!hudPresenterInterim.dataStarted) return;
    hudPresenterInterim.dataStarted = 0;
    hudPresenterInterim.releases++;
}
