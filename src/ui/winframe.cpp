/*
 * Fits a bordered frame around its content and animates it between a small origin rectangle and
 * its full size, or fades it in place. The setters mostly just store values; mnFrameLayout turns
 * them into the full and origin rectangles, so it runs after them and before an opening or
 * closing. The open and close calls all go through animate, which advances one step per call
 * through a shared counter and returns 1 on the step that finishes. The rectangle it interpolates
 * drives the root widget, the frame and the fill together, while the backdrop sprite lives in its
 * own group and only changes alpha.
 */
#include "ui/winframe.h"

#include <cmath>

#include "ui/texreg.h"
#include "ui/widget.h"

// Indexed by style. The border is the distance from the frame's edge to its content, the fill
// offset the distance from that edge to the filled area.
const MnFrameStyle mnFrameStyles[MN_FRAME_STYLES] = {
    {17, 20, 9, 9, {115, 126, 131, 255}},
    {20, 20, 7, 7, {51, 71, 75, 255}},
    {8, 8, 0, 0, {0, 0, 0, 0}},  // no fill
};

namespace {
constexpr uint32_t kTexture = 20000;
constexpr uint16_t kFillTexel[2] = {121, 125};      ///< a plain texel of the menu parts
constexpr uint16_t kBackdropTexel[2] = {125, 125};
constexpr float kFadeInset = 5.0f;  ///< style 0 fades in from 5 further left and 10 wider
constexpr float kBarInset = 17.0f, kBarTop = 9.0f, kBarWidth = 8.0f;

float atLeast(float v, float least) { return v < least ? least : v; }
const MnFrameStyle& styleOf(const MnWindowFrame* f) { return mnFrameStyles[f->style]; }

// Points the sprite at a single texel, so stretching it over any size gives a flat area tinted by
// the sprite's colour.
void texel(Sprite2D* s, const uint16_t t[2]) {
    const SprUvRect r{t[0], t[1], 1, 1};
    sprSetTexture(s, sprTexFind(kTexture));
    sprSetUvRect(s, &r);
}

// Content fitted into the rectangle by the alignment, the full rectangle
// around it and the origin rectangle derived from that.
void fit(MnWindowFrame* f) {
    // With the default rectangle and style 0 the inner area is 320 x 328 at (-160, -164). Content
    // of 100 x 50 with alignment 1 lands at (-50, -25), giving a full rectangle of (-67, -45, 134,
    // 90) and, for origin 1, an origin rectangle of (-17, -20, 34, 40).
    const MnFrameStyle& st = styleOf(f);
    const float bx = st.borderX, by = st.borderY;
    const float ax = f->rect.x + bx, ay = f->rect.y + by, aw = f->rect.w - 2 * bx, ah = f->rect.h - 2 * by;
    const float ww = f->contentWanted[0] < 0.0f ? 0.0f : f->contentWanted[0];
    const float wh = f->contentWanted[1] < 0.0f ? 0.0f : f->contentWanted[1];
    float uw = ww < aw ? ww : aw, uh = wh < ah ? wh : ah;
    // Horizontal and vertical placing by alignment: 0 start, 1 centre, 2 end, 3 the whole area.
    static const uint8_t kH[MN_FRAME_ALIGNS] = {3, 1, 1, 1, 0, 2, 0, 0, 3, 3, 3};
    static const uint8_t kV[MN_FRAME_ALIGNS] = {3, 1, 0, 2, 1, 1, 0, 2, 1, 0, 2};
    auto place = [](uint8_t how, float a, float size, float& used) {
        // Case 3 overwrites the used size through the reference, so uw and uh are final only after
        // both place calls.
        if (how == 3) {
            used = size;
            return a;
        }
        return how == 0 ? a : how == 1 ? a + (size - used) / 2.0f : a + size - used;
    };
    const float cx = place(kH[f->align], ax, aw, uw);
    const float cy = place(kV[f->align], ay, ah, uh);
    f->contentPos[0] = cx;
    f->contentPos[1] = cy;
    f->contentSize[0] = uw;
    f->contentSize[1] = uh;
    f->fullRect = SprRect{cx - bx, cy - by, uw + 2 * bx, uh + 2 * by};
    const SprRect& F = f->fullRect;
    // The smallest frame: borders with no content between them. Origins 1 to 5 use it whole, at
    // the centre or a corner; 6 to 8 are strips of full width and 9 to 11 strips of full height.
    const float sw = 2 * bx, sh = 2 * by;
    switch (f->origin) {
        case 0: break;  // the rectangle set by hand
        case 1: f->originRect = {F.x + (F.w - sw) / 2, F.y + (F.h - sh) / 2, sw, sh}; break;
        case 2: f->originRect = {F.x, F.y, sw, sh}; break;
        case 3: f->originRect = {F.x, F.y + F.h - sh, sw, sh}; break;
        case 4: f->originRect = {F.x + F.w - sw, F.y, sw, sh}; break;
        case 5: f->originRect = {F.x + F.w - sw, F.y + F.h - sh, sw, sh}; break;
        case 6: f->originRect = {F.x, F.y, F.w, sh}; break;
        case 7: f->originRect = {F.x, F.y + (F.h - sh) / 2, F.w, sh}; break;
        case 8: f->originRect = {F.x, F.y + F.h - sh, F.w, sh}; break;
        case 9: f->originRect = {F.x, F.y, sw, F.h}; break;
        case 10: f->originRect = {F.x + (F.w - sw) / 2, F.y, sw, F.h}; break;
        default: f->originRect = {F.x + F.w - sw, F.y, sw, F.h}; break;
    }
    // Matters for origin 0, where a rectangle set under a style with thinner borders may be too
    // small for the current one.
    f->originRect.w = atLeast(f->originRect.w, sw);
    f->originRect.h = atLeast(f->originRect.h, sh);
}

// The root carries only the position and the frame sits at its 0, 0, so moving the root moves
// everything. At style 0's smallest size, 34 x 40, the fill is 16 x 22; the clamp keeps it from
// turning negative.
void placeWidgets(MnWindowFrame* f) {
    const SprRect& s = f->shownRect;
    const float root[4] = {s.x, s.y, 0.0f, 0.0f};
    sprWidgetSetRect(f->root, root, nullptr);
    const float frame[4] = {0.0f, 0.0f, s.w, s.h};
    sprWidgetSetRect(f->frameWidget, frame, nullptr);
    const MnFrameStyle& st = styleOf(f);
    const SprRect fill{st.fillX, st.fillY, atLeast(s.w - 2 * st.fillX, 0), atLeast(s.h - 2 * st.fillY, 0)};
    sprSetCornerPositions(f->fill, &fill);
}

void applyStyle(MnWindowFrame* f) {
    sprWindowSetStyle(f->frameWidget, f->style);
    const MnFrameStyle& st = styleOf(f);
    sprSetColour(f->fill, st.fill);
    sprWidgetSetVisible(f->fillBox, f->style != 2);
}

// Goes from rectangle a to b, with a1 to a2 as the frame's alpha and b1 to b2 as the backdrop's.
// The counter is shared by all four animations, so one should run until it returns 1 before
// another starts; otherwise the next carries on from the same step.
int animate(MnWindowFrame* f, const SprRect& a, const SprRect& b, float a1, float a2, float b1, float b2,
            bool opening) {
    if (!f) return 1;
    if (f->instant) {
        // Jumps to the last step, so a single call reaches the end values and the final state,
        // even from the middle of an animation.
        f->counter = MN_FRAME_STEPS;
    } else {
        if (f->counter == 0) {
            f->state = opening ? MN_FRAME_OPENING : MN_FRAME_CLOSING;
            sprWidgetSetVisible(f->frameWidget, 1);
        }
        f->counter++;
    }
    // The counter is already advanced here, so t runs from 0.1 to 1.0 and the start values
    // themselves are never shown. A fade in begins at alpha 25 (25.5 truncated).
    const float t = float(f->counter) * 0.1f;
    f->shownRect = SprRect{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t};
    placeWidgets(f);
    const uint8_t alpha = uint8_t(std::trunc(a1 + (a2 - a1) * t));
    sprWindowSetAlpha(f->frameWidget, alpha);
    // The fill fades out towards the bottom.
    sprSetCornerAlpha(f->fill, 0, alpha);
    sprSetCornerAlpha(f->fill, 1, alpha);
    sprSetCornerAlpha(f->fill, 2, 0);
    sprSetCornerAlpha(f->fill, 3, 0);
    f->fillAlpha = alpha;
    sprSetAlpha(f->backdrop, uint8_t(std::trunc(b1 + (b2 - b1) * t)));
    if (f->counter < MN_FRAME_STEPS) return 0;
    f->state = opening ? MN_FRAME_OPEN : MN_FRAME_CLOSED;
    // A closing frame stays visible through its steps and is hidden only here. Clearing the
    // counter lets the next call begin a new animation.
    sprWidgetSetVisible(f->frameWidget, opening ? 1 : 0);
    f->counter = 0;
    return 1;
}
}  // namespace

