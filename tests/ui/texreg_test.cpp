// The texture registry's references and free ids, texture names, texture
// packs (parsing, whole and deferred loads, shared members, unloading) and the
// palette and centring image services.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "render/texture/unpack.h"
#include "runtime/memory.h"
#include "runtime/file.h"
#include "support/archive.h"
#include "support/reset.h"
#include "ui/ui.h"
#include "ui/drawlayer.h"
#include "ui/texreg.h"

namespace {

// Every test starts with an empty heap and registry, so fixed ids such as 700 are free and a
// reference count starts from the test's own calls.
class TexRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
    }
    // The texture is allocated here but not registered. sprTexRegister takes it over only when it
    // returns an entry; on null it is still the caller's to free.
    static void* tex(uint32_t number, int kind = TEXK_8BIT, int w = 16, int h = 16) {
        return texCreate(nullptr, number, kind, w, h);
    }
};

// A texture stored as it is in a block: the 32-byte header, then the bytes.
std::vector<uint8_t> storedTexture(uint32_t number, int kind = TEXK_8BIT) {
    // The texture is built on the game heap only to copy its bytes and is then freed, so memInit
    // must have run before any pack is made.
    void* h = texCreate(nullptr, number, kind, 8, 8);
    const uint32_t bytes = texCalcSize(kind, 8, 8);
    std::vector<uint8_t> b(STORED_HEADER_BYTES + bytes, 0);
    StoredBlockHeader sh{};
    // Both sizes are the same, because the bytes are stored as they are and not compressed.
    sh.payloadBytes = bytes;
    sh.unpackedBytes = bytes;
    std::memcpy(b.data(), &sh, sizeof sh);
    std::memcpy(b.data() + STORED_HEADER_BYTES, h, bytes);
    memFree(h);
    return b;
}

// Copies the bytes instead of writing through a pointer, as the offsets after a name need not be
// multiples of four.
void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) { std::memcpy(f.data() + at, &v, 4); }

// A pack file of the given members, with names when any are given.
std::vector<uint8_t> packFile(const std::vector<uint32_t>& numbers, const std::vector<const char*>& names = {}) {
    const size_t n = numbers.size();
    // Byte 0 is the member count, the word at 4 the name table's offset (0 without names) and the
    // word at 8 the block table's offset. With two members the name table is at 12, the block
    // table at 20 and the data from 28. The space for the name table is there even when no names
    // are given.
    std::vector<uint8_t> f(12 + 8 * n, 0);
    f[0] = uint8_t(n);
    const size_t names0 = 12, blocks0 = 12 + 4 * n;
    put32(f, 8, uint32_t(blocks0));
    if (!names.empty()) put32(f, 4, uint32_t(names0));
    for (size_t i = 0; i < n; i++) {
        if (!names.empty()) {
            // The offset is the file's size before the name is appended, which is where the name
            // will start. The block below works the same way, so each name comes just before its
            // member's block.
            put32(f, names0 + 4 * i, uint32_t(f.size()));
            f.insert(f.end(), names[i], names[i] + std::strlen(names[i]) + 1);
        }
        std::vector<uint8_t> b = storedTexture(numbers[i]);
        put32(f, blocks0 + 4 * i, uint32_t(f.size()));
        f.insert(f.end(), b.begin(), b.end());
    }
    return f;
}

// The file in a heap block, as the file layer hands it over.
void* heapCopy(const std::vector<uint8_t>& f) {
    // The caller owns the block. A whole load leaves it to be freed by the test, while a
    // successful deferred load takes it over.
    void* p = memAlloc(f.size());
    std::memcpy(p, f.data(), f.size());
    return p;
}

TEST_F(TexRegistry, ADoubleRegisterNeedsTwoReleases) {
    void* a = tex(700);
    TexEntry* e = sprTexRegister(a);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->refCount, 1);
    void* copy = tex(700);
    // Registering a number again only raises the count of the existing entry and returns null, so
    // the second texture is not taken over and has to be freed here.
    EXPECT_EQ(sprTexRegister(copy), nullptr);  // the caller keeps its copy
    memFree(copy);
    EXPECT_EQ(e->refCount, 2);
    EXPECT_EQ(sprTexFind(700), e);
    // An answer of 0 means that references remain and the texture is still there. The second
    // release, made by id, drops the last one and answers 1.
    EXPECT_EQ(sprTexRelease(e), 0);
    EXPECT_EQ(sprTexFind(700), e);
    EXPECT_EQ(sprTexReleaseById(700), 1);
    EXPECT_EQ(sprTexFind(700), nullptr);
    EXPECT_EQ(sprTexRelease(nullptr), 0);
    EXPECT_EQ(sprTexRegister(nullptr), nullptr);
}

TEST_F(TexRegistry, ReleaseKeepsTheListLinkedAtEveryPosition) {
    TexEntry* e[3];
    for (int i = 0; i < 3; i++) e[i] = sprTexRegister(tex(800 + i));
    // Removes the middle, then the last and then the first entry, as each repairs different links.
    // After the last one goes, the next register must be appended behind e[0] and not behind the
    // freed entry.
    EXPECT_EQ(sprTexRelease(e[1]), 1);  // middle
    EXPECT_EQ(sprTexFirst(), e[0]);
    EXPECT_EQ(e[0]->next, e[2]);
    EXPECT_EQ(e[2]->prev, e[0]);
    EXPECT_EQ(sprTexRelease(e[2]), 1);  // last: the next register appends after e[0]
    TexEntry* d = sprTexRegister(tex(900));
    EXPECT_EQ(e[0]->next, d);
    EXPECT_EQ(d->prev, e[0]);
    EXPECT_EQ(sprTexRelease(e[0]), 1);  // first
    EXPECT_EQ(sprTexFirst(), d);
    EXPECT_EQ(d->prev, nullptr);
}

