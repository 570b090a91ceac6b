/*
 * Runs a paged list of options on a menu screen: pad input moves a cursor and edits values, and
 * separate draw calls turn the state into layout texts, colours, arrows, a popup and picture
 * previews. The caller owns the OptionListState, while the slots, text parts, cursor bar and
 * preview groups are globals here, so one list can stand at a time. The layout is asked for until
 * mmOptListLayoutReady answers 1, then mmOptListBuild makes the parts the draw calls fill in.
 * mmOptListPadStep changes row, page and value but draws nothing; its result and the redraw bits
 * tell the screen what to draw again. mmOptListFree takes the parts down, and the layout itself is
 * released by a separate call.
 */
#include "matchui/menus/optlist.h"

#include <cstdio>

#include "matchui/menus/chrome.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "match/core/match.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/menucolour.h"
#include "ui/resqueue.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/textpack.h"

// Null where the part was not made or has been freed, so users test an entry before drawing into
// it.
LayoutPart* mmTextParts[MM_TEXT_PARTS];
MnCursor* mmOptListCursorBar;

namespace {

// Tells stepRow where the cursor may rest: row 0, or a row that is used and not locked. The row 4
// exception lets the cursor rest on a locked or unused row, which is why the pad step still has to
// test for a lock.
bool stopsSearch(OptionListState* s, int row) {
    if (row == 0) return true;
    // The competition rules screen of the menu mode keeps its cursor on row 4 too.
    if (sysModeGet(0) == SYS_MODE_7_MENU && mtGameModeWord == 4 && row == 4) return true;
    const OptionItem* it = mmOptListItem(s, row);
    return it && it->used && !it->locked;
}

// Steps the row by delta, wrapping between 0 and 13, until a row that stops
// the search; row 0 always does, so the search ends within one turn.
void stepRow(OptionListState* s, int delta) {
    int row = s->row;
    // Moves before it tests, so the row the cursor starts on is looked at last. With nothing free
    // on the page, a step from row 0 goes through all 13 rows and ends on row 0 again.
    do {
        row += delta;
        if (row < 0) row = OPT_LAST_ROW;
        if (row > OPT_LAST_ROW) row = 0;
    } while (!stopsSearch(s, row));
    s->row = int8_t(row);
}

// Wraps at both ends: with lastPage 1, going on from page 1 gives 2, which becomes 0, and going
// back from page 0 gives -1, which becomes 1. A list of one page returns before the sound.
void turnPage(OptionListState* s, int delta) {
    if (s->lastPage <= 0) return;
    SD_call(MM_SOUND_VALUE);
    int page = s->page + delta;
    if (page > s->lastPage) page = 0;
    if (page < 0) page = s->lastPage;
    s->page = int8_t(page);
    // The same row may be unused or locked on the new page, so the cursor climbs to the nearest
    // free row above it, or to row 0. If row 9 was selected and the new page has free rows 1 to 4,
    // it lands on row 4.
    while (s->row != 0) {
        const OptionItem* it = mmOptListItem(s, s->row);
        if (it && it->used && !it->locked) break;
        s->row--;
    }
    // The pad step has no result code for a page turn, so this bit is what reports it.
    mmSetRedrawBit(&mmRedrawBits, 1);
}

}  // namespace

// Page 0 covers records 0 to 13 and page 1 records 13 to 26. Row 0 of page 1 is therefore the same
// record as row 13 of page 0, so a value must not be edited through row 0. Answers null for a null
// list or a row outside 0 to 13.
OptionItem* mmOptListItem(OptionListState* s, int row) {
    if (!s || row < 0 || row > OPT_LAST_ROW) return nullptr;
    const int k = s->page * OPT_ROWS_PER_PAGE + row;
    return k < OPT_ITEMS ? &s->items[k] : nullptr;
}

