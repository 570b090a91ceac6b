/*
 * Reads configuration values from a text file that is opened and scanned afresh for each request,
 * so edits show at once and no state is kept. Both public readers go through findValue, which asks
 * the file first and turns to built-in defaults only when the file can't be opened. The text is
 * fetched into a local buffer and checked there before the caller's output is written.
 */
#include "platform/host/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/host/system.h"

const char* const hostRegistryGameKey = "SOFTWARE\\MIRVALQZ9\\QZ9";

namespace {

constexpr size_t kLineMax = 2048;  // longer lines are not entries: skipped whole

// The program's folder with its trailing separator; empty when unknown.
void programFolder(char* out, size_t size) {
    out[0] = 0;
    char path[1024];
    if (hostModulePath(path, sizeof path) == 0) return;
    // Cuts after the last slash: "/opt/game/qz9" gives "/opt/game/".
    char* slash = std::strrchr(path, '/');
    if (!slash) return;
    slash[1] = 0;
    if (std::strlen(path) < size) std::memcpy(out, path, std::strlen(path) + 1);
}

void trim(char*& begin, char*& end) {
    while (begin < end && (*begin == ' ' || *begin == '\t')) begin++;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) end--;
}

// Finds a value's text. Returns 1 found (copied into text), 0 missing, -1 no file.
int lookup(const char* key, const char* name, char* text, size_t size) {
    char path[1100];
    if (hostRegistryPath(path, sizeof path) == 0) return -1;
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char line[kLineMax];
    bool inKey = false, found = false;
    while (std::fgets(line, sizeof line, f)) {
        size_t len = std::strlen(line);
        // A full buffer without a newline means fgets stopped inside the line. The rest must be
        // consumed, or its tail would be read as a line of its own.
        if (len == sizeof line - 1 && line[len - 1] != '\n') {
            // An over-long line is no entry: skip the rest of it.
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {
            }
            continue;
        }
        char* b = line;
        char* e = line + len;
        trim(b, e);
        // Only a line's first character makes it a comment; a # or ; inside a value is kept.
        if (b == e || *b == '#' || *b == ';') continue;
        if (*b == '[') {
            if (e[-1] != ']') {
                // A broken header closes the current key, so the values after it aren't credited
                // to the key before.
                inKey = false;
                continue;
            }
            char* kb = b + 1;
            char* ke = e - 1;
            trim(kb, ke);
            *ke = 0;
            inKey = strcasecmp(kb, key) == 0;  // keys ignore case, as the installer's do
            continue;
        }
        if (!inKey) continue;
        // Splits at the first '=', so "a=b=c" is the value "b=c" of a.
        char* eq = static_cast<char*>(std::memchr(b, '=', static_cast<size_t>(e - b)));
        if (!eq) continue;
        char* nb = b;
        char* ne = eq;
        trim(nb, ne);
        *ne = 0;
        if (strcasecmp(nb, name) != 0) continue;
        char* vb = eq + 1;
        char* ve = e;
        trim(vb, ve);
        size_t n = static_cast<size_t>(ve - vb);
        if (n + 1 > size) break;
        std::memcpy(text, vb, n);
        text[n] = 0;
        found = true;
        break;
    }
    std::fclose(f);
    return found ? 1 : 0;
}

// What the installer writes, for a machine with no entries file.
bool installerDefault(const char* key, const char* name, char* text, size_t size) {
    if (strcasecmp(key, hostRegistryGameKey) != 0) return false;
    if (strcasecmp(name, "installdir") == 0) {
        programFolder(text, size);
        return text[0] != 0;
    }
    if (strcasecmp(name, "lang_e") == 0 && size >= 2) {
        std::memcpy(text, "1", 2);
        return true;
    }
    return false;
}

bool findValue(const char* key, const char* name, char* text, size_t size) {
    if (!key || !name) return false;
    int r = lookup(key, name, text, size);
    // Defaults apply only without a file; an entry that an existing file lacks is reported
    // missing.
    if (r == -1) return installerDefault(key, name, text, size);
    return r == 1;
}

}  // namespace

size_t hostRegistryPath(char* out, size_t size) {
    if (!out || size == 0) return 0;
    const char* env = std::getenv("C9_REGISTRY");
    int n;
    // An empty variable counts as unset.
    if (env && *env) {
        n = std::snprintf(out, size, "%s", env);
    } else {
        char dir[1024];
        programFolder(dir, sizeof dir);
        // With the program's folder unknown, the file is looked for in the current directory.
        n = std::snprintf(out, size, "%sregistry.txt", dir[0] ? dir : "./");
    }
    // A path that doesn't fit is refused, not cut, since a cut one could name another file.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = 0;
        return 0;
    }
    return static_cast<size_t>(n);
}

bool hostRegistryReadString(const char* key, const char* name, char* out, size_t size) {
    if (!out || size == 0) return false;
    char text[kLineMax];
    if (!findValue(key, name, text, sizeof text)) return false;
    size_t n = std::strlen(text);
    if (n + 1 > size) return false;
    std::memcpy(out, text, n + 1);
    return true;
}

bool hostRegistryReadDword(const char* key, const char* name, uint32_t* out) {
    if (!out) return false;
    char text[kLineMax];
    // strtoull accepts a minus sign and wraps the number round, so "-1" has to be refused
    // beforehand.
    if (!findValue(key, name, text, sizeof text) || !text[0] || text[0] == '-') return false;
    // strtoull sets errno on overflow but never clears it.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose: "0x10" reads as 16, and a leading 0 means octal, so "010"
    // reads as 8.
    unsigned long long v = std::strtoull(text, &end, 0);
    // *end refuses trailing text such as "12abc"; the last test refuses 4294967296 and above.
    if (errno != 0 || !end || *end || v > 0xffffffffull) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}
