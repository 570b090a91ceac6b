/*
 * Checks the save layer, which answers memory-card calls with one scrambled file per save
 * directory in a folder per card. A call leaves its command and result to be fetched through
 * `pcSaveSync`, so a descriptor has to be read with `result()` before the next call replaces it.
 * Opening loads the file into a buffer, reads, writes and seeks work on that buffer, and closing
 * writes changed data out. The fixture clears the save root around each test, and injected file
 * faults show what survives a failed step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/files.h"
#include "platform/win32/settings.h"
#include "platform/win32/savefolder.h"
#include "support/reset.h"

namespace fs = std::filesystem;

namespace {

// The stored form of a save: a directory and, inside it, a file of the same name. On disk the pair
// becomes a single file.
const char* const kSave0 = "/MIRVAL-WIN32QZ9U000/MIRVAL-WIN32QZ9U000";

struct Last {
    int32_t command, result;
};
// Fetches the last call's command and result. Fetching does not use them up, so a test may check
// the command first and then ask for the result.
Last last() {
    Last l{};
    EXPECT_EQ(pcSaveSync(0, &l.command, &l.result), 1);
    return l;
}
int32_t result() { return last().result; }

// Test data that steps by 7 and wraps at 256: `bytes(3, 1)` is 1, 8, 15. Different seeds give
// different data, so old and new contents can be told apart.
std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = static_cast<uint8_t>(seed + i * 7);
    return v;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readDisk(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
// Puts a file on disk as the layer would have stored it, making the folders on the way.
void writeDisk(const fs::path& p, const std::vector<uint8_t>& plain) {
    fs::create_directories(p.parent_path());
    std::vector<uint8_t> s = plain;
    pcScrambleBytes(s.data(), static_cast<uint32_t>(s.size()), 0);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size()));
}
// Scrambling is its own inverse: the same call that `writeDisk` uses brings the plain bytes back.
std::vector<uint8_t> plainOnDisk(const fs::path& p) {
    std::vector<uint8_t> v = readDisk(p);
    pcScrambleBytes(v.data(), static_cast<uint32_t>(v.size()), 0);
    return v;
}

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        pcSaveInit();
        // Asked for after the reset and `pcSaveInit`, then removed, so each test starts without a
        // save folder.
        root = pcSaveRoot();
        fs::remove_all(root);
    }
    void TearDown() override {
        // Shutting down first drops files that are still open, so that nothing is left to write
        // once the folder is gone.
        pcSaveShutdown();
        fs::remove_all(root);
    }
    // Folders count from 1, with four slots to a port: port 0 slot 0 is folder 1 and port 1 slot 0
    // is folder 5.
    fs::path folder(int k) const { return root / ("folder" + std::to_string(k)); }
    // Writes a save through the layer; returns the close result.
    int32_t save(const char* path, const std::vector<uint8_t>& data) {
        // Cuts the path at its last slash, so "/A/A" makes the directory "/A".
        std::string dir(path);
        pcSaveMkdir(0, 0, dir.substr(0, dir.rfind('/')).c_str());  // the save directory, as the save code makes it
        pcSaveOpen(0, 0, path, SAVE_O_CREATE | SAVE_O_READ | SAVE_O_WRITE);
        int fd = result();
        EXPECT_GT(fd, 0);
        pcSaveWrite(fd, data.data(), static_cast<int32_t>(data.size()));
        EXPECT_EQ(result(), static_cast<int32_t>(data.size()));
        pcSaveClose(fd);
        return result();
    }
    fs::path root;
};

}  // namespace

TEST_F(SaveFolder, MapPathNamesTheCardFolderAndRefusesEscapes) {
    // Ports 0 and 1 and slots 0 to 3 exist, and the folder is port * 4 + slot + 1: port 1 slot 2
    // gives 7. A path is refused if one of its parts is "..", even where it would end inside the
    // card folders, while dots within a name such as "a..b" are allowed.
    struct Case {
        int port, slot;
        const char* path;
        const char* tail;  // null: refused
    } const kCases[] = {
        {0, 0, "/A", "/save/folder1/A"},
        {0, 3, "B", "/save/folder4/B"},
        {1, 0, "/C/C", "/save/folder5/C/C"},
        {1, 2, "/D", "/save/folder7/D"},
        {1, 3, "/a..b/a..b", "/save/folder8/a..b/a..b"},
        {2, 0, "/A", nullptr},
        {0, 4, "/A", nullptr},
        {-1, 0, "/A", nullptr},
        {0, 0, "/../folder2/X", nullptr},
        {0, 0, "a/../../b", nullptr},
        {0, 0, "..", nullptr},
    };
    for (const Case& c : kCases) {
        char out[1200] = "untouched";
        bool ok = pcSaveMapPath(c.port, c.slot, c.path, out, sizeof out);
        EXPECT_EQ(ok, c.tail != nullptr) << c.port << "," << c.slot << " " << c.path;
        if (c.tail) {
            // The root ends in "/save". Those five characters are cut off because the expected
            // tails begin with them.
            EXPECT_EQ(std::string(out), root.string().substr(0, root.string().size() - 5) + c.tail);
        }
    }
    char tiny[8];
    // A path that does not fit the given buffer is refused, not shortened.
    EXPECT_FALSE(pcSaveMapPath(0, 0, "/A", tiny, sizeof tiny));
}

TEST_F(SaveFolder, OtherFilesOfASaveDirectoryNeverReachTheDisk) {
    // The file name differs from its directory's, so the layer takes the calls and stores nothing.
    pcSaveOpen(0, 0, "/SAVE01/icon.sys", 0x202);
    EXPECT_EQ(last().command, SAVE_CMD_OPEN);
    int fd = result();
    EXPECT_EQ(fd, 1);
    uint8_t buf[16] = {1, 2, 3};
    pcSaveWrite(fd, buf, 16);
    EXPECT_EQ(result(), 16);
    // The count comes back as asked, although `buf` has 16 bytes: a read from such a file must
    // leave the buffer alone.
    pcSaveRead(fd, buf, 999999999);
    EXPECT_EQ(result(), 999999999);
    // A real save refuses to seek before its start. Here the seek just succeeds.
    pcSaveSeek(fd, -50, 0);
    EXPECT_EQ(result(), 0);
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0);
    // Not even the root folder has been made.
    EXPECT_FALSE(fs::exists(root));
    pcSaveOpen(0, 0, "nofolder", 1);  // no '/' at all: also not stored
    EXPECT_EQ(result(), 2);
}

TEST_F(SaveFolder, DescriptorsCountUpAndMissingFilesAreRefused) {
    pcSaveOpen(0, 0, "/SAVE01/SAVE01", SAVE_O_READ);
    EXPECT_EQ(result(), SAVE_ERR_NOFILE);
    pcSaveOpen(0, 0, "/SAVE01/x", 1);
    // The refused open before this one used up no descriptor, so the first success still gets 1.
    EXPECT_EQ(result(), 1);
    pcSaveClose(1);
    pcSaveOpen(0, 0, "/SAVE01/x", 1);
    EXPECT_EQ(result(), 2) << "descriptors are never reused";
    // One descriptor already closed, one not yet given out and one negative. Descriptor 2 is still
    // open and has to stay out of the list.
    for (int fd : {1, 3, -1}) {
        pcSaveClose(fd);
        EXPECT_EQ(result(), SAVE_ERR_NOFILE) << fd;
        uint8_t b;
        pcSaveRead(fd, &b, 1);
        EXPECT_EQ(result(), SAVE_ERR_NOFILE) << fd;
        pcSaveWrite(fd, &b, 1);
        EXPECT_EQ(result(), SAVE_ERR_NOFILE) << fd;
        pcSaveSeek(fd, 0, 0);
        EXPECT_EQ(result(), SAVE_ERR_NOFILE) << fd;
    }
}

TEST_F(SaveFolder, DiskHoldsScrambledBytesAndReadingGivesThePlainData) {
    pcSaveMkdir(0, 1, "/MIRVAL-WIN32QZ9U000");
    EXPECT_EQ(last().command, SAVE_CMD_MKDIR);
    EXPECT_EQ(result(), 0);
    EXPECT_TRUE(fs::is_directory(folder(2)));
    EXPECT_FALSE(fs::exists(folder(2) / "MIRVAL-WIN32QZ9U000")) << "a save directory is one file, not a folder";

    std::vector<uint8_t> plain = bytes(5000, 3);
    pcSaveOpen(0, 1, kSave0, 0x203);
    int fd = result();
    pcSaveWrite(fd, plain.data(), 5000);
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0);
    fs::path disk = folder(2) / "MIRVAL-WIN32QZ9U000";
    std::vector<uint8_t> raw = readDisk(disk);
    ASSERT_EQ(raw.size(), 5000u);
    EXPECT_NE(raw, plain);
    EXPECT_EQ(plainOnDisk(disk), plain);

    // The first descriptor is closed, so this data comes from the disk and has been unscrambled on
    // loading.
    pcSaveOpen(0, 1, kSave0, SAVE_O_READ);
    fd = result();
    std::vector<uint8_t> back(5000);
    pcSaveRead(fd, back.data(), 5000);
    EXPECT_EQ(result(), 5000);
    EXPECT_EQ(back, plain);
    pcSaveClose(fd);
}

TEST_F(SaveFolder, WritingIntoAnExistingFileKeepsItsLength) {
    fs::path disk = folder(1) / "SAVE01";
    std::vector<uint8_t> plain = bytes(1000, 9);
    writeDisk(disk, plain);
    // Opening for writing loads the old contents instead of emptying the file, so the 990 bytes
    // behind the ten written ones must survive the close.
    pcSaveOpen(0, 0, "/SAVE01/SAVE01", 0x202);
    int fd = result();
    uint8_t ten[10] = {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0x11, 0x22, 0x33, 0x44, 0x55};
    pcSaveWrite(fd, ten, 10);
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0);
    std::vector<uint8_t> expect = plain;
    std::memcpy(expect.data(), ten, 10);
    EXPECT_EQ(plainOnDisk(disk), expect);
}

TEST_F(SaveFolder, ReadsPastTheEndFailAndLeaveTheBufferAlone) {
    // This makes a directory at the place where "/S/S" is stored. Something is there but cannot be
    // read, so the answer is an I/O error rather than a missing file.
    writeDisk(folder(1) / "S" / "S", {});  // a folder named like the save: cannot be read
    pcSaveOpen(0, 0, "/S/S", 1);
    EXPECT_EQ(result(), SAVE_ERR_IO);
    writeDisk(folder(1) / "SAVE01", bytes(100, 1));
    pcSaveOpen(0, 0, "/SAVE01/SAVE01", 1);
    int fd = result();
    // Origin 2 counts from the end: the position becomes 98 of 100, with two bytes left.
    pcSaveSeek(fd, -2, 2);
    EXPECT_EQ(result(), 0);
    uint8_t buf[4] = {7, 7, 7, 7};
    pcSaveRead(fd, buf, 4);
    EXPECT_EQ(result(), SAVE_ERR_NOFILE);
    // Bytes 98 and 99 of the file are 175 and 182. Had either been copied, the combined value
    // could not be 7.
    EXPECT_EQ(buf[0] | buf[1] | buf[2] | buf[3], 7);
    // The refused read did not move the position, so both remaining bytes can still be read.
    pcSaveRead(fd, buf, 2);
    EXPECT_EQ(result(), 2);
    pcSaveRead(fd, buf, 0);
    EXPECT_EQ(result(), 0) << "nothing left, nothing asked";
    pcSaveRead(fd, buf, -1);
    EXPECT_EQ(result(), SAVE_ERR_NOFILE);
}

TEST_F(SaveFolder, AFileOpenedAndClosedWithoutWritesIsNotRewritten) {
    writeDisk(folder(1) / "SAVE01", bytes(10, 1));
    // Set before the open, so that it covers the whole life of the descriptor.
    hostFileFaults.writeOpenFails = true;  // any write-back would fail and show as -4
    pcSaveOpen(0, 0, "/SAVE01/SAVE01", 0x203);
    int fd = result();
    uint8_t b[10];
    pcSaveRead(fd, b, 10);
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(pcSaveOpenCount(), 0);
}

TEST_F(SaveFolder, TheBufferRefusesSeeksWritesAndFilesBeyondIt) {
    constexpr int32_t cap = static_cast<int32_t>(kSaveFileBufferSize);
    pcSaveMkdir(0, 0, "/B");
    pcSaveOpen(0, 0, "/B/B", SAVE_O_CREATE | SAVE_O_WRITE);
    int fd = result();
    // The steps share one descriptor and run in order, each starting from the position and size
    // the earlier ones left.
    struct Step {
        int32_t offset;
        int origin;
        int32_t writeCount;  // 0: seek only
        int32_t seekResult, writeResult;
    } const kSteps[] = {
        {-1, 0, 0, SAVE_ERR_NOFILE, 0},
        {cap, 0, 0, 0, 0},
        {cap, 0, 1, 0, SAVE_ERR_NOFILE},
        {cap - 1, 0, 1, 0, 1},
        {cap - 1, 0, 2, 0, SAVE_ERR_NOFILE},
        {0x7fffffff, 1, 0, SAVE_ERR_NOFILE, 0},
        {1, 2, 0, SAVE_ERR_NOFILE, 0},  // the size is the whole buffer now
        {-cap - 1, 2, 0, SAVE_ERR_NOFILE, 0},
        {0, 0, 0x7fffffff, 0, SAVE_ERR_NOFILE},
        {0, 7, 0, 0, 0},  // unknown origin: nothing moves
    };
    // Heap memory of exactly two bytes, the largest count that a step which could be copied asks
    // for.
    uint8_t* data = new uint8_t[2]{1, 2};
    for (const Step& s : kSteps) {
        // Seeking to the very end is allowed, but a write there is not. The write at `cap - 1`
        // fills the last byte and makes the size `cap`, so one past the end, or `-cap - 1` from
        // it, falls outside. 0x7fffffff from the current position would pass the 32-bit range and
        // must be refused, not wrapped round.
        pcSaveSeek(fd, s.offset, s.origin);
        EXPECT_EQ(result(), s.seekResult) << s.offset << " from " << s.origin;
        if (s.writeCount == 0) continue;
        // Counts above 2 pass the buffer on their own, so nothing is read from data.
        pcSaveWrite(fd, data, s.writeCount);
        EXPECT_EQ(result(), s.writeResult) << s.offset << " count " << s.writeCount;
    }
    delete[] data;
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0);
    // The one byte written at the very end sets the length, so the whole buffer goes to disk.
    EXPECT_EQ(fs::file_size(folder(1) / "B"), kSaveFileBufferSize);

    struct Size {
        size_t bytes;
        int32_t open;
    } const kSizes[] = {{kSaveFileBufferSize, 0}, {kSaveFileBufferSize + 1, SAVE_ERR_IO}};
    // The limit holds for loading too: a file of exactly the buffer's size opens, and one byte
    // more is an I/O error that leaves no descriptor to close.
    for (const Size& s : kSizes) {
        writeDisk(folder(1) / "L", std::vector<uint8_t>(s.bytes, 5));
        pcSaveOpen(0, 0, "/L/L", 1);
        int32_t r = result();
        if (s.open == 0) {
            EXPECT_GT(r, 0) << s.bytes;
            pcSaveClose(r);
        } else {
            EXPECT_EQ(r, s.open) << s.bytes;
        }
    }
    EXPECT_EQ(pcSaveOpenCount(), 0);
}

TEST_F(SaveFolder, AFailedSaveKeepsTheEarlierFileAndTheNewData) {
    std::vector<uint8_t> v1 = bytes(3000, 1), v2 = bytes(6000, 2);
    ASSERT_EQ(save(kSave0, v1), 0);
    fs::path disk = folder(1) / "MIRVAL-WIN32QZ9U000";
    struct Fault {
        const char* what;
        void (*arm)();
    } const kFaults[] = {
        {"temporary file cannot be made", [] { hostFileFaults.writeOpenFails = true; }},
        {"disk full half-way", [] { hostFileFaults.writeFailsAt = 3000; }},
        {"rename refused", [] { hostFileFaults.renameFails = true; }},
    };
    for (const Fault& f : kFaults) {
        pcSaveOpen(0, 0, kSave0, 0x203);
        int fd = result();
        pcSaveWrite(fd, v2.data(), 6000);
        // Armed between write and close, because the disk is first touched by the close.
        f.arm();
        pcSaveClose(fd);
        EXPECT_EQ(result(), SAVE_ERR_NOFILE) << f.what;
        EXPECT_EQ(plainOnDisk(disk), v1) << f.what;
        // A failed close keeps the descriptor open, and its data with it.
        EXPECT_EQ(pcSaveOpenCount(), 1) << f.what;
        std::vector<uint8_t> held(6000);
        // Reads the kept data back through the same descriptor. This fails if closing scrambled
        // the buffer in place without undoing it.
        pcSaveSeek(fd, 0, 0);
        pcSaveRead(fd, held.data(), 6000);
        EXPECT_EQ(result(), 6000) << f.what;
        EXPECT_EQ(held, v2) << f.what << ": the data stays, unscrambled";
        for (const auto& e : fs::directory_iterator(folder(1)))
            EXPECT_EQ(e.path().filename(), "MIRVAL-WIN32QZ9U000") << f.what << ": no temporary file left";
        pcSaveShutdown();  // drops it without writing
        EXPECT_EQ(plainOnDisk(disk), v1) << f.what;
        // The faults are shared and stay set, so they must be cleared before the next round.
        hostFilesReset();
    }
    pcSaveOpen(0, 0, kSave0, 0x203);
    int fd = result();
    pcSaveWrite(fd, v2.data(), 6000);
    hostFileFaults.renameFails = true;
    pcSaveClose(fd);
    EXPECT_EQ(result(), SAVE_ERR_NOFILE);
    hostFilesReset();
    // Same descriptor, now without the fault: the failed close can simply be repeated.
    pcSaveClose(fd);
    EXPECT_EQ(result(), 0) << "a later close writes the kept data";
    EXPECT_EQ(plainOnDisk(disk), v2);
}

TEST_F(SaveFolder, ListingIsSortedAndContinues) {
    // Created from last to first, so that a listing in order of creation would not pass as sorted.
    // File i has i + 1 bytes, which ties each size to its name.
    for (int i = 29; i >= 0; i--) {
        char name[40];
        std::snprintf(name, sizeof name, "MIRVAL-WIN32QZ9U%02d0", i);
        writeDisk(folder(5) / name, bytes(static_cast<size_t>(i + 1), 0));
    }
    writeDisk(folder(5) / "other", bytes(4, 0));
    writeDisk(folder(5) / "MIRVAL-WIN32QZ9UOPT-AND-A-LONG-TAIL-PAST-32", bytes(4, 0));
    std::vector<SaveDirEntry> table(40);
    // Each question mark stands for one character, so this matches the thirty numbered names and
    // leaves out the two files made last.
    const char* pattern = "MIRVAL-WIN32QZ9U??0";
    pcSaveGetDir(1, 0, pattern, 0, 24, table.data());
    EXPECT_EQ(last().command, SAVE_CMD_GETDIR);
    ASSERT_EQ(result(), 24);
    for (int i = 0; i < 24; i++) {
        char name[40];
        std::snprintf(name, sizeof name, "MIRVAL-WIN32QZ9U%02d0", i);
        EXPECT_EQ(std::string(table[static_cast<size_t>(i)].name, 19), name);
        EXPECT_EQ(table[static_cast<size_t>(i)].name[19], 0);
        EXPECT_EQ(table[static_cast<size_t>(i)].size, static_cast<uint32_t>(i + 1));
        EXPECT_EQ(table[static_cast<size_t>(i)].attributes, 0x20);
        EXPECT_GE(table[static_cast<size_t>(i)].writeYear, 2020);
    }
    // The 1 goes on from the previous call, and a 0 in its place starts anew. 24 of the 30 names
    // are already out, so six remain, numbers 24 to 29, and a further call gets none.
    pcSaveGetDir(1, 0, pattern, 1, 24, table.data());
    EXPECT_EQ(result(), 6);
    EXPECT_EQ(std::string(table[5].name, 19), "MIRVAL-WIN32QZ9U290");
    pcSaveGetDir(1, 0, pattern, 1, 24, table.data());
    EXPECT_EQ(result(), 0);
    // The limit of 100 is more than the table's 40 entries, which is fine here because just 30
    // names match.
    pcSaveGetDir(1, 0, pattern, 0, 100, table.data());
    EXPECT_EQ(result(), 30) << "a fresh listing starts over";

    // The leading slash is dropped and the star also takes in the long name, 31 in all. Letters
    // sort after digits, so that name comes last, at index 30.
    pcSaveGetDir(1, 0, "/MIRVAL-WIN32QZ9U*", 0, 40, table.data());
    EXPECT_EQ(result(), 31);
    EXPECT_EQ(std::string(table[30].name, 32), "MIRVAL-WIN32QZ9UOPT-AND-A-LONG-T") << "names cut to 32, unterminated";
    pcSaveGetDir(1, 0, "/MIRVAL-WIN32QZ9U070/MIRVAL-WIN32QZ9U070", 0, 40, table.data());
    EXPECT_EQ(result(), 1) << "the stored form folds to its folder name";
    pcSaveGetDir(1, 1, "*", 0, 40, table.data());
    EXPECT_EQ(result(), 0) << "an empty card";
    // The path leads back to the very folder listed above, yet it finds nothing, and it reports
    // zero entries rather than an error.
    pcSaveGetDir(1, 0, "/../folder5/*", 0, 40, table.data());
    EXPECT_EQ(result(), 0);
}

TEST_F(SaveFolder, DeleteAndMkdirStayInsideTheCard) {
    ASSERT_EQ(save(kSave0, bytes(10, 1)), 0);
    fs::path disk = folder(1) / "MIRVAL-WIN32QZ9U000";
    // The rows run in order against the same save, so the one that really deletes it comes last.
    // Deleting a name that does not exist counts as success. The second row points at the real
    // file by way of "..", and is refused for its path alone.
    struct Case {
        const char* path;
        bool removeFails;
        int32_t expect;
        bool stillThere;
    } const kCases[] = {
        {"/NOSUCH", false, 0, true},
        {"/../folder1/MIRVAL-WIN32QZ9U000", false, SAVE_ERR_NOFILE, true},
        {"/MIRVAL-WIN32QZ9U000", true, SAVE_ERR_NOFILE, true},
        {"/MIRVAL-WIN32QZ9U000", false, 0, false},
    };
    for (const Case& c : kCases) {
        // Set anew in each round, so the last delete runs without the fault of the one before.
        hostFileFaults.removeFails = c.removeFails;
        pcSaveDelete(0, 0, c.path);
        EXPECT_EQ(last().command, SAVE_CMD_DELETE);
        EXPECT_EQ(result(), c.expect) << c.path;
        EXPECT_EQ(fs::exists(disk), c.stillThere) << c.path;
    }
    hostFilesReset();
    pcSaveMkdir(0, 0, "/../../escape/X");
    EXPECT_EQ(result(), SAVE_ERR_IO);
    // From the card's folder, two steps up lead beside the save root. That is where the directory
    // would have appeared.
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
    fs::remove_all(folder(3));
    // The save made at the start has already created the root, which this file needs in order to
    // be written.
    std::ofstream(folder(3)).put('x');  // a file where the card folder belongs
    pcSaveMkdir(0, 2, "/MIRVAL-WIN32QZ9U000");
    EXPECT_EQ(result(), SAVE_ERR_IO);
    pcSaveOpen(0, 0, "/../..", SAVE_O_CREATE);
    EXPECT_EQ(result(), SAVE_ERR_NOFILE) << "the stored form cannot name the save root";
}

TEST_F(SaveFolder, MemoryCardAnswersAreFixed) {
    // Start at 0, which is none of the expected answers, so each value must really be written by
    // the call.
    int32_t type = 0, space = 0, format = 0;
    EXPECT_EQ(pcSaveGetInfo(0, 0, &type, &space, &format), 0);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(space, 16000);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(last().command, 1);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(pcSaveCommand18(), 0);
    EXPECT_EQ(last().command, 18);
    EXPECT_EQ(pcSaveCount(), 4);
}
