/*
 * Runs the pause's small pickers for game speed and drill, and the item that restarts the current
 * drill. An open routine claims hudPauseScreenWork, suspends the pad events, hooks its own keys to
 * the pausing pad, builds a page and starts a frame routine. Key handlers then change the work and
 * its look, and the frame or finish routine frees it and resumes the pads. A new speed takes
 * effect inside its accept handler, while a new drill waits in the frame routine until
 * mtRestartMatch succeeds.
 */
#include "matchui/pause/speedpicker.h"

#include "database/database.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/scene.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
// memCalloc leaves closing at 0, which is neither value, so the handlers ignore keys until
// hudSpeedOpen sets kOpen.
constexpr uint8_t kOpen = 1, kClosing = 255;
constexpr uint32_t kGameModeFive = 5;
constexpr int16_t kTitlePart = 0, kFirstTextPart = 1, kSpeedArrowLeft = 2, kSpeedArrowRight = 3;
constexpr uint8_t kArrowLeft = 4, kArrowRight = 5;  ///< page kinds of the left and right arrows

const MatchMenuCmd kSpeedTable[] = {
    {SPEED_PAGE_SEQ, MN_PAGE_STATIC_TEXT, kTitlePart},
    {SPEED_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart},
    {SPEED_PAGE_SEQ, kArrowLeft, kSpeedArrowLeft},
    {SPEED_PAGE_SEQ, kArrowRight, kSpeedArrowRight},
};
constexpr int kSpeedTableCount = int(sizeof kSpeedTable / sizeof kSpeedTable[0]);
// The text entries stand in drill order because showDrill treats items[d] as drill d; raising
// DRILLS needs another entry here.
const MatchMenuCmd kDrillTable[] = {
    {DRILL_PAGE_SEQ, MN_PAGE_STATIC_TEXT, kTitlePart},
    {DRILL_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart},     {DRILL_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart + 1},
    {DRILL_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart + 2}, {DRILL_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart + 3},
    {DRILL_PAGE_SEQ, MN_PAGE_TEXT, kFirstTextPart + 4}, {DRILL_PAGE_SEQ, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};
constexpr int kDrillTableCount = int(sizeof kDrillTable / sizeof kDrillTable[0]);

// Both casts read the same pointer, and nothing in it tells which screen owns it. This relies on
// the open routines refusing while it is set.
SpeedScreenWork* speed() { return static_cast<SpeedScreenWork*>(hudPauseScreenWork); }
DrillScreenWork* drill() { return static_cast<DrillScreenWork*>(hudPauseScreenWork); }

// Every key but the running one goes; the running one goes with its answer.
void removeKeys(int32_t* keys, int count, int32_t running) {
    pauseMenuKeysRemove(keys, count, running);
    // The running handle is forgotten too, so hudSpeedFinish does not try to remove it a second
    // time.
    for (int i = 0; i < count; i++) keys[i] = -1;
}

// The value reads as the drills' names do on the light band.
void showSpeed(SpeedScreenWork* w) {
    mnItemSetTextIdFit(&w->items[0], SPEED_T_ONE_STEP + (w->value ? 1 : 0));
    mnItemSetColour(&w->items[0], PICKER_COLOUR_OTHER);
}

void showDrill(DrillScreenWork* w) {
    for (int d = 0; d < DRILLS; d++)
        mnItemSetColour(&w->items[d], d == w->choice ? PICKER_COLOUR_CHOSEN : PICKER_COLOUR_OTHER);
    hudPickerCursorTo(&w->page, DRILL_ROWS_STEP, w->choice);
}

// The page is embedded in the work, so it has to be destroyed before the memory goes.
void freeDrill(DrillScreenWork* w) {
    mnPageDestroy(&w->page);
    memFree(w);
    hudPauseScreenWork = nullptr;
}

// Extras follow the layout's own objects: extra i is objects[objectCount + i], while types is
// indexed by i alone.
MnCursor* cursorOf(MatchMenuPage* page) {
    for (int i = 0; i < page->extraCount; i++)
        if (page->types[i] == MN_PAGE_EXTRA_CURSOR) return static_cast<MnCursor*>(page->objects[page->objectCount + i]);
    return nullptr;
}

}  // namespace

