#include "platform/win32/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/system.h"

const char* const pcUsageText =
    "usage: calvora9 [--headless] [--frames N] [--data DIR] [--help]\n"
    "  --headless  no window and no sound, even when a display exists\n"
    "  --frames N  stop after N game frames (N from 1 to 4294967295), exit code 0\n"
    "  --data DIR  read the archives and the opening movie from DIR instead of dat/ beside the program\n"
    "  --help      print this text and exit\n";

namespace {

char gDataDir[1024];

bool parseFrames(const char* text, uint32_t* out) {
    // Digits only: strtoul would take a sign or blanks.
    if (!text || !*text) return false;
    for (const char* p = text; *p; p++)
        if (*p < '0' || *p > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(text, &end, 10);
    if (errno != 0 || *end || n > 0xffffffffull) return false;
    *out = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

PcCmdResult pcParseCommandLine(int argc, const char* const* argv, PcLaunchOptions* options, char* why, size_t whySize) {
    auto bad = [why, whySize](const char* format, const char* a) {
        std::snprintf(why, whySize, format, a);
        return PC_CMD_BAD;
    };
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return PC_CMD_HELP;
        if (std::strcmp(arg, "--headless") == 0) {
            options->headless = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            if (i + 1 >= argc) return bad("%s needs a number of frames", arg);
            uint32_t n = 0;
            const char* value = argv[++i];
            if (!parseFrames(value, &n)) return bad("--frames \"%s\": not a whole number from 1 to 4294967295", value);
            if (n == 0) return bad("--frames %s: at least one frame (leave --frames out to play until the window closes)", value);
            options->frameLimit = n;
        } else if (std::strcmp(arg, "--data") == 0) {
            if (i + 1 >= argc) return bad("%s needs a folder", arg);
            const char* value = argv[++i];
            if (!*value) return bad("--data \"%s\": an empty folder name", value);
            // The game changes to its installation folder before it opens the data folder.
            if (hostAbsolutePath(value, gDataDir, sizeof gDataDir) == 0 || std::strlen(gDataDir) + 1 >= sizeof gDataDir)
                return bad("--data \"%s\": the path is too long", value);
            options->dataDir = gDataDir;
        } else {
            return bad("unknown option \"%s\" (calvora9 --help lists the options)", arg);
        }
    }
    return PC_CMD_RUN;
}
