// Stadium and custom names, nations, flag designs, emblems and the image store.
#include <cstdio>
#include <cstring>

#include "database/database.h"

// Hands out names, flag colours, logos and images held in raw byte blocks, mostly by computing an
// offset into dbBlocks and checking that the block is loaded and the index in range. Setters share
// those address helpers, so a missing block turns them into no-ops. The image store keeps counts,
// an id table and packed slots in one block; storing and deleting change a slot and then run one
// compaction pass, which renews counts and table together. Nation names are instead built in
// memory on first use.
const char* (*dbTextGet)(uint32_t textId);

namespace {
uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void wr16(uint8_t* p, uint16_t v) { p[0] = v & 255; p[1] = v >> 8; }
// Only the top byte needs the cast: shifted left by 24 as a plain int, a value of 128 or more
// would reach the sign bit.
uint32_t rd32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void wr32(uint8_t* p, uint32_t v) { wr16(p, v & 0xffff); wr16(p + 2, v >> 16); }

const char* const kStadiums[35] = {
    "Club House", "Harrow Lane", "Millbrook Park", "Eastgate Arena", "Riverside Ground",
    "Copperfield", "North Bank Stadium", "Lindenhof", "Saltmarsh Road", "Kestrel Park",
    "Old Quarry", "Bellmoor", "Stonebridge", "Westholm Arena", "Pinecrest Field",
    "Harbour View", "Ashvale", "Redcliff Park", "Greywater", "Sunhill Stadium",
    "Fernleigh", "Marlow Cross", "Brackenfield", "Ironworks Ground", "Lakeside Bowl",
    "Thornbury", "Highmoor Arena", "Cliffside", "Ravenscourt", "Glenmore Park",
    "Willowmead", "Cobalt Arena", "Falconhurst", "Dunmere", "Oakshaw Field",
};
const char* const kCustomNames[11] = {
    "International League", "International Cup", "Continental League", "Continental Cup",
    "Club League", "Club Cup", "Masters League", "Masters Cup", "Friendly Cup", "Open Cup", "Super Cup",
};

// 111 nations, all fictional; each with a full and a 3-letter short name.
char gNationFull[DB_NATIONS][24];
char gNationShort[DB_NATIONS][4];
bool gNationsBuilt;
const char* const kNationStem[] = {"Aster", "Bel", "Cor", "Dal", "Esk", "Fen", "Gal", "Hes", "Iver", "Jor", "Kal"};
const char* const kNationEnd[] = {"ia", "and", "mark", "onia", "ora", "stan", "ven", "land", "ica", "uria"};
// The 11 stems and 10 endings give 110 pairs, so the last nation wraps round to the first pair and
// needs " Isles" to differ. Nation 25 takes stem 3 and ending 2: "Dalmark", short "DAM". Short
// names can repeat, since some endings share a first letter.
void buildNations() {
    if (gNationsBuilt) return;
    for (uint32_t n = 0; n < DB_NATIONS; ++n) {
        const char* a = kNationStem[n % 11];
        const char* b = kNationEnd[(n / 11) % 10];
        std::snprintf(gNationFull[n], sizeof gNationFull[n], "%s%s%s", a, b, n >= 110 ? " Isles" : "");
        std::snprintf(gNationShort[n], 4, "%c%c%c", a[0], a[1] - 'a' + 'A', b[0] - 'a' + 'A');
    }
    gNationsBuilt = true;
}

// Clears the field before copying, so text must not point into it. An overlong text is cut where
// the first dropped byte starts a character: with size 61, a two-byte character at 59 and 60 is
// dropped whole and 59 bytes are copied.
void putName(char* field, size_t size, const char* text) {
    size_t n = std::strlen(text);
    if (n > size - 1) {
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
    }
    std::memset(field, 0, size);
    std::memcpy(field, text, n);
}
}  // namespace

// The 2170 bytes are 35 names of 61 bytes and then one flag byte per stadium, so this resets the
// flags too.
void dbStadiumNameDefaults(uint8_t* b3) {
    std::memset(b3, 0, 2170);
    for (int n = 0; n < 35; ++n) putName(reinterpret_cast<char*>(b3 + 61 * n), 61, kStadiums[n]);
}
// Clears 28 records of 84 bytes, though only the first 11 have a default name. The name sits at
// byte 21 and the flag at byte 83, which ends up 0.
void dbCustomNameDefaults(uint8_t* b4) {
    std::memset(b4, 0, 2352);
    for (int n = 0; n < 11; ++n) putName(reinterpret_cast<char*>(b4 + 84 * n + 21), 61, kCustomNames[n]);
}

