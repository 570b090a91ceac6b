// Players: id classes, names through the name pack, speech ids, abilities.
#include <cstring>

#include "commentary/commentary.h"
#include "database/database.h"
#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "runtime/memory.h"
#include "runtime/view.h"

// Answers questions about a player by id: dbFindPlayer turns the id into a record, and the name,
// shirt and speech getters read that record first, then the name pack where the record has
// nothing. The pack is one heap buffer that stays loaded between lookups. Names are UTF-16 in the
// records and UTF-8 for most callers. Several getters return shared static buffers, so a result
// must be used or copied before the next call.
uint16_t dbDefaultName[16];
uint16_t dbRandomName[16];
uint32_t& dbGameModeWord = mtGameModeWord;

namespace {
uint8_t* gPack;
uint32_t gPackCount;
char gNameBuf[96];   // shared UTF-8 result, overwritten by the next call
char gShirtBuf[17];
NamePackEntry gEntry;
const uint16_t kBlankShirt[1] = {0};

uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace

// ---- text -------------------------------------------------------------------
void dbPutText(char* field, size_t size, const char* text) {
    if (!field || size == 0) return;
    if (!text) text = "";
    size_t n = std::strlen(text);
    if (n > size - 1) {
        // text[n] is the first byte dropped. If it is a continuation byte the cut falls inside a
        // character, so n backs up to the lead byte: "abcé" in a field of 5 starts at n = 4 and
        // ends at 3, keeping "abc".
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
    }
    // Clearing the whole field supplies the terminator and wipes the tail of a longer old text.
    std::memset(field, 0, size);
    if (n) std::memcpy(field, text, n);
}

// cap counts 16-bit units with the terminator, while the result leaves the terminator out. Null
// input gives an empty string.
size_t dbUtf8To16(const char* in, uint16_t* out, size_t cap) {
    if (!out || cap == 0) return 0;
    size_t n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(in ? in : "");
    while (*s) {
        uint32_t c = *s, len = 1;
        if (c >= 0xf0) { c &= 7; len = 4; }
        else if (c >= 0xe0) { c &= 15; len = 3; }
        else if (c >= 0xc0) { c &= 31; len = 2; }
        else if (c >= 0x80) { ++s; continue; }  // stray continuation byte
        uint32_t i = 1;
        // The terminating 0 is no continuation byte, so a sequence cut off by the end of the
        // string stops here and is never read past.
        for (; i < len && (s[i] & 0xc0) == 0x80; ++i) c = c << 6 | (s[i] & 63);
        s += i;
        if (i < len) continue;  // cut sequence
        size_t need = c >= 0x10000 ? 2 : 1;
        // One unit stays reserved for the terminator. With cap 15 and n = 13 a surrogate pair
        // needs 15 units against 14, so it is left out whole.
        if (n + need > cap - 1) break;  // whole characters only
        if (need == 2) {
            // Example: 0x1F600 becomes 0xF600 here, then the pair 0xD83D, 0xDE00.
            c -= 0x10000;
            out[n++] = static_cast<uint16_t>(0xd800 | c >> 10);
            out[n++] = static_cast<uint16_t>(0xdc00 | (c & 1023));
        } else {
            out[n++] = static_cast<uint16_t>(c);
        }
    }
    out[n] = 0;
    return n;
}

// inCap bounds the read for fields that may be full and have no terminator.
size_t dbUtf16To8(const uint16_t* in, size_t inCap, char* out, size_t cap) {
    if (!out || cap == 0) return 0;
    size_t n = 0;
    for (size_t i = 0; in && i < inCap && in[i]; ++i) {
        uint32_t c = in[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < inCap && in[i + 1] >= 0xdc00 && in[i + 1] < 0xe000)
            c = 0x10000 + ((c - 0xd800) << 10) + (in[++i] - 0xdc00);
        unsigned char b[4];
        size_t len;
        if (c < 0x80) { b[0] = static_cast<unsigned char>(c); len = 1; }
        else if (c < 0x800) { b[0] = 0xc0 | c >> 6; b[1] = 0x80 | (c & 63); len = 2; }
        else if (c < 0x10000) { b[0] = 0xe0 | c >> 12; b[1] = 0x80 | (c >> 6 & 63); b[2] = 0x80 | (c & 63); len = 3; }
        else { b[0] = 0xf0 | c >> 18; b[1] = 0x80 | (c >> 12 & 63); b[2] = 0x80 | (c >> 6 & 63); b[3] = 0x80 | (c & 63); len = 4; }
        // Stops before a character that would not fit whole with the terminator.
        if (n + len > cap - 1) break;
        std::memcpy(out + n, b, len);
        n += len;
    }
    out[n] = 0;
    return n;
}

// ---- name pack ----------------------------------------------------------------
namespace {
// The ids and entries must lie inside the file.
bool namePackFits(const uint8_t* data, size_t size) { return size >= 12 && (size - 12) / 130 >= rd16(data + 8); }
// Takes ownership of pack and frees the one before it. The count at byte 8 is trusted from here
// on, so callers run namePackFits first: each entry costs 130 bytes, a 2-byte id and 128 of data,
// after a 12-byte header.
void namePackKeep(uint8_t* pack) {
    memFreeIfSet(gPack);
    gPack = pack;
    gPackCount = rd16(pack + 8);
}
}  // namespace

// Null unloads the pack and returns 0. A result of 1 means the data is too short or memory ran
// out, and the pack already held stays in use.
int dbNamePackSet(const uint8_t* data, size_t size) {
    if (!data) {
        memFreeIfSet(gPack);
        gPack = nullptr;
        gPackCount = 0;
        return 0;
    }
    if (!namePackFits(data, size)) return 1;
    auto* copy = static_cast<uint8_t*>(memAlloc(size));
    if (!copy) return 1;
    std::memcpy(copy, data, size);
    namePackKeep(copy);
    return 0;
}

void dbLoadNamePack() {
    // Read raw at boot into the heap current at the request, and kept in that
    // very buffer: a copy from the general allocation would put 600 KB into
    // the default heap, which then has no room left for a match's faces.
    FileRequestOpts o{};
    o.flags = FILE_RAW;
    fileRequest(0x10019, [](FileDone* done) {
        // The callback owns this buffer: it either becomes gPack or is freed.
        auto* data = static_cast<uint8_t*>(done->data);
        if (data && namePackFits(data, done->dataSize)) namePackKeep(data);
        else memFreeIfSet(data);
    }, nullptr, 0, &o);
}

int dbNamePackLoaded() { return gPack != nullptr; }

// Linear search where the first matching id wins. The result points at gEntry, which the next
// successful search overwrites.
const NamePackEntry* dbNamePackFind(PlayerId id) {
    for (uint32_t i = 0; gPack && i < gPackCount; ++i) {
        if (rd16(gPack + 12 + 2 * i) != id) continue;
        // All ids come first, then all entries. With 100 entries, i = 3 has its id at byte 18 and
        // its data at 12 + 200 + 384 = 596.
        std::memcpy(&gEntry, gPack + 12 + 2 * gPackCount + 128 * i, sizeof gEntry);
        return &gEntry;
    }
    return nullptr;
}

// ---- records by id ------------------------------------------------------------
PlayerRecord* dbFindPlayer(uint32_t id, int, int) {
    uint8_t** B = dbBlocks.block;
    if (id >= 1 && id < DB_PLAYERS) return B[5] ? reinterpret_cast<PlayerRecord*>(B[5]) + id : nullptr;
    if (id >= PID_EDIT242_A && id < PID_EDIT242_A + 128) {
        // Four bands of 32 ids share two teams: bands 0 and 2 are team 0, bands 1 and 3 team 1.
        // Offset 40 is band 1, slot 8. Two ids therefore reach the same record, and a change
        // through one shows through the other.
        uint32_t band = (id - PID_EDIT242_A) / 32, slot = (id - PID_EDIT242_A) % 32;
        if (band == 1 || band == 3) return &dbEditTeams[1].players[slot];
        return &dbEditTeams[0].players[slot];
    }
    if (id >= PID_CREATED_FIRST && id < PID_CREATED_FIRST + DB_CREATED_PLAYERS)
        return B[6] ? reinterpret_cast<PlayerRecord*>(B[6]) + (id - PID_CREATED_FIRST) : nullptr;
    return nullptr;  // career players come from the career data; others are no player
}

// Unknown ids get record 0, which dbFindPlayer itself never returns for id 0. The result is null
// only when the id finds nothing and block 5 is absent.
PlayerRecord* dbFindPlayerOrFirst(uint32_t id, int source) {
    PlayerRecord* p = dbFindPlayer(id, 0, source);
    if (!p && dbBlocks.block[5]) p = reinterpret_cast<PlayerRecord*>(dbBlocks.block[5]);
    return p;
}

PlayerRecord* dbFindCreatedPlayer(uint32_t n) {
    return n < DB_CREATED_PLAYERS ? dbFindPlayer(PID_CREATED_FIRST + n, 0, 0) : nullptr;
}

namespace {
// Variant A for a national team unless the record asks for B; the reverse
// for clubs; B for every other kind.
bool takesVariantA(const PlayerRecord* p, int kind) {
    // With variant 0, also assumed for a null record, kind 0 takes A and kind 3 takes B.
    int v = p ? p->nameVariant : 0;
    if (kind == 0) return v != 1;
    if (kind == 3) return v == 1;
    return false;
}

// Falls from the record's name to the pack's, then to dbDefaultName. Kind 4 stops at the record
// even when its name is blank.
const uint16_t* name16(uint32_t id, int kind) {
    const PlayerRecord* p = id ? dbFindPlayer(id, 0, 0) : nullptr;
    if (!p) return dbDefaultName;
    if (kind == 4 || p->name[0]) return p->name;
    if (const NamePackEntry* e = dbNamePackFind(static_cast<PlayerId>(id))) {
        static uint16_t pick[24];
        // 46 bytes are 23 units; the 24th is set to zero because a full pack name may have no
        // terminator.
        std::memcpy(pick, takesVariantA(p, kind) ? e->nameA : e->nameB, 46);
        pick[23] = 0;
        if (pick[0]) return pick;
    }
    return dbDefaultName;
}
}  // namespace

const uint16_t* dbGetPlayerName16(uint32_t id, int kind) { return name16(id, kind); }

const char* dbGetPlayerName(uint32_t id, int kind) {
    const uint16_t* n = name16(id, kind);
    // The limit follows the source, since dbDefaultName has only 16 units. Even 23 units at three
    // bytes each make 69, well inside gNameBuf.
    dbUtf16To8(n, n == dbDefaultName ? 16 : 23, gNameBuf, sizeof gNameBuf);
    return gNameBuf;
}

const char* dbGetPlayerNameForTeam(uint32_t id, uint32_t team) { return dbGetPlayerName(id, dbGetTeamKind(team)); }

void dbSetPlayerName(uint32_t id, const char* utf8) {
    PlayerRecord* p = dbFindPlayer(id, 0, 0);
    if (!p) return;
    // Room for 14 units and the terminator. Null or empty text blanks the name, which sends the
    // getters back to the pack.
    dbUtf8To16(utf8, p->name, 15);
}

const char* dbGetShirtName(uint32_t id, int kind) {
    const PlayerRecord* p = id ? dbFindPlayer(id, 0, 0) : nullptr;
    const char* s = "";
    if (p && (kind == 4 || p->shirtName[0])) {
        s = p->shirtName;
    } else if (p) {
        if (const NamePackEntry* e = dbNamePackFind(static_cast<PlayerId>(id)))
            s = takesVariantA(p, kind) ? e->shirtA : e->shirtB;
    }
    // Up to the field's 16 bytes, but never past the end of a shorter text (the blank).
    size_t n = 0;
    while (n < 16 && s[n]) ++n;
    // The buffer is one byte longer than the field, so a full 16-byte name still ends in zero.
    std::memset(gShirtBuf, 0, sizeof gShirtBuf);
    std::memcpy(gShirtBuf, s, n);
    (void)kBlankShirt;
    return gShirtBuf;
}

void dbSetShirtName(uint32_t id, const char name[16]) {
    if (PlayerRecord* p = dbFindPlayer(id, 0, 0)) {
        // Copies 16 bytes whatever the text's length, so the caller must supply a full array; 15
        // of them can hold text.
        std::memcpy(p->shirtName, name, 16);
        p->shirtName[15] = 0;
    }
}

uint32_t dbGetSpeechId(uint32_t id, int kind) {
    const PlayerRecord* p = id ? dbFindPlayer(id, 0, 0) : nullptr;
    uint32_t s = p ? p->speechId : static_cast<uint32_t>(DB_SPEECH_NONE);
    if (p && s == DB_SPEECH_NONE)
        if (const NamePackEntry* e = dbNamePackFind(static_cast<PlayerId>(id)))
            s = takesVariantA(p, kind) ? e->speechA : e->speechB;
    // Reached when neither the record nor the pack has an id, or there is no such player; the clip
    // base follows the commentary language.
    if (s == DB_SPEECH_NONE) s = static_cast<uint32_t>(cmtNumberClipBase(sysGetLanguage(SYS_LANG_VOICE), 0));
    return s;
}

int dbGetPlayerFlag(uint32_t id, int n) {
    const PlayerRecord* p = dbFindPlayer(id, 0, 0);
    return (p && n >= 0 && n < 3) ? (p->flags >> n) & 1 : 0;
}
void dbSetPlayerFlag(uint32_t id, int on, int n) {
    PlayerRecord* p = dbFindPlayer(id, 0, 0);
    if (!p || n < 0 || n > 2) return;
    p->flags = static_cast<uint8_t>(on ? p->flags | 1 << n : p->flags & ~(1 << n));
}
int dbGetPlayerFlags(uint32_t id) {
    const PlayerRecord* p = dbFindPlayer(id, 0, 0);
    return p ? p->flags : 0;
}
int dbGetNameVariant(uint32_t id) {
    const PlayerRecord* p = dbFindPlayer(id, 0, 0);
    return p ? p->nameVariant : 0;
}

// While a career league runs, the players it owns take their blocks from the
// career data (state 2 and state 1 keep them in different places).
const AbilityBlock* dbGetPlayerAbilities(uint32_t id) {
    const int career = cmpGetStateByte();
    if ((career == 1 || career == 2) && cmpDbUsesOwnAbilities(id)) {
        const AbilityBlock* a = career == 2 ? cmpGetPlayerAbilities(id) : cmpGetPlayerRecordData(id);
        // With no career block the lookup goes on to the database record.
        if (a) return a;
    }
    const PlayerRecord* p = dbFindPlayerOrFirst(id, 0);
    static const AbilityBlock kNone{};
    // Never null, so callers can dereference the result directly; with no player data at all they
    // read zeros.
    return p ? &p->ab : &kNone;
}

uint32_t dbAbilityField(const AbilityBlock& a, int word, int bit, int width) {
    if (word < 0 || word >= 18 || bit < 0 || width <= 0 || bit + width > 32) return 0;
    // Width 32 has its own mask because shifting a 32-bit value by 32 is undefined. Word 14, bit
    // 18, width 9 reads bits 18 to 26.
    return (a.w[word] >> bit) & ((width == 32) ? ~0u : (1u << width) - 1);
}
void dbAbilitySetField(AbilityBlock& a, int word, int bit, int width, uint32_t v) {
    if (word < 0 || word >= 18 || bit < 0 || width <= 0 || bit + width > 32) return;
    uint32_t m = ((width == 32) ? ~0u : (1u << width) - 1) << bit;
    // Bits of v beyond the width are dropped, not clamped: 33 in a 5-bit field stores 1.
    a.w[word] = (a.w[word] & ~m) | ((v << bit) & m);
}

uint32_t dbGetPlayerWord14Value(uint32_t id) { return dbAbilityField(*dbGetPlayerAbilities(id), 14, 18, 9); }

// Playable-position flags by kind 0..12: word and bit; kind 1 has none.
int dbPlayerCanPlay(const AbilityBlock& a, int kind) {
    static const int8_t kFlag[13][2] = {{0, 30}, {-1, 0}, {0, 31}, {1, 28}, {1, 29}, {1, 30}, {1, 31},
                                        {2, 28}, {2, 29}, {2, 30}, {2, 31}, {3, 28}, {3, 29}};
    if (kind < 0 || kind > 12 || kFlag[kind][0] < 0) return 0;
    return static_cast<int>(dbAbilityField(a, kFlag[kind][0], kFlag[kind][1], 1));
}

void dbConvertAbilities(const AbilityBlock& a, uint32_t out[10]) {
    for (int w = 0; w < 8; ++w) out[w] = a.w[w];
    uint32_t v = dbAbilityField(a, 14, 18, 9);
    // Special-trait bits (17-22 of word 8; 0, 1, 30, 31 of word 9) start clear:
    // the squad build sets them from its lists.
    out[8] = (a.w[8] & 0x1ffff) | v << 23;
    // Packs word 14's five bits at 2-6, then word 9's fields at 7-13 and 14-19. Bits 20 and 21 are
    // derived from v: 26 sets both, 30 only bit 20, 31 neither.
    uint32_t w9 = dbAbilityField(a, 14, 13, 5) << 2;
    w9 |= dbAbilityField(a, 9, 6, 7) << 7;
    w9 |= dbAbilityField(a, 9, 0, 6) << 14;
    if (v < 31) w9 |= 1u << 20;
    if (v == 26) w9 |= 1u << 21;
    out[9] = w9;
}

int dbIsPlayerEmpty(uint32_t id) {
    if (id == 0) return 1;
    // These ids count as filled without a look at their records.
    if (id <= 4895) return 0;
    if (id >= PID_CREATED_FIRST && id < PID_CREATED_FIRST + DB_CREATED_PLAYERS) {
        const PlayerRecord* p = dbFindPlayer(id, 0, 0);
        return !p || p->name[0] == 0;
    }
    if (cmpGetStateByte() == 2 && id >= PID_CAREER_FIRST && id < PID_CAREER_FIRST + 32 && cmpFindExtraPlayer(id) == -1)
        return 1;
    if (id >= 6000 && id <= 28671) return (dbGameModeWord & 255) != 14;
    const PlayerRecord* p = dbFindPlayer(id, 0, 0);
    if (!p) return 1;
    if (p->name[0]) return 0;
    const NamePackEntry* e = dbNamePackFind(static_cast<PlayerId>(id));
    if (!e) return 1;
    // Uses the club rule (kind 3), so a player whose chosen variant is blank counts as empty even
    // if the other has a name.
    const uint16_t* n = takesVariantA(p, 3) ? e->nameA : e->nameB;
    return n[0] == 0;
}

uint32_t dbResolveEditPlayerId(uint32_t id) {
    if (id < PID_EDIT242_A || id >= PID_EDIT242_A + 128) return id;
    // The same band rule as in dbFindPlayer; the two must stay in step, or a slot's source id
    // would belong to another record.
    uint32_t band = (id - PID_EDIT242_A) / 32, slot = (id - PID_EDIT242_A) % 32;
    const EditTeam& t = dbEditTeams[(band == 1 || band == 3) ? 1 : 0];
    return t.sourceIds[slot];
}