// Overwrites whatever f held without releasing it, so a frame already in use goes through
// mnFrameFree first.
void mnFrameInit(MnWindowFrame* f) {
    if (!f) return;
    *f = MnWindowFrame{};
    f->backdropGroup = sprGroupCreate();
    sprGroupSetMode(f->backdropGroup, SPR_MODE_TEXTURED);
    f->backdrop = sprGroupAddSprite(f->backdropGroup);
    // Covers -256 to 256 by -224 to 224, centred on the coordinate origin. Its alpha starts at 0
    // and is raised by the opening.
    const float at[4] = {-256.0f, -224.0f, 0.0f, 0.0f};
    const SprRect screen{0.0f, 0.0f, 512.0f, 448.0f};
    const uint8_t black[4] = {0, 0, 0, 0};
    sprSetPosition(f->backdrop, at);
    sprSetCornerPositions(f->backdrop, &screen);
    texel(f->backdrop, kBackdropTexel);
    sprSetColour(f->backdrop, black);
    f->root = sprWidgetCreateRoot();
    f->frameWidget = sprWindowCreate(f->root);
    sprWidgetSetVisible(f->frameWidget, 0);
    f->fillBox = sprSpriteBoxCreate(f->frameWidget);
    sprSpriteBoxSetGroupMode(f->fillBox, SPR_MODE_TEXTURED | SPR_MODE_CORNER_COLOURS);
    f->fill = sprSpriteBoxAddSprite(f->fillBox);
    texel(f->fill, kFillTexel);
    f->state = MN_FRAME_OPEN;
    f->origin = 1;
    f->align = 1;
    f->rect = MN_FRAME_DEFAULT_RECT;
    // Unbounded content is cut to the inner area by fit, so the full rectangle starts out equal to
    // the default one.
    f->contentWanted[0] = f->contentWanted[1] = WIDGET_UNBOUNDED;
    applyStyle(f);
    fit(f);
    f->shownRect = f->originRect;
}

