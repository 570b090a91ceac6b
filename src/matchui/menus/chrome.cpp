#include "matchui/menus/chrome.h"

#include "match/core/match.h"
#include "matchui/menus/optlist.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "sound/sound.h"
#include "ui/btnguide.h"

int32_t mmGuidePreset = 255;
uint32_t mmRedrawBits;

namespace {

struct GuidePreset {
    uint8_t count;
    uint8_t empties;  // 1: the guide is emptied first; 2: closed
    BtnGuidePair entries[4];
};
constexpr uint8_t kEmpty = 1, kClose = 2;
// Each entry: the pad-event service's button index and its label.
const GuidePreset kGuidePresets[MM_GUIDE_PRESETS] = {
    {1, 0, {{5, 0x6c0023}}},
    {1, 0, {{6, 0x6c0029}}},
    {2, 0, {{5, 0x6c0023}, {6, 0x6c0029}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {11, 0x6c003a}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {13, 0x6c0030}}},
    {4, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {11, 0x10016}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x50014}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x50013}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x6c0038}}},
    {4, 0, {{5, 0x6c0023}, {11, 0x6c003a}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {11, 0x6c003a}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {2, 0, {{5, 0x6c0023}, {13, 0x6c0030}}},
    {3, 0, {{11, 0x200db}, {5, 0x6c0023}, {6, 0x6c0029}}},
    {2, 0, {{6, 0x6c0029}, {13, 0x6c0030}}},
    {3, 0, {{11, 0x1f60020}, {5, 0x6c0023}, {10, 0x1f6001f}}},
    {3, 0, {{11, 0x1f60020}, {6, 0x6c0029}, {10, 0x1f6001f}}},
    {3, 0, {{11, 0x1f60020}, {10, 0x1f6001f}, {12, 0x6b000f}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x6b000f}}},
    {2, kEmpty, {{11, 0x200e5}, {9, 0x200e7}}},
    {2, kEmpty, {{11, 0x200e6}, {9, 0x200e7}}},
    {1, 0, {{9, 0x200e7}}},
    {1, 0, {{5, 0x310002}}},
    {1, 0, {{5, 0x6c0078}}},
    {1, 0, {{5, 0x6c0025}}},
    {0, kEmpty, {}},
    {0, kClose, {}},
};

void play(uint32_t sound) { SD_call(sound); }

// The cursor moves by delta, wrapping between first and last, over locked
// rows. A list with every row locked stops after one turn, the cursor where
// it was.
void moveCursor(int8_t* cursor, int first, int last, const OptionItem* rows, int count, int delta) {
    const int from = *cursor;
    int at = from;
    const int span = last - first + 1;
    for (int tries = 0; tries < span; tries++) {
        at += delta;
        if (at < first) at = last;
        if (at > last) at = first;
        const bool locked = at >= 0 && at < count && rows[at].locked;
        if (!locked) {
            *cursor = int8_t(at);
            return;
        }
    }
    *cursor = int8_t(from);
}

}  // namespace

void mmSetButtonGuide(int32_t preset) {
    if (preset == mmGuidePreset) return;
    mmGuidePreset = preset;
    if (preset < 0 || preset >= MM_GUIDE_PRESETS) {
        mnBtnGuideSet(nullptr, 0);
        return;
    }
    const GuidePreset& p = kGuidePresets[preset];
    if (p.empties == kClose) {
        mnBtnGuideClose();
        return;
    }
    if (p.empties == kEmpty) mnBtnGuideClear();
    BtnGuidePair list[4];
    int n = 0;
    for (int i = 0; i < p.count; i++)
        if (p.entries[i].textId != 0) list[n++] = p.entries[i];
    mnBtnGuideSet(list, n);
}

int mmIsCompetitionMode() {
    return mtGameModeWord == 1 || mtGameModeWord == 2 || mtGameModeWord == 4 || mtGameModeWord == 14 ? 1 : 0;
}

uint16_t mmStepValue(uint32_t direction, uint16_t value, uint16_t min, uint16_t max) {
    switch (direction) {
    case MDSL_DOWN:
    case MDSL_RIGHT: return value >= max ? min : uint16_t(value + 1);
    case MDSL_UP:
    case MDSL_LEFT: return value <= min ? max : uint16_t(value - 1);
    default: return value;
    }
}

uint32_t mmListInput(int8_t* cursor, int first, int last, OptionItem* rows, int count) {
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    if (mdslButton[pad] == MDSL_CONFIRM) {
        for (int i = 0; i < count; i++) rows[i].committedValue = rows[i].value;
        play(MM_SOUND_CONFIRM);
        return MM_LIST_CONFIRM;
    }
    if (mdslButton[pad] == MDSL_BACK) {
        play(MM_SOUND_BACK);
        return MM_LIST_BACK;
    }
    const uint32_t dir = mdslDirRepeat[pad];
    if (!cursor || first > last) return MM_LIST_NONE;
    switch (dir) {
    case MDSL_UP:
    case MDSL_DOWN: {
        const int8_t before = *cursor;
        moveCursor(cursor, first, last, rows, count, dir == MDSL_UP ? -1 : 1);
        if (*cursor != before) play(MM_SOUND_CURSOR);
        return dir == MDSL_UP ? MM_LIST_UP : MM_LIST_DOWN;
    }
    case MDSL_LEFT:
    case MDSL_RIGHT: {
        const int at = *cursor;
        if (at >= 0 && at < count) {
            OptionItem& r = rows[at];
            if (dir == MDSL_LEFT)
                r.value = r.value == r.min ? (r.wrap ? r.max : r.value) : uint16_t(r.value - 1);
            else
                r.value = r.value == r.max ? (r.wrap ? r.min : r.value) : uint16_t(r.value + 1);
        }
        return dir == MDSL_LEFT ? MM_LIST_LEFT : MM_LIST_RIGHT;
    }
    default:
        return MM_LIST_NONE;
    }
}

void mmSetRedrawBit(uint32_t* word, uint32_t bit) {
    if (word && !(*word & bit)) *word |= bit;
}

void mmChromeReset() {
    mmGuidePreset = 255;
    mmRedrawBits = 0;
}
