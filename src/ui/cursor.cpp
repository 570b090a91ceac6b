/*
 * Draws a menu cursor as one or two plates around a rectangle and animates it by kind. A task owns
 * the cursor's memory, and each run of its main function calls mnCmncsrAnimate, which moves the
 * counter and turns it into a sine wave for alpha and growth. Creation goes in order: task and
 * kind first, then the plates, then rectangle, alpha and depth. Later setters change the stored
 * rectangle, alpha scale or motion, and the animation works from those.
 */
#include "ui/cursor.h"

#include <cmath>

#include "runtime/task.h"
#include "ui/layout.h"
#include "ui/ui.h"

// Plates, period and growth around the rectangle of each kind; kinds 3, 4, 5
// and 8 are grown by their animation instead.
const MnCursorKind mnCursorKinds[MN_CURSOR_KINDS] = {
    {1, 2, 70, {0, 0}, {1, 1}}, {3, 4, 70, {9, 4}, {9, 4}}, {5, 0, 0, {1, 1}, {0, 0}},
    {6, 0, 100, {0, 0}, {0, 0}}, {7, 0, 100, {0, 0}, {0, 0}}, {9, 0, 40, {0, 0}, {0, 0}},
    {10, 0, 70, {4, 4}, {0, 0}}, {13, 0, 0, {0, 0}, {0, 0}}, {14, 0, 60, {0, 0}, {0, 0}},
};

namespace {
constexpr uint8_t kKind7Colour[4] = {0, 49, 82, 255};
constexpr float kPi = 3.14159265358979f;
constexpr int kZoomFrames = 6;      ///< kind 5 zooms in from 40 larger within these
constexpr int kBreathFrames = 40;   ///< then breathes over these
constexpr uint8_t kHeldCounter8 = 12;
constexpr int kStillPlate = 8;      ///< kinds 3 and 4 held still show plate kind 8

// Must list the same kinds whose cases in mnCmncsrAnimate call grow, or the table's growth and the
// animation's would compete for the plate.
bool grownByAnimation(uint32_t kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 8; }

// With x 100, w 50 and dx 10 it asks for x 90 and width 70. If the plate comes out 80 wide, it is
// moved to 100 - 15 = 85, so its centre stays at 125. A plate of kind 0 is left alone.
void grow(MnCursor* c, MnPlate* p, float dx, float dy) {
    if (!p->kind) return;
    const SprRect r{c->x - dx, c->y - dy, c->w + 2 * dx, c->h + 2 * dy};
    mnPlateSetRect(p, &r);
    SprRect got;
    mnPlateGetRect(p, &got);
    // A plate larger than asked (its corners) stays centred on the cursor's rectangle.
    mnPlateSetPos(p, c->x - (got.w - c->w) / 2.0f, c->y - (got.h - c->h) / 2.0f);
}
void growByTable(MnCursor* c) {
    const MnCursorKind& k = mnCursorKinds[c->kind];
    // Until its animation grows it, the plate stands on the rectangle: one
    // shown before its first animation frame would otherwise be drawn where
    // it was made, a dot at the screen's centre.
    if (grownByAnimation(c->kind)) {
        grow(c, &c->plateA, 0.0f, 0.0f);
        return;
    }
    grow(c, &c->plateA, k.growA[0], k.growA[1]);
    grow(c, &c->plateB, k.growB[0], k.growB[1]);
}
// The scaled value must stay within 0 to 255 for the conversion to a byte; the waves used here do,
// for instance 140 - 34s runs from 174 to 106.
void alphaA(MnCursor* c, float value) { mnPlateSetAlpha(&c->plateA, uint8_t(std::trunc(value * c->alphaScale))); }
// Starts at -1 for counter 0, reaches 1 at counter 1/k and is back at -1 at 2/k. With k = 1/35
// that is 70 frames, the table's period for kinds 0, 1 and 6, so the wrap to 0 makes no jump.
float wave(MnCursor* c, float k) {
    c->wave = std::sin((float(c->counter) * k - 0.5f) * kPi);
    return c->wave;
}

int32_t cursorInit(void* work, uint32_t, TaskRecord*) {
    mnCmncsrAnimate(static_cast<MnCursor*>(work));
    return 1;
}
int32_t cursorMain(void* work) {
    mnCmncsrAnimate(static_cast<MnCursor*>(work));
    return 0;  // a cursor lives until it is freed
}
int32_t cursorExit(void*) { return 1; }

void makePlates(MnCursor* c, Widget2D* parent) {
    const MnCursorKind& k = mnCursorKinds[c->kind];
    if (parent) {
        mnPlateCreateInWidget(&c->plateA, 1, k.plateA, parent);
        if (k.plateB) mnPlateCreateInWidget(&c->plateB, 1, k.plateB, parent);
    } else {
        mnPlateCreate(&c->plateA, 1, k.plateA);
        if (k.plateB) mnPlateCreate(&c->plateB, 1, k.plateB);
    }
    if (c->kind == 7) mnPlateSetColour(&c->plateA, kKind7Colour);
    c->x = c->y = c->w = c->h = -1.0f;  // so that the first rectangle is taken
    const SprRect zero{0, 0, 0, 0};
    mnCmncsrSetRect(c, &zero);
    mnCmncsrSetAlpha(c, 255);
    mnCmncsrSetDepth(c, 0.0f);
}
}  // namespace

