/*
 * Keeps side, level, option, configuration number and slot for eight pads and turns them into the
 * match's controller records. Settings come in from competition users, the system data or saved
 * records; mmPadSidesToControl then derives PadControlRecords, cmpHumanSide and mmSideOwner from
 * the records it is given. mmSideOwnerPad reads that result, so it answers for the last hand-over,
 * while mmMenuLeadPad reads mmPadSides directly. Button configurations take a path of their own,
 * through mmPadConfigSource into MatchPadSettings. In the owner, lead and controller fields 255
 * means no pad.
 */
#include "matchui/menus/padsides.h"

#include <cstring>

#include "database/database.h"
#include "database/padside.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/teamai/padsettings.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/onlinesides.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"

PadSideRecord mmPadSides[MM_PADS];
uint8_t mmPadPresent[MM_PADS] = {1, 1};
// Written at the end of mmPadSidesToControl and read by mmPadSideRefresh, so a pad that comes back
// gets its side of the last hand-over.
int8_t mmPadRememberedSide[MM_PADS];
uint8_t mmMenuPad;
uint8_t mmMenuPadSide1;
uint8_t mmSideTwoPads;
uint8_t mmMenuLeadFixed = 255;
uint8_t cmpHumanSide;
uint8_t mmSideOwner[2] = {255, 255};
PadSideRecord mmPadSideSaved[MM_PADS];
// Outside a competition with users, one nonzero flag makes mmPadSideLoad and mmPadSideStore use
// the saved records for all eight pads. mmPadSideApplySaved goes pad by pad and takes only the
// value 1.
uint32_t mmPadSideSavedValid[MM_PADS];
uint8_t mmPadConfigSaved[MM_PADS][54];
uint32_t mmPadConfigSavedValid[MM_PADS];
uint32_t mmSideLock;
uint32_t mmSideLevelFloor;

namespace {

constexpr int kPadConfigMatchBytes = 36;
constexpr uint8_t kNone = 255;
// One past the last pad, so a test for padSlot < MM_PADS leaves out computer places as well as
// kNone.
constexpr uint8_t kComputerPad = 8;
constexpr uint8_t kDefaultLevel = 9;
constexpr int kSlotsOnSide = 11;  // 0..10
constexpr int kRedrawNames = 8, kRedrawLevels = 2;
constexpr int kUserSlots = 3;
constexpr int kUsersBySlot = 3;  // a user count at which the pads take the users by slot

int8_t gSnapshot[MM_PADS];

// Setting byte order of the system data's pad side settings and the competition's user records.
enum : int { SET_LEVEL = 0, SET_OPTION = 1, SET_CONFIG = 2, SET_SLOT = 3 };

bool competitionWithUsers() { return mtGameModeWord == 1 || mtGameModeWord == 2; }
bool anySavedValid() {
    for (uint32_t v : mmPadSideSavedValid)
        if (v) return true;
    return false;
}
bool playsFirst(int8_t s) { return s == MM_SIDE_FIRST || s == MM_SIDE_FIRST_OWNER; }
bool playsSecond(int8_t s) { return s == MM_SIDE_SECOND || s == MM_SIDE_SECOND_OWNER; }
uint8_t presentMask() { return padActivePorts(); }
int abs8(int8_t v) { return v < 0 ? -v : v; }

// Side and name are not among the four setting bytes, so the record keeps those it had.
void fromSettings(PadSideRecord& r, const uint8_t* s) {
    r.level = s[SET_LEVEL];
    r.optionFlag = s[SET_OPTION];
    r.config = s[SET_CONFIG];
    r.slotOnSide = s[SET_SLOT];
}
void toSettings(const PadSideRecord& r, uint8_t* s) {
    s[SET_LEVEL] = r.level;
    s[SET_OPTION] = r.optionFlag;
    s[SET_CONFIG] = r.config;
    s[SET_SLOT] = r.slotOnSide;
}

}  // namespace

void mmSideLockSet(uint32_t value) { mmSideLock = value; }
uint32_t mmSideLockGet() { return mmSideLock; }
void mmSideLevelFloorSet(uint32_t value) { mmSideLevelFloor = value; }
uint32_t mmSideLevelFloorGet() { return mmSideLevelFloor; }
PadSideRecord* mmPadSideSavedGet(int n) { return n >= 0 && n < MM_PADS ? &mmPadSideSaved[n] : nullptr; }
void mmPadSideSavedSetValid(int n, uint32_t flag) {
    if (n >= 0 && n < MM_PADS) mmPadSideSavedValid[n] = flag;
}
uint32_t mmPadSideSavedIsValid(int n) { return n >= 0 && n < MM_PADS ? mmPadSideSavedValid[n] : 0; }
uint8_t* mmPadConfigSavedGet(int n) { return n >= 0 && n < MM_PADS ? mmPadConfigSaved[n] : nullptr; }
void mmPadConfigSavedSetValid(int n, uint32_t flag) {
    if (n >= 0 && n < MM_PADS) mmPadConfigSavedValid[n] = flag;
}