// Handles one frame of input from the menu's pad. Buttons are looked at first: confirm and back
// return at once, while a page turn goes on to the direction switch, so a direction held in the
// same frame acts on the new page.
uint32_t mmOptListPadStep(OptionListState* s) {
    if (!s) return OPT_NONE;
    // A pad number past the end of the button arrays falls back to pad 0.
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    switch (mdslButton[pad]) {
    case MDSL_B8: turnPage(s, 1); break;
    case MDSL_B7: turnPage(s, -1); break;
    case MDSL_CONFIRM:
        SD_call(MM_SOUND_CONFIRM);
        // Closing takes the cursor on row 0. From another row, confirm or back first jumps there
        // and answers OPT_CONFIRM_ROW or OPT_BACK_ROW, and a second press closes the screen.
        if (s->row == 0) return OPT_CLOSE_CONFIRM;
        s->row = 0;
        return OPT_CONFIRM_ROW;
    case MDSL_BACK:
        SD_call(MM_SOUND_BACK);
        if (s->row == 0) return OPT_CLOSE_BACK;
        s->row = 0;
        return OPT_BACK_ROW;
    default: break;
    }
    switch (mdslDirRepeat[pad]) {
    case MDSL_UP:
    case MDSL_DOWN: {
        const int8_t before = s->row;
        stepRow(s, mdslDirRepeat[pad] == MDSL_UP ? -1 : 1);
        if (s->row != before) SD_call(MM_SOUND_CURSOR);
        // The direction is reported even when the cursor came back to the same row; the sound
        // alone depends on a real move.
        return mdslDirRepeat[pad] == MDSL_UP ? OPT_UP : OPT_DOWN;
    }
    case MDSL_LEFT:
    case MDSL_RIGHT: {
        const bool left = mdslDirRepeat[pad] == MDSL_LEFT;
        OptionItem* it = mmOptListItem(s, s->row);
        if (it && it->locked) {
            SD_call(MM_SOUND_REFUSED);
            return OPT_NONE;
        }
        // Row 0 has no value to edit, yet left and right are still reported from it so that the
        // screen can act on them.
        if (s->row != 0 && it) {
            const uint16_t before = it->value;
            // The end is tested before the step, so an unsigned value of 0 never drops to 65535.
            // With min 0 and max 8, right on 8 gives 0 when the option wraps; otherwise it stays 8
            // without a sound.
            if (left)
                it->value = it->value <= it->min ? (it->wrap ? it->max : it->value) : uint16_t(it->value - 1);
            else
                it->value = it->value >= it->max ? (it->wrap ? it->min : it->value) : uint16_t(it->value + 1);
            if (it->value != before) SD_call(MM_SOUND_VALUE);
        }
        return left ? OPT_LEFT : OPT_RIGHT;
    }
    default:
        return OPT_NONE;
    }
}

// Label part 0 belongs to row 1, hence the + 1: on page 1, part 12 is record 13 + 12 + 1 = 26, the
// last one. A locked row keeps its label.
int mmOptListLabelShown(const OptionListState* s, int part) {
    if (!s || part < 0 || part >= OPT_ROWS_PER_PAGE) return 0;
    const int k = s->page * OPT_ROWS_PER_PAGE + part + 1;
    return k < OPT_ITEMS && s->items[k].used ? 1 : 0;
}

// The lock is tested before the cursor, so a locked row keeps the disabled colour even while the
// cursor rests on it.
int mmOptListRowColour(const OptionListState* s, int row) {
    if (!s || row < 1 || row > OPT_LAST_ROW) return 0;
    // The cast is there because mmOptListItem takes a list it may change; the record is only read
    // here.
    const OptionItem* it = mmOptListItem(const_cast<OptionListState*>(s), row);
    if (!it || !it->used) return 0;
    if (it->locked) return MM_COLOUR_DISABLED;
    return row == s->row ? MM_COLOUR_SELECTED : MM_COLOUR_NORMAL;
}

uint32_t mmOptListArrowsShown(const OptionListState* s) {
    if (!s || s->row == 0) return 0;
    const OptionItem* it = mmOptListItem(const_cast<OptionListState*>(s), s->row);
    if (!it || !it->used || it->locked) return 0;
    // A wrapping option can go on from either end, so its value need not be compared with the
    // limits.
    if (it->wrap) return OPT_ARROW_LEFT | OPT_ARROW_RIGHT;
    // At an end there is nowhere further to go that way; with one value only
    // the left arrow goes.
    if (it->value <= it->min) return OPT_ARROW_RIGHT;
    if (it->value >= it->max) return OPT_ARROW_LEFT;
    return OPT_ARROW_LEFT | OPT_ARROW_RIGHT;
}

// The arrow jumps to one fixed place once it passes the limit: 205 stays 205, but 206 becomes 217.
float mmOptListRightArrowX(float x) { return x > OPT_ARROW_RIGHT_MOST ? OPT_ARROW_RIGHT_AT : x; }

// The limits themselves belong to the smaller case: 205 fits, 206 to 225 is shrunk, and anything
// above 225 goes to the popup. The wider limit must be tested first, or no value would reach the
// popup.
int mmOptListValueFit(float width) {
    if (width > OPT_VALUE_POPUP_W) return OPT_VALUE_POPUP;
    return width > OPT_VALUE_WIDE ? OPT_VALUE_SHRUNK : OPT_VALUE_FITS;
}

size_t mmOptListPageCounter(const OptionListState* s, char* out, size_t size) {
    if (!s) return 0;
    // Pages count from 0 in the state and from 1 on screen: page 0 with lastPage 1 reads "1/2".
    const int32_t n[2] = {s->page + 1, s->lastPage + 1};
    return sprTextFormat(out, size, "%d/%d", n, 2, nullptr, 0);
}

