/*
 * Creates blinking arrows from one shared layout definition, either as free layouts, inside a
 * widget, or as a pair of arrows with two glyph labels. Creation goes through mnArrowDefFind,
 * which keeps the definition once found, and gives null while there is none. The arrow's kind
 * selects the layout's sequence. The blink is shared by deriving the step from the task frame
 * count instead of from each arrow's own start. In a pair the root carries the screen position,
 * while the panel below it carries depth, layer and visibility for the four parts.
 */
#include "ui/arrow.h"

#include <initializer_list>

#include "runtime/memory.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {
constexpr uint8_t kPlaying = 2;
constexpr char kTextEscape = 0x11;  ///< the glyph-code escape of a text
// Glyph codes of the pair's labels: vertical pairs, then horizontal ones.
constexpr char kGlyphs[2][2][4] = {{{kTextEscape, 'j', 'g', 0}, {kTextEscape, 'j', 'h', 0}},
                                   {{kTextEscape, 'j', 'i', 0}, {kTextEscape, 'j', 'j', 0}}};
constexpr int kGlyphFont[2] = {33, 23};  ///< pair kinds 0 and 1, then 2 and 3

LayoutDef* gDef;
bool gLooked;

// A kind outside 0..3 falls back to 0, whereas mnArrowPairCreate clamps to the nearest: 7 gives
// kind 0 here and pair kind 3 there.
int arrowKind(int kind) { return kind >= 0 && kind < MN_ARROW_KINDS ? kind : 0; }

Layout2D* arrowOf(const Widget2D* w) { return w ? w->layout : nullptr; }

// Places the parts relative to the root, so a later move touches the root's rect alone. Arrow A
// sits at the origin and B at the far end: (120, 0) for a horizontal pair 120 wide, (0, 16) for a
// vertical one.
void layOut(MnArrowPair* p) {
    const bool horizontal = p->kind & 1;
    const float a[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float b[4] = {horizontal ? p->w : 0.0f, horizontal ? 0.0f : p->h, 0.0f, 0.0f};
    sprWidgetSetRect(p->arrowA, a, nullptr);
    sprWidgetSetRect(p->arrowB, b, nullptr);
    const float ga[4] = {0.0f, 0.0f, p->w, p->h};
    sprWidgetSetRect(p->glyphA, ga, nullptr);
    sprWidgetSetRect(p->glyphB, ga, nullptr);
    const float root[4] = {p->x, p->y, 0.0f, 0.0f};
    sprWidgetSetRect(p->root, root, nullptr);
}

void inPhase(MnArrowPair* p) {
    mnArrowInPhase(arrowOf(p->arrowA));
    mnArrowInPhase(arrowOf(p->arrowB));
}
}  // namespace

LayoutDef* mnArrowDefFind() {
    if (!gLooked) {
        gDef = sprLayoutDefFind(MN_ARROW_DEF);
        gLooked = gDef != nullptr;  // a later start-up may find it loaded
    }
    return gDef;
}
// Acts on the kept definition without looking it up, so it does nothing before the first
// successful find or after mnArrowReset.
void mnArrowDefDestroyInstances() {
    if (gDef) sprLayoutDestroyInstancesOf(gDef);
}

// On frame 100 the step is 100 mod 46 = 8, whichever frame the arrow was created on. Null and
// arrows that are not playing are left as they are.
void mnArrowInPhase(Layout2D* arrow) {
    if (arrow && sprLayoutGetPlayState(arrow) == kPlaying)
        sprLayoutSetStep(arrow, int(taskFrameCountGet() % MN_ARROW_BLINK));
}

// The new arrow plays from step 0; joining the common blink takes a call of mnArrowInPhase.
Layout2D* mnArrowCreate(int kind) {
    LayoutDef* def = mnArrowDefFind();
    if (!def) return nullptr;
    Layout2D* l = sprLayoutCreate(def);
    sprLayoutSetSequence(l, arrowKind(kind));
    sprLayoutSetStep(l, 0);
    sprLayoutSetPlayState(l, kPlaying);
    sprLayoutSetZ(l, 0.0f);
    sprLayoutSetVisible(l, 1);
    return l;
}
Layout2D* mnArrowCreateAt(int kind, const float position[2]) {
    Layout2D* l = mnArrowCreate(kind);
    if (l && position) {
        const float p[4] = {position[0], position[1], 0.0f, 1.0f};
        sprLayoutSetPosition(l, p);
    }
    return l;
}
// Uses the part rect's first two values as the position and gives null when the part has no rect.
// The part's z is set last because mnArrowCreate has put the arrow at 0.
Layout2D* mnArrowCreateAtAnchor(int kind, const Layout2D* layout, uint32_t partId) {
    float r[4];
    if (!sprLayoutGetPartRect(layout, partId, r)) return nullptr;
    Layout2D* l = mnArrowCreateAt(kind, r);
    sprLayoutSetZ(l, sprLayoutGetPartZ(layout, partId));
    return l;
}
Widget2D* mnArrowCreateInWidget(Widget2D* parent, int kind) {
    LayoutDef* def = mnArrowDefFind();
    if (!def) return nullptr;
    Widget2D* w = sprLayoutBoxCreate(parent, def);
    if (!w) return nullptr;
    sprLayoutSetSequence(w->layout, arrowKind(kind));
    sprLayoutSetStep(w->layout, 0);
    sprLayoutSetPlayState(w->layout, kPlaying);
    sprWidgetSetVisible(w, 1);
    return w;
}

