// Window content elements and their row layout.
#include "ui/content.h"

#include <cstring>

#include "ui/emblem.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/widget.h"

namespace {
constexpr int kLabelColour = 2;  ///< menu colour of a new label
constexpr int kSmallFont = 33;
constexpr float kSmallLine = 12.8f, kLine = 16.0f, kLineGap = 6.0f;
constexpr float kPictureLead = 3.0f;    ///< before a picture
constexpr float kPictureTrail = 13.0f;  ///< after a picture that does not end its row
constexpr float kLabelTrail = 6.0f;     ///< below a label's row
constexpr float kIconW = 28.0f, kIconH = 15.0f;  ///< an icon sheet cell

struct PictureVariant {
    uint32_t texture;
    uint16_t u, v, w, h;
    float shownW, shownH;
};
// Variant 0 has an empty cell and no size, so it takes up no picture area until mnContentSetEmblem
// or mnContentSetIcon sizes it.
constexpr PictureVariant kVariants[MN_CONTENT_VARIANTS] = {{20000, 0, 0, 0, 0, 0.0f, 0.0f},
                                                           {20000, 100, 101, 28, 22, 28.0f, 22.0f}};

// The kind is checked before the cast because object is untyped. Null for any other kind is what
// lets the setters below skip elements they do not apply to.
Widget2D* labelOf(const MnContent* e) { return e && e->kind == MN_CONTENT_LABEL ? static_cast<Widget2D*>(e->object) : nullptr; }
Sprite2D* pictureOf(const MnContent* e) {
    return e && e->kind == MN_CONTENT_PICTURE ? static_cast<Sprite2D*>(e->object) : nullptr;
}
// Keeps the sprite's corners and the element's rect in step, since mnContentLayout takes a
// picture's size from rect. The corners start at 0, 0, so the position set later is the top left
// one. The element must already be a picture.
void sizePicture(MnContent* e, float w, float h) {
    const SprRect corners{0.0f, 0.0f, w, h};
    sprSetCornerPositions(pictureOf(e), &corners);
    e->rect[2] = w;
    e->rect[3] = h;
}
}  // namespace

// The gap lies between lines, not after the last: 3 lines of the small font give 18.8 x 3 - 6 =
// 50.4, and 2 lines of another font give 22 x 2 - 6 = 38.
float mnContentLabelHeight(int font, int lines) {
    const float line = font == kSmallFont ? kSmallLine : kLine;
    return (line + kLineGap) * float(lines) - kLineGap;
}

// Fills an empty element only; a used one must go through mnContentFree first. The label is
// created before the element is written, so a failure leaves the element as it was.
int mnContentMakeLabel(MnContent* e, uint8_t hStyle, uint8_t vStyle, Widget2D* panel, int font, const char* text) {
    if (!e || e->kind != MN_CONTENT_EMPTY) return 0;
    const float margins[2] = {0.0f, 0.0f};
    Widget2D* l = sprLabelCreate(panel, font, margins, text ? text : "");
    if (!l) return 0;
    *e = MnContent{};
    e->kind = MN_CONTENT_LABEL;
    e->hStyle = hStyle;
    e->vStyle = vStyle;
    e->object = l;
    // A new label stays hidden until mnContentShow, so it is not seen before the layout has placed
    // it.
    sprWidgetSetVisible(l, 0);
    uint8_t c[4];
    mnGetColor(kLabelColour, c);
    sprWidgetSetColour(l, c);
    if (hStyle & MN_CONTENT_SINGLE_LINE) sprLabelSetFitWidth(l);
    return 1;
}

int mnContentMakePicture(MnContent* e, uint8_t hStyle, uint8_t vStyle, Widget2D* box, int variant) {
    if (!e || e->kind != MN_CONTENT_EMPTY) return 0;
    // Clamped because it indexes kVariants: -1 becomes 0 and 5 becomes 1.
    const int v = variant < 0 ? 0 : variant >= MN_CONTENT_VARIANTS ? MN_CONTENT_VARIANTS - 1 : variant;
    Sprite2D* s = sprSpriteBoxAddSprite(box);
    if (!s) return 0;
    *e = MnContent{};
    e->kind = MN_CONTENT_PICTURE;
    e->hStyle = hStyle;
    e->vStyle = vStyle;
    e->variant = uint8_t(v);
    e->object = s;
    const PictureVariant& pv = kVariants[v];
    sprSetTexture(s, sprTexFind(pv.texture));
    const SprUvRect uv{pv.u, pv.v, pv.w, pv.h};
    sprSetUvRect(s, &uv);
    sizePicture(e, pv.shownW, pv.shownH);
    return 1;
}