void mmOptListDrawLabels(const uint32_t* labels, OptionListState* s) {
    if (!s) return;
    for (int i = 0; i < OPT_ROWS_PER_PAGE; i++) {
        LayoutPart* part = mmTextParts[MM_TEXT_LABEL0 + i];
        if (!part) continue;
        // Hidden first, so a label from the page before does not stay up on a row this page leaves
        // unused.
        mnLayoutTextShow(part, 0);
        if (!mmOptListLabelShown(s, i)) continue;
        // The label array has no entry for record 0, so record k has its label at k - 1: row 1 of
        // page 1 is record 14 and uses labels[13]. The value texts are indexed by k itself. With a
        // null label array the part is shown with the text it already holds.
        if (labels) mnLayoutTextSetById(part, labels[s->page * OPT_ROWS_PER_PAGE + i]);
        mnLayoutTextShow(part, 1);
    }
    if (LayoutPart* page = mmTextParts[MM_TEXT_PAGE]) {
        char text[16];
        mmOptListPageCounter(s, text, sizeof text);
        mnLayoutTextSetString(page, text);
    }
}

void mmOptListColourRows(OptionListState* s) {
    for (int row = 1; row <= OPT_LAST_ROW; row++) {
        const int colour = mmOptListRowColour(s, row);
        // Colour 0 marks a row without an option; its parts are hidden elsewhere and keep their
        // last colour. A null list gives 0 for every row, so nothing is touched.
        if (!colour) continue;
        uint8_t rgba[4];
        mnGetColor(colour, rgba);
        LayoutPart* label = mmTextParts[MM_TEXT_LABEL0 + row - 1];
        LayoutPart* value = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        if (label) mnLayoutTextSetColour(label, rgba);
        if (value) mnLayoutTextSetColour(value, rgba);
    }
}

void mmOptListDrawValues(const uint32_t* const* valueTexts, OptionListState* s) {
    if (!s) return;
    for (int row = 1; row <= OPT_LAST_ROW; row++) {
        LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        const OptionItem* it = mmOptListItem(s, row);
        if (!part) continue;
        if (!it || !it->used) {
            mnLayoutTextShow(part, 0);
            continue;
        }
        // The same index that mmOptListItem uses, so the text array and the record belong together
        // on either page.
        const int k = s->page * OPT_ROWS_PER_PAGE + row;
        // A screen's text array holds one entry per value up to the maximum.
        if (valueTexts && valueTexts[k] && it->value <= it->max) mnLayoutTextSetById(part, valueTexts[k][it->value]);
        mnLayoutTextShow(part, 1);
    }
    // The title is the text for record 0's value on both pages, so it does not change with a page
    // turn.
    if (LayoutPart* title = mmTextParts[MM_TEXT_TITLE])
        if (valueTexts && valueTexts[0]) mnLayoutTextSetById(title, valueTexts[0][s->items[0].value]);
    // Comes with every redraw of the values, since an edit or a cursor move can change which
    // colour a row needs.
    mmOptListColourRows(s);
}

void mmOptListCursorRect(const float rowsPart[4], const float sizePart[4], int row, float out[4]) {
    out[0] = rowsPart[0];
    // Row 0 lies on the rows' part itself and each further row one part height lower: with y 100
    // and height 20, row 3 is at 160.
    out[1] = float(row) * rowsPart[3] + rowsPart[1];
    out[2] = sizePart[2];
    out[3] = sizePart[3];
}

// Slot 0 is the left arrow and slot 1 the right. For a null list, row 0, or a locked or unused row
// the mask is 0, so placing is skipped and both arrows are hidden.
void mmOptListPlaceArrows(OptionListState* s) {
    const uint32_t shown = mmOptListArrowsShown(s);
    if (shown) {
        Layout2D* anchors = s->slots ? s->slots[OPT_SLOT_ANCHORS] : nullptr;
        // A nonzero mask means the row is at least 1, so the - 1 below stays within the value
        // parts. Both arrows are placed even if one of them will be hidden.
        mmArrowSlotPlaceAroundText(0, 1, anchors, uint32_t(s->row) + OPT_ARROW_ANCHOR_BASE,
                                   mmTextParts[MM_TEXT_VALUE0 + s->row - 1], OPT_ARROW_GAP);
        float x = 0, y = 0;
        // Read back after the placing, because the right arrow's place follows from the value's
        // text and a long one would push it too far out.
        mmArrowSlotGetXY(1, &x, &y);
        mmArrowSlotSetXY(1, mmOptListRightArrowX(x), y);
    }
    mmArrowSlotShow(0, (shown & OPT_ARROW_LEFT) ? 1 : 0);
    mmArrowSlotShow(1, (shown & OPT_ARROW_RIGHT) ? 1 : 0);
}

void mmOptListPlaceCursor(OptionListState* s) {
    if (!s || !s->slots) return;
    float rows[4], size[4], r[4];
    // Both rectangles are needed; if either is not found, the cursor bar stays where it was.
    if (!sprLayoutGetPartRect(s->slots[OPT_SLOT_CURSOR_ROWS], 1, rows) || !sprLayoutGetPartRect(s->slots[OPT_SLOT_CURSOR_SIZE], 0, size))
        return;
    mmOptListCursorRect(rows, size, s->row, r);
    const SprRect rect{r[0], r[1], r[2], r[3]};
    mnCmncsrSetRect(mmOptListCursorBar, &rect);
    mnCmncsrSetDepth(mmOptListCursorBar, sprLayoutGetPartZ(s->slots[OPT_SLOT_CURSOR_ROWS], 1));
}

