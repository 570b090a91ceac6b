// Picture atlases: the generated atlases pass the check and give their
// pictures; damaged files are refused; picture ids by slot, table and code.
#include "ui/atlas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/archive.h"
#include "support/reset.h"
#include "uigen.h"
#include "runtime/modestack.h"
#include "runtime/steps.h"
#include "ui/ui.h"

namespace {

// Little-endian whatever the host: 0x1234 at offset 8 puts 0x34 in byte 8 and 0x12 in byte 9. The
// caller keeps at + 1 inside the vector.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// The low half goes first, which keeps the four bytes little-endian too.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

// Fixture for the atlas tests: builds the first generated atlas once per test and keeps its bytes
// in file, so a test can store, damage or archive its own copy. Cell is the side in pixels of its
// square pictures.
class Atlases : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sprAtlasInit(3, sprAtlasShipped);
        const UiAtlasRow& row = uiAtlases()[0];
        std::string err;
        PackBytes out;
        // If the build fails, SetUp ends here with the builder's message and the test body does
        // not run on an empty file.
        ASSERT_TRUE(uiAtlasBuild(row, "/usr/share/fonts/truetype", out, err)) << err;
        file.assign(out.begin(), out.end());
        cell = row.cell;
    }
    // Gives a block of the runtime heap, the kind sprAtlasStore is handed. When the store refuses
    // it, the block is still the caller's to free.
    uint8_t* heapCopy(const std::vector<uint8_t>& b) {
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        return p;
    }
    std::vector<uint8_t> file;
    int cell = 0;
};

// A table's base is the sum of the counts before it: counts 10, 20, 5 give 0, 10, 30, and index 3
// gives the total, 35. The shipped bases 0, 111, 284, 296 thus mean counts of 111, 173 and 12. An
// index outside that range gives 0.
TEST_F(Atlases, TableBasesFollowTheCounts) {
    sprAtlasReset();
    const uint32_t kShipped[5] = {0, 111, 284, 296, 0};  // table 4 does not exist
    for (int t = 0; t < 5; t++) EXPECT_EQ(sprPictureTableBase(t), kShipped[t]) << "table " << t;
    EXPECT_EQ(sprPictureTableBase(-1), 0u);
    const uint32_t counts[3] = {10, 20, 5};
    sprAtlasSetTableCounts(counts);
    const uint32_t kSet[4] = {0, 10, 30, 35};
    for (int t = 0; t < 4; t++) EXPECT_EQ(sprPictureTableBase(t), kSet[t]) << "table " << t;
}

// An id is 27000, plus 550 for each earlier slot that has a file, plus the table's base, plus the
// code. Shipped slot 0 has no file, so slot 1 starts at 27000 and slot 2 at 27550. Slot 2, table
// 2, code 3 is 27550 + 284 + 3 = 27837. An id of 0 means no such picture.
TEST_F(Atlases, PictureIdsCountOnlySlotsWithFiles) {
    EXPECT_EQ(sprPictureTextureId(1, 5, 1), 27000u + 111u + 5u);
    EXPECT_EQ(sprPictureTextureIdT0(2, 0), 27000u + 550u);
    EXPECT_EQ(sprPictureTextureId(2, 3, 2), 27550u + 284u + 3u);
    EXPECT_EQ(sprPictureTextureId(1, 0, 3), 27000u + 296u) << "the run-time pictures after the three tables";
    EXPECT_EQ(sprPictureTextureId(0, 5, 1), 0u) << "slot 0 has no file";
    // Table 0 holds codes 0 to 110. Without the bound the sum would be 27111, the id of table 1's
    // code 0.
    EXPECT_EQ(sprPictureTextureId(1, 111, 0), 0u) << "code 111 would be table 1's first";
    // The run-time pictures get what is left of the slot's 550 ids: 550 - 296 = 254, so codes 0 to
    // 253. Code 254 would give 27550, slot 2's first id.
    EXPECT_EQ(sprPictureTextureId(1, 254, 3), 0u);
    EXPECT_EQ(sprPictureTextureId(1, 0, 4), 0u);
    EXPECT_EQ(sprPictureTextureId(7, 0, 0), 0u);
    // Now slot 0 has a file and takes the first 550 ids, which pushes slot 1 from 27000 to 27550.
    const AtlasFile two[2] = {{0x101D2, "flag_4040"}, {0x101D0, "flag_2020"}};
    sprAtlasInit(2, two);
    EXPECT_EQ(sprPictureTextureId(0, 0, 0), 27000u);
    EXPECT_EQ(sprPictureTextureId(1, 0, 0), 27550u);
}

