/*
 * Turns an injury's kind, category and level into days of absence, sorts the days into none, short
 * and long, and decides from that who leaves the pitch. Days are not stored: each query works them
 * out from the absence record behind the squad record, so the functions that redraw kind or
 * category, lower the level or set healedLevels change later answers. Leaving the pitch clears the
 * player's usable flag, which lowers the count that the leave roll and taiKeepSevenPlayers compare
 * with TAI_MIN_PLAYERS.
 */
#include "match/teamai/absence.h"

#include <cstdlib>
#include <cstring>

#include "match/camera/records/periodcalls.h"
#include "match/camera/records/records.h"
#include "match/control/abilities.h"
#include "match/control/padcontrol.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/manager/subquery.h"
#include "modes/teamsetup/teamsetup.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"

namespace {

constexpr int kKinds = 18, kCategories = 6, kLevels = 6;

// Days of absence by category and level.
constexpr uint8_t kDays[kCategories][kLevels] = {
    {0, 0, 0, 2, 5, 10},  {0, 0, 0, 2, 5, 10},  {0, 0, 0, 5, 15, 30},
    {0, 0, 0, 7, 20, 60}, {0, 0, 0, 10, 30, 90}, {0, 0, 0, 30, 90, 180},
};

// Length factor by kind (single precision, as the day counts are worked out).
constexpr float kKindFactor[kKinds] = {0.9f, 0.9f, 1.2f, 0.9f, 1.0f, 1.8f, 1.1f, 1.1f, 1.1f,
                                       1.1f, 1.1f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 0.9f};

struct CategoryRoll {
    uint8_t count;
    uint8_t category[5];
    uint8_t weight[5];
};
// Rows for kinds 0..6. Kinds 7..17 have no row of their own and roll on the
// widest one (kind 6's), so every kind can be redrawn to a shorter absence.
constexpr CategoryRoll kRoll[7] = {
    {4, {0, 2, 4, 5}, {15, 6, 3, 1}},        {4, {0, 1, 2, 5}, {15, 15, 6, 1}},
    {4, {0, 2, 4, 5}, {15, 6, 3, 1}},        {4, {0, 1, 2, 5}, {15, 15, 6, 1}},
    {4, {0, 1, 2, 3}, {15, 15, 6, 5}},       {4, {0, 2, 4, 5}, {15, 6, 3, 1}},
    {5, {0, 1, 2, 3, 5}, {15, 15, 6, 5, 1}},
};

// The redraws stop long before this; a cap keeps a bad record from looping.
constexpr int kMaxRedraws = 1000;

uint16_t daysAt(const SquadParamRecord* r, int level) {
    const AbsenceRecord& a = mtAbsenceOf(r)->absence;
    if (a.kind < 0 || a.kind >= kKinds || a.category < 0 || a.category >= kCategories) return 0;
    if (level < 0 || level >= kLevels) return 0;
    // The fraction is cut off: category 0, level 4, kind 0 gives 5 * 0.9 = 4.5, so 4 days. Levels
    // 0 to 2 have no days in any category, and a kind, category or level out of range also answers
    // 0.
    return uint16_t(float(kDays[a.category][level]) * kKindFactor[a.kind]);
}

int classOf(uint16_t days) { return days == 0 ? 0 : days < TAI_LONG_ABSENCE_DAYS ? 1 : 2; }

int32_t draw(int32_t n, int useSystemRandom) {
    return useSystemRandom ? int32_t(sysRandom(uint16_t(n))) : mtRandom(n);
}

// Online both peers roll who leaves the pitch on the generator they share.
int32_t leaveDraw(int32_t n) { return netIsActive() ? int32_t(netSyncRandom(uint32_t(n))) : mtRandom(n); }

bool sideHasPad(int side) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < PAD_SLOT_COMPUTER && r.team == side) return true;
    return false;
}

// The 22 persons are the players on the pitch, eleven per team.
bool onPitchOf(int side, const PersonRecord& p) { return p.team == side; }

// Drops entry k, keeping the order of the others.
void removeAt(SquadParamRecord** list, int& n, int k) {
    for (int i = k; i + 1 < n; ++i) list[i] = list[i + 1];
    n--;
}

}  // namespace

uint16_t taiAbsenceDays(const SquadParamRecord* record, int remainingOnly) {
    if (!record) return 0;
    int level = mtAbsenceOf(record)->absence.level;
    if (remainingOnly) {
        // Healing moves down the level row instead of taking off single days: category 5, kind 4,
        // level 5 is 180 days, and one healed level leaves 90.
        level -= mtAbsenceOf(record)->absence.healedLevels;
        if (level < 0) level = 0;
    }
    return daysAt(record, level);
}

