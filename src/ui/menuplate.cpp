/*
 * Draws resizable plates from one small texture patch, mirrored and stretched over one, three or
 * nine slices. A plate owns either a sprite group or a sprite box under a parent widget, and a
 * flag kept beside its kind number tells the functions which one to drive. Creation makes the
 * container and slices, then the rectangle code places them; resizing only moves slices, while
 * changing the kind rebuilds everything. Kind 0 marks a plate that isn't built, on which the
 * setters do nothing.
 */
#include "ui/menuplate.h"

#include "ui/texreg.h"
#include "ui/widget.h"

// Indexed directly by kind, with row 0 unused because kind 0 means no plate. In each row the fifth
// value is the third plus the first, and the sixth the fourth plus the second, as in 62 + 7 = 69
// for kind 2.
const MnPlateKind mnPlateKinds[MN_PLATE_KINDS + 1] = {
    {0, 0, 0, 0, 0, 0},
    {1, 7, 71, 24, 72, 31},     {7, 7, 62, 24, 69, 31},     {9, 9, 84, 24, 93, 33},
    {9, 9, 95, 24, 104, 33},    {8, 8, 74, 24, 82, 32},     {12, 12, 2, 24, 14, 36},
    {12, 12, 17, 24, 29, 36},   {12, 12, 32, 24, 44, 36},   {14, 14, 25, 39, 39, 53},
    {6, 6, 116, 24, 122, 30},   {10, 10, 95, 3, 105, 13},   {12, 12, 47, 24, 59, 36},
    {1, 1, 121, 125, 122, 126}, {11, 11, 41, 39, 52, 50},
};

namespace {
// Corner points of the patch: 0 (uL, vT), 1 (uR, vT), 2 (uL, vB), 3 (uR, vB);
// each slice takes four of them for its top-left, top-right, bottom-left and
// bottom-right texture corners, mirroring the one patch into every corner.
constexpr uint8_t kNine[9][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}, {1, 1, 3, 3},
                                 {3, 3, 1, 1}, {2, 3, 2, 3}, {3, 2, 3, 2}, {3, 3, 3, 3}};
// Top, bottom (the top flipped), then a middle that reads the patch's vB edge at both ends, so it
// can stretch in height without distortion.
constexpr uint8_t kThree[3][4] = {{0, 1, 2, 3}, {2, 3, 0, 1}, {2, 3, 2, 3}};
constexpr int kOneSliceKind = 13, kThreeSliceKind = 1;

// Gives 0 for a null or unbuilt plate, so it serves as the guard to run before widgetMode, which
// reads the plate unchecked.
int kindOf(const MnPlate* p) { return p ? int(p->kind & MN_PLATE_KIND_MASK) : 0; }
bool widgetMode(const MnPlate* p) { return (p->kind & MN_PLATE_WIDGET) != 0; }
uint32_t partsOf(int kind) { return kind == kOneSliceKind ? 1u : kind == kThreeSliceKind ? 3u : 9u; }

SpriteGroup* groupOf(const MnPlate* p) { return widgetMode(p) ? (p->box ? p->box->group : nullptr) : p->group; }
Sprite2D* sliceAt(const MnPlate* p, int n) {
    SpriteGroup* g = groupOf(p);
    return g ? sprGroupGetSprite(g, n) : nullptr;
}

void placeSlice(Sprite2D* s, float x, float y, float w, float h) {
    const float at[4] = {x, y, 0.0f, 0.0f};
    const SprRect r{0.0f, 0.0f, w, h};
    sprSetPosition(s, at);
    sprSetCornerPositions(s, &r);
}