TEST_F(Atlases, AGeneratedAtlasGivesEveryPicture) {
    ASSERT_TRUE(sprAtlasCheck(file.data(), file.size()));
    ASSERT_EQ(sprAtlasStore(1, heapCopy(file), uint32_t(file.size())), 1);
    EXPECT_EQ(sprAtlasIsLoaded(1), 1);
    EXPECT_EQ(sprAtlasIsLoaded(2), 0);
    const PictureAtlas* a = sprAtlasGetSlot(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->header[0], cell);
    EXPECT_EQ(a->cellUv[2], 1.0f);
    // The renderer writes one byte per pixel, so a picture needs cell * cell bytes; one byte less
    // is refused below.
    std::vector<uint8_t> px(size_t(cell) * size_t(cell));
    for (int table = 0; table < SPR_ATLAS_TABLES; table++) {
        const AtlasPictureEntry* e = sprAtlasFindPicture(1, 7, table);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, 7);
        ASSERT_EQ(sprPictureRender(1, e, px.data(), px.size()), 1) << table;
        int lit = 0;
        for (uint8_t v : px) lit += v != 0;
        EXPECT_GT(lit, 0) << "table " << table << " picture 7 is not blank";
        EXPECT_EQ(sprPictureRender(1, e, px.data(), px.size() - 1), 0) << "no room";
    }
    // An unknown code in a loaded table falls back to an entry, not to null. Null is kept for a
    // slot that is not loaded or a table that does not exist, so callers have to tell the two
    // apart.
    const AtlasPictureEntry* missing = sprAtlasFindPicture(1, 5000, 2);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->code, 0) << "an absent code shows the first picture";
    EXPECT_EQ(sprAtlasFindPicture(2, 7, 0), nullptr) << "not loaded";
    EXPECT_EQ(sprAtlasFindPicture(1, 7, 3), nullptr);
    sprAtlasFree(1);
    EXPECT_EQ(sprAtlasIsLoaded(1), 0);
}

// Each case changes one thing in a good file, and both the check and the store must refuse it.
// Offsets in the file are relative to its start, and the cases use them to aim a table, palette,
// entry list or image outside it.
TEST_F(Atlases, DamagedFilesAreRefused) {
    const uint32_t tables = 16;
    // The first table record lies at offset 16: its count at +0, the palette offset at +4 and the
    // entries offset at +8, read here low byte first.
    const uint32_t entries0 = uint32_t(file[tables + 8] | file[tables + 9] << 8 | file[tables + 10] << 16 | file[tables + 11] << 24);
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&, uint32_t entries);
    };
    // Entries are 8 bytes: code at +0, image size at +2, image offset at +4. So e + 8 is the
    // second entry's code, and 0 there cannot be above the first one's, which breaks the ascending
    // order.
    const Case kCases[] = {
        {"cut inside the header", [](std::vector<uint8_t>& f, uint32_t) { f.resize(10); }},
        {"cut inside the last image", [](std::vector<uint8_t>& f, uint32_t) { f.resize(f.size() - 1); }},
        {"tables past the end", [](std::vector<uint8_t>& f, uint32_t) { put32(f, 8, uint32_t(f.size()) - 20); }},
        {"palette past the end", [](std::vector<uint8_t>& f, uint32_t) { put32(f, 16 + 4, uint32_t(f.size()) - 100); }},
        {"entries past the end", [](std::vector<uint8_t>& f, uint32_t) { put32(f, 16 + 8, 0xfffffff0u); }},
        {"an image past the end", [](std::vector<uint8_t>& f, uint32_t e) { put32(f, e + 4, uint32_t(f.size())); }},
        {"an image size past the end", [](std::vector<uint8_t>& f, uint32_t e) { put16(f, e + 2, 0xffff); }},
        {"codes out of order", [](std::vector<uint8_t>& f, uint32_t e) { put16(f, e + 8, 0); }},
        {"a count past the file", [](std::vector<uint8_t>& f, uint32_t) { put16(f, 16, 0xffff); }},
        {"no picture size", [](std::vector<uint8_t>& f, uint32_t) { put32(f, 0, 0); }},
        {"a picture larger than its texture", [](std::vector<uint8_t>& f, uint32_t) { put32(f, 0, 0x7fffffff); }},
        {"a texture of width 0", [](std::vector<uint8_t>& f, uint32_t) { f[6] = 0; }},
        {"a cell wider than the texture", [](std::vector<uint8_t>& f, uint32_t) { f[4] = uint8_t(f[6] + 1); }},
    };
    for (const Case& c : kCases) {
        std::vector<uint8_t> bad = file;
        c.damage(bad, entries0);
        EXPECT_FALSE(sprAtlasCheck(bad.data(), bad.size())) << c.what;
        uint8_t* block = heapCopy(bad);
        EXPECT_EQ(sprAtlasStore(1, block, uint32_t(bad.size())), 0) << c.what;
        // The refused block was not taken over, so it is freed here before the next case.
        memFree(block);
    }
    // A null pointer is refused even when the size given is not zero.
    EXPECT_FALSE(sprAtlasCheck(nullptr, 100));
    EXPECT_EQ(sprAtlasStore(9, heapCopy(file), uint32_t(file.size())), 0) << "no slot 9";
}