TEST_F(TexRegistry, FreeIdsComeFromTheDynamicRangeAndAnswer40WhenFull) {
    EXPECT_EQ(sprTexFindFreeId(), 28950u);
    sprTexRegister(tex(28950));
    sprTexRegister(tex(28951));
    EXPECT_EQ(sprTexFindFreeId(), 28952u);
    // Fills the rest of the dynamic range. From 28950 to 28989 there are 40 ids, and with all of
    // them taken the search answers SPR_TEX_NO_FREE_ID. That value is no id of the range, so a
    // caller must check for it.
    for (uint32_t id = 28952; id <= 28989; id++) sprTexRegister(tex(id, TEXK_4BIT, 2, 2));
    EXPECT_EQ(sprTexFindFreeId(), SPR_TEX_NO_FREE_ID);
    EXPECT_EQ(SPR_TEX_NO_FREE_ID, 40u);
    sprTexReleaseById(28989);
    EXPECT_EQ(sprTexFindFreeId(), 28989u);
}

TEST_F(TexRegistry, PropertiesByKind) {
    struct Case {
        int kind, paletteKind;
        uint32_t paletteBytes, rectBytes;
    } cases[] = {{TEXK_4BIT, 1, 64, 6}, {TEXK_8BIT, 2, 1024, 12}, {TEXK_16BIT, 0, 0, 24}, {TEXK_32BIT, 0, 0, 48}};
    // The rectangle is x 1, y 2, 4 wide and 3 high: 12 texels, which is 6 bytes at 4 bits, 12 at
    // 8, 24 at 16 and 48 at 32. Only width and height count towards the size.
    const int16_t rect[4] = {1, 2, 4, 3};
    for (const Case& c : cases) {
        TexEntry* e = sprTexRegister(tex(1000 + c.kind, c.kind, 32, 16));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(sprTexKind(e), c.kind);
        EXPECT_EQ(sprTexHeaderKind(e), c.kind);
        EXPECT_EQ(sprTexPaletteKind(e), c.paletteKind);
        EXPECT_EQ(sprTexPaletteBytes(e), c.paletteBytes);
        EXPECT_EQ(sprTexRectBytes(e, rect), c.rectBytes);
        // Scales the rectangle's 12 texels up to the whole 32 x 16 = 512. For the 4-bit kind that
        // is 6 * 512 / 12 = 256 bytes.
        EXPECT_EQ(sprTexTotalBytes(e), c.rectBytes * 512 / 12);
        EXPECT_EQ(sprTexWidth(e), 32);
        EXPECT_EQ(sprTexHeight(e), 16);
        EXPECT_EQ(sprTexEntryId(e), 1000u + c.kind);
    }
    EXPECT_EQ(sprTexKind(nullptr), 0);
    EXPECT_EQ(sprTexWidth(nullptr), 0);
    EXPECT_EQ(sprTexPaletteBytes(nullptr), 0u);
    EXPECT_EQ(sprTexRectBytes(nullptr, rect), 0u);
    // A block-compressed texture is none of the four kinds.
    void* packed = tex(1010, TEXK_32BIT, 8, 8);
    // The format in the header is changed before registering. The kind is then reported as 0 and
    // the size of a rectangle as 0 bytes.
    static_cast<GameTextureHeader*>(packed)->format = TEXC_DXT1;
    TexEntry* other = sprTexRegister(packed);
    EXPECT_EQ(sprTexKind(other), 0);
    EXPECT_EQ(sprTexRectBytes(other, rect), 0u);
}

TEST_F(TexRegistry, NamesRunTimeFirstThenBuiltIn) {
    EXPECT_EQ(sprTexIdByName("common_footer"), 20002u);
    EXPECT_EQ(sprTexIdByName("nothing"), 0u);
    EXPECT_EQ(sprTexIdByName(nullptr), 0u);
    EXPECT_EQ(sprTexNameRegister(0x80000000u | 31, "common_footer"), 1);  // bit 31 cleared
    // The name is now in both tables and the run-time one wins. Taking 31 out uncovers the
    // built-in id again.
    EXPECT_EQ(sprTexIdByName("common_footer"), 31u);
    sprTexNameRemove(31);
    EXPECT_EQ(sprTexIdByName("common_footer"), 20002u);
    // Adding a table twice keeps one.
    sprTexNameTableAdd(sprTexBuiltinNames);
    // Makes a fresh run-time table with two places. The third name is refused until a place is
    // freed, and with 0 places every name is refused.
    sprTexNamesInit(2);
    sprTexNameTableAdd(sprTexBuiltinNames);
    sprTexNameTableAdd(sprTexBuiltinNames);
    EXPECT_EQ(sprTexNameRegister(1, "a"), 1);
    EXPECT_EQ(sprTexNameRegister(2, "b"), 1);
    EXPECT_EQ(sprTexNameRegister(3, "c"), 0);  // full
    sprTexNameRemove(1);
    EXPECT_EQ(sprTexNameRegister(3, "c"), 1);  // the freed slot
    EXPECT_EQ(sprTexIdByName("c"), 3u);
    EXPECT_EQ(sprTexIdByName("position"), 20001u);
    sprTexNamesInit(0);
    EXPECT_EQ(sprTexNameRegister(4, "d"), 0);  // no table
    EXPECT_EQ(sprTexIdByName("position"), 20001u);  // the built-in tables stay
}

