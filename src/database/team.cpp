// Teams, clubs, rosters and kits by team id.
#include <cstdio>
#include <cstring>

#include "database/database.h"
#include "database/player.h"
#include "match/core/match.h"

// Answers questions about a team by sorting its id into a range (national, club, pseudo team, edit
// team 242 or 243) and reading the storage that range uses: a raw block in dbBlocks, an edit
// team's buffer with its data block, or the default tables. dbGetClubRecord and dbGetAppearance
// turn an id into a record, and many getters and setters work straight on the pointer they return.
// An edit team can also borrow values from its baseTeam. Blocks may be absent, so record lookups
// can return null. dbTeamTable has to be filled before dbBuildClubNames copies names out of it.
EditTeam dbEditTeams[2];
StaticTeamRow dbTeamTable[DB_TEAMS];

namespace {
ClubNameRecord* clubBlock() { return reinterpret_cast<ClubNameRecord*>(dbBlocks.block[14]); }
bool isClub(uint32_t t) { return t >= 64 && t <= 201; }
bool isEdit(uint32_t t) { return t == TEAM_EDIT_A || t == TEAM_EDIT_B; }
// Valid only after isEdit has accepted the id: the subtraction maps 242 to entry 0 and 243 to
// entry 1, and other ids would index outside the array.
EditTeam& edit(uint32_t t) { return dbEditTeams[t - TEAM_EDIT_A]; }
// 222..241 pseudo teams of kind 3 (the others count as national).
bool pseudoKind3(uint32_t t) {
    return (t >= 222 && t <= 226) || t == 234 || t == 236 || (t >= 238 && t <= 241);
}
}  // namespace

// The tests run in ascending order, so each one covers only ids the earlier ones let through. For
// example 60 gives 2, 150 gives 3, and 230 gives 0 because pseudoKind3 does not list it.
int dbGetTeamKind(uint32_t t) {
    if (t <= 56) return 0;
    if (t <= 63) return 2;
    if (t <= 220) return 3;
    if (t == 221) return 0;
    if (t <= 241) return pseudoKind3(t) ? 3 : 0;
    if (isEdit(t)) {
        const EditTeam& e = edit(t);
        // An edit team without its data block, or with a base of 242 or above, counts as kind 3.
        // This also keeps the recursion below to one level, since the base passed on is under 242.
        if (!dbBlocks.block[e.dataRef == 16 ? 16 : 15] || isEdit(e.baseTeam) || e.baseTeam >= TEAM_EDIT_A) return 3;
        return dbGetTeamKind(e.baseTeam);
    }
    return 0;
}

// Follows one step only, so the result can itself be an edit id if that was stored as the base.
uint32_t dbResolveTeamId(uint32_t t) { return isEdit(t) ? edit(t).baseTeam : t; }
EditTeam* dbGetEditTeamBuffer(uint32_t t) { return isEdit(t) ? &edit(t) : nullptr; }
uint8_t* dbGetEditTeamData(uint32_t t) { return isEdit(t) ? dbBlocks.block[t == TEAM_EDIT_A ? 15 : 16] : nullptr; }

TeamRecord* dbGetTeamRecord(uint32_t t) {
    // Block 18 is indexed by the team id itself, with no offset, so it has to hold 202 records of
    // 628 bytes. Ids 202 to 241 have no record.
    if (t <= 201) return dbBlocks.block[18] ? reinterpret_cast<TeamRecord*>(dbBlocks.block[18]) + t : nullptr;
    if (isEdit(t)) return &edit(t).team;
    return nullptr;
}

ClubNameRecord* dbGetClubRecord(uint32_t t) {
    if (isClub(t)) return clubBlock() ? clubBlock() + (t - 64) : nullptr;
    // An edit team's data block begins with its club record, which is why the block pointer can be
    // cast without an offset.
    if (uint8_t* d = dbGetEditTeamData(t)) return reinterpret_cast<ClubNameRecord*>(d);
    return nullptr;
}

namespace {
const char* defaultFullName(uint32_t t) { return t < DB_TEAMS && dbTeamTable[t].fullName ? dbTeamTable[t].fullName : ""; }
}  // namespace

