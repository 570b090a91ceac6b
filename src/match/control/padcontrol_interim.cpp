// Least body until player control is built: the records and a reset that
// frees them all.
#include "match/control/padcontrol.h"

PadControlRecord PadControlRecords[PAD_CONTROL_RECORDS];

void plPadControlReset() {
    for (PadControlRecord& r : PadControlRecords) {
        r = PadControlRecord{};
        r.padSlot = r.team = r.nextInChain = 255;
        r.controlMode = 9;
        r.firstPerson = r.person = r.savedPerson = 255;
        r.bindPadSlot = r.bindTeam = r.bindPerson = 255;
    }
}