TEST_F(TexRegistry, ATableAddedAgainTakesNoSecondPlace) {
    static const TexNamePair extra[] = {{5, "extra"}, {0, nullptr}};
    // Adds the same table more often than there are places. If each call took one, the extra table
    // would find no room and its name would not be found.
    for (int i = 0; i < SPR_TEX_NAME_TABLES + 2; i++) sprTexNameTableAdd(sprTexBuiltinNames);
    sprTexNameTableAdd(extra);
    EXPECT_EQ(sprTexIdByName("extra"), 5u);
    EXPECT_EQ(sprTexIdByName("common_wind"), 20000u);
}

TEST_F(TexRegistry, PackLoadsRegistersAndNamesEveryMember) {
    void* file = heapCopy(packFile({501, 502}, {"ball", "net"}));
    // Packs are built the same way each time, so a second copy serves to give the size.
    TexPack* p = sprTexPackOnLoad(77, file, uint32_t(packFile({501, 502}, {"ball", "net"}).size()), 1, 1);
    // The file is freed before the checks: ids, names and textures must be the pack's own and not
    // point into it.
    memFree(file);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sprTexPackFind(77), p);
    // One bit for each member, with bit i for member i: 1 | 2 = 3 means that both are in.
    EXPECT_EQ(p->loaded, 3u);
    EXPECT_EQ(p->textureIds[0], 501u);
    EXPECT_EQ(p->textureIds[1], 502u);
    EXPECT_NE(sprTexFind(502), nullptr);
    EXPECT_EQ(sprTexIdByName("net"), 502u);
    sprTexPackUnload(77);
    EXPECT_EQ(sprTexPackFind(77), nullptr);
    EXPECT_EQ(sprTexFind(501), nullptr);
    EXPECT_EQ(sprTexIdByName("ball"), 0u);
}

TEST_F(TexRegistry, ASharedMemberOutlivesEitherPack) {
    std::vector<uint8_t> a = packFile({600, 601}), b = packFile({601});
    void* fa = heapCopy(a);
    void* fb = heapCopy(b);
    ASSERT_NE(sprTexPackOnLoad(1, fa, uint32_t(a.size()), 1, 1), nullptr);
    ASSERT_NE(sprTexPackOnLoad(2, fb, uint32_t(b.size()), 1, 1), nullptr);
    memFree(fa);
    memFree(fb);
    // Each pack holds one reference on 601. Unloading the first pack drops 600 to nothing but
    // leaves 601 with one, so a pack may release only what it took.
    EXPECT_EQ(sprTexFind(601)->refCount, 2);
    sprTexPackUnload(1);
    EXPECT_EQ(sprTexFind(600), nullptr);
    ASSERT_NE(sprTexFind(601), nullptr);
    EXPECT_EQ(sprTexFind(601)->refCount, 1);
    sprTexPackUnload(2);
    EXPECT_EQ(sprTexFind(601), nullptr);
}

TEST_F(TexRegistry, DeferredPackLoadsMembersByNameOnRequest) {
    // A deferred load registers no texture, so the ids must be known by name beforehand. That is
    // how textureIds[1] can be 651 while no member is loaded.
    sprTexNameRegister(650, "left");
    sprTexNameRegister(651, "right");
    std::vector<uint8_t> f = packFile({650, 651}, {"left", "right"});
    TexPack* p = sprTexPackOnLoadDeferred(9, heapCopy(f), uint32_t(f.size()), 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loaded, 0u);
    EXPECT_EQ(sprTexFind(650), nullptr);
    EXPECT_EQ(p->textureIds[1], 651u);
    // The id is looked up before the file is used, so the null file does no harm here.
    EXPECT_EQ(sprTexPackOnLoadDeferred(9, nullptr, 0, 1), nullptr);  // the id is loaded already
    EXPECT_EQ(sprTexPackLoadMember(p, 651, 1), 1);
    EXPECT_EQ(sprTexPackLoadMember(p, 651, 1), 0);  // loaded
    EXPECT_EQ(sprTexPackLoadMember(p, 999, 1), 0);  // not a member
    // Member 651 is at index 1, so its bit is 2. Unloading clears the bit again, and a second
    // unload answers 0 without releasing a reference twice.
    EXPECT_EQ(p->loaded, 2u);
    EXPECT_NE(sprTexFind(651), nullptr);
    EXPECT_EQ(sprTexPackUnloadMember(p, 651), 1);
    EXPECT_EQ(sprTexPackUnloadMember(p, 651), 0);
    EXPECT_EQ(sprTexFind(651), nullptr);
    EXPECT_EQ(p->loaded, 0u);
    sprTexPackUnload(9);  // frees the kept file
    EXPECT_EQ(sprTexPackFind(9), nullptr);
}