// Moves the page's layout to the pause rows' anchor at this step, then its single arrows to their
// parts' new places. With no layout or no anchor the page stays where it was built.
void hudPickerPlace(MatchMenuPage* page, const MatchMenuCmd* table, int count, int step) {
    Layout2D* l = mnPageLayout(page, 0);
    float r[4];
    if (!l || !mnPauseFrameStep(r, PAUSE_ROWS_LAYOUT, step)) return;
    mnLayoutMoveTo(l, r[0], r[1]);
    // The arrows were made at their parts before the move: they follow.
    int extra = 0;
    // extra must advance for exactly those entries that made an extra object, or an arrow would be
    // paired with the wrong part. In kSpeedTable the two texts add none, so entry 2 meets extra 0
    // and entry 3 meets extra 1.
    for (int e = 0; e < count && extra < page->extraCount; e++) {
        const uint8_t kind = table[e].kind;
        if (kind < MN_PAGE_ARROW_UP || kind > MN_PAGE_ARROW_RIGHT) {
            if (kind == MN_PAGE_CURSOR || kind == MN_PAGE_CURSOR_ALT || kind == MN_PAGE_ARROW_PAIR ||
                kind == MN_PAGE_ARROW_PAIR_ALT)
                extra++;
            continue;
        }
        float a[4];
        auto* arrow = static_cast<Layout2D*>(page->objects[page->objectCount + extra]);
        if (page->types[extra] == MN_PAGE_EXTRA_ARROW && sprLayoutGetPartRect(l, uint32_t(table[e].part), a))
            mnLayoutMoveTo(arrow, a[0], a[1]);
        extra++;
    }
}

// The cursor moves down by whole row heights: with r[1] = 100 and r[3] = 20, row 3 puts it at 160.
void hudPickerCursorTo(MatchMenuPage* page, int step, int rows) {
    float r[4];
    if (!mnPauseFrameStep(r, PAUSE_CURSOR_ROWS_LAYOUT, step)) return;
    const SprRect rect{r[0], r[1] + float(rows) * r[3], r[2], r[3]};
    mnCmncsrSetRect(cursorOf(page), &rect);
}

// --- game speed ---

int32_t hudSpeedOpen(int pad, int, int, int32_t) {
    if (hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<SpeedScreenWork*>(memCalloc(1, sizeof(SpeedScreenWork)));
    // Leaving here, before the menu slides and the pads are suspended, keeps the pause menu as it
    // was.
    if (!w) return PADEV_CONSUMED;
    hudPauseMenuSlide(1);
    mnPadEvSuspendAll();
    SD_call(SND_DECIDE);
    hudPauseScreenWork = w;
    // Without the system data the options read as one step.
    const uint8_t* options = dbGetGameOptions();
    const uint8_t now = mtGameModeWord == kGameModeFive ? (options ? options[GAME_OPTIONS_SPEED] : 0) : mtDoubleStepByte;
    // Any non-zero setting becomes 1, because hudSpeedToggle computes 1 - value and needs 0 or 1.
    w->value = now ? 1 : 0;
    const PadEvCallback keys[SPEED_KEYS] = {hudSpeedAccept, hudSpeedCancel, nullptr, nullptr, hudSpeedToggle,
                                            hudSpeedToggle};
    pauseMenuKeysSet(pad, w->keys, keys, SPEED_KEYS);
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), kSpeedTable, kSpeedTableCount);
    hudPickerPlace(&w->page, kSpeedTable, kSpeedTableCount, SPEED_ROWS_STEP);
    w->closing = kOpen;
    w->fade = MnFadeState{0, MN_PAGE_FADE_IN};
    w->task = pauseEvSetStart(hudSpeedFrame, hudSpeedFinish, 0);
    showSpeed(w);
    return PADEV_CONSUMED;
}

int32_t hudSpeedToggle(int, int, int, int32_t) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    // Only the work changes here. The game's own bytes wait for hudSpeedAccept, so cancel has
    // nothing to put back.
    w->value = 1 - w->value;
    showSpeed(w);
    SD_call(SND_VALUE);
    return PADEV_PASS;  // the event goes on to whoever else listens
}

int32_t hudSpeedAccept(int, int, int, int32_t handle) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    // The frame loop reads the double-step byte; the options keep the choice.
    mtDoubleStepByte = uint8_t(w->value);
    if (uint8_t* options = dbGetGameOptions()) options[GAME_OPTIONS_SPEED] = uint8_t(w->value);
    mtSpeedChangedByte = 1;
    removeKeys(w->keys, SPEED_KEYS, handle);
    // From here the handlers pass their keys on, while the frame routine fades the page out before
    // hudSpeedFinish frees it.
    w->closing = kClosing;
    w->fade.direction = MN_PAGE_FADE_OUT;
    SD_call(SND_DECIDE);
    return PADEV_REMOVE_STOP;
}

int32_t hudSpeedCancel(int, int, int, int32_t handle) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    removeKeys(w->keys, SPEED_KEYS, handle);
    w->closing = kClosing;
    w->fade.direction = MN_PAGE_FADE_OUT;
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

