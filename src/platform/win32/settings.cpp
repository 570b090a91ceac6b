// "settings.dat", the installer's registry entries, the game's folders, the
// language choice and the save-file byte scrambler.
#include "platform/win32/settings.h"

#include <cstdio>
#include <cstring>

#include "platform/host/registry.h"
#include "platform/win32/ctrlbind.h"
#include "platform/host/system.h"

namespace {

constexpr const char* kLangValues[PC_LANG_COUNT] = {"lang_e", "lang_f", "lang_g", "lang_i", "lang_s"};
constexpr uint16_t kDefaultPort = 5739;

// Scrambler constants of this game's save files.
constexpr uint32_t kScrambleSeed = 0x7c3a91e5u;
// Saves already on disk depend on the seed and on both step constants; with any of them changed,
// an open would succeed but yield garbage.
constexpr uint32_t kScrambleMul = 1664525u;
constexpr uint32_t kScrambleAdd = 1013904223u;

SettingsRecord gSettings;
char gInstallDir[PC_FOLDER_MAX];
// Set once the folder has been worked out; later calls return the stored text until
// pcSettingsReset.
bool gInstallDirComputed;
char gUserDir[PC_FOLDER_MAX];
bool gUserDirComputed;
int gFrameSkip = 1;

// Joins a and b into out. False means the text did not fit, in which case out may hold a cut-off
// path and must not be used.
bool copyText(char* out, size_t size, const char* a, const char* b) {
    int n = std::snprintf(out, size, "%s%s", a, b);
    return n >= 0 && static_cast<size_t>(n) < size;
}

}  // namespace

SettingsRecord* pcSettingsRecord() { return &gSettings; }

uint16_t pcSettingsChecksumOf(const SettingsRecord* rec) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(rec);
    uint32_t sum = 0;
    // Starts at byte 4 to leave out the version and the checksum itself; otherwise storing the sum
    // would change it. The cast keeps the low 16 bits, so 0x12345 is stored as 0x2345.
    for (int i = 4; i < PC_SETTINGS_SIZE; i++) sum += bytes[i];
    return static_cast<uint16_t>(sum);
}

uint16_t pcSettingsChecksum() { return pcSettingsChecksumOf(&gSettings); }

void pcSettingsDefaults() {
    std::memset(&gSettings, 0, sizeof gSettings);
    gSettings.version = 2;
    gSettings.width = 800;
    gSettings.height = 600;
    gSettings.fullScreen = 1;
    gSettings.brightness = 8;  // unchanged
    gSettings.textureSize = 1;
    pcCtrlDefaults(&gSettings);  // entry 0 the system keyboard, the rest unbound
    gSettings.netOption = 1;
    gSettings.useDefaultPort = 1;
    gSettings.udpPort = kDefaultPort;
    // Comes last because it covers the fields set above, the controller entries included.
    gSettings.checksum = pcSettingsChecksum();
}

void pcSettingsLoad() {
    char path[PC_FOLDER_MAX + 16];
    if (!copyText(path, sizeof path, pcGetUserDir(), "settings.dat")) {
        pcSettingsDefaults();
        return;
    }
    // One byte more than the record tells a long file from an exact one.
    SettingsRecord rec[2];
    size_t got = 0;
    if (FILE* f = std::fopen(path, "rb")) {
        got = std::fread(rec, 1, sizeof(SettingsRecord) + 1, f);
        std::fclose(f);
    }
    // The size is tested first, so the checksum is worked out just for a full record. A missing
    // file gives 0 bytes and a longer one 729; these, short files and wrong sums all lead to the
    // defaults.
    if (got != sizeof(SettingsRecord) || rec[0].checksum != pcSettingsChecksumOf(&rec[0])) {
        pcSettingsDefaults();
        return;
    }
    gSettings = rec[0];
}