namespace {
// Takes rows from 1: row 0 would land on part 13, the title. A row without a text counts as width
// 0, so it fits and asks for neither a smaller box nor the popup.
float valueWidth(int row) {
    Text2D* t = mmTextParts[MM_TEXT_VALUE0 + row - 1] ? sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + row - 1]) : nullptr;
    return t ? sprTextGetWidth(t) : 0.0f;
}
}  // namespace

// Run this after mmOptListPlaceArrows. That call decides which arrows show and puts them beside
// the row, and this one moves them to the popup; in the other order they would end up back at the
// row.
void mmOptListDrawValuePopup(const uint32_t* const* valueTexts, OptionListState* s) {
    if (!s) return;
    for (int row = 1; row <= OPT_LAST_ROW; row++) {
        LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        if (!part) continue;
        // Each box goes back to full size before its text is measured, so a value that was shrunk
        // earlier gets its room back once a shorter one replaces it. A value meant for the popup
        // also keeps the full box.
        mnLayoutTextSetBox(part, OPT_VALUE_BOX_W, OPT_VALUE_BOX_H);
        if (mmOptListValueFit(valueWidth(row)) == OPT_VALUE_SHRUNK) {
            mnLayoutTextSetBox(part, OPT_VALUE_SHRUNK_W, OPT_VALUE_BOX_H);
            mnLayoutTextSetFormat(part, OPT_VALUE_SHRUNK_ALIGN);
        }
    }
    Layout2D* popup = s->slots ? s->slots[OPT_SLOT_POPUP] : nullptr;
    // Row 0 must be tested first, as valueWidth may not be called for it.
    if (s->row == 0 || mmOptListValueFit(valueWidth(s->row)) != OPT_VALUE_POPUP) {
        sprLayoutSetVisible(popup, 0);
        mmOptListPlaceCursor(s);
        return;
    }
    // Beside the row: the whole value, the cursor on the popup's bar and the
    // arrows at its two ends.
    float at[4];
    if (s->slots[OPT_SLOT_ANCHORS] && sprLayoutGetPartRect(s->slots[OPT_SLOT_ANCHORS], uint32_t(s->row) + OPT_POPUP_ANCHOR_BASE, at)) {
        float pos[4];
        // The position is read first so that x and y alone change and the other two numbers are
        // written back as they were.
        sprLayoutGetPosition(popup, pos);
        pos[0] = at[0], pos[1] = at[1];
        sprLayoutSetPosition(popup, pos);
    }
    sprLayoutSetVisible(popup, 1);
    if (LayoutPart* text = mmTextParts[MM_TEXT_POPUP]) {
        const int k = s->page * OPT_ROWS_PER_PAGE + s->row;
        const OptionItem* it = mmOptListItem(s, s->row);
        if (it && valueTexts && valueTexts[k] && it->value <= it->max)
            mnLayoutTextSetById(text, valueTexts[k][it->value]);
        else  // the screen wrote this value itself: the popup shows what the row shows
            mnLayoutTextSetString(text, sprTextGetString(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + s->row - 1])));
        mnLayoutTextShow(text, 1);
    }
    float r[4];
    if (sprLayoutGetPartRect(popup, OPT_POPUP_CURSOR, r)) {
        const SprRect rect{r[0], r[1], r[2], r[3]};
        mnCmncsrSetRect(mmOptListCursorBar, &rect);
        mnCmncsrSetDepth(mmOptListCursorBar, sprLayoutGetPartZ(popup, OPT_POPUP_CURSOR));
    }
    if (sprLayoutGetPartRect(popup, OPT_POPUP_ARROW_L, r)) mmArrowSlotSetXY(0, r[0], r[1]);
    if (sprLayoutGetPartRect(popup, OPT_POPUP_ARROW_R, r)) mmArrowSlotSetXY(1, r[0], r[1]);
}

