// What the player is told at start-up: the command line, the settings folder,
// the sound device, how a run ended, and how the picture fits the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/display_modes.h"
#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/cmdline.h"
#include "platform/win32/display.h"
#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"
#include "support/paths.h"
#include "support/reset.h"

namespace {

// One command line, without the program's name, beside what the parser must hand back for it. The
// last two fields are checked on refused lines too: options read before the mistake keep their
// effect, so --headless --window is bad and still leaves headless true.
struct CmdCase {
    std::vector<const char*> args;
    PcCmdResult result;
    const char* why;  // the reason's text for a bad line
    bool headless;
    uint32_t frames;
};

}  // namespace

TEST(CommandLine, EachOptionAndEachMistake) {
    const CmdCase cases[] = {
        {{}, PC_CMD_RUN, "", false, 0},
        {{"--headless"}, PC_CMD_RUN, "", true, 0},
        {{"--frames", "1"}, PC_CMD_RUN, "", false, 1},
        {{"--headless", "--frames", "4294967295"}, PC_CMD_RUN, "", true, 4294967295u},
        {{"--help"}, PC_CMD_HELP, "", false, 0},
        {{"--frames", "3", "-h"}, PC_CMD_HELP, "", false, 3},
        {{"--frames", "0"}, PC_CMD_BAD, "--frames 0: at least one frame (leave --frames out to play until the window closes)", false, 0},
        {{"--frames", "4294967296"}, PC_CMD_BAD, "--frames \"4294967296\": not a whole number from 1 to 4294967295", false, 0},
        {{"--frames", "-5"}, PC_CMD_BAD, "--frames \"-5\": not a whole number from 1 to 4294967295", false, 0},
        {{"--frames", " 5"}, PC_CMD_BAD, "--frames \" 5\": not a whole number from 1 to 4294967295", false, 0},
        {{"--frames", "12x"}, PC_CMD_BAD, "--frames \"12x\": not a whole number from 1 to 4294967295", false, 0},
        {{"--frames", ""}, PC_CMD_BAD, "--frames \"\": not a whole number from 1 to 4294967295", false, 0},
        {{"--frames"}, PC_CMD_BAD, "--frames needs a number of frames", false, 0},
        {{"--data"}, PC_CMD_BAD, "--data needs a folder", false, 0},
        {{"--data", ""}, PC_CMD_BAD, "--data \"\": an empty folder name", false, 0},
        {{"--headless", "--window"}, PC_CMD_BAD, "unknown option \"--window\" (calvora9 --help lists the options)", true, 0},
        {{"frames"}, PC_CMD_BAD, "unknown option \"frames\" (calvora9 --help lists the options)", false, 0},
    };
    // Each row starts from cleared options and an empty reason, so nothing carries over from the
    // row before. Good lines expect the reason to be empty still.
    for (const CmdCase& c : cases) {
        // The parser takes a whole argv with the program's name in front, which the rows leave
        // out.
        std::vector<const char*> argv{"calvora9"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        PcLaunchOptions o{};
        char why[1200] = "";
        // The row's options joined into one string, so that a failed check shows which command
        // line it was.
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(pcParseCommandLine(static_cast<int>(argv.size()), argv.data(), &o, why, sizeof why), c.result) << line;
        EXPECT_STREQ(why, c.why) << line;
        EXPECT_EQ(o.headless, c.headless) << line;
        EXPECT_EQ(o.frameLimit, c.frames) << line;
    }
}

// Nothing here creates some/dat, so a folder need not exist for the parser to accept it. The
// expected path is plain text joined to the working folder.
TEST(CommandLine, DataFolderIsMadeAbsoluteAndTooLongIsRefused) {
    PcLaunchOptions o{};
    char why[1200] = "";
    const char* rel[] = {"calvora9", "--data", "some/dat"};
    ASSERT_EQ(pcParseCommandLine(3, rel, &o, why, sizeof why), PC_CMD_RUN);
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(o.dataDir), std::string(cwd) + "/some/dat");
    // 1101 characters with the slash. The refusal quotes the path in full and comes to 1132
    // characters, which the 1200 bytes of the reason buffer hold with the closing zero.
    const std::string longPath = "/" + std::string(1100, 'd');
    const char* huge[] = {"calvora9", "--data", longPath.c_str()};
    // The first parse left a folder in the options. They are cleared so that the null checked
    // below shows that a refused path is not stored.
    o = PcLaunchOptions{};
    ASSERT_EQ(pcParseCommandLine(3, huge, &o, why, sizeof why), PC_CMD_BAD);
    EXPECT_EQ(std::string(why), "--data \"" + longPath + "\": the path is too long");
    EXPECT_EQ(o.dataDir, nullptr);
    EXPECT_NE(std::string(pcUsageText).find("--frames N"), std::string::npos);
}