uint8_t* dbGetBlock3Record(uint32_t n) { return dbBlocks.block[3] && n < 35 ? dbBlocks.block[3] + 61 * n : nullptr; }
// An n of 28 or more gives record 0, not null, so a null result means only that the block is
// missing.
uint8_t* dbGetCustomNameRecord(uint32_t n) { return dbBlocks.block[4] ? dbBlocks.block[4] + 84 * (n < 28 ? n : 0) : nullptr; }
// The name field holds the default whenever no name of the player's is set.
const char* dbGetCustomNameText2(uint32_t n) {
    const uint8_t* r = dbGetCustomNameRecord(n);
    return r ? reinterpret_cast<const char*>(r + 21) : nullptr;
}

void dbSetCustomName(uint32_t n, const char* text, int reset) {
    uint8_t* r = dbGetCustomNameRecord(n);
    if (!r) return;
    const char* def = n < 11 ? kCustomNames[n] : "";
    char* field = reinterpret_cast<char*>(r + 21);
    // Typing the default name back in counts as a reset, so the flag at byte 83 is 1 only for a
    // name that differs from it.
    if (reset || !text || std::strcmp(text, def) == 0) {
        putName(field, 61, def);
        r[83] = 0;
    } else {
        putName(field, 61, text);
        r[83] = 1;
    }
}

uint32_t dbNationOrNone(uint32_t id) {
    if (id < DB_NATIONS) return id;
    return id == 65535 ? 108u : static_cast<uint32_t>(DB_NATION_NONE);
}

// Id 65535 is read as nation 108, as in dbNationOrNone; other ids past the table give null. The
// short form is answered first, so nation 108 has a built short name while its full name comes
// from dbTextGet, if that is set.
const char* dbGetNationName(uint32_t id, int form) {
    if (id == 65535) id = 108;
    if (id >= DB_NATIONS) return nullptr;
    buildNations();
    if (form) return gNationShort[id];
    if (id == 108) return dbTextGet ? dbTextGet(0x6C0077) : "";  // the translated "unknown nation"
    return gNationFull[id];
}

// ---- flags ------------------------------------------------------------------
namespace {
// A design takes 92 bytes, and colours are ordered by c first, nine l values to each. For d 1, l
// 2, c 3 the offset is 92 + 2 * 29 = 150.
uint8_t* flagColour(uint32_t d, uint32_t l, uint32_t c) {
    if (!dbBlocks.block[22] || d >= 9 || l >= 9 || c >= 4) return nullptr;
    return dbBlocks.block[22] + 92 * d + 2 * (l + 9 * c);
}
}  // namespace

int dbGetFlagColour(uint32_t d, uint32_t l, uint32_t c, uint16_t* out) {
    const uint8_t* p = flagColour(d, l, c);
    if (!p || !out) return 0;
    *out = rd16(p);
    return 1;
}
void dbSetFlagColour(uint32_t d, uint32_t l, uint32_t c, uint16_t v) {
    if (uint8_t* p = flagColour(d, l, c)) wr16(p, v);
}
// Each colour has five bits, lowest for out[0], and is scaled by 8, so 31 becomes 248 and not 255.
// Bit 15 alone decides the alpha.
int dbGetFlagColourRgba(uint32_t d, uint32_t l, uint32_t c, uint8_t out[4]) {
    uint16_t v;
    if (!dbGetFlagColour(d, l, c, &v)) return 0;
    out[0] = static_cast<uint8_t>((v & 31) * 8);
    out[1] = static_cast<uint8_t>(((v >> 5) & 31) * 8);
    out[2] = static_cast<uint8_t>(((v >> 10) & 31) * 8);
    out[3] = (v & 0x8000) ? 128 : 0;  // the console's full alpha
    return 1;
}
// Drops the low three bits of each colour, so 255 reads back as 248. Any alpha but 0 sets bit 15
// and reads back as 128.
void dbSetFlagColourRgba(uint32_t d, uint32_t l, uint32_t c, const uint8_t in[4]) {
    uint16_t v = static_cast<uint16_t>((in[0] >> 3) | (in[1] >> 3) << 5 | (in[2] >> 3) << 10 | (in[3] ? 0x8000 : 0));
    dbSetFlagColour(d, l, c, v);
}

// Indexes 80 to 83 lie in block 15 and 84 to 87 in block 16, after 688 bytes. Index 86 is the
// third in block 16, at 688 + 1216 = 1904.
uint8_t* dbGetLogoImage(uint32_t index) {
    if (index < 80) return dbBlocks.block[13] ? dbBlocks.block[13] + 608 * index : nullptr;
    if (index < 88) {
        uint8_t* d = dbBlocks.block[index < 84 ? 15 : 16];
        return d ? d + 688 + 608 * ((index - 80) % 4) : nullptr;
    }
    return nullptr;
}

