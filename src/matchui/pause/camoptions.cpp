/*
 * Runs the pause menu's camera page, where a camera kind, a followed controller and a zoom are
 * tried out on the match. hudOptMenuOpen allocates the one work record, builds the page and
 * registers the pad callbacks; hudOptMenuStep then runs until the page has faded out, and
 * hudOptMenuClose undoes the opening. The handlers edit the saved camera in PauseSetup directly,
 * mark it changed and redraw; the step later lets a frame of scene update through so that the
 * match takes it over. Deciding also writes the choice to the game options, while cancelling
 * reloads it from them.
 */
#include "matchui/pause/camoptions.h"

#include <cmath>
#include <cstdio>

#include "database/database.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "matchui/pause/displaycalls.h"
#include "matchui/pause/displayoptions.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pause/speedpicker.h"
#include "matchui/pauseflags.h"
#include "matchui/unlocks.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

// Indexed by the camera kind that the first saved byte holds. A row with two texts is shown as
// both joined, such as rows 0 to 2, which share the first; a second text of 0 leaves one. The last
// field tells whether the zoom row is open.
const CamKindRow CamKindTable[CAMOPT_KINDS] = {
    {0xe0002, 0xe0003, 1}, {0xe0002, 0xe0004, 1}, {0xe0002, 0xe0005, 1}, {0xe000a, 0, 1}, {0xe0015, 0, 0},
    {0xe000b, 0, 0},       {0xe0011, 0, 0},       {0xe0012, 0, 0},       {0xe000c, 0, 1}, {0xe0006, 0xe0007, 0},
    {0xe0006, 0xe0008, 0}, {0xe0006, 0xe0009, 0}, {0xe0016, 0, 0},
};

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
constexpr uint32_t kTextJoin = 0xe0018, kTextAuto = 0xe0017, kTextZoomStandard = 0x6c0038, kTextNumber = 0x6c0067;
constexpr const char* kJoinFormat = "%s%s%s";  // a program constant, never a pack text
// The options keep kind, zoom, value, while savedCamera keeps kind, value, zoom, so the bytes must
// be copied one by one and not as a block.
constexpr int kGameOptionsKind = 5, kGameOptionsZoom = 6, kGameOptionsValue = 7;
constexpr int kUnlockDynamic = 9, kUnlockPlayerEye = 10;
constexpr uint8_t kWideFirst = 9, kWideLast = 11;
constexpr uint8_t kNoPerson = 255;
// Saved camera bytes: kind, value, zoom.
enum : int { SAVED_KIND = 0, SAVED_VALUE = 1, SAVED_ZOOM = 2 };

// The page: the title, the six texts, the zoom gauge at the fan's anchor,
// the zoom's two arrows and the cursor.
constexpr int16_t kTitlePart = 0, kKindLabelPart = 1, kValueLabelPart = 2, kKindPart = 3, kValuePart = 4,
                  kZoomLabelPart = 5, kZoomPart = 6, kZoomArrowLeft = 7, kZoomArrowRight = 8, kFanAnchorPart = 11;