// Stores one name part, then updates the custom flag that decides whether dbGetTeamName shows the
// stored text. An unknown part returns early and leaves the flag as it was.
void dbSetClubNamePart(uint32_t t, int part, const char* text) {
    ClubNameRecord* c = dbGetClubRecord(t);
    if (!c) return;
    switch (part) {
    case 0: dbPutText(c->name, sizeof c->name, text); break;
    case 1: dbPutText(c->secondName, sizeof c->secondName, text); break;
    case 2: dbPutText(c->shortName, sizeof c->shortName, text); break;
    case 3: dbPutText(reinterpret_cast<char*>(c->secondForm), 28, text); break;
    default: return;
    }
    if (isEdit(t)) { c->custom = 1; return; }
    // Only the full and short names are compared with the defaults. Changing part 1 or 3 alone
    // leaves a club non-custom, and typing the default names back in clears the flag.
    c->custom = (std::strcmp(c->name, defaultFullName(t)) != 0 || std::strcmp(c->shortName, dbTeamTable[t].shortName) != 0) ? 1 : 0;
}

void dbBuildClubNames() {
    ClubNameRecord* c = clubBlock();
    if (!c) return;
    for (uint32_t t = 64; t <= 201; ++t) {
        ClubNameRecord& r = c[t - 64];
        // Clearing the record first resets the custom flags, second names, values and flagA/flagB,
        // none of which are set below.
        std::memset(&r, 0, sizeof r);
        dbPutText(r.name, sizeof r.name, defaultFullName(t));
        dbPutText(r.shortName, sizeof r.shortName, dbTeamTable[t].shortName);
        r.audioTeamId = static_cast<uint16_t>(t);
        r.emblemA = r.emblemB = dbTeamTable[t].emblem;
        r.colourByte = dbDefaults.colourByte[t];
        r.byteQ = dbDefaults.byteQ[t];
    }
}

const char* dbGetTeamName(uint32_t t, int form, int) {
    if (t >= DB_TEAMS) return "NULL";
    // The full name decides for both forms: if it is empty, the short form also falls back to the
    // table. A club's stored text counts only while custom is set; an edit team needs no flag.
    if (const ClubNameRecord* c = dbGetClubRecord(t); c && (c->custom || isEdit(t)) && c->name[0])
        return form == 1 ? c->shortName : c->name;
    return form == 1 ? dbTeamTable[t].shortName : defaultFullName(t);
}

// With useTable set, or without a record, the default table answers, and an edit team then reads
// the row of its base. 255 means there is no such team.
int dbGetTeamByte132(uint32_t t, int useTable) {
    if (t >= DB_TEAMS) return 255;
    if (isEdit(t)) {
        const ClubNameRecord* c = dbGetClubRecord(t);
        if (!useTable && c) return c->colourByte;
        uint32_t b = edit(t).baseTeam;
        return b < DB_TEAMS ? dbDefaults.colourByte[b] : 255;
    }
    if (isClub(t) && !useTable && clubBlock()) return clubBlock()[t - 64].colourByte;
    return dbDefaults.colourByte[t];
}

// Masking with 1 keeps the index inside the two sides, so side 2 reads side 0.
int dbGetSideColourByte(int side) { return dbGetTeamByte132(mtMatchSetup.teamId[side & 1], 0); }

// Same lookup order as dbGetTeamByte132, but a missing team gives -1, which no stored byte can
// equal.
int dbGetTeamByte133(uint32_t t, int useTable) {
    if (t >= DB_TEAMS) return -1;
    if (isEdit(t)) {
        const ClubNameRecord* c = dbGetClubRecord(t);
        if (!useTable && c) return c->byteQ;
        uint32_t b = edit(t).baseTeam;
        return b < DB_TEAMS ? dbDefaults.byteQ[b] : -1;
    }
    if (isClub(t) && !useTable && clubBlock()) return clubBlock()[t - 64].byteQ;
    return dbDefaults.byteQ[t];
}

uint32_t dbGetTeamCrowdBase(uint32_t t) {
    constexpr uint32_t kCrowdBase = 0x3000000;
    if (isEdit(t)) {
        const EditTeam& e = edit(t);
        if (e.standAlone || isEdit(e.baseTeam)) return kCrowdBase;
        t = e.baseTeam;
    }
    // Only these ranges add their index, cut to its low three bits: an index of 13 gives
    // 0x3000005. Clubs and ids from 221 up get the plain base.
    if (t <= 63 || (t >= 202 && t <= 220)) return kCrowdBase + (dbDefaults.crowdIndex[t] & 7);
    return kCrowdBase;
}