int pcSettingsSave() {
    char path[PC_FOLDER_MAX + 16];
    if (!copyText(path, sizeof path, pcGetUserDir(), "settings.dat")) return 0;
    // The path ends in the file name, so this makes the folders before it and not "settings.dat"
    // itself.
    if (pcMakeDirs(path) != 0) return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    // Callers can change fields directly through pcSettingsRecord, so the sum is renewed here; a
    // stale one would make the next load fall back to the defaults.
    gSettings.checksum = pcSettingsChecksum();
    size_t put = std::fwrite(&gSettings, 1, sizeof gSettings, f);
    // Buffered bytes may reach the disk as late as fclose, so a failed close counts as a failed
    // save.
    bool closed = std::fclose(f) == 0;
    return put == sizeof gSettings && closed ? 1 : 0;
}

void pcSettingsGet(SettingsRecord* out) {
    if (out) *out = gSettings;
}

void pcSettingsSet(const SettingsRecord* in) {
    if (!in) return;
    gSettings = *in;
    // The checksum carried by the caller's copy is replaced, so it need not be right.
    gSettings.checksum = pcSettingsChecksum();
}

uint8_t pcGetTextureSizeByte() { return gSettings.textureSize; }

// --- registry, languages, folders ---

int pcRegReadString(const char* key, const char* name, char* out, uint32_t size) {
    return hostRegistryReadString(key, name, out, size) ? 1 : 0;
}

int pcRegReadDword(const char* key, const char* name, uint32_t* out) {
    return hostRegistryReadDword(key, name, out) ? 1 : 0;
}

// Asks the registry on each call, unlike pcGetInstallDir, which remembers its answer and can also
// fall back to another folder.
int pcHasInstallDir() {
    char dir[PC_FOLDER_MAX];
    return pcRegReadString(hostRegistryGameKey, "installdir", dir, sizeof dir);
}

// Tries the registry entry, then the folder of the running module, then "./". Whichever is used
// ends in a separator, as pcGetDataDir appends "dat/" directly.
const char* pcGetInstallDir() {
    if (gInstallDirComputed) return gInstallDir;
    gInstallDirComputed = true;
    // One place left for the separator the data folder is appended after.
    if (pcRegReadString(hostRegistryGameKey, "installdir", gInstallDir, sizeof gInstallDir - 1) && gInstallDir[0]) {
        size_t n = std::strlen(gInstallDir);
        if (gInstallDir[n - 1] != '/' && gInstallDir[n - 1] != '\\') {
            gInstallDir[n] = '/';
            gInstallDir[n + 1] = 0;
        }
        return gInstallDir;
    }
    char path[PC_FOLDER_MAX];
    if (hostModulePath(path, sizeof path) != 0) {
        if (char* slash = std::strrchr(path, '/')) {
            // Cuts the text just after the last '/', so "C:/Game/a.exe" becomes "C:/Game/".
            slash[1] = 0;
            if (copyText(gInstallDir, sizeof gInstallDir, path, "")) return gInstallDir;
        }
    }
    std::memcpy(gInstallDir, "./", 3);
    return gInstallDir;
}

void pcSetCurrentDir(const char* path) {
    if (!path) return;
    char dir[PC_FOLDER_MAX];
    if (!copyText(dir, sizeof dir, path, "")) return;
    size_t n = std::strlen(dir);
    while (n > 1 && (dir[n - 1] == '/' || dir[n - 1] == '\\')) dir[--n] = 0;  // "/" itself stays
    hostSetCurrentDir(dir);
}

const char* pcGetUserDir() {
    if (gUserDirComputed) return gUserDir;
    gUserDirComputed = true;
    char docs[PC_FOLDER_MAX];
    // Copies the dot and its terminator, so without a documents folder the path is relative to the
    // current one.
    if (hostDocumentsDir(docs, sizeof docs) == 0) std::memcpy(docs, ".", 2);
    if (!copyText(gUserDir, sizeof gUserDir, docs, "/MIRVAL/Calvora 9/"))
        copyText(gUserDir, sizeof gUserDir, ".", "/MIRVAL/Calvora 9/");
    return gUserDir;
}