namespace {
// A group that is not null means the preview exists; create tests this, so asking twice does not
// build it twice.
SpriteGroup* gBallGroup;

SpriteGroup* gStadiumGroup;

// One sprite of a preview's texture over a part's rectangle of its slot.
Sprite2D* previewSprite(SpriteGroup* group, Layout2D* slot, uint32_t part, TexEntry* texture) {
    // Starts at zero because the result of the lookup is not tested here.
    float r[4] = {0, 0, 0, 0};
    sprLayoutGetPartRect(slot, part, r);
    Sprite2D* sp = sprGroupAddSprite(group);
    if (!sp) return nullptr;
    sprSetTexture(sp, texture);
    const SprRect rect{r[0], r[1], r[2], r[3]};
    sprSetCornerPositions(sp, &rect);
    sprSetVisible(sp, 1);
    return sp;
}

// A preview's group to the row's anchor (one lower while the columns slot is
// at its second step), its old sprites gone.
void previewPlace(SpriteGroup* group, const OptionListState* s, uint32_t anchorBase) {
    while (sprGroupCount(group) > 0) sprGroupRemoveSprite(group, sprGroupGetSprite(group, 0));
    // The columns slot is at step 1 for game mode word 4, as mmOptListFamilyStep sets it. Ball row
    // 5 then uses anchor 5 + 41 + 1 = 47, and 46 at the other steps.
    const Layout2D* columns = s->slots ? s->slots[OPT_SLOT_COLUMNS] : nullptr;
    const uint32_t anchor = uint32_t(s->row) + anchorBase + (sprLayoutGetStep(columns) == 1 ? 1 : 0);
    float at[4];
    if (s->slots && sprLayoutGetPartRect(s->slots[OPT_SLOT_ANCHORS], anchor, at)) {
        float pos[4];
        sprGroupGetPosition(group, pos);
        pos[0] = at[0], pos[1] = at[1];
        sprGroupSetPosition(group, pos);
    }
}

void showText(int part, const char* text) {
    if (!mmTextParts[part]) return;
    mnLayoutTextSetString(mmTextParts[part], text);
    mnLayoutTextShow(mmTextParts[part], 1);
}
// Clearing the entry matters as much as the destroy: create adds a text only where the entry is
// null.
void destroyText(int part) {
    if (mmTextParts[part]) mnLayoutTextDestroy(mmTextParts[part]);
    mmTextParts[part] = nullptr;
}

// "label  : n", nothing after the colon for 0.
void labelLine(char* out, size_t size, uint32_t label, uint32_t n) {
    // The text lookup may answer null, which is printed as an empty label.
    const char* t = sprTextGet(TextId(label));
    if (n)
        std::snprintf(out, size, "%s  : %u", t ? t : "", unsigned(n));
    else
        std::snprintf(out, size, "%s  : ", t ? t : "");
}
}  // namespace

SpriteGroup* mmOptListBallGroup() { return gBallGroup; }

// One entry point for the preview's whole life. Create makes the group and the caption on the
// first call and then shows the value; show rebuilds the sprites for each value, and destroy
// leaves things ready for another create.
void mmOptListBallPreview(OptionListState* s, int value, int mode) {
    Layout2D* slot = s && s->slots ? s->slots[OPT_SLOT_BALL] : nullptr;
    switch (mode) {
    case OPT_PREVIEW_CREATE:
        if (!gBallGroup) {
            gBallGroup = sprGroupCreate();
            sprGroupSetZ(gBallGroup, sprLayoutGetPartZ(slot, OPT_BALL_PICTURE));
            sprLayoutSetSequence(slot, OPT_BALL_SEQUENCE);
            if (slot && !mmTextParts[MM_TEXT_BALL]) mmTextParts[MM_TEXT_BALL] = sprLayoutAddTextPart(slot, MM_TEXT_BALL, "");
        }
        mmOptListBallPreview(s, value, OPT_PREVIEW_SHOW);
        return;
    case OPT_PREVIEW_SHOW: {
        // A value outside 0 to 8 changes nothing, so the picture shown before stays up.
        if (!gBallGroup || !s || value < 0 || value >= OPT_BALLS) return;
        previewPlace(gBallGroup, s, OPT_BALL_ANCHOR_BASE);
        // The textures are numbered in a row, so value 3 takes 0x4e31 + 3 = 0x4e34 and its caption
        // reads "4/9".
        TexEntry* texture = sprTexFind(OPT_BALL_TEXTURE0 + uint32_t(value));
        previewSprite(gBallGroup, slot, OPT_BALL_PICTURE, texture);
        if (Sprite2D* mirror = previewSprite(gBallGroup, slot, OPT_BALL_REFLECTION, texture)) {
            const float v = OPT_REFLECTION_V_BOTTOM;
            // Corners 0 and 1 take the texture's v of 1 and corners 2 and 3 take 0.64, which turns
            // the picture over. The alpha runs the same way, from 0x99 at the first pair to 0 at
            // the second, so the reflection fades out.
            const float uvw[4][3] = {{0, 1, 1}, {1, 1, 1}, {0, v, 1}, {1, v, 1}};
            sprSetUvNormalized(mirror, uvw);
            sprSetCornerAlpha(mirror, 0, OPT_REFLECTION_ALPHA);
            sprSetCornerAlpha(mirror, 1, OPT_REFLECTION_ALPHA);
            sprSetCornerAlpha(mirror, 2, 0);
            sprSetCornerAlpha(mirror, 3, 0);
        }
        const int32_t n[2] = {value + 1, OPT_BALLS};
        char text[16];
        sprTextFormat(text, sizeof text, "%d/%d", n, 2, nullptr, 0);
        showText(MM_TEXT_BALL, text);
        sprGroupSetVisible(gBallGroup, 1);
        sprLayoutSetVisible(slot, 1);
        return;
    }
    case OPT_PREVIEW_HIDE:
        sprGroupSetVisible(gBallGroup, 0);
        sprLayoutSetVisible(slot, 0);
        return;
    case OPT_PREVIEW_DESTROY:
        if (gBallGroup) sprGroupDestroy(gBallGroup);
        gBallGroup = nullptr;
        destroyText(MM_TEXT_BALL);
        return;
    default: return;
    }
}