namespace {
// Crowd code of a team below 221 worn with a given colour byte: its default
// code while the colour is its default, else the file of that colour.
uint32_t crowdCodeFor(uint32_t t, int colour) {
    if (t >= 221) return 0x2000000;
    // Testing the colour value means a team put back to its default colour regains its default
    // code, however the colour was set.
    if (colour == dbDefaults.colourByte[t]) return dbDefaults.crowdCode[t];
    return mtFileIdFromCode(static_cast<uint32_t>(colour) & 15, dbGetTeamCrowdBase(t));
}
}  // namespace

uint32_t dbGetTeamCrowdCode(uint32_t t) {
    if (isEdit(t)) {
        const EditTeam& e = edit(t);
        const int colour = dbGetTeamByte132(t, 0);
        // A stand-alone edit team, or one based on another edit team, has no default code to
        // compare with, so its code comes from its colour alone.
        if (e.standAlone || isEdit(e.baseTeam)) return mtFileIdFromCode(static_cast<uint32_t>(colour) & 15, 0x3000000);
        return crowdCodeFor(e.baseTeam, colour);
    }
    if (t < 221) return crowdCodeFor(t, dbGetTeamByte132(t, 0));
    return 0x2000000;  // no crowd of its own
}

// Never returns null. The pointer leads into live data, so writing through it changes the team; n
// picks one of two values in a club record and is ignored for table rows.
uint32_t* dbGetTeamValuePtr(uint32_t t, int n) {
    if (ClubNameRecord* c = dbGetClubRecord(t)) return &c->value[n & 1];
    // The career league's own teams have no table entry: they use the last row.
    return &dbDefaults.teamValue[t < DB_TEAMS ? t : DB_TEAMS - 1];
}

uint32_t dbGetTeamEmblemId(uint32_t t) {
    if (isEdit(t)) {
        const ClubNameRecord* c = dbGetClubRecord(t);
        if (!c) return DB_IMAGE_NONE;
        // The two emblems serve different kinds: an edit team whose kind is 3 shows emblemB, one
        // that takes another kind from its base shows emblemA.
        return dbGetTeamKind(t) == 3 ? c->emblemB : c->emblemA;
    }
    if (isClub(t)) return clubBlock() ? clubBlock()[t - 64].emblemB : DB_IMAGE_NONE;
    if (t <= 63 || t == 221) return dbTeamTable[t].emblem;
    if (t == TEAM_CAREER_A || t == TEAM_CAREER_B) return 108;  // no table row: the neutral emblem
    // Has to come before the next test, whose range also contains 223 to 226.
    if (t >= 223 && t <= 226) return 108;
    // The table numbers these teams from 202, so 202 gives 0 + 111 = 111 and 222 gives 20 + 111 =
    // 131.
    if (t >= 202 && t <= 241) return dbTeamTable[t].specialIndex + 111u;
    return DB_IMAGE_NONE;
}

uint32_t dbGetTeamNation(uint32_t t) {
    // 111 equals DB_NATIONS, one past the last nation id, so it can stand for no nation.
    if (t >= DB_TEAMS) return 111;
    if (isEdit(t) && edit(t).standAlone) return 6;
    return dbTeamTable[t].nation;
}

uint32_t dbGetTeamAudioId(uint32_t t) {
    if (isEdit(t))
        if (const ClubNameRecord* c = dbGetClubRecord(t)) return c->audioTeamId;
    return t;
}

int dbTeamRosterSize(uint32_t t) {
    if (isClub(t) || (t >= 222 && t <= 226) || (t >= 239 && t <= 243)) return 32;
    if (t == 221) return 0;
    return 23;
}

namespace {
// National row (of 74) or club row (of 145) of a team, -1 for none.
int nationalRow(uint32_t t) {
    if (t <= 63) return static_cast<int>(t);
    if (t == 221) return 64;
    return -1;
}
// The special teams follow the 138 clubs: 222 to 226 take rows 138 to 142, and 219 and 220 take
// rows 143 and 144.
int clubRow(uint32_t t) {
    if (isClub(t)) return static_cast<int>(t - 64);
    if (t >= 222 && t <= 226) return static_cast<int>(t - 222 + 138);
    if (t == 219 || t == 220) return static_cast<int>(t - 219 + 143);
    return -1;
}
// Builds the word low byte first, so the result depends neither on the host's byte order nor on
// the block's alignment.
uint16_t rosterWord(const uint8_t* b, int index) { return static_cast<uint16_t>(b[2 * index] | b[2 * index + 1] << 8); }
}  // namespace

