/*
 * Runs the practice options screen, where up to six rows change mode five's settings on the spot.
 * Opening saves the current settings in a work record, suspends the menu's pad events, binds its
 * own keys, builds the page and starts a task. Up and down move the cursor, left and right change
 * the row under it, and each change is written to the settings at once and redrawn. Accept
 * therefore only closes, while cancel writes the saved values back. Both just set a done flag; the
 * task sees it on its next frame, and the finish routine frees the page and the record.
 */
#include "matchui/pause/practiceoptions.h"

#include <cstdio>
#include <cstring>

#include "match/core/modefiverules.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "matchui/unlocks.h"
#include "modes/modefive/options.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "matchui/pause/speedpicker.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/textpack.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
// The pause kind in which the level row is left out and the page starts at row 1.
constexpr int kKindNoLevelRow = 8;
constexpr int kTimeTenths = 10;  ///< a step is a tenth of a second
// With the fast button held, a step is ten tenths, a full second.
constexpr int kFastFactor = 10;
// First layout part of each group. The groups are six apart, one part per row: labels 1 to 6,
// values 7 to 12, left arrows 13 to 18, right arrows 19 to 24.
constexpr int16_t kTitlePart = 0, kLabelPart = 1, kValuePart = 7, kLeftPart = 13, kRightPart = 19;
constexpr uint8_t kArrowLeft = 4, kArrowRight = 5;  ///< page kinds of the left and right arrows

// Expands to six entries with consecutive parts, one for each row, so a change in the number of
// rows has to be made here as well.
#define PRACTICE_ROW_PARTS(kind, first)                                                                       \
    {PRACTICE_PAGE_SEQ, kind, first}, {PRACTICE_PAGE_SEQ, kind, first + 1}, {PRACTICE_PAGE_SEQ, kind, first + 2}, \
        {PRACTICE_PAGE_SEQ, kind, first + 3}, {PRACTICE_PAGE_SEQ, kind, first + 4}, {PRACTICE_PAGE_SEQ, kind, first + 5}
