// Layout files as the data tool writes them: the reader agrees with the tool's
// own parser, packs register their members under the member ids, and damaged
// files (lengths, offsets, indexes) are refused whole.
#include "ui/layoutdef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "uilayout.h"

namespace {

// Copies the bytes instead of casting, so the offset need not be aligned. It does not check the
// range; callers pass offsets taken from well-formed files.
uint32_t rd32(const PackBytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// Overwrites in place and never grows the file, so the four bytes at the offset have to exist
// already.
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put16(PackBytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// Offset of entry n of header list `list`.
uint32_t entryAt(const PackBytes& b, int list, uint32_t n) {
    // The header holds one offset per list. At that offset stand the entry count and, 4 bytes on,
    // the offset of a table with one 4-byte offset per entry, so three reads lead to an entry.
    const uint32_t at = rd32(b, 4 * list);
    return rd32(b, rd32(b, at + 4) + 4 * n);
}

// Runs the file check alone, without a heap block or a registration.
bool check(const PackBytes& b) { return sprLayoutFileCheck(b.data(), static_cast<uint32_t>(b.size())); }

// The first layout with a state holding a drawn part and a text part, and a
// first sequence with steps.
PackBytes richLayout() {
    for (const UiLayout& l : uiLayouts()) {
        bool both = false;
        // Both kinds have to be in the same state, since the damage test takes its part and its
        // text from one state record.
        for (const UiLayoutState& s : l.states) both |= !s.quads.empty() && !s.texts.empty();
        if (both && !l.seqs.empty() && !l.seqs[0].steps.empty() && !l.fonts.empty()) return uiLayoutFile(l);
    }
    // Empty when no layout qualifies, so callers have to check the result before they use it.
    return {};
}

class LayoutDefs : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        heap = memGetCurrentHeap();
        // Baseline taken after the heap is set up. A test that has released everything has to come
        // back to exactly this count, which catches leaks of files and definitions alike.
        live = memGetHeapLiveCount(heap);
    }
    void TearDown() override { sprLayoutReset(); }
    // The file in a heap block, as a load would hand it over.
    uint8_t* block(const PackBytes& b) {
        // The copy is a block of exactly the file's size that a successful registration takes
        // over, so a test frees it only when it was refused.
        uint8_t* p = static_cast<uint8_t*>(memAllocInHeap(heap, b.size()));
        std::memcpy(p, b.data(), b.size());
        return p;
    }
    // Registers a fresh copy and keeps the ownership straight: a refused block is still the
    // caller's and is freed here, so a failed call leaves the live count unchanged.
    LayoutDef* reg(uint32_t id, const PackBytes& b) {
        uint8_t* p = block(b);
        LayoutDef* d = sprLayoutDefRegister(id, p, static_cast<uint32_t>(b.size()));
        if (!d) memFree(p);
        return d;
    }
    int heap = 0;
    uint32_t live = 0;
};

TEST_F(LayoutDefs, EveryGeneratedLayoutReadsAsTheToolParsesIt) {
    const std::vector<UiLayout> all = uiLayouts();
    ASSERT_FALSE(all.empty());
    // Every layout gets an id of its own and stays registered until the reset at the end, so the
    // definitions also have to exist side by side.
    uint32_t id = 0x100;
    for (const UiLayout& l : all) {
        const PackBytes f = uiLayoutFile(l);
        UiLayoutInfo info;
        std::string err;
        // The comparison has two sources: the tool's parse of the written file, and the layout the
        // file was written from for the values the parse is not asked for.
        ASSERT_TRUE(uiParseLayout(f, info, err)) << err;
        LayoutDef* d = reg(id, f);
        ASSERT_NE(d, nullptr) << std::hex << l.fileId;
        EXPECT_EQ(sprLayoutDefFind(id), d);
        id++;
        ASSERT_EQ(sprLayoutDefTextureCount(d), static_cast<int>(info.textures.size()));
        for (size_t i = 0; i < info.textures.size(); i++)
            EXPECT_EQ(sprLayoutDefTextureName(d, static_cast<int>(i)), info.textures[i]);
        ASSERT_EQ(sprLayoutDefFontCount(d), static_cast<int>(info.fonts.size()));
        for (size_t i = 0; i < info.fonts.size(); i++)
            EXPECT_EQ(sprLayoutDefFontName(d, static_cast<int>(i)), info.fonts[i]);
        ASSERT_EQ(sprLayoutDefStateCount(d), static_cast<int>(info.states.size()));
        for (size_t s = 0; s < info.states.size(); s++) {
            const int si = static_cast<int>(s);
            const LayoutStateRec* st = sprLayoutDefGetState(d, si);
            ASSERT_NE(st, nullptr);
            // The parse gives the number of quads, not the quads themselves, so their fields are
            // compared with the source layout further down.
            EXPECT_EQ(st->partCount, info.states[s].quads);
            // Asserted rather than expected, because the loop below indexes the tool's list with
            // the reader's count.
            ASSERT_EQ(st->textCount, info.states[s].textIds.size());
            for (int k = 0; k < st->textCount; k++) {
                EXPECT_EQ(sprLayoutDefGetText(d, si, k)->partId, info.states[s].textIds[k]);
                EXPECT_EQ(sprLayoutDefGetText(d, si, k)->textId, l.states[s].texts[k].textId);
            }
            // An index equal to the count is the first invalid one and has to give null. The same
            // edge is tried for parts, states, sequences and steps.
            EXPECT_EQ(sprLayoutDefGetText(d, si, st->textCount), nullptr);
            ASSERT_EQ(st->slotCount, info.states[s].slotIds.size());
            for (int k = 0; k < st->slotCount; k++)
                EXPECT_EQ(sprLayoutDefGetSlot(d, si, k)->id, info.states[s].slotIds[k]);
            for (int k = 0; k < st->partCount; k++) {
                const LayoutPartRec* p = sprLayoutDefGetPart(d, si, k);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->texture, l.states[s].quads[k].tex);
                EXPECT_EQ(p->a, l.states[s].quads[k].a);
            }
            EXPECT_EQ(sprLayoutDefGetPart(d, si, st->partCount), nullptr);
        }
        EXPECT_EQ(sprLayoutDefGetState(d, static_cast<int>(info.states.size())), nullptr);
        ASSERT_EQ(sprLayoutDefSequenceCount(d), static_cast<int>(info.seqStates.size()));
        for (size_t q = 0; q < info.seqStates.size(); q++) {
            const int qi = static_cast<int>(q);
            const LayoutSeqRec* seq = sprLayoutDefGetSequence(d, qi);
            ASSERT_NE(seq, nullptr);
            EXPECT_EQ(seq->once, info.seqOnce[q]);
            // The counts have to match before the states and frames are compared step by step.
            ASSERT_EQ(seq->stepCount, info.seqStates[q].size());
            for (int k = 0; k < seq->stepCount; k++) {
                EXPECT_EQ(sprLayoutDefGetStep(d, qi, k)->state, info.seqStates[q][k]);
                EXPECT_EQ(sprLayoutDefGetStep(d, qi, k)->frames, info.seqFrames[q][k]);
            }
            // One past the last step, and negative indexes, are nothing.
            EXPECT_EQ(sprLayoutDefGetStep(d, qi, seq->stepCount), nullptr);
            EXPECT_EQ(sprLayoutDefGetStep(d, qi, -1), nullptr);
        }
        EXPECT_EQ(sprLayoutDefGetSequence(d, -1), nullptr);
        EXPECT_EQ(sprLayoutDefGetSequence(d, static_cast<int>(info.seqStates.size())), nullptr);
        // A bad sequence index has to be caught before the step index is used.
        EXPECT_EQ(sprLayoutDefGetStep(d, static_cast<int>(info.seqStates.size()), 0), nullptr);
    }
    // Frees all the definitions and their files at once, which brings the heap back to the
    // baseline.
    sprLayoutReset();
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(LayoutDefs, ARegisteredIdIsRefusedAndUnloadFreesIt) {
    const PackBytes f = richLayout();
    ASSERT_FALSE(f.empty());
    LayoutDef* d = reg(0x1001e, f);
    ASSERT_NE(d, nullptr);
    // A second registration under a taken id is refused and the first stays in force. The helper
    // frees the refused copy, so it does not upset the count below.
    EXPECT_EQ(reg(0x1001e, f), nullptr);
    EXPECT_EQ(sprLayoutDefFind(0x1001e), d);
    // Null data is refused whatever size comes with it.
    EXPECT_EQ(sprLayoutDefRegister(0x1001f, nullptr, 100), nullptr);
    sprLayoutDefUnload(0x1001e);
    EXPECT_EQ(sprLayoutDefFind(0x1001e), nullptr);
    sprLayoutDefUnload(0x1001e);  // not registered: nothing
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    EXPECT_NE(reg(0x1001e, f), nullptr);  // the id is free again
}

TEST_F(LayoutDefs, OneFileUnderTwoIdsIsReadInPlaceAndGoesWithTheLast) {
    const PackBytes f = richLayout();
    ASSERT_FALSE(f.empty());
    // One block registered under both ids, without the helper, which would make a copy for each.
    uint8_t* p = block(f);
    LayoutDef* a = sprLayoutDefRegister(0x2001, p, static_cast<uint32_t>(f.size()));
    LayoutDef* b = sprLayoutDefRegister(0x2002, p, static_cast<uint32_t>(f.size()));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The reader must not turn offsets into pointers inside the block; a second reading of the
    // same bytes would then go wrong.
    EXPECT_EQ(std::memcmp(p, f.data(), f.size()), 0) << "a second registration changes nothing";
    EXPECT_EQ(sprLayoutDefStateCount(b), sprLayoutDefStateCount(a));
    EXPECT_GT(sprLayoutDefStateCount(b), 0);
    sprLayoutDefUnload(0x2001);
    EXPECT_EQ(sprLayoutDefFind(0x2001), nullptr);
    ASSERT_EQ(sprLayoutDefFind(0x2002), b);
    EXPECT_EQ(std::memcmp(p, f.data(), f.size()), 0) << "the file stays for the other id";
    // Something is still held above the baseline, so the first unload did not free everything
    // while the second id is in use.
    EXPECT_GT(memGetHeapLiveCount(heap), live);
    sprLayoutDefUnload(0x2002);
    EXPECT_EQ(memGetHeapLiveCount(heap), live) << "freed once, with the last id";
    // The later id first: the file stays with the earlier one.
    uint8_t* q = block(f);
    ASSERT_NE(sprLayoutDefRegister(0x2003, q, static_cast<uint32_t>(f.size())), nullptr);
    ASSERT_NE(sprLayoutDefRegister(0x2004, q, static_cast<uint32_t>(f.size())), nullptr);
    // The same sharing, unloaded in the opposite order: neither the first nor the last
    // registration may count as the sole owner of the block.
    sprLayoutDefUnload(0x2004);
    EXPECT_EQ(std::memcmp(q, f.data(), f.size()), 0);
    EXPECT_GT(memGetHeapLiveCount(heap), live);
    sprLayoutDefUnload(0x2003);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(LayoutDefs, PackMembersRegisterUnderMemberIdsAndGoWithThePack) {
    const std::vector<UiLayout> all = uiLayouts();
    ASSERT_GE(all.size(), 3u);
    const UiLayoutPack pk{0x10300, {all[0], all[1], all[2]}};
    const PackBytes file = uiLayoutPackFile(pk);
    LayoutPack* p = sprLayoutPackRegister(0x10300, file.data(), static_cast<uint32_t>(file.size()), heap);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    // The member's index goes into the top byte of the id: index 2 in pack 0x10300 gives
    // 0x02000000 + 0x10300 = 0x02010300.
    EXPECT_EQ(sprLayoutPackMemberId(0x10300, 2), 0x02010300u);
    LayoutDef* m2 = sprLayoutDefFind(0x02010300);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(sprLayoutDefStateCount(m2), static_cast<int>(all[2].states.size()));
    // Index 0 adds nothing, so the first member's id is the same number as its pack's.
    EXPECT_NE(sprLayoutDefFind(0x00010300), nullptr);
    // Three members use the indexes 0 to 2, so index 3 finds nothing.
    EXPECT_EQ(sprLayoutDefFind(0x03010300), nullptr);
    EXPECT_EQ(sprLayoutPackRegister(0x10300, file.data(), static_cast<uint32_t>(file.size()), heap), nullptr);
    sprLayoutDefUnload(0x02010300);  // members go only with their pack
    EXPECT_EQ(sprLayoutDefFind(0x02010300), m2);
    // Unloading the pack removes its members from the lookup too, and gives back all that the
    // registration took from the heap.
    sprLayoutPackUnload(0x10300);
    EXPECT_EQ(sprLayoutPackFind(0x10300), nullptr);
    EXPECT_EQ(sprLayoutDefFind(0x00010300), nullptr);
    EXPECT_EQ(sprLayoutDefFind(0x02010300), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(LayoutDefs, PacksAreFoundAndFreedOneByOne) {
    const std::vector<UiLayout> all = uiLayouts();
    const PackBytes a = uiLayoutPackFile({0x10300, {all[0]}}), b = uiLayoutPackFile({0x10400, {all[1], all[0]}});
    ASSERT_NE(sprLayoutPackRegister(0x10300, a.data(), static_cast<uint32_t>(a.size()), heap), nullptr);
    ASSERT_NE(sprLayoutPackRegister(0x10400, b.data(), static_cast<uint32_t>(b.size()), heap), nullptr);
    // The same bytes as the first pack under another id, so dropping one must not touch the other.
    ASSERT_NE(sprLayoutPackRegister(0x10500, a.data(), static_cast<uint32_t>(a.size()), heap), nullptr);
    // Takes one of three packs out while the other two have to stay reachable, members included.
    sprLayoutPackUnload(0x10300);
    EXPECT_EQ(sprLayoutDefFind(0x00010300), nullptr);
    ASSERT_NE(sprLayoutPackFind(0x10400), nullptr);
    EXPECT_EQ(sprLayoutPackFind(0x10400)->count, 2);
    // Index 1 in pack 0x10400, its second and last member.
    EXPECT_NE(sprLayoutDefFind(0x01010400), nullptr);
    EXPECT_NE(sprLayoutPackFind(0x10500), nullptr);
    // The reset has to free the packs that were never unloaded as well.
    sprLayoutReset();
    EXPECT_EQ(sprLayoutPackFind(0x10400), nullptr);
    EXPECT_EQ(sprLayoutPackFind(0x10500), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    // Lookups on no definition answer nothing.
    EXPECT_EQ(sprLayoutDefSequenceCount(nullptr), 0);
    EXPECT_EQ(sprLayoutDefStateCount(nullptr), 0);
    EXPECT_EQ(sprLayoutDefGetSequence(nullptr, 0), nullptr);
    EXPECT_EQ(sprLayoutDefTextureName(nullptr, 0), nullptr);
}

TEST_F(LayoutDefs, APackWithADamagedMemberKeepsNothing) {
    const std::vector<UiLayout> all = uiLayouts();
    const UiLayoutPack pk{0x10300, {all[0], all[1]}};
    const PackBytes good = uiLayoutPackFile(pk);
    struct Case {
        const char* what;
        // Damages a copy of the good pack in place; the last case shortens it instead.
        void (*harm)(PackBytes&);
    } cases[] = {
        {"member past the end", [](PackBytes& b) { put32(b, 12, static_cast<uint32_t>(b.size())); }},
        {"member table past the end", [](PackBytes& b) { put32(b, 4, static_cast<uint32_t>(b.size() - 4)); }},
        {"more members than the table", [](PackBytes& b) { put32(b, 0, 0x40000000); }},
        {"a zero member offset", [](PackBytes& b) { put32(b, 12, 0); }},
        {"a member cut short", [](PackBytes& b) { b.resize(b.size() - 8); }},
    };
    for (const Case& c : cases) {
        PackBytes b = good;
        c.harm(b);
        // The registration is all or nothing: after a refusal neither the pack nor its first
        // member may be found, and nothing may remain on the heap.
        EXPECT_EQ(sprLayoutPackRegister(0x10300, b.data(), static_cast<uint32_t>(b.size()), heap), nullptr)
            << c.what;
        EXPECT_EQ(sprLayoutDefFind(0x00010300), nullptr) << c.what;
        EXPECT_EQ(sprLayoutPackFind(0x10300), nullptr) << c.what;
        EXPECT_EQ(memGetHeapLiveCount(heap), live) << c.what;
    }
    // The undamaged pack still registers under the same id, so the refused attempts left no trace
    // that blocks it.
    EXPECT_NE(sprLayoutPackRegister(0x10300, good.data(), static_cast<uint32_t>(good.size()), heap), nullptr);
}

TEST_F(LayoutDefs, DamagedLengthsOffsetsAndIndexesAreRefused) {
    const PackBytes good = richLayout();
    ASSERT_TRUE(check(good));
    // The first state with a drawn part and a text part; the first sequence.
    uint32_t state = 0;
    for (uint32_t i = 0; i < rd32(good, rd32(good, 4)); i++) {
        const uint32_t s = entryAt(good, LAYOUT_LIST_STATES, i);
        // The first byte of a state record counts its drawn parts and the second its text parts;
        // both have to be above 0.
        if (good[s] && good[s + 1]) {
            state = s;
            break;
        }
    }
    // Offset 0 is the file header and can be no state record, so 0 stands for none found.
    ASSERT_NE(state, 0u);
    // Drawn parts are reached through a table of offsets, hence the two reads: first the table,
    // then its first entry.
    const uint32_t part = rd32(good, rd32(good, state + 12));
    // Text parts lie in a row at the stored offset, so one read gives the first of them.
    const uint32_t text = rd32(good, state + 16);
    const uint32_t seq = entryAt(good, LAYOUT_LIST_SEQS, 0);
    const uint32_t steps = rd32(good, seq + 4);
    // The counts serve as indexes in the cases below. A list of n entries ends at n - 1, so the
    // count itself is the smallest index that has to be refused.
    const uint32_t nTex = rd32(good, rd32(good, 0)), nFont = rd32(good, rd32(good, 12));
    const uint32_t nStates = rd32(good, rd32(good, 4));
    const uint32_t fontName = entryAt(good, LAYOUT_LIST_FONTS, 0);
    struct Case {
        const char* what;
        uint32_t at;
        int width;  // 1, 2 or 4 bytes
        uint32_t value;
        // Lets a case set a part count together with the offset it applies to, for states whose
        // own count might be 0. Offset 0 means no second write.
        uint32_t at2 = 0;  // a second byte written, when non-zero
        uint8_t value2 = 0;
    } cases[] = {
        {"texture index = count", part + 3, 1, nTex},
        {"vertex count 2", part + 4, 2, 2},
        {"vertices past the end", part + 16, 4, static_cast<uint32_t>(good.size() - 8)},
        {"zero vertex offset", part + 16, 4, 0},
        {"texture coordinates past the end", part + 20, 4, static_cast<uint32_t>(good.size())},
        {"colour flag with no colours", part + 2, 1, 1},
        {"font index = count", text + 1, 1, nFont},
        {"text parts past the end", state + 1, 1, 255},
        {"slots past the end", state + 20, 4, static_cast<uint32_t>(good.size() - 13), state + 2, 1},
        {"slots counted with no slots", state + 20, 4, 0, state + 2, 1},
        {"text parts run past the end", state + 16, 4, static_cast<uint32_t>(good.size() - 23)},
        {"drawn parts past their table", state, 1, 255},
        {"zero drawn-part table", state + 12, 4, 0},
        {"step state = state count", steps, 2, static_cast<uint16_t>(nStates)},
        {"steps past the end", seq, 2, 0xffff},
        {"state count past its table", rd32(good, 4), 4, 0x40000000},
        {"a zero state offset", rd32(good, rd32(good, 4) + 4), 4, 0},
        {"state list past the end", 4, 4, static_cast<uint32_t>(good.size() - 4)},
        {"font name of four letters", fontName + 3, 1, 'X'},
        {"a state record past the end", rd32(good, rd32(good, 4) + 4), 4, static_cast<uint32_t>(good.size() - 10)},
        {"texture list past the end", 0, 4, static_cast<uint32_t>(good.size() - 4)},
        {"font names past their table", rd32(good, 12), 4, 0x40000000},
        {"a texture name past the end", rd32(good, rd32(good, 0) + 4), 4, static_cast<uint32_t>(good.size())},
    };
    // Each case starts from a fresh copy, so one kind of damage is tested at a time. A count of
    // 0x40000000 is telling here: times 4 bytes an entry it is 0x100000000, which wraps to 0 in 32
    // bits and would slip past a careless bounds check.
    for (const Case& c : cases) {
        PackBytes b = good;
        if (c.width == 1) b[c.at] = static_cast<uint8_t>(c.value);
        else if (c.width == 2) put16(b, c.at, static_cast<uint16_t>(c.value));
        else put32(b, c.at, c.value);
        if (c.at2) b[c.at2] = c.value2;
        // The bare check and the registration both have to refuse the file.
        EXPECT_FALSE(check(b)) << c.what;
        uint8_t* p = block(b);
        EXPECT_EQ(sprLayoutDefRegister(0x500, p, static_cast<uint32_t>(b.size())), nullptr) << c.what;
        memFree(p);  // a refused file stays the caller's
    }
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    // Every byte of the file set to 0xff: refused, or read whole within its bytes.
    for (size_t at = 0; at < good.size(); at++) {
        // Not every such change makes the file invalid: a byte of a colour may well be 0xff. The
        // loop therefore demands no refusal, but whatever is accepted has to hold together.
        PackBytes b = good;
        b[at] = 0xff;
        uint8_t* p = block(b);
        LayoutDef* d = sprLayoutDefRegister(0x700, p, static_cast<uint32_t>(b.size()));
        if (!d) {
            memFree(p);
            continue;
        }
        for (int st = 0; st < sprLayoutDefStateCount(d); st++) {
            const LayoutStateRec* r = sprLayoutDefGetState(d, st);
            // An accepted file has to answer for every index below its own counts.
            ASSERT_NE(r, nullptr) << at;
            for (int k = 0; k < r->partCount; k++) {
                const LayoutPartRec* q = sprLayoutDefGetPart(d, st, k);
                ASSERT_NE(q, nullptr) << at;
                EXPECT_LT(q->texture, sprLayoutDefTextureCount(d)) << at;
                // Widened to 64 bits before adding, so that an offset close to the 32-bit limit
                // cannot wrap round and look as if it lay inside the file.
                EXPECT_LE(uint64_t{q->vertices} + q->vertexCount * LAYOUT_VERTEX_BYTES, b.size()) << at;
            }
        }
        for (int q = 0; q < sprLayoutDefSequenceCount(d); q++)
            for (int k = 0; k < sprLayoutDefGetSequence(d, q)->stepCount; k++)
                EXPECT_LT(sprLayoutDefGetStep(d, q, k)->state, sprLayoutDefStateCount(d)) << at;
        // Frees the accepted block and its id for the next byte; the refused ones were freed
        // above.
        sprLayoutDefUnload(0x700);
    }
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    // Every cut-short copy is read only within its bytes; the last byte matters.
    for (size_t n = 0; n < good.size(); n++) {
        // A copy of exactly n bytes, so the data really ends where the size says.
        const PackBytes cut(good.begin(), good.begin() + static_cast<long>(n));
        const bool ok = sprLayoutFileCheck(cut.data(), static_cast<uint32_t>(n));
        // A verdict is demanded at the two ends: shorter than the header, or one byte short of the
        // whole. For the lengths between them the check just has to run within its bytes.
        if (n < LAYOUT_HEADER_BYTES || n + 1 == good.size()) {
            EXPECT_FALSE(ok) << n;
        }
    }
}

TEST_F(LayoutDefs, ALayoutWithoutFontsKeepsItsTextParts) {
    // Starts without states, so a state list that is not empty marks a layout as found.
    UiLayout l{};
    for (const UiLayout& x : uiLayouts()) {
        for (const UiLayoutState& s : x.states) {
            if (!s.texts.empty()) l = x;
        }
        // Stops at the first layout that has a text part, so later ones do not replace it.
        if (!l.states.empty()) break;
    }
    ASSERT_FALSE(l.states.empty());
    l.fonts.clear();  // the text parts still name font 0
    LayoutDef* d = reg(0x600, uiLayoutFile(l));
    // Accepted although index 0 equals the font count. With fonts in the file the same index would
    // be refused, as the damage cases show, so an empty font list is an exception to that rule.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(sprLayoutDefFontCount(d), 0);
    // Asking for the font's name gives null, so a caller has to be ready for a text part without
    // one.
    EXPECT_EQ(sprLayoutDefFontName(d, 0), nullptr);
}

}  // namespace
