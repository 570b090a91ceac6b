#include "match/teamai/injury.h"
#include "match/core/actionstates.h"

#include <cstring>

#include "match/actions/fall/downcalls.h"
#include "match/camera/records/records.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/registry.h"
#include "match/teamai/absence.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

IncidentSlotA taiIncidentA;
IncidentSlotB taiIncidentB;
uint8_t taiIncidentFlag3;

namespace {

constexpr uint32_t kFoulFallMotion = 682;  // the fall a foul starts
constexpr int kTreatmentKind = 2;          // the records' injury entry

int indexOf(const PersonRecord* p) { return int(p - mtPersons); }

uint32_t nowTick() { return recGetMatchTick(mtPeriod, mtRemainingTicks); }

bool lying(const PersonRecord& p) { return p.actionState == ACT_70_FOULED_PLAYER && p.actionStep == 12; }

bool ownsSlot(uint8_t person, uint8_t side, uint8_t slot, const PersonRecord* p) {
    return person == indexOf(p) && side == p->team && slot == p->squadSlot;
}

template <class Slot>
void activate(Slot& s, const PersonRecord* p) {
    s.active = 1;
    s.person = uint8_t(indexOf(p));
    s.side = p->team;
    s.slot = p->squadSlot;
}

SquadParamRecord* savedOwner(uint8_t side, uint8_t slot) {
    return side < 2 && slot < MT_SQUAD_SLOTS ? mtSquadRecord(side, slot) : nullptr;
}

// Level of a new injury from the score's second draw (hundredths).
int levelFromDraw(float y) {
    if (y < 0.5f) return 0;
    if (y < 1.0f) return 1;
    if (y < 2.0f) return 3;
    if (y < 3.0f) return 4;
    return 5;
}

bool sideLeads(int team) { return recGetTeamScore(team, 0) > recGetTeamScore(team ^ 1, 0); }

}  // namespace

void taiIncidentSave(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const SquadParamRecord* r = mtPersonSquad(p);
    if (!r) return;
    taiIncidentA.savedActive = taiIncidentB.savedActive = 1;
    taiIncidentA.savedPerson = taiIncidentB.savedPerson = uint8_t(indexOf(p));
    taiIncidentA.savedSide = taiIncidentB.savedSide = p->team;
    taiIncidentA.savedSlot = taiIncidentB.savedSlot = p->squadSlot;
    taiIncidentA.savedAbsence = mtAbsenceOf(r)->absence;
    taiIncidentA.savedKnockFlag = mtAbsenceOf(r)->knockFlag;
    taiIncidentA.savedInjuryMinute = mtAbsenceOf(r)->injuryMinute;
    taiIncidentA.savedInjuryTime = mtAbsenceOf(r)->injuryTime;
    taiIncidentB.savedIncidentTime = mtAbsenceOf(r)->incidentTime;
}

void taiIncidentRestoreA(int person) {
    SquadParamRecord* r = savedOwner(taiIncidentA.savedSide, taiIncidentA.savedSlot);
    if (!r) return;
    mtAbsenceOf(r)->absence = taiIncidentA.savedAbsence;
    mtAbsenceOf(r)->knockFlag = taiIncidentA.savedKnockFlag;
    mtAbsenceOf(r)->injuryMinute = taiIncidentA.savedInjuryMinute;
    mtAbsenceOf(r)->injuryTime = taiIncidentA.savedInjuryTime;
    taiApplyAbsenceToAbilitiesP(person);
}

void taiIncidentRestoreB(int) {
    SquadParamRecord* r = savedOwner(taiIncidentB.savedSide, taiIncidentB.savedSlot);
    if (r) mtAbsenceOf(r)->incidentTime = taiIncidentB.savedIncidentTime;
}

void taiIncidentStart(int person) {
    PersonRecord* p = mtPersonAt(person);
    taiIncidentSave(person);
    activate(taiIncidentA, p);
    activate(taiIncidentB, p);
    // The injury-pending record names him: the referee's knock step waits
    // on it and the lying player's state reads him as the one who is hurt.
    FouledPerson = uint8_t(indexOf(p));
    p->actionState = ACT_82_INJURY;
    p->actionStep = 0;
}

void taiIncidentEnd(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const bool down = p->actionState == ACT_20_STAGGER || p->actionState == ACT_70_FOULED_PLAYER || p->actionState == ACT_82_INJURY;
    if (down) return;
    bool ended = false;
    if (taiIncidentA.active && ownsSlot(taiIncidentA.person, taiIncidentA.side, taiIncidentA.slot, p)) {
        taiIncidentRestoreA(person);
        taiIncidentA.active = 0;
        ended = true;
    }
    if (taiIncidentB.active && ownsSlot(taiIncidentB.person, taiIncidentB.side, taiIncidentB.slot, p)) {
        taiIncidentRestoreB(person);
        taiIncidentB.active = 0;
        ended = true;
    }
    // His incident is over once he is up: the injury-pending record lets go
    // of him, so the referee's knock step may put the next player down.
    if (ended && !taiIncidentA.active && !taiIncidentB.active && FouledPerson == indexOf(p)) FouledPerson = 0;
}

