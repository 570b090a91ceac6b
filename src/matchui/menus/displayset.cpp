// The display settings screen. Only the brightness is applied while the
// player moves it; window mode, resolution and texture size wait for the
// confirm, and the settings file is written only when a value differs from
// what the screen opened with.
#include "matchui/menus/displayset.h"

#include <cstdio>

#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/optlist.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "platform/win32/display.h"
#include "platform/win32/settings.h"
#include "runtime/view.h"
#include "save/filelist.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

DisplaySettingsWork mmDisplayWork;

namespace {
constexpr uint32_t kWindowTexts[2] = {0x3870007, 0x3870008};  // full screen, window
constexpr uint32_t kTextureTexts[3] = {0x387000b, 0x387000a, 0x3870009};
constexpr uint32_t kHelp[DS_ROWS] = {0xc80026, 0x387000d, 0x387000e, 0x387000f, 0x3870010};
constexpr uint32_t kLayouts[7] = {0x050102cc, 0x050102cd, 0x050102ce, 0x050102cf, 0x050102d1, 0x050102d0, 0x050102cc};
constexpr int kGuidePreset = 8;
constexpr uint32_t kCoverPicture = 20239;
constexpr uint32_t kSaveIndicatorFrames = 30;
constexpr float kBackDepth = 4096.0f;  // object 3 behind the rest
constexpr float kRowPitch = 24.0f;
// The arrows' parts of object 0 per row: label part and value part.
constexpr uint32_t kArrowParts[DS_ROWS][2] = {{0, 0}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Texts 0..3 the labels of rows 1..4, 4..7 their values, 8 the confirm row.
constexpr int kTextConfirm = 8;

DisplaySettingsWork& w = mmDisplayWork;

uint8_t padOf() { return mmMenuPad < MDSL_PADS ? mmMenuPad : 0; }

// The mode of that size in the device's list; `fallback` when there is none.
uint32_t modeOf(uint32_t width, uint32_t height, uint32_t fallback) {
    for (uint32_t i = 0; i < w.modeCount; i++) {
        const DisplayModeSize m = pcGetDisplayModeSize(int(i));
        if (m.width == width && m.height == height) return i;
    }
    return fallback;
}

void applyBrightness() { pcSetBrightness(int(w.v.brightness)); }

LayoutPart* valuePart(int row) { return row >= 1 && row < DS_ROWS ? w.texts[3 + row] : nullptr; }

void showValues() {
    char text[32];
    for (int row = 1; row < DS_ROWS; row++) {
        mmDisplayValueText(row, text, int(sizeof text));
        if (LayoutPart* p = valuePart(row)) mnLayoutTextSetString(p, text);
    }
}

uint32_t arrowsOf(int row) {
    switch (row) {
    case DS_ROW_1_WINDOWED: return 3;
    case DS_ROW_2_RESOLUTION: return (w.modeIndex > 0 ? 1u : 0u) | (w.modeIndex + 1 < w.modeCount ? 2u : 0u);
    case DS_ROW_3_TEXTURE: return (w.v.textureSize > 0 ? 1u : 0u) | (w.v.textureSize < DS_TEXTURE_MAX ? 2u : 0u);
    case DS_ROW_4_BRIGHTNESS: return (w.v.brightness > 0 ? 1u : 0u) | (w.v.brightness < DS_BRIGHTNESS_MAX ? 2u : 0u);
    default: return 0;
    }
}

void freeObjects() {
    for (LayoutPart*& t : w.texts) {
        if (t) mnLayoutTextDestroy(t);
        t = nullptr;
    }
    if (w.menuCursor) mnCmncsrFree(w.menuCursor);
    w.menuCursor = nullptr;
    for (Layout2D*& o : w.objects) {
        if (o) sprLayoutDestroy(o);
        o = nullptr;
    }
    mmArrowSlotFree(0);
    mmArrowSlotFree(1);
}
}  // namespace

int mmDisplayToggleWindowed(DisplaySettingsWork* d, int) {
    d->v.windowed = d->v.windowed ? 0 : 1;
    return 1;
}

int mmDisplayStepMode(DisplaySettingsWork* d, int direction) {
    if (d->modeCount == 0) return 0;
    const int64_t to = int64_t(d->modeIndex) + direction;
    if (to < 0 || to >= int64_t(d->modeCount)) return 0;
    d->modeIndex = uint32_t(to);
    const DisplayModeSize m = pcGetDisplayModeSize(int(d->modeIndex));
    d->v.width = m.width;
    d->v.height = m.height;
    return 1;
}

int mmDisplayStepTexSize(DisplaySettingsWork* d, int direction) {
    const int64_t to = int64_t(d->v.textureSize) + direction;
    if (to < 0 || to > int64_t(DS_TEXTURE_MAX)) return 0;
    d->v.textureSize = uint32_t(to);
    return 1;
}

int mmDisplayStepBrightness(DisplaySettingsWork* d, int direction) {
    const int64_t to = int64_t(d->v.brightness) + direction;
    if (to < 0 || to > int64_t(DS_BRIGHTNESS_MAX)) return 0;
    d->v.brightness = uint32_t(to);
    pcSetBrightness(int(d->v.brightness));
    return 1;
}

namespace {
int noHandler(DisplaySettingsWork*, int) { return 0; }
}  // namespace

const DisplayRowHandler mmDisplayRowHandlers[DS_ROWS] = {noHandler, mmDisplayToggleWindowed, mmDisplayStepMode,
                                                         mmDisplayStepTexSize, mmDisplayStepBrightness};

void mmDisplayValueText(int row, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    auto text = [](uint32_t id) {
        const char* s = sprTextGet(TextId(id));
        return s ? s : "";
    };
    switch (row) {
    case DS_ROW_1_WINDOWED: std::snprintf(out, size_t(size), "%s", text(kWindowTexts[w.v.windowed ? 1 : 0])); break;
    case DS_ROW_2_RESOLUTION: std::snprintf(out, size_t(size), "%u x %u", unsigned(w.v.width), unsigned(w.v.height)); break;
    case DS_ROW_3_TEXTURE:
        std::snprintf(out, size_t(size), "%s", text(kTextureTexts[w.v.textureSize <= DS_TEXTURE_MAX ? w.v.textureSize : 0]));
        break;
    case DS_ROW_4_BRIGHTNESS: std::snprintf(out, size_t(size), "%u", unsigned(w.v.brightness)); break;
    default: break;
    }
}

int mmDisplayChanged() {
    const DisplayValues& a = w.v;
    const DisplayValues& b = w.saved;
    return a.windowed != b.windowed || a.width != b.width || a.height != b.height || a.textureSize != b.textureSize ||
                   a.brightness != b.brightness
               ? 1
               : 0;
}

void mmDisplayBuild() {
    const SettingsRecord* rec = pcSettingsRecord();
    w.v.windowed = rec->fullScreen ? 0 : 1;
    w.v.width = rec->width;
    w.v.height = rec->height;
    const int b = pcGetBrightness();
    w.v.brightness = uint32_t(b < 0 ? 0 : b > int(DS_BRIGHTNESS_MAX) ? DS_BRIGHTNESS_MAX : b);
    const int t = pcGetTextureSize();
    w.v.textureSize = uint32_t(t < 0 ? 0 : t > int(DS_TEXTURE_MAX) ? DS_TEXTURE_MAX : t);
    const int count = pcGetDisplayModeCount();
    w.modeCount = uint32_t(count > 0 ? count : 0);
    w.modeIndex = modeOf(w.v.width, w.v.height, 0);
    w.saved = w.v;
    w.cursorRow = DS_ROW_0_CONFIRM;
    LayoutDef* def = sprLayoutDefFind(kLayouts[sprLangRow(sysGetLanguage(1), 7)]);
    if (def) {
        w.objects[3] = mnLayoutCreate(def, 3, 0, 0, 0, 1);
        if (w.objects[3]) sprLayoutSetZ(w.objects[3], sprLayoutGetZ(w.objects[3]) + kBackDepth);
        w.objects[1] = mnLayoutCreate(def, 1, 0, 0, 0, 1);
        w.objects[2] = mnLayoutCreate(def, 2, 0, 0, 0, 1);
        w.objects[0] = mnLayoutCreate(def, 0, 0, 0, 0, 1);
        for (int k = 0; k < DS_TEXTS; k++) w.texts[k] = w.objects[0] ? mnLayoutAddTextPart(w.objects[0], k) : nullptr;
    }
    showValues();
    mmArrowSlotCreate(0, 0);
    mmArrowSlotCreate(1, 1);
    mmArrowSlotShow(0, 0);
    mmArrowSlotShow(1, 0);
    if (w.objects[1]) w.menuCursor = mnCmncsrCreateDefault();
    mmSetHelpLine(1);
    mmSetButtonGuide(kGuidePreset);
    mmSetHeader(DS_HEADER_TEXT);
}

void mmDisplayRedraw() {
    for (int k = 0; k < DS_TEXTS; k++) {
        if (!w.texts[k]) continue;
        const int row = k == kTextConfirm ? 0 : k % 4 + 1;
        uint8_t rgba[4];
        mnGetColor(int(w.cursorRow) == row ? MM_COLOUR_SELECTED : MM_COLOUR_NORMAL, rgba);
        mnLayoutTextSetColour(w.texts[k], rgba);
    }
    const int row = int(w.cursorRow);
    const uint32_t bits = arrowsOf(row);
    if (w.objects[0] && row > 0) {
        mmArrowSlotPlaceAtPart(0, w.objects[0], kArrowParts[row][0]);
        mmArrowSlotPlaceAtPart(1, w.objects[0], kArrowParts[row][1]);
    }
    mmArrowSlotShow(0, (bits & 1) ? 1 : 0);
    mmArrowSlotShow(1, (bits & 2) ? 1 : 0);
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    float top[4];
    if (w.menuCursor && w.objects[1] && sprLayoutGetPartRect(w.objects[1], 8, top)) {
        const SprRect r{top[0], float(row) * kRowPitch + top[1], top[2], top[3]};
        mnCmncsrSetRect(w.menuCursor, &r);
        mnCmncsrSetDepth(w.menuCursor, kBackDepth);
    }
    mmSetHelpLine(kHelp[row]);
}

uint32_t mmDisplayInput(int active) {
    if (active != 1) return 0;
    const uint8_t pad = padOf();
    const uint32_t dir = mdslDirRepeat[pad];
    const uint32_t button = mdslButton[pad];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        w.cursorRow = uint32_t((int(w.cursorRow) + (dir == MDSL_UP ? DS_ROWS - 1 : 1)) % DS_ROWS);
        SD_call(MM_SOUND_CURSOR);
        return 0;
    }
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        if (mmDisplayRowHandlers[w.cursorRow % DS_ROWS](&w, dir == MDSL_LEFT ? -1 : 1)) {
            SD_call(MM_SOUND_VALUE);
            showValues();
        }
        return 0;
    }
    if (button == MDSL_CONFIRM) {
        SD_call(MM_SOUND_CONFIRM);
        if (w.cursorRow != DS_ROW_0_CONFIRM) {
            w.cursorRow = DS_ROW_0_CONFIRM;
            return 0;
        }
        if (mmDisplayChanged()) {
            pcSetFullScreenOption(w.v.windowed ? 0 : 1);
            pcSetDisplayMode(int(w.v.width), int(w.v.height));
            pcSetTextureSize(int(w.v.textureSize));
        }
        return 2;
    }
    if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        w.v = w.saved;
        w.modeIndex = modeOf(w.v.width, w.v.height, w.modeIndex);
        showValues();
        applyBrightness();
        return 1;
    }
    if (button == MDSL_B12) {
        SD_call(MM_SOUND_CONFIRM);
        w.v.windowed = 1;
        w.v.width = DS_DEFAULT_WIDTH;
        w.v.height = DS_DEFAULT_HEIGHT;
        w.v.textureSize = DS_DEFAULT_TEXTURE;
        w.v.brightness = DS_BRIGHTNESS_NEUTRAL;
        // Without an 800 x 600 mode the list keeps its place.
        w.modeIndex = modeOf(DS_DEFAULT_WIDTH, DS_DEFAULT_HEIGHT, w.modeIndex);
        showValues();
        applyBrightness();
        return 0;
    }
    return 0;
}