void mnFrameFree(MnWindowFrame* f) {
    if (!f) return;
    if (f->root) sprWidgetDestroyRoot(f->root);
    // The backdrop group is not part of the widget tree and needs its own release. Clearing the
    // struct afterwards makes a second call harmless.
    if (f->backdropGroup) sprGroupDestroy(f->backdropGroup);
    *f = MnWindowFrame{};
}
void mnFrameSetDepth(MnWindowFrame* f, float z) {
    if (!f) return;
    sprGroupSetZ(f->backdropGroup, z);
    sprWidgetSetZ(f->root, z);
    sprWidgetSetZ(f->frameWidget, z);
}
float mnFrameGetDepth(const MnWindowFrame* f) { return f && f->frameWidget ? sprWidgetGetZ(f->frameWidget) : 0.0f; }
void mnFrameSetDrawLayer(MnWindowFrame* f, int layer) {
    if (!f) return;
    sprGroupSetLayer(f->backdropGroup, layer);
    sprWidgetSetLayer(f->frameWidget, layer);
}
// Switches the root and the backdrop group, leaving the frame widget's own visibility to animate.
void mnFrameShow(MnWindowFrame* f, int visible) {
    if (!f) return;
    sprGroupSetVisible(f->backdropGroup, visible);
    sprWidgetSetVisible(f->root, visible);
}
void mnFrameShowBackdrop(MnWindowFrame* f, int visible) {
    if (f) sprSetVisible(f->backdrop, visible);
}
void mnFrameSetInstant(MnWindowFrame* f, int on) {
    if (f) f->instant = uint8_t(on != 0);
}
// Clamping keeps the style a valid index for styleOf. The widgets and rectangles follow at the
// next mnFrameLayout, but the minimum sizes and border offsets of the functions below use the new
// style at once.
void mnFrameSetStyle(MnWindowFrame* f, int n) {
    if (f) f->style = uint8_t(n < 0 ? 0 : n >= MN_FRAME_STYLES ? MN_FRAME_STYLES - 1 : n);
}
void mnFrameSetOrigin(MnWindowFrame* f, int n) {
    if (f) f->origin = uint8_t(n < 0 ? 0 : n >= MN_FRAME_ORIGINS ? MN_FRAME_ORIGINS - 1 : n);
}
void mnFrameSetAlign(MnWindowFrame* f, int n) {
    if (f) f->align = uint8_t(n < 0 ? 0 : n >= MN_FRAME_ALIGNS ? MN_FRAME_ALIGNS - 1 : n);
}
int mnFrameGetStyle(const MnWindowFrame* f) { return f ? f->style : -1; }
// The minimum comes from the style set at this moment, so the style is chosen first.
void mnFrameSetRect(MnWindowFrame* f, const SprRect* r) {
    if (!f || !r) return;
    const MnFrameStyle& st = styleOf(f);
    f->rect = SprRect{r->x, r->y, atLeast(r->w, 2 * st.borderX), atLeast(r->h, 2 * st.borderY)};
}
void mnFrameSetOriginRect(MnWindowFrame* f, const SprRect* r) {
    if (!f || !r) return;
    const MnFrameStyle& st = styleOf(f);
    f->originRect = SprRect{r->x, r->y, atLeast(r->w, 2 * st.borderX), atLeast(r->h, 2 * st.borderY)};
    // Origin 0 makes fit keep this rectangle instead of deriving one.
    f->origin = 0;
}
void mnFrameSetContentSize(MnWindowFrame* f, const float size[2]) {
    if (!f || !size) return;
    // Negative sizes and NaN become 0; too large a size is kept here and cut down in fit, which is
    // how overflow can be detected.
    for (int i = 0; i < 2; i++) f->contentWanted[i] = size[i] == WIDGET_UNBOUNDED || size[i] >= 0.0f ? size[i] : 0.0f;
}
void mnFrameLayout(MnWindowFrame* f) {
    if (!f) return;
    applyStyle(f);
    fit(f);
    // Puts the frame back at its origin rectangle, so a frame laid out while open shrinks to it
    // until an animation step moves it.
    f->shownRect = f->originRect;
    placeWidgets(f);
}

