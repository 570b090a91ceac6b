// Absences of squad players: the length in days of an injury-like absence,
// its class (0 none, 1 short, 2 long: 21 days or more), the rolls that set
// and shorten it, the abilities it costs, and the rule that keeps a side at
// seven usable players.
#pragma once
#include <cstdint>

struct SquadParamRecord;
struct PersonRecord;

constexpr int TAI_LONG_ABSENCE_DAYS = 21;
constexpr int TAI_MIN_PLAYERS = 7;  // a side never drops below this many usable players

uint16_t taiAbsenceDays(const SquadParamRecord* record, int remainingOnly);
int taiGetInjuryClass(const SquadParamRecord* record, int remainingOnly);
int taiGetInjuryClassFull(const SquadParamRecord* record);
int taiIsSevereInjury(const SquadParamRecord* record);
uint16_t taiAbsenceDaysFull(const SquadParamRecord* record);
uint16_t taiAbsenceDaysDiv5(const SquadParamRecord* record);
int taiLevelForDays(const SquadParamRecord* record, int days, int flag);
void taiRollAbsenceCategory(SquadParamRecord* record, int useSystemRandom);
uint16_t taiCapAbsenceUnder21(SquadParamRecord* record);
void taiRerollAbsenceKind(int mode, int useSystemRandom, int foulPerson, SquadParamRecord* record);
void taiRerollAbsenceKindFor(SquadParamRecord* record, int useSystemRandom, int mode);
int taiAbsenceStatus(const SquadParamRecord* record, int force);
int taiAbsenceIconId(const SquadParamRecord* record, int which);
void taiAbsenceClearFlags(int side, int slot, int what);
void taiAbsenceResetAll();
void taiAbsenceClearMatchFlags();
void taiAbsenceSetHealed(SquadParamRecord* record, int n);

int taiCountUsableOnPitch(int side);
int taiInjuryLeaveRoll(const SquadParamRecord* record, int side);
int taiInjuryMayPlayOn(int person);
void taiApplyAbsenceToAbilities(int side, int slot);
void taiApplyAbsenceToAbilitiesP(int person);
void taiPlayerLeavesPitch(int side, int slot, int human, int keeperSlot);
void taiPlayerLeavesPitchP(int person);
int taiLeaveIfLongAbsence(int side, int slot);
int taiLeaveIfLongAbsenceP(int person);
void taiKeepSevenPlayers(int matchOver, int useSubs);
