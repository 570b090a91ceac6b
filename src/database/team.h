// Teams, clubs, rosters and kits by team id.
#pragma once
#include <cstddef>
#include <cstdint>

#include "database/player.h"

// Declares the team id ranges, the packed records behind them and the functions that look them up
// by id. The records are laid over raw data blocks by cast and pointer arithmetic, so the asserted
// sizes and offsets are part of the data format. A club's data is split between a name record and
// an appearance record; an edit team has both at the start of its data block, plus an EditTeam
// buffer with its players. Pointers returned by the lookups lead into that shared storage and can
// be null.
enum : uint32_t {
    DB_TEAMS = 244,
    TEAM_EDIT_A = 242, TEAM_EDIT_B = 243,
    // These ids lie beyond DB_TEAMS and have no row in the tables, so code must test the range
    // before indexing. They fit in 16 bits, as baseTeam requires.
    TEAM_CAREER_A = 65532, TEAM_CAREER_B = 65533, TEAM_NONE = 65535,
};

struct TeamRecord {
    uint16_t teamId;
    char shortName[3];
    uint8_t pad5;
    // One byte for each of up to 32 roster slots.
    uint8_t rosterOrder[32];
    uint8_t body38[64];
    uint8_t teamBytes[4];
    uint8_t pad106[2];
    uint8_t teamBytes2[6];
    uint8_t strategy[3][171];
    uint8_t pad627;
};
// Block 18 is an array of these, so one byte more or less would shift the records after the first.
static_assert(sizeof(TeamRecord) == 628);
static_assert(offsetof(TeamRecord, rosterOrder) == 6);
static_assert(offsetof(TeamRecord, teamBytes) == 102);
static_assert(offsetof(TeamRecord, strategy) == 114);

struct ClubNameRecord {
    char name[49];
    char secondName[24];
    char shortName[4];
    // dbSetClubNamePart writes at most 28 of these 31 bytes as text.
    uint8_t secondForm[31];
    uint16_t audioTeamId;
    // While 0, a club shows its table name even if name holds other text.
    uint8_t custom;
    // Explicit padding: the fields before it end at byte 111, and the 32-bit emblem ids need to
    // start at 112.
    uint8_t pad111;
    uint32_t emblemA, emblemB;
    uint8_t flagA, flagB, byte122, pad123;
    uint32_t value[2];
    // colourCustom records how colourByte was last set, while dbIsTeamColourCustom goes by the
    // values.
    uint8_t colourByte, byteQ, colourCustom, zero135;
    uint8_t pad136[4];
};
static_assert(sizeof(ClubNameRecord) == 140);
static_assert(offsetof(ClubNameRecord, audioTeamId) == 108);
static_assert(offsetof(ClubNameRecord, emblemA) == 112);
static_assert(offsetof(ClubNameRecord, value) == 124);
static_assert(offsetof(ClubNameRecord, colourByte) == 132);

// 57 + 1 + 1 + 3 = 62 bytes, all single bytes, so kits pack without gaps. valid and marked count
// as set only when they equal 1.
struct Kit { uint8_t body[57]; uint8_t valid; uint8_t marked; uint8_t rest[3]; };
static_assert(sizeof(Kit) == 62);

// Four kits take 248 bytes, which leaves header aligned to 4; with 8 bytes of header and 96 of
// colours the total is 352.
struct TeamAppearanceRecord {
    Kit kit[4];
    uint32_t header[2];
    uint8_t colour[4][24];  // byte 3: emblem image index, 88 none
};
static_assert(sizeof(TeamAppearanceRecord) == 352);
// base has to stay first: edit teams read the same address as either of the two types.
struct ClubAppearanceRecord { TeamAppearanceRecord base; uint8_t extra[4][48]; };
static_assert(sizeof(ClubAppearanceRecord) == 544);

// The working copy of an edit team, separate from its data block. Keep the two in step:
// dbCopyEditTeam copies both.
struct EditTeam {
    uint32_t dataRef;       // which data block: 15 or 16 (no native pointer)
    TeamRecord team;
    // Values from DB_TEAMS up can be stored, so check before using it as a table index.
    uint16_t baseTeam;
    uint8_t standAlone, pad635;
    PlayerRecord players[32];
    uint16_t sourceIds[32];
    // Slot s here and slotBytes[s] describe the same player.
    uint16_t rosterIds[32];
    uint8_t slotBytes[32];
};
static_assert(sizeof(EditTeam) == 4764);
static_assert(offsetof(EditTeam, players) == 636);
static_assert(offsetof(EditTeam, sourceIds) == 4604);
static_assert(offsetof(EditTeam, slotBytes) == 4732);
extern EditTeam dbEditTeams[2];