TEST_F(Atlases, AMovedAtlasKeepsItsPictures) {
    ASSERT_EQ(sprAtlasStore(1, heapCopy(file), uint32_t(file.size())), 1);
    // Aligning up skips at most 15 bytes, so 32 spare ones leave room for the whole file after the
    // aligned address.
    auto* raw = static_cast<uint8_t*>(memAlloc(file.size() + 32));
    // Rounds up to a multiple of 16: 0x1009 + 15 = 0x1018, and clearing the low four bits gives
    // 0x1010. An address already aligned stays as it is.
    uint8_t* to = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw) + 15) & ~uintptr_t(15));
    uint8_t* old = sprAtlasGetSlot(1)->data;
    EXPECT_EQ(sprAtlasMove(1, to + 1), 0) << "not 16-aligned";
    // The present address is a distance of 0, below the 16 bytes a move needs. Neither refusal may
    // change the slot, as the move after them still has to work.
    EXPECT_EQ(sprAtlasMove(1, old), 0) << "not 16 bytes away";
    ASSERT_EQ(sprAtlasMove(1, to), 1);
    // The move copies but does not free, so the old block is released here. Doing it before the
    // render makes sure the picture is drawn from the new block.
    memFree(old);
    EXPECT_EQ(sprAtlasData(1), to);
    std::vector<uint8_t> px(size_t(cell) * size_t(cell));
    EXPECT_EQ(sprPictureRender(1, sprAtlasFindPicture(1, 3, 1), px.data(), px.size()), 1);
    // The aligned address may lie inside raw, so the memory can only be freed through raw. The
    // slot's pointer is cleared first so that it does not keep an address that is about to be
    // freed.
    sprAtlasGetSlot(1)->data = nullptr;  // the block is the test's
    memFree(raw);
}

// The generated atlas read back through the file layer: the loader must take
// the file as it lies in the archive.
TEST_F(Atlases, AGeneratedAtlasLoadsWholeFromTheArchive) {
    // Indices run to 0x1D2. The low 16 bits of a file id are the index in the archive, and every
    // other file in it stays empty.
    std::vector<PackBytes> vol(0x1D3);
    vol[sprAtlasShipped[1].fileId & 0xffff] = PackBytes(file.begin(), file.end());
    // This resets the host a second time, so the core set-up and the atlas slots from SetUp are
    // made again below, after the archive is mounted.
    c9ResetWithData();
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    mnCoreInit();
    sprAtlasInit(3, sprAtlasShipped);
    const int heaps[2] = {1, 1};
    // A return of 1 means that the load was asked for, not that it is done. The atlas is there
    // only once the queue has run, and the empty file of slot 2 is asked for in the same way yet
    // never counts as loaded.
    EXPECT_EQ(sprAtlasLoadIn(1, heaps), 1);
    EXPECT_EQ(sprAtlasLoad(2), 1);  // its file is empty here
    c9RunQueue();
    ASSERT_EQ(sprAtlasIsLoaded(1), 1);
    EXPECT_EQ(sprAtlasIsLoaded(2), 0);
    EXPECT_EQ(sprAtlasGetSlot(1)->header[0], cell);
    const AtlasPictureEntry* e = sprAtlasFindPicture(1, 7, 0);
    ASSERT_NE(e, nullptr);
    std::vector<uint8_t> px(size_t(cell) * size_t(cell));
    EXPECT_EQ(sprPictureRender(1, e, px.data(), px.size()), 1);
}

}  // namespace

namespace {
// The boot's emblem step configures the shipped atlas slots, so the screens
// and the match that load them find their files: without it every emblem
// picture would be a blank quad.
TEST(AtlasBoot, TheEmblemBootStepConfiguresTheShippedSlots) {
    c9Reset();
    memInit();
    mnCoreInit();
    // Shows that the three slots counted later come from the boot step and not from an earlier
    // test.
    ASSERT_EQ(sprAtlasCount(), 0) << "a fresh start has no slots";
    const SysStep* step = nullptr;
    // The step is looked up by its name, so renaming it leaves step null and stops the test at the
    // assertion below.
    for (int i = 0; i < sysBootStepCount; i++)
        if (std::strcmp(sysBootSteps[i].name, "emblems, clear colour and fade") == 0) step = &sysBootSteps[i];
    ASSERT_NE(step, nullptr);
    step->run();
    ASSERT_EQ(sprAtlasCount(), 3);
    for (int slot = 0; slot < 3; slot++) {
        // The slot getter gives null until a file is loaded, so the count is the only sign that
        // the slots are configured.
        const PictureAtlas* a = sprAtlasGetSlot(slot);
        EXPECT_EQ(a, nullptr) << "slot " << slot << " is configured, not loaded";
    }
    EXPECT_EQ(sprAtlasLoad(0), 0) << "slot 0 has no file";
    EXPECT_EQ(sprAtlasLoad(1), 1) << "slot 1's file is asked for";
    EXPECT_EQ(sprAtlasLoad(2), 1) << "slot 2's file is asked for";
}
}  // namespace
