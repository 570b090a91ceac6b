// Display options and the display-mode table.
#include "platform/win32/display.h"

#include "platform/host/display_modes.h"
#include "platform/win32/device.h"
#include "platform/win32/screen_calls.h"
#include "platform/win32/settings.h"

namespace {

// Modes of 640..1280 x 480..1024 only: at most a few dozen on any desktop.
constexpr int kMaxModes = 64;
// Both ends are included. The upper limits also let a chosen size fit the 16-bit fields of the
// settings record.
constexpr uint32_t kMinW = 640, kMaxW = 1280, kMinH = 480, kMaxH = 1024;

DisplayModeSize gTable[kMaxModes];  // ordered by width, then height
int gCount;

constexpr uint32_t kModeFormats[] = {PC_FMT_A8R8G8B8, PC_FMT_X8R8G8B8, PC_FMT_R5G6B5,  PC_FMT_X1R5G5B5,
                                     PC_FMT_A1R5G5B5, PC_FMT_A4R4G4B4, PC_FMT_X4R4G4B4};

struct TextureSizeRow {
    int width, height;
    uint8_t quality;
};
// Render-target size of the screen effects per texture-size option.
constexpr TextureSizeRow kTextureSizes[] = {{512, 512, 0}, {1024, 512, 1}, {1024, 1024, 1}};

bool formatAccepted(uint32_t format) {
    for (uint32_t f : kModeFormats)
        if (f == format) return true;
    return false;
}

bool inRange(uint32_t w, uint32_t h) { return w >= kMinW && w <= kMaxW && h >= kMinH && h <= kMaxH; }

// Sort order of gTable: width decides, and height only between equal widths, so 800 x 600 comes
// before 1024 x 480.
bool less(const DisplayModeSize& a, uint32_t w, uint32_t h) { return a.width < w || (a.width == w && a.height < h); }

int findIn(const DisplayModeSize* set, int count, uint32_t w, uint32_t h) {
    for (int i = 0; i < count; ++i)
        if (set[i].width == w && set[i].height == h) return i;
    return -1;
}

// Ordered insert without duplicates; false when full.
bool insertOrdered(uint32_t w, uint32_t h) {
    // Finds the first entry not smaller than the new size; a duplicate can only be there. With 640
    // x 480 and 800 x 600 stored, 720 x 480 stops at index 1 and 800 x 600 moves to index 2.
    int at = 0;
    while (at < gCount && less(gTable[at], w, h)) ++at;
    if (at < gCount && gTable[at].width == w && gTable[at].height == h) return true;
    if (gCount == kMaxModes) return false;
    for (int i = gCount; i > at; --i) gTable[i] = gTable[i - 1];
    gTable[at] = {w, h};
    ++gCount;
    return true;
}

// The real source. Tests or other callers can pass their own functions to pcEnumDisplayModesFrom.
const DisplayModeSource kSystemSource = {hostEnumDisplayMode, pcAdapterModeCount, pcAdapterModeGet};

}  // namespace

// Old entries stay in the array but cannot be reached, as the readers stop at gCount.
void pcDisplayReset() { gCount = 0; }

void pcSetEffectQuality(uint8_t on) { pcTargets.qualityFlag = on; }

// Rebuilds the table as the sizes that both the desktop and the adapter offer, the latter in an
// accepted format. A source that is null or lacks a function leaves the table empty.
void pcEnumDisplayModesFrom(const DisplayModeSource* source) {
    gCount = 0;
    if (!source || !source->desktopMode || !source->adapterModeCount || !source->adapterMode) return;
    // The desktop's modes; only those the table could take are kept, so the
    // fixed set cannot be filled by refresh-rate repeats or huge sizes.
    DisplayModeSize desktop[kMaxModes];
    int desktopCount = 0;
    uint32_t w = 0, h = 0;
    for (int i = 0; source->desktopMode(i, &w, &h); ++i) {
        if (!inRange(w, h) || findIn(desktop, desktopCount, w, h) >= 0) continue;
        if (desktopCount < kMaxModes) desktop[desktopCount++] = {w, h};
    }
    const int adapterCount = source->adapterModeCount();
    for (int i = 0; i < adapterCount; ++i) {
        uint32_t format = 0;
        if (!source->adapterMode(i, &w, &h, &format)) continue;
        if (!formatAccepted(format) || !inRange(w, h)) continue;
        // The same size listed in several formats passes here each time; insertOrdered keeps one
        // copy.
        if (findIn(desktop, desktopCount, w, h) < 0) continue;
        insertOrdered(w, h);
    }
}