// Title, labels, values, left arrows, right arrows, cursor: 1 + 4 x 6 + 1 = 26 entries. The
// drawing code reaches a row's pieces as a group start plus the row number, so the rows within a
// group must keep their order.
const MatchMenuCmd kPageTable[] = {
    {PRACTICE_PAGE_SEQ, MN_PAGE_STATIC_TEXT, kTitlePart},
    PRACTICE_ROW_PARTS(MN_PAGE_TEXT, kLabelPart),
    PRACTICE_ROW_PARTS(MN_PAGE_TEXT, kValuePart),
    PRACTICE_ROW_PARTS(kArrowLeft, kLeftPart),
    PRACTICE_ROW_PARTS(kArrowRight, kRightPart),
    {PRACTICE_PAGE_SEQ, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};
#undef PRACTICE_ROW_PARTS
constexpr int kPageTableCount = int(sizeof kPageTable / sizeof kPageTable[0]);

PracticeOptionsWork* work() { return static_cast<PracticeOptionsWork*>(hudPauseScreenWork); }

// Gives an empty string for a missing text, because the result goes to a %s, which must not
// receive null.
const char* text(uint32_t id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}

// Every key but the running one goes; the running one goes with its answer.
void removeKeys(PracticeOptionsWork* w, int32_t running) {
    // The running key is spared since its routine is still executing; the PADEV_REMOVE_STOP it
    // returns takes it away. Afterwards all handles are -1, so the second call from the finish
    // routine does not remove a key twice.
    pauseMenuKeysRemove(w->keys, PRACTICE_KEYS, running);
    for (int32_t& k : w->keys) k = -1;
    if (w->heldKey > 0 && w->heldKey != running) mnPadEvRemove(w->heldKey);
    w->heldKey = -1;
}

// The extras follow the ordinary objects in the page's object array. The type is compared before
// the pointer is handed out, because the caller casts it to a layout.
void* extra(PracticeOptionsWork* w, int n, uint8_t type) {
    MatchMenuPage& p = w->page;
    return n < p.extraCount && p.types[n] == type ? p.objects[p.objectCount + n] : nullptr;
}
void showArrow(PracticeOptionsWork* w, int n, bool on) {
    sprLayoutSetVisible(static_cast<Layout2D*>(extra(w, n, MN_PAGE_EXTRA_ARROW)), on ? 1 : 0);
}

// Rows firstRow..5 on the page; the cursor row shows its arrows.
void draw(PracticeOptionsWork* w) {
    for (int r = 0; r < PRACTICE_ROWS; r++) {
        // The cursor counts from the first offered row and not from row 0. With firstRow 1 and
        // cursor 0, row 1 is lit, and row 0 is hidden together with its arrows.
        const bool offered = r >= w->firstRow;
        mnItemShow(&w->items[PRACTICE_ITEM_LABEL + r], offered ? 1 : 0);
        mnItemShow(&w->items[PRACTICE_ITEM_VALUE + r], offered ? 1 : 0);
        bool left = offered && r - w->firstRow == w->cursor && !w->grey[r], right = left;
        // The level stops at its ends, so the arrow that would lead past an end is hidden. The
        // other rows wrap round and keep both arrows while the cursor is on them.
        if (r == PRACTICE_ROW_LEVEL) {
            left = left && m5GetLevel() > 0;
            right = right && int(m5GetLevel()) < hudPracticeLastLevel();
        }
        showArrow(w, PRACTICE_EXTRA_LEFT + r, left);
        showArrow(w, PRACTICE_EXTRA_RIGHT + r, right);
        // Hidden rows still had to pass through the arrow calls above, or an arrow of theirs could
        // stay on the page; their text and colour do not matter.
        if (!offered) continue;
        char value[40];
        hudPracticeValueText(r, value, sizeof value);
        mnItemSetString(&w->items[PRACTICE_ITEM_VALUE + r], value);
        const uint8_t colour = w->grey[r]                        ? PRACTICE_COLOUR_GREY
                               : r - w->firstRow == w->cursor ? PRACTICE_COLOUR_CURSOR
                                                                 : PRACTICE_COLOUR_PLAIN;
        mnItemSetColour(&w->items[PRACTICE_ITEM_LABEL + r], colour);
        mnItemSetColour(&w->items[PRACTICE_ITEM_VALUE + r], colour);
    }
    hudPickerCursorTo(&w->page, PRACTICE_ROWS_STEP + w->firstRow, w->cursor);
}

void setLevel(uint32_t v) { m5SetLevel(v); }

void change(PracticeOptionsWork* w, int delta) {
    const int row = w->firstRow + w->cursor;
    switch (row) {
    case PRACTICE_ROW_LEVEL: {
        int level = int(m5GetLevel()) + delta;
        const int last = hudPracticeLastLevel();
        // The value sound belongs to the last else, so a press against either end is silent. At
        // level 4 with last level 4, a step up gives 5, is cut back to 4 and plays nothing.
        if (level < 0) level = 0;
        else if (level > last) level = last;
        else SD_call(SND_VALUE);
        setLevel(uint32_t(level));
        break;
    }
    // Adding 2 keeps a step down from 0 in range: in unsigned arithmetic 0 - 1 + 2 is 1, and 1 % 2
    // is 1. Either direction thus flips a two-way setting, here and in the three rows below.
    case PRACTICE_ROW_SWITCH1: m5SetSwitch1((m5GetSwitch1() + uint32_t(delta) + 2) % 2); SD_call(SND_VALUE); break;
    case PRACTICE_ROW_SWITCH2: m5SetSwitch2((m5GetSwitch2() + uint32_t(delta) + 2) % 2); SD_call(SND_VALUE); break;
    case PRACTICE_ROW_CHOICE1: m5SetChoice1((m5GetChoice1() + uint32_t(delta) + 2) % 2); SD_call(SND_VALUE); break;
    case PRACTICE_ROW_CHOICE2: m5SetChoice2((m5GetChoice2() + uint32_t(delta) + 2) % 2); SD_call(SND_VALUE); break;
    case PRACTICE_ROW_TIME:
        m5SetTimeValue(hudPracticeTimeStep(m5GetTimeValue(), delta, MatchFrameRate, w->heldNow));
        SD_call(SND_VALUE);
        break;
    default: break;
    }
    draw(w);
}

int32_t move(int delta) {
    PracticeOptionsWork* w = work();
    if (!w || w->done) return PADEV_PASS;
    // With a single row the press is consumed without a sound or a redraw. Otherwise the cursor
    // wraps: with 5 rows, up from 0 gives (0 - 1 + 5) % 5 = 4.
    if (w->rows >= 2) {
        w->cursor = (w->cursor + delta + w->rows) % w->rows;
        draw(w);
        SD_call(SND_MOVE);
    }
    return PADEV_CONSUMED;
}

int32_t changeBy(int delta) {
    PracticeOptionsWork* w = work();
    // Once an answer has been given, the settings must stay as they are until the task ends, so
    // the press is passed on unused.
    if (!w || w->done) return PADEV_PASS;
    change(w, delta);
    return PADEV_CONSUMED;
}

}  // namespace

