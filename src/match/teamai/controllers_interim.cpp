// Least bodies until the team AI is built: the upkeep of the pad control
// records that the control code relies on.
#include "match/control/padcontrol.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
bool switching(const PadControlRecord& r) { return r.controlMode != PAD_MODE_LOCKED; }
}  // namespace

// Joins the switching records of each team into a ring by index. Records 0 and 5 of one team point
// at each other; a locked record gets 255 and is passed over by the others.
void taiLinkControllerChains() {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        // A record without a team is skipped, so its link has to be cleared beforehand, as
        // plRefreshControllerSlots does.
        if (r.team == 255) continue;
        if (!switching(r)) {
            r.nextInChain = 255;
            continue;
        }
        r.nextInChain = uint8_t(k);  // its team's only switching record
        for (int step = 1; step < PAD_CONTROL_RECORDS; step++) {
            const int j = (k + step) % PAD_CONTROL_RECORDS;
            const PadControlRecord& o = PadControlRecords[j];
            if (o.team == r.team && switching(o)) {
                r.nextInChain = uint8_t(j);
                break;
            }
        }
    }
}

// The head is the lowest switching index of the team, or 255 when it has none.
void taiFindChainHeads() {
    for (int team = 0; team < 2; team++) {
        ControllerChainHead[team] = 255;
        for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
            if (PadControlRecords[k].team == team && switching(PadControlRecords[k])) {
                ControllerChainHead[team] = uint8_t(k);
                break;
            }
    }
}

void plRefreshControllerSlots() {
    for (PadControlRecord& r : PadControlRecords) {
        if (r.padSlot == PAD_SLOT_FREE) {
            // Clearing the team here is what keeps a free record out of both chain passes below.
            r.person = r.team = r.nextInChain = r.firstPerson = 255;
            r.switchRequest = r.holdCount = r.lockOut = 0;
        } else if (r.padSlot == PAD_SLOT_COMPUTER) {
            r.controlMode = PAD_MODE_NO_SETTING;
        } else {
            // Looked up for pad records only; a computer record keeps the firstPerson it had.
            r.firstPerson = uint8_t(taiTeamFirstPerson(r.team));
        }
    }
    // The chains come after the loop because they read the teams and modes it settles.
    plPadSlotsBindPersons();
    taiLinkControllerChains();
    taiFindChainHeads();
}

void taiSetPersonsCtrlMode() {
    // The default covers person 0 too, while the later passes touch 1 to 22 only.
    for (PersonRecord& p : mtPersons) p.controlByte = 1;
    bool padTeam[2] = {false, false}, lockedTeam[2] = {false, false};
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot == PAD_SLOT_FREE) continue;
        // If two records hold the same person, the later one decides his byte.
        if (r.person >= 1 && r.person <= 22) mtPersons[r.person].controlByte = r.padSlot < PAD_SLOT_COMPUTER ? 0 : 2;
        if (r.padSlot < PAD_SLOT_COMPUTER && r.team < 2) {
            padTeam[r.team] = true;
            if (!switching(r)) lockedTeam[r.team] = true;
        }
    }
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        // Only players no record holds still have 1. Their team's pad gives them 0, or 2 as soon
        // as one of its pads is locked.
        if (p.controlByte == 1 && p.team < 2 && padTeam[p.team]) p.controlByte = lockedTeam[p.team] ? 2 : 0;
    }
}

void taiSaveControllerBindings() {
    for (PadControlRecord& r : PadControlRecords) {
        r.bindPadSlot = r.padSlot;
        r.bindTeam = r.team;
        r.bindPerson = r.person;
        r.bindMode = r.controlMode;
    }
}

// Hands the person to the first switching pad of his team, or failing that to its first switching
// computer record. The record's previous person is overwritten; with no fitting record nothing
// changes.
void taiGiveToTeamController(int person) {
    if (person < 0 || person >= 23 || taiHasController(person)) return;
    const uint8_t team = mtPersons[person].team;
    int computer = -1;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        if (r.team != team || !switching(r)) continue;
        if (r.padSlot < PAD_SLOT_COMPUTER) {
            r.person = uint8_t(person);
            return;
        }
        // Kept as a fallback while the scan looks on for a pad.
        if (r.padSlot == PAD_SLOT_COMPUTER && computer < 0) computer = k;
    }
    if (computer >= 0) PadControlRecords[computer].person = uint8_t(person);
}