constexpr uint8_t kArrowLeft = 4, kArrowRight = 5;  ///< page kinds of the left and right arrows
const MatchMenuCmd kPageTable[] = {
    {CAMOPT_PAGE_SEQ, MN_PAGE_STATIC_TEXT, kTitlePart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kKindLabelPart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kValueLabelPart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kKindPart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kValuePart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kZoomLabelPart},
    {CAMOPT_PAGE_SEQ, MN_PAGE_TEXT, kZoomPart},
    {CAMOPT_GAUGE_SEQ, MN_PAGE_OWN_LAYOUT, kFanAnchorPart},
    {CAMOPT_PAGE_SEQ, kArrowLeft, kZoomArrowLeft},
    {CAMOPT_PAGE_SEQ, kArrowRight, kZoomArrowRight},
    {CAMOPT_PAGE_SEQ, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};
constexpr int kPageTableCount = int(sizeof kPageTable / sizeof kPageTable[0]);
constexpr int kPageLayout = 0, kGaugeLayout = 1;
// Palette slots of the texts: the cursor's row, the other rows, a closed row.
// The open zoom row takes the plain rows' colour, which reads on the light band.
constexpr uint8_t kColourCursor = 7, kColourPlain = 6, kColourGrey = 1, kColourOpen = kColourPlain;

// The fan: eight wedges on a circle of 50 under the zoom row; its spread
// and sway shrink as the zoom closes in.
constexpr float kFanRadius = 50, kFanLift = 10;
constexpr int32_t kFanUp = 16384;      ///< a quarter turn: the fan points up
// Half of the fan's 16896 units, which are about 93 degrees in all. Eight wedges of 2112 fill it,
// and kFanStep is half of one.
constexpr int32_t kFanHalfSpan = 8448;
constexpr int32_t kFanStep = 16896 / 16;  ///< half a wedge
// The swing of the direction grows with the zoom: 4096 at zoom 0, and 4096 + 5 x 9728 / 10 = 8960
// at zoom 5.
constexpr int32_t kSpreadBase = 4096, kSpreadPerZoom = 9728;
// A full turn is 65536, so one sway takes 256 frames.
constexpr uint32_t kSwayPerFrame = 256;
constexpr uint32_t kFanMode = 2;
constexpr uint8_t kFanTipAlpha = 32;
constexpr int kFanLayer = 3;
constexpr float kTurn = 65536.0f;
constexpr float kTwoPi = 6.28318530718f;
// Frames from a change to its frame of scene update, and after the fade out
// until the menu ends.
constexpr uint8_t kRedrawDelay = 2, kCloseFrames = 2;

CamOptionsWork* gWork;

// Returns a reference into PauseSetup, so an assignment edits the pending camera; the match takes
// it over only after cameraChanged is set.
uint8_t& saved(int n) { return PauseSetup.savedCamera[n]; }
bool busy() { return onlNetBusy() != 0; }
bool online() { return PauseSetup.kind == PAUSE_KIND_ONLINE; }
bool zoomAllowed(uint8_t kind) { return kind < CAMOPT_KINDS && CamKindTable[kind].zoom; }
// The follow row is closed with the player's-eye kind, without a
// controller, with one controller and nobody controlled, and online.
bool valueRowClosed(const CamOptionsWork* w) {
    return saved(SAVED_KIND) == CAMOPT_KIND_PLAYER_EYE || pauseCountActivePads() < 1 || w->noPerson || online();
}
// The mask wraps the angle to one turn, so a frame count that keeps growing and a negative angle
// both work: -256 becomes 65280.
float sinTurn(int32_t a) { return std::sin(float(a & 0xFFFF) * kTwoPi / kTurn); }
float cosTurn(int32_t a) { return std::cos(float(a & 0xFFFF) * kTwoPi / kTurn); }

// Gives 1 only when exactly one pad is active and no pad record holds a person. It is taken once
// at opening and kept in the work record.
uint8_t computeNoPerson() {
    if (pauseCountActivePads() != 1) return 0;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.person != kNoPerson) return 0;
    return 1;
}

Layout2D* extraArrow(MatchMenuPage* page, int n) {
    for (int i = 0, seen = 0; i < page->extraCount; i++) {
        if (page->types[i] != MN_PAGE_EXTRA_ARROW) continue;
        if (seen++ == n) return static_cast<Layout2D*>(page->objects[page->objectCount + i]);
    }
    return nullptr;
}