// Returns 0 for an empty slot, a slot out of range, a team without a roster or an absent block
// alike. National rows hold 23 players, so slots 23 to 31 are refused before they could run into
// the next row.
uint32_t dbGetRosterPlayerId(uint32_t t, uint32_t s, int) {
    const bool national = t < 64 || t == 221;
    if (s > 31 || (national && s > 22)) return 0;
    // These ids are computed, not stored: team 240, slot 5 gives 897 * 32 + 5 = 28709.
    if (t >= 239 && t <= 241) return (t + 657) * 32 + s;  // career, edit 242 and edit 243 bands
    if (isEdit(t)) return edit(t).rosterIds[s];
    uint8_t** B = dbBlocks.block;
    if (t == 232 || t == 233) {
        // Teams 232 and 233 are two windows on the created players, 152 apart. Slot 0 of team 233
        // is c = 152, which is row 66 + 6 = 72, slot 14 of the national block.
        uint32_t c = t == 233 ? s + 152 : s;
        if (c >= DB_CREATED_PLAYERS || !B[9]) return 0;
        return rosterWord(B[9], (66 + c / 23) * 23 + c % 23);
    }
    if (int r = nationalRow(t); r >= 0) return B[9] ? rosterWord(B[9], r * 23 + s) : 0;
    if (int r = clubRow(t); r >= 0) return B[10] ? rosterWord(B[10], r * 32 + s) : 0;
    return 0;
}

// Returns the first match only. Looking for player 0 finds the first slot whose lookup gives 0.
int dbFindRosterSlot(uint32_t player, uint32_t t) {
    int n = dbTeamRosterSize(t);
    for (int s = 0; s < n; ++s)
        if (dbGetRosterPlayerId(t, s, 0) == player) return s;
    return -1;
}

// A roster player's recorded speech number, 0xCDCD when the slot holds none.
uint32_t dbGetRosterSpeechId(uint32_t t, uint32_t s, int source) {
    const uint32_t p = dbGetRosterPlayerId(t, s, source);
    if (p == 0 || p == PID_FREE_SLOT) return DB_ROSTER_NO_SPEECH;
    return dbGetSpeechId(p, 0) & 0xFFFF;
}

int dbGetRosterSlotByte(uint32_t t, uint32_t s, int) {
    // The player lookup also checks the slot range, so the array reads below can use s directly.
    // An empty slot gives -1 whatever byte is stored for it.
    uint32_t p = dbGetRosterPlayerId(t, s, 0);
    if (p == 0 || p == PID_FREE_SLOT) return -1;
    if (t == 232) return 0;
    if (isEdit(t)) return edit(t).slotBytes[s];
    uint8_t** B = dbBlocks.block;
    if (int r = nationalRow(t); r >= 0) return B[7] ? B[7][r * 23 + s] : -1;
    if (int r = clubRow(t); r >= 0) return B[8] ? B[8][r * 32 + s] : -1;
    return -1;
}

// Edit teams keep this record right after the 140-byte club record. Clubs go through
// dbGetClubAppearance because their records are 544 bytes apart, not 352.
TeamAppearanceRecord* dbGetAppearance(uint32_t t) {
    if (t <= 63) return dbBlocks.block[11] ? reinterpret_cast<TeamAppearanceRecord*>(dbBlocks.block[11]) + t : nullptr;
    if (isEdit(t)) {
        uint8_t* d = dbGetEditTeamData(t);
        return d ? reinterpret_cast<TeamAppearanceRecord*>(d + 140) : nullptr;
    }
    if (ClubAppearanceRecord* c = dbGetClubAppearance(t)) return &c->base;
    return nullptr;  // special and career teams live in the competitions' tables
}

ClubAppearanceRecord* dbGetClubAppearance(uint32_t t) {
    if (isClub(t)) return dbBlocks.block[12] ? reinterpret_cast<ClubAppearanceRecord*>(dbBlocks.block[12]) + (t - 64) : nullptr;
    if (isEdit(t)) {
        uint8_t* d = dbGetEditTeamData(t);
        return d ? reinterpret_cast<ClubAppearanceRecord*>(d + 140) : nullptr;
    }
    return nullptr;
}

Kit* dbGetTeamKit(uint32_t t, uint32_t k) {
    if (k > 3) return nullptr;
    // These two teams keep their kits among the defaults and have no appearance record, so they
    // must be caught before dbGetAppearance.
    if (t == 219 || t == 220) return reinterpret_cast<Kit*>(t == 219 ? dbDefaults.kits219 : dbDefaults.kits220) + k;
    TeamAppearanceRecord* a = dbGetAppearance(t);
    return a ? &a->kit[k] : nullptr;
}