void mnCmncsrAnimate(MnCursor* c) {
    if (!c) return;
    // In the other motions the counter stands, so the wave keeps giving the same value.
    if (c->motion == MN_CURSOR_ANIMATED) c->counter++;
    const bool still = c->motion == MN_CURSOR_STILL;
    switch (c->kind) {
        case 0:
            if (still) alphaA(c, 70.0f);
            else alphaA(c, std::trunc(140.0f - 34.0f * wave(c, 1.0f / 35.0f)));
            break;
        case 1: alphaA(c, std::trunc(140.0f - 34.0f * wave(c, 1.0f / 35.0f))); break;
        case 3:
        case 4:
            if (still) {
                // The same growth as the moving cursor has at its smallest, where s = -1 gives 8
                // and 5.
                grow(c, &c->plateA, 8.0f, 5.0f);
                alphaA(c, 255.0f);
            } else {
                const float s = wave(c, 0.02f);
                alphaA(c, std::trunc(116.0f - 38.0f * s));
                grow(c, &c->plateA, 2.0f * s + 10.0f, s + 6.0f);
            }
            break;
        case 5:
            if (c->phase == 0) {
                // From 40 larger (s = -1) down to the rectangle (s = 1): the zoom in.
                const float s = wave(c, 1.0f / 6.0f);
                grow(c, &c->plateA, 20.0f - 20.0f * s, 20.0f - 20.0f * s);
                mnPlateSetAlpha(&c->plateA, uint8_t(std::trunc(std::trunc((s + 1.0f) * 127.0f) * c->alphaScale)));
                // The zoom ends at s = 1 and the breathing starts at s = -1. Both mean no growth,
                // so the phases join without a jump.
                if (c->counter >= kZoomFrames) c->phase = 1, c->counter = 0;
            } else {
                const float s = wave(c, 0.05f);
                grow(c, &c->plateA, (s + 1.0f) * 2.5f, (s + 1.0f) * 2.5f);
                if (c->counter >= kBreathFrames) c->counter = 0;
            }
            break;
        case 6: alphaA(c, std::trunc(140.0f - 38.0f * wave(c, 1.0f / 35.0f))); break;
        case 8:
            if (!still) {
                const float s = wave(c, 1.0f / 30.0f);
                alphaA(c, std::trunc(191.0f - 63.0f * s));
                grow(c, &c->plateA, 1.5f * s + 3.5f, 1.5f * s + 3.5f);
            }
            break;
        default: break;  // 2 and 7 hold still
    }
    const uint8_t period = mnCursorKinds[c->kind].period;
    // A period of 0 never wraps the counter; kinds 2 and 7 have it and do not read the counter.
    if (period && c->counter >= period) c->counter = 0;
}

MnCursor* mnCmncsrSetSub(int kind) {
    TaskRecord* t = taskCreate(cursorInit, cursorMain, cursorExit, sizeof(MnCursor), 0, "mnCmncsrSetSub");
    if (!t) return nullptr;
    auto* c = static_cast<MnCursor*>(taskGetWork(t));
    // Clamped because kind indexes mnCursorKinds from here on: -1 becomes 0 and 9 becomes 8.
    c->kind = uint32_t(kind < 0 ? 0 : kind >= MN_CURSOR_KINDS ? MN_CURSOR_KINDS - 1 : kind);
    c->counter = 0;
    c->visible = 1;
    c->alphaScale = 1.0f;
    c->task = t;
    taskAddDraw(t);
    return c;
}

MnCursor* mnCmncsrCreate(int kind) {
    MnCursor* c = mnCmncsrSetSub(kind);
    if (c) makePlates(c, nullptr);
    return c;
}
MnCursor* mnCmncsrCreateDefault() { return mnCmncsrCreate(5); }
MnCursor* mnCmncsrCreateInWidget(int kind, Widget2D* parent) {
    if (!parent) return nullptr;
    MnCursor* c = mnCmncsrSetSub(kind);
    if (c) makePlates(c, parent);
    return c;
}
MnCursor* mnCmncsrCreateAtPart(int kind, const Layout2D* layout, uint32_t partId) {
    float r[4];
    // The part is looked up first, so a missing one creates no task or plates.
    if (!layout || !sprLayoutGetPartRect(layout, partId, r)) return nullptr;
    MnCursor* c = mnCmncsrCreate(kind);
    if (!c) return nullptr;
    const SprRect rect{r[0], r[1], r[2], r[3]};
    mnCmncsrSetRect(c, &rect);
    mnCmncsrSetDepth(c, sprLayoutGetPartZ(layout, partId));
    return c;
}

