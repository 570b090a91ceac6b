/*
 * Fits a text object to its box: the measuring functions read the box, have the text module
 * measure the text, and change its string, place or alignment from the result, while the shrink
 * reset only restores the horizontal scale. They keep no state of their own and leave a null text
 * alone.
 */
#include "ui/textfit.h"

#include "ui/text.h"

void mnTextSetByIdFit(Text2D* text, TextId id) {
    if (!text || id == 0) return;
    const ResPack* pack = sprResPackFindByTextId(id);
    const ResEntry* entry = sprResPackFindEntry(pack, id);
    if (!entry) return;
    float rect[4];
    sprTextGetRect(text, rect);
    sprTextSetString(text, sprResPackGetText(pack, id));
    // A variant chain that links back on itself would never end: the walk
    // stops at an item it has already taken.
    uint16_t seen[MN_TEXT_VARIANTS_MOST];
    int taken = 0;
    seen[taken++] = textIdItem(id);
    // With a box 40 high and variants 60, 50 and 38 high, the third is kept; when none fits, the
    // last one taken stays.
    while (entry->altItem != 0 && sprTextGetHeight(text) > rect[3]) {
        const uint16_t item = entry->altItem;
        bool again = false;
        for (int i = 0; i < taken; i++) again = again || seen[i] == item;
        if (again || taken == MN_TEXT_VARIANTS_MOST) break;
        const TextId alt = (id & 0xffff0000u) | item;
        const ResEntry* next = sprResPackFindEntry(pack, alt);
        if (!next) break;
        sprTextSetString(text, sprResPackGetText(pack, alt));
        entry = next;
        seen[taken++] = item;
    }
}

void mnTextCentreVertically(Text2D* text) {
    if (!text) return;
    float rect[4];
    sprTextGetRect(text, rect);
    const float h = sprTextGetHeight(text);  // lays the text out
    // With a box 100 high at y 50 and text 40 high, y becomes 80 and the box 40, so a second call
    // moves nothing.
    sprTextSetPosition(text, rect[0], rect[1] + (rect[3] - h) / 2.0f);
    sprTextSetBox(text, rect[2], h);
}

int mnTextResetShrink(Text2D* text) {
    if (!text || (text->layoutMode != 1 && text->layoutMode != 2)) return 0;
    if (text->scale[0] < 1.0f) text->scale[0] = 1.0f, text->dirty |= TEXT_DIRTY_LAYOUT;
    return 1;
}

uint8_t mnTextSetAlignFit(Text2D* text, uint8_t alignment) {
    if (!text) return alignment;
    float rect[4];
    sprTextGetRect(text, rect);
    sprTextSetBox(text, TEXT_UNBOUNDED, TEXT_UNBOUNDED);
    const float w = sprTextGetWidth(text);
    sprTextSetBox(text, rect[2], rect[3]);
    const uint8_t a = w > rect[2] ? MN_ALIGN_FIT : alignment;
    sprTextSetAlignH(text, a);
    return a;
}
