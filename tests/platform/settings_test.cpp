/*
 * Runs the start-up services against a temporary folder: the settings record and its file, the
 * user, install and data folders, the registry text file, the language choice, the byte scrambler
 * and the drive check. The settings tests build a record, turn it into raw bytes and compare those
 * with the file or with the record held in memory. The registry tests write a text file, point
 * C9_REGISTRY at it and read it back, through the host functions, the pc functions or a whole
 * WinMain run. The settings record, environment variables and working directory are shared by the
 * process, so c9Reset has to come before a case sets up its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/registry.h"
#include "platform/host/system.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/settings.h"
#include "support/reset.h"

namespace {

// The trailing separator is part of the value: settingsPath appends the bare file name, and
// pcGetUserDir is compared with this exact string.
std::string userDir() { return c9TempDir() + "/MIRVAL/Calvora 9/"; }
std::string settingsPath() { return userDir() + "settings.dat"; }

// Replaces the whole content of the file but creates no folder, so the folder has to exist before
// the call.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, the same result as an empty file.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Takes the record exactly as it lies in memory, including the bytes between named fields.
// Comparing this with file content works because the file is the same memory image.
std::vector<uint8_t> recordBytes(const SettingsRecord& r) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof r);
}

// Has to be called after c9Reset, since the reset drops C9_REGISTRY again and the reader would
// then behave as if there were no file.
void writeRegistry(const std::string& text) {
    std::string path = c9TempDir() + "/registry.txt";
    std::ofstream(path, std::ios::trunc) << text;
    setenv("C9_REGISTRY", path.c_str(), 1);
}

// Keeps everything up to and including the last slash, so "/a/b/prog" gives "/a/b/". A path with
// no slash gives an empty string, because npos + 1 wraps to 0.
std::string programFolder() {
    char path[1024];
    size_t n = hostModulePath(path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.rfind('/') + 1);
}

// A record unlike the defaults in every group of fields.
SettingsRecord changedRecord() {
    // Resets the shared record as a side effect. The returned copy still carries the checksum of
    // the defaults, so a caller either passes it through pcSettingsSet, which computes a new one,
    // or fills the field in itself.
    pcSettingsDefaults();
    SettingsRecord r;
    pcSettingsGet(&r);
    r.width = 1024;
    r.height = 768;
    r.fullScreen = 0;
    r.brightness = 3;
    r.controllers[5].pad = 2;
    r.controllers[5].guid[7] = 0x5a;
    r.udpPort = 6000;
    return r;
}

}  // namespace

// Checks the defaults twice, by field and by byte offset, because the byte layout is also the file
// format. Bytes 0 to 3 hold the version and the checksum, sixteen entries of 44 bytes start at 12,
// and the port is at 724.
TEST(SettingsRecordDefaults, FieldsBytesAndChecksum) {
    c9Reset();
    pcSettingsDefaults();
    const SettingsRecord& r = *pcSettingsRecord();
    EXPECT_EQ(r.version, 2);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
    EXPECT_EQ(r.fullScreen, 1);
    EXPECT_EQ(r.brightness, 8);
    EXPECT_EQ(r.textureSize, 1);
    EXPECT_EQ(r.netOption, 1u);
    EXPECT_EQ(r.useDefaultPort, 1u);
    EXPECT_EQ(r.udpPort, 5739u);

    std::vector<uint8_t> b = recordBytes(r);
    // Entry 0: the keyboard on pad 0 with the keyboard keys.
    EXPECT_EQ(b[12], 0);
    // Within an entry the pad is byte 0, the identity takes bytes 4 to 19 and the 24 key bytes
    // take 20 to 43.
    EXPECT_EQ(0, std::memcmp(&b[12 + 4], pcCtrlKeyboardGuid(), 16));
    const uint8_t keys[24] = {0x3b, 255,  255,  0x39, 0xc8, 0xcd, 0xd0, 0xcb, 0x2c, 0x2e, 0x10, 0x12,
                              0x11, 0x20, 0x2d, 0x1e, 255,  255,  255,  255,  255,  255,  255,  255};
    EXPECT_EQ(0, std::memcmp(&b[12 + 20], keys, 24));
    // Entries 1..15: unbound, zero identity, nothing assigned.
    for (int n = 1; n < 16; n++) {
        // Entry 1 starts at 12 + 44 = 56 and entry 15 at 672, so the table ends at byte 716.
        size_t at = 12 + 44 * static_cast<size_t>(n);
        EXPECT_EQ(b[at], 255) << "entry " << n;
        for (int i = 1; i < 20; i++) EXPECT_EQ(b[at + i], 0) << "entry " << n << " byte " << i;
        for (int i = 20; i < 44; i++) EXPECT_EQ(b[at + i], 255) << "entry " << n << " byte " << i;
    }
    // Little-endian port word at 724.
    EXPECT_EQ(b[724] | b[725] << 8, 5739);
    uint32_t sum = 0;
    // Starts at 4 to leave out the checksum's own two bytes, which could not otherwise be stored
    // in the data they cover.
    for (size_t i = 4; i < b.size(); i++) sum += b[i];
    EXPECT_EQ(b[2] | b[3] << 8, static_cast<int>(sum & 0xffff));
    EXPECT_EQ(pcSettingsChecksum(), sum & 0xffff);
}

TEST(SettingsRecordDefaults, ChecksumCoversBytesFourOnward) {
    c9Reset();
    pcSettingsDefaults();
    uint16_t base = pcSettingsChecksum();
    SettingsRecord r = *pcSettingsRecord();
    r.version = 77;
    EXPECT_EQ(pcSettingsChecksumOf(&r), base) << "version is outside the sum";
    // The default port 5739 is 0x166b. Adding one changes only its low byte, from 0x6b to 0x6c, so
    // the byte sum grows by exactly one; a carry into the next byte would change it by another
    // amount.
    r.udpPort += 1;
    EXPECT_EQ(pcSettingsChecksumOf(&r), static_cast<uint16_t>(base + 1));
    // The sum wraps at 65536: 724 bytes of 255 are 184620.
    std::memset(&r, 0xff, sizeof r);
    // 184620 - 2 * 65536 leaves 53548.
    EXPECT_EQ(pcSettingsChecksumOf(&r), 184620 % 65536);
}

TEST(SettingsFile, SaveWritesAValidFileThatLoadsBack) {
    c9Reset();
    // The file goes first because rmdir only removes an empty folder. With both gone, the save has
    // to make the folder itself.
    std::remove(settingsPath().c_str());
    rmdir(userDir().c_str());
    SettingsRecord want = changedRecord();
    want.checksum = 0;  // set recomputes it
    pcSettingsSet(&want);
    EXPECT_EQ(pcSettingsRecord()->checksum, pcSettingsChecksumOf(&want));
    ASSERT_EQ(pcSettingsSave(), 1) << "the missing game folder is created";
    std::vector<uint8_t> file = readFile(settingsPath());
    ASSERT_EQ(file.size(), 728u);
    EXPECT_EQ(file, recordBytes(*pcSettingsRecord()));

    // Puts the defaults back in memory, so that the width of 1024 below can only have come from
    // the file.
    pcSettingsDefaults();
    pcSettingsLoad();
    EXPECT_EQ(recordBytes(*pcSettingsRecord()), file);
    EXPECT_EQ(pcSettingsRecord()->width, 1024);
}

// A file is accepted when it has exactly the record's size and its stored checksum matches its
// bytes. Otherwise the load replaces the record in memory with the defaults rather than leaving it
// alone.
TEST(SettingsFile, BadFilesGiveTheDefaults) {
    c9Reset();
    pcSettingsDefaults();
    const std::vector<uint8_t> defaults = recordBytes(*pcSettingsRecord());
    SettingsRecord good = changedRecord();
    // These bytes go straight to a file without passing through pcSettingsSet, so the checksum has
    // to be brought up to date here.
    good.checksum = pcSettingsChecksumOf(&good);
    const std::vector<uint8_t> goodBytes = recordBytes(good);

    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        bool loads;  // false: the defaults replace it
    };
    std::vector<uint8_t> longer = goodBytes, shorter = goodBytes, corrupted = goodBytes, otherVersion = goodBytes,
                         badSum = goodBytes;
    longer.push_back(0);
    shorter.pop_back();
    // Byte 400 is a key byte of entry 8, which starts at 364. It goes from 255 to 239, so the real
    // sum falls by 16 while the stored one stays.
    corrupted[400] ^= 0x10;  // changed after the checksum was computed
    otherVersion[0] = 9;     // the version is never examined
    // Byte 2 is the low byte of the stored checksum: here the data is intact and only the sum
    // disagrees.
    badSum[2] ^= 1;
    const Case cases[] = {
        {"missing", false, {}, false},
        {"empty", true, {}, false},
        {"729 bytes", true, longer, false},
        {"727 bytes", true, shorter, false},
        {"byte changed", true, corrupted, false},
        {"stored sum wrong", true, badSum, false},
        {"other version", true, otherVersion, true},
        {"valid", true, goodBytes, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hostMakeDirs(userDir().c_str()));
        std::remove(settingsPath().c_str());
        if (c.present) writeFile(settingsPath(), c.bytes);
        SettingsRecord other = good;  // neither the defaults nor the file in memory
        // A load that did nothing would leave this width of 1 behind and fail both kinds of case.
        other.width = 1;
        pcSettingsSet(&other);
        pcSettingsLoad();
        EXPECT_EQ(recordBytes(*pcSettingsRecord()), c.loads ? c.bytes : defaults) << c.name;
    }
}

TEST(SettingsFile, SaveIntoAnUnmakeableFolderWritesNothing) {
    c9Reset();
    // The documents folder is a plain file: no game folder can be made below it.
    std::string blocker = c9TempDir() + "/not-a-folder";
    writeFile(blocker, {1, 2, 3});
    setenv("XDG_DOCUMENTS_DIR", blocker.c_str(), 1);
    // Comes after the variable is changed, because the user folder is worked out once and then
    // kept.
    pcSettingsReset();
    pcSettingsDefaults();
    EXPECT_EQ(pcSettingsSave(), 0);
    EXPECT_EQ(readFile(blocker), (std::vector<uint8_t>{1, 2, 3}));
    pcSettingsLoad();  // and loading from there gives the defaults without trouble
    EXPECT_EQ(pcSettingsRecord()->width, 800);
    c9Reset();
}

TEST(SettingsFolders, UserDataAndMadeFolders) {
    c9Reset();
    EXPECT_EQ(std::string(pcGetUserDir()), userDir());
    // Computed once: a later change of the documents folder is not seen.
    setenv("XDG_DOCUMENTS_DIR", "/elsewhere", 1);
    EXPECT_EQ(std::string(pcGetUserDir()), userDir());

    // The second reset forgets the folder worked out above and the changed variable before the
    // install folder is looked at.
    c9Reset();
    std::string install = pcGetInstallDir();
    EXPECT_EQ(install, programFolder()) << "a fresh installation is the program's folder";
    char buf[1100];
    ASSERT_EQ(pcGetDataDir(buf, sizeof buf), 1);
    EXPECT_EQ(std::string(buf), install + "dat/");
    // Four characters for "dat/" and one for the terminator: the smallest buffer that succeeds.
    const uint32_t exact = static_cast<uint32_t>(install.size() + 5);
    std::memset(buf, 'q', sizeof buf);
    EXPECT_EQ(pcGetDataDir(buf, exact), 1);
    // On a short buffer the result is the text's length without the terminator, not 1, so a caller
    // has to compare with 1 rather than test for non-zero.
    EXPECT_EQ(pcGetDataDir(buf, exact - 1), static_cast<int>(install.size() + 4)) << "too small: the length";
    EXPECT_EQ(std::string(buf), install + "dat/") << "left as it was";

    std::string root = c9TempDir() + "/made/a/b/";
    // Zero means success here, the reverse of hostMakeDirs. Only the part before the last slash
    // becomes folders; file.bin is not made, which is why it can be opened as a file next.
    EXPECT_EQ(pcMakeDirs((root + "file.bin").c_str()), 0);
    std::ofstream((root + "file.bin")) << "x";
    EXPECT_EQ(readFile(root + "file.bin").size(), 1u);
    std::string blocked = c9TempDir() + "/made/a/b/file.bin/c/d.bin";
    EXPECT_EQ(pcMakeDirs(blocked.c_str()), 1) << "a file stands where a folder must be";
}

TEST(SettingsFolders, SetCurrentDirDropsTheTrailingSeparator) {
    c9Reset();
    char before[1024];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    std::string dir = c9TempDir() + "/cwd";
    ASSERT_TRUE(hostMakeDirs(dir.c_str()));
    pcSetCurrentDir((dir + "/").c_str());
    char now[1024];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), dir);
    pcSetCurrentDir((c9TempDir() + "/missing/").c_str());  // nothing happens
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), dir);
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(chdir(before), 0);
}

// With no file, built-in entries answer: the program's folder and English. As soon as a file
// exists it alone counts, so a file without installdir does not fall back to the built-in one.
TEST(Registry, EntriesFileCases) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
        const char* value;
        bool readable;
        // Null on a readable case means the program's folder, which is only known at run time.
        const char* text;
    };
    const Case cases[] = {
        {"no file: installer's folder", nullptr, "installdir", true, nullptr},
        {"no file: english", nullptr, "lang_e", true, "1"},
        {"no file: no french", nullptr, "lang_f", false, ""},
        {"plain", "[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=/opt/c9/\n", "installdir", true, "/opt/c9/"},
        {"key and name ignore case, blanks trimmed", "  [software\\mirvalqz9\\qz9]  \r\n INSTALLDIR = /g/ \r\n",
         "installdir", true, "/g/"},
        {"other key's value", "[SOFTWARE\\Other]\ninstalldir=/x/\n[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_e=1\n", "installdir",
         false, ""},
        {"value before any key", "installdir=/x/\n", "installdir", false, ""},
        {"comment", "[SOFTWARE\\MIRVALQZ9\\QZ9]\n# installdir=/x/\n", "installdir", false, ""},
        {"last line without newline", "[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_g=1", "lang_g", true, "1"},
        {"file without installdir", "[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_e=1\n", "installdir", false, ""},
        {"unclosed key", "[SOFTWARE\\MIRVALQZ9\\QZ9\ninstalldir=/x/\n", "installdir", false, ""},
    };
    for (const Case& c : cases) {
        c9Reset();
        if (c.file) writeRegistry(c.file);
        char out[1100];
        // A refused read must leave the caller's buffer as it was, and this text shows whether it
        // did.
        std::strcpy(out, "untouched");
        bool ok = hostRegistryReadString(hostRegistryGameKey, c.value, out, sizeof out);
        EXPECT_EQ(ok, c.readable) << c.name;
        if (!c.readable) EXPECT_STREQ(out, "untouched") << c.name;
        else if (c.text) EXPECT_STREQ(out, c.text) << c.name;
        else EXPECT_EQ(std::string(out), programFolder()) << c.name;
    }
}

TEST(Registry, OverLongLinesValuesAndNumbers) {
    c9Reset();
    std::string huge(5000, 'z');
    writeRegistry("[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_f=" + huge + "\ninstalldir=/abcdefgh/\nlang_e=0x10\n" +
                  "lang_g=-1\nlang_i=4294967296\nlang_s=12ab\n");
    char out[8];
    std::strcpy(out, "keep");
    // "/abcdefgh/" needs 11 bytes with its terminator. It is refused whole in 8 bytes, not cut
    // short, and fits in the 16 below.
    EXPECT_FALSE(hostRegistryReadString(hostRegistryGameKey, "installdir", out, sizeof out)) << "does not fit";
    EXPECT_STREQ(out, "keep");
    EXPECT_FALSE(hostRegistryReadString(hostRegistryGameKey, "lang_f", out, sizeof out)) << "over-long line";
    char wide[16];
    EXPECT_TRUE(hostRegistryReadString(hostRegistryGameKey, "installdir", wide, sizeof wide)) << "line after it";
    EXPECT_STREQ(wide, "/abcdefgh/");

    struct Num {
        const char* name;
        bool ok;
        uint32_t value;
    };
    // A number may be written in hexadecimal, so 0x10 reads as 16. A sign, a value of 2^32 that no
    // longer fits 32 bits, trailing letters and plain text are refused, not cut down to the part
    // that would parse.
    const Num nums[] = {{"lang_e", true, 16}, {"lang_g", false, 0}, {"lang_i", false, 0}, {"lang_s", false, 0},
                        {"installdir", false, 0}, {"absent", false, 0}};
    for (const Num& n : nums) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(hostRegistryReadDword(hostRegistryGameKey, n.name, &v), n.ok) << n.name;
        EXPECT_EQ(v, n.ok ? n.value : 0xdeadbeef) << n.name;
    }
    // lang_e is readable, as shown above, so the 0 comes from the null destination.
    EXPECT_EQ(pcRegReadDword(hostRegistryGameKey, "lang_e", nullptr), 0);
}

// The two functions answer different questions: pcHasInstallDir tells whether the entry can be
// read, while pcGetInstallDir gives a usable folder even without it, and ends it with a separator.
TEST(Registry, InstallFolderFromTheEntries) {
    struct Case {
        const char* name;
        const char* file;
        int has;
        std::string install;
    };
    const Case cases[] = {
        {"written with separator", "[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=/opt/c9/\n", 1, "/opt/c9/"},
        {"written without separator", "[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=/opt/c9\n", 1, "/opt/c9/"},
        {"missing: the program's folder", "[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_e=1\n", 0, programFolder()},
        {"no file: the program's folder", nullptr, 1, programFolder()},
    };
    for (const Case& c : cases) {
        // The last case has no file of its own and depends on this reset to drop the one written
        // by the case before it.
        c9Reset();
        if (c.file) writeRegistry(c.file);
        EXPECT_EQ(pcHasInstallDir(), c.has) << c.name;
        EXPECT_EQ(std::string(pcGetInstallDir()), c.install) << c.name;
    }
}

TEST(Registry, NoInstallDirRefusesTheStart) {
    c9Reset();
    writeRegistry("[SOFTWARE\\MIRVALQZ9\\QZ9]\nlang_e=1\n");
    // WinMain returns 0 for a refused start too, so the refusal has to be read from the message
    // box. The zero COM count below shows that the start stopped before that step.
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_EQ(hostRecord.messageBoxes, 1);
    EXPECT_STREQ(hostRecord.lastBoxText, "The game is not properly installed.");
    EXPECT_STREQ(hostRecord.lastBoxCaption, "Calvora 9");
    EXPECT_EQ(hostRecord.comInits, 0);
}

TEST(Registry, FirstIdleStepMakesTheInstallFolderCurrentAndLoadsTheSettings) {
    c9Reset();
    char before[1024];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    std::string install = c9TempDir() + "/install";
    ASSERT_TRUE(hostMakeDirs(install.c_str()));
    writeRegistry("[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=" + install + "/\nlang_e=1\n");
    SettingsRecord saved = changedRecord();
    pcSettingsSet(&saved);
    ASSERT_EQ(pcSettingsSave(), 1);
    // The file now holds a width of 1024 and memory holds 800, so the check after the run proves
    // that WinMain loaded the file.
    pcSettingsDefaults();
    pcLaunch.frameLimit = 2;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    char now[1024];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), install);
    EXPECT_EQ(pcSettingsRecord()->width, 1024);
    ASSERT_EQ(chdir(before), 0);
    // Removes the saved file so that a later load from the same folder does not pick it up.
    std::remove(settingsPath().c_str());
}

// Languages are numbered 0 to 4 in the order lang_e, lang_f, lang_g, lang_i, lang_s. A non-zero
// number counts as installed, as lang_i=2 shows. The locale's language wins if it is installed;
// otherwise an installed one is taken, so locale 12 with only German gives 2. With none installed
// the result is 9, which is no language index.
TEST(Languages, InstalledCountAndLocaleChoice) {
    struct Case {
        const char* name;
        const char* entries;  // registry values under the game's key
        int locale;           // the locale's language number
        int installed[5];
        int count;
        int chosen;
    };
    const Case cases[] = {
        {"german locale, german installed", "lang_e=1\nlang_g=1\n", 7, {1, 0, 1, 0, 0}, 2, 2},
        {"locale not installed, german is", "lang_g=1\n", 12, {0, 0, 1, 0, 0}, 1, 2},
        {"french", "lang_f=1\nlang_s=1\n", 12, {0, 1, 0, 0, 1}, 2, 1},
        {"spanish sub-language high byte ignored", "lang_s=1\n", 0x0c0a, {0, 0, 0, 0, 1}, 1, 4},
        {"italian", "lang_i=2\n", 16, {0, 0, 0, 1, 0}, 1, 3},
        {"unknown locale means english", "lang_e=1\nlang_i=1\n", 0x19, {1, 0, 0, 1, 0}, 2, 0},
        {"zero is not installed", "lang_e=0\nlang_f=1\n", 9, {0, 1, 0, 0, 0}, 1, 1},
        {"none installed", "lang_e=0\n", 9, {0, 0, 0, 0, 0}, 0, 9},
    };
    for (const Case& c : cases) {
        c9Reset();
        writeRegistry(std::string("[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=/g/\n") + c.entries);
        // Sets the locale's number directly, so this test does not depend on the environment. Only
        // the low byte is used: 0x0c0a gives 0x0a, which is Spanish.
        hostFaults.localeLanguage = c.locale;
        for (int i = 0; i < 5; i++) EXPECT_EQ(pcLangInstalled(i), c.installed[i]) << c.name << " language " << i;
        // An index outside 0 to 4 counts as not installed.
        EXPECT_EQ(pcLangInstalled(-1), 0) << c.name;
        EXPECT_EQ(pcLangInstalled(5), 0) << c.name;
        EXPECT_EQ(pcLangCount(), c.count) << c.name;
        EXPECT_EQ(pcLangFromLocale(), c.chosen) << c.name;
    }
}

TEST(Languages, LocaleNamesGiveTheLanguageNumbers) {
    struct Case {
        const char* lang;
        int id;
    };
    // The language code has to end at an underscore, a dot, an at sign or the end of the text.
    // That is why "dex" gives 0 and is not taken for "de".
    const Case cases[] = {{"de_DE.UTF-8", 7}, {"en_GB", 9}, {"es", 10}, {"fr_FR@euro", 12},
                          {"it_IT.UTF-8", 16}, {"pt_BR", 0}, {"C", 0}, {"dex", 0}};
    c9Reset();
    // These two take precedence over LANG, so a value inherited from the machine would hide the
    // cases.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(hostUserLanguageId(), c.id) << c.lang;
    }
    setenv("LANG", "en_US", 1);
    setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(hostUserLanguageId(), 16) << "LC_ALL comes first";
    unsetenv("LC_ALL");
}

// The same call scrambles and restores, provided the skip is the same both times. The skip is a
// position in the stream and may lie beyond the buffer's size, as 1000 does for 300 bytes.
TEST(Scrambler, RestoresAndSkipsIntoTheStream) {
    std::vector<uint8_t> plain(300);
    for (size_t i = 0; i < plain.size(); i++) plain[i] = static_cast<uint8_t>(i * 7 + 3);
    for (uint32_t skip : {0u, 1u, 3u, 1000u}) {
        std::vector<uint8_t> b = plain;
        pcScrambleBytes(b.data(), static_cast<uint32_t>(b.size()), skip);
        EXPECT_NE(b, plain) << "skip " << skip;
        pcScrambleBytes(b.data(), static_cast<uint32_t>(b.size()), skip);
        EXPECT_EQ(b, plain) << "twice restores, skip " << skip;
    }
    // Scrambling from offset 3 with a skip of 3 gives the same bytes as the whole run does there.
    // The stream therefore depends on position and not on earlier data, and a buffer can be
    // handled in pieces.
    std::vector<uint8_t> whole = plain, tail(plain.begin() + 3, plain.end());
    pcScrambleBytes(whole.data(), static_cast<uint32_t>(whole.size()), 0);
    pcScrambleBytes(tail.data(), static_cast<uint32_t>(tail.size()), 3);
    EXPECT_EQ(tail, std::vector<uint8_t>(whole.begin() + 3, whole.end()));
}

TEST(StartupServices, OpticalDriveAndFrameSkip) {
    struct Case {
        int drive;
        int ok;
    };
    // Kinds 5 and 6 are both refused, while 0, 2 and 3 pass.
    const Case cases[] = {{0, 1}, {3, 1}, {5, 0}, {6, 0}, {2, 1}};
    for (const Case& c : cases) {
        c9Reset();
        hostFaults.driveType = c.drive;
        EXPECT_EQ(pcNotOnOpticalDrive(), c.ok) << "drive kind " << c.drive;
    }
    EXPECT_EQ(pcGetFrameSkip(), 1);
}