int mnFrameOpenGrow(MnWindowFrame* f) {
    return f ? animate(f, f->originRect, f->fullRect, 255, 255, 0, MN_FRAME_BACKDROP_ALPHA, true) : 1;
}
int mnFrameCloseShrink(MnWindowFrame* f) {
    return f ? animate(f, f->fullRect, f->originRect, 255, 255, MN_FRAME_BACKDROP_ALPHA, 0, false) : 1;
}
int mnFrameOpenFade(MnWindowFrame* f) {
    if (!f) return 1;
    SprRect from = f->fullRect;
    // With the default rectangle the first step shows x = -181.5 and width 363, closing in on -177
    // and 354.
    if (f->style == 0) from.x -= kFadeInset, from.w += 2 * kFadeInset;
    return animate(f, from, f->fullRect, 0, 255, 0, MN_FRAME_BACKDROP_ALPHA, true);
}
int mnFrameCloseFade(MnWindowFrame* f) {
    return f ? animate(f, f->fullRect, f->fullRect, 255, 0, MN_FRAME_BACKDROP_ALPHA, 0, false) : 1;
}

SprRect* mnDlgFrameGetRect(const MnWindowFrame* f, SprRect* out) {
    if (!f || !out) return nullptr;
    *out = f->rect;
    return out;
}
SprRect* mnFrameGetShownRect(const MnWindowFrame* f, SprRect* out) {
    if (!f || !out) return nullptr;
    *out = f->shownRect;
    return out;
}
// The local position is just the border, as the full rectangle starts one border before the
// content. Both forms describe the last layout, not the animated rectangle.
SprRect* mnFrameGetContentRect(const MnWindowFrame* f, int local, SprRect* out) {
    if (!f || !out) return nullptr;
    const MnFrameStyle& st = styleOf(f);
    *out = local ? SprRect{st.borderX, st.borderY, f->contentSize[0], f->contentSize[1]}
                 : SprRect{f->contentPos[0], f->contentPos[1], f->contentSize[0], f->contentSize[1]};
    return out;
}
// Follows the shown rectangle, so it moves during an animation. A shown width of 354 and height of
// 368 give a local (337, 9, 8, 350).
SprRect* mnFrameGetBarRect(const MnWindowFrame* f, int local, SprRect* out) {
    if (!f || !out) return nullptr;
    const SprRect& s = f->shownRect;
    *out = SprRect{s.w - kBarInset, kBarTop, kBarWidth, s.h - 2 * kBarTop};
    if (!local) out->x += s.x, out->y += s.y;
    return out;
}
// Computed from the set rectangle, so it needs no layout first.
float* mnFrameGetMaxContent(const MnWindowFrame* f, float out[2]) {
    if (!f || !out) return nullptr;
    const MnFrameStyle& st = styleOf(f);
    out[0] = f->rect.w - 2 * st.borderX;
    out[1] = f->rect.h - 2 * st.borderY;
    return out;
}
float mnFrameGetWantedHeight(const MnWindowFrame* f) { return f ? f->contentWanted[1] : 0.0f; }
// Compares heights only, and contentSize is as of the last layout. An unbounded wanted height
// counts as overflowing.
int mnFrameIsOverflowing(const MnWindowFrame* f) { return f && f->contentSize[1] < f->contentWanted[1] ? 1 : 0; }
int mnFrameGetFillAlpha(const MnWindowFrame* f) { return f ? f->fillAlpha : 0; }
// Reports the root's visibility, which a finished closing leaves unchanged; the open or closed
// state is separate.
int mnFrameIsShown(const MnWindowFrame* f) { return f && f->root ? f->root->visible : 0; }