void fanBuild(CamOptionsWork* w) {
    float r[4];
    Layout2D* page = mnPageLayout(&w->page, kPageLayout);
    if (page && sprLayoutGetPartRect(page, uint32_t(kFanAnchorPart), r)) {
        // An anchor at x 100, y 200 with width 60 and height 40 puts the centre at 130, 230.
        // Without the anchor the centre keeps the zeros of the fresh record.
        w->fanCentre[0] = r[0] + r[2] / 2;
        w->fanCentre[1] = r[1] + r[3] - kFanLift;
    }
    w->fanCentre[2] = page ? sprLayoutGetPartZ(page, uint32_t(kFanAnchorPart)) : 0;
    w->fanCentre[3] = 0;
    w->fan = mnSpriteGroupMake(kFanMode, w->fanCentre[2]);
    sprGroupSetLayer(w->fan, kFanLayer);
    uint8_t colours[4][4] = {{255, 255, 255, 255}};
    // Corner 0, the fan's centre, is opaque and the other three get alpha 32, so each wedge thins
    // out towards its rim.
    for (int c = 1; c < 4; c++) colours[c][0] = colours[c][1] = colours[c][2] = 255, colours[c][3] = kFanTipAlpha;
    for (Sprite2D*& s : w->fanSprites) s = mnSpriteMake(w->fan, nullptr, colours);
}

void fanUpdate(CamOptionsWork* w) {
    const uint32_t f = taskFrameCountGet();
    const int zoom = saved(SAVED_ZOOM);
    const int32_t c = hudOptFanDirection(f, zoom);
    const float pos[4] = {w->fanCentre[0] + hudOptFanOffset(f, zoom), w->fanCentre[1], w->fanCentre[2], w->fanCentre[3]};
    sprGroupSetPosition(w->fan, pos);
    // The minus turns a quarter-turn angle into (0, -50), which is up on the page.
    auto point = [](int32_t t) { return SprVec4{cosTurn(t) * kFanRadius, -sinTurn(t) * kFanRadius, 0, 0}; };
    for (int k = 0; k < CAMOPT_FAN_SPRITES; k++) {
        Sprite2D* s = w->fanSprites[k];
        if (!s) continue;
        // With the direction at 16384, wedge 0 starts at 7936 and wedge 7 ends at 24832, a
        // distance of 8448 on either side.
        const int32_t first = c - kFanHalfSpan + 2 * k * kFanStep;
        // Corners: 0 the centre, 1 and 2 the wedge's edges, 3 its middle.
        const SprVec4 corners[4] = {SprVec4{0, 0, 0, 0}, point(first), point(first + 2 * kFanStep), point(first + kFanStep)};
        sprSetCornerPositionArray(s, corners);
    }
    if (Layout2D* gauge = mnPageLayout(&w->page, kGaugeLayout)) {
        mnLayoutMoveTo(gauge, pos[0], pos[1]);
        const float rotation[3] = {0, 0, float(kFanUp - c) * kTwoPi / kTurn};
        sprLayoutSetRotation(gauge, rotation);
    }
}

void setColour(CamOptionsWork* w, int item, uint8_t slot) { mnItemSetColour(&w->items[item], slot); }

