// Injury incidents: whether a player brought down by a foul is injured or
// knocked, the two save slots that hold his absence state while he lies on
// the pitch, the treatment stoppage, and who lies injured.
#pragma once
#include <cstdint>

#include "match/core/squad.h"

// Slot A holds an injury, slot B a knock; each keeps one incident.
struct IncidentSlotA {
    uint8_t active, person, side, slot;
    uint8_t savedActive, savedPerson, savedSide, savedSlot;
    AbsenceRecord savedAbsence;
    uint8_t savedKnockFlag;
    uint8_t savedInjuryMinute;
    uint32_t savedInjuryTime;
};
struct IncidentSlotB {
    uint8_t active, person, side, slot;
    uint8_t savedActive, savedPerson, savedSide, savedSlot;
    uint32_t savedIncidentTime;
};
extern IncidentSlotA taiIncidentA;
extern IncidentSlotB taiIncidentB;
extern uint8_t taiIncidentFlag3;  // the third incident flag the match set-up clears

int taiInjuryFromFoul(int person);
void taiIncidentSave(int person);
void taiIncidentRestoreA(int person);
void taiIncidentRestoreB(int person);
void taiIncidentStart(int person);
void taiIncidentEnd(int person);
void taiIncidentEndAll();
int taiLieDownCheck(int person);
int taiQueueTreatment(int person, int which);
int taiMaskPlayersInState70();
int taiLyingSides(int person, uint32_t mask);
int taiLyingSidesNow(int person);
int32_t taiLyingFrames(int person);
void taiSetIncidentTime(int person, uint32_t tick);
void taiInjurySlotsClear();
// A victim getting up injured: the slots' saved copies take the injury (and
// its following words), so no restore undoes it; then his abilities follow it.
void taiStoreInjury(int person);
void taiStoreInjuryExtra(int person);
void taiApplyInjury(int person);