// Levels count from 0, so the unlock raises the choice from five levels to six.
int hudPracticeLastLevel() { return mmIsExtraUnlocked(PRACTICE_UNLOCK_LEVEL) ? 5 : 4; }

uint16_t hudPracticeTimeStep(uint16_t value, int delta, int frameRate, int fast) {
    const int step = delta * (frameRate / kTimeTenths) * (fast ? kFastFactor : 1);
    const int most = M5_TIME_MOST;
    // The value runs from 1 to M5_TIME_MOST, so it is moved to start at 0 for the remainder and
    // back afterwards. At 60 frames a step is 6: up from 10 gives 16, and down from 1 gives -6,
    // which wraps to M5_TIME_MOST - 5. The fast step there is 60. A frame rate below 10 makes the
    // step 0 and leaves a value in range unchanged.
    int v = (int(value) - 1 + step) % most;
    if (v < 0) v += most;
    return uint16_t(v + 1);
}

void hudPracticeValueText(int row, char* out, int size) {
    if (!out || size <= 0) return;
    // Emptied first, so an unknown row yields an empty string and not what the buffer held before.
    out[0] = 0;
    switch (row) {
    case PRACTICE_ROW_LEVEL: {
        // The unlock selects another run of level names as well as a longer one, so the same level
        // number can read a different text.
        const uint32_t base = mmIsExtraUnlocked(PRACTICE_UNLOCK_LEVEL) ? PRACTICE_T_LEVEL_UNLOCKED : PRACTICE_T_LEVEL;
        std::snprintf(out, size_t(size), "%s", text(base + m5GetLevel()));
        break;
    }
    case PRACTICE_ROW_SWITCH1: std::snprintf(out, size_t(size), "%s", text(m5GetSwitch1() ? PRACTICE_T_ON : PRACTICE_T_OFF)); break;
    case PRACTICE_ROW_SWITCH2: std::snprintf(out, size_t(size), "%s", text(m5GetSwitch2() ? PRACTICE_T_ON : PRACTICE_T_OFF)); break;
    case PRACTICE_ROW_CHOICE1: std::snprintf(out, size_t(size), "%s", text(PRACTICE_T_CHOICE1 + (m5GetChoice1() ? 1 : 0))); break;
    case PRACTICE_ROW_CHOICE2: std::snprintf(out, size_t(size), "%s", text(PRACTICE_T_CHOICE2 + (m5GetChoice2() ? 1 : 0))); break;
    case PRACTICE_ROW_TIME: {
        // Frames shown as seconds.
        const int rate = MatchFrameRate ? MatchFrameRate : 60;
        std::snprintf(out, size_t(size), "%2.1f%s", double(m5GetTimeValue()) / rate, text(PRACTICE_T_SECONDS));
        break;
    }
    default: break;
    }
}