void redraw(CamOptionsWork* w) {
    optSetRadarMode(optRadarMode());  // the radar's variant follows the camera's class
    hudPickerCursorTo(&w->page, CAMOPT_ROWS_STEP, w->row);
    const uint8_t kind = saved(SAVED_KIND);
    char s[64];
    hudOptKindText(kind, s, sizeof s);
    mnItemSetString(&w->items[CAMOPT_ITEM_KIND], s);
    // The zoom row: open only for the kinds whose picture the zoom changes.
    const bool zoom = zoomAllowed(kind);
    sprGroupSetVisible(w->fan, zoom ? 1 : 0);
    sprLayoutSetVisible(mnPageLayout(&w->page, kGaugeLayout), uint8_t(zoom ? 1 : 0));
    for (int a = 0; a < 2; a++) sprLayoutSetVisible(extraArrow(&w->page, a), uint8_t(zoom ? 1 : 0));
    setColour(w, CAMOPT_ITEM_ZOOM_LABEL, zoom ? kColourOpen : kColourGrey);
    setColour(w, CAMOPT_ITEM_ZOOM, zoom ? kColourOpen : kColourGrey);
    const int32_t z = saved(SAVED_ZOOM);
    if (z == 0) std::snprintf(s, sizeof s, "%s", sprTextGet(kTextZoomStandard) ? sprTextGet(kTextZoomStandard) : "");
    else std::snprintf(s, sizeof s, "%d", int(z));
    mnItemSetString(&w->items[CAMOPT_ITEM_ZOOM], s);
    mnPageSetStep(mnPageLayout(&w->page, kGaugeLayout), z);
    // The value: the followed controller's number, "auto" for none.
    const uint8_t value = saved(SAVED_VALUE);
    if (kind == CAMOPT_KIND_PLAYER_EYE) {
        // A blank replaces the number although the saved value is kept, so the number returns with
        // another kind.
        std::snprintf(s, sizeof s, " ");
    } else if (value == CAMOPT_VALUE_NONE) {
        std::snprintf(s, sizeof s, "%s", sprTextGet(kTextAuto) ? sprTextGet(kTextAuto) : "");
    } else {
        const int32_t n = value + 1;
        const char* format = sprTextGet(kTextNumber);
        sprTextFormat(s, sizeof s, format ? format : "", &n, 1, nullptr, 0);
    }
    mnItemSetString(&w->items[CAMOPT_ITEM_VALUE], s);
    const uint8_t kindColour = w->row == CAMOPT_ROW_KIND ? kColourCursor : kColourPlain;
    uint8_t valueColour = w->row == CAMOPT_ROW_VALUE ? kColourCursor : kColourPlain;
    // Applied after the cursor's colour so that a closed row is grey even under the cursor.
    if (valueRowClosed(w)) valueColour = kColourGrey;
    setColour(w, CAMOPT_ITEM_KIND_LABEL, kindColour);
    setColour(w, CAMOPT_ITEM_KIND, kindColour);
    setColour(w, CAMOPT_ITEM_VALUE_LABEL, valueColour);
    setColour(w, CAMOPT_ITEM_VALUE, valueColour);
    // Each redraw starts the count again, so quick changes in a row can share one frame of scene
    // update.
    w->redrawDelay = kRedrawDelay;
}

void startClosing(CamOptionsWork* w, int32_t keep) {
    // keep is the running handler's own entry, spared here because that handler leaves through
    // PADEV_REMOVE_STOP.
    pauseMenuKeysRemove(w->keys, CAMOPT_KEYS, keep);
    w->fade.direction = MN_PAGE_FADE_OUT;
}

// A change is shown: the saved camera goes into the match at the next frame of scene update.
void changed(CamOptionsWork* w) {
    // Both marks are needed: dirty asks the step for a frame of scene update, and cameraChanged
    // says that the saved camera is new.
    w->dirty = 1;
    PauseSetup.cameraChanged = 1;
    SD_call(SND_VALUE);
    redraw(w);
}

// Shuts out input from the moment the fade-out begins, so a closing page cannot be changed again.
bool keysOpen(const CamOptionsWork* w) { return w && w->fade.direction != MN_PAGE_FADE_OUT && w->closing == 0; }

}  // namespace

// Zoom and value are taken from the saved bytes, so they must be in place before the call. Without
// game options only the pause setup changes.
void hudOptSetCamera(uint8_t kind) {
    saved(SAVED_KIND) = kind;
    if (uint8_t* o = dbGetGameOptions()) {
        o[kGameOptionsKind] = kind;
        o[kGameOptionsZoom] = saved(SAVED_ZOOM);
        o[kGameOptionsValue] = saved(SAVED_VALUE);
    }
    PauseSetup.cameraChanged = 1;
}

int hudOptCameraKindHigh() { return saved(SAVED_KIND) >= kWideFirst && saved(SAVED_KIND) <= kWideLast ? 1 : 0; }