SpriteGroup* mmOptListStadiumGroup() { return gStadiumGroup; }

void mmOptListStadiumPreview(OptionListState* s, int stadium, int mode) {
    // This holds for every mode, destroy included, so the game mode word must stay the same from
    // the build to the free for the group to be given back.
    if (mtGameModeWord != 0 && mtGameModeWord != 5 && mtGameModeWord != 7) return;
    Layout2D* slot = s && s->slots ? s->slots[OPT_SLOT_STADIUM] : nullptr;
    switch (mode) {
    case OPT_PREVIEW_CREATE:
        if (!gStadiumGroup) {
            gStadiumGroup = sprGroupCreate();
            sprGroupSetZ(gStadiumGroup, sprLayoutGetPartZ(slot, OPT_STADIUM_PICTURE));
            sprLayoutSetSequence(slot, OPT_STADIUM_SEQUENCE);
            // Covers the four texts 27 to 30: region, capacity, year and count.
            for (int p = MM_TEXT_STADIUM_REGION; p <= MM_TEXT_STADIUM_COUNT; p++)
                if (slot && !mmTextParts[p]) mmTextParts[p] = sprLayoutAddTextPart(slot, uint32_t(p), "");
        }
        mmOptListStadiumPreview(s, stadium, OPT_PREVIEW_SHOW);
        return;
    case OPT_PREVIEW_SHOW: {
        if (!gStadiumGroup || !s || stadium < 0 || stadium >= MM_STADIUMS) return;
        const StadiumEntry& e = mmStadiumTable[stadium];
        previewPlace(gStadiumGroup, s, OPT_STADIUM_ANCHOR_BASE);
        previewSprite(gStadiumGroup, slot, OPT_STADIUM_PICTURE, sprTexFind(e.texture));
        if (mmTextParts[MM_TEXT_STADIUM_REGION]) {
            // A region number of 6 or more uses the first region's text, which keeps the index
            // within the six entries allowed here.
            mnLayoutTextSetById(mmTextParts[MM_TEXT_STADIUM_REGION], mmStadiumRegionTexts[e.region < 6 ? e.region : 0]);
            mnLayoutTextShow(mmTextParts[MM_TEXT_STADIUM_REGION], 1);
        }
        char line[96];
        labelLine(line, sizeof line, MS_TEXT_CAPACITY, e.capacity);
        showText(MM_TEXT_STADIUM_CAPACITY, line);
        labelLine(line, sizeof line, MS_TEXT_YEAR, e.year);
        showText(MM_TEXT_STADIUM_YEAR, line);
        // Place and total are counted among the stadiums on offer, so they can differ from the
        // table index and the table's size.
        const int32_t n[2] = {mmStadiumOfferedPlace(stadium), mmStadiumOfferedCount()};
        sprTextFormat(line, sizeof line, "%d/%d", n, 2, nullptr, 0);
        showText(MM_TEXT_STADIUM_COUNT, line);
        sprGroupSetVisible(gStadiumGroup, 1);
        sprLayoutSetVisible(slot, 1);
        return;
    }
    case OPT_PREVIEW_HIDE:
        sprGroupSetVisible(gStadiumGroup, 0);
        sprLayoutSetVisible(slot, 0);
        return;
    case OPT_PREVIEW_DESTROY:
        if (gStadiumGroup) sprGroupDestroy(gStadiumGroup);
        gStadiumGroup = nullptr;
        for (int p = MM_TEXT_STADIUM_REGION; p <= MM_TEXT_STADIUM_COUNT; p++) destroyText(p);
        return;
    default: return;
    }
}

MnArrowPair* mmOptListPageArrows;

namespace {
// Static storage that the state's slots pointer refers to. The build fills entries 0 to 9, and the
// others stay null.
Layout2D* gSlots[OPT_SLOTS];
// Textures the build registered, by menu file, given back by the free.
struct HeldTexture {
    int file;
    uint32_t id;
};
constexpr int kHeldMost = MM_STADIUMS + OPT_BALLS;
HeldTexture gHeld[kHeldMost];
int gHeldCount;

// The room is tested before the load, so a texture that could not be noted down is never loaded. A
// load that does not answer above 0 is not recorded, and the free will not unload it.
void hold(int file, uint32_t id) {
    if (gHeldCount < kHeldMost && mnTexPackLoadMember(file, id, OPT_TEXTURE_FLAG) > 0) gHeld[gHeldCount++] = HeldTexture{file, id};
}

// The settings screens' redraws by game mode word; modes without one run none.
struct RedrawRow {
    uint32_t gameModeWord;
    OptListRedraw redraw;
};
// Game mode words 5 and 7 get the stadium preview but have no row here, so the build runs no
// redraw for them.
const RedrawRow kRedraws[] = {{0, mmMatchSettingsRedraw}};

// The slot number is also the layout sequence it plays. It is stopped at its step, so the parts
// hold still as places to read from.
Layout2D* makeSlot(LayoutDef* def, int slot, int step, uint8_t visible) {
    Layout2D* l = sprLayoutCreate(def);
    if (!l) return nullptr;
    sprLayoutSetSequence(l, slot);
    if (step) sprLayoutSetStep(l, step);
    sprLayoutSetPlayState(l, LAYOUT_STOPPED);
    sprLayoutSetVisible(l, visible);
    return l;
}
}  // namespace