void mnCmncsrFree(MnCursor* c) {
    if (!c) return;
    // The plates are stored inside the task's work, so they must be freed before the task is
    // killed. The pointer is dead after this call.
    mnPlateFree(&c->plateA);
    mnPlateFree(&c->plateB);
    taskKill(c->task);  // the work goes with the task
}
void mnCmncsrShow(MnCursor* c, int visible) {
    if (!c) return;
    c->visible = uint8_t(visible);
    mnPlateShow(&c->plateA, visible);
    // Kind 0 held still keeps its second plate hidden. The stored visible flag lets
    // mnCmncsrSetMode bring it back when the animation resumes.
    if (!(c->kind == 0 && c->motion == MN_CURSOR_STILL)) mnPlateShow(&c->plateB, visible);
}
void mnCmncsrSetDepth(MnCursor* c, float z) {
    if (!c) return;
    mnPlateSetDepth(&c->plateA, z);
    mnPlateSetDepth(&c->plateB, z - 1.0f);
}
void mnCmncsrSetDrawLayer(MnCursor* c, int layer) {
    if (!c) return;
    mnPlateSetDrawLayer(&c->plateA, layer);
    mnPlateSetDrawLayer(&c->plateB, layer);
}

void mnCmncsrSetRect(MnCursor* c, const SprRect* rect) {
    if (!c || !rect) return;
    // MN_PLATE_UNBOUNDED passes through as it is; other negative sizes become 0.
    const float w = rect->w == MN_PLATE_UNBOUNDED || rect->w >= 0.0f ? rect->w : 0.0f;
    const float h = rect->h == MN_PLATE_UNBOUNDED || rect->h >= 0.0f ? rect->h : 0.0f;
    // Setting the same rectangle again does nothing, so a caller may do it every frame without
    // restarting kind 5's zoom.
    if (rect->x == c->x && rect->y == c->y && w == c->w && h == c->h) return;
    c->x = rect->x;
    c->y = rect->y;
    c->w = w;
    c->h = h;
    growByTable(c);
    // A changed rectangle starts the zoom again, and so does a move through mnCmncsrSetPos.
    if (c->kind == 5 && c->motion == MN_CURSOR_ANIMATED) c->counter = 0, c->phase = 0;
}
void mnCmncsrSetPos(MnCursor* c, float x, float y) {
    if (!c) return;
    const SprRect r{x, y, c->w, c->h};
    mnCmncsrSetRect(c, &r);
}
SprRect* mnCmncsrGetRect(const MnCursor* c, SprRect* out) {
    if (!c || !out) return nullptr;
    *out = SprRect{c->x, c->y, c->w, c->h};
    return out;
}

void mnCmncsrSetAlpha(MnCursor* c, uint8_t alpha) {
    if (!c) return;
    c->alphaScale = float(alpha) / 255.0f;
    // Kinds 2 and 7 have no alpha animation, so this is where their alpha is set. Kinds 3, 4 and 6
    // take up the new scale at their next animation step.
    if (c->kind == 0 || c->kind == 1 || c->kind == 2 || c->kind == 5)
        mnPlateSetAlpha(&c->plateA, uint8_t(std::trunc(255.0f * c->alphaScale)));
    else if (c->kind == 7)
        mnPlateSetAlpha(&c->plateA, uint8_t(std::trunc(76.0f * c->alphaScale)));
}

void mnCmncsrSetMode(MnCursor* c, int mode) {
    if (!c) return;
    const uint32_t m = uint32_t(mode < 0 ? 0 : mode > 2 ? 2 : mode);
    // Repeating the current mode must not reset the counter.
    if (m == c->motion) return;
    c->motion = m;
    switch (m) {
        case MN_CURSOR_ANIMATED:
            // Uses the stored flag rather than 1, so a hidden cursor is not revealed.
            if (c->kind == 0) mnPlateShow(&c->plateB, c->visible);
            if (c->kind == 3 || c->kind == 4) mnPlateSetKind(&c->plateA, mnCursorKinds[c->kind].plateA);
            break;
        // At counter 12 the wave of kind 8 is about -0.31, which holds it at alpha 210 (at full
        // scale) and about 3 of growth on each side.
        case MN_CURSOR_HELD: c->counter = c->kind == 8 ? kHeldCounter8 : 0; break;
        default:
            if (c->kind == 0) mnPlateShow(&c->plateB, 0);
            if (c->kind == 3 || c->kind == 4) mnPlateSetKind(&c->plateA, kStillPlate);
            // Skips the zoom: in phase 1 with counter 0 the plate rests exactly on the rectangle.
            if (c->kind == 5) c->phase = 1;
            c->counter = c->kind == 8 ? kHeldCounter8 : 0;
            break;
    }
}