// Fills the records from competition users, the system data or the saved records, and leaves the
// sides alone. Valid users are packed to the front: with user 0 invalid and user 1 valid, user 1's
// settings go to records[0]. A record that finds no source keeps its values.
void mmPadSideLoad(PadSideRecord* records) {
    if (!records) return;
    if (competitionWithUsers()) {
        int next = 0;
        for (int u = 0; u < 2 && next < 2; u++) {
            if (!cmpUserRecordValid(u)) continue;
            if (const uint8_t* rec = cmpGetUserRecord(u)) fromSettings(records[next++], rec);
        }
        return;
    }
    if (!anySavedValid()) {
        // (The system data keeps no player name yet for pad 0 to take.)
        for (int n = 0; n < MM_PADS; n++)
            if (const uint8_t* s = dbGetPadSideSettings(uint32_t(n))) fromSettings(records[n], s);
        return;
    }
    // The configuration number is not copied here, so records[n].config stays as the caller had
    // it.
    for (int n = 0; n < MM_PADS; n++) {
        records[n].level = mmPadSideSaved[n].level;
        records[n].optionFlag = mmPadSideSaved[n].optionFlag;
        records[n].slotOnSide = mmPadSideSaved[n].slotOnSide;
        std::memcpy(records[n].name, mmPadSideSaved[n].name, sizeof records[n].name);
    }
}

// Chooses its target by the same tests as mmPadSideLoad and packs the users in the same order; if
// the two differed, one user's settings would land in another's record.
void mmPadSideStore(const PadSideRecord* records) {
    if (!records) return;
    if (competitionWithUsers()) {
        int next = 0;
        for (int u = 0; u < 2 && next < 2; u++) {
            if (!cmpUserRecordValid(u)) continue;
            uint8_t rec[DB_PAD_SIDE_SETTING_BYTES];
            toSettings(records[next++], rec);
            cmpSetUserRecord(u, rec);
        }
        return;
    }
    if (!anySavedValid()) {
        for (int n = 0; n < MM_PADS; n++)
            if (uint8_t* s = dbGetPadSideSettings(uint32_t(n))) toSettings(records[n], s);
        return;
    }
    for (int n = 0; n < MM_PADS; n++) {
        mmPadSideSaved[n].level = records[n].level;
        mmPadSideSaved[n].optionFlag = records[n].optionFlag;
        mmPadSideSaved[n].slotOnSide = records[n].slotOnSide;
    }
}

// mmPadPresent holds the state seen last time, so a side is given back only on the change from
// absent to present. A pad that stays present keeps the side chosen for it since.
void mmPadSideRefresh(int pad, PadSideRecord* records) {
    if (!records || pad < 0 || pad >= MM_PADS) return;
    PadSideRecord& r = records[pad];
    const bool present = (presentMask() >> pad) & 1;
    if (!present) {
        // Online, the peers' pads 2..7 are never marked absent.
        if (abs8(r.side) != MM_SIDE_PLACE_FIXED && !(netIsActive() && pad >= 2)) r.side = MM_SIDE_ABSENT;
    } else if (!mmPadPresent[pad]) {
        // A remembered side of -1 puts the pad straight back on the first side; a remembered
        // ABSENT or ±11 is no side to play on and becomes the middle.
        const int8_t back = mmPadRememberedSide[pad];
        r.side = back != MM_SIDE_ABSENT && abs8(back) != MM_SIDE_PLACE_FIXED ? back : MM_SIDE_MIDDLE;
    }
    mmPadPresent[pad] = present ? 1 : 0;
}