TEST_F(TexRegistry, DamagedPacksAreRefused) {
    const std::vector<uint8_t> good = packFile({700, 701}, {"x", "y"});
    TexPackView v;
    ASSERT_TRUE(sprTexPackParse(good.data(), good.size(), &v));
    EXPECT_EQ(v.count, 2);
    EXPECT_STREQ(sprTexPackMemberName(&v, 0), "x");
    EXPECT_STREQ(sprTexPackMemberName(&v, 1), "y");
    EXPECT_EQ(sprTexPackMemberName(&v, 2), nullptr);
    // Each case overwrites one word of a sound file. The offsets follow packFile with two members:
    // 4 and 8 are the offsets of the two tables, 12 the first name's offset and 20 the first
    // block's. In the first case only 4 bytes are left at the table, while two entries need 8.
    struct Damage {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"block table past the end", 8, uint32_t(good.size() - 4)},
        {"block table inside the header", 8, 4},
        {"name table past the end", 4, uint32_t(good.size())},
        {"member block past the end", 20, uint32_t(good.size())},
        {"name past the end", 12, uint32_t(good.size())},
    };
    for (const Damage& d : cases) {
        std::vector<uint8_t> f = good;
        put32(f, d.at, d.value);
        EXPECT_FALSE(sprTexPackParse(f.data(), f.size(), &v)) << d.what;
    }
    // The first member's block header claims one byte more than the file holds.
    std::vector<uint8_t> longer = good;
    // The word at 20 is the first member's offset, and the size word tested is 4 bytes into its
    // block header. The largest size that fits is the file's size less that offset and less the
    // block header.
    uint32_t first;
    std::memcpy(&first, good.data() + 20, 4);
    put32(longer, first + 4, uint32_t(good.size() - first - STORED_HEADER_BYTES + 1));
    EXPECT_FALSE(sprTexPackParse(longer.data(), longer.size(), &v));
    put32(longer, first + 4, uint32_t(good.size() - first - STORED_HEADER_BYTES));
    EXPECT_TRUE(sprTexPackParse(longer.data(), longer.size(), &v));  // exactly to the end
    // Cut inside the first name: no NUL before the end.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 12 + 16 + 1);
    // The cut file has 12 + 16 + 1 = 29 bytes, so the name at 28 keeps its "x" but not its NUL.
    // The 11 bytes on the next line are one short of the pack header.
    EXPECT_FALSE(sprTexPackParse(cut.data(), cut.size(), &v));
    EXPECT_FALSE(sprTexPackParse(good.data(), 11, &v));
    EXPECT_FALSE(sprTexPackParse(nullptr, 100, &v));
    // The loader must refuse the same file and leave no record behind under the id.
    EXPECT_EQ(sprTexPackOnLoad(5, cut.data(), uint32_t(cut.size()), 1, 1), nullptr);
    EXPECT_EQ(sprTexPackFind(5), nullptr);
}

TEST_F(TexRegistry, AMemberThatIsNoTextureIsLeftOut) {
    std::vector<uint8_t> f = packFile({710, 711});
    const uint32_t second = [&] {
        uint32_t v;
        std::memcpy(&v, f.data() + 24, 4);  // the block table's second word
        return v;
    }();
    // The block's sizes still fit, so the pack as a whole is accepted and only member 1 is
    // skipped. Its bit stays clear, leaving loaded at 1.
    f[second + STORED_HEADER_BYTES] ^= 0xff;  // the magic broken
    void* file = heapCopy(f);
    TexPack* p = sprTexPackOnLoad(3, file, uint32_t(f.size()), 1, 1);
    memFree(file);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loaded, 1u);
    EXPECT_EQ(sprTexFind(711), nullptr);
    sprTexPackUnload(3);
}

TEST_F(TexRegistry, PaletteAlphaBetweenTheTwoScales) {
    TexEntry* e = sprTexRegister(tex(720));
    uint8_t* stored = texGetPaletteEntry(e->texture, 8);
    // Stored alpha runs to 128, while callers see 0 to 255. Reading gives 255 for 128 and 128 for
    // 64; writing turns 128 into 64 and 255 into 128. The colour bytes are copied without scaling,
    // as the 77 shows.
    stored[3] = 128;
    texGetPaletteEntry(e->texture, 9)[3] = 64;
    std::vector<uint8_t> pal(1024);
    EXPECT_EQ(sprTexGetPalette(e, pal.data()), 1024u);
    EXPECT_EQ(pal[8 * 4 + 3], 255);
    EXPECT_EQ(pal[9 * 4 + 3], 128);
    pal[8 * 4 + 3] = 128;
    pal[9 * 4 + 3] = 255;
    pal[9 * 4 + 0] = 77;
    EXPECT_EQ(sprTexSetPalette(e, pal.data()), 1024u);
    EXPECT_EQ(texGetPaletteEntry(e->texture, 8)[3], 64);
    EXPECT_EQ(texGetPaletteEntry(e->texture, 9)[3], 128);
    EXPECT_EQ(texGetPaletteEntry(e->texture, 9)[0], 77);
    // A 16-bit texture has no palette, so both calls move 0 bytes.
    TexEntry* direct = sprTexRegister(tex(721, TEXK_16BIT));
    EXPECT_EQ(sprTexGetPalette(direct, pal.data()), 0u);
    EXPECT_EQ(sprTexSetPalette(direct, pal.data()), 0u);
}