// Expects a cleared plate and a kind already checked against the table. The kind is stored first
// because mnPlateSetRect, called at the end, ignores a plate of kind 0.
void build(MnPlate* p, uint32_t groupMode, int kind, Widget2D* parent) {
    const MnPlateKind& k = mnPlateKinds[kind];
    p->kind = uint32_t(kind) | (parent ? MN_PLATE_WIDGET : 0u);
    p->parts = partsOf(kind);
    // Any mode other than 3 becomes 1.
    p->groupMode = groupMode == 3 ? 3u : 1u;
    p->parent = parent;
    if (parent) {
        p->box = sprSpriteBoxCreate(parent);
        sprSpriteBoxSetGroupMode(p->box, p->groupMode);
        sprWidgetSetVisible(p->box, 1);
    } else {
        p->group = sprGroupCreate();
        sprGroupSetMode(p->group, p->groupMode);
        sprGroupSetVisible(p->group, 1);
    }
    const uint16_t pts[4][2] = {{k.uL, k.vT}, {k.uR, k.vT}, {k.uL, k.vB}, {k.uR, k.vB}};
    TexEntry* tex = sprTexFind(MN_PLATE_TEXTURE);
    for (uint32_t i = 0; i < p->parts; i++) {
        // Slices are added in table order, since mnPlateSetRect later finds them by index.
        Sprite2D* s = parent ? sprSpriteBoxAddSprite(p->box) : sprGroupAddSprite(p->group);
        if (!s) continue;
        // A one-slice plate takes kNine[0], the patch unmirrored. Slice 1 takes points 1, 0, 3, 2,
        // which swaps left and right for the top-right corner; slice 8 takes point 3 four times,
        // so the centre has no texture gradient.
        const uint8_t* take = p->parts == 3 ? kThree[i] : kNine[i];
        const uint16_t uv[4][2] = {{pts[take[0]][0], pts[take[0]][1]}, {pts[take[1]][0], pts[take[1]][1]},
                                   {pts[take[2]][0], pts[take[2]][1]}, {pts[take[3]][0], pts[take[3]][1]}};
        sprSetTexture(s, tex);
        sprSetUvCorners(s, uv);
        placeSlice(s, 0.0f, 0.0f, k.cw, k.ch);
        sprSetVisible(s, 1);
    }
    // Starts at the smallest size, two corners each way: 14 by 14 for kind 2.
    const SprRect r{0.0f, 0.0f, 2.0f * k.cw, 2.0f * k.ch};
    mnPlateSetRect(p, &r);
}

void destroyContainer(MnPlate* p) {
    if (p->box) sprWidgetDestroy(p->box);
    if (p->group) sprGroupDestroy(p->group);
    p->box = nullptr;
    p->group = nullptr;
}
}  // namespace

// Does nothing on a plate already built, so the struct must start zeroed and be freed before it is
// created again.
void mnPlateCreate(MnPlate* plate, uint32_t groupMode, int kind) {
    if (!plate || plate->kind || kind < 1 || kind > MN_PLATE_KINDS) return;
    build(plate, groupMode, kind, nullptr);
}
void mnPlateCreateInWidget(MnPlate* plate, uint32_t groupMode, int kind, Widget2D* parent) {
    // A null parent is refused here because build would take it as a request for a plate with its
    // own group.
    if (!plate || !parent || plate->kind || kind < 1 || kind > MN_PLATE_KINDS) return;
    build(plate, groupMode, kind, parent);
}
void mnPlateFree(MnPlate* plate) {
    if (!plate || !plate->kind) return;
    destroyContainer(plate);
    *plate = MnPlate{};
}

void mnPlateShow(MnPlate* plate, int visible) {
    if (!kindOf(plate)) return;
    if (widgetMode(plate)) sprWidgetSetVisible(plate->box, visible);
    else sprGroupSetVisible(plate->group, visible);
}
void mnPlateSetColour(MnPlate* plate, const uint8_t rgba[4]) {
    if (!kindOf(plate)) return;
    sprGroupSetColour(groupOf(plate), rgba);
}
void mnPlateSetAlpha(MnPlate* plate, uint8_t alpha) {
    if (!kindOf(plate)) return;
    sprGroupSetAlpha(groupOf(plate), alpha);
}
// Depth, like the draw layer below, is set only on a plate with its own group; one in a widget
// ignores the call.
void mnPlateSetDepth(MnPlate* plate, float z) {
    if (kindOf(plate) && !widgetMode(plate)) sprGroupSetZ(plate->group, z);
}
void mnPlateSetDrawLayer(MnPlate* plate, int layer) {
    if (kindOf(plate) && !widgetMode(plate)) sprGroupSetLayer(plate->group, layer);
}
void mnPlateSetPos(MnPlate* plate, float x, float y) {
    if (!kindOf(plate)) return;
    plate->x = x;
    plate->y = y;
    if (widgetMode(plate)) {
        // The widget takes position and size together, so the stored size goes along with the new
        // position.
        const float r[4] = {x, y, plate->w, plate->h};
        sprWidgetSetRect(plate->box, r, nullptr);
        return;
    }
    float p[4];
    // Reads the position back first so that its other two components survive the move.
    sprGroupGetPosition(plate->group, p);
    p[0] = x;
    p[1] = y;
    sprGroupSetPosition(plate->group, p);
}

