// The numbered fonts. The slots are what the heap code moves between heaps;
// a font file is checked whole before a slot keeps it, so every later lookup
// reads inside the file.
#include "ui/font.h"

#include <cstring>

#include "runtime/memory.h"

// One pool seen two ways: the sprFont functions index it by raw number, the sprTextFont functions
// through the table and the aliases.
SprFontSlot sprFontSlots[SPR_FONT_SLOTS];
// While this is empty, with null slots and a count of 0, sprTextFontSlot finds nothing and the
// lookups built on it answer 0 or null.
TextFontTable sprTextFonts;
FontAlias sprFontAliases[FONT_ALIASES];

namespace {

// Checks against the size of the pool, not the table's count, and ignores aliases.
SprFontSlot* rawSlot(int f) { return f >= 0 && f < SPR_FONT_SLOTS ? &sprFontSlots[f] : nullptr; }

// Copies the value out, so an offset in the file need not be aligned for T. The caller must have
// checked that the bytes lie inside the file.
template <class T>
T readAt(const uint8_t* file, uint32_t at) {
    T v;
    std::memcpy(&v, file + at, sizeof v);
    return v;
}
// Header fields by byte offset: 2 and 3 hold the cell width and height, 4 the range table's
// offset, 8 the palette's offset and 12 the number of colours.
uint32_t rangeTableAt(const uint8_t* f) { return readAt<uint32_t>(f, 4); }
uint32_t paletteAt(const uint8_t* f) { return readAt<uint32_t>(f, 8); }
uint16_t paletteSize(const uint8_t* f) { return readAt<uint16_t>(f, 12); }
FontRange rangeOf(const uint8_t* f, int r) { return readAt<FontRange>(f, rangeTableAt(f) + FONT_RANGE_BYTES * uint32_t(r)); }
// Subtracts instead of adding, so a huge offset cannot wrap round. With size 100, 10 bytes at 90
// fit and 11 do not.
bool fits(uint64_t at, uint64_t bytes, uint64_t size) { return at <= size && bytes <= size - at; }

const uint8_t* fileOf(const SprFontSlot* s) { return s ? static_cast<const uint8_t*>(s->data) : nullptr; }

}  // namespace

// --- the heap code's view of the slots ---

int sprFontIsLoaded(int f) { return rawSlot(f) && rawSlot(f)->data ? 1 : 0; }
uint32_t sprFontGetWord68(int f) { return rawSlot(f) ? rawSlot(f)->size : 0; }
void* sprFontGetBuffer(int f) { return rawSlot(f) ? rawSlot(f)->data : nullptr; }
// Changes the pointer alone; the size, index and resident mark stay, so the new buffer must hold
// the same file.
void sprFontSetBuffer(int f, void* buffer) {
    if (rawSlot(f)) rawSlot(f)->data = buffer;
}
void sprFontSlotSet(int f, void* buffer, uint32_t size) {
    if (!rawSlot(f)) return;
    rawSlot(f)->data = buffer;
    rawSlot(f)->size = size;
}

// --- font files ---

bool sprTextFontCheck(const void* file, size_t size) {
    const auto* f = static_cast<const uint8_t*>(file);
    // The header must be present before any field is read, and a slot stores its size in 32 bits.
    if (!f || size < FONT_HEADER_BYTES || size > UINT32_MAX) return false;
    const uint16_t colours = paletteSize(f);
    if (colours != 16 && colours != 256) return false;
    // Four bytes a colour: 64 or 1024 bytes.
    if (!fits(paletteAt(f), 4u * colours, size)) return false;
    if (!fits(rangeTableAt(f), uint64_t(FONT_RANGES) * FONT_RANGE_BYTES, size)) return false;
    for (int r = 0; r < FONT_RANGES; r++) {
        const FontRange range = rangeOf(f, r);
        // An empty range's offset is not checked, so each lookup must skip empty ranges too, as
        // glyphIn does.
        if (!range.count) continue;
        // The whole entry array must fit before the loop below reads from it.
        if (!fits(range.entries, uint64_t(range.count) * FONT_GLYPH_BYTES, size)) return false;
        uint32_t previous = 0;
        for (uint32_t i = 0; i < range.count; i++) {
            const FontGlyph g = readAt<FontGlyph>(f, range.entries + i * FONT_GLYPH_BYTES);
            // The lookup is a binary search: codes ascend within a range.
            if (i && g.code <= previous) return false;
            if (!fits(g.bitmap, g.packedSize, size)) return false;
            previous = g.code;
        }
    }
    return true;
}