void hudOptSetSceneUpdate(int flag) {
    PauseSetup.sceneUpdateFlag = int8_t(flag);
    if (flag == 0) objSetSceneUpdate(0);
}

// Steps by d with wrap-around, so -1 from kind 0 tries the last kind, and passes over kinds that
// may not be chosen now. The player's-eye kind needs its unlock, exactly one active pad and
// somebody controlled; the dynamic kind needs its unlock and a match that is not online. The loop
// is bounded by the number of kinds.
uint8_t hudOptStepKind(uint8_t kind, int d, int noPerson) {
    int k = kind % CAMOPT_KINDS;
    for (int n = 0; n < CAMOPT_KINDS; n++) {
        k = (k + d + CAMOPT_KINDS) % CAMOPT_KINDS;
        if (k == CAMOPT_KIND_PLAYER_EYE &&
            !(mmIsExtraUnlocked(kUnlockPlayerEye) && pauseCountActivePads() == 1 && !noPerson))
            continue;
        if (k == CAMOPT_KIND_DYNAMIC && !(mmIsExtraUnlocked(kUnlockDynamic) && !online())) continue;
        break;
    }
    return uint8_t(k);
}

uint8_t hudOptStepValue(uint8_t value, int d) {
    int v = value % CAMOPT_VALUES;
    for (int n = 0; n < CAMOPT_VALUES; n++) {
        v = (v + d + CAMOPT_VALUES) % CAMOPT_VALUES;
        // This value needs no pad, so with no pad to follow the step settles here.
        if (v == CAMOPT_VALUE_NONE) break;
        // A pad the camera can follow: it holds a controller slot with a side on the pitch.
        bool held = false;
        for (const PadControlRecord& r : PadControlRecords) held = held || (r.padSlot == v && r.firstPerson < kNoPerson);
        if (held) break;
    }
    return uint8_t(v);
}

void hudOptKindText(uint8_t kind, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (kind >= CAMOPT_KINDS) return;
    const CamKindRow& r = CamKindTable[kind];
    const char* a = sprTextGet(r.a);
    if (!r.b) {
        std::snprintf(out, size_t(size), "%s", a ? a : "");
        return;
    }
    const char* b = sprTextGet(r.b);
    const char* join = sprTextGet(kTextJoin);
    const char* parts[3] = {a ? a : "", join ? join : "", b ? b : ""};
    sprTextFormat(out, size_t(size), kJoinFormat, nullptr, 0, parts, 3);
}

float hudOptFanOffset(uint32_t f, int zoom) {
    const int32_t a = int32_t(f * kSwayPerFrame);
    // The travel shrinks as the zoom rises: 55 units each way at zoom 0, and (11 - 5) x 50 / 10 =
    // 30 at zoom 5.
    return sinTurn(a) * float((11 - zoom) * 50 / 10);
}

int32_t hudOptFanDirection(uint32_t f, int zoom) {
    const int32_t a = int32_t(f * kSwayPerFrame);
    const int32_t spread = kSpreadBase + zoom * kSpreadPerZoom / 10;
    // At frame 64 the sine is 1, so at zoom 0 the direction is 16384 - 4096 = 12288 while the
    // offset is +55: the fan leans the way it has moved.
    return int32_t(float(kFanUp) - sinTurn(a) * float(spread));
}

CamOptionsWork* hudOptWork() { return gWork; }

