// Players: the 124-byte record, packed abilities, id classes and names.
#pragma once
#include <cstddef>
#include <cstdint>

using PlayerId = uint16_t;

enum : uint32_t {
    DB_PLAYERS = 5000,
    DB_CREATED_PLAYERS = 184,
    PID_CAREER_FIRST = 28672,
    PID_EDIT242_A = 28704, PID_EDIT243_A = 28736,
    PID_EDIT242_B = 28768, PID_EDIT243_B = 28800,
    PID_CREATED_FIRST = 32768,
    PID_FREE_SLOT = 32752,  // marks a free roster slot, never a player
    DB_SPEECH_NONE = 65535,
};

struct AbilityBlock { uint32_t w[18]; };
static_assert(sizeof(AbilityBlock) == 72);

struct PlayerRecord {
    uint16_t name[15];       // up to 14 characters and a 0
    uint8_t pad30[2];
    char shirtName[16];
    uint16_t speechId;
    uint8_t flags;
    uint8_t nameVariant;
    AbilityBlock ab;
};
static_assert(sizeof(PlayerRecord) == 124);
static_assert(offsetof(PlayerRecord, shirtName) == 32);
static_assert(offsetof(PlayerRecord, speechId) == 48);
static_assert(offsetof(PlayerRecord, ab) == 52);

// Name pack: u16 count at 8, ids from 12, then 128-byte entries.
struct NamePackEntry {
    uint16_t nameA[23], nameB[23];
    char shirtA[16], shirtB[16];
    uint16_t speechA, speechB;
};
static_assert(sizeof(NamePackEntry) == 128);

// 0 when the pack's size agrees with its entry count; the pack is then
// copied and used, else the previous one stays.
int dbNamePackSet(const uint8_t* data, size_t size);
// Reads the pack raw into the current heap and keeps it in that buffer.
void dbLoadNamePack();
int dbNamePackLoaded();
const NamePackEntry* dbNamePackFind(PlayerId id);

PlayerRecord* dbFindPlayer(uint32_t id, int ignored, int source);
PlayerRecord* dbFindPlayerOrFirst(uint32_t id, int source);
PlayerRecord* dbFindCreatedPlayer(uint32_t n);
const char* dbGetPlayerName(uint32_t id, int kind);
const uint16_t* dbGetPlayerName16(uint32_t id, int kind);
const char* dbGetPlayerNameForTeam(uint32_t id, uint32_t team);
void dbSetPlayerName(uint32_t id, const char* utf8);
const char* dbGetShirtName(uint32_t id, int kind);
void dbSetShirtName(uint32_t id, const char name[16]);
uint32_t dbGetSpeechId(uint32_t id, int kind);
int dbGetPlayerFlag(uint32_t id, int n);
void dbSetPlayerFlag(uint32_t id, int on, int n);
int dbGetPlayerFlags(uint32_t id);
int dbGetNameVariant(uint32_t id);
const AbilityBlock* dbGetPlayerAbilities(uint32_t id);
uint32_t dbGetPlayerWord14Value(uint32_t id);
int dbIsPlayerEmpty(uint32_t id);
uint32_t dbResolveEditPlayerId(uint32_t id);

// Ability fields: word, first bit, width.
uint32_t dbAbilityField(const AbilityBlock& a, int word, int bit, int width);
void dbAbilitySetField(AbilityBlock& a, int word, int bit, int width, uint32_t v);
int dbPlayerCanPlay(const AbilityBlock& a, int kind);
// The squad's 40-byte copy of words 0..9.
void dbConvertAbilities(const AbilityBlock& a, uint32_t out[10]);

// Default placeholder names, 16-bit characters.
extern uint16_t dbDefaultName[16];
extern uint16_t dbRandomName[16];
extern uint32_t& dbGameModeWord;  // the match core's GameModeWord; low byte the kind of game (14 mode five)

// UTF-8 <-> 16-bit text; the 16-bit side holds at most cap-1 characters and a
// 0, cut at a whole character.
size_t dbUtf8To16(const char* in, uint16_t* out, size_t cap);
// Copies text into a zero-filled field of size bytes, cut at a whole UTF-8
// character so the field never holds half of one (null copies nothing).
void dbPutText(char* field, size_t size, const char* text);
size_t dbUtf16To8(const uint16_t* in, size_t inCap, char* out, size_t cap);

// ---- the match's squads ------------------------------------------------------
// Both match teams' roster player ids, side x 32 slots.
extern uint16_t dbMatchRoster[2][32];
void dbBuildMatchRosters();
// Fills both sides' 32 squad parameter records from the roster.
void dbBuildSquads();
void dbPrepareMatchPlayers();
// The special-trait bits of a player id in converted words 8 and 9.
void dbSpecialTraits(uint32_t id, uint32_t* w8, uint32_t* w9);