void taiIncidentEndAll() {
    for (int i = 1; i <= 22; ++i) taiIncidentEnd(i);
}

int taiInjuryFromFoul(int person) {
    if (taiIncidentB.active) return 0;
    taiIncidentA.active = taiIncidentB.active = 0;
    PersonRecord* p = mtPersonAt(person);
    const int n = refInjury.offender == indexOf(p) ? 0 : 1;
    SquadParamRecord* r = mtPersonSquad(p);
    if (!r || mtGameModeWord == 5 || taiCountUsableOnPitch(p->team) <= TAI_MIN_PLAYERS || !InjurySetting) return 0;
    const bool falling = p->motion && p->motion->motionId == kFoulFallMotion;
    if (p->actionState != ACT_20_STAGGER && p->actionState != ACT_70_FOULED_PLAYER && !falling) return 0;

    taiIncidentSave(person);
    const int c = taiGetInjuryClassFull(r);
    const int b = mtAbsenceOf(r)->fatigue < 99 ? mtAbsenceOf(r)->fatigue : 99;
    // Resistance 0..2 lowers the offset; 3 resists as well as 2.
    static constexpr int kResistStep[4] = {2, 1, 0, 0};
    const int step = kResistStep[mtAbilityBits(r->ability, ABIL_H19_W2)] + c;
    const float e = step == 0 ? 0.0f : step == 1 ? 60.0f : 120.0f;
    const int32_t rnd = mtRandom(6);
    const int q = mtAbsenceOf(r)->impactBase / 3;
    const float score = (float(q + 300 * c + b + rnd) + e) * 100.0f * 0.0016930022f;
    mtRandom(10000);  // drawn and dropped
    int level = 0;
    if (mtRandom(int32_t(score)) > 5) level = levelFromDraw(float(mtRandom(int32_t(score * 10.0f))) * 0.01f);

    const uint16_t impact = n == 0 ? refInjury.offenderKnock : refInjury.victimKnock;
    if (impact == 0 && level > 1) level = 1;
    bool injured = level != 0 && level != 2 && c != 2 && (level > mtAbsenceOf(r)->absence.level || level == 5);
    if (injured) {
        taiRerollAbsenceKind(2, 0, n, r);
        mtAbsenceOf(r)->absence.level = level;
        const int rest = taiGetInjuryClass(r, 1);
        const bool keeper = p->formationPos == 0;
        if (c == 0 && rest > 0 && !(keeper && rest == 2)) {
            if (mtRandom(int32_t(taiAbsenceDaysFull(r))) == 0) {
                mtAbsenceOf(r)->absence.healedLevels = uint8_t(mtRandom(mtAbsenceOf(r)->absence.level));
                if (taiGetInjuryClass(r, 1) == taiGetInjuryClassFull(r)) mtAbsenceOf(r)->absence.healedLevels = 0;
            }
        }
        if (keeper && taiGetInjuryClassFull(r) == 2) mtAbsenceOf(r)->absence.healedLevels = 0;
        mtAbsenceOf(r)->injuryMinute = uint8_t(recGetMatchMinute());
        mtAbsenceOf(r)->injuryTime = nowTick();
        mtAbsenceOf(r)->knockFlag = 0;
        taiApplyAbsenceToAbilitiesP(person);
        if (taiGetInjuryClass(r, 1) >= 1) {
            activate(taiIncidentA, p);
            activate(taiIncidentB, p);
            // The injury record names him: the lying player's state reads
            // him as the one who is hurt and lets him stay down.
            FouledPerson = uint8_t(indexOf(p));
        }
    } else if (c == 0) {
        // A knock: a side that leads stays down more often, a player with
        // the play-acting trait more often still.
        const int k = sideLeads(p->team) ? 5 * ((mtAbilityBits(r->ability, ABIL_J30_FLAG)) ? 2 : 3) : 30;
        if (mtRandom(k) == 0) activate(taiIncidentB, p);
    }
    mtAbsenceOf(r)->incidentTime = nowTick();
    return taiIncidentB.active || injured ? 1 : 0;
}