// --- the table ---

namespace {
const uint32_t kFallbackTo25[] = {25, FONT_LIST_END};  // the CJK font covers the wide font's gaps
}  // namespace

// A font's number is its position here. The fallback list and the kerning list in
// sprTextFontsInstall use these numbers, so moving an entry means changing them too.
const TextFontEntry sprTextFontsShipped[SPR_FONT_SLOTS] = {
    {FONT_NO_FILE, nullptr, nullptr}, {0x101D3, nullptr, "ars"}, {0x101D4, nullptr, "atl"},
    {0x101D8, nullptr, "brm"},        {0x101D7, nullptr, "bri"}, {0x101DA, nullptr, "chm"},
    {0x101D9, nullptr, "chi"},        {0x101DB, nullptr, "edm"}, {0x101DD, nullptr, "frm"},
    {0x101DC, nullptr, "fri"},        {0x101E0, nullptr, "gcs"}, {0x101DF, nullptr, "gcm"},
    {0x101DE, nullptr, "gcl"},        {0x101E6, nullptr, "kkm"}, {0x101E5, nullptr, "kki"},
    {0x101E8, nullptr, "mcs"},        {0x101E7, nullptr, "mcm"}, {0x101EA, nullptr, "nem"},
    {0x101E9, nullptr, "nei"},        {0x101EC, nullptr, "sem"}, {0x101EB, nullptr, "sei"},
    {0x101EE, nullptr, "sfs"},        {0x101ED, nullptr, "sfm"}, {0x10015, kFallbackTo25, "wkm"},
    {0x101F1, nullptr, "wkl"},        {0x10014, nullptr, "wkb"}, {0x101D6, nullptr, "blm"},
    {0x101E1, nullptr, "gnl"},        {0x101E2, nullptr, "gnm"}, {0x101E3, nullptr, "ipl"},
    {0x101E4, nullptr, "ipm"},        {0x101D5, nullptr, "bll"},
};

// The glyph cache's per-font records follow the table.
void sprGlyphCacheInit(int n);
void sprGlyphCacheFree();
void sprGlyphCacheForget();

// Frees resident fonts too. The table is emptied last because sprTextFontFree finds its slots
// through it. Aliases are left as they are.
void sprTextFontTableFree() {
    for (int i = 0; i < sprTextFonts.fontCount; i++) sprTextFontFree(i);
    sprGlyphCacheFree();
    sprKernTableFree();
    sprTextFonts = TextFontTable{};
}

void sprTextFontTableInit(int count, const TextFontEntry* entries) {
    if (count <= 0 || !entries) return;
    // The old fonts must be freed before the loop below overwrites their data pointers.
    if (sprTextFonts.fontCount) sprTextFontTableFree();
    if (count > SPR_FONT_SLOTS) count = SPR_FONT_SLOTS;  // the slots are a fixed pool
    sprTextFonts.fontCount = count;
    // The entries are not copied: the array must outlive the table.
    sprTextFonts.fonts = entries;
    sprTextFonts.slots = sprFontSlots;
    // Each slot stores its own number, which later leads back to its file id and fallbacks.
    for (int i = 0; i < count; i++) sprFontSlots[i] = SprFontSlot{nullptr, uint32_t(i), 0, 0};
    sprGlyphCacheInit(count);
    sprKernTableInit(count);
}

// Frees nothing: the slots keep their data, but the table no longer reaches them.
void sprTextFontTableClear() { sprTextFonts = TextFontTable{}; }

void sprTextFontsReset() {
    sprTextFontTableClear();
    // The data pointers are dropped without memFree, unlike in sprTextFontTableFree, so memory
    // that only a slot refers to must be released beforehand.
    for (SprFontSlot& s : sprFontSlots) s = SprFontSlot{};
    sprTextFontAliasReset();
    sprCodeFlagsReset();
    sprKernTableFree();
    sprGlyphCacheForget();
}

