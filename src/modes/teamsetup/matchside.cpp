/*
 * Fills one side's match data from a team id: its tactic record, side set-up record, team block
 * and eleven persons. tsSetupMatchSide drives the work, asking the small getters for single values
 * and writing them into three strategy slots. The tactics and parameter getters answer from the
 * loaded team tables when the team has its own rows, and otherwise from the fixed arrays here, so
 * a set-up before loading still gets values. The takers depend on order: player ids become roster
 * slots, gaps are borrowed from other teams' rows, and only then are the shares scaled.
 */
#include "modes/teamsetup/matchside.h"

#include <cstring>

#include "database/team.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "match/core/teamblock.h"
#include "modes/teamsetup/teamsetup.h"

namespace {

const uint8_t kFixedParams6[TS_PARAMS6_BYTES] = {8, 8, 8, 8, 5, 5};
const uint8_t kFixedParams36[TS_PARAMS36_BYTES] = {30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40,
                                                   1,  3,  4,  9,  0,  0,  0,  0,  0,  0, 7, 7,
                                                   7,  0,  0,  0,  50, 50, 1,  1,  1,  1, 1, 0};

// Codes of players 1..10 | depths | lateral places | first run direction of
// players 0..10 | second run direction | levels.
const uint8_t kFixedTactics[TS_TACTICS_ENTRY_BYTES] = {
    7, 3, 1, 14, 10, 16, 15, 26, 40, 36,    //
    10, 9, 10, 17, 20, 25, 28, 34, 43, 39,  //
    72, 52, 32, 62, 41, 79, 26, 55, 66, 38, //
    0, 0, 0, 0, 1, 5, 6, 4, 5, 0, 5,        //
    0, 0, 0, 0, 0, 2, 1, 5, 1, 0, 0,        //
    1, 0, 0, 0, 0, 1, 0, 2, 1, 1, 1};
const uint8_t kFixedTactics220[TS_TACTICS_ENTRY_BYTES] = {
    7, 3, 1, 14, 10, 16, 15, 26, 40, 36,    //
    10, 9, 10, 18, 18, 21, 21, 33, 43, 40,  //
    71, 52, 32, 60, 41, 77, 24, 52, 56, 32, //
    0, 0, 0, 0, 6, 0, 6, 4, 5, 8, 3,        //
    0, 0, 0, 0, 5, 5, 5, 3, 1, 5, 4,        //
    0, 0, 0, 0, 1, 1, 1, 0, 1, 2, 1};
const uint8_t kFixedTactics219[TS_TACTICS_ENTRY_BYTES] = {
    7, 1, 9, 8, 12, 28, 24, 30, 29, 38,     //
    8, 8, 10, 10, 19, 29, 31, 40, 42, 45,   //
    63, 41, 89, 15, 52, 63, 40, 72, 31, 52, //
    0, 1, 0, 0, 0, 1, 5, 6, 4, 5, 5,        //
    0, 0, 0, 0, 0, 0, 1, 5, 5, 0, 1,        //
    0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0};

// Codes, depths and lateral places take ten bytes apiece (0 to 29) because player 0 has none. The
// three later groups hold eleven bytes, player 0 included, hence the starts 30, 41 and 52.
constexpr int kRunFirst = 30, kRunSecond = 41, kLevels = 52;

// The computer manager's profile by team. Rows not listed take the middle
// levels; the fixed entry serves the fixed-tactics teams.
const uint8_t kFixedProfile[TS_PROFILE_BYTES] = {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0};
const uint8_t kMiddleProfile[TS_PROFILE_BYTES] = {2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 0};
struct ProfileRow {
    uint16_t team;
    uint8_t bytes[TS_PROFILE_BYTES];
};
const ProfileRow kProfileRows[] = {
    {0, {2, 3, 2, 1, 1, 2, 4, 0, 4, 3, 4, 2, 2, 1, 3, 0}},
    {64, {4, 3, 4, 2, 2, 4, 2, 0, 4, 2, 2, 2, 1, 1, 3, 0}},
    {201, {4, 1, 1, 1, 4, 4, 3, 0, 2, 2, 4, 3, 2, 3, 1, 0}},
};

// Team bytes of the 36 parameters that count from 1 (a 0 in the table reads as 1).
const uint8_t kLevelBytes[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
// Offsets into the 36 parameters: three two-byte ids from 16, then three kinds from 22 and three
// shares from 25, so taker n is spread over the three groups.
constexpr int kTakerIds = 16, kTakerKinds = 22, kTakerShares = 25, kTakers = 3;
constexpr int kPatterns = 31, kSlotPatterns = 167, kSlotOption = 166;
constexpr uint32_t kFirstClub = 64, kLastClub = 201;
constexpr uint32_t kLastRealPlayer = 4999;

// A resolved id past the table's end is clamped to the last row, which keeps the lookups inside
// the tables.
uint32_t baseTeam(uint32_t team) {
    const uint32_t b = dbResolveTeamId(team);
    return b < TS_TEAM_TABLE_ROWS ? b : TS_TEAM_TABLE_ROWS - 1;
}

// The team's own table rows are read only once the database has loaded them.
bool ownTables(uint32_t team) { return tsTeamTablesLoaded && !tsUsesFixedTactics(team); }

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void putU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Clubs short of their three takers borrow the players other teams' tables
// name, by their share there.
void borrowTakers(uint8_t* params, uint32_t team) {
    // Holds the highest share found per roster slot. The strict comparison keeps the first row on
    // a tie, and a share of 0 never makes a candidate.
    int candidateShare[32] = {}, candidateKind[32] = {};
    for (uint32_t s = 0; s < 32; s++) {
        const uint32_t id = dbGetRosterPlayerId(team, s, 0);
        if (id < 1 || id > kLastRealPlayer) continue;
        for (int t = 0; t < TS_TEAM_TABLE_ROWS; t++) {
            // Without loaded tables the fixed entry names only id 0, which the range check above
            // excludes, so nobody is borrowed.
            const uint8_t* e = tsTeamTablesLoaded ? tsTeamParams36Table[t] : kFixedParams36;
            for (int n = 0; n < kTakers; n++)
                if (u16(e + kTakerIds + 2 * n) == id && e[kTakerShares + n] > candidateShare[s]) {
                    candidateShare[s] = e[kTakerShares + n];
                    candidateKind[s] = e[kTakerKinds + n];
                }
        }
    }
    // Places candidates by falling share, but only one per kind. With two free entries and
    // candidates of share 40 kind 2, 35 kind 2 and 20 kind 5, the 40 and the 20 are placed and the
    // 35 is dropped.
    for (;;) {
        int best = -1;
        for (int s = 0; s < 32; s++)
            if (candidateShare[s] > 0 && (best < 0 || candidateShare[s] > candidateShare[best])) best = s;
        if (best < 0) return;
        bool kindHeld = false;
        int empty = -1;
        for (int n = 0; n < kTakers; n++) {
            // The ids are roster slots by now, and 255 marks a free entry. Its leftover kind is
            // not compared, so it cannot block a candidate.
            if (u16(params + kTakerIds + 2 * n) == 255) {
                if (empty < 0) empty = n;
            } else if (params[kTakerKinds + n] == candidateKind[best]) {
                kindHeld = true;
            }
        }
        if (empty < 0) return;
        if (!kindHeld) {
            putU16(params + kTakerIds + 2 * empty, uint16_t(best));
            params[kTakerKinds + empty] = uint8_t(candidateKind[best]);
            params[kTakerShares + empty] = uint8_t(candidateShare[best]);
        }
        // Cleared even when the candidate was refused; otherwise the same one would be picked
        // again without end.
        candidateShare[best] = 0;
    }
}

}  // namespace

// An edit team is judged by the team it resolves to: a base from 64 to 201 answers 1 at once, and
// other bases go through the list below.
int tsUsesFixedTactics(uint32_t team) {
    if (team == TEAM_EDIT_A || team == TEAM_EDIT_B) {
        const uint32_t base = dbResolveTeamId(team);
        if (base >= kFirstClub && base <= kLastClub) return 1;
        team = base;
    }
    switch (team) {
    case 242: case 243: case 222: case 234: case 218: case 219: case 220: case TEAM_CAREER_A: case TEAM_CAREER_B:
        return 1;
    default: return team >= 202 && team <= 218 ? 1 : 0;
    }
}

// The slot argument is ignored, so the three strategy slots start with the same tactics.
const uint8_t* tsGetTacticsEntry(int, uint32_t team) {
    if (tsUsesFixedTactics(team)) return team == 220 ? kFixedTactics220 : team == 219 ? kFixedTactics219 : kFixedTactics;
    return tsTeamTablesLoaded ? tsTeamTacticsTable[baseTeam(team)] : kFixedTactics;
}

const uint8_t* tsTeamParams6(uint32_t team) { return ownTables(team) ? tsTeamParams6Table[baseTeam(team)] : kFixedParams6; }
const uint8_t* tsTeamParams36(uint32_t team) {
    return ownTables(team) ? tsTeamParams36Table[baseTeam(team)] : kFixedParams36;
}

const uint8_t* tsTeamManagerProfile(uint32_t team) {
    if (tsUsesFixedTactics(team)) return kFixedProfile;
    const uint32_t base = baseTeam(team);
    for (const ProfileRow& r : kProfileRows)
        if (r.team == base) return r.bytes;
    return kMiddleProfile;
}

// Player j sits at index j - 1 within his group. In kFixedTactics player 3 has code 1 (byte 2),
// depth 10 (byte 12) and lateral place 32 (byte 22). Player 0 and numbers out of range get a
// constant instead of a read outside the entry.
uint8_t tsTacticsPosCode(uint32_t team, int j, int slot) {
    return j <= 0 || j > 10 ? 0 : tsGetTacticsEntry(slot, team)[j - 1];
}
uint8_t tsTacticsDepth(uint32_t team, int j, int slot) {
    return j <= 0 || j > 10 ? 2 : tsGetTacticsEntry(slot, team)[j + 9];
}
uint8_t tsTacticsWidth(uint32_t team, int j, int slot) {
    return j <= 0 || j > 10 ? 52 : tsGetTacticsEntry(slot, team)[j + 19];
}
uint8_t tsTacticsPlayerLevel(uint32_t team, int j, int slot) {
    return j < 0 || j > 10 ? 0 : tsGetTacticsEntry(slot, team)[kLevels + j];
}
// A player has up to two run directions, and 0 means none, so flag 0 never matches. Player 5 of
// kFixedTactics holds 5 and 2, so just those two flags answer 1.
int tsTacticsHasInstruction(uint32_t team, int j, int flag, int slot) {
    if (flag == 0 || j < 0 || j > 10) return 0;
    const uint8_t* e = tsGetTacticsEntry(slot, team);
    return flag == e[kRunFirst + j] || flag == e[kRunSecond + j] ? 1 : 0;
}

void tsSetupMatchSide(int side, uint32_t team) {
    if (side != 0 && side != 1) return;
    mtSetSideTacticRecord(side, tsTeamManagerProfile(team));
    uint8_t* rec = tsSideSetupRecord(side);
    rec[0] = uint8_t(team);
    rec[TS_SIDE_ACTIVE_SLOT] = 0;
    rec[TS_SIDE_SLOTS + kSlotOption] = 2;
    for (int k = 0; k < 3; k++) {
        uint8_t* slot = rec + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * k;
        slot[0] = 1;
        for (int j = 0; j <= 10; j++) {
            // Player 0 is skipped because his depth would overwrite the 1 just stored in slot[0].
            if (j > 0) {
                slot[j] = tsTacticsDepth(team, j, k);
                slot[10 + j] = tsTacticsWidth(team, j, k);
            }
            slot[21 + j] = tsTacticsPosCode(team, j, k);
            for (int f = 0; f < 9; f++) slot[TS_SLOT_RUN_CELLS + 9 * j + f] = uint8_t(tsTacticsHasInstruction(team, j, f, k));
            slot[TS_SLOT_LEVEL + j] = tsTacticsPlayerLevel(team, j, k);
            slot[TS_SLOT_MARK_KIND + j] = 1;
            slot[TS_SLOT_MARK_TARGET + j] = 255;
        }
    }
    const uint8_t* p6 = tsTeamParams6(team);
    MatchTeamBlock& block = mtTeamBlock[side];
    // The team block orders its takers differently from the parameter bytes: the fixed 8, 8, 8, 8,
    // 5, 5 become takers 8, 8, 5, 8, 8 and captain 5.
    block.takers[0] = p6[3];
    block.takers[1] = p6[2];
    block.takers[2] = p6[4];
    block.takers[3] = p6[1];
    block.takers[4] = p6[0];
    block.captain = p6[5];
    uint8_t* params = rec + TS_SIDE_PARAMS36;
    // The side gets its own copy, since the steps below rewrite levels, takers and shares that
    // must stay unchanged in the shared table.
    std::memcpy(params, tsTeamParams36(team), TS_PARAMS36_BYTES);
    uint8_t* active = rec + TS_SIDE_SLOTS;
    // The record's own codes and formation repeat slot 0, the active one, so this must follow the
    // slot loop.
    std::memcpy(rec + TS_SIDE_CODES, active + 21, 11);
    std::memcpy(rec + TS_SIDE_FORMATION, active + 1, 20);
    for (uint8_t b : kLevelBytes)
        if (params[b] == 0) params[b] = 1;
    // Turns the taker ids into roster slots in place, with 255 for a player not in the roster;
    // borrowTakers relies on this form.
    int found = 0;
    for (int n = 0; n < kTakers; n++) {
        // Id 0 names nobody (it is what an empty roster slot holds).
        const uint16_t id = u16(params + kTakerIds + 2 * n);
        const int s = id ? dbFindRosterSlot(id, team) : -1;
        const uint16_t v = s >= 0 && s < 32 ? uint16_t(s) : 255;
        putU16(params + kTakerIds + 2 * n, v);
        if (v != 255) found++;
    }
    if (found < kTakers && team >= kFirstClub && team <= kLastClub) borrowTakers(params, team);
    // Scaled after borrowing, which can raise the sum. Shares 50, 40 and 30 total 120 and become
    // 41, 33 and 25: the division rounds down, so the new sum may fall just short of 100.
    const int total = params[kTakerShares] + params[kTakerShares + 1] + params[kTakerShares + 2];
    if (total > 100)
        for (int n = 0; n < kTakers; n++) params[kTakerShares + n] = uint8_t(params[kTakerShares + n] * 100 / total);
    std::memcpy(active + kSlotPatterns, params + kPatterns, 4);
    // The roster starts in plain order, position i holding roster slot i.
    for (int i = 0; i < 32; i++) block.roster[i] = uint8_t(i);
    // Side 0 owns persons 1 to 11 and side 1 owns 12 to 22; person 0 is left alone.
    const int first = side == 0 ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        mtPersons[i].linkPerson = 0;  // no man-marking target
        mtPersons[i].shapeBytes[10] = 1;
    }
}
