// Least bodies until the settings file and registry are built: defaults in memory only.
#include "platform/win32/settings.h"

#include <cstdio>
#include <cstring>

#include "platform/host/system.h"

namespace {
SettingsRecord gSettings;
}

SettingsRecord* pcSettingsRecord() { return &gSettings; }

void pcSettingsDefaults() {
    std::memset(&gSettings, 0, sizeof gSettings);
    gSettings.version = 2;
    gSettings.width = 800;
    gSettings.height = 600;
    gSettings.fullScreen = 0;  // a window until the display layer can switch modes
    gSettings.brightness = 8;
    gSettings.textureSize = 1;
    gSettings.netOption = 1;
    gSettings.useDefaultPort = 1;
    gSettings.udpPort = 5739;
}
void pcSettingsLoad() { pcSettingsDefaults(); }
void pcSettingsGet(SettingsRecord* out) {
    if (out) *out = gSettings;
}
uint8_t pcGetTextureSizeByte() { return gSettings.textureSize; }
int pcHasInstallDir() { return 1; }
void pcRegistryRead() {}
void pcLanguagesRead() {}

const char* pcGetUserDir() {
    static char dir[1040];
    char docs[1000];
    if (hostDocumentsDir(docs, sizeof docs) == 0) std::snprintf(docs, sizeof docs, ".");
    std::snprintf(dir, sizeof dir, "%s/MIRVAL/Calvora 9/", docs);
    return dir;
}