// ---- image store ------------------------------------------------------------
namespace {
constexpr uint32_t kStoreHead = 164;
// Slot 0 is a real slot, so absence needs a mark above the highest slot number, 149.
constexpr uint8_t kNoSlot = 153;
// Null while the block is missing. The slot helpers below add to it unchecked, so callers must
// test it first or go through slotIndex, which does.
uint8_t* store() { return dbBlocks.block[17]; }
uint8_t* largeSlot(uint32_t k) { return store() + kStoreHead + IMG_LARGE_SIZE * k; }
// Small slot k (50..149): pairs taken from the last large slot downwards.
uint8_t* smallSlot(uint32_t k) {
    // Slots 50 and 51 share the topmost pair; 52 and 53 lie one large size lower. Small images
    // thus grow down towards the large ones growing up.
    return store() + kStoreHead + 254016 + IMG_SMALL_SIZE * (k % 2) - IMG_LARGE_SIZE * ((k - 50) / 2);
}
uint8_t* slotOf(uint32_t k) { return k < 50 ? largeSlot(k) : smallSlot(k); }
bool validId(uint32_t id) { return id >= IMG_LARGE_FIRST && id <= IMG_LAST; }
uint32_t smallCapacity() { return (IMG_LARGE_SLOTS - store()[4]) * 2; }

// Closes gaps by moving the next used slot down, keeping the order. Byte 0 of a slot tells whether
// it is used, and the count is taken afresh from what is found.
void compactRange(uint32_t first, uint32_t end, uint32_t size, uint8_t* countByte) {
    uint32_t used = 0;
    for (uint32_t k = first; k < end; ++k) {
        uint8_t* s = slotOf(k);
        if (!s[0]) {
            uint32_t j = k + 1;
            while (j < end && !slotOf(j)[0]) ++j;
            if (j == end) break;
            std::memcpy(s, slotOf(j), size);
            std::memset(slotOf(j), 0, size);
        }
        ++used;
    }
    *countByte = static_cast<uint8_t>(used);
}

// Order matters: the large pass is bounded by the stored small count, which must therefore cover
// every small image already written. The small pass then takes its limit from the new large count.
// Three small images keep two large slots out of the first pass.
void compact() {
    uint8_t* b = store();
    // The top large slots hold the small pairs: only the rest are large.
    compactRange(0, IMG_LARGE_SLOTS - (b[5] + 1u) / 2, IMG_LARGE_SIZE, &b[4]);
    compactRange(50, 50 + smallCapacity(), IMG_SMALL_SIZE, &b[5]);
    // Moves change slot numbers, so the whole table is rebuilt from the id kept at byte 4 of each
    // used slot.
    std::memset(b + 6, kNoSlot, 148);
    for (uint32_t k = 0; k < b[4]; ++k) {
        uint32_t id = rd32(largeSlot(k) + 4);
        if (id >= IMG_LARGE_FIRST && id < IMG_LARGE_FIRST + 148) b[6 + id - IMG_LARGE_FIRST] = static_cast<uint8_t>(k);
    }
    for (uint32_t k = 50; k < 50u + b[5]; ++k) {
        uint32_t id = rd32(smallSlot(k) + 4);
        if (id >= IMG_LARGE_FIRST && id < IMG_LARGE_FIRST + 148) b[6 + id - IMG_LARGE_FIRST] = static_cast<uint8_t>(k);
    }
}

// The slot byte of an id; ids beyond the 148-entry table have none.
uint32_t slotIndex(uint32_t id) {
    if (!store() || id < IMG_LARGE_FIRST || id >= IMG_LARGE_FIRST + 148) return kNoSlot;
    return store()[6 + id - IMG_LARGE_FIRST];
}
}  // namespace

// Recounts and reindexes the block from its slots; the small count at byte 5 must already be
// right, as it bounds the large pass.
void dbImageStoreInit() {
    if (!store()) return;
    compact();
}

int dbImageKind(uint32_t id) {
    if (id == 434 || id == 435) return 2;
    if (id >= IMG_LARGE_FIRST && id < IMG_SMALL_FIRST) return 2;
    if (id >= IMG_SMALL_FIRST && id <= IMG_LAST) return 1;
    return 0;
}
int dbImageExists(uint32_t id) { return slotIndex(id) != kNoSlot; }
int dbImageCount(int small) { return store() ? store()[small ? 5 : 4] : 0; }
// Both kinds draw on the same space. With an odd small count, half of a large slot is still open
// to one more small image, even when no large one fits.
int dbImageFreeRoom(int small) {
    if (!store()) return 0;
    if (small) return static_cast<int>(smallCapacity()) - store()[5];
    // A large image needs a slot no small pair occupies.
    return IMG_LARGE_SLOTS - store()[4] - (store()[5] + 1) / 2;
}
// Reserves nothing: the same id comes back until dbImageStore uses it. DB_IMAGE_NONE means no room
// or no unused id.
uint32_t dbImageFreeId(int small) {
    if (dbImageFreeRoom(small) <= 0) return DB_IMAGE_NONE;
    // The id table has 148 entries: ids 432 and 433 have no slot byte.
    uint32_t first = small ? IMG_SMALL_FIRST : IMG_LARGE_FIRST, last = small ? IMG_LARGE_FIRST + 147 : IMG_SMALL_FIRST - 1;
    for (uint32_t id = first; id <= last; ++id)
        if (!dbImageExists(id)) return id;
    return DB_IMAGE_NONE;
}

