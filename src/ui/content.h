// Window content elements: the labels and pictures that dialog and message
// windows are made of, each with its placement, offset and row-end flag, and
// the layout that stacks them in rows inside a window's content width to
// learn the size the window needs.
#pragma once
#include <cstdint>

struct Widget2D;
struct Sprite2D;
struct EmblemList;

enum : uint8_t { MN_CONTENT_EMPTY = 0, MN_CONTENT_LABEL = 1, MN_CONTENT_PICTURE = 2 };
// Placement bits of hStyle and vStyle: 0 left / top, 1 centre, 2 right /
// bottom, 3 at the offset; bit 4 a single-line label (hStyle) or the end
// of its row (vStyle).
enum : uint8_t {
    MN_CONTENT_PLACE_MASK = 0x0F,
    MN_CONTENT_AT_OFFSET = 3,
    MN_CONTENT_SINGLE_LINE = 0x10,
    MN_CONTENT_ROW_END = 0x10,
};
constexpr int MN_CONTENT_VARIANTS = 2;

struct MnContent {
    uint8_t kind;  ///< MN_CONTENT_*
    uint8_t fixedColour;
    uint8_t hStyle;
    uint8_t vStyle;
    uint8_t variant;  ///< picture variant 0 or 1
    float offsetX, offsetY;
    float rect[4];  ///< the placed rectangle
    void* object;   ///< the label widget or the sprite
};

// Entry kinds of a four-word entry {kind, string, text id or variant, single-line flag}.
enum : uint32_t { MN_CONTENT_ENTRY_PICTURE = 1, MN_CONTENT_ENTRY_TEXT_ID = 2, MN_CONTENT_ENTRY_STRING = 3 };
struct MnContentEntry {
    uint32_t kind;
    const char* string;
    uint32_t idOrVariant;
    uint32_t singleLine;
};

int mnContentMakeLabel(MnContent* element, uint8_t hStyle, uint8_t vStyle, Widget2D* panel, int font, const char* text);
int mnContentMakePicture(MnContent* element, uint8_t hStyle, uint8_t vStyle, Widget2D* spriteBox, int variant);
int mnContentMakeFromEntry(MnContent* element, const MnContentEntry* entry, Widget2D* panel, Widget2D* spriteBox,
                           int font);
void mnContentFree(MnContent* element, Widget2D* spriteBox);
void mnContentShow(MnContent* element, int visible);
void mnContentSetText(MnContent* element, const char* text);
void mnContentSetStyle(MnContent* element, uint8_t hStyle);
void mnContentSetRowEnd(MnContent* element, uint8_t vStyle);
void mnContentSetOffset(MnContent* element, const float offset[2]);
void mnContentSetFixedColour(MnContent* element, int on);
void mnContentSetColour(MnContent* element, const uint8_t rgba[4]);
int mnContentGetKind(const MnContent* element);
void mnContentGetRect(const MnContent* element, float out[4]);
// The team's emblem from the list (added when missing) on a picture element; 1 when bound.
int mnContentSetEmblem(MnContent* element, EmblemList* list, uint32_t team);
int mnContentSetIcon(MnContent* element, int icon);
// Lays elements 0..count-1 out from position, growing size (w, h) to what they need.
void mnContentLayout(MnContent* elements, int count, float width, float position[2], float size[2]);
void mnContentShowIfInside(MnContent* element, float bottom, float top);

// A label's height for its line count: (line height + 6) x lines - 6.
float mnContentLabelHeight(int font, int lines);
