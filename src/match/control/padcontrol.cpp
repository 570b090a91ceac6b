// Pad control records: binding of locked records and the control queries.
#include "match/control/padcontrol.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/command/command.h"  // CMD_STAY

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// Holds the eight records that tie a pad, or the computer, to a person, and answers who controls
// whom. The reset comes first, then locked records are bound to the roster player they name, and
// after that the queries scan the records. Most queries share firstController, so when two records
// name one person the lower index speaks for him. Some answers also depend on the ball holder and
// on the side's active pair, which are kept elsewhere.
PadControlRecord PadControlRecords[PAD_CONTROL_RECORDS];
uint8_t ControllerChainHead[2] = {255, 255};
uint8_t KickerControllerSaved = 255;
uint8_t PersonSwitchCooldown[22];
uint8_t PersonSwitchCooldownOwner[22];
uint8_t TeamSwitchPressCount[2];

namespace {

// The on-ball action state whose holder keeps control in the hand-over rule.

bool isPlayer(int person) { return person >= 1 && person <= 22; }
// A person byte: 255 is read as person 1, others modulo 23.
int personIndex(uint8_t n) { return n == 255 ? 1 : n % 23; }
uint8_t teamOf(int person) { return mtPerson(uint32_t(person))->team; }

// The first record controlling the person, -1 none; free records never do.
int firstController(int person, bool padOnly) {
    // Keeps 0 and the 255 of an unbound record from matching each other.
    if (!isPlayer(person)) return -1;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        const PadControlRecord& r = PadControlRecords[k];
        if (r.padSlot == PAD_SLOT_FREE || r.person != person) continue;
        if (padOnly && r.padSlot >= PAD_SLOT_COMPUTER) continue;
        return k;
    }
    return -1;
}

// Indexed by the person's side, not his team.
uint8_t activePairFirst(int person) { return taiSideActivePair[mtPerson(uint32_t(person))->side & 1][0]; }
uint8_t activePairSecond(int person) { return taiSideActivePair[mtPerson(uint32_t(person))->side & 1][1]; }

}  // namespace

void plPadControlReset() {
    for (PadControlRecord& r : PadControlRecords) {
        // Zero is a real value for the slot, team, chain link and mode (locked), so the free
        // markers must be written after the clearing.
        r = PadControlRecord{};
        r.padSlot = r.team = r.nextInChain = 255;
        r.controlMode = PAD_MODE_NO_SETTING;
        r.firstPerson = r.person = r.savedPerson = 255;
        r.bindPadSlot = r.bindTeam = r.bindPerson = 255;
    }
    ControllerChainHead[0] = ControllerChainHead[1] = 255;
    KickerControllerSaved = 255;
    for (int i = 0; i < 22; i++) {
        PersonSwitchCooldown[i] = 0;
        PersonSwitchCooldownOwner[i] = 255;
    }
    TeamSwitchPressCount[0] = TeamSwitchPressCount[1] = 0;
}

// Teams hold persons 1..11 and 12..22 and trade blocks on the end swap: team 0 starts at 1, or at
// 12 when swapped, and team 1 at the other.
int taiTeamFirstPerson(int team) {
    const int b = mtEndSwap & 1;
    return team == 0 ? 11 * b + 1 : 12 - 11 * b;
}

bool taiBindLockedController(int record) {
    if (record < 0 || record >= PAD_CONTROL_RECORDS) return false;
    PadControlRecord& r = PadControlRecords[record];
    // Switching and computer-run records are left untouched, so false does not always mean the
    // person was cleared.
    if (r.controlMode != PAD_MODE_LOCKED || r.padSlot == PAD_SLOT_COMPUTER) return false;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = &mtPersons[i];
        // Matches by squad slot among persons whose motion is active; if none fits, the record is
        // unbound below rather than left on its old person.
        if (p->team != r.team || !mtMotionActive(p) || p->squadSlot != r.rosterSlot) continue;
        r.person = uint8_t(i);
        r.firstPerson = uint8_t(taiTeamFirstPerson(r.team));
        return true;
    }
    r.person = r.firstPerson = 255;
    return false;
}

void plPadSlotsBindPersons() {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) taiBindLockedController(k);
}

