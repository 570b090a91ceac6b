// Display, controller and network settings ("settings.dat"), registry entries and folders.
#pragma once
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

// The live record every setting is read from and written to.
SettingsRecord* pcSettingsRecord();
void pcSettingsDefaults();
void pcSettingsLoad();
void pcSettingsGet(SettingsRecord* out);
uint8_t pcGetTextureSizeByte();
int pcHasInstallDir();
void pcRegistryRead();   // installation folder and language entries
void pcLanguagesRead();  // installed languages
// The user's game folder: the documents folder, then "MIRVAL/Calvora 9/".
const char* pcGetUserDir();
// Installed languages: 1 when language 0..4 (e, f, g, i, s) is installed.
int pcLangInstalled(int language);
// The language of the user's locale (9 when no language is installed).
int pcLangFromLocale();