// Puts pad 0 on the first side, with twoPads pad 1 on the second, and the others in the middle.
// Only level and configuration number are read again from the system data. The sides must be set
// before mmSideCommit, which would otherwise run on the old ones.
void mmPadSideReset(int twoPads) {
    mmPadPresent[0] = 1;
    if (twoPads) mmPadPresent[1] = 1;
    for (int n = 0; n < MM_PADS; n++) {
        if (const uint8_t* s = dbGetPadSideSettings(uint32_t(n))) {
            mmPadSides[n].level = s[SET_LEVEL];
            mmPadSides[n].config = s[SET_CONFIG];
        }
        mmPadSides[n].side = MM_SIDE_MIDDLE;
    }
    mmPadSides[0].side = MM_SIDE_FIRST;
    if (twoPads) mmPadSides[1].side = MM_SIDE_SECOND;
    mmSideCommit();
    mmMenuPad = 0;
    mmSideTwoPads = twoPads ? 1 : 0;
}

void mmPadSideResetFromSave() {
    mmPadPresent[0] = mmPadPresent[1] = 1;
    for (PadSideRecord& r : mmPadSides) r.side = MM_SIDE_MIDDLE;
    // Taken while all pads stand in the middle, so that the comparison below starts from the state
    // before pads 0 and 1 came onto their sides.
    mmSideSnapshotSave();
    mmPadSides[0].side = MM_SIDE_FIRST;
    mmPadSides[1].side = MM_SIDE_SECOND;
    // The saved levels go in before the commit and the comparison, which would otherwise run on
    // the levels from before the restore.
    mmPadSideApplySaved();
    mmSideCommit();
    mmSideSnapshotCompare();
    mmSideTwoPads = 1;
    mmMenuPad = 0;
}

// Sides are left alone. The configuration bytes go back into the database first because
// mmPadConfigToMatch can read them there, as it does for pad 1 in a competition whose user count
// is not three.
void mmPadSideApplySaved() {
    for (int n = 0; n < MM_PADS; n++) {
        if (mmPadSideSavedValid[n] != 1) continue;
        PadSideRecord& r = mmPadSides[n];
        const PadSideRecord& s = mmPadSideSaved[n];
        r.level = s.level;
        r.config = s.config;
        r.optionFlag = s.optionFlag;
        r.slotOnSide = s.slotOnSide;
        std::memcpy(r.name, s.name, sizeof r.name);
        if (uint8_t* cfg = dbGetPadConfig(uint32_t(n))) std::memcpy(cfg, mmPadConfigSaved[n], sizeof mmPadConfigSaved[n]);
    }
    mmPadConfigToMatch();
    // Runs over all eight pads, restored or not: under the floor a level 0 becomes 1 and higher
    // levels stay.
    if (mmSideLevelFloor == 1)
        for (PadSideRecord& r : mmPadSides)
            if (r.level == 0) r.level = 1;
    mmSetRedrawBit(&mmRedrawBits, kRedrawNames);
    mmSetRedrawBit(&mmRedrawBits, kRedrawLevels);
}

// Acts only on a level-0 pad at exactly -1 or +1, and only when another level-0 pad of that side
// has the same slot.
void mmPadSideFixSlot(int pad, PadSideRecord* records) {
    if (!records || pad < 0 || pad >= MM_PADS) return;
    PadSideRecord& r = records[pad];
    if (r.level != 0 || (r.side != MM_SIDE_FIRST && r.side != MM_SIDE_SECOND)) return;
    bool clash = false;
    for (int n = 0; n < MM_PADS; n++)
        if (n != pad && records[n].level == 0 && records[n].side == r.side && records[n].slotOnSide == r.slotOnSide)
            clash = true;
    if (!clash) return;
    // Slots are tried from 10 down, passing over those held by a pad of the side at any level.
    // Eleven slots against at most seven other pads leave one free: if two pads share slot 10 and
    // nobody holds 9, this one gets 9.
    for (int slot = kSlotsOnSide - 1; slot >= 0; slot--) {
        bool used = false;
        for (int n = 0; n < MM_PADS; n++)
            if (n != pad && records[n].side == r.side && records[n].slotOnSide == slot) used = true;
        if (!used) {
            r.slotOnSide = uint8_t(slot);
            return;
        }
    }
}

