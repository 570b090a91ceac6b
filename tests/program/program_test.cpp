// The game run as a player or a script starts it: a separate process, judged
// by its exit code, what it prints and nothing else.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pack.h"
#include "support/gamerun.h"
#include "support/paths.h"

namespace {

const std::string kLockName = "E92E2734-328E-4dfc-A135-7202AF99C4B4.lock";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A copy of the default data folder without the opening movie, which is slow
// to draw in sanitized builds (the whole run with it is the ctest
// Program.HeadlessRunExitsCleanly).
std::string dataWithoutMovie() {
    static std::string dir;
    if (dir.empty()) {
        dir = scratch() + "/dat";
        mkdir(dir.c_str(), 0700);
        for (const char* a : {"0_sound.afs", "0_text.afs", "e_sound.afs", "e_text.afs"})
            EXPECT_EQ(symlink((c9BuildDir() + "/dat/" + std::string(a)).c_str(), (dir + "/" + a).c_str()), 0) << a;
    }
    return dir;
}

}  // namespace

TEST(Program, HelpPrintsTheUsageAndExitsZero) {
    GameRun r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("usage: calvora9 [--headless] [--frames N] [--data DIR] [--script FILE] [--record FILE] "
                          "[--shots DIR]\n                [--unpaced] [--help]\n",
                          0),
              0u)
        << r.out;
    for (const char* option : {"--headless", "--frames N", "--data DIR", "--script FILE", "--record FILE", "--shots DIR",
                               "--unpaced", "--help"})
        EXPECT_TRUE(has(r.out, "\n  " + std::string(option) + " ")) << option;
    EXPECT_EQ(r.err, "");
}

TEST(Program, ABadCommandLineSaysWhichOptionAndWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\" (calvora9 --help lists the options)"},
        {{"--frames", "0"}, "--frames 0: at least one frame (leave --frames out to play until the window closes)"},
        {{"--frames", "ten"}, "--frames \"ten\": not a whole number from 1 to 4294967295"},
        {{"--headless", "--frames"}, "--frames needs a number of frames"},
        {{"--data"}, "--data needs a folder"},
        {{"--script"}, "--script needs a file"},
        {{"--record"}, "--record needs a file"},
        {{"--shots"}, "--shots needs a folder"},
        {{"--script", ""}, "--script \"\": an empty name"},
        {{"--shots", ""}, "--shots \"\": an empty name"},
    };
    for (const Case& c : cases) {
        GameRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_EQ(r.err, "calvora9: " + c.line + "\n");
        EXPECT_EQ(r.out, "") << c.line;
    }
}

// The whole boot, the attract loop and the shutdown ran, and nothing went
// wrong on the way: a boot that loses an archive or its sound says so and fails this.
TEST(Program, AHeadlessRunRunsItsFramesAndSaysNothingElse) {
    GameRun r = run({"--headless", "--frames", "40", "--data", dataWithoutMovie()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "calvora9: ran 40 frames\n");
    EXPECT_EQ(r.err, "");
}

// The start cannot go on without the archives it mounts: the cause, then the
// fatal path's message naming the archive, and a failing exit.
TEST(Program, MissingOrBrokenDataIsNamedAndTheGameStops) {
    const std::string gone = scratch() + "/nothing-here";
    GameRun r = run({"--headless", "--frames", "30", "--data", gone});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "calvora9: data folder \"" + gone + "/\": no such folder\n"
                     "Fatal error: Can't read file. (0_sound.afs)\n");
    EXPECT_EQ(r.out, "");

    const std::string broken = scratch();
    for (const char* a : {"0_sound.afs", "e_sound.afs", "e_text.afs"}) ASSERT_TRUE(packWriteFile(broken + "/" + a, packAfs({})));
    ASSERT_TRUE(packWriteFile(broken + "/0_text.afs", PackBytes(4096, 0x5a)));
    r = run({"--headless", "--frames", "30", "--data", broken});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "calvora9: " + broken + "/0_text.afs: E0040701:Illigal format(not AFS).(adxf_GetPtStat)\n"
                     "Fatal error: Can't read file. (0_text.afs)\n");
    EXPECT_EQ(r.out, "");
}

TEST(Program, ASettingsFolderThatCannotBeUsedIsFatalAndNamed) {
    const std::string file = scratch() + "/docs-file";
    ASSERT_TRUE(packWriteFile(file, PackBytes(1, 1)));
    struct Case {
        const char* what;
        Env env;
        std::string cause;
    };
    const Case cases[] = {
        {"not a folder", {{"XDG_DOCUMENTS_DIR", file}}, "cannot use the settings folder \"" + file + "\": it is not a folder"},
        {"no home", {{"XDG_DOCUMENTS_DIR", kUnset}, {"HOME", kUnset}},
         "cannot use the settings folder: there is no home folder (neither HOME nor XDG_DOCUMENTS_DIR is set)"},
    };
    for (const Case& c : cases) {
        GameRun r = run({"--headless", "--frames", "5", "--data", dataWithoutMovie()}, c.env);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.err, "calvora9: " + c.cause + "\nFatal error: Fatal error has occured. (mutex)\n") << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

TEST(Program, AHeadlessSecondCopySaysSoAndFails) {
    const std::string docs = scratch();
    const std::string folder = docs + "/MIRVAL/Calvora 9";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    // The test holds the lock as a running copy would.
    const std::string lock = folder + "/" + kLockName;
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    GameRun r = run({"--headless", "--frames", "5", "--data", dataWithoutMovie()}, {{"XDG_DOCUMENTS_DIR", docs}});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "calvora9: another copy of the game is running (it holds \"" + lock + "\"): this one did not start\n");
    EXPECT_EQ(r.out, "");
    // With a window the running copy is brought to the front instead, and this one ends quietly.
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) {
        r = run({"--frames", "5", "--data", dataWithoutMovie()}, {{"XDG_DOCUMENTS_DIR", docs}});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
    }
    close(fd);
    // Once the lock is free the copy starts.
    r = run({"--headless", "--frames", "5", "--data", dataWithoutMovie()}, {{"XDG_DOCUMENTS_DIR", docs}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "calvora9: ran 5 frames\n");
}

TEST(Program, WithoutADisplayTheGameSaysItRunsWithoutAWindow) {
    GameRun r = run({"--frames", "10", "--data", dataWithoutMovie()}, {{"DISPLAY", kUnset}, {"WAYLAND_DISPLAY", kUnset}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "calvora9: no display (DISPLAY and WAYLAND_DISPLAY are unset or cannot be opened): running without a window\n");
    EXPECT_EQ(r.out, "calvora9: ran 10 frames\n");
}

// Under a display (CI runs a virtual one) the window, the renderer and sound
// output run for real.
TEST(Program, AWindowedRunRunsItsFramesWithOrWithoutSound) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    GameRun r = run({"--frames", "30", "--data", dataWithoutMovie()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "calvora9: ran 30 frames\n");
    EXPECT_EQ(r.err, "");
    // No sound device at all: one line, and the game plays on.
    r = run({"--frames", "30", "--data", dataWithoutMovie()}, {{"SDL_AUDIODRIVER", "c9-no-such-driver"}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "calvora9: no sound device: playing without sound\n");
    EXPECT_EQ(r.out, "calvora9: ran 30 frames\n");
}