int32_t hudOptMenuOpen(int pad, int, int, int32_t) {
    if (busy()) return PADEV_CONSUMED;
    // Another pause screen or a menu lock refuses the page; hudPauseScreenWork is the shared mark
    // and is claimed below.
    if (hudPauseScreenWork || PauseSetup.menuLock) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<CamOptionsWork*>(memCalloc(1, sizeof(CamOptionsWork)));
    if (!w) return PADEV_CONSUMED;
    PauseFlags.pad = uint8_t(pad);
    // Done before this page registers its own keys, which would otherwise be suspended too.
    mnPadEvSuspendAll();
    mnPauseSetCursorMode(1);
    hudPauseMenuSlide(1);
    hudPauseScreenWork = w;
    gWork = w;
    SD_call(SND_DECIDE);
    const PadEvCallback keys[CAMOPT_KEYS] = {hudOptKeyDecide,    hudOptKeyCancel,   hudOptKeyRow,      hudOptKeyRow,
                                             hudOptKeyValueDown, hudOptKeyValueUp, hudOptKeyZoomDown, hudOptKeyZoomUp};
    pauseMenuKeysSet(pad, w->keys, keys, CAMOPT_KEYS);
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), kPageTable, kPageTableCount);
    hudPickerPlace(&w->page, kPageTable, kPageTableCount, CAMOPT_ROWS_STEP);
    w->task = pauseEvSetStart(hudOptMenuStep, hudOptMenuClose, 0);
    // Needs the built page, because the fan is placed from a part of its layout.
    fanBuild(w);
    // The menu starts from the camera the match films with now.
    saved(SAVED_KIND) = uint8_t(CameraTypeOption < CAMOPT_KINDS ? CameraTypeOption : CAM_TYPE_DEFAULT);
    saved(SAVED_VALUE) = uint8_t(CameraLockPad < CAMOPT_VALUE_NONE ? CameraLockPad : CAMOPT_VALUE_NONE);
    saved(SAVED_ZOOM) = uint8_t(CameraZoomOption < CAMOPT_ZOOMS ? CameraZoomOption : 0);
    fanUpdate(w);
    // valueRowClosed reads this, so it must be known before the first redraw.
    w->noPerson = computeNoPerson();
    w->fade = MnFadeState{0, MN_PAGE_FADE_IN};
    redraw(w);
    hudOptMenuStep(0);
    return PADEV_CONSUMED;
}

int32_t hudOptMenuStep(uint32_t) {
    CamOptionsWork* w = gWork;
    if (!w) return 1;
    fanUpdate(w);
    if (w->closing == 0) {
        if (mnPageFadeStep(&w->page, &w->fade)) w->closing = 1;
        for (Sprite2D* s : w->fanSprites) sprSetCornerAlpha(s, 0, w->fade.alpha);
    } else if (w->redrawDelay == 0 && !PauseSetup.cameraChanged) {
        if (w->closing > kCloseFrames) {
            hudOptSetSceneUpdate(0);
            return 1;
        }
        w->closing++;
    }
    if (w->redrawDelay) {
        // A change sets the delay to 2, so two calls are spent here before scene update is asked
        // for.
        if (PauseSetup.sceneUpdateFlag != 1) w->redrawDelay--;
        return 0;
    }
    if (PauseSetup.sceneUpdateFlag == 0) {
        // The pause control copies the saved camera into the match in this frame of scene update.
        if (w->dirty) {
            // Raised in this call and dropped again by a later one through hudOptSetSceneUpdate
            // below, so scene update does not stay on.
            PauseSetup.sceneUpdateFlag = 1;
            w->dirty = 0;
        }
        return 0;
    }
    hudOptSetSceneUpdate(0);
    return 0;
}

int32_t hudOptMenuClose(uint32_t) {
    mnPadEvResumeAll();
    if (CamOptionsWork* w = gWork) {
        pauseMenuKeysRemove(w->keys, CAMOPT_KEYS, -1);
        sprGroupDestroy(w->fan);
        mnPageDestroy(&w->page);
        memFree(w);
    }
    gWork = nullptr;
    hudPauseScreenWork = nullptr;
    mnPauseSetCursorMode(0);
    hudPauseMenuSlide(0);
    return 1;
}

