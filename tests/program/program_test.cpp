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
#include "support/paths.h"

namespace {

const std::string kGame = c9BuildDir() + "/calvora9";
const std::string kLockName = "E92E2734-328E-4dfc-A135-7202AF99C4B4.lock";

struct GameRun {
    int code = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A fresh scratch folder per call.
std::string scratch() {
    // Removed when the test process ends, so runs do not pile up in /tmp.
    static struct Root {
        std::string path;
        ~Root() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } rootDir;
    std::string& root = rootDir.path;
    if (root.empty()) {
        char tmpl[] = "/tmp/c9prog.XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) {
            perror("c9prog: cannot make a scratch folder under /tmp");
            abort();
        }
        root = made;
    }
    static int n = 0;
    std::string dir = root + "/" + std::to_string(n++);
    mkdir(dir.c_str(), 0700);
    return dir;
}

// Environment changes for the child: a value sets, nullopt-like "\x01" unsets.
const char* const kUnset = "\x01";
using Env = std::map<std::string, std::string>;

// Each run gets its own documents folder (so its settings and its lock are its
// own) and a fresh installation's registry, unless env says otherwise.
GameRun run(const std::vector<std::string>& args, Env env = {}) {
    const std::string dir = scratch();
    if (!env.count("XDG_DOCUMENTS_DIR")) env["XDG_DOCUMENTS_DIR"] = dir + "/docs";
    if (!env.count("C9_REGISTRY")) env["C9_REGISTRY"] = dir + "/no-registry.txt";
    if (!env.count("SDL_AUDIODRIVER")) env["SDL_AUDIODRIVER"] = "dummy";
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        for (const auto& [k, v] : env) {
            if (v == kUnset) unsetenv(k.c_str());
            else setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(kGame.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(kGame.c_str(), argv.data());
        _exit(127);
    }
    GameRun r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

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
    EXPECT_EQ(r.out.rfind("usage: calvora9 [--headless] [--frames N] [--data DIR] [--help]\n", 0), 0u) << r.out;
    for (const char* option : {"--headless", "--frames N", "--data DIR", "--help"}) EXPECT_TRUE(has(r.out, option)) << option;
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