int taiGetInjuryClass(const SquadParamRecord* record, int remainingOnly) {
    return classOf(taiAbsenceDays(record, remainingOnly));
}
int taiGetInjuryClassFull(const SquadParamRecord* record) { return taiGetInjuryClass(record, 0); }
int taiIsSevereInjury(const SquadParamRecord* record) { return record && mtAbsenceOf(record)->absence.level == 2 ? 1 : 0; }
uint16_t taiAbsenceDaysFull(const SquadParamRecord* record) { return taiAbsenceDays(record, 0); }
uint16_t taiAbsenceDaysDiv5(const SquadParamRecord* record) { return uint16_t(taiAbsenceDaysFull(record) / 5); }

int taiLevelForDays(const SquadParamRecord* record, int days, int flag) {
    if (days == 0) return flag > 0 ? 2 : 0;
    // Finds the lowest level that covers the days: category 2 with kind 4 has 5, 15 and 30, so 10
    // days give level 4. A null record, or more days than the row holds, gives 5.
    for (int level = 3; level <= 5; ++level)
        if (record && daysAt(record, level) >= days) return level;
    return 5;
}

void taiRollAbsenceCategory(SquadParamRecord* record, int useSystemRandom) {
    if (!record || mtAbsenceOf(record)->absence.kind < 0 || mtAbsenceOf(record)->absence.kind >= kKinds) return;
    const CategoryRoll& row = kRoll[mtAbsenceOf(record)->absence.kind < 7 ? mtAbsenceOf(record)->absence.kind : 6];
    int32_t sum = 0;
    for (int i = 0; i < row.count; ++i) sum += row.weight[i];
    const int32_t d = draw(sum, useSystemRandom);
    int32_t run = 0;
    for (int i = 0; i < row.count; ++i) {
        run += row.weight[i];
        // Kind 0 has weights 15, 6, 3 and 1, sum 25. A draw of 22 passes 15 and 21 and stops at
        // 24, giving category 4.
        if (run > d) {
            mtAbsenceOf(record)->absence.category = row.category[i];
            return;
        }
    }
}

// Shortens the record in place. The level goes down to 3 first, so category 5 with kind 4 can go
// 180, 90, 30 days; if that is still long, the category is redrawn until it is not or the cap is
// reached.
uint16_t taiCapAbsenceUnder21(SquadParamRecord* record) {
    if (!record) return 0;
    for (int n = 0; n < kMaxRedraws && taiAbsenceDaysFull(record) >= TAI_LONG_ABSENCE_DAYS; ++n) {
        if (mtAbsenceOf(record)->absence.level > 3)
            mtAbsenceOf(record)->absence.level--;
        else
            taiRollAbsenceCategory(record, 0);
    }
    return taiAbsenceDaysFull(record);
}

void taiRerollAbsenceKind(int mode, int useSystemRandom, int foulPerson, SquadParamRecord* record) {
    if (!record) return;
    const uint16_t before = taiAbsenceDaysFull(record);
    // A long absence is left as it is. At level 0 the old count is 0 days, so the first try below
    // is always kept.
    if (before > TAI_LONG_ABSENCE_DAYS - 1) return;
    const int level = mtAbsenceOf(record)->absence.level;
    if (!(level == 0 || mode == 1 || (mode == 2 && level == 5))) return;
    const int32_t savedKind = mtAbsenceOf(record)->absence.kind, savedCategory = mtAbsenceOf(record)->absence.category;
    for (int tries = 0; tries < 100; ++tries) {
        int32_t kind;
        if (useSystemRandom)
            kind = int32_t(sysRandom(7));
        else
            kind = int32_t(refInjury.part[foulPerson == 1 ? 1 : 0]);
        mtAbsenceOf(record)->absence.kind = kind >= 0 && kind <= 6 ? kind : 0;
        taiRollAbsenceCategory(record, useSystemRandom);
        // A redraw is kept if it is not shorter than before; otherwise the saved pair goes back,
        // so a hundred failed tries leave the record unchanged. Without the system random the kind
        // is the same on each try and the category alone varies.
        if (taiAbsenceDaysFull(record) >= before) return;
        mtAbsenceOf(record)->absence.kind = savedKind;
        mtAbsenceOf(record)->absence.category = savedCategory;
    }
}