int dbTeamKitFlag57(uint32_t t) {
    const Kit* k = dbGetTeamKit(t, 0);
    // A team without a kit record counts as having the flag; callers cannot tell the two cases
    // apart.
    return !k || k->valid == 1;
}

// Writes header[0] byte by byte, which fixes the stored order; read as a little-endian word it is
// 0x00010055. header[1] is left alone.
void dbResetKitHeader(uint32_t t, int) {
    if (TeamAppearanceRecord* a = dbGetAppearance(t)) {
        auto* h = reinterpret_cast<uint8_t*>(&a->header[0]);
        h[0] = 0x55;  // the letter U
        h[1] = 0;
        h[2] = 1;
        h[3] = 0;
    }
}

void dbMarkColourRecords(uint32_t t, int) {
    if (TeamAppearanceRecord* a = dbGetAppearance(t))
        for (auto& c : a->colour) c[3] = 88;  // no emblem image
}

// Any non-zero argument counts as 1, so (5, 0) gives 2 and the result stays within the kit indexes
// 0 to 3.
int dbKitNumber(int a, int b) { return 2 * (a != 0) + (b != 0); }

// ---- smaller accessors -----------------------------------------------------
EditTeam* dbGetSecondEditTeam() { return &dbEditTeams[1]; }
void dbSetEditTeamStandAlone(uint32_t t, int on) {
    if (isEdit(t)) edit(t).standAlone = on ? 1 : 0;
}
int dbIsEditTeamStandAlone(uint32_t t) { return isEdit(t) ? edit(t).standAlone : 0; }
void dbSetEditTeamBase(uint32_t t, uint32_t base) {
    if (isEdit(t)) edit(t).baseTeam = static_cast<uint16_t>(base);
}

// Sets the flag without touching the names. For a club, switching it off brings back the table
// name while the stored text remains; a later dbSetClubNamePart recomputes the flag.
void dbSetClubCustom(uint32_t t, int on) {
    if (ClubNameRecord* c = dbGetClubRecord(t)) c->custom = on ? 1 : 0;
}
// Form 1 maps to part 2, the short name; other values write the full name.
void dbSetClubName(uint32_t t, int which, const char* text) { dbSetClubNamePart(t, which == 1 ? 2 : 0, text); }
const char* dbClubNameForm(const ClubNameRecord* c, int form) { return c ? (form == 1 ? c->shortName : c->name) : ""; }
void dbSetClubEmblemA(uint32_t t, uint32_t id) {
    if (ClubNameRecord* c = dbGetClubRecord(t)) c->emblemA = id;
}
void dbSetClubEmblemB(uint32_t t, uint32_t id) {
    if (ClubNameRecord* c = dbGetClubRecord(t)) c->emblemB = id;
}

void dbSetTeamByte132(uint32_t t, int value, int fromDefault) {
    ClubNameRecord* c = dbGetClubRecord(t);
    if (!c) return;
    if (fromDefault) {
        c->colourByte = dbDefaults.colourByte[t];
        c->colourCustom = 0;
    } else {
        c->colourByte = static_cast<uint8_t>(value);
        c->colourCustom = 1;
    }
}
// Compares values and does not read colourCustom, so a colour set by hand that equals the default
// counts as not custom.
int dbIsTeamColourCustom(uint32_t t) { return dbGetTeamByte132(t, 0) != dbGetTeamByte132(t, 1); }

void dbSetTeamAudioId(uint32_t t, uint32_t id) {
    // Only edit teams are accepted, matching dbGetTeamAudioId, which returns the id itself for
    // other teams.
    if (!isEdit(t)) return;
    if (ClubNameRecord* c = dbGetClubRecord(t)) c->audioTeamId = static_cast<uint16_t>(id);
}

int dbGetClubFlag(uint32_t t, int which) {
    const ClubNameRecord* c = dbGetClubRecord(t);
    return c ? ((which ? c->flagB : c->flagA) == 1) : 0;
}
int dbGetClubFlagA(uint32_t t) { return dbGetClubFlag(t, 0); }
int dbGetClubByte122(uint32_t t) {
    const ClubNameRecord* c = dbGetClubRecord(t);
    return c ? c->byte122 : 0;
}
void dbSetClubByte122(uint32_t t, int value) {
    // Stored values stay within 0 to 11; anything else becomes 0, so 12 is stored as 0 and not as
    // 11.
    if (ClubNameRecord* c = dbGetClubRecord(t)) c->byte122 = static_cast<uint8_t>(value >= 0 && value < 12 ? value : 0);
}

