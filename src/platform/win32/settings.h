// Display, controller and network settings ("settings.dat"), registry entries and folders.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ControllerEntry {
    uint8_t pad;  // 0..7; 8 or more unbound
    uint8_t reserved[3];
    uint8_t guid[16];
    uint8_t assign[24];  // device control per logical button, 255 none
};
struct SettingsRecord {
    uint16_t version;
    uint16_t checksum;  // sum of bytes 4..727
    uint16_t width;
    uint16_t height;
    uint8_t fullScreen;
    uint8_t brightness;
    uint8_t textureSize;
    uint8_t reserved;
    ControllerEntry controllers[16];
    uint32_t netOption;
    uint32_t useDefaultPort;
    uint32_t udpPort;
};
#pragma pack(pop)
static_assert(sizeof(ControllerEntry) == 44);
static_assert(sizeof(SettingsRecord) == 728);
static_assert(offsetof(SettingsRecord, fullScreen) == 8);
static_assert(offsetof(SettingsRecord, netOption) == 716);

// The file bytes are the record's bytes: this platform stores it as it is.
static_assert(std::endian::native == std::endian::little);

enum : int { PC_SETTINGS_SIZE = 728, PC_FOLDER_MAX = 1040, PC_LANG_COUNT = 5 };


// The live record every setting is read from and written to.
SettingsRecord* pcSettingsRecord();
void pcSettingsLoad();        // "settings.dat" of the user folder, or the defaults
int pcSettingsSave();         // 1 when the whole file was written (callers may ignore it)
void pcSettingsDefaults();
void pcSettingsGet(SettingsRecord* out);
void pcSettingsSet(const SettingsRecord* in);  // memory only; the checksum is recomputed
uint16_t pcSettingsChecksum();
// The checksum of a record's bytes: bytes 4..727 summed modulo 65536.
uint16_t pcSettingsChecksumOf(const SettingsRecord* rec);
uint8_t pcGetTextureSizeByte();

// Registry entries, languages and folders.
int pcRegReadString(const char* key, const char* name, char* out, uint32_t size);
int pcRegReadDword(const char* key, const char* name, uint32_t* out);
int pcHasInstallDir();
const char* pcGetInstallDir();
void pcSetCurrentDir(const char* path);
// The user's game folder: the documents folder, then "MIRVAL/Calvora 9/".
const char* pcGetUserDir();
int pcGetDataDir(char* out, uint32_t size);
int pcMakeDirs(const char* path);
int pcLangInstalled(int language);
int pcLangCount();
int pcLangFromLocale();
int pcNotOnOpticalDrive();
int pcGetFrameSkip();
void pcScrambleBytes(uint8_t* data, uint32_t length, uint32_t skip);

// Forgets the cached folders and resets the record (tests start clean).
void pcSettingsReset();