void taiClearControllerPerson(int record) {
    if (record < 0 || record >= PAD_CONTROL_RECORDS) return;
    // The pad, team and mode stay, so the record can be bound again.
    PadControlRecords[record].person = PadControlRecords[record].firstPerson = 255;
}

bool taiHasController(int person) { return firstController(person, false) >= 0; }
bool taiHasActiveController(int person) { return firstController(person, true) >= 0; }
// Returns the record's index, not its pad slot.
uint8_t taiActiveControllerOf(int person) {
    const int k = firstController(person, true);
    return k < 0 ? 255 : uint8_t(k);
}

// The first of the active pair counts even without a record, and a computer-run record counts as
// well.
bool taiIsHumanControlled(int person) {
    if (!isPlayer(person)) return false;
    return activePairFirst(person) == person || taiHasController(person);
}

// 0 is no control, 1 switching control, 2 a locked record. The order matters: the ball holder
// gives 1 before any record is looked at, even if his is locked.
int taiGetControlState(int person) {
    if (!isPlayer(person)) return 0;
    if (BallHolder == person) return 1;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controlByte == 1 && activePairFirst(person) == person) return 1;
    if (p->controlByte == 2) return 0;
    const int k = firstController(person, false);
    if (k < 0) return 0;
    return PadControlRecords[k].controlMode == PAD_MODE_LOCKED ? 2 : 1;
}

bool taiIsSwitchMode1Controlled(int person) {
    const int k = firstController(person, true);
    return k >= 0 && PadControlRecords[k].controlMode == 1;
}

bool taiIsLockedControlled(int person) {
    const int k = firstController(person, true);
    return k >= 0 && PadControlRecords[k].controlMode == PAD_MODE_LOCKED;
}

// An uncontrolled player gets the head of his team's chain; a locked record gives 255, since it
// must not move to someone else.
uint8_t taiControllerForSwitch(int person) {
    const int k = firstController(person, false);
    if (k < 0) return isPlayer(person) ? ControllerChainHead[teamOf(person) & 1] : 255;
    return PadControlRecords[k].controlMode == PAD_MODE_LOCKED ? 255 : uint8_t(k);
}

// Just the first record is compared, so a second one on the same person goes unnoticed.
bool taiControlledByOther(int person, int record) {
    const int k = firstController(person, false);
    return k >= 0 && k != record;
}

int taiCountTeamControllers(int team, int extra) {
    int n = 0;
    for (const PadControlRecord& r : PadControlRecords) {
        // With extra 0 pads 0..7 count; 1 also lets in computer-run records.
        if (r.team >= 255 || r.padSlot > 7 + extra) continue;
        // The team comes from the controlled person, not from the record.
        if (mtPerson(r.person)->team == team) n++;  // 255 reads as person 1
    }
    return n;
}

bool taiMayPassControl(int person) {
    if (!taiHasController(person)) return false;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t first = activePairFirst(person), second = activePairSecond(person);
    const bool a = taiTeamLacksBall(person) != 0;
    const bool nobodyOrSelf = BallHolder == 0 || BallHolder == person;
    const bool secondIdle = second == 255 || mtPerson(second)->actionState != ACT_11_PASS_RECEIVER;
    const bool b = nobodyOrSelf && (p->actionState == ACT_11_PASS_RECEIVER || mtBall->touchKind != 1 ||
                                    (first == person && secondIdle));
    // A teammate on the ball makes both conditions false, and control may pass.
    if (!a && !b) return true;
    // Otherwise the ball must be loose and the active player, someone else, must have a
    // controller; a first of 255 is looked up as person 1.
    return BallHolder == 0 && first != person && taiHasController(personIndex(first));
}

bool taiIsReadyToAct(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtMotionActive(p)) return false;
    switch (p->actionState) {
    case ACT_17_DOWN_GET_UP: case ACT_20_STAGGER: case ACT_70_FOULED_PLAYER: case ACT_82_INJURY: case ACT_255_INACTIVE: return false;
    default: return true;
    }
}

int plPadPersonHoldsBack(int person) {
    // Computer-run records don't count here, so their persons never hold back.
    if (!taiHasActiveController(person)) return 0;
    return (mtPerson(uint32_t(person))->heldWord & CMD_STAY) ? 1 : 0;
}