// Runs the whole start-up against settings folders that cannot be used, and checks both the box
// the player sees and the line that gives the reason.
TEST(SettingsFolder, TheLockSaysWhichFolderAndWhyItCannotBeUsed) {
    struct Case {
        const char* what;
        std::string docs;  // XDG_DOCUMENTS_DIR; empty: unset, and HOME unset too
        // The tail of the message, after "cannot use the settings folder". It brings its own space
        // or colon, since only some rows name a folder.
        std::string problem;
    };
    c9Reset();
    const std::string file = c9TempDir() + "/docs-is-a-file";
    // An empty file is enough: the documents folder then names something that exists and is not a
    // folder.
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const Case cases[] = {
        {"a file in the way", file, " \"" + file + "\": it is not a folder"},
        {"read-only", "/sys/c9-docs", " \"/sys/c9-docs\": it is read-only"},
        {"no home", "", ": there is no home folder (neither HOME nor XDG_DOCUMENTS_DIR is set)"},
    };
    const char* home = std::getenv("HOME");
    // Copied to a string because the loop changes the environment, after which the pointer from
    // getenv may no longer be good.
    const std::string savedHome = home ? home : "";
    for (const Case& c : cases) {
        c9Reset();
        // An empty string in the table stands for variables that are absent, not for variables set
        // to nothing. HOME goes too, or the folder could still be found through it.
        if (c.docs.empty()) {
            unsetenv("XDG_DOCUMENTS_DIR");
            unsetenv("HOME");
        } else {
            setenv("XDG_DOCUMENTS_DIR", c.docs.c_str(), 1);
        }
        pcSettingsReset();
        pcLaunch.headless = true;
        // WinMain returns 0 for a failed start as well, so the return value cannot tell how the
        // run ended; pcEndCause does.
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0) << c.what;
        EXPECT_EQ(pcEndCause, PC_END_FATAL) << c.what;
        // The box holds the same general text for each row and is compared letter for letter,
        // spelling included. Only the said line below tells the causes apart.
        EXPECT_STREQ(hostRecord.lastBoxText, "Fatal error has occured. (mutex)") << c.what;
        EXPECT_EQ(std::string(hostRecord.lastSaid), "cannot use the settings folder" + c.problem) << c.what;
        // Done in each round, since the row without a home removes HOME and other code run later
        // may read it. If HOME was unset or empty at the start there is nothing to put back.
        if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
    }
    c9Reset();
}

TEST(EndCause, HowTheLastRunEnded) {
    struct Case {
        const char* what;
        // A plain function pointer, so the rows' lambdas cannot capture anything; they work
        // through the global launch options and fault switches.
        void (*arrange)();
        PcEndCause cause;
    };
    // The two rows with the instance already held differ only in the settings window: with it up
    // the end is fatal, without it the cause is another copy.
    const Case cases[] = {
        {"a normal end", [] {
             pcLaunch.frameLimit = 3;
             pcLaunch.dataDir = c9BuildPath("/dat");  // the start needs its archives
         }, PC_END_NORMAL},
        {"no data folder", [] { pcLaunch.dataDir = c9BuildPath("/no-such-data"); }, PC_END_FATAL},
        {"another copy", [] { hostFaults.instanceAlreadyHeld = true; }, PC_END_OTHER_COPY},
        {"the settings tool", [] {
             hostFaults.instanceAlreadyHeld = true;
             hostFaults.settingsWindowUp = true;
         }, PC_END_FATAL},
        {"optical drive", [] { hostFaults.driveType = 5; }, PC_END_FATAL},
        {"no device", [] { hostFaults.deviceFails = true; }, PC_END_FATAL},
    };
    for (const Case& c : cases) {
        c9Reset();
        // After the reset, so that the row's switches are the last thing set before the start.
        c.arrange();
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0) << c.what;
        EXPECT_EQ(pcEndCause, c.cause) << c.what;
        // Only the normal row has frames to count: a limit of 3 must give exactly 3, neither one
        // short nor one over.
        if (c.cause == PC_END_NORMAL) {
            EXPECT_EQ(pcGameFramesRun(), 3u);
        }
    }
    c9Reset();
}

TEST(SoundDevice, NoDeviceIsSaidOnceInOneLine) {
    c9Reset();
    hostAudioFaults.failOpen = true;
    pcSoundStart(nullptr);
    EXPECT_EQ(hostRecord.said, 1);
    EXPECT_STREQ(hostRecord.lastSaid, "no sound device: playing without sound");
    // Stop and release are called after a failed open as well, so both must cope with a device
    // that was not opened.
    pcSoundStop();
    pcSoundRelease();
    // Also takes the count of said lines back to 0, which the second half relies on.
    c9Reset();
    pcSoundStart(nullptr);  // a device: nothing said
    EXPECT_EQ(hostRecord.said, 0);
    pcSoundStop();
    pcSoundRelease();
    c9Reset();
}