int32_t hudSpeedFrame(uint32_t) {
    SpeedScreenWork* w = speed();
    if (!w) return 1;
    return mnPageFadeStep(&w->page, &w->fade);
}

int32_t hudSpeedFinish(uint32_t) {
    mnPadEvResumeAll();
    if (SpeedScreenWork* w = speed()) {
        // No running key to spare, hence -1. After accept or cancel the handles are already
        // cleared; this covers a set that ends with its keys still hooked.
        pauseMenuKeysRemove(w->keys, SPEED_KEYS, -1);
        mnPageDestroy(&w->page);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    hudPauseMenuSlide(0);
    return 1;
}

// --- the drill picker ---

uint8_t hudDrillChangedByte;

int32_t hudDrillOpen(int pad, int, int, int32_t) {
    if (hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<DrillScreenWork*>(memCalloc(1, sizeof(DrillScreenWork)));
    if (!w) return PADEV_CONSUMED;
    mnPadEvSuspendAll();
    hudPauseScreenWork = w;
    SD_call(SND_DECIDE);
    // Outside a drill the number reads 5: the picker starts on the first.
    const uint32_t now = mtMode5SubKind();
    // initial is kept beside choice so that hudDrillFrame can tell a new drill from the one
    // already running.
    w->choice = w->initial = now < uint32_t(DRILLS) ? int32_t(now) : 0;
    const PadEvCallback keys[DRILL_KEYS] = {hudDrillAccept, hudDrillCancel, hudDrillUp, hudDrillDown};
    pauseMenuKeysSet(pad, w->keys, keys, DRILL_KEYS);
    // The rows stand where the menu's were.
    hudPauseMenuSlide(1);
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), kDrillTable, kDrillTableCount);
    hudPickerPlace(&w->page, kDrillTable, kDrillTableCount, DRILL_ROWS_STEP);
    w->fade = MnFadeState{0, MN_PAGE_FADE_IN};
    // There is no finish routine: hudDrillFrame cleans up itself, whether or not the drill
    // changes.
    w->task = pauseEvSetStart(hudDrillFrame, nullptr, 0);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillUp(int, int, int, int32_t) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    // Adding DRILLS first keeps the remainder from going negative: from 0, (0 + 5 - 1) % 5 = 4.
    w->choice = (w->choice + DRILLS - 1) % DRILLS;
    SD_call(SND_MOVE);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillDown(int, int, int, int32_t) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    w->choice = (w->choice + 1) % DRILLS;
    SD_call(SND_MOVE);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillAccept(int, int, int, int32_t handle) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    SD_call(SND_DECIDE);
    removeKeys(w->keys, DRILL_KEYS, handle);
    w->done = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudDrillCancel(int, int, int, int32_t handle) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    SD_call(SND_BACK);
    // Restoring the initial drill sends hudDrillFrame down its path without a restart, just as
    // accepting an unchanged choice does.
    w->choice = w->initial;
    removeKeys(w->keys, DRILL_KEYS, handle);
    w->done = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudDrillFrame(uint32_t) {
    DrillScreenWork* w = drill();
    if (!w) return 1;
    mnPageFadeStep(&w->page, &w->fade);
    if (!w->done) return 0;
    if (w->choice == w->initial) {
        // The same drill: back to the pause menu, nothing restarted.
        freeDrill(w);
        hudPauseMenuSlide(0);
        mnPadEvResumeAll();
        return 1;
    }
    // Until the restart succeeds the work and the suspended pads stay as they are, and done keeps
    // the choice fixed between tries.
    if (!mtRestartMatch(uint32_t(w->choice))) return 0;  // not ready: again next frame
    freeDrill(w);
    hudDrillChangedByte = 1;
    mnPauseClose(-1);
    mnPadEvResumeAll();
    return 1;
}

// --- the restart of the drill ---

namespace {
// Tries again each frame, with the drill number read anew, until mtRestartMatch accepts.
int32_t restartFrame(uint32_t) { return mtRestartMatch(mtMode5SubKind()) ? 1 : 0; }
int32_t restartFinish(uint32_t) {
    mnPadEvResumeAll();
    mnPauseClose(-1);
    return 1;
}
}  // namespace

// Needs no work and leaves hudPauseScreenWork alone; the pads stay suspended until restartFinish
// resumes them.
int32_t hudPauseItemRestartDrill(int, int, int, int32_t) {
    SD_call(SND_DECIDE);
    mnPadEvSuspendAll();
    pauseEvSetStart(restartFrame, restartFinish, 0);
    return PADEV_REMOVE_STOP;
}