int taiLieDownCheck(int person) {
    struct FallFrame {
        uint16_t motion;
        uint8_t frame;  // where the player reaches the ground
    };
    static constexpr FallFrame kFalls[] = {{388, 18}, {595, 10}, {596, 26}, {670, 2}, {901, 0}};
    PersonRecord* p = mtPersonAt(person);
    const MotionCtrl* m = p->motion;
    for (const FallFrame& f : kFalls) {
        if (!m || m->motionId != f.motion) continue;
        if (!sysMotionIsAtFrame(m, float(f.frame))) {
            if (m->frame < float(f.frame)) return 0;
            taiIncidentEnd(person);
            return 0;
        }
        // Lying injured is a scene state: without the scene that gets him up
        // again he would lie there for the rest of the match.
        if (p->actionState != ACT_70_FOULED_PLAYER && scrStateWordInstalled(scrStateWord(ACT_70_FOULED_PLAYER))) {
            p->actionState = ACT_70_FOULED_PLAYER;
            p->actionStep = 0;
            return 1;
        }
        taiIncidentEnd(person);
        // Without that scene a stagger that ended lying (901) would restart
        // its lying motion for ever: he lies down as after any fall and gets
        // up when his lying time has run.
        if (f.motion == 901 && p->actionState == ACT_20_STAGGER) {
            actEnterDown(person);
            return 1;
        }
        return 0;
    }
    taiIncidentEnd(person);
    return 0;
}

int taiQueueTreatment(int person, int which) {
    const PersonRecord* p = mtPersonAt(person);
    const SquadParamRecord* r = mtPersonSquad(p);
    StoppageEntry* e = recAllocStoppageEntry();
    if (!e || !r) return 0;
    e->kind = kTreatmentKind;
    e->captureWanted = 1;
    e->person = uint8_t(indexOf(p));
    e->side = p->team;
    e->slot = p->squadSlot;
    e->value = which == 0 ? mtAbsenceOf(r)->injuryTime : which == 1 ? mtAbsenceOf(r)->incidentTime : 0;
    e->countdown = uint32_t(2.0f * (float(mtFramesPerSecond) * 4.0f / 3.0f) + 1.0f);
    return 1;
}

int taiMaskPlayersInState70() {
    int mask = 0;
    for (int i = 1; i <= 22; i++)
        if (lying(mtPersons[i])) mask |= 1 << (i - 1);
    return mask;
}

int taiLyingSides(int person, uint32_t mask) {
    constexpr uint32_t kSideA = 0x7ffu, kSideB = 0x7ffu << 11;
    const bool sideA = indexOf(mtPersonAt(person)) <= 11;
    const uint32_t own = sideA ? kSideA : kSideB, other = sideA ? kSideB : kSideA;
    return ((mask & own) ? 1 : 0) + ((mask & other) ? 2 : 0);
}

int taiLyingSidesNow(int person) { return taiLyingSides(person, uint32_t(taiMaskPlayersInState70())); }

int32_t taiLyingFrames(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const SquadParamRecord* r = mtPersonSquad(p);
    if (!lying(*p) || !r) return -1;
    return int32_t(nowTick() - mtAbsenceOf(r)->incidentTime);
}

void taiSetIncidentTime(int person, uint32_t tick) {
    SquadParamRecord* r = mtPersonSquad(mtPersonAt(person));
    if (r) mtAbsenceOf(r)->incidentTime = tick;
}

void taiInjurySlotsClear() { taiIncidentA.active = taiIncidentB.active = taiIncidentFlag3 = 0; }

// The victim gets up injured: the saved copies of his incident slots take the
// injury the foul wrote into his squad record, so that restoring them can no
// longer undo it. Nothing for a person whose incident the slots do not hold.
void taiStoreInjury(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (!taiIncidentA.savedActive || !ownsSlot(taiIncidentA.savedPerson, taiIncidentA.savedSide, taiIncidentA.savedSlot, p))
        return;
    const SquadParamRecord* r = mtPersonSquad(p);
    if (r) taiIncidentA.savedAbsence = mtAbsenceOf(r)->absence;
}

// The words that follow the absence record: the knock flag, the injury's
// minute and tick, and the incident's tick.
void taiStoreInjuryExtra(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const SquadParamRecord* r = mtPersonSquad(p);
    if (!r) return;
    const SquadAbsenceState* a = mtAbsenceOf(r);
    if (taiIncidentA.savedActive && ownsSlot(taiIncidentA.savedPerson, taiIncidentA.savedSide, taiIncidentA.savedSlot, p)) {
        taiIncidentA.savedKnockFlag = a->knockFlag;
        taiIncidentA.savedInjuryMinute = a->injuryMinute;
        taiIncidentA.savedInjuryTime = a->injuryTime;
    }
    if (taiIncidentB.savedActive && ownsSlot(taiIncidentB.savedPerson, taiIncidentB.savedSide, taiIncidentB.savedSlot, p))
        taiIncidentB.savedIncidentTime = a->incidentTime;
}

// His abilities follow the injury he now carries.
void taiApplyInjury(int person) { taiApplyAbsenceToAbilitiesP(person); }

int taiCarriedKnock(int person, uint32_t* takenTick) {
    if (person < 1 || person > 22) return 0;
    const SquadParamRecord* r = mtPersonSquad(mtPerson(uint32_t(person)));
    if (!r || !r->usable || !sqGetStatusByte(r)) return 0;
    *takenTick = mtAbsenceOf(r)->injuryTime;
    return 1;
}