void taiRerollAbsenceKindFor(SquadParamRecord* record, int useSystemRandom, int mode) {
    taiRerollAbsenceKind(mode, useSystemRandom, 0, record);
}

// The order sets precedence: 1 unavailable, 2 withdrawn, then 3 for healing that has changed the
// class, as from long to short. Healing within one class answers 0, and so does a player who plays
// on, unless force is set.
int taiAbsenceStatus(const SquadParamRecord* record, int force) {
    if (!record) return 0;
    if (record->unavailable) return 1;
    if (mtAbsenceOf(record)->withdrawn) return 2;
    if (mtAbsenceOf(record)->absence.healedLevels == 0) return 0;
    if (taiGetInjuryClass(record, 1) == taiGetInjuryClassFull(record)) return 0;
    return !mtAbsenceOf(record)->playsOn || force ? 3 : 0;
}

// Ids come in threes: 1 to 3 and 4 to 6 follow the full class, 7 is short healed to none, 8 long
// to none and 9 long to short.
int taiAbsenceIconId(const SquadParamRecord* record, int which) {
    const int full = taiGetInjuryClassFull(record);
    switch (which) {
    case 1: return 1 + full;
    case 2: return 4 + full;
    case 3: {
        const int rest = taiGetInjuryClass(record, 1);
        // A long absence that stays long, or any case the icons do not
        // cover, shows nothing.
        static constexpr uint8_t kIcons[3][2] = {{0, 0}, {7, 0}, {8, 9}};
        return rest <= 1 ? kIcons[full][rest] : 0;
    }
    default: return 0;
    }
}

void taiAbsenceClearFlags(int side, int slot, int what) {
    if (what < 1 || what > 3 || side < 0 || side > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return;
    SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(slot));
    r->unavailable = mtAbsenceOf(r)->withdrawn = mtAbsenceOf(r)->absenceFlag2 = 0;
    // healedLevels has to be cleared before the last call, which looks at the days still left:
    // without healing a long absence counts in full again and takes him off. A player who plays on
    // keeps his healing.
    if (!mtAbsenceOf(r)->playsOn) mtAbsenceOf(r)->absence.healedLevels = 0;
    taiApplyAbsenceToAbilities(side, slot);
    taiLeaveIfLongAbsence(side, slot);
}

// Every slot of both squads: the slots past the squad size hold no player.
void taiAbsenceResetAll() {
    for (SquadParamRecord& r : mtSquad) {
        mtAbsenceOf(&r)->absence.healedLevels = 0;
        mtAbsenceOf(&r)->playsOn = 0;
    }
}

void taiAbsenceClearMatchFlags() {
    for (SquadParamRecord& r : mtSquad) r.unavailable = mtAbsenceOf(&r)->withdrawn = mtAbsenceOf(&r)->absenceFlag2 = 0;
}

void taiAbsenceSetHealed(SquadParamRecord* record, int n) {
    if (record) mtAbsenceOf(record)->absence.healedLevels = uint8_t(n);
}

int taiCountUsableOnPitch(int side) {
    int n = 0;
    for (int i = 1; i <= 22; ++i) {
        const PersonRecord& p = mtPersons[i];
        const SquadParamRecord* r = mtPersonSquad(&p);
        if (onPitchOf(side, p) && r && r->usable) n++;
    }
    return n;
}

// Works on the class still left after healing. Above the minimum number of usable players a short
// absence gives 1 in four cases of five, a long one 2 or 1 evenly, none 1 or 0 evenly. At the
// minimum or below nothing is drawn: a long absence gives 2, the rest 0. Online both peers need
// equal counts here, or one draws and the other does not.
int taiInjuryLeaveRoll(const SquadParamRecord* record, int side) {
    const int c = taiGetInjuryClass(record, 1);
    const int n = taiCountUsableOnPitch(side);
    switch (c) {
    case 1:
        if (n > TAI_MIN_PLAYERS) return leaveDraw(5) == 0 ? 0 : 1;
        return 0;
    case 2:
        if (n < TAI_MIN_PLAYERS + 1) return 2;
        return leaveDraw(2) != 0 ? 2 : 1;
    default:
        if (n > TAI_MIN_PLAYERS) return leaveDraw(2) != 0 ? 1 : 0;
        return 0;
    }
}

int taiInjuryMayPlayOn(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (taiCountUsableOnPitch(p->team) > TAI_MIN_PLAYERS) return 1;
    return taiAbsenceDays(mtPersonSquad(p), 1) < TAI_LONG_ABSENCE_DAYS ? 1 : 0;
}

