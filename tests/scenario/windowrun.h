// The game in a window on a virtual display of its own (xvfb-run, one screen
// of 800 x 600, the headless picture's size), so that its pictures, read back
// from the OpenGL device, compare with the software device's goldens. At one
// shot's hold the root window is grabbed with xwd as well: what the display
// shows against what the game says it presented.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/png.h"
#include "support/scenarioshots.h"

// The tools a window run needs, or why it cannot run here.
inline std::string windowRunMissing() {
    for (const char* tool : {"xvfb-run", "xwd", "convert"}) {
        const std::string probe = std::string("command -v ") + tool + " >/dev/null 2>&1";
        if (std::system(probe.c_str()) != 0) return std::string(tool) + " is not installed";
    }
    return "";
}

// Starts the game, waits for the shot `grab` (none when empty) to be written
// and grabs the root window into DIR/grab-root.xwd while the game holds it.
inline const char* const kWindowWrapper =
    "game=$1 shots=$2 grab=$3; shift 3\n"
    "\"$game\" \"$@\" & pid=$!\n"
    "if [ -n \"$grab\" ]; then\n"
    "  while kill -0 $pid 2>/dev/null && [ ! -f \"$shots/$grab.png\" ]; do sleep 0.02; done\n"
    "  [ -f \"$shots/$grab.png\" ] && xwd -root -silent -out \"$shots/$grab-root.xwd\"\n"
    "fi\n"
    "wait $pid\n";

inline GameRun runWindow(const std::vector<std::string>& args, const std::string& shots, const std::string& grab) {
    const std::string dir = scratch();
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    std::vector<std::string> all = {"xvfb-run", "-a", "-s", "-screen 0 800x600x24", "sh", "-c", kWindowWrapper,
                                    "sh",       kGame, shots, grab};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        setenv("XDG_DOCUMENTS_DIR", (dir + "/docs").c_str(), 1);
        setenv("C9_REGISTRY", (dir + "/no-registry.txt").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Mesa's software rasteriser on the calling thread: the leak checker's
        // stop of every thread at exit can crash on its workers.
        setenv("LP_NUM_THREADS", "0", 1);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("xvfb-run", argv.data());
        _exit(127);
    }
    GameRun r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

// The picture as the display showed it: the xwd grab turned into a binary
// PPM (a header of width, height and 255, then three bytes a pixel).
inline bool readGrab(const std::string& shots, const std::string& name, Shot& out) {
    const std::string xwd = shots + "/" + name + "-root.xwd", ppm = shots + "/" + name + "-root.ppm";
    const std::string convert = "convert '" + xwd + "' -depth 8 'ppm:" + ppm + "' 2>/dev/null";
    if (std::system(convert.c_str()) != 0) return false;
    const std::string bytes = c9ReadFile(ppm);
    // The header's four words, a '#' comment running to its line's end.
    std::string words[4];
    size_t at = 0;
    for (std::string& word : words) {
        while (at < bytes.size() && (std::isspace(uint8_t(bytes[at])) || bytes[at] == '#')) {
            const size_t eol = bytes[at] == '#' ? bytes.find('\n', at) : at;
            at = eol == std::string::npos ? bytes.size() : eol + 1;
        }
        while (at < bytes.size() && !std::isspace(uint8_t(bytes[at]))) word += bytes[at++];
    }
    at++;  // one white-space byte after the maximum
    const unsigned long w = std::strtoul(words[1].c_str(), nullptr, 10), h = std::strtoul(words[2].c_str(), nullptr, 10);
    if (words[0] != "P6" || words[3] != "255" || w == 0 || h == 0 || w > 4096 || h > 4096) return false;
    if (bytes.size() < at + size_t(w) * h * 3) return false;
    out.w = uint32_t(w);
    out.h = uint32_t(h);
    out.px.assign(size_t(w) * h, 0);
    for (size_t i = 0; i < out.px.size(); i++) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at + 3 * i);
        out.px[i] = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

// The OpenGL device's tolerance against the software device: at most one
// pixel in a hundred off by more than 8 in a channel.
inline void expectNear(const Shot& a, const Shot& b, const std::string& what) {
    ASSERT_EQ(a.w, b.w) << what;
    ASSERT_EQ(a.h, b.h) << what;
    const int off = c9PixelsOff(a.px, b.px, 8);
    EXPECT_LE(size_t(off) * 100, a.px.size()) << what << ": " << off << " pixels off by more than 8";
}

inline void expectNearGolden(const std::string& shots, const char* shot, const char* golden) {
    Shot s, g;
    ASSERT_TRUE(readShot(shots, shot, s)) << shot;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(c9GoldenPath(golden)), g.px, g.w, g.h)) << golden;
    expectNear(s, g, std::string(shot) + " against " + golden);
}
