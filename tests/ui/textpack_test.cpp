// Text packs: shared groups, lookups by text id, damaged files refused; the
// bounded formatter and the language row clamp.
#include "ui/textpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/win32/datafolder.h"
#include "runtime/memory.h"
#include "support/archive.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "uigen.h"

namespace {

using fixture::groupFile;
using fixture::packFile;
using fixture::put16;
using fixture::put32;

// Takes the heap's live block count after the reset as a baseline. The tests compare against it to
// see how many group blocks the packs hold and that drops and refusals leave none behind.
class TextPack : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        heap = memGetCurrentHeap();
        live = memGetHeapLiveCount(heap);
    }
    void TearDown() override { sprResPackReset(); }
    // Registers into the heap whose blocks are counted; with another heap the comparisons with
    // live would show nothing.
    ResPack* reg(FileId id, const PackBytes& p) {
        return sprResPackRegister(id, p.data(), static_cast<uint32_t>(p.size()), heap);
    }
    int heap = 0;
    uint32_t live = 0;
};

TEST_F(TextPack, SharedGroupIsOneCopyThatOutlivesOneUnload) {
    const PackBytes a = packFile({groupFile(7, {{1, 0, "seven-a"}}), groupFile(3, {{1, 0, "three"}})});
    const PackBytes b = packFile({groupFile(7, {{1, 0, "seven-b"}}), groupFile(9, {{4, 0, "nine"}})}, 0);
    ResPack* pa = reg(0x100, a);
    ASSERT_NE(pa, nullptr);
    ResPack* pb = reg(0x200, b);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(memGetHeapLiveCount(heap), live + 3) << "groups 3, 7 and 9: group 7 once";
    EXPECT_EQ(sprResPackGetText(pa, 0x00070001), sprResPackGetText(pb, 0x00070001)) << "one copy";
    EXPECT_STREQ(sprTextGet(0x00070001), "seven-a") << "the copy first registered serves both";
    EXPECT_EQ(sprResPackFindByTextId(0x00070001), pa) << "the first-registered pack wins";
    EXPECT_EQ(sprResPackFindByTextId(0x00090004), pb);
    // Pack 0x100 held groups 7 and 3. Group 3 loses its only holder and is freed, while group 7 is
    // still held by pack 0x200, so the count falls from three to two. The text stays "seven-a":
    // the shared copy is kept, not replaced by the second pack's own.
    sprResPackDrop(0x100);
    EXPECT_EQ(sprResPackRegistered(0x100), nullptr);
    EXPECT_STREQ(sprTextGet(0x00070001), "seven-a") << "group 7 survives one unload";
    EXPECT_EQ(sprTextGet(0x00030001), nullptr) << "group 3 went with its only pack";
    EXPECT_EQ(memGetHeapLiveCount(heap), live + 2);
    sprResPackDrop(0x100);  // not registered: nothing
    sprResPackDrop(0x200);
    EXPECT_EQ(sprTextGet(0x00070001), nullptr) << "a group nobody holds";
    EXPECT_EQ(memGetHeapLiveCount(heap), live) << "every block freed";
    EXPECT_NE(reg(0x100, a), nullptr) << "the freed slots serve again";
}