void pcEnumDisplayModes() { pcEnumDisplayModesFrom(&kSystemSource); }

int pcGetDisplayModeCount() { return gCount; }

// An index outside the table gives 0 x 0, so callers can tell it from a real mode.
DisplayModeSize pcGetDisplayModeSize(int index) {
    if (index < 0 || index >= gCount) return {0, 0};
    return gTable[index];
}

void pcGetDisplayModeSizeF(int index, float* width, float* height) {
    const DisplayModeSize m = pcGetDisplayModeSize(index);
    if (width) *width = static_cast<float>(m.width);
    if (height) *height = static_cast<float>(m.height);
}

// Negative values are refused before the casts, which would turn them into huge unsigned sizes.
int pcHasDisplayMode(int width, int height) {
    if (width < 0 || height < 0) return 0;
    return findIn(gTable, gCount, static_cast<uint32_t>(width), static_cast<uint32_t>(height)) >= 0;
}

// Stores the size, hands it to the device layer and applies the texture-size option again. For
// 1920 x 1080, which the table cannot hold, 640 x 480 is used if it is listed or the table is
// empty, otherwise the first and narrowest entry. The result is 1 even when a fallback was taken.
int pcSetDisplayMode(int width, int height) {
    if (!pcHasDisplayMode(width, height)) {
        // A desktop that offers none of the table's sizes (a large monitor, a
        // virtual screen) still gets the game's own 640 x 480, which is scaled
        // to it, never a size of 0 x 0.
        const DisplayModeSize fallback = pcHasDisplayMode(640, 480) || gCount == 0 ? DisplayModeSize{640, 480}
                                                                                   : pcGetDisplayModeSize(0);
        width = static_cast<int>(fallback.width);
        height = static_cast<int>(fallback.height);
    }
    SettingsRecord* rec = pcSettingsRecord();
    rec->width = static_cast<uint16_t>(width);
    rec->height = static_cast<uint16_t>(height);
    pcSetBackBufferSize(width, height);
    // Called directly because pcSetTextureSize would return early: the option itself has not
    // changed.
    pcApplyTextureSize(rec->textureSize);
    pcPresentDevice();  // lets the device layer take the new size
    return 1;
}

void pcGetDisplaySize(float* width, float* height) {
    const SettingsRecord* rec = pcSettingsRecord();
    if (width) *width = rec->width;
    if (height) *height = rec->height;
}

// Only 1 means full screen; other values mean windowed. The option is recorded in every case, but
// the switch is requested only if the current mode differs.
void pcSetFullScreenOption(int full) {
    pcSettingsRecord()->fullScreen = full == 1 ? 1 : 0;
    const int wanted = full == 1 ? 1 : 0;
    if ((pcIsFullScreen() ? 1 : 0) != wanted) pcSetFullScreen(wanted);
}

// Works from the device's current mode and does not itself write the option to the settings
// record.
void pcToggleFullScreen() { pcSetFullScreen(pcIsFullScreen() ? 0 : 1); }

int pcIsFullScreenNow() { return pcIsFullScreen() ? 1 : 0; }

// Level 8 is neutral: (8 * 0.125 + 1) * 0.5 = 1.0. Level 0 gives 0.5 and level 4 gives 0.75.
float pcBrightnessScale(int level) { return (static_cast<float>(level) * 0.125f + 1.0f) * 0.5f; }

void pcSetBrightness(int level) {
    pcSettingsRecord()->brightness = static_cast<uint8_t>(level);
    const float c = pcBrightnessScale(level);
    pcSetBrightnessColor(c, c, c);
    // At level 8 the scale is exactly 1, so the brightness step would change nothing and is turned
    // off.
    if (level != 8)
        pcBrightnessOn();
    else
        pcBrightnessOff();
}

int pcGetBrightness() { return pcSettingsRecord()->brightness; }

void pcSetTextureSize(int size) {
    SettingsRecord* rec = pcSettingsRecord();
    if (rec->textureSize == static_cast<uint8_t>(size)) return;
    rec->textureSize = static_cast<uint8_t>(size);
    pcApplyTextureSize(size);
}

int pcGetTextureSize() { return pcSettingsRecord()->textureSize; }

// An option outside kTextureSizes is ignored and the current target size and quality stay. Option
// 1, for example, sets 1024 x 512 with quality 1.
void pcApplyTextureSize(int size) {
    if (size < 0 || size >= static_cast<int>(sizeof kTextureSizes / sizeof kTextureSizes[0])) return;
    const TextureSizeRow& row = kTextureSizes[size];
    pcSetTargetSize(row.width, row.height);
    pcSetEffectQuality(row.quality);
}
