/*
 * Turns argv into a PcLaunchOptions, working from left to right and stopping at the first help
 * request or bad argument. Path values are made absolute in static buffers, and the options
 * receive pointers to those buffers, so the paths outlive the call until a later parse overwrites
 * them. Each failure writes one line into why and returns PC_CMD_BAD; fields set by earlier
 * arguments keep their new values.
 */
#include "platform/win32/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/system.h"

const char* const pcUsageText =
    "usage: calvora9 [--headless] [--frames N] [--data DIR] [--script FILE] [--record FILE] [--shots DIR]\n"
    "                [--unpaced] [--help]\n"
    "  --headless       no window and no sound, even when a display exists\n"
    "  --frames N       stop after N game frames (N from 1 to 4294967295), exit code 0\n"
    "  --data DIR       read the archives and the opening movie from DIR instead of dat/ beside the program\n"
    "  --script FILE    play the presses and waits of FILE into the game, then end (exit code 1 when a wait\n"
    "                   runs out)\n"
    "  --record FILE    write the session's presses into FILE as a script that --script replays\n"
    "  --shots DIR      where a script's shot lines write their pictures (NAME.png; default: here)\n"
    "  --unpaced        frames run as fast as they can, in a window too\n"
    "  --help           print this text and exit\n";

namespace {

char gDataDir[1024];
// These three share one size because the parser passes sizeof gScriptFile for whichever of them it
// picks.
char gScriptFile[1024], gRecordFile[1024], gShotsDir[1024];

// A file or folder option's value made absolute (the game changes to its
// installation folder); null with the reason in why.
const char* pathValue(const char* option, const char* value, char* store, size_t storeSize, char* why,
                      size_t whySize) {
    if (!*value) {
        std::snprintf(why, whySize, "%s \"%s\": an empty name", option, value);
        return nullptr;
    }
    // A path that exactly fills the store is refused too: with 1024 bytes, at most 1022 characters
    // pass.
    if (hostAbsolutePath(value, store, storeSize) == 0 || std::strlen(store) + 1 >= storeSize) {
        std::snprintf(why, whySize, "%s \"%s\": the path is too long", option, value);
        return nullptr;
    }
    return store;
}

// Leaves out untouched on failure. Zero parses successfully here; the caller turns it down with
// its own message.
bool parseFrames(const char* text, uint32_t* out) {
    // Digits only: strtoul would take a sign or blanks.
    if (!text || !*text) return false;
    for (const char* p = text; *p; p++)
        if (*p < '0' || *p > '9') return false;
    // strtoull reports overflow through errno and does not clear it on success, so an old error
    // has to be wiped first. 4294967296 fits in n without an error and is caught by the 32-bit
    // bound instead.
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(text, &end, 10);
    if (errno != 0 || *end || n > 0xffffffffull) return false;
    *out = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

PcCmdResult pcParseCommandLine(int argc, const char* const* argv, PcLaunchOptions* options, char* why, size_t whySize) {
    // Each format passed here must hold exactly one %s, which a fills. Returning PC_CMD_BAD lets
    // the caller report and leave in one statement.
    auto bad = [why, whySize](const char* format, const char* a) {
        std::snprintf(why, whySize, format, a);
        return PC_CMD_BAD;
    };
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // Seen only where an option is expected: in "--data --help" the second word is taken as
        // the folder name, and in "--frames 0 --help" the bad frame count is reported first.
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
            // The length check above leaves room for the '/' that pcSetDataFolder may append: 1022
            // characters, the '/' and the terminator fill 1024 bytes.
            options->dataDir = gDataDir;
        } else if (std::strcmp(arg, "--script") == 0 || std::strcmp(arg, "--record") == 0 ||
                   std::strcmp(arg, "--shots") == 0) {
            // The letters after the dashes tell the three options apart: "sh" is --shots, another
            // 's' is --script, and 'r' is --record. The shots test has to come first, since
            // --shots would also pass the plain 's' test.
            const bool shots = arg[2] == 's' && arg[3] == 'h';
            if (i + 1 >= argc) return bad(shots ? "%s needs a folder" : "%s needs a file", arg);
            const char* value = argv[++i];
            char* store = shots ? gShotsDir : arg[2] == 's' ? gScriptFile : gRecordFile;
            const char* path = pathValue(arg, value, store, sizeof gScriptFile, why, whySize);
            if (!path) return PC_CMD_BAD;
            (shots ? options->shotsDir : arg[2] == 's' ? options->scriptFile : options->recordFile) = path;
        } else if (std::strcmp(arg, "--unpaced") == 0) {
            options->unpaced = true;
        } else {
            return bad("unknown option \"%s\" (calvora9 --help lists the options)", arg);
        }
    }
    return PC_CMD_RUN;
}