TEST(Picture, FitsTheScreenWithItsAspectKept) {
    struct Case {
        // The picture's size, then the window's. The wanted rectangle holds edges and not a width
        // and height: 640 x 480 in 1920 x 1080 is 1440 wide, leaving 480 to share, so it runs from
        // 240 to 1680.
        int sw, sh, dw, dh;
        HostRect want;
    };
    // For 800 x 600 in 641 x 481 the width decides: 641 x 600 / 800 is 480.75, cut to 480. The one
    // line over halves to 0, so the picture starts at the top. A side of 0 gives an empty
    // rectangle.
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 1024, 768, {0, 0, 1024, 768}},
        {640, 480, 1920, 1080, {240, 0, 1680, 1080}},   // bars at the sides
        {640, 480, 1600, 900, {200, 0, 1400, 900}},
        {640, 480, 1280, 1024, {0, 32, 1280, 992}},     // bars above and below
        {800, 600, 641, 481, {0, 0, 641, 480}},         // rounding leaves the odd line black
        {640, 480, 320, 240, {0, 0, 320, 240}},         // a smaller window shrinks it
        {640, 480, 0, 480, {0, 0, 0, 0}},
        {0, 480, 640, 480, {0, 0, 0, 0}},
        {640, 480, 40000, 30000, {0, 0, 40000, 30000}},
    };
    for (const Case& c : cases) {
        HostRect r = hostFitPicture(c.sw, c.sh, c.dw, c.dh);
        EXPECT_EQ(r.left, c.want.left) << c.dw << "x" << c.dh;
        EXPECT_EQ(r.top, c.want.top) << c.dw << "x" << c.dh;
        EXPECT_EQ(r.right, c.want.right) << c.dw << "x" << c.dh;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.dw << "x" << c.dh;
    }
}

// Under a real display (CI runs a virtual one) the adapter's modes and so the
// mode table come from the desktop, in the picture's 4:3 shape only, and no
// size of 0 x 0 is stored.
TEST(DesktopModes, TheTableComesFromTheRealDisplay) {
    c9Reset();
    // The call returns the backend it really got, so a machine without a display skips the test
    // instead of failing it.
    if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) GTEST_SKIP() << "no display";
    ASSERT_EQ(hostGfxCreate(), HG_OK);
    int sw = 0, sh = 0;
    hostScreenSize(&sw, &sh);
    ASSERT_GT(sw, 0);
    bool desktopListed = false;
    for (int i = 0; i < hostGfxModeCount(); i++) {
        HostGfxMode m{};
        ASSERT_EQ(hostGfxEnumMode(i, &m), HG_OK);
        EXPECT_GE(m.width, 640u);
        EXPECT_GE(m.height, 480u);
        // Compared by products to stay in whole numbers: 1024 x 3 and 768 x 4 are both 3072.
        EXPECT_EQ(m.width * 3, m.height * 4) << m.width << "x" << m.height;
        desktopListed |= int(m.width) == sw && int(m.height) == sh;
        // The largest 4:3 size inside a desktop mode: one side is the mode's own.
        uint32_t w = 0, h = 0;
        bool fromDesktop = false;
        // The enumeration returns false past its last mode, which ends the loop. A 1920 x 1080
        // desktop mode accounts for 1440 x 1080: same height, and the width fits inside.
        for (int d = 0; hostEnumDisplayMode(d, &w, &h); d++)
            fromDesktop |= (w == m.width && h >= m.height) || (h == m.height && w >= m.width);
        EXPECT_TRUE(fromDesktop) << m.width << "x" << m.height << " comes from no desktop mode";
    }
    // The desktop's own size can be in the list only if it is 4:3 and at least 640 x 480. For 1920
    // x 1080 the products are 5760 and 4320, so nothing is asked.
    if (sw >= 640 && sh >= 480 && sw * 3 == sh * 4) {
        EXPECT_TRUE(desktopListed) << sw << "x" << sh;
    }
    pcEnumDisplayModes();
    pcSetDisplayMode(800, 600);
    EXPECT_GT(pcSettingsRecord()->width, 0);
    EXPECT_GT(pcSettingsRecord()->height, 0);
    // The display may not offer 800 x 600, so the test does not insist on it: the stored size must
    // be one from the table, or 640 x 480.
    EXPECT_TRUE(pcHasDisplayMode(pcSettingsRecord()->width, pcSettingsRecord()->height) ||
                (pcSettingsRecord()->width == 640 && pcSettingsRecord()->height == 480));
    c9Reset();
}