// An id already stored keeps its slot and is overwritten whole. The checks come before any write,
// so a return of 0 leaves the store as it was. A null body stores a zeroed image.
int dbImageStore(const uint8_t* body, uint32_t bodySize, uint32_t id, uint8_t attr) {
    if (!store() || !validId(id) || id >= IMG_LARGE_FIRST + 148) return 0;
    const bool small = dbImageKind(id) == 1;
    const uint32_t size = small ? IMG_SMALL_SIZE : IMG_LARGE_SIZE;
    if (bodySize > size - 64) return 0;
    uint32_t k = slotIndex(id);
    if (k == kNoSlot) {
        if (dbImageFreeRoom(small) <= 0) return 0;
        // Slots are packed after each compaction, so the count is also the number of the first
        // free one.
        k = small ? 50 + store()[5] : store()[4];
        // Must rise before compact runs; otherwise the large pass could take a new small image at
        // the top for a large one.
        ++store()[small ? 5 : 4];
    }
    uint8_t* s = slotOf(k);
    std::memset(s, 0, size);
    s[0] = 1;
    s[1] = attr;
    wr32(s + 4, id);
    if (body) std::memcpy(s + 64, body, bodySize);
    compact();
    return 1;
}

void dbImageDelete(uint32_t id) {
    uint32_t k = slotIndex(id);
    if (k == kNoSlot) return;
    // The size must match the slot's kind, as a large wipe would run past a small image. The count
    // is left to compact.
    std::memset(slotOf(k), 0, k < 50 ? IMG_LARGE_SIZE : IMG_SMALL_SIZE);
    compact();
}

// Ids 434 and 435 lie outside the store, right after the four logos of their block (688 + 4 * 608
// = 3120). Other pointers last only until the next delete, since compaction may move the image.
uint8_t* dbImageFind(uint32_t id, int part) {
    uint8_t* s;
    if (id == 434 || id == 435) {
        uint8_t* d = dbBlocks.block[id == 434 ? 15 : 16];
        if (!d) return nullptr;
        s = d + 3120;
    } else {
        uint32_t k = slotIndex(id);
        if (k == kNoSlot) return nullptr;
        s = slotOf(k);
    }
    const bool small = dbImageKind(id) == 1;
    if (part == 1) return s + 64;
    // The first part follows the 64-byte head and is 64 bytes long in a small image, 1024 in a
    // large one.
    if (part == 2) return s + (small ? 128 : 1088);
    return s;
}

uint32_t dbImageRecordId(const uint8_t* rec) { return rec ? rd32(rec + 4) : DB_IMAGE_NONE; }

// ---- competition save slots and smaller tables ---------------------------------
// Save-slot type of a competition code; every other code is 0.
int dbCompTypeToSlot(int code) {
    static const int8_t kSlot[40] = {
        0, 0, 3, 2, 4, 12, 12, 0, 12, 0, 1, 11, 0, 11, 0, 8, 0, 0, 5, 0,
        10, 0, 7, 0, 6, 0, 9, 0, 13, 15, 0, 0, 14, 16, 0, 0, 0, 0, 18, 17,
    };
    return code >= 0 && code < 40 ? kSlot[code] : 0;
}
uint8_t* dbGetSaveRecord(uint32_t n) { return dbBlocks.block[2] && n < 20 ? dbBlocks.block[2] + 156 * n : nullptr; }
int dbGetCustomNameFlag(uint32_t n) {
    const uint8_t* r = dbGetCustomNameRecord(n);
    return r ? r[83] : 0;
}
void dbSetCustomNameFlag(uint32_t n, int v) {
    if (uint8_t* r = dbGetCustomNameRecord(n)) r[83] = static_cast<uint8_t>(v);
}
void dbSetStadiumRecord(uint32_t n, const uint8_t rec[61]) {
    if (uint8_t* r = dbGetBlock3Record(n)) {
        std::memcpy(r, rec, 61);
        // The record is copied raw, so the last byte is forced to 0 to keep the name terminated.
        r[60] = 0;
    }
}
void dbSetStadiumFlag(uint32_t n, uint8_t v) {
    // The flags follow the 35 names of 61 bytes, hence 2135.
    if (dbBlocks.block[3] && n < 35) dbBlocks.block[3][2135 + n] = v;
}