void taiApplyAbsenceToAbilities(int side, int slot) {
    if (side < 0 || side > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return;
    SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(slot));
    // Starting from the base values each time keeps repeated calls from adding up. The class used
    // is that of the full absence, so healedLevels makes no difference here.
    std::memcpy(r->ability, r->abilityBase, sizeof r->ability);
    const int special = mtSpecialSide != 0 && mtSpecialSide - 1 == side ? 1 : 0;
    plApplyAbilityModifiers(r->ability, mtAbsenceOf(r)->sqCurlClass, taiGetInjuryClassFull(r), taiIsSevereInjury(r), special,
                            mtCfgSide0TopSet());
}

void taiApplyAbsenceToAbilitiesP(int person) {
    const PersonRecord* p = mtPersonAt(person);
    taiApplyAbsenceToAbilities(p->team, p->squadSlot);
}

void taiPlayerLeavesPitch(int side, int slot, int human, int keeperSlot) {
    if (side < 0 || side > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return;
    mtSquadRecord(uint32_t(side), uint32_t(slot))->usable = 0;
    // The minute shown while the clock stands is the one before.
    recSetMinuteLeft(side, slot, recGetMatchMinute() - (mtClockRunning ? 0 : 1));
    if (human && keeperSlot && tsRosterSlot(side, 0) == slot) tmReplaceGoalkeeper(side);
    tmCaptainUpdate(side);
}

void taiPlayerLeavesPitchP(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int side = p->team;
    // A selected person of a side no pad manages only changes the captaincy.
    if (p->controlByte == 1 && !sideHasPad(side)) {
        taiPlayerLeavesPitch(side, p->squadSlot, 0, 0);
        return;
    }
    const int index = int(p - mtPersons);
    taiPlayerLeavesPitch(side, p->squadSlot, 1, index == 1 || index == 12);
}

int taiLeaveIfLongAbsence(int side, int slot) {
    if (side < 0 || side > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return 0;
    const SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(slot));
    // Tests the days left, so a player healed to a short absence stays on.
    if (taiAbsenceDays(r, 1) < TAI_LONG_ABSENCE_DAYS) return 0;
    taiPlayerLeavesPitch(side, slot, sideHasPad(side) ? 1 : 0, tsRosterSlot(side, 0) == slot ? 1 : 0);
    return 1;
}

int taiLeaveIfLongAbsenceP(int person) {
    const PersonRecord* p = mtPersonAt(person);
    return taiLeaveIfLongAbsence(p->team, p->squadSlot);
}

void taiKeepSevenPlayers(int matchOver, int useSubs) {
    if (matchOver) return;
    for (int side = 0; side < 2; ++side) {
        SquadParamRecord* listA[11];
        SquadParamRecord* listB[11];
        int a = 0, b = 0;
        for (int i = 1; i <= 22; ++i) {
            const PersonRecord& p = mtPersons[i];
            SquadParamRecord* r = mtPersonSquad(&p);
            if (!r || !onPitchOf(side, p) || a + b >= 11) continue;
            if (taiAbsenceDaysFull(r) < TAI_LONG_ABSENCE_DAYS) continue;
            if (!(r->usable || r->unavailable)) continue;
            if (!(r->unavailable || mtAbsenceOf(r)->withdrawn || mtAbsenceOf(r)->absence.healedLevels)) continue;
            // List A holds those with status 3, who are kept by setting playsOn; list B holds the
            // others, who are kept by shortening the absence itself. A is used up first.
            if (taiAbsenceStatus(r, 0) == 3)
                listA[a++] = r;
            else
                listB[b++] = r;
        }
        if (a == 0 && b == 0) continue;
        const int s = useSubs && !netIsActive() ? tmSubsAvailable(side) : 0;
        // How many candidates have to be kept, with available substitutes taken off. For a minimum
        // of 7, two in A, one in B, no substitutes and 8 usable give 2 - 0 + 1 - 8 + 7 = 2, so
        // both in A play on.
        int excess = a - s + b - taiCountUsableOnPitch(side) + TAI_MIN_PLAYERS;
        while (excess > 0 && a > 0) {
            const int k = int(mtRandom(a));
            mtAbsenceOf(listA[k])->playsOn = 1;
            // Taking the pick out of the list keeps him from being drawn twice.
            removeAt(listA, a, k);
            excess--;
        }
        while (excess > 0 && b > 0) {
            const int k = int(mtRandom(b));
            taiCapAbsenceUnder21(listB[k]);
            removeAt(listB, b, k);
            excess--;
        }
    }
}