int mnContentMakeFromEntry(MnContent* e, const MnContentEntry* entry, Widget2D* panel, Widget2D* box, int font) {
    if (!e || !entry) return 0;
    // The entry's flag ends the row after this element. Either way the low bits are 1, which
    // centres the element vertically in its row.
    const uint8_t v = entry->singleLine ? uint8_t(MN_CONTENT_ROW_END | 1) : uint8_t(1);
    switch (entry->kind) {
        case MN_CONTENT_ENTRY_PICTURE: return mnContentMakePicture(e, MN_CONTENT_AT_OFFSET, v, box, int(entry->idOrVariant));
        case MN_CONTENT_ENTRY_TEXT_ID: {
            // An id without text makes nothing: the result is 0 and the element stays empty.
            const char* s = sprTextGet(TextId(entry->idOrVariant));
            return s ? mnContentMakeLabel(e, MN_CONTENT_AT_OFFSET, v, panel, font, s) : 0;
        }
        case MN_CONTENT_ENTRY_STRING:
            return entry->string ? mnContentMakeLabel(e, MN_CONTENT_AT_OFFSET, v, panel, font, entry->string) : 0;
        default: return 0;
    }
}

// The sprite is removed through the box that holds it, so pass the box the picture was made in.
// The element is cleared afterwards and can be made again.
void mnContentFree(MnContent* e, Widget2D* box) {
    if (!e) return;
    if (Widget2D* l = labelOf(e)) sprWidgetDestroy(l);
    if (Sprite2D* s = pictureOf(e)) sprSpriteBoxRemoveSprite(box, s);
    *e = MnContent{};
}

void mnContentShow(MnContent* e, int visible) {
    if (Widget2D* l = labelOf(e)) sprWidgetSetVisible(l, visible);
    if (Sprite2D* s = pictureOf(e)) sprSetVisible(s, visible);
}
void mnContentSetText(MnContent* e, const char* text) {
    if (Widget2D* l = labelOf(e)) sprLabelSetText(l, text ? text : "");
}
void mnContentSetStyle(MnContent* e, uint8_t hStyle) {
    if (!e) return;
    e->hStyle = hStyle;
    // The label's fit-width state must follow the flag, because the layout counts a single-line
    // label as one line whatever its text.
    if (Widget2D* l = labelOf(e)) {
        if (hStyle & MN_CONTENT_SINGLE_LINE)
            sprLabelSetFitWidth(l);
        else
            sprLabelClearFitWidth(l);
    }
}
void mnContentSetRowEnd(MnContent* e, uint8_t vStyle) {
    if (e) e->vStyle = vStyle;
}
void mnContentSetOffset(MnContent* e, const float offset[2]) {
    if (!e || !offset) return;
    e->offsetX = offset[0];
    e->offsetY = offset[1];
}
void mnContentSetFixedColour(MnContent* e, int on) {
    if (e) e->fixedColour = uint8_t(on ? 1 : 0);
}
void mnContentSetColour(MnContent* e, const uint8_t rgba[4]) {
    // Once fixedColour is on, later colours are ignored for both kinds; turning it on leaves the
    // present colour alone.
    if (!e || !rgba || e->fixedColour) return;
    if (Widget2D* l = labelOf(e)) sprWidgetSetColour(l, rgba);
    if (Sprite2D* s = pictureOf(e)) sprSetColour(s, rgba);
}
int mnContentGetKind(const MnContent* e) { return e ? int(e->kind) : int(MN_CONTENT_EMPTY); }
void mnContentGetRect(const MnContent* e, float out[4]) {
    if (e && out) std::memcpy(out, e->rect, sizeof e->rect);
}

int mnContentSetEmblem(MnContent* e, EmblemList* list, uint32_t team) {
    Sprite2D* s = pictureOf(e);
    if (!s || !list) return 0;
    SprRect r{};
    uint32_t number = sprEmblemListGetTeamTexNumber(list, team, 1, &r);
    // Number 0 means the list lacks the team's emblem, so it is added and looked up once more. If
    // that fails too, the picture keeps its texture and size.
    if (!number && sprEmblemListAddTeam(list, EMB_SIZE_BIG, team)) number = sprEmblemListGetTeamTexNumber(list, team, 1, &r);
    TexEntry* t = number ? sprTexFind(number) : nullptr;
    if (!t) return 0;
    sprSetTexture(s, t);
    const SprUvRect uv{0, 0, uint16_t(r.w), uint16_t(r.h)};
    sprSetUvRect(s, &uv);
    sizePicture(e, r.w, r.h);
    return 1;
}
int mnContentSetIcon(MnContent* e, int icon) {
    Sprite2D* s = pictureOf(e);
    if (!s || !mnSetIconCell(s, icon)) return 0;
    sizePicture(e, kIconW, kIconH);
    return 1;
}

