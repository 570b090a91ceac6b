// The game in a window on a virtual display of its own (xvfb-run, one screen
// of 800 x 600, the headless picture's size), so that its pictures, read back
// from the OpenGL device, compare with the software device's goldens. At one
// shot's hold the root window is grabbed with xwd as well: what the display
// shows against what the game says it presented.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/png.h"
#include "support/scenarioshots.h"

// The tools a window run needs, or why it cannot run here.
inline std::string windowRunMissing() {
    for (const char* tool : {"xvfb-run", "xwd"}) {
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

// The picture as the display showed it, read from the xwd grab: a header of
// big-endian 32-bit words (its own size, version 7, then the pixmap's format,
// depth, width, height, ...), the colour table of 12-byte entries, then the
// pixels. Only what a 24-bit true-colour screen writes is taken: 32 bits a
// pixel, red, green and blue in the low three bytes.
inline bool readGrab(const std::string& shots, const std::string& name, Shot& out) {
    const std::string bytes = c9ReadFile(shots + "/" + name + "-root.xwd");
    enum { XWD_HEADER_SIZE, XWD_VERSION, XWD_FORMAT, XWD_DEPTH, XWD_WIDTH, XWD_HEIGHT, XWD_XOFFSET, XWD_BYTE_ORDER, XWD_UNIT, XWD_BIT_ORDER, XWD_PAD, XWD_BPP,
           XWD_LINE_BYTES, XWD_VISUAL, XWD_RED, XWD_GREEN, XWD_BLUE, XWD_RGB_BITS, XWD_MAP_ENTRIES, XWD_COLOURS, XWD_WORDS = 25 };
    if (bytes.size() < 4 * XWD_WORDS) return false;
    uint32_t h[XWD_WORDS];
    for (int i = 0; i < XWD_WORDS; i++) {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + 4 * i);
        h[i] = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    }
    constexpr uint32_t kZPixmap = 2;
    if (h[XWD_VERSION] != 7 || h[XWD_FORMAT] != kZPixmap || h[XWD_BPP] != 32 || h[XWD_RED] != 0xff0000 || h[XWD_GREEN] != 0xff00 ||
        h[XWD_BLUE] != 0xff || h[XWD_BYTE_ORDER] > 1 || h[XWD_WIDTH] == 0 || h[XWD_HEIGHT] == 0 || h[XWD_WIDTH] > 4096 ||
        h[XWD_HEIGHT] > 4096 || h[XWD_LINE_BYTES] < 4 * h[XWD_WIDTH] || h[XWD_COLOURS] > 65536 || h[XWD_HEADER_SIZE] < 4 * XWD_WORDS)
        return false;
    const size_t at = size_t(h[XWD_HEADER_SIZE]) + 12 * size_t(h[XWD_COLOURS]);
    if (bytes.size() < at + size_t(h[XWD_LINE_BYTES]) * h[XWD_HEIGHT]) return false;
    out.w = h[XWD_WIDTH];
    out.h = h[XWD_HEIGHT];
    out.px.assign(size_t(out.w) * out.h, 0);
    for (uint32_t y = 0; y < out.h; y++)
        for (uint32_t x = 0; x < out.w; x++) {
            const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + at + size_t(y) * h[XWD_LINE_BYTES] + 4 * x);
            const uint32_t v = h[XWD_BYTE_ORDER] == 0 ? uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]
                                                  : uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
            out.px[size_t(y) * out.w + x] = 0xff000000u | (v & 0xffffff);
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
