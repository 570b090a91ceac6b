#include "matchui/menus/optlist.h"

#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "match/core/match.h"
#include "runtime/modestack.h"
#include "sound/sound.h"

namespace {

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
    do {
        row += delta;
        if (row < 0) row = OPT_LAST_ROW;
        if (row > OPT_LAST_ROW) row = 0;
    } while (!stopsSearch(s, row));
    s->row = int8_t(row);
}

void turnPage(OptionListState* s, int delta) {
    if (s->lastPage <= 0) return;
    SD_call(MM_SOUND_VALUE);
    int page = s->page + delta;
    if (page > s->lastPage) page = 0;
    if (page < 0) page = s->lastPage;
    s->page = int8_t(page);
    while (s->row != 0) {
        const OptionItem* it = mmOptListItem(s, s->row);
        if (it && it->used && !it->locked) break;
        s->row--;
    }
    mmSetRedrawBit(&mmRedrawBits, 1);
}

}  // namespace

OptionItem* mmOptListItem(OptionListState* s, int row) {
    if (!s || row < 0 || row > OPT_LAST_ROW) return nullptr;
    const int k = s->page * OPT_ROWS_PER_PAGE + row;
    return k < OPT_ITEMS ? &s->items[k] : nullptr;
}

uint32_t mmOptListPadStep(OptionListState* s) {
    if (!s) return OPT_NONE;
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    switch (mdslButton[pad]) {
    case MDSL_B8: turnPage(s, 1); break;
    case MDSL_B7: turnPage(s, -1); break;
    case MDSL_CONFIRM:
        SD_call(MM_SOUND_CONFIRM);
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
        if (s->row != 0 && it) {
            const uint16_t before = it->value;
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