int mmDisplaySaveStep() {
    switch (w.saveStep) {
    case 0:
        svSavingIndicatorCreate();
        svSavingIndicatorShow(1);
        pcSettingsSave();
        w.saveFrames = 0;
        w.saveStep = 1;
        return 0;
    case 1:
        if (++w.saveFrames < kSaveIndicatorFrames) return 0;
        w.saveStep = 2;
        return 0;
    default:
        svSavingIndicatorShow(0);
        svSavingIndicatorFree();
        w.saveStep = 0;
        return 1;
    }
}

int mmDisplayClose() {
    switch (w.closeStep) {
    case 0:
        if (mmAutoSaveStep(0) != 1) return 0;
        w.closeStep = 1;
        return 0;
    default:
        if (!mnScreenCoverIn(kCoverPicture)) return 0;
        freeObjects();
        w.closeStep = 0;
        return 1;
    }
}

uint32_t mmDisplaySettingsScreen() {
    switch (w.state) {
    case 0:
        mmDisplayBuild();
        w.state = 1;
        return 0;
    case 1:
        if (mnScreenCoverOut()) w.state = 2;
        return 0;
    case 2:
        mmDisplayRedraw();
        w.state = 3;
        return 0;
    case 3: {
        const uint32_t r = mmDisplayInput(1);
        mmScreenResult = uint8_t(r);
        if (r) w.state = mmDisplayChanged() ? 50 : 100;
        mmDisplayRedraw();
        return 0;
    }
    case 50:
        if (mmDisplaySaveStep()) w.state = 100;
        return 0;
    default:
        if (!mmDisplayClose()) return 0;
        w.state = 0;
        mmMainMenuRestart();
        return 0;
    }
}

void mmDisplayReset() {
    w = DisplaySettingsWork{};
}