// Raises a size below two corners to that minimum, so the stretched slices never get a negative
// length. Kind 2 asked for 10 by 50 becomes 14 by 50, with middle slices 0 wide.
void mnPlateSetRect(MnPlate* plate, const SprRect* rect) {
    const int kind = kindOf(plate);
    if (!kind || !rect) return;
    const MnPlateKind& k = mnPlateKinds[kind];
    const float cw = k.cw, ch = k.ch;
    // The largest float stands for "unbounded" and is kept as it is.
    const float w = rect->w == MN_PLATE_UNBOUNDED || rect->w >= 2 * cw ? rect->w : 2 * cw;
    const float h = rect->h == MN_PLATE_UNBOUNDED || rect->h >= 2 * ch ? rect->h : 2 * ch;
    plate->w = w;
    plate->h = h;
    // Must follow the storing of w and h, which mnPlateSetPos passes on to a widget.
    mnPlateSetPos(plate, rect->x, rect->y);
    if (plate->parts == 1) {
        placeSlice(sliceAt(plate, 0), 0, 0, w, h);
    } else if (plate->parts == 3) {
        placeSlice(sliceAt(plate, 0), 0, 0, w, ch);
        placeSlice(sliceAt(plate, 1), 0, h - ch, w, ch);
        placeSlice(sliceAt(plate, 2), 0, ch, w, h - 2 * ch);
    } else {
        // Corners keep their size, then come the top, bottom, left and right edges and the centre.
        // For kind 2 at 100 by 50 the top edge starts at x 7 and is 86 wide, and the centre is 86
        // by 36.
        placeSlice(sliceAt(plate, 0), 0, 0, cw, ch);
        placeSlice(sliceAt(plate, 1), w - cw, 0, cw, ch);
        placeSlice(sliceAt(plate, 2), 0, h - ch, cw, ch);
        placeSlice(sliceAt(plate, 3), w - cw, h - ch, cw, ch);
        placeSlice(sliceAt(plate, 4), cw, 0, w - 2 * cw, ch);
        placeSlice(sliceAt(plate, 5), cw, h - ch, w - 2 * cw, ch);
        placeSlice(sliceAt(plate, 6), 0, ch, cw, h - 2 * ch);
        placeSlice(sliceAt(plate, 7), w - cw, ch, cw, h - 2 * ch);
        placeSlice(sliceAt(plate, 8), cw, ch, w - 2 * cw, h - 2 * ch);
    }
}

// Returns the stored size, which can be larger than the one requested.
SprRect* mnPlateGetRect(const MnPlate* plate, SprRect* out) {
    if (!kindOf(plate) || !out) return nullptr;
    *out = SprRect{plate->x, plate->y, plate->w, plate->h};
    return out;
}

// Slice count and texture corners depend on the kind, so the container is replaced, even for the
// same kind. Rectangle, depth, layer, mode and parent are saved first and carried over; colour,
// alpha and visibility start afresh.
void mnPlateSetKind(MnPlate* plate, int kind) {
    if (!kindOf(plate) || kind < 1 || kind > MN_PLATE_KINDS) return;
    const SprRect r{plate->x, plate->y, plate->w, plate->h};
    const bool inWidget = widgetMode(plate);
    const float z = inWidget ? 0.0f : sprGroupGetZ(plate->group);
    const int layer = inWidget ? 0 : sprGroupGetLayer(plate->group);
    Widget2D* parent = plate->parent;
    const uint32_t mode = plate->groupMode;
    destroyContainer(plate);
    *plate = MnPlate{};
    build(plate, mode, kind, inWidget ? parent : nullptr);
    if (!inWidget) {
        sprGroupSetZ(plate->group, z);
        sprGroupSetLayer(plate->group, layer);
    }
    // build left the plate at its minimum size. Larger corners can enlarge the old rectangle: 14
    // by 14 in kind 2 becomes 24 by 24 in kind 6, and stays so on switching back.
    mnPlateSetRect(plate, &r);
}

int mnPlateKind(const MnPlate* plate) { return kindOf(plate); }
// Fetch the slice again after mnPlateSetKind, which makes new ones.
Sprite2D* mnPlateSlice(const MnPlate* plate, int n) { return kindOf(plate) ? sliceAt(plate, n) : nullptr; }