// Returns 1 once the path is written, otherwise the length needed without the terminator. With
// "./" as the install folder that length is 6: a size of 6 returns 6, a size of 7 succeeds. The
// length is at least 4, so it cannot be mistaken for 1.
int pcGetDataDir(char* out, uint32_t size) {
    const char* install = pcGetInstallDir();
    size_t len = std::strlen(install) + 4;  // "dat/"
    if (!out || len + 1 > size) return static_cast<int>(len);
    copyText(out, size, install, "dat/");
    return 1;
}

// Makes the folders before the last '/' and returns 0 on success, 1 on failure. "a/b/c.dat" makes
// "a/b"; to make "b" as the last folder the path must end in '/'.
int pcMakeDirs(const char* path) {
    if (!path) return 1;
    const char* last = std::strrchr(path, '/');
    if (!last || last == path) return 0;  // no folder before the name, or the root
    char dir[PC_FOLDER_MAX];
    size_t n = static_cast<size_t>(last - path);
    if (n >= sizeof dir) return 1;
    std::memcpy(dir, path, n);
    dir[n] = 0;
    return hostMakeDirs(dir) ? 0 : 1;
}

int pcLangInstalled(int language) {
    if (language < 0 || language >= PC_LANG_COUNT) return 0;
    uint32_t v = 0;
    // The value must both exist and be nonzero; an entry of 0 counts as not installed.
    return pcRegReadDword(hostRegistryGameKey, kLangValues[language], &v) && v != 0 ? 1 : 0;
}

int pcLangCount() {
    int n = 0;
    for (int i = 0; i < PC_LANG_COUNT; i++) n += pcLangInstalled(i);
    return n;
}

int pcLangFromLocale() {
    struct LocaleLang {
        int id;
        int language;
    };
    // Pairs the low byte of the locale's language id with an index into kLangValues. For example
    // 0x0407 & 0xff is 7, which gives 2, "lang_g".
    static const LocaleLang kLocales[] = {{7, 2}, {9, 0}, {10, 4}, {12, 1}, {16, 3}};
    int id = hostUserLanguageId() & 0xff;
    // An id that is not in the table asks for language 0.
    int language = 0;
    for (const LocaleLang& l : kLocales)
        if (l.id == id) language = l.language;
    if (pcLangInstalled(language)) return language;
    // Falls back to the lowest installed number. Numbers from PC_LANG_COUNT up to 8 are answered
    // with 0 by pcLangInstalled, so they are never returned.
    for (int i = 0; i <= 8; i++)
        if (pcLangInstalled(i)) return i;
    return 9;  // none installed
}

int pcNotOnOpticalDrive() {
    char path[PC_FOLDER_MAX];
    hostModulePath(path, sizeof path);
    int drive = hostDriveType(path);
    return drive == 5 || drive == 6 ? 0 : 1;  // optical drive, RAM disk
}

int pcGetFrameSkip() { return gFrameSkip; }

// XORs the data with the low bytes of a generator sequence, so a second run with the same skip
// restores it. The first byte at skip 0 is XORed with 0xe5, the seed's low byte: 0x00 becomes
// 0xe5, then 0x00 again.
void pcScrambleBytes(uint8_t* data, uint32_t length, uint32_t skip) {
    uint32_t state = kScrambleSeed;
    // Steps past the bytes before this piece: data starting at byte 100 of a file needs skip 100
    // to match a run over the whole file.
    for (uint32_t i = 0; i < skip; i++) state = state * kScrambleMul + kScrambleAdd;
    if (!data) return;
    for (uint32_t i = 0; i < length; i++) {
        data[i] ^= static_cast<uint8_t>(state);
        state = state * kScrambleMul + kScrambleAdd;
    }
}

// Makes the next call work out both folders again. Pointers handed out earlier still point at
// these arrays, and so see empty text until then.
void pcSettingsReset() {
    gInstallDirComputed = false;
    gUserDirComputed = false;
    gInstallDir[0] = 0;
    gUserDir[0] = 0;
    pcSettingsDefaults();
}
