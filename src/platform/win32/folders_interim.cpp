// Least bodies until the settings layer provides the folder calls and the scrambler.
#include "platform/win32/folders_interim.h"

#include <cstdio>
#include <cstring>

#include "platform/host/files.h"
#include "platform/host/system.h"

int pcMakeDirs(const char* path) {
    char buf[1024];
    if (std::snprintf(buf, sizeof buf, "%s", path) >= static_cast<int>(sizeof buf)) return 1;
    char* last = std::strrchr(buf, '/');
    if (!last || last == buf) return 0;
    *last = 0;
    // A file standing where a folder belongs counts as a failure.
    HostFileInfo info;
    return hostMakeDirs(buf) && hostFileStat(buf, &info) && info.isDir ? 0 : 1;
}

void pcScrambleBytes(uint8_t* data, uint32_t length, uint32_t skip) {
    uint32_t state = 0x3c6ef372u;
    auto advance = [&state] { state = state * 1664525u + 1013904223u; };
    for (uint32_t i = 0; i < skip; i++) advance();
    for (uint32_t i = 0; i < length; i++) {
        data[i] ^= static_cast<uint8_t>(state);
        advance();
    }
}