int mmOptListFamilyStep(uint32_t gameModeWord) { return gameModeWord == 4 ? 1 : gameModeWord == 14 ? 2 : 0; }
int mmOptListTexturesHeld() { return gHeldCount; }

// Needs the layout to be in already, as it is looked up and not waited for. The caller must have
// set lastPage, page and the used flags, because the page counter and the labels are drawn from
// them here.
void mmOptListBuild(const uint32_t* labels, OptionListState* s) {
    if (!s) return;
    const uint32_t gm = mtGameModeWord;
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU && (gm == 0 || gm == 5 || gm == 7)) {
        for (const StadiumEntry& e : mmStadiumTable) hold(OPT_STADIUM_MENU_FILE, e.texture);
        for (uint32_t b = 0; b < OPT_BALLS; b++) hold(OPT_BALL_MENU_FILE, OPT_BALL_TEXTURE0 + b);
    }
    // One layout for every language: its texts come from the packs.
    LayoutDef* def = sprLayoutDefFind(OPT_LAYOUT);
    s->layoutDef = def;
    s->slots = gSlots;
    // Pointers left from an earlier screen must go before the previews are made, since they add a
    // text only where the entry is null.
    for (Layout2D*& l : gSlots) l = nullptr;
    for (LayoutPart*& p : mmTextParts) p = nullptr;
    const int step = mmOptListFamilyStep(gm);
    if (def) {
        gSlots[OPT_SLOT_CURSOR_SIZE] = makeSlot(def, OPT_SLOT_CURSOR_SIZE, 0, 0);
        gSlots[OPT_SLOT_CURSOR_ROWS] = makeSlot(def, OPT_SLOT_CURSOR_ROWS, step, 0);
        gSlots[OPT_SLOT_COLUMNS] = makeSlot(def, OPT_SLOT_COLUMNS, step, 1);
        gSlots[OPT_SLOT_ANCHORS] = makeSlot(def, OPT_SLOT_ANCHORS, step, 0);
        gSlots[OPT_SLOT_DECORATION] = makeSlot(def, OPT_SLOT_DECORATION, step, 1);
        gSlots[OPT_SLOT_CLIP] = makeSlot(def, OPT_SLOT_CLIP, 0, 0);
        gSlots[OPT_SLOT_POPUP] = makeSlot(def, OPT_SLOT_POPUP, 0, 0);
        gSlots[OPT_SLOT_PAGES] = makeSlot(def, OPT_SLOT_PAGES, 0, s->lastPage > 0 ? 1 : 0);
        gSlots[OPT_SLOT_STADIUM] = makeSlot(def, OPT_SLOT_STADIUM, 0, 0);
        gSlots[OPT_SLOT_BALL] = makeSlot(def, OPT_SLOT_BALL, 0, 0);
    }
    if (Layout2D* columns = gSlots[OPT_SLOT_COLUMNS]) {
        // Runs over parts 0 to 26 in one go: 13 labels, the title and 13 values, all in the
        // columns slot.
        for (uint32_t p = MM_TEXT_LABEL0; p < MM_TEXT_VALUE0 + OPT_ROWS_PER_PAGE; p++)
            mmTextParts[p] = sprLayoutAddTextPart(columns, p, "");
        for (int i = 0; i < OPT_ROWS_PER_PAGE; i++) mnLayoutTextSetFormat(mmTextParts[MM_TEXT_LABEL0 + i], OPT_LABEL_ALIGN);
    }
    mmOptListCursorBar = mnCmncsrCreate(OPT_CURSOR_KIND);
    // A first depth from the size part; mmOptListPlaceCursor replaces it with that of the rows'
    // part.
    mnCmncsrSetDepth(mmOptListCursorBar, sprLayoutGetPartZ(gSlots[OPT_SLOT_CURSOR_SIZE], OPT_SLOT_CURSOR_PART));
    float r[4] = {0, 0, 0, 0};
    if (sprLayoutGetPartRect(gSlots[OPT_SLOT_PAGES], OPT_PAGE_ARROWS_PART, r)) mmOptListPageArrows = mnArrowPairCreate(OPT_PAGE_ARROWS_KIND, r);
    if (gSlots[OPT_SLOT_PAGES]) mmTextParts[MM_TEXT_PAGE] = sprLayoutAddTextPart(gSlots[OPT_SLOT_PAGES], OPT_PAGE_TEXT_PART, "");
    if (s->lastPage == 0) {
        mnArrowPairShow(mmOptListPageArrows, 0);
        mnLayoutTextShow(mmTextParts[MM_TEXT_PAGE], 0);
    }
    if (gSlots[OPT_SLOT_POPUP]) {
        mmTextParts[MM_TEXT_POPUP] = sprLayoutAddTextPart(gSlots[OPT_SLOT_POPUP], MM_TEXT_POPUP, "");
        uint8_t rgba[4];
        // The popup shows the cursor row's value and mmOptListColourRows does not reach it, so it
        // gets the selected colour once, here.
        mnGetColor(MM_COLOUR_SELECTED, rgba);
        mnLayoutTextSetColour(mmTextParts[MM_TEXT_POPUP], rgba);
    }
    mmArrowSlotCreate(0, OPT_ARROW_KIND_LEFT);
    mmArrowSlotCreate(1, OPT_ARROW_KIND_RIGHT);
    // Hidden until mmOptListPlaceArrows finds a row that needs them.
    mmArrowSlotShow(0, 0);
    mmArrowSlotShow(1, 0);
    mmOptListDrawLabels(labels, s);
    // Created on their first value and hidden until the cursor reaches their rows.
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU) {
        mmOptListStadiumPreview(s, 0, OPT_PREVIEW_CREATE);
        mmOptListStadiumPreview(s, 0, OPT_PREVIEW_HIDE);
    }
    mmOptListBallPreview(s, 0, OPT_PREVIEW_CREATE);
    mmOptListBallPreview(s, 0, OPT_PREVIEW_HIDE);
    mmSetHeader(OPT_HEADER_TITLE);
    mmSetButtonGuide(OPT_GUIDE_OPEN);
    // All three bits are set so that the first frame draws everything.
    mmSetRedrawBit(&mmRedrawBits, 4);
    mmSetRedrawBit(&mmRedrawBits, 2);
    mmSetRedrawBit(&mmRedrawBits, 1);
    // Runs last, because a redraw uses the slots, texts and arrows made above.
    for (const RedrawRow& row : kRedraws)
        if (row.gameModeWord == gm) row.redraw();
}