// Each table has one pair list per kerning slot; a null entry means that character has no pairs.
extern const SprKernPair* const sprKernFont10[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont11[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont12[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont15[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont16[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont21[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont22[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont23[FONT_KERN_SLOTS];
extern const SprKernPair* const sprKernFont24[FONT_KERN_SLOTS];

void sprTextFontsInstall() {
    // Must come before the kerning loop: it clears the kerning tables and sets the count that
    // sprKernTableSet checks against.
    sprTextFontTableInit(SPR_FONT_SLOTS, sprTextFontsShipped);
    static const struct {
        int font;
        SprKernTable table;
    } kKerned[] = {
        {10, sprKernFont10}, {11, sprKernFont11}, {12, sprKernFont12}, {15, sprKernFont15}, {16, sprKernFont16},
        {21, sprKernFont21}, {22, sprKernFont22}, {23, sprKernFont23}, {24, sprKernFont24},
    };
    for (const auto& k : kKerned) sprKernTableSet(k.font, k.table);
}

int sprTextFontCount() { return sprTextFonts.fontCount; }

// One step is enough, since an alias can only be set on a number inside the table. A number that
// is no alias comes back unchanged and unchecked.
int sprTextFontResolve(int font) {
    if (const FontAlias* a = sprTextFontAliasFind(font)) return int(a->font);
    return font;
}

// The result is null for a number outside the table, but a slot that is returned may still be
// empty.
SprFontSlot* sprTextFontSlot(int font) {
    const int f = sprTextFontResolve(font);
    return sprTextFonts.slots && f >= 0 && f < sprTextFonts.fontCount ? &sprTextFonts.slots[f] : nullptr;
}

int sprTextFontIsLoaded(int font) {
    const SprFontSlot* s = sprTextFontSlot(font);
    return s && s->data ? 1 : 0;
}
int sprTextFontCellWidth(int font) {
    const uint8_t* f = fileOf(sprTextFontSlot(font));
    return f ? f[2] : 0;
}
int sprTextFontCellHeight(int font) {
    const uint8_t* f = fileOf(sprTextFontSlot(font));
    return f ? f[3] : 0;
}
int sprTextFontPaletteSize(int font) {
    const uint8_t* f = fileOf(sprTextFontSlot(font));
    return f ? paletteSize(f) : 0;
}
// Points into the font file, so it is valid only while that font stays loaded and in place.
const uint8_t* sprTextFontPalette(int font) {
    const uint8_t* f = fileOf(sprTextFontSlot(font));
    return f ? f + paletteAt(f) : nullptr;
}
// Takes a slot, not a number, because the glyph may come from a fallback font and its bitmap
// offset counts from the start of that font's file.
const uint8_t* sprTextFontGlyphImage(const SprFontSlot* slot, const FontGlyph* glyph) {
    const uint8_t* f = fileOf(slot);
    return f && glyph ? f + glyph->bitmap : nullptr;
}

// On 1 the slot owns the data, and sprTextFontFree will release it; on 0 it stays with the caller.
// A buffer already in the slot is replaced without being freed, so check for one first.
int sprTextFontStore(int font, void* data, uint32_t size) {
    SprFontSlot* s = sprTextFontSlot(font);
    if (!s || !sprTextFontCheck(data, size)) return 0;
    s->data = data;
    s->size = size;
    return 1;
}

// Runs when the file request is done; the caller bytes hold the font number that sprTextFontLoadIn
// passed.
void sprTextFontOnLoad(FileDone* done) {
    int font;
    std::memcpy(&font, done->caller, sizeof font);
    // With no data the slot stays empty, and a later load asks again.
    if (!done->data) return;
    // A font already there (two requests crossed) or a damaged file: nothing keeps this copy.
    if (sprTextFontIsLoaded(font) || !sprTextFontStore(font, done->data, done->dataSize)) memFree(done->data);
}

void sprTextFontLoadIn(int font, const LoadRecord* rec) {
    const SprFontSlot* s = sprTextFontSlot(font);
    // A request under way leaves no mark in the slot, so a second call before it ends sends a
    // second request; sprTextFontOnLoad then discards the later copy.
    if (!s || s->data) return;
    const uint32_t file = sprTextFonts.fonts[s->index].fileId;
    if (file == FONT_NO_FILE) return;
    FileRequestOpts o{};
    // Font files lie in the archive as they are, not as stored blocks: read
    // whole into the data heap (an unpacking read would take the font's own
    // header for a block's and hand back its first bytes).
    o.flags = FILE_RAW;
    o.readHeap = rec ? rec->area : memGetCurrentHeap();
    o.dataHeap = rec ? rec->heap : memGetCurrentHeap();
    // The callback gets the table number, not the alias, so it does not depend on the alias still
    // being set.
    const int real = int(s->index);
    fileRequest(file, sprTextFontOnLoad, &real, sizeof real, &o);
}
void sprTextFontLoad(int font) { sprTextFontLoadIn(font, nullptr); }

// Only a loaded font can be marked, and sprTextFontFree clears the mark, so a reloaded font must
// be marked again.
int sprTextFontSetResident(int font) {
    SprFontSlot* s = sprTextFontSlot(font);
    if (!s || !s->data) return 0;
    s->resident = 1;
    return 1;
}

// Frees even a resident font; sprTextFontRelease is the call that respects the mark. The index is
// kept so that the font can be loaded again.
void sprTextFontFree(int font) {
    SprFontSlot* s = sprTextFontSlot(font);
    if (!s || !s->data) return;
    memFree(s->data);
    s->data = nullptr;
    s->size = 0;
    s->resident = 0;
}

// Nonzero means the font is resident and was kept; 0 means the slot is now empty or the number has
// none.
int sprTextFontRelease(int font) {
    const SprFontSlot* s = sprTextFontSlot(font);
    if (s && s->data && s->resident) return s->resident;
    sprTextFontFree(font);
    return 0;
}

// --- aliases ---

int sprTextFontAliasSet(int kind, int font, int aliasId, const char* name, const float* scale) {
    // Alias ids start where font numbers end, so no alias hides a font and none points to another
    // alias. With 10 fonts, 0..9 can be targets and ids start at 10.
    if (aliasId == font || font < 0 || font >= sprTextFonts.fontCount || aliasId < sprTextFonts.fontCount) return 0;
    if (kind == FONT_ALIAS_SCALED && !scale) kind = FONT_ALIAS_PLAIN;
    if (kind != FONT_ALIAS_PLAIN && kind != FONT_ALIAS_SCALED) return 0;
    for (FontAlias& a : sprFontAliases) {
        // Entries are not matched by id: setting an id twice takes a second entry, and
        // sprTextFontAliasFind keeps returning the first.
        if (a.kind != FONT_ALIAS_FREE) continue;
        a = FontAlias{uint32_t(font), uint32_t(aliasId), 1.0f, 1.0f, {0, 0, 0, 0}, uint8_t(kind)};
        if (kind == FONT_ALIAS_SCALED) {
            a.scaleX = scale[0];
            a.scaleY = scale[1];
        }
        // At most three characters are copied, so the fourth byte stays 0 and ends the name.
        if (name)
            for (int i = 0; i < 3 && name[i]; i++) a.name[i] = name[i];
        return 1;
    }
    return 0;
}
int sprTextFontAliasSetScaled(int font, int aliasId, const char* name, const float* scale) {
    return sprTextFontAliasSet(FONT_ALIAS_SCALED, font, aliasId, name, scale);
}

FontAlias* sprTextFontAliasFind(int id) {
    for (FontAlias& a : sprFontAliases)
        if (a.kind != FONT_ALIAS_FREE && a.aliasId == uint32_t(id)) return &a;
    return nullptr;
}
void sprTextFontAliasReset() {
    for (FontAlias& a : sprFontAliases) a = FontAlias{};
}

// Compares the first three characters only. 0 means not found, which is also the number of the
// shipped table's nameless first entry.
int sprTextFontFindByName(const char* name) {
    if (!name) return 0;
    // Aliases are searched first, so an alias can take over a font's name.
    for (const FontAlias& a : sprFontAliases)
        if (a.kind != FONT_ALIAS_FREE && std::strncmp(a.name, name, 3) == 0) return int(a.aliasId);
    for (int i = 0; i < sprTextFonts.fontCount; i++) {
        const char* n = sprTextFonts.fonts[i].name;
        if (n && std::strncmp(n, name, 3) == 0) return i;
    }
    return 0;
}

// --- glyphs ---

namespace {
const FontGlyph* glyphIn(const SprFontSlot* s, uint32_t code) {
    const uint8_t* f = fileOf(s);
    if (!f) return nullptr;
    // The file check orders codes within a range but not between ranges, so each range is searched
    // until one has the code.
    for (int r = 0; r < FONT_RANGES; r++) {
        const FontRange range = rangeOf(f, r);
        if (!range.count) continue;
        // Lower bound over the range's ascending codes.
        uint32_t lo = 0, hi = range.count;
        // For code 20 in 10, 20, 30: mid 1 is not below 20, so hi becomes 1; mid 0 is below, so lo
        // becomes 1 and the loop ends on the match.
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            // Reads only an entry's first four bytes, so the code must remain the first field of
            // FontGlyph.
            if (readAt<uint32_t>(f, range.entries + mid * FONT_GLYPH_BYTES) < code) lo = mid + 1; else hi = mid;
        }
        const auto* e = reinterpret_cast<const FontGlyph*>(f + range.entries + lo * FONT_GLYPH_BYTES);
        // When every code is smaller, lo equals the count and e points past the range, so the
        // count is tested before the entry is read.
        if (lo < range.count && readAt<uint32_t>(f, range.entries + lo * FONT_GLYPH_BYTES) == code) return e;
    }
    return nullptr;
}
}  // namespace

// Looks in this font alone, without its fallbacks.
const FontGlyph* sprTextFontFindGlyphIn(int font, uint32_t code) { return glyphIn(sprTextFontSlot(font), code); }

// The font itself comes first, then its fallbacks in list order. A fallback's own fallbacks are
// not followed.
SprFontSlot* sprTextFontFindGlyphFont(int font, uint32_t code) {
    SprFontSlot* s = sprTextFontSlot(font);
    if (!s) return nullptr;
    if (glyphIn(s, code)) return s;
    const uint32_t* list = sprTextFonts.fonts[s->index].fallbacks;
    for (; list && *list != FONT_LIST_END; list++) {
        // The list may name a font that a shorter table does not have.
        if (*list >= uint32_t(sprTextFonts.fontCount)) continue;
        SprFontSlot* b = &sprTextFonts.slots[*list];
        // A fallback that is not loaded is passed over; nothing here starts loading it.
        if (b->data && glyphIn(b, code)) return b;
    }
    return nullptr;
}

// With no glyph anywhere the number comes back as given, even if it is an alias id.
int sprTextFontGlyphFontIndex(int font, uint32_t code) {
    const SprFontSlot* s = sprTextFontFindGlyphFont(font, code);
    return s ? int(s->index) : font;
}

// The glyph may belong to a fallback font. To get its image, pass the slot from
// sprTextFontFindGlyphFont to sprTextFontGlyphImage.
const FontGlyph* sprTextFontGetGlyph(const SprFontSlot* slot, uint32_t code) {
    if (!slot || !slot->data || !sprTextFonts.slots) return nullptr;
    // The font's number is its place in the table: a slot cleared by the heap
    // code keeps its data but not its index word.
    const ptrdiff_t at = slot - sprTextFonts.slots;
    const int number = at >= 0 && at < sprTextFonts.fontCount ? int(at) : int(slot->index);
    const SprFontSlot* s = sprTextFontFindGlyphFont(number, code);
    if (s) return glyphIn(s, code);
    // No font has the code: the first glyph of this font's first range that is not empty stands
    // in. The result is null only if all ranges are empty.
    const uint8_t* f = fileOf(slot);
    for (int r = 0; r < FONT_RANGES; r++) {
        const FontRange range = rangeOf(f, r);
        if (range.count) return reinterpret_cast<const FontGlyph*>(f + range.entries);
    }
    return nullptr;
}

// --- code flag sets ---
// Sets and nodes come from fixed pools; each set's nodes form an ascending
// list linked by pool index (-1 ends it).

namespace {
// One code with its eight flag bits. While the node is unused, next links the free list instead.
struct CodeFlagNode {
    uint32_t code;
    int16_t next;
    uint8_t flags;
};
// low and high enclose all codes in the list and let a lookup give up early. Removing codes does
// not narrow them, so they may be wider than the list.
struct CodeFlagSet {
    uint32_t key;
    uint32_t low, high;
    int16_t first;
    uint8_t used;
};
CodeFlagSet gSets[CODE_FLAG_SETS];
CodeFlagNode gNodes[CODE_FLAG_NODES];
int16_t gFreeNode = -1;
bool gNodesReady;

// Chains the whole pool into the free list, 0 to 1 to 2 and so on. It must run before a node is
// taken, and only once, or nodes in use would be handed out again.
void nodesReady() {
    if (gNodesReady) return;
    for (int i = 0; i < CODE_FLAG_NODES; i++) gNodes[i] = CodeFlagNode{0, int16_t(i + 1 < CODE_FLAG_NODES ? i + 1 : -1), 0};
    gFreeNode = 0;
    gNodesReady = true;
}
CodeFlagSet* findSet(uint32_t key) {
    for (CodeFlagSet& s : gSets)
        if (s.used && s.key == key) return &s;
    return nullptr;
}
// The caller must already have unlinked the node, because next is overwritten here.
void freeNode(int16_t n) {
    gNodes[n].next = gFreeNode;
    gFreeNode = n;
}
}  // namespace

void sprCodeFlagsAdd(uint32_t key, uint32_t first, uint32_t last, int bit) {
    if (bit < 0 || bit > 7 || first > last) return;
    nodesReady();
    CodeFlagSet* set = findSet(key);
    if (!set) {
        for (CodeFlagSet& s : gSets)
            if (!s.used) {
                s = CodeFlagSet{key, first, last, -1, 1};
                set = &s;
                break;
            }
        if (!set) return;  // every set in use
    }
    // link points at the index that leads to the current node, so inserting at the head needs no
    // case of its own. It only moves forward, so the list is walked once for the whole range.
    int16_t* link = &set->first;
    // The counter has 64 bits so that the loop also ends when last is 0xFFFFFFFF.
    for (uint64_t c = first; c <= last; c++) {
        while (*link >= 0 && gNodes[*link].code < c) link = &gNodes[*link].next;
        // Adding 7 to a list of 5 and 9 stops at 5's next: the new node points to 9, and 5 then
        // points to the new node.
        if (*link < 0 || gNodes[*link].code != c) {
            if (gFreeNode < 0) break;  // the pool is used up: the rest of the range stays unmarked
            const int16_t n = gFreeNode;
            gFreeNode = gNodes[n].next;
            gNodes[n] = CodeFlagNode{uint32_t(c), *link, 0};
            *link = n;
        }
        gNodes[*link].flags = uint8_t(gNodes[*link].flags | 1u << bit);
        // Needed for a set that already existed; a new one starts with the bounds first and last.
        if (c < set->low) set->low = uint32_t(c);
        if (c > set->high) set->high = uint32_t(c);
    }
    if (set->first < 0) *set = CodeFlagSet{};  // no node could be had: no empty set stays
}

void sprCodeFlagsRemove(uint32_t key, uint32_t first, uint32_t last, int bit) {
    if (bit < 0 || bit > 7) return;
    CodeFlagSet* set = findSet(key);
    if (!set) return;
    for (int16_t* link = &set->first; *link >= 0;) {
        CodeFlagNode& n = gNodes[*link];
        if (n.code >= first && n.code <= last) n.flags = uint8_t(n.flags & ~(1u << bit));
        // A node with no flags left goes back to the pool, so each node in a list has at least one
        // bit set.
        if (n.flags == 0) {
            // The index is saved and the link moved on before freeNode reuses the node's next.
            const int16_t gone = *link;
            *link = n.next;
            freeNode(gone);
        } else {
            // Moves on only when the node stays; after a removal link already leads to the next
            // one.
            link = &n.next;
        }
    }
    // An emptied set is cleared, which frees it for another key.
    if (set->first < 0) *set = CodeFlagSet{};
}

uint8_t sprCodeFlagsGet(uint32_t key, uint32_t code) {
    uint8_t flags = 0;
    auto in = [code](const CodeFlagSet* s) -> uint8_t {
        if (!s || code < s->low || code > s->high) return 0;
        // The list ascends, so the walk stops at the first larger code.
        for (int16_t i = s->first; i >= 0 && gNodes[i].code <= code; i = gNodes[i].next)
            if (gNodes[i].code == code) return gNodes[i].flags;
        return 0;
    };
    flags = in(findSet(key));
    // Flags set for all fonts are added to the font's own. The test avoids walking the same set
    // twice.
    if (key != CODE_FLAGS_ALL_FONTS) flags = uint8_t(flags | in(findSet(CODE_FLAGS_ALL_FONTS)));
    return flags;
}

void sprCodeFlagsReset() {
    for (CodeFlagSet& s : gSets) s = CodeFlagSet{};
    // Forces the free list to be rebuilt, which takes back every node at once.
    gNodesReady = false;
    nodesReady();
}

int sprCodeFlagsNodeCount() {
    int n = 0;
    for (const CodeFlagSet& s : gSets)
        if (s.used)
            for (int16_t i = s.first; i >= 0; i = gNodes[i].next) n++;
    return n;
}
int sprCodeFlagsSetCount() {
    int n = 0;
    // used is 0 or 1, so the sum is the number of sets in use.
    for (const CodeFlagSet& s : gSets) n += s.used;
    return n;
}

// --- kerning ---

namespace {
// One table pointer per font, null for no kerning. The tables are not owned, so clearing a pointer
// frees nothing.
SprKernTable gKern[SPR_FONT_SLOTS];
int gKernCount;
// A pair list ends at the first next value of 0xFFFFFFFE or above.
constexpr uint32_t kKernListEnd = 0xFFFFFFFEu;
}  // namespace

void sprKernTableInit(int count) {
    sprKernTableFree();
    gKernCount = count < 0 ? 0 : count > SPR_FONT_SLOTS ? SPR_FONT_SLOTS : count;
}
void sprKernTableFree() {
    for (SprKernTable& t : gKern) t = nullptr;
    gKernCount = 0;
}
void sprKernTableSet(int font, SprKernTable table) {
    // A null table is ignored, so this cannot take kerning away from one font.
    if (font >= 0 && font < gKernCount && table) gKern[font] = table;
}

int sprKernSlotOf(uint32_t code) {
    for (int s = 0; s < FONT_KERN_SLOTS; s++)
        if (sprKernSlotCodes[s] == code) return s;
    return -1;
}

// Starts a run of text. Phase 0 means no kerning, 1 ready and 2 a pair list waiting. For each
// character, sprKernNote is called with it and sprKernAmount with the one after it.
void sprKernBegin(KernState* state, int font) {
    *state = KernState{nullptr, nullptr, 1.0f, 1.0f, 0};
    // Alias ids lie above the font numbers, so only these are looked up. An unknown id leaves the
    // state without a table.
    if (font >= gKernCount) {
        const FontAlias* a = sprTextFontAliasFind(font);
        if (!a || a->font >= uint32_t(gKernCount)) return;
        state->table = gKern[a->font];
        if (a->kind == FONT_ALIAS_SCALED) {
            state->scaleX = a->scaleX;
            state->scaleY = a->scaleY;
        }
    } else if (font >= 0) {
        state->table = gKern[font];
    }
    state->phase = state->table ? 1 : 0;
}

void sprKernNote(KernState* state, uint32_t code) {
    if (!state->table) return;
    const int s = sprKernSlotOf(code);
    // A character without pairs does not clear an earlier pending list; sprKernAmount or
    // sprKernCancel does that.
    if (s >= 0 && state->table[s]) {
        state->pending = state->table[s];
        state->phase = 2;
    }
}

float sprKernAmount(KernState* state, uint32_t next) {
    float amount = 0.0f;
    if (state->phase == 2 && state->pending) {
        for (const SprKernPair* p = state->pending; p->next < kKernListEnd; p++)
            if (p->next == next) {
                // Only the horizontal scale applies: an amount of -2 at scaleX 0.5 gives -1.
                amount = p->amount * state->scaleX;
                break;
            }
    }
    // The list serves one following character, whether or not a pair matched.
    state->pending = nullptr;
    if (state->table) state->phase = 1;
    return amount;
}

// Returns 0 if a waiting pair list was dropped and 1 if there was none.
int sprKernCancel(KernState* state) {
    if (state->phase != 2) return 1;
    state->pending = nullptr;
    state->phase = 1;
    return 0;
}