TEST_F(TexRegistry, CentreCopyFillsAroundTheSource) {
    const uint8_t src[4] = {1, 2, 3, 4};
    uint8_t dst[16];
    std::memset(dst, 0xee, sizeof dst);
    const int s[2] = {2, 2}, t[2] = {4, 4};
    // The margin is half the difference: (4 - 2) / 2 = 1, so the source starts at column 1 of row
    // 1. The whole rest of the target is filled with 9.
    sprImageCentreCopy(src, dst, s, t, 9);
    const uint8_t want[16] = {9, 9, 9, 9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9};
    EXPECT_EQ(std::memcmp(dst, want, 16), 0);
    // A wide target: rows advance by its width.
    const uint8_t row[2] = {7, 8};
    const int s2[2] = {2, 1}, t2[2] = {4, 3};
    uint8_t wide[12];
    sprImageCentreCopy(row, wide, s2, t2, 0);
    const uint8_t wantWide[12] = {0, 0, 0, 0, 0, 7, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(wide, wantWide, 12), 0);
    // A source 5 wide does not fit into 4. The target is not even filled, so the 0xee bytes stay.
    const int big[2] = {5, 2};
    std::memset(dst, 0xee, sizeof dst);
    sprImageCentreCopy(src, dst, big, t, 9);  // larger: nothing
    EXPECT_EQ(dst[0], 0xee);
}

}  // namespace

namespace {

// Packs read through the file layer from an archive of the private data folder.
class TexPackFiles : public ::testing::Test {
protected:
    // File n of the archive has the id kFile + n, matching the index into vol.
    static constexpr FileId kFile = 0x10000;  // the text archive's files
    // Lives outside the game heap, so the packs made before boot() survive its reset. A test must
    // fill its places before it calls boot(), which writes the archive.
    std::vector<PackBytes> vol = std::vector<PackBytes>(16);
    void SetUp() override {
        c9Reset();
        memInit();  // the textures of the files are built with the game's own services
    }
    // The archive is written before it is mounted, and the file queue is set up before the mount
    // that is waited for. Heap 1 is selected before the registry is reset, as the tests load into
    // that heap and count its blocks.
    void boot() {
        c9ResetWithData();
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        memSelectHeap(1);
        sprReset2D();
    }
};

TEST_F(TexPackFiles, AWholeLoadRegistersTheMembersAndLetsTheFileGo) {
    vol[5] = packFile({530, 531}, {"one", "two"});
    boot();
    // Taken after the boot, so that the difference counts only what the load itself leaves on heap
    // 1.
    const uint32_t live = memGetHeapLiveCount(1);
    const LoadRecord rec{1, 1};
    sprTexPackLoad(kFile + 5, &rec);
    // The load call only queues the read. The pack is parsed and registered while the queue runs,
    // so nothing can be checked before this.
    c9RunQueue();
    TexPack* p = sprTexPackFind(kFile + 5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->loaded, 3u);
    EXPECT_EQ(p->file, nullptr);
    EXPECT_NE(sprTexFind(531), nullptr);
    EXPECT_EQ(sprTexIdByName("two"), 531u);
    EXPECT_EQ(memGetHeapLiveCount(1), live + 8);  // two textures, two entries, two names, the record and its ids
    sprTexPackUnload(kFile + 5);
    EXPECT_EQ(sprTexFind(530), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(1), live);  // the file, the record, the textures and the names all freed
}

TEST_F(TexPackFiles, ADeferredLoadKeepsTheFileAndLoadsNothingYet) {
    vol[6] = packFile({540}, {"later"});
    vol[7] = std::vector<uint8_t>{1, 2, 3};  // no pack
    boot();
    sprTexNameRegister(540, "later");
    const int heaps[2] = {1, 1};
    // An answer of 1 means that the request was accepted, not that the file is a pack. Number 7 is
    // turned down only once its 3 bytes have been read, and it leaves no record.
    EXPECT_EQ(sprTexPackLoadDeferred(kFile + 6, heaps), 1);
    EXPECT_EQ(sprTexPackLoadDeferred(kFile + 7, heaps), 1);
    c9RunQueue();
    TexPack* p = sprTexPackFind(kFile + 6);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->file, nullptr);
    EXPECT_EQ(p->loaded, 0u);
    EXPECT_EQ(sprTexPackFind(kFile + 7), nullptr);
    EXPECT_EQ(sprTexPackLoadDeferred(kFile + 6, heaps), 0);  // loaded already
    EXPECT_EQ(sprTexPackLoadMember(p, 540, 1), 1);
    EXPECT_NE(sprTexFind(540), nullptr);
    // Unloading releases the member that was loaded on request along with the pack.
    sprTexPackUnload(kFile + 6);
    EXPECT_EQ(sprTexFind(540), nullptr);
}

}  // namespace