int32_t hudPracticeOptionsOpen(int, int, int, int32_t) {
    if (hudPauseScreenWork || !hudPauseCanPracticeOptions()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<PracticeOptionsWork*>(memCalloc(1, sizeof(PracticeOptionsWork)));
    // Nothing has been changed yet at this point, so a failed allocation leaves the menu as it
    // was.
    if (!w) return PADEV_CONSUMED;
    // Comes before this screen's keys are set, so that the suspension is aimed at the events
    // already there and not at the new ones.
    mnPadEvSuspendAll();
    SD_call(SND_DECIDE);
    hudPauseMenuSlide(1);
    hudPauseScreenWork = w;
    // Cancel depends on these copies, so they are taken before any key can change a setting. A new
    // setting needs a line here and one in hudPracticeOptionsCancel.
    w->savedLevel = m5GetLevel();
    w->savedSwitch1 = m5GetSwitch1();
    w->savedSwitch2 = m5GetSwitch2();
    w->savedChoice1 = m5GetChoice1();
    w->savedTime = m5GetTimeValue();
    w->savedChoice2 = m5GetChoice2();
    const int pad = PauseFlags.pad;
    const PadEvCallback keys[PRACTICE_KEYS] = {hudPracticeOptionsAccept, hudPracticeOptionsCancel,
                                               hudPracticeOptionsUp,     hudPracticeOptionsDown,
                                               hudPracticeOptionsLeft,   hudPracticeOptionsRight};
    pauseMenuKeysSet(pad, w->keys, keys, PRACTICE_KEYS);
    // Kept apart from the six keys because it is a hold event with its own button; removeKeys
    // handles it separately for the same reason.
    w->heldKey = mnPadEvSet(pad, PRACTICE_BUTTON_FAST, PADEV_HOLD, hudPracticeOptionsHeld);
    w->firstRow = pauseGetKind() == kKindNoLevelRow ? 1 : 0;
    // A drill leaves only its level to change.
    if (mtMode5SubKind() != 0) {
        // The entry test refuses kind 8 during a drill, so firstRow is 0 here and the single row
        // is the level. The cursor cannot leave it, which keeps left and right away from the grey
        // rows.
        w->rows = 1;
        for (int r = 1; r < PRACTICE_ROWS; r++) w->grey[r] = 1;
    } else {
        w->rows = PRACTICE_ROWS - w->firstRow;
    }
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), kPageTable, kPageTableCount);
    hudPickerPlace(&w->page, kPageTable, kPageTableCount, PRACTICE_ROWS_STEP + w->firstRow);
    draw(w);
    w->task = pauseEvSetStart(hudPracticeOptionsFrame, hudPracticeOptionsFinish, 0);
    return PADEV_CONSUMED;
}

int32_t hudPracticeOptionsUp(int, int, int, int32_t) { return move(-1); }
int32_t hudPracticeOptionsDown(int, int, int, int32_t) { return move(1); }
int32_t hudPracticeOptionsLeft(int, int, int, int32_t) { return changeBy(-1); }
int32_t hudPracticeOptionsRight(int, int, int, int32_t) { return changeBy(1); }

int32_t hudPracticeOptionsAccept(int, int, int, int32_t handle) {
    PracticeOptionsWork* w = work();
    if (!w || w->done) return PADEV_PASS;
    removeKeys(w, handle);
    // The record is not freed here, since the task and the page still use it; the frame routine
    // reports the end and the finish routine cleans up.
    w->done = 1;
    SD_call(SND_DECIDE);
    return PADEV_REMOVE_STOP;
}

int32_t hudPracticeOptionsCancel(int, int, int, int32_t handle) {
    PracticeOptionsWork* w = work();
    if (!w || w->done) return PADEV_PASS;
    setLevel(w->savedLevel);
    m5SetSwitch1(w->savedSwitch1);
    m5SetSwitch2(w->savedSwitch2);
    m5SetChoice1(w->savedChoice1);
    m5SetTimeValue(w->savedTime);
    m5SetChoice2(w->savedChoice2);
    removeKeys(w, handle);
    w->done = 1;
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

int32_t hudPracticeOptionsHeld(int, int, int, int32_t) {
    // Sets a mark only and passes the event on, so the button is not taken from other routines.
    if (PracticeOptionsWork* w = work()) w->held = 1;
    return PADEV_PASS;
}

int32_t hudPracticeOptionsFrame(uint32_t) {
    PracticeOptionsWork* w = work();
    if (!w) return 1;
    // The mark is moved over and cleared each frame, so it must be set anew while the button is
    // down. A change reads heldNow, which makes the fast step independent of whether the hold or
    // the direction key is handled first; letting go takes effect within the following frames.
    w->heldNow = w->held;
    w->held = 0;
    return w->done ? 1 : 0;
}

int32_t hudPracticeOptionsFinish(uint32_t) {
    mnPadEvResumeAll();
    if (PracticeOptionsWork* w = work()) {
        // Covers an end without an answer, when the keys are still bound. No key of this screen is
        // taken to be running, hence -1.
        removeKeys(w, -1);
        // The page is part of the record, so it has to be destroyed before the record is freed.
        mnPageDestroy(&w->page);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    hudPauseMenuSlide(0);
    return 1;
}