// Reads x, y and width from rect; rect[3] is ignored, as the height is fixed. Gives null without a
// rect, the definition or memory.
MnArrowPair* mnArrowPairCreate(int kind, const float rect[4]) {
    if (!rect || !mnArrowDefFind()) return nullptr;
    auto* p = static_cast<MnArrowPair*>(memCalloc(1, sizeof(MnArrowPair)));
    if (!p) return nullptr;
    p->kind = uint32_t(kind < 0 ? 0 : kind > 3 ? 3 : kind);
    p->x = rect[0];
    p->y = rect[1];
    p->w = rect[2];
    p->h = MN_ARROW_PAIR_HEIGHT;
    // The low bit of the kind is the direction and the next bit the font: kind 3 is horizontal
    // with font 23, kind 0 vertical with font 33.
    const bool horizontal = p->kind & 1;
    p->root = sprWidgetCreateRoot();
    p->panel = sprPanelCreate(p->root);
    p->arrowA = mnArrowCreateInWidget(p->panel, horizontal ? 2 : 0);
    p->arrowB = mnArrowCreateInWidget(p->panel, horizontal ? 3 : 1);
    const float margins[2] = {0.0f, 0.0f};
    const int font = kGlyphFont[p->kind >> 1];
    p->glyphA = sprLabelCreate(p->panel, font, margins, kGlyphs[horizontal][0]);
    p->glyphB = sprLabelCreate(p->panel, font, margins, kGlyphs[horizontal][1]);
    // Both labels fill the same rect, so their alignment is what sets them apart.
    sprLabelSetAlignH(p->glyphA, 0);
    sprLabelSetAlignH(p->glyphB, 2);
    // The arrows are left out, as mnArrowCreateInWidget has already shown them.
    for (Widget2D* w : {p->root, p->panel, p->glyphA, p->glyphB}) sprWidgetSetVisible(w, 1);
    layOut(p);
    inPhase(p);
    return p;
}

// The widgets go first, since p holds the pointer to their root.
void mnArrowPairFree(MnArrowPair* p) {
    if (!p) return;
    sprWidgetDestroyRoot(p->root);
    memFree(p);
}
// The depth goes to the panel, not the root, where mnArrowPairSetDepth writes it and
// mnArrowPairGetPos reads it back.
void mnArrowPairSetPos(MnArrowPair* p, const float pos[3]) {
    if (!p || !pos) return;
    p->x = pos[0];
    p->y = pos[1];
    const float r[4] = {pos[0], pos[1], 0.0f, 0.0f};
    sprWidgetSetRect(p->root, r, nullptr);
    sprWidgetSetZ(p->panel, pos[2]);
}
void mnArrowPairSetDepth(MnArrowPair* p, float z) {
    if (p) sprWidgetSetZ(p->panel, z);
}
void mnArrowPairSetDrawLayer(MnArrowPair* p, int layer) {
    if (p) sprWidgetSetLayer(p->panel, layer);
}
// Showing puts the arrows back on the common step; an arrow hidden by mnArrowPairShowArrow keeps
// its own flag.
void mnArrowPairShow(MnArrowPair* p, int visible) {
    if (!p) return;
    sprWidgetSetVisible(p->panel, visible);
    if (visible) inPhase(p);
}
void mnArrowPairShowArrow(MnArrowPair* p, int which, int visible) {
    if (!p || which < 0 || which > 1) return;
    Widget2D* w = which ? p->arrowB : p->arrowA;
    sprWidgetSetVisible(w, visible);
    if (visible) mnArrowInPhase(arrowOf(w));
}
void mnArrowPairShowGlyph(MnArrowPair* p, int which, int visible) {
    if (p && which >= 0 && which <= 1) sprWidgetSetVisible(which ? p->glyphB : p->glyphA, visible);
}
void mnArrowPairSetAlpha(MnArrowPair* p, uint8_t alpha) {
    if (!p) return;
    sprLabelSetAlpha(p->glyphA, alpha);
    sprLabelSetAlpha(p->glyphB, alpha);
    sprLayoutSetFade(arrowOf(p->arrowA), alpha);
    sprLayoutSetFade(arrowOf(p->arrowB), alpha);
}
// State 0 also rewinds to step 0. Other states keep the step, so a pair set playing again is in
// phase only after it is next shown.
void mnArrowPairSetPlay(MnArrowPair* p, int playState) {
    if (!p) return;
    for (Widget2D* w : {p->arrowA, p->arrowB}) {
        sprLayoutSetPlayState(arrowOf(w), uint8_t(playState));
        if (playState == 0) sprLayoutSetStep(arrowOf(w), 0);
    }
}
void mnArrowPairGetPos(const MnArrowPair* p, float out[4]) {
    if (!p || !out) return;
    out[0] = p->x;
    out[1] = p->y;
    out[2] = sprWidgetGetZ(p->panel);
    out[3] = 0.0f;
}

// Only forgets the pointer; arrows still alive must be destroyed before, while the definition is
// known.
void mnArrowReset() {
    gDef = nullptr;
    gLooked = false;
}