// Rebuilds the controller records from MM_PADS side records. It works on a copy because
// mmPadSideFixSlot may change slots, and those changes must not reach the caller's records.
void mmPadSidesToControl(const PadSideRecord* records) {
    if (!records) return;
    PadSideRecord fixed[MM_PADS];
    std::memcpy(fixed, records, sizeof fixed);
    for (PadControlRecord& c : PadControlRecords) c.padSlot = c.team = c.nextInChain = kNone;
    cmpHumanSide = 0;
    mmSideOwner[0] = mmSideOwner[1] = kNone;
    // Owners (±3) count as human, places (±2, ±11) do not, and the lowest owner of a side wins.
    // Pad 1 at -1 and pad 4 at +3 give cmpHumanSide 3 and owners {255, 4}.
    for (int n = 0; n < MM_PADS; n++) {
        if (playsFirst(fixed[n].side)) cmpHumanSide |= 1;
        if (playsSecond(fixed[n].side)) cmpHumanSide |= 2;
        if (fixed[n].side == MM_SIDE_FIRST_OWNER && mmSideOwner[0] == kNone) mmSideOwner[0] = uint8_t(n);
        if (fixed[n].side == MM_SIDE_SECOND_OWNER && mmSideOwner[1] == kNone) mmSideOwner[1] = uint8_t(n);
    }
    for (int n = 0; n < MM_PADS; n++) {
        const int8_t s = fixed[n].side;
        // Pads in the middle, absent pads and owners control no player, so their records keep
        // kNone. For the others the sign gives the team: -2 is a computer place on team 0, +1 the
        // pad itself on team 1.
        if (s == MM_SIDE_MIDDLE || s == MM_SIDE_ABSENT || abs8(s) == 3) continue;
        PadControlRecord& c = PadControlRecords[n];
        c.padSlot = abs8(s) == MM_SIDE_PLACE || abs8(s) == MM_SIDE_PLACE_FIXED ? kComputerPad : uint8_t(n);
        c.team = s > 0 ? 1 : 0;
    }
    for (PadControlRecord& c : PadControlRecords) {
        c.controlMode = kDefaultLevel;
        c.assistSetting = 0;
    }
    for (int n = 0; n < MM_PADS; n++) {
        PadControlRecord& c = PadControlRecords[n];
        // Computer places have padSlot 8, which matches no n, so they keep level 9 and no assist.
        if (c.padSlot != n) continue;
        c.controlMode = fixed[n].level;
        c.assistSetting = fixed[n].optionFlag;
    }
    // From pad 7 down, so that in a clash the higher pad moves and the lower one keeps its slot.
    for (int n = MM_PADS - 1; n >= 0; n--) mmPadSideFixSlot(n, fixed);
    for (PadControlRecord& c : PadControlRecords)
        if (c.padSlot < MM_PADS) c.rosterSlot = fixed[c.padSlot].slotOnSide;
    // A level-0 record keeps its own slot; the others follow the next
    // switching record of their side, or themselves when there is none.
    for (int k = 0; k < MM_PADS; k++) {
        PadControlRecord& c = PadControlRecords[k];
        if (c.padSlot == kNone || c.controlMode == 0) continue;
        // The search wraps past the last record: 0, 2 and 5 on one team with nonzero levels give 0
        // to 2, 2 to 5 and 5 to 0. Computer places take part, as their level is 9.
        c.nextInChain = uint8_t(k);
        for (int step = 1; step < MM_PADS; step++) {
            const int j = (k + step) % MM_PADS;
            const PadControlRecord& o = PadControlRecords[j];
            if (o.padSlot != kNone && o.team == c.team && o.controlMode != 0) {
                c.nextInChain = uint8_t(j);
                break;
            }
        }
    }
    for (int n = 0; n < MM_PADS; n++) PadControlRecords[n].setting5 = fixed[n].config;
    plPadSlotsBindPersons();
    for (int n = 0; n < MM_PADS; n++) mmPadRememberedSide[n] = fixed[n].side;
}

// Saves the sides when restore is 0, otherwise puts them back, allowing for pads that came or went
// in between.
void mmPadSideSnapshot(int restore) {
    if (!restore) {
        for (int n = 0; n < MM_PADS; n++) gSnapshot[n] = mmPadSides[n].side;
        return;
    }
    for (int n = 0; n < MM_PADS; n++) {
        PadSideRecord& r = mmPadSides[n];
        const int8_t saved = gSnapshot[n];
        // A pad now absent or at ±11 takes the saved side unchanged. For the others a saved ABSENT
        // turns into the middle, and a saved ±11 into ±2 with the same sign.
        if (r.side == MM_SIDE_ABSENT || abs8(r.side) == MM_SIDE_PLACE_FIXED)
            r.side = saved;
        else if (saved == MM_SIDE_ABSENT)
            r.side = MM_SIDE_MIDDLE;
        else if (saved == MM_SIDE_PLACE_FIXED)
            r.side = MM_SIDE_PLACE;
        else if (saved == -MM_SIDE_PLACE_FIXED)
            r.side = -MM_SIDE_PLACE;
        else
            r.side = saved;
    }
}