namespace {

class TexImage : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
    }
    // Each row's texels 1, 2, 3, ... so a move shows as leading zeros.
    static TexEntry* ramp(uint32_t id, int kind, int w, int h) {
        // The texture goes to the registry at the end, so the test does not free it. The id must
        // be unused, or the result would be null.
        void* t = texCreate(nullptr, id, kind, w, h);
        uint8_t* px = texGetPixelData(t);
        const int stride = kind == TEXK_4BIT ? w / 2 : w;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // Values run from 1 to 15 and start again, so they fit into 4 bits and 0 stays
                // free to mean a texel that nothing was moved to.
                const int v = 1 + x % 15;
                uint8_t& b = px[y * stride + (kind == TEXK_4BIT ? x / 2 : x)];
                // With 4 bits the even column is the low half of the byte and the odd one the high
                // half. Each write keeps the other half.
                b = kind == TEXK_4BIT ? uint8_t((x & 1) ? (b & 0x0f) | v << 4 : (b & 0xf0) | v) : uint8_t(v);
            }
        return sprTexRegister(t);
    }
    // Undoes the packing of ramp(), so a test can compare texels by column whatever the kind.
    static int texelOf(const TexEntry* e, int x, int y) {
        const uint8_t* px = texGetPixelData(e->texture);
        const int w = sprTexWidth(e), kind = sprTexKind(e), stride = kind == TEXK_4BIT ? w / 2 : w;
        const uint8_t b = px[y * stride + (kind == TEXK_4BIT ? x / 2 : x)];
        return kind == TEXK_4BIT ? ((x & 1) ? b >> 4 : b & 15) : b;
    }
    // Where row y's first texel went.
    static int firstAt(const TexEntry* e, int y) {
        const uint8_t* px = texGetPixelData(e->texture);
        const int w = sprTexWidth(e), kind = sprTexKind(e), stride = kind == TEXK_4BIT ? w / 2 : w;
        // Stops at the first 1, as the ramp starts again every 15 columns. An answer of -1 means
        // that the row holds no such texel.
        for (int x = 0; x < w; x++) {
            const uint8_t b = px[y * stride + (kind == TEXK_4BIT ? x / 2 : x)];
            if ((kind == TEXK_4BIT ? ((x & 1) ? b >> 4 : b & 15) : b) == 1) return x;
        }
        return -1;
    }
};

TEST_F(TexImage, ShiftSlantsTheTopRows) {
    TexEntry* e = ramp(100, TEXK_8BIT, 30, 8);
    // The top row moves by the full 4 and each row below by one less, until row 4 and those under
    // it stay in place.
    TexEntry* s = sprTexShift(e, 4, 4, nullptr, 200, -1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sprTexWidth(s), 64);  // 30 + 4 rounded up
    EXPECT_EQ(sprTexHeight(s), 8);
    const int want[8] = {4, 3, 2, 1, 0, 0, 0, 0};
    for (int y = 0; y < 8; y++) EXPECT_EQ(firstAt(s, y), want[y]) << "row " << y;
    // Column 29 holds 1 + 29 % 15 = 15 and lands on 33. The widened texture has room for it, so
    // the end of the row is not cut off.
    EXPECT_EQ(texGetPixelData(s->texture)[29 + 4], 15);  // the row's last texel moved too
}

TEST_F(TexImage, ShiftTruncatesFor8BitAndRoundsFor4Bit) {
    struct Case {
        // A move of 3 spread over 2 rows gives row 1 a move of 1.5, which becomes 1 in the 8-bit
        // kind and 2 in the 4-bit kind.
        int kind, row0, row1;
    } cases[] = {{TEXK_8BIT, 3, 1}, {TEXK_4BIT, 3, 2}};
    uint32_t id = 300;
    for (const Case& c : cases) {
        TexEntry* e = ramp(id++, c.kind, 16, 4);
        TexEntry* s = sprTexShift(e, 3, 2, nullptr, id++, -1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(firstAt(s, 0), c.row0) << "kind " << c.kind;
        EXPECT_EQ(firstAt(s, 1), c.row1) << "kind " << c.kind;
        EXPECT_EQ(firstAt(s, 2), 0) << "kind " << c.kind;
        // Every texel of a row moved, odd columns too.
        for (int y = 0; y < 4; y++) {
            const int move = firstAt(s, y);
            for (int x = 0; x < 16; x++) EXPECT_EQ(texelOf(s, x + move, y), 1 + x % 15) << "row " << y << " x " << x;
        }
    }
}

TEST_F(TexImage, ShiftLimitsCloneAndRefusals) {
    TexEntry* e = ramp(400, TEXK_8BIT, 32, 4);
    // The limit is the number of source columns taken. Column 9, value 10, is the last and lands
    // on 11; column 12 stays 0.
    const uint16_t limit = 10;
    TexEntry* s = sprTexShift(e, 2, 1, &limit, -1, -1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sprTexEntryId(s), SPR_TEX_DYNAMIC_FIRST);
    EXPECT_EQ(sprTexWidth(s), 16);  // 10 + 2 rounded up
    EXPECT_EQ(texGetPixelData(s->texture)[2 + 10], 0);  // nothing past the limit
    EXPECT_EQ(texGetPixelData(s->texture)[2 + 9], 10);
    // A move of 0 leaves the width at 32, with no widening, and the 32 x 4 = 128 texel bytes are
    // identical.
    TexEntry* c = sprTexShift(e, 0, 4, nullptr, 401, -1);  // a plain copy
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(sprTexWidth(c), 32);
    EXPECT_EQ(std::memcmp(texGetPixelData(c->texture), texGetPixelData(e->texture), 128), 0);
    // The id is refused with no reference added to the entry that holds it. Otherwise that entry
    // would need one more release than its owner knows of.
    EXPECT_EQ(sprTexShift(e, 2, 1, nullptr, 401, -1), nullptr);  // the id is taken
    EXPECT_EQ(c->refCount, 1);                                    // and its entry untouched
    EXPECT_EQ(sprTexClone(400, 401), nullptr);
    EXPECT_EQ(c->refCount, 1);
    EXPECT_EQ(sprTexShift(nullptr, 2, 1, nullptr, 405, -1), nullptr);
    TexEntry* direct = sprTexRegister(texCreate(nullptr, 402, TEXK_16BIT, 8, 8));
    EXPECT_EQ(sprTexShift(direct, 2, 1, nullptr, 403, -1), nullptr);
    EXPECT_EQ(sprTexClone(999, 404), nullptr);
    EXPECT_EQ(sprTexClone(400, 400), nullptr);
}

}  // namespace