void mmOptListFree(OptionListState* s) {
    // The previews go first: their texts are parts of slots destroyed below, and their sprites use
    // textures unloaded further down.
    mmOptListBallPreview(s, 0, OPT_PREVIEW_DESTROY);
    mmOptListStadiumPreview(s, 0, OPT_PREVIEW_DESTROY);
    // The text parts go with the slots that hold them.
    for (Layout2D*& l : gSlots) {
        if (l) sprLayoutDestroy(l);
        l = nullptr;
    }
    for (LayoutPart*& p : mmTextParts) p = nullptr;
    mmSetHelpLine(0);
    for (int i = 0; i < gHeldCount; i++) mnTexPackUnloadMember(gHeld[i].file, gHeld[i].id);
    gHeldCount = 0;
    if (mmOptListCursorBar) mnCmncsrFree(mmOptListCursorBar);
    mmOptListCursorBar = nullptr;
    if (mmOptListPageArrows) mnArrowPairFree(mmOptListPageArrows);
    mmOptListPageArrows = nullptr;
    mmSetButtonGuide(OPT_GUIDE_CLOSED);
    mmArrowSlotFreeAll();
    // The state belongs to the caller and may be null; its records and edited values are left as
    // they are.
    if (s) {
        s->slots = nullptr;
        s->layoutDef = nullptr;
    }
}

// Drops the pointers without destroying or unloading anything, so on a screen still standing it
// would lose those objects.
void mmOptListReset() {
    for (Layout2D*& l : gSlots) l = nullptr;
    for (LayoutPart*& p : mmTextParts) p = nullptr;
    gHeldCount = 0;
    mmOptListCursorBar = nullptr;
    mmOptListPageArrows = nullptr;
    gBallGroup = gStadiumGroup = nullptr;
}

namespace {
uint8_t gLayoutAsked;
}  // namespace

// Meant to be called again until it answers 1. The flag keeps the repeated calls from queueing the
// layout twice, and is cleared on success so that a later visit can ask anew.
int mmOptListLayoutReady() {
    if (!gLayoutAsked && !sprLayoutDefFind(OPT_LAYOUT)) {
        // Into the menu's own heap, where the other menu layouts live.
        constexpr uint32_t kMenuHeaps[3] = {5, 5, 5};
        mnResQueueAdd(MN_RES_LAYOUT_FILE, OPT_LAYOUT, 1, kMenuHeaps);
        gLayoutAsked = 1;
    }
    if (!mnResQueueIsReady(OPT_LAYOUT)) return 0;
    gLayoutAsked = 0;
    return 1;
}
void mmOptListLayoutRelease() { mnResQueueRelease(OPT_LAYOUT); }
void mmOptListLayoutForget() { gLayoutAsked = 0; }