TEST_F(TextPack, ThePackListHoldsThroughDropsInAnyOrder) {
    // Each pack's single group has the same number as the pack's id, so pack 0xD answers text id
    // 0x000D0001.
    auto one = [](uint16_t group) { return packFile({groupFile(group, {{1, 0, "g"}})}); };
    ASSERT_NE(reg(0xA, one(10)), nullptr);
    ASSERT_NE(reg(0xB, one(11)), nullptr);
    ASSERT_NE(reg(0xC, one(12)), nullptr);
    sprResPackDrop(0xA);               // the head goes
    ASSERT_NE(reg(0xD, one(13)), nullptr);  // into the freed first slot, at the tail
    sprResPackDrop(0xC);               // a middle pack, followed by the first slot
    ASSERT_NE(reg(0xE, one(14)), nullptr);
    // By now the list has gone A B C, then B C, B C D, B D and B D E. Reusing a slot makes slot
    // order differ from list order, so a wrong link would lose one of these three or keep a
    // dropped one.
    for (uint16_t g : {11, 13, 14}) EXPECT_STREQ(sprTextGet(uint32_t(g) << 16 | 1), "g") << g;
    for (uint16_t g : {10, 12}) EXPECT_EQ(sprTextGet(uint32_t(g) << 16 | 1), nullptr) << g;
    sprResPackDrop(0xE);  // the tail
    sprResPackDrop(0xB);
    EXPECT_STREQ(sprTextGet(0x000D0001), "g");
    ASSERT_NE(reg(0xF, one(15)), nullptr);
    EXPECT_STREQ(sprTextGet(0x000F0001), "g");
    sprResPackDrop(0xD);
    sprResPackDrop(0xF);
    for (uint16_t g = 10; g <= 15; g++) EXPECT_EQ(sprTextGet(uint32_t(g) << 16 | 1), nullptr) << g;
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(TextPack, LookupsByGroupThenItem) {
    // An entry is item, alternative item and text. Item 2 stands twice on purpose, with different
    // texts and alternatives, to show which of the two a lookup takes.
    const PackBytes a = packFile({groupFile(5, {{2, 3, "Long label"}, {3, 0, "Short"}, {2, 0, "second 2"}}),
                                  groupFile(6, {{9, 0, "six"}})});
    ResPack* p = reg(0x300, a);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(sprTextGet(0x00050002), "Long label") << "the first entry of the item in file order";
    EXPECT_STREQ(sprTextGet(0x00050003), "Short");
    EXPECT_EQ(sprTextGet(0x00050009), nullptr) << "item 9 lives in group 6 only";
    EXPECT_EQ(sprTextGet(0x00060002), nullptr);
    EXPECT_EQ(sprTextGet(0x00080002), nullptr) << "no pack holds group 8";
    // 'L' is 0x4C and 'o' is 0x6F, which read low byte first as 0x6F4C. A search running past the
    // last entry into the text would take them for an item number.
    EXPECT_EQ(sprTextGet(0x00056F4C), nullptr) << "the bytes after the entries ('Lo') are no entry";
    // The alternative is stored as a bare item number and answered as a full id in the same group:
    // item 3 of group 5 becomes 0x00050003.
    EXPECT_EQ(sprTextAltId(0x00050002), 0x00050003u);
    EXPECT_EQ(sprTextAltId(0x00050003), 0u) << "no alternative";
    EXPECT_EQ(sprTextAltId(0x00080002), 0u);
    EXPECT_EQ(sprResPackFindEntry(nullptr, 0x00050002), nullptr);
    EXPECT_EQ(sprResPackGetText(nullptr, 0x00050002), nullptr);
    EXPECT_EQ(reg(0x300, a), nullptr) << "a pack is registered once";
}

// Most cases put a sound group 1 before a damaged group 2, so a refusal has to undo what was
// already taken and not just stop at the bad group.
TEST_F(TextPack, DamagedFilesAreRefusedWhole) {
    const PackBytes good = packFile({groupFile(1, {{1, 0, "one"}}), groupFile(2, {{1, 0, "two"}})});
    struct Case {
        const char* what;
        PackBytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than the header", PackBytes(good.begin(), good.begin() + 4)});
    {
        PackBytes b = good;
        put32(b, 0, 1000);
        cases.push_back({"group table past the file", b});
    }
    {
        PackBytes b = good;
        put32(b, 12, static_cast<uint32_t>(b.size()) + 4);
        cases.push_back({"group block past the file", b});
    }
    cases.push_back({"group cut short", PackBytes(good.begin(), good.end() - 3)});
    {
        PackBytes g = groupFile(2, {{1, 0, "two"}});
        put32(g, 0, 2);  // the second entry would run past the text
        cases.push_back({"entries past the group", packFile({groupFile(1, {{1, 0, "one"}}), g})});
    }
    {
        PackBytes g = groupFile(2, {{1, 0, "two"}});
        // An offset equal to the group's size is the smallest one out of range, one byte past the
        // last, so a check that lets equality through fails here.
        put32(g, 16, static_cast<uint32_t>(g.size()));
        cases.push_back({"text offset past the group", packFile({groupFile(1, {{1, 0, "one"}}), g})});
    }
    {
        PackBytes g = groupFile(2, {{1, 0, "two"}});
        // The last byte is the final text's terminator; without it a reader of the string would
        // run on past the group.
        g.back() = 'x';
        cases.push_back({"text without its NUL", packFile({groupFile(1, {{1, 0, "one"}}), g})});
    }
    cases.push_back({"group shorter than its header", packFile({groupFile(1, {{1, 0, "one"}}), PackBytes(6, 0)})});
    // Every case uses the same id. A refused pack that stayed registered would block the sound one
    // at the end, because an id already registered is refused.
    for (const Case& c : cases) {
        EXPECT_EQ(reg(0x400, c.bytes), nullptr) << c.what;
        EXPECT_EQ(sprResPackRegistered(0x400), nullptr) << c.what;
        EXPECT_EQ(sprTextGet(0x00010001), nullptr) << c.what << ": the good group is not kept";
        EXPECT_EQ(memGetHeapLiveCount(heap), live) << c.what << ": nothing left allocated";
    }
    EXPECT_EQ(sprResPackRegister(0x400, nullptr, 100, heap), nullptr);
    ASSERT_NE(reg(0x400, good), nullptr);
    EXPECT_STREQ(sprTextGet(0x00020001), "two");
}

TEST_F(TextPack, APackOfTheMostGroupsIsTaken) {
    std::vector<PackBytes> groups;
    // The loop runs up to and including RES_PACK_GROUPS, which makes one group too many. Dropping
    // the last leaves exactly the limit, with groups numbered from 100 to 100 + RES_PACK_GROUPS -
    // 1.
    for (int g = 0; g <= RES_PACK_GROUPS; g++) groups.push_back(groupFile(uint16_t(100 + g), {{1, 0, "g"}}));
    EXPECT_EQ(reg(0x600, packFile(groups)), nullptr) << "one group past the most";
    groups.pop_back();
    ASSERT_NE(reg(0x600, packFile(groups)), nullptr);
    EXPECT_STREQ(sprTextGet(uint32_t(100 + RES_PACK_GROUPS - 1) << 16 | 1), "g");
    const int heaps[2] = {heap, heap};
    // The pack is in memory already, so the first call answers 1 without the file queue being run.
    EXPECT_EQ(sprResPackLoadIn(0x600, heaps), 1) << "a registered pack is answered at once";
}

TEST_F(TextPack, ALoadedPackIsThereOnceReadAndGoesWithItsUnload) {
    c9ResetWithData();
    const PackBytes pack = packFile({groupFile(7, {{1, 0, "seven"}})});
    for (const char* name : {"0_sound.afs", "0_text.afs", "e_sound.afs"}) c9WriteData(name, packAfs({c9Pattern(16, 1)}));
    // The pack is the archive's second file, index 1, which is the low half of kPack; the file
    // before it is filler.
    c9WriteData("e_text.afs", packAfs({c9Pattern(16, 1), pack}));
    // The test's folder is set only around the start of the file system. The pack is still read
    // from its archive after the setting changes below.
    pcSetDataFolder(c9DataDir().c_str());
    fileSystemStart();
    pcSetDataFolder("dat/");
    // Sampled again, because the second reset and the file system's start came after the fixture
    // took its baseline.
    heap = memGetCurrentHeap();
    live = memGetHeapLiveCount(heap);
    constexpr FileId kPack = 0x30001;  // the language text archive's file 1
    sprResPackLoad(kPack);
    EXPECT_EQ(sprResPackFind(kPack), nullptr) << "requested, not yet read";
    EXPECT_EQ(sprTextGet(0x00070001), nullptr);
    // Loading only queues a request; running the queue is what reads the file and registers the
    // pack.
    c9RunQueue();
    ASSERT_NE(sprResPackFind(kPack), nullptr);
    EXPECT_STREQ(sprTextGet(0x00070001), "seven");
    EXPECT_EQ(memGetHeapLiveCount(heap), live + 1) << "the group kept in the current heap, the file freed";
    sprResPackLoad(kPack);
    EXPECT_TRUE(fileQueuesIdle()) << "a loaded pack is not read again";
    sprResPackUnload(kPack);
    EXPECT_EQ(sprResPackFind(kPack), nullptr);
    EXPECT_EQ(sprTextGet(0x00070001), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    sprResPackUnload(kPack);  // not registered: nothing
    // The archive holds files 0 and 1, so index 2 is past its end. The failed load must leave
    // neither a pack nor a block.
    sprResPackLoad(0x30002);  // no such file: nothing registered
    c9RunQueue();
    EXPECT_EQ(sprResPackFind(0x30002), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(TextPack, EmptyTableEntriesHoldNoGroup) {
    PackBytes p = packFile({groupFile(1, {{1, 0, "one"}}), groupFile(2, {{1, 0, "two"}})});
    // The word at byte 8 is the first group's table entry. Zero marks it empty, which is no
    // damage: the pack is still taken and its second group answers.
    put32(p, 8, 0);
    ASSERT_NE(reg(0x500, p), nullptr);
    EXPECT_EQ(sprTextGet(0x00010001), nullptr);
    EXPECT_STREQ(sprTextGet(0x00020001), "two");
}

TEST_F(TextPack, TheGeneratedLanguagePacksAnswerEveryTextId) {
    for (int lang = 0; lang < UI_LANGS; lang++) {
        // Groups can share a language row, and registering the same pack id twice answers null, so
        // each row is collected once.
        std::vector<int> rows;
        for (const UiTextGroupRow& g : uiGroups())
            if (std::find(rows.begin(), rows.end(), g.langRow) == rows.end()) rows.push_back(g.langRow);
        for (int row : rows) ASSERT_NE(reg(0x1000 + row, uiTextPack(row, lang)), nullptr) << lang << " " << row;
        for (const UiTextRow& r : uiTexts()) {
            const char* t = sprTextGet(r.id);
            ASSERT_NE(t, nullptr) << std::hex << r.id;
            EXPECT_STREQ(t, uiTextWording(r, lang)) << std::hex << r.id << " language " << lang;
            // A row's alternative is an item number without its group, so the group half of the
            // row's own id is put in front; zero means none and must stay a plain zero.
            EXPECT_EQ(sprTextAltId(r.id), r.alt ? (r.id & 0xffff0000u) | r.alt : 0u) << std::hex << r.id;
        }
        // The next language uses the same pack ids and text ids, so this one's packs must go first
        // or its registrations would be refused.
        for (int row : rows) sprResPackDrop(0x1000 + row);
        EXPECT_EQ(memGetHeapLiveCount(heap), live);
    }
}

// A specifier with no argument left is copied as it stands: "%d %d" with one integer gives "2 %d".
// An unknown one such as "%x" is copied too and uses up no argument, so the "%d" after it still
// gets 2. A null string prints as nothing.
TEST(TextFormat, CountedArgumentsIntoASizedBuffer) {
    // INT32_MIN has no positive counterpart in 32 bits, so a formatter that simply negates before
    // printing digits would fail on it.
    const int32_t ints[] = {2, -45, INT32_MIN};
    const char* const strs[] = {"A", nullptr};
    struct Case {
        const char* format;
        int nInts, nStrs;
        const char* want;
    } const kCases[] = {
        {"%d-%s", 1, 1, "2-A"},
        {"%x %d%%", 1, 0, "%x 2%"},
        {"%d %d", 1, 0, "2 %d"},
        {"%s%s%s", 0, 2, "A%s"},
        {"%d,%d,%d", 3, 0, "2,-45,-2147483648"},
        {"end %", 0, 0, "end %"},
        {"", 0, 0, ""},
    };
    for (const Case& c : kCases) {
        char out[64];
        // Filled with a letter so that a missing terminator shows up as trailing z's in the
        // comparison.
        std::memset(out, 'z', sizeof out);
        size_t n = sprTextFormat(out, sizeof out, c.format, ints, c.nInts, strs, c.nStrs);
        EXPECT_STREQ(out, c.want) << c.format;
        EXPECT_EQ(n, std::strlen(c.want)) << c.format;
    }
    char small[5];
    std::memset(small, 'z', sizeof small);
    // The whole result would be "-45-A", five characters. Five bytes hold four and the terminator,
    // and the answer is the length written, 4, not the length wanted.
    EXPECT_EQ(sprTextFormat(small, sizeof small, "%d-%s", ints + 1, 1, strs, 1), 4u);
    EXPECT_STREQ(small, "-45-") << "cut and terminated";
    char one = 'z';
    // One byte has room for the terminator alone, so nothing is written before it and the answer
    // is 0.
    EXPECT_EQ(sprTextFormat(&one, 1, "abc", nullptr, 0, nullptr, 0), 0u);
    EXPECT_EQ(one, 0);
    EXPECT_EQ(sprTextFormat(nullptr, 8, "abc", nullptr, 0, nullptr, 0), 0u);
}

TEST(LangRow, ClampsToTheTable) {
    EXPECT_EQ(sprLangRow(7, 7), 6) << "language 7 on rows 0..6";
    EXPECT_EQ(sprLangRow(6, 7), 6);
    EXPECT_EQ(sprLangRow(0, 7), 0);
    EXPECT_EQ(sprLangRow(3, 5), 3);
    // The language is taken as unsigned: 0xFFFFFFFF is a huge number and lands on the last row, 4,
    // not on a negative index.
    EXPECT_EQ(sprLangRow(0xFFFFFFFFu, 5), 4);
    // With no rows there is no last one, and the answer is 0 rather than -1.
    EXPECT_EQ(sprLangRow(2, 0), 0);
}
}  // namespace