namespace {

class TexImages : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
    }
};

TEST_F(TexImages, ImagesTakePowerOfTwoSidesAndTheTexturesOrder) {
    // A 3 x 2 4-bit image, first texel of each pair in the high half.
    const uint8_t px[4] = {0x12, 0x30, 0x45, 0x60};
    // The palette passed in uses the 0 to 255 alpha scale. Entry 2 is given 128, which has to be
    // halved for the texture.
    uint8_t pal[64] = {};
    pal[4 * 1 + 3] = 255;
    pal[4 * 2 + 3] = 128;
    const int16_t size[4] = {0, 0, 3, 2};
    TexEntry* e = sprTexCreateFromImage(30000, TEXK_4BIT, size, px, pal);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprTexWidth(e), 4) << "3 rounded up";
    EXPECT_EQ(sprTexHeight(e), 2) << "counted from 2";
    const uint8_t* t = texGetPixelData(e->texture);
    // The image has its first texel in the high half and the texture in the low half, so 0x12
    // becomes 0x21 and 0x30 becomes 0x03. Each row of three texels takes two whole bytes on both
    // sides, so row 1 starts at byte 2.
    EXPECT_EQ(t[0], 0x21) << "swapped into the texture's order";
    EXPECT_EQ(t[1], 0x03);
    EXPECT_EQ(t[2], 0x54) << "row 1 starts a texture row on";
    uint8_t back[64];
    sprTexGetPalette(e, back);
    EXPECT_EQ(back[4 * 1 + 3], 255);
    EXPECT_EQ(back[4 * 2 + 3], 128) << "128 stored as 64, read back doubled";
    EXPECT_EQ(texGetPaletteData(e->texture)[4 * 2 + 3], 64);
    // Refusals: no palette for an indexed kind, a kind outside 1..4, an id taken.
    EXPECT_EQ(sprTexCreateFromImage(30001, TEXK_8BIT, size, px, nullptr), nullptr);
    EXPECT_EQ(sprTexCreateFromImage(30001, 5, size, px, pal), nullptr);
    EXPECT_EQ(sprTexCreateFromImage(30000, TEXK_4BIT, size, px, pal), nullptr);
    EXPECT_EQ(e->refCount, 1) << "a refused id gains no reference";
    const uint16_t rgb[2] = {0x7fff, 0x001f};
    const int16_t two[4] = {0, 0, 2, 1};
    // A direct-colour kind needs no palette, so null is accepted here, unlike for the indexed
    // kinds above.
    TexEntry* c = sprTexCreateFromImage(30002, TEXK_16BIT, two, rgb, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(sprTexKind(c), TEXK_16BIT);
}

TEST_F(TexImages, ResizedImagesSampleTheNearestTexel) {
    uint8_t src[16];
    for (int i = 0; i < 16; i++) src[i] = uint8_t(i);
    uint8_t pal[1024] = {};
    const int16_t s[2] = {4, 4}, t[2] = {2, 2};
    // Halving both sides makes target (x, y) take source (2x, 2y), which is index 8y + 2x: 0, 2, 8
    // and 10.
    TexEntry* e = sprTexCreateResized(TEXK_8BIT, src, pal, 30010, s, t);
    ASSERT_NE(e, nullptr);
    const uint8_t* px = texGetPixelData(e->texture);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 2) << "target 1 of 2 samples source 2 of 4";
    EXPECT_EQ(px[2], 8) << "row 1 samples row 2";
    EXPECT_EQ(px[3], 10);
    const int16_t big[2] = {8, 2};
    EXPECT_EQ(sprTexCreateResized(TEXK_8BIT, src, pal, 30011, s, big), nullptr) << "a target wider than the source";
    EXPECT_EQ(sprTexCreateResized(TEXK_8BIT, src, nullptr, 30011, s, t), nullptr);
    EXPECT_EQ(sprTexCreateResized(TEXK_4BIT, src, pal, 30011, s, t), nullptr);
    EXPECT_EQ(sprTexCreateResized(TEXK_8BIT, src, pal, 30010, s, t), nullptr) << "id registered";
}

