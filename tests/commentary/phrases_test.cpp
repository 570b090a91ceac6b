// The phrase file's loader and the group index, on the data folder's file
// and on spoiled copies of it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "commentary/phrases.h"
#include "platform/host/system.h"
#include "platform/win32/datafolder.h"
#include "support/reset.h"
#include "support/paths.h"

namespace {

// Each call reads the file from disk again, so a test can spoil its bytes and still get a clean
// copy later. A file that can't be opened gives an empty vector rather than an error, which is why
// the callers check the size before they use it.
std::vector<uint8_t> phraseFile() {
    std::ifstream f(c9BuildPath("/dat/phrases.bin"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Each test edits its own copy of the bytes in `file`, while the loaded tables are global.
// TearDown therefore unloads them, or the next test would find the last one's groups.
struct Phrases : ::testing::Test {
    std::vector<uint8_t> file = phraseFile();
    // This bound must hold before header() copies a whole header out of `file`; a fatal failure
    // here keeps the test body from running.
    void SetUp() override { ASSERT_GT(file.size(), sizeof(PhraseFileHeader)); }
    void TearDown() override { cmtPhraseFileUnload(); }
    // The header is read from the current bytes, so the offsets worked out from it follow whatever
    // a test has already changed. memcpy avoids reading a record through a byte buffer that
    // promises no alignment for it.
    PhraseFileHeader header() const {
        PhraseFileHeader h;
        std::memcpy(&h, file.data(), sizeof h);
        return h;
    }
    size_t nodeAt(uint32_t i) const { return sizeof(PhraseFileHeader) + sizeof(PhraseNodeRec) * i; }
    // The sections lie back to back: header, nodes, lines, 4-byte items, then roots. With 2 nodes,
    // 3 lines and 5 items the roots start at the header's size plus 2 node records, 3 line records
    // and 20 bytes.
    size_t rootsAt() const {
        const PhraseFileHeader h = header();
        return sizeof h + sizeof(PhraseNodeRec) * h.nodeCount + sizeof(PhraseLineRec) * h.lineCount + 4 * size_t(h.itemCount);
    }
};

TEST_F(Phrases, TheGroupIndexFindsRootsOnlyWhereTheLanguageHasTheGroup) {
    ASSERT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 1);
    EXPECT_EQ(cmtGroupLookup(0, 4), nullptr) << "only the sixth column lists it";
    EXPECT_EQ(cmtGroupLookup(3, 122), nullptr);
    EXPECT_NE(cmtGroupLookup(0, 106), nullptr);
    for (uint32_t l = 1; l < 5; l++)
        EXPECT_EQ(cmtGroupLookup(l, 106), nullptr) << "the summary is outside the core script, language " << l;
    PhraseNodeRec* root = cmtGroupLookup(0, 126);
    ASSERT_NE(root, nullptr);
    // The shift binds tighter than the mask, so this moves the kind down first and then keeps its
    // two bits.
    const uint32_t kind = root->flags >> PHRASE_KIND_SHIFT & 3;
    EXPECT_TRUE(kind == PHRASE_KIND_LEAF || kind == PHRASE_KIND_BRANCH);
    for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
        for (uint32_t l = 5; l < 9; l++) EXPECT_EQ(cmtGroupLookup(l, g), nullptr) << l << "/" << g;
    }
    EXPECT_EQ(cmtGroupLookup(0, 128), nullptr);
    cmtPhraseFileUnload();
    EXPECT_EQ(cmtGroupLookup(0, 126), nullptr) << "nothing loaded";
}

TEST_F(Phrases, ASpoiledFileIsRefusedWhole) {
    // The lambdas capture nothing, so they convert to plain function pointers; the fixture comes
    // in as an argument so that they can reach `file` and the offset helpers.
    struct Case {
        const char* what;
        void (*spoil)(Phrases&);
    } cases[] = {
        {"cut short", [](Phrases& t) { t.file.pop_back(); }},
        {"one byte more", [](Phrases& t) { t.file.push_back(0); }},
        {"another magic", [](Phrases& t) { t.file[0] ^= 1; }},
        {"another version", [](Phrases& t) { t.file[4] = 2; }},
        {"a node's items past the list",
         [](Phrases& t) {
             PhraseNodeRec n;
             std::memcpy(&n, t.file.data() + t.nodeAt(0), sizeof n);
             // Item indices run from 0 to itemCount - 1, so a single item starting at itemCount is
             // the smallest overrun: with 100 items the node asks for item 100.
             n.firstItem = t.header().itemCount;
             n.count = 1;
             std::memcpy(t.file.data() + t.nodeAt(0), &n, sizeof n);
         }},
        {"a node's current item past its items",
         [](Phrases& t) {
             PhraseNodeRec n;
             std::memcpy(&n, t.file.data() + t.nodeAt(0), sizeof n);
             n.current = n.count;
             std::memcpy(t.file.data() + t.nodeAt(0), &n, sizeof n);
         }},
        {"a node of no kind",
         [](Phrases& t) {
             PhraseNodeRec n;
             std::memcpy(&n, t.file.data() + t.nodeAt(1), sizeof n);
             // Clearing both kind bits leaves kind 0, which the loader must not accept for a node.
             n.flags &= ~(3u << PHRASE_KIND_SHIFT);
             std::memcpy(t.file.data() + t.nodeAt(1), &n, sizeof n);
         }},
        {"a root past the nodes",
         [](Phrases& t) {
             const uint32_t bad = t.header().nodeCount;
             std::memcpy(t.file.data() + t.rootsAt(), &bad, 4);
         }},
        {"a group entry past the roots",
         [](Phrases& t) {
             // The index holds PHRASE_COLUMNS entries of 4 bytes for each group, so this offset is
             // the first column of group 126, the entry that cmtGroupLookup(0, 126) depends on.
             const uint32_t bad = t.header().rootCount;
             std::memcpy(t.file.data() + offsetof(PhraseFileHeader, groupIndex) + 4 * (126 * PHRASE_COLUMNS), &bad, 4);
         }},
        {"a set past the lines",
         [](Phrases& t) {
             const uint32_t bad = t.header().lineCount + 1;
             std::memcpy(t.file.data() + offsetof(PhraseFileHeader, sets) + offsetof(PhraseSetRec, lineCount), &bad, 4);
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults apart, so a refusal can only come from the
        // one named in `what`.
        file = phraseFile();
        c.spoil(*this);
        EXPECT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 0) << c.what;
        EXPECT_EQ(cmtGroupLookup(0, 126), nullptr) << c.what;
    }
    EXPECT_EQ(cmtPhraseFileLoad(nullptr, 0), 0);
    // The last of a node's items is its own: the file loads.
    file = phraseFile();
    PhraseNodeRec n;
    std::memcpy(&n, file.data() + nodeAt(0), sizeof n);
    // A count of 0 would make count - 1 wrap to 255 in the byte below. With 3 items, current 2
    // loads here, while current 3 is refused in the table above.
    ASSERT_GT(n.count, 0);
    n.current = uint8_t(n.count - 1);
    std::memcpy(file.data() + nodeAt(0), &n, sizeof n);
    EXPECT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 1);
}

// A branch that names itself (or an ancestor) would loop the phrase walk.
TEST_F(Phrases, ABranchThatReachesItselfIsRefused) {
    const PhraseFileHeader h = header();
    for (uint32_t i = 0; i < h.nodeCount; i++) {
        PhraseNodeRec n;
        std::memcpy(&n, file.data() + nodeAt(i), sizeof n);
        // A branch without items has no slot of its own to overwrite, so it is passed over too.
        if ((n.flags >> PHRASE_KIND_SHIFT & 3) != PHRASE_KIND_BRANCH || n.count == 0) continue;
        const size_t items = sizeof h + sizeof(PhraseNodeRec) * h.nodeCount + sizeof(PhraseLineRec) * h.lineCount;
        // The node's first item becomes its own index, the shortest possible loop: node 7 lists
        // node 7. One such branch is enough, so the test returns after it, and reaching the end of
        // the loop means nothing was tried.
        std::memcpy(file.data() + items + 4 * size_t(n.firstItem), &i, 4);
        EXPECT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 0) << "node " << i;
        return;
    }
    FAIL() << "the data folder's file has no branch";
}

// The game's own tables: read from the data folder at the first start and
// kept for the run, so what a match changes in them lasts into the next.
struct PhraseTables : ::testing::Test {
    // Unloading first matters because tables still held from an earlier test would make
    // cmtPhraseTablesLoad succeed without reading anything.
    void SetUp() override {
        cmtPhraseFileUnload();
        hostSystemReset();
    }
    void TearDown() override {
        cmtPhraseFileUnload();
        pcDataFolderReset();
        hostSystemReset();
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // any load can read it. Opening it also truncates what the previous case left.
    static void writeFile(const std::string& dir, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir + "/" + CMT_PHRASE_FILE, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                           std::streamsize(bytes.size()));
    }
};

TEST_F(PhraseTables, TheDataFolderFileIsReadOnceAndKeptForTheRun) {
    pcSetDataFolder(c9BuildPath("/dat"));
    ASSERT_EQ(cmtPhraseTablesLoad(), 1);
    PhraseNodeRec* root = cmtGroupLookup(0, 126);
    ASSERT_NE(root, nullptr) << "the game's tables answer the group index";
    root->flags |= PHRASE_SPENT;  // what a match leaves behind
    // With the folder pointing nowhere, a second success can only come from the tables already in
    // memory.
    pcSetDataFolder("/no/such/folder");
    EXPECT_EQ(cmtPhraseTablesLoad(), 1) << "held already: not read again";
    EXPECT_NE(cmtGroupLookup(0, 126)->flags & PHRASE_SPENT, 0u) << "the node keeps its spent flag";
    EXPECT_EQ(hostRecord.said, 0);
}

TEST_F(PhraseTables, AMissingOrSpoiledFileIsNamedOnceAndLeavesNoTables) {
    const std::string dir = c9TempDir() + "/phrase-tables";
    std::filesystem::create_directories(dir);
    // An earlier run may have left a file here, and the first case needs it absent.
    std::filesystem::remove(dir + "/" + CMT_PHRASE_FILE);
    std::vector<uint8_t> good = phraseFile();
    ASSERT_GT(good.size(), sizeof(PhraseFileHeader));
    std::vector<uint8_t> shortened(good.begin(), good.end() - 4);
    std::vector<uint8_t> huge(CMT_PHRASE_FILE_MAX + 1, 0);
    struct Case {
        const char* what;
        const std::vector<uint8_t>* bytes;  // null: no file
        // The "no file" case must stay first: each pass ends by writing a good file, which a later
        // case without bytes would find and load.
        const char* said;
    } const cases[] = {
        {"no file", nullptr, "cannot be read"},
        {"cut short", &shortened, "not a phrase file"},
        {"larger than the pools", &huge, "too large"},
    };
    pcSetDataFolder(dir.c_str());
    for (const Case& c : cases) {
        // Unloading forgets the previous case's refusal, and the host reset brings the message
        // count back to 0, so each case can expect exactly one message.
        cmtPhraseFileUnload();
        hostSystemReset();
        if (c.bytes) writeFile(dir, *c.bytes);
        EXPECT_EQ(cmtPhraseTablesLoad(), 0) << c.what;
        EXPECT_EQ(cmtGroupLookup(0, 126), nullptr) << c.what;
        EXPECT_EQ(hostRecord.said, 1) << c.what;
        EXPECT_NE(std::strstr(hostRecord.lastSaid, c.said), nullptr) << c.what << ": " << hostRecord.lastSaid;
        EXPECT_NE(std::strstr(hostRecord.lastSaid, CMT_PHRASE_FILE), nullptr) << c.what;
        // A good file now lies in place, yet the load still fails: the refusal is remembered until
        // cmtPhraseFileUnload, as the last two lines of the test confirm.
        writeFile(dir, good);
        EXPECT_EQ(cmtPhraseTablesLoad(), 0) << c.what << ": a refused file is not tried again";
        EXPECT_EQ(hostRecord.said, 1) << c.what << ": and not named again";
    }
    cmtPhraseFileUnload();
    EXPECT_EQ(cmtPhraseTablesLoad(), 1) << "the next run reads the mended file";
}

}  // namespace