// fullName points to text kept elsewhere, which has to outlive the table; null is read as an empty
// name. shortName holds three letters and a terminator.
struct StaticTeamRow {
    const char* fullName;
    char shortName[4];
    uint16_t nation, emblem, specialIndex, flags;
};
extern StaticTeamRow dbTeamTable[DB_TEAMS];

int dbGetTeamKind(uint32_t team);
uint32_t dbResolveTeamId(uint32_t team);
EditTeam* dbGetEditTeamBuffer(uint32_t team);
uint8_t* dbGetEditTeamData(uint32_t team);
TeamRecord* dbGetTeamRecord(uint32_t team);
ClubNameRecord* dbGetClubRecord(uint32_t team);
void dbSetClubNamePart(uint32_t team, int part, const char* text);
// The definition ignores noCustom, so passing it does not suppress a custom name.
const char* dbGetTeamName(uint32_t team, int form, int noCustom);
int dbGetTeamByte132(uint32_t team, int useTable);
// The colour byte (its own, not the default table's) of the match team on side 0 or 1.
int dbGetSideColourByte(int side);
// Reports a missing team as -1, where dbGetTeamByte132 uses 255.
int dbGetTeamByte133(uint32_t team, int useTable);
uint32_t dbGetTeamCrowdBase(uint32_t team);
// The crowd code of a team for the match scene.
uint32_t dbGetTeamCrowdCode(uint32_t team);
uint32_t* dbGetTeamValuePtr(uint32_t team, int n);
uint32_t dbGetTeamEmblemId(uint32_t team);
// The second emblem lookup: clubs and edit teams by their club record's
// other emblem, other teams as dbGetTeamEmblemId.
uint32_t dbGetTeamEmblemId2(uint32_t team);
// The emblem picture of a database id: 65535 the neutral 108, ids from 111 none (450).
uint32_t dbEmblemIdForDbId(uint32_t dbId);
uint32_t dbGetTeamNation(uint32_t team);
uint32_t dbGetTeamAudioId(uint32_t team);
uint32_t dbGetRosterPlayerId(uint32_t team, uint32_t slot, int source);
// An upper bound for slots, not a count of players: slots below it may be empty.
int dbTeamRosterSize(uint32_t team);
int dbFindRosterSlot(uint32_t player, uint32_t team);
int dbGetRosterSlotByte(uint32_t team, uint32_t slot, int source);
constexpr uint32_t DB_ROSTER_NO_SPEECH = 0xCDCD;
uint32_t dbGetRosterSpeechId(uint32_t team, uint32_t slot, int source);  // u16 speech number
TeamAppearanceRecord* dbGetAppearance(uint32_t team);
ClubAppearanceRecord* dbGetClubAppearance(uint32_t team);
Kit* dbGetTeamKit(uint32_t team, uint32_t kit);
int dbTeamKitFlag57(uint32_t team);
void dbResetKitHeader(uint32_t team, int copy);
void dbMarkColourRecords(uint32_t team, int copy);
int dbKitNumber(int a, int b);
void dbBuildClubNames();
EditTeam* dbGetSecondEditTeam();
void dbSetEditTeamStandAlone(uint32_t team, int on);
int dbIsEditTeamStandAlone(uint32_t team);
void dbSetEditTeamBase(uint32_t team, uint32_t base);
void dbSetClubCustom(uint32_t team, int on);
void dbSetClubName(uint32_t team, int which, const char* text);
const char* dbClubNameForm(const ClubNameRecord* c, int form);
void dbSetClubEmblemA(uint32_t team, uint32_t id);
void dbSetClubEmblemB(uint32_t team, uint32_t id);
// value is ignored when fromDefault is set.
void dbSetTeamByte132(uint32_t team, int value, int fromDefault);
int dbIsTeamColourCustom(uint32_t team);
void dbSetTeamAudioId(uint32_t team, uint32_t id);
int dbGetClubFlag(uint32_t team, int which);
int dbGetClubFlagA(uint32_t team);
int dbGetClubByte122(uint32_t team);
void dbSetClubByte122(uint32_t team, int value);
uint32_t dbGetTeamKitHeader(uint32_t team, uint32_t n);
uint8_t* dbGetTeamKitColours(uint32_t team, uint32_t n);
uint8_t* dbGetClubKitExtra(uint32_t team, uint32_t n);
uint8_t* dbGetColourRecordImage(uint32_t team, uint32_t n);
int dbTeamKitMarked(uint32_t team, uint32_t kit);
int dbTeamAnyKitMarked(uint32_t team);
void dbSetRosterSlotByte(uint32_t team, uint32_t slot, int value);
// 0 copies team 242 over 243, any other value copies 243 over 242. The destination's old content
// is lost.
void dbCopyEditTeam(int direction);