// Side 2 asks for either side: the first side's pad, else the second's, else 0. For side 0 or 1
// the result is the lowest pad, or 255 when there is none.
uint8_t mmSideOwnerPad(int side) {
    if (side == 2) {
        const uint8_t a = mmSideOwnerPad(0);
        if (a != kNone) return a;
        const uint8_t b = mmSideOwnerPad(1);
        return b != kNone ? b : 0;
    }
    if (side != 0 && side != 1) return kNone;
    uint8_t best = kNone;
    const uint8_t present = presentMask();
    for (int n = 0; n < MM_PADS; n++) {
        const PadControlRecord& c = PadControlRecords[n];
        if (c.padSlot >= MM_PADS || c.team != side) continue;
        if (!((present >> c.padSlot) & 1) && !(mtGameModeWord == 5 && c.padSlot == 0)) continue;
        if (c.padSlot < best) best = c.padSlot;
    }
    // The owner is taken without a presence test. Since 255 is above every pad number it never
    // wins here: present pads 3 and 5 with owner 2 give 2.
    if (mmSideOwner[side] < best) best = mmSideOwner[side];
    return best;
}

// A fixed lead counts only while that pad is on a side. After it come the lowest pad of the first
// side, the lowest of the second, and pad 0.
uint8_t mmMenuLeadPad() {
    if (mtGameModeWord == 5 || mmIsCompetitionMode()) return 0;
    if (mmMenuLeadFixed < MM_PADS) {
        const int8_t s = mmPadSides[mmMenuLeadFixed].side;
        if (playsFirst(s) || playsSecond(s)) return mmMenuLeadFixed;
    }
    for (int n = 0; n < MM_PADS; n++)
        if (playsFirst(mmPadSides[n].side)) return uint8_t(n);
    for (int n = 0; n < MM_PADS; n++)
        if (playsSecond(mmPadSides[n].side)) return uint8_t(n);
    return 0;
}

// Returns a pointer into the storage of the source, not a copy, and null for a pad outside 0..7.
// In a competition, pads 2..7 still go by their saved flags.
const uint8_t* mmPadConfigSource(int n) {
    if (n < 0 || n >= MM_PADS) return nullptr;
    if (competitionWithUsers() && n < 2) {
        // With three users each pad is its own slot's; otherwise pad 0 is the
        // first valid user and pad 1 keeps the match's own entry.
        int user = -1;
        if (cmpUserCount() == kUsersBySlot) {
            if (cmpUserRecordValid(n)) user = n;
        } else if (n == 0) {
            for (int u = 0; u < kUserSlots && user < 0; u++)
                if (cmpUserRecordValid(u)) user = u;
        }
        if (user >= 0)
            if (const uint8_t* cfg = cmpGetUserConfig(user)) return cfg;
        return dbGetPadConfig(uint32_t(n));
    }
    if (mmPadConfigSavedValid[n] == 1) return mmPadConfigSaved[n];
    return dbGetPadConfig(uint32_t(n));
}

int mmPadSidesOnline() { return onlIsOnlineMode(); }

// Copies only the first 36 bytes of each configuration. In online mode MatchPadSettings is left
// untouched.
void mmPadConfigToMatch() {
    if (onlIsOnlineMode()) return;
    for (int n = 0; n < MM_PADS; n++)
        if (const uint8_t* src = mmPadConfigSource(n)) std::memcpy(&MatchPadSettings[n], src, kPadConfigMatchBytes);
}

void mmPadSidesReset() {
    std::memset(mmPadSides, 0, sizeof mmPadSides);
    std::memset(mmPadPresent, 0, sizeof mmPadPresent);
    mmPadPresent[0] = mmPadPresent[1] = 1;
    std::memset(mmPadRememberedSide, 0, sizeof mmPadRememberedSide);
    mmMenuPad = mmMenuPadSide1 = mmSideTwoPads = 0;
    // The lead and the owners need 255, as 0 would name pad 0. The zeroed sides mean the middle.
    mmMenuLeadFixed = 255;
    cmpHumanSide = 0;
    mmSideOwner[0] = mmSideOwner[1] = 255;
    std::memset(mmPadSideSaved, 0, sizeof mmPadSideSaved);
    std::memset(mmPadSideSavedValid, 0, sizeof mmPadSideSavedValid);
    std::memset(mmPadConfigSaved, 0, sizeof mmPadConfigSaved);
    std::memset(mmPadConfigSavedValid, 0, sizeof mmPadConfigSavedValid);
    mmSideLock = mmSideLevelFloor = 0;
    std::memset(gSnapshot, 0, sizeof gSnapshot);
}