int32_t hudOptKeyDecide(int, int, int, int32_t handle) {
    CamOptionsWork* w = gWork;
    if (busy()) return PADEV_CONSUMED;
    if (!keysOpen(w)) return PADEV_PASS;
    hudOptSetCamera(saved(SAVED_KIND));
    // hudOptSetCamera raises cameraChanged, and the closing count waits for that to clear, so a
    // frame of scene update is asked for as well.
    w->dirty = 1;
    startClosing(w, handle);
    SD_call(SND_DECIDE);
    return PADEV_REMOVE_STOP;
}

int32_t hudOptKeyCancel(int, int, int, int32_t handle) {
    CamOptionsWork* w = gWork;
    if (busy()) return PADEV_CONSUMED;
    if (!keysOpen(w)) return PADEV_PASS;
    // Back to what the game options keep, not to the camera at opening.
    if (const uint8_t* o = dbGetGameOptions()) {
        // Stored bytes are checked before use: a kind out of range becomes the default kind, a
        // zoom out of range becomes 0, and a value from CAMOPT_VALUE_NONE up becomes
        // CAMOPT_VALUE_NONE.
        saved(SAVED_KIND) = o[kGameOptionsKind] < CAMOPT_KINDS ? o[kGameOptionsKind] : uint8_t(CAM_TYPE_DEFAULT);
        saved(SAVED_ZOOM) = o[kGameOptionsZoom] < CAMOPT_ZOOMS ? o[kGameOptionsZoom] : 0;
        saved(SAVED_VALUE) = o[kGameOptionsValue] < CAMOPT_VALUE_NONE ? o[kGameOptionsValue] : CAMOPT_VALUE_NONE;
    }
    w->dirty = 1;
    PauseSetup.cameraChanged = 1;
    redraw(w);
    startClosing(w, handle);
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

int32_t hudOptKeyRow(int, int, int, int32_t) {
    CamOptionsWork* w = gWork;
    if (busy()) return PADEV_CONSUMED;
    // With the value row closed the cursor has nowhere to go, and the press is passed on unused.
    if (!keysOpen(w) || valueRowClosed(w)) return PADEV_PASS;
    w->row = w->row == CAMOPT_ROW_KIND ? CAMOPT_ROW_VALUE : CAMOPT_ROW_KIND;
    redraw(w);
    SD_call(SND_MOVE);
    return PADEV_PASS;
}

namespace {
int32_t stepRow(int d) {
    CamOptionsWork* w = gWork;
    if (busy()) return PADEV_CONSUMED;
    if (!keysOpen(w)) return PADEV_PASS;
    if (w->row == CAMOPT_ROW_KIND) saved(SAVED_KIND) = hudOptStepKind(saved(SAVED_KIND), d, w->noPerson);
    else saved(SAVED_VALUE) = hudOptStepValue(saved(SAVED_VALUE), d);
    changed(w);
    return PADEV_PASS;
}
int32_t stepZoom(int d) {
    CamOptionsWork* w = gWork;
    if (busy()) return PADEV_CONSUMED;
    if (!keysOpen(w) || !zoomAllowed(saved(SAVED_KIND))) return PADEV_PASS;
    // Adding CAMOPT_ZOOMS keeps the sum from going negative: zoom 0 stepped by -1 gives
    // CAMOPT_ZOOMS - 1.
    saved(SAVED_ZOOM) = uint8_t((saved(SAVED_ZOOM) + d + CAMOPT_ZOOMS) % CAMOPT_ZOOMS);
    changed(w);
    return PADEV_PASS;
}
}  // namespace

int32_t hudOptKeyValueDown(int, int, int, int32_t) { return stepRow(-1); }
int32_t hudOptKeyValueUp(int, int, int, int32_t) { return stepRow(1); }
int32_t hudOptKeyZoomDown(int, int, int, int32_t) { return stepZoom(-1); }
int32_t hudOptKeyZoomUp(int, int, int, int32_t) { return stepZoom(1); }