TEST_F(TexImages, ScaledCopiesAndPixelRectangles) {
    void* t = texCreate(nullptr, 30020, TEXK_8BIT, 4, 4);
    uint8_t* px = texGetPixelData(t);
    for (int i = 0; i < 16; i++) px[i] = uint8_t(i);
    TexEntry* e = sprTexRegister(t);
    const float half[2] = {0.5f, 0.5f};
    int16_t out[2] = {};
    // out receives the new size, 4 * 0.5 = 2. The texels are picked as in a resized image: entry 1
    // comes from 2 and entry 2 from 8.
    TexEntry* s = sprTexScale(e, half, out, SPR_TEX_ANY_ID, -1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sprTexEntryId(s), SPR_TEX_DYNAMIC_FIRST) << "a free dynamic id";
    EXPECT_EQ(out[0], 2);
    const uint8_t* sp = texGetPixelData(s->texture);
    EXPECT_EQ(sp[1], 2);
    EXPECT_EQ(sp[2], 8);
    const float one[2] = {1, 1};
    TexEntry* same = sprTexScale(e, one, nullptr, 30021, -1);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(sprTexWidth(same), 4) << "a plain clone";
    // A rectangle written, clipped to the texture, then read back.
    const uint8_t rows[4] = {90, 91, 92, 93};
    // The rectangle starts at column 3 and is 2 wide, but the texture ends after column 3. Only 90
    // and 92 are written; 91 and 93 are skipped without shifting the next row.
    const int16_t r[4] = {3, 1, 2, 2};
    EXPECT_EQ(sprTexWritePixels(e, rows, r), 1);
    EXPECT_EQ(px[1 * 4 + 3], 90);
    EXPECT_EQ(px[2 * 4 + 3], 92) << "the caller's rows keep their own width";
    EXPECT_EQ(px[2 * 4 + 2], 10) << "outside the rectangle untouched";
    uint8_t copy[16];
    // Reads back columns 2 and 3 of rows 1 and 2: 6, 90, 10 and 92. The number returned is the
    // count of bytes copied.
    const int16_t r2[4] = {2, 1, 2, 2};
    EXPECT_EQ(sprTexCopyRect(e, copy, r2), 4u);
    EXPECT_EQ(copy[0], 6);
    EXPECT_EQ(copy[1], 90);
    EXPECT_EQ(copy[3], 92);
    const int16_t outside[4] = {9, 0, 2, 2};
    EXPECT_EQ(sprTexWritePixels(e, rows, outside), 0);
    const int16_t flat[4] = {0, 0, 0, 2}, low[4] = {0, 0, 2, 0};
    EXPECT_EQ(sprTexWritePixels(e, rows, flat), 0) << "no width";
    EXPECT_EQ(sprTexCopyRect(e, copy, low), 0u) << "no height";
    // The height becomes 4 * 0.1 = 0.4, which leaves no row, so no texture is made.
    const float thin[2] = {1.0f, 0.1f};
    EXPECT_EQ(sprTexScale(e, thin, nullptr, 30022, -1), nullptr) << "scaled to no rows";
    EXPECT_EQ(sprTexCopyRect(e, copy, nullptr), 16u) << "the whole texture";
}

TEST_F(TexImages, FourBitRectanglesKeepTheCallersOrder) {
    void* t = texCreate(nullptr, 30030, TEXK_4BIT, 4, 2);
    TexEntry* e = sprTexRegister(t);
    const uint8_t rows[2] = {0x12, 0x34};  // texels 1 2 / 3 4
    // The rectangle starts on an odd column, so its texels straddle two bytes. Texel 1 goes to the
    // high half of byte 0 and texel 2 to the low half of byte 1, while the other halves stay 0.
    const int16_t r[4] = {1, 0, 2, 2};
    EXPECT_EQ(sprTexWritePixels(e, rows, r), 1);
    const uint8_t* px = texGetPixelData(e->texture);
    EXPECT_EQ(px[0], 0x10) << "texel 1 is odd: the high half";
    EXPECT_EQ(px[1], 0x02);
    // The copy comes back with the first texel in the high half, as the caller gave it, so a
    // rectangle can be read and written again unchanged.
    uint8_t copy[2] = {};
    EXPECT_EQ(sprTexCopyRect(e, copy, r), 2u);
    EXPECT_EQ(copy[0], 0x12);
    EXPECT_EQ(copy[1], 0x34);
}

TEST_F(TexImages, RequantisingKeepsTheImageWithinTheRange) {
    uint8_t px[64], pal[1024] = {}, out[64], outPal[1024];
    // The columns repeat the four colours, so out[0] to out[3] stand for red, green, blue and
    // white below.
    for (int i = 0; i < 64; i++) px[i] = uint8_t(i % 4);
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    // (a blue of full alpha: its blue comes from blue, not from the alpha)
    std::memcpy(pal, colours, sizeof colours);
    // Both ends of the range are allowed as indices.
    const int size[2] = {8, 8}, range[2] = {10, 20};
    sprImageRequantize(px, out, pal, outPal, size, range);
    for (int i = 0; i < 64; i++) {
        ASSERT_GE(out[i], 10) << i;
        ASSERT_LE(out[i], 20) << i;
    }
    // The whole range: each colour finds an entry like it.
    sprImageRequantize(px, out, pal, outPal, size, nullptr);
    // The colours are looked up through the new index, since the entries may come in any order.
    // They are compared with bounds because the new palette need only be close to the old one.
    const uint8_t* red = outPal + 4 * out[0];
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
    EXPECT_EQ(red[3], 255) << "opaque read back on 0..255";
    EXPECT_EQ(outPal[4 * out[3] + 3], 128) << "half alpha kept";
    const uint8_t* blue = outPal + 4 * out[2];
    EXPECT_GT(blue[2], 200);
    EXPECT_LT(blue[0], 60);
    const uint8_t* white = outPal + 4 * out[3];
    EXPECT_GT(white[2], 200) << "a half-clear white keeps its blue";
}

}  // namespace
