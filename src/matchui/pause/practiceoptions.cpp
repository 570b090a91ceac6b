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
#include "ui/dialog.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/textpack.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
constexpr int kKindNoLevelRow = 8;
constexpr int kTimeTenths = 10;  ///< a step is a tenth of a second
constexpr int kFastFactor = 10;
// Row colours: the cursor's, an ordinary row's, a greyed row's.
constexpr uint8_t kCursorColour[4] = {255, 222, 68, 255}, kPlainColour[4] = {255, 255, 255, 255},
                  kGreyColour[4] = {128, 128, 128, 255};

PracticeOptionsWork* work() { return static_cast<PracticeOptionsWork*>(hudPauseScreenWork); }

const char* text(uint32_t id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}

// Every key but the running one goes; the running one goes with its answer.
void removeKeys(PracticeOptionsWork* w, int32_t running) {
    pauseMenuKeysRemove(w->keys, PRACTICE_KEYS, running);
    for (int32_t& k : w->keys) k = -1;
    if (w->heldKey > 0 && w->heldKey != running) mnPadEvRemove(w->heldKey);
    w->heldKey = -1;
}

// The dialog's option rows hold rows firstRow..5; the cursor row shows its arrows.
void draw(PracticeOptionsWork* w) {
    if (!w->window) return;
    const bool open = mnDlgGetStatus(w->window) == MN_DLG_OPEN;
    for (int r = w->firstRow; r < PRACTICE_ROWS; r++) {
        const int n = r - w->firstRow;
        char value[40];
        hudPracticeValueText(r, value, sizeof value);
        const bool atCursor = n == w->cursor && !w->grey[r];
        bool left = atCursor, right = atCursor;
        if (r == PRACTICE_ROW_LEVEL) {
            left = left && m5GetLevel() > 0;
            right = right && int(m5GetLevel()) < hudPracticeLastLevel();
        }
        std::snprintf(w->rowText[r], sizeof w->rowText[r], "%s   %s %s %s", text(PRACTICE_T_LABEL + uint32_t(r)),
                      left ? "<" : " ", value, right ? ">" : " ");
        const MnDlgEntry e{MN_DLG_STRING, w->rowText[r], 0};
        if (open) mnDlgSetTextEntry(w->window, MN_DLG_SECTION_OPTION, n, &e);
        else mnDlgSetTextEntryBack(w->window, MN_DLG_SECTION_OPTION, n, &e);
        if (open)
            mnDlgSetColourShown(w->window, MN_DLG_SECTION_OPTION, n,
                                w->grey[r] ? kGreyColour : n == w->cursor ? kCursorColour : kPlainColour);
    }
    mnDlgSetOption(w->window, w->cursor);
}

void setLevel(uint32_t v) { m5SetLevel(v); }

void change(PracticeOptionsWork* w, int delta) {
    const int row = w->firstRow + w->cursor;
    switch (row) {
    case PRACTICE_ROW_LEVEL: {
        int level = int(m5GetLevel()) + delta;
        const int last = hudPracticeLastLevel();
        if (level < 0) level = 0;
        else if (level > last) level = last;
        else SD_call(SND_VALUE);
        setLevel(uint32_t(level));
        break;
    }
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
    if (w->rows >= 2) {
        w->cursor = (w->cursor + delta + w->rows) % w->rows;
        draw(w);
        SD_call(SND_MOVE);
    }
    return PADEV_CONSUMED;
}

int32_t changeBy(int delta) {
    PracticeOptionsWork* w = work();
    if (!w || w->done) return PADEV_PASS;
    change(w, delta);
    return PADEV_CONSUMED;
}

}  // namespace

int hudPracticeLastLevel() { return mmIsExtraUnlocked(PRACTICE_UNLOCK_LEVEL) ? 5 : 4; }

uint16_t hudPracticeTimeStep(uint16_t value, int delta, int frameRate, int fast) {
    const int step = delta * (frameRate / kTimeTenths) * (fast ? kFastFactor : 1);
    const int most = M5_TIME_MOST;
    int v = (int(value) - 1 + step) % most;
    if (v < 0) v += most;
    return uint16_t(v + 1);
}

void hudPracticeValueText(int row, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    switch (row) {
    case PRACTICE_ROW_LEVEL: {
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
    if (!w) return PADEV_CONSUMED;
    mnPadEvSuspendAll();
    SD_call(SND_DECIDE);
    mnPauseShow(0);
    hudPauseScreenWork = w;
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
    w->heldKey = mnPadEvSet(pad, PRACTICE_BUTTON_FAST, PADEV_HOLD, hudPracticeOptionsHeld);
    w->firstRow = pauseGetKind() == kKindNoLevelRow ? 1 : 0;
    // A drill leaves only its level to change.
    if (mtMode5SubKind() != 0) {
        w->rows = 1;
        for (int r = 1; r < PRACTICE_ROWS; r++) w->grey[r] = 1;
    } else {
        w->rows = PRACTICE_ROWS - w->firstRow;
    }
    w->window = mnDlgCreateDefault();
    if (w->window) {
        mnDlgSetDrawLayer(w->window, PAUSE_WINDOW_LAYER);
        mnDlgFrameShow(w->window, 1);
        MnDlgContent page{};
        page.title = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, PRACTICE_T_TITLE};
        mnDlgLoadPage(w->window, &page);
        draw(w);
        mnDlgOpen(w->window);
    }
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
    w->done = 1;
    if (w->window) mnDlgClose(w->window);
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
    if (w->window) mnDlgClose(w->window);
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

int32_t hudPracticeOptionsHeld(int, int, int, int32_t) {
    if (PracticeOptionsWork* w = work()) w->held = 1;
    return PADEV_PASS;
}

int32_t hudPracticeOptionsFrame(uint32_t) {
    PracticeOptionsWork* w = work();
    if (!w) return 1;
    w->heldNow = w->held;
    w->held = 0;
    if (!w->window) return w->done ? 1 : 0;
    const bool wasOpen = mnDlgGetStatus(w->window) == MN_DLG_OPEN;
    mnDlgUpdate(w->window);
    // The rows' colours take once the window stands open.
    if (!wasOpen && mnDlgGetStatus(w->window) == MN_DLG_OPEN && !w->done) draw(w);
    return w->done && mnDlgGetStatus(w->window) == MN_DLG_CLOSED ? 1 : 0;
}

int32_t hudPracticeOptionsFinish(uint32_t) {
    mnPadEvResumeAll();
    if (PracticeOptionsWork* w = work()) {
        removeKeys(w, -1);
        mnDlgFree(w->window);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    mnPauseShow(1);
    return 1;
}