uint32_t dbGetTeamKitHeader(uint32_t t, uint32_t n) {
    const TeamAppearanceRecord* a = dbGetAppearance(t);
    return a && n < 2 ? a->header[n] : 0;
}
uint8_t* dbGetTeamKitColours(uint32_t t, uint32_t n) {
    TeamAppearanceRecord* a = dbGetAppearance(t);
    return a && n < 4 ? a->colour[n] : nullptr;
}
uint8_t* dbGetClubKitExtra(uint32_t t, uint32_t n) {
    ClubAppearanceRecord* c = dbGetClubAppearance(t);
    return c && n < 4 ? c->extra[n] : nullptr;
}
uint8_t* dbGetColourRecordImage(uint32_t t, uint32_t n) {
    const uint8_t* c = dbGetTeamKitColours(t, n);
    return c ? dbGetLogoImage(c[3]) : nullptr;  // 88 and above name no image
}
int dbTeamKitMarked(uint32_t t, uint32_t k) {
    const Kit* kit = dbGetTeamKit(t, k);
    return kit && kit->marked == 1;
}
int dbTeamAnyKitMarked(uint32_t t) {
    for (uint32_t k = 0; k < 4; ++k)
        if (dbTeamKitMarked(t, k)) return 1;
    return 0;
}

void dbSetRosterSlotByte(uint32_t t, uint32_t s, int value) {
    const bool national = t < 64 || t == 221;
    // Repeats the limits of dbGetRosterPlayerId because no player lookup guards this write. An
    // empty slot can therefore receive a byte, though dbGetRosterSlotByte still reports -1 for it.
    if (s > 31 || (national && s > 22)) return;
    uint8_t** B = dbBlocks.block;
    if (isEdit(t)) edit(t).slotBytes[s] = static_cast<uint8_t>(value);
    else if (int r = nationalRow(t); r >= 0 && B[7]) B[7][r * 23 + s] = static_cast<uint8_t>(value);
    else if (int r2 = clubRow(t); r2 >= 0 && B[8]) B[8][r2 * 32 + s] = static_cast<uint8_t>(value);
}

// Copies one edit team over the other and moves every id that named the
// source (its own image, emblem indexes, player-id bands) to the destination.
void dbCopyEditTeam(int direction) {
    const int from = direction ? 1 : 0, to = 1 - from;
    uint8_t* src = dbBlocks.block[15 + from];
    uint8_t* dst = dbBlocks.block[15 + to];
    // Both blocks are needed; without either one nothing is changed, so buffer and block cannot
    // end up half copied.
    if (!src || !dst) return;
    std::memcpy(dst, src, 8304);
    // dataRef says which block belongs to this buffer, so the destination keeps its own through
    // the struct copy. Otherwise dbGetTeamKind would check the source's block.
    const uint32_t keepRef = dbEditTeams[to].dataRef;
    dbEditTeams[to] = dbEditTeams[from];
    dbEditTeams[to].dataRef = keepRef;
    auto* club = reinterpret_cast<ClubNameRecord*>(dst);
    const uint32_t ownFrom = 434 + from, ownTo = 434 + to;
    if (club->emblemA == ownFrom) club->emblemA = ownTo;
    if (club->emblemB == ownFrom) club->emblemB = ownTo;
    // Copying A to B shifts by +4, so index 82 becomes 86; the other way 85 becomes 81. Indexes
    // outside the source's four are shared images and stay.
    const int shift = (to - from) * 4;  // emblem indexes 80..83 and 84..87
    auto* ap = reinterpret_cast<TeamAppearanceRecord*>(dst + 140);
    for (auto& c : ap->colour)
        if (c[3] >= 80 + 4 * from && c[3] < 84 + 4 * from) c[3] = static_cast<uint8_t>(c[3] + shift);
    // Each edit team owns 32 ids in both bands, so the id at offset 5 of the first team moves to
    // offset 37. Ids of other players are kept.
    const int bandShift = (to - from) * 32;
    for (uint16_t& id : dbEditTeams[to].rosterIds) {
        bool inA = id >= PID_EDIT242_A + 32 * from && id < PID_EDIT242_A + 32 * (from + 1);
        bool inB = id >= PID_EDIT242_B + 32 * from && id < PID_EDIT242_B + 32 * (from + 1);
        if (inA || inB) id = static_cast<uint16_t>(id + bandShift);
    }
}
