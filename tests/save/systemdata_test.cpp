// The system data's least body across a restart: the boot's check reads the
// file of the user's game folder back (its volumes heard at once) and keeps a
// saved copy; a change with automatic saving on makes the automatic save due
// and that save writes the file; a file that does not fit is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "database/database.h"
#include "platform/win32/settings.h"
#include "save/save.h"
#include "sound/driver/drvclient.h"
#include "sound/request.h"
#include "support/reset.h"

namespace systemdata {

constexpr uint32_t kBlockBytes = 1028;
constexpr int kVoice = 777 + 2, kStreamB = 777 + 4;  // sound option bytes of block 0
constexpr int kAutoSaveOption = 792 + 20;
constexpr int kPadMapA = 96 + 20;  // pad 0, map A's first slot
constexpr uint32_t kOpAutoSave = 44;
constexpr int kVoiceLevelWord = 7, kScaleWord = 9;

class SystemData : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        dir = ::testing::TempDir() + "systemdata_" + std::to_string(::getpid());
        setenv("XDG_DOCUMENTS_DIR", dir.c_str(), 1);
        pcSettingsReset();
        svInterimSystemDataReset();
        svInterimSetAutoSaveDue(0);
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block;
        defaults();
        for (int k = 0; k < 3; k++) sndSetConfigWord(kScaleWord + k, 100);
    }
    void TearDown() override {
        std::remove(path().c_str());
        dbBlocks.block[0] = saved;
        svInterimSystemDataReset();
        unsetenv("XDG_DOCUMENTS_DIR");
        pcSettingsReset();
    }
    void defaults() {
        std::memset(block, 0, sizeof block);
        block[kVoice] = 15;
        block[kAutoSaveOption] = 1;
    }
    std::string path() const { return std::string(pcGetUserDir()) + "system_interim.dat"; }
    std::vector<char> file() const {
        std::ifstream f(path(), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(f), {});
    }
    void autoSave() {
        ASSERT_EQ(svRequest(kOpAutoSave, 0), 1);
        ASSERT_EQ(svPoll(), 1);
    }
    std::string dir;
    uint8_t block[kBlockBytes + 16];
    uint8_t* saved = nullptr;
};

TEST_F(SystemData, AChangeIsSavedAndReadBackAtTheNextStart) {
    ASSERT_EQ(svBootCheckStep(), 1);
    EXPECT_EQ(svNeedAutoSave(), 0) << "nothing changed since the start";
    block[kVoice] = 10;
    block[kPadMapA] = 9;
    EXPECT_EQ(svNeedAutoSave(), 1);
    autoSave();
    EXPECT_EQ(svGetResult(), 1) << "saved";
    EXPECT_EQ(file().size(), size_t(12 + kBlockBytes));
    EXPECT_EQ(svNeedAutoSave(), 0) << "the saved copy is the block again";

    // The next start: defaults first, then the file; the voice level heard.
    svInterimSystemDataReset();
    defaults();
    sndSetVoiceVolume(15);
    const int32_t full = sndConfigWord(kVoiceLevelWord);
    ASSERT_EQ(svBootCheckStep(), 1);
    EXPECT_EQ(block[kVoice], 10);
    EXPECT_EQ(block[kPadMapA], 9);
    EXPECT_EQ(svNeedAutoSave(), 0);
    const int32_t heard = sndConfigWord(kVoiceLevelWord);
    sndSetVoiceVolume(10);
    EXPECT_EQ(heard, sndConfigWord(kVoiceLevelWord)) << "the stored level reaches the driver at the start";
    EXPECT_NE(heard, full);

    // A level past 15 in the file is kept in the block but never sent.
    block[kVoice] = 16;
    autoSave();
    svInterimSystemDataReset();
    defaults();
    sndSetVoiceVolume(15);
    ASSERT_EQ(svBootCheckStep(), 1);
    EXPECT_EQ(block[kVoice], 16);
    EXPECT_EQ(sndConfigWord(kVoiceLevelWord), full) << "the driver keeps its level";
}

TEST_F(SystemData, NoSaveIsDueWithAutomaticSavingOffOrBeforeTheStart) {
    block[kVoice] = 3;
    EXPECT_EQ(svNeedAutoSave(), 0) << "no start, no saved copy";
    autoSave();
    EXPECT_TRUE(file().empty()) << "nothing written without the start's copy";
    ASSERT_EQ(svBootCheckStep(), 1);
    block[kStreamB] = 4;
    block[kAutoSaveOption] = 0;
    EXPECT_EQ(svNeedAutoSave(), 0) << "automatic saving off";
    autoSave();
    EXPECT_EQ(svGetResult(), 3) << "nothing saved";
    EXPECT_TRUE(file().empty());
}

// Files that do not fit leave the defaults: each row spoils one thing.
TEST_F(SystemData, AFileThatDoesNotFitIsLeftAlone) {
    ASSERT_EQ(svBootCheckStep(), 1);
    block[kVoice] = 5;
    autoSave();
    const std::vector<char> good = file();
    ASSERT_EQ(good.size(), size_t(12 + kBlockBytes));
    struct Case {
        const char* what;
        size_t size;    // bytes kept
        size_t at;      // a byte turned over, or past the end for none
    };
    const Case cases[] = {
        {"short by one", good.size() - 1, good.size()},
        {"no block", 12, good.size()},
        {"its magic", good.size(), 0},
        {"its size word", good.size(), 4},
        {"its byte sum", good.size(), 8},
        {"a byte of the block", good.size(), 12 + kVoice},
    };
    for (const Case& c : cases) {
        std::vector<char> bad(good.begin(), good.begin() + long(c.size));
        if (c.at < bad.size()) bad[c.at] = char(bad[c.at] ^ 0x5a);
        std::ofstream(path(), std::ios::binary | std::ios::trunc).write(bad.data(), long(bad.size()));
        svInterimSystemDataReset();
        defaults();
        ASSERT_EQ(svBootCheckStep(), 1);
        EXPECT_EQ(block[kVoice], 15) << c.what;
    }
    // A longer file is not the block either.
    std::vector<char> longer = good;
    longer.push_back(0);
    std::ofstream(path(), std::ios::binary | std::ios::trunc).write(longer.data(), long(longer.size()));
    svInterimSystemDataReset();
    defaults();
    ASSERT_EQ(svBootCheckStep(), 1);
    EXPECT_EQ(block[kVoice], 15) << "one byte too long";
}

}  // namespace systemdata