// Works row by row in two passes, because the height of a row is known only after all its elements
// are measured. A row runs up to an element with the row-end bit or to the last element. Both pos
// and size are updated in place, so size must come in initialised.
void mnContentLayout(MnContent* els, int count, float width, float pos[2], float size[2]) {
    if (!els || !pos || !size) return;
    int start = 0;
    while (start < count) {
        int end = start;
        while (end < count - 1 && !(els[end].vStyle & MN_CONTENT_ROW_END)) end++;
        // First pass: measure and place left to right.
        float rowBottom = pos[1];
        for (int i = start; i <= end; i++) {
            MnContent& e = els[i];
            if (e.kind == MN_CONTENT_EMPTY) continue;
            const int h = e.hStyle & MN_CONTENT_PLACE_MASK, v = e.vStyle & MN_CONTENT_PLACE_MASK;
            float w = e.rect[2], ht = e.rect[3];
            if (Widget2D* l = labelOf(&e)) {
                const int font = int(sprTextGetFontId(l->text));
                const char* s = sprLabelGetString(l);
                // Never below 0, since the line count takes it as an unsigned 16-bit width.
                const float room = width - pos[0] > 0.0f ? width - pos[0] : 0.0f;
                w = sprTextMeasureWidth(font, s ? s : "");
                if (w > room) w = room;
                const int lines =
                    (e.hStyle & MN_CONTENT_SINGLE_LINE) ? 1 : sprTextCountLines(font, s ? s : "", uint16_t(room));
                // Empty text still takes up one line.
                ht = mnContentLabelHeight(font, lines < 1 ? 1 : lines);
            } else {
                pos[0] += kPictureLead;
            }
            // Centre and right share out the space left after the earlier elements. With width
            // 200, pos 20 and w 60, h = 1 gives 20 + 120 / 2 = 80 and h = 2 gives 140.
            e.rect[0] = h == MN_CONTENT_AT_OFFSET ? pos[0] + e.offsetX : pos[0] + (width - pos[0] - w) * float(h) / 2.0f;
            e.rect[1] = v == MN_CONTENT_AT_OFFSET ? pos[1] + e.offsetY : pos[1];
            e.rect[2] = w;
            e.rect[3] = ht;
            // A centred or right-aligned element needs the full width, as its place was worked out
            // from it.
            const float right = (h == 1 || h == 2) ? width : e.rect[0] + w;
            if (right > size[0]) size[0] = right;
            if (e.rect[1] + ht > size[1]) size[1] = e.rect[1] + ht;
            if (e.rect[1] + ht > rowBottom) rowBottom = e.rect[1] + ht;
            pos[0] = e.rect[0] + w;
            if (e.kind == MN_CONTENT_PICTURE && i != end) pos[0] += kPictureTrail;
        }
        // Second pass: vertical placement within the row, then the objects.
        float bottom = pos[1];
        for (int i = start; i <= end; i++) {
            MnContent& e = els[i];
            if (e.kind == MN_CONTENT_EMPTY) continue;
            const int v = e.vStyle & MN_CONTENT_PLACE_MASK;
            // With the row's bottom at 50, an element at 10 that is 20 high has 20 to spare:
            // centre moves it to 20, bottom to 30. Top and at-offset elements stay put.
            if (v == 1 || v == 2) e.rect[1] += (rowBottom - e.rect[1] - e.rect[3]) * float(v) / 2.0f;
            if (Widget2D* l = labelOf(&e)) {
                // The label gets all the width to the right edge, not just its measured width.
                const float r[4] = {e.rect[0], e.rect[1], width - e.rect[0], e.rect[3]};
                sprWidgetSetRect(l, r, nullptr);
            } else {
                const float at[4] = {e.rect[0], e.rect[1], 0.0f, 1.0f};
                sprSetPosition(pictureOf(&e), at);
            }
            const float b = e.rect[1] + e.rect[3] + (e.kind == MN_CONTENT_LABEL ? kLabelTrail : 0.0f);
            if (b > bottom) bottom = b;
        }
        pos[0] = 0.0f;
        // The next row starts below everything placed so far, including any height the caller
        // passed in size. Its x goes back to 0, so the incoming pos[0] counts for the first row
        // alone.
        pos[1] = bottom > size[1] ? bottom : size[1];
        if (pos[1] > size[1]) size[1] = pos[1];
        start = end + 1;
    }
}

void mnContentShowIfInside(MnContent* e, float bottom, float top) {
    if (!e) return;
    // An element that is partly outside is hidden whole; touching an edge still counts as inside.
    mnContentShow(e, e->rect[1] >= top && e->rect[1] + e->rect[3] <= bottom);
}
