/*
 * Runs the pause menu on one work block that lives from mnPauseOpen to mnPauseClose. Opening
 * copies the item list for the pause kind, builds the page, marks items that can't be used now and
 * sets the pad handlers. The move handlers change the cursor and call mnPauseRefresh, which
 * redraws the rows and binds the decide key to the current row's action. mnPauseFrame runs as a
 * task and steps the fade, the online countdown and a spectator's separate path. The close key
 * just starts the fade out; mnPauseExit later calls mnPauseClose, which undoes the set-up and
 * frees the block.
 */
#include "ui/pausemenu.h"

#include <cstring>
#include <initializer_list>

#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "matchui/menupages.h"
#include "matchui/pause/itemscreens.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "modes/modefive/modefive.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/takermenu.h"
#include "ui/text.h"
#include "ui/textfit.h"

PauseMenuWork* mnPauseWork;

namespace {

// Text ids of the items.
enum : TextId {
    T_RESUME = 0xc000d,
    T_TEAM_SETUP = 0xc0004,
    T_SAVE_SETUP = 0xc0007,
    T_TAKERS = 0xc001c,
    T_TAKERS_THROW_IN = 0xc0029,  ///< the same item at a throw-in
    T_SUBSTITUTION = 0xb002e,
    T_CONTROLLER = 0xc0019,
    T_CAMERA = 0xc0021,
    T_DISPLAY = 0xf0000,
    T_SOUND = 0xc001b,
    T_GAME = 0xc001a,
    T_CONTROLS = 0xc0053,
    T_REPLAY = 0xc001d,
    T_QUIT_MATCH = 0xc000f,
    T_QUIT = 0xc0018,
    T_SPEED = 0xc0014,
    T_M5_RESUME = 0xd0004,
    T_M5_PLAYBACK = 0xd0014,
    T_M5_RECORD = 0xd003e,
    T_M5_DRILL = 0xd0005,
    T_M5_PRACTICE_OPTIONS = 0xd0025,
    T_M5_RESTART_DRILL = 0xd000b,
    T_M5_RETRY = 0xd0052,
    T_M5_QUIT_TRAINING = 0xd0012,
    T_M5_QUIT_CHALLENGE = 0xd0013,
    T_M5_QUIT_SHOOTOUT = 0xd0054,
};

constexpr uint8_t kLabelGrey = 22, kLabelCursor = 20, kLabelNormal = 21;
constexpr int kLayoutFrame = 1, kLayoutRows = 2, kLayoutItems = 5, kLayoutItemsShadow = 6;
constexpr int kLayoutOnlineA = 7, kLayoutOnlineB = 8;
constexpr int kItemsShadowStepMost = 10;
constexpr int kOnlineRowsBelow = 11;
constexpr uint32_t kAnchorPart = 0;
constexpr float kBackgroundBehind = 50;   ///< the darkening sprite sits this far behind the frame
constexpr int kBackgroundPercent = 30;    ///< its alpha against the page's
constexpr int kFontItems = 23;
constexpr int kCursorModes[4] = {0, 2, 0, 0};
constexpr uint32_t SND_MOVE = 0x8400f802, SND_CLOSE = 0x8c008004, SND_REFUSED = 0x8c008005,
                   SND_TEAR_DOWN = 0x82000001;
constexpr int kSituationThrowIn = 3;  ///< the throw-in, whose taker item reads 0xc0029
// Paused-by texts of pads 0..7 (pads 0 and 1 without a four-way adapter).
constexpr TextId kPausedBy[8] = {0x640071, 0x640072, 0x640074, 0x640075, 0x640076, 0x640078, 0x640079, 0x64007a};

// One array shared by every list handed out: mnPauseItemList refills it, and the open menu's table
// points into it. Asking for another list while the menu is up therefore changes the actions
// behind its rows.
MnPauseItem gItems[MN_PAUSE_ITEMS_MOST];

bool online() { return netIsActive() != 0; }
bool spectator() { return online() && mpOnlineSpectator; }
bool inputBlocked() { return online() && onlInputBlocked(); }

MnCursor* cursorOf(PauseMenuWork* w) {
    // The cursor is the page's extra object, stored right after the objectCount ordinary ones. A
    // page without extras gives null.
    return w->page.extraCount ? static_cast<MnCursor*>(w->page.objects[w->page.objectCount]) : nullptr;
}

void setLayoutStep(int n, int step) { mnPageSetStep(mnPageLayout(&mnPauseWork->page, n), step); }

void placeCursorOnRow(PauseMenuWork* w) {
    float r[4];
    if (!sprLayoutGetPartRect(mnPageLayout(&w->page, kLayoutRows), kAnchorPart, r)) return;
    // The layout part gives the first row, and lower rows are offset by its height: with y = 100
    // and a height of 20, cursor 3 lands at y = 160.
    const SprRect rect{r[0], r[1] + float(w->cursor) * r[3], r[2], r[3]};
    mnCmncsrSetRect(cursorOf(w), &rect);
}

void refreshAvailability(PauseMenuWork* w) {
    // The item is looked up under both ids because an earlier call may have swapped its text
    // already. The new id reaches the label when mnPauseRefresh next runs.
    int taker = mnPauseFindItem(T_TAKERS);
    if (taker < 0) taker = mnPauseFindItem(T_TAKERS_THROW_IN);
    if (taker >= 0) {
        w->ids[taker] = mtGetSeqState(SEQ_1_SITUATION) == kSituationThrowIn ? T_TAKERS_THROW_IN : T_TAKERS;
        w->disabled[taker] = !mnTakerAvailable();
    }
    const bool manage = hudPauseCanManageTeam();
    for (TextId id : {TextId(T_TEAM_SETUP), TextId(T_SUBSTITUTION)}) {
        const int i = mnPauseFindItem(id);
        if (i >= 0) w->disabled[i] = !manage;
    }
}

void disableUnless(PauseMenuWork* w, TextId id, bool condition) {
    const int i = mnPauseFindItem(id);
    // Can disable an item but not enable it, so several conditions can be applied in a row and one
    // that fails is not undone by the next. An item missing from this kind's list is skipped.
    if (i >= 0 && !condition) w->disabled[i] = 1;
}

int32_t move(int step) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return PADEV_PASS;
    if (inputBlocked()) return PADEV_CONSUMED;
    int c = w->cursor;
    for (int turn = 0; turn < w->count; turn++) {
        // Adding count keeps the remainder from going negative: with 5 items, row 0 and step -1
        // give (0 - 1 + 5) % 5 = 4. The loop skips disabled rows and makes at most count steps, so
        // a list with all rows disabled ends where it began.
        c = (c + step + w->count) % w->count;
        if (!w->disabled[c]) break;
    }
    w->cursor = c;
    mnPauseRefresh();
    SD_call(SND_MOVE);
    return PADEV_PASS;
}

}  // namespace

// The text rows stand in label order: parts 2 to 19 are the 18 items, parts 0 and 1 the heading
// and the paused-by label, parts 20 and 21 the online labels. Moving a text row changes which
// label an index such as MN_PAUSE_LABEL_HEADING means.
const MatchMenuCmd mnPauseTable[MN_PAUSE_TABLE_ENTRIES] = {
    {0, MN_PAGE_LAYOUT, 0},     {1, MN_PAGE_LAYOUT, 1},     {2, MN_PAGE_LAYOUT, 2},     {3, MN_PAGE_LAYOUT, 3},
    {4, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART},
    {5, MN_PAGE_TEXT, 2},       {5, MN_PAGE_TEXT, 3},       {5, MN_PAGE_TEXT, 4},       {5, MN_PAGE_TEXT, 5},
    {5, MN_PAGE_TEXT, 6},       {5, MN_PAGE_TEXT, 7},       {5, MN_PAGE_TEXT, 8},       {5, MN_PAGE_TEXT, 9},
    {5, MN_PAGE_TEXT, 10},      {5, MN_PAGE_TEXT, 11},      {5, MN_PAGE_TEXT, 12},      {5, MN_PAGE_TEXT, 13},
    {5, MN_PAGE_TEXT, 14},      {5, MN_PAGE_TEXT, 15},      {5, MN_PAGE_TEXT, 16},      {5, MN_PAGE_TEXT, 17},
    {5, MN_PAGE_TEXT, 18},      {5, MN_PAGE_TEXT, 19},      {5, MN_PAGE_TEXT, 0},       {5, MN_PAGE_TEXT, 1},
    {5, MN_PAGE_TEXT, 20},      {5, MN_PAGE_TEXT, 21},      {5, MN_PAGE_LAYOUT, 4},
    {6, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART}, {7, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART},
    {5, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};

MnPauseList mnPauseItemList(int kind, int variant) {
    const PauseItemListEntry& l = hudPauseList(kind, variant);
    const int count = l.count < MN_PAUSE_ITEMS_MOST ? l.count : MN_PAUSE_ITEMS_MOST;
    for (int i = 0; i < count; i++) gItems[i] = MnPauseItem{l.rows[i].routine, l.rows[i].label};
    return MnPauseList{gItems, count};
}

int mnPauseOpen() {
    pauseMenuAcquire();
    if (!mnPauseWork) {
        mnPauseWork = static_cast<PauseMenuWork*>(memCalloc(1, sizeof(PauseMenuWork)));
        if (!mnPauseWork) return 1;
        // Zeroed memory is not enough here, as the mark for no handler is -1.
        for (int32_t& h : mnPauseWork->handlers) h = -1;
        mnPauseWork->closeHandler = -1;
    }
    PauseMenuWork* w = mnPauseWork;
    w->kind = uint8_t(pauseGetKind());
    w->pad = PauseFlags.pad;
    const int variant = hudPauseVariant();
    const MnPauseList list = mnPauseItemList(w->kind, variant);
    w->table = list.items;
    w->count = list.count;
    if (spectator()) w->onlineState = 0;
    mnPageBuild(&w->page, w->labels, nullptr, pauseLayoutDef(), mnPauseTable, MN_PAUSE_TABLE_ENTRIES);

    // The online kind is tested first because its number, 11, would also pass the >= 5 test. Kinds
    // 5 to 10 get step 2 and kinds below 5 get step 0.
    w->frameStep = uint8_t(w->kind == MN_PAUSE_KIND_ONLINE ? 1 : w->kind >= 5 ? 2 : 0);
    setLayoutStep(kLayoutFrame, w->frameStep);
    float frame[4] = {0, 0, 0, 0};
    if (sprLayoutGetPartRect(mnPageLayout(&w->page, kLayoutFrame), kAnchorPart, frame)) {
        const SprRect r{frame[0], frame[1], frame[2], frame[3]};
        mnCmncsrSetRect(cursorOf(w), &r);
    }
    const float frameZ = sprLayoutGetPartZ(mnPageLayout(&w->page, kLayoutFrame), kAnchorPart);
    w->backGroup = mnSpriteGroupMake(SPR_MODE_PLAIN, frameZ + kBackgroundBehind);
    const SprRect screen{-256, -224, 512, 448};
    w->backSprite = mnSpriteMake(w->backGroup, &screen, nullptr);
    const uint8_t black[4] = {0, 0, 0, 0};
    sprSetColour(w->backSprite, black);

    // Clears all disabled flags of the list, so it has to come before the availability checks
    // further down.
    mnPauseSetItems(w->table, w->count);
    mnItemSetColour(&w->labels[MN_PAUSE_LABEL_HEADING], kLabelCursor);
    mnItemSetColour(&w->labels[MN_PAUSE_LABEL_PAUSED_BY], kLabelCursor);
    // The step follows the length of the list: 5 items give step 0 and 9 give step 4. The shadow
    // layout stops at step 10, so from 15 items on it no longer grows with the list.
    const int itemsStep = w->kind == MN_PAUSE_KIND_ONLINE ? 2 : w->count - 5;
    setLayoutStep(kLayoutItems, itemsStep);
    setLayoutStep(kLayoutItemsShadow, itemsStep > kItemsShadowStepMost ? kItemsShadowStepMost : itemsStep);
    for (int i = w->count; i < MN_PAUSE_ITEMS_MOST; i++) mnItemShow(&w->labels[i], 0);

    w->task = pauseEvSetStart(mnPauseFrame, mnPauseExit, 0);
    w->fade = MnFadeState{0, MN_PAGE_FADE_IN};
    // The first frame runs at once, so the alpha is set before anything is shown. For a spectator
    // this call already hides the list and opens the taker screen.
    mnPauseFrame(0);
    refreshAvailability(w);
    mnPauseShowOnline(0);
    w->ready = 1;

    // By pause kind.
    if (w->kind == 6 || w->kind == 9) {
        const int restart = mnPauseFindItem(T_M5_RETRY);
        int32_t* record = m5GetRecord();
        // In sub mode 1 the record's first value is parked in contextValue and zeroed while the
        // menu is up; mnPauseClose writes it back. Without that sub mode or a record, retrying
        // depends on a previous replay frame instead.
        if (m5GetSubMode() == 1 && record) {
            w->contextValue = record[0];
            record[0] = 0;
            if (restart >= 0 && !hudPauseCanRetrySub1()) w->disabled[restart] = 1;
        } else if (restart >= 0 && !rpHasPreviousFrame()) {
            w->disabled[restart] = 1;
        }
        if (restart >= 0) mnItemSetTextIdFit(&w->labels[restart], w->ids[restart]);
    } else if (w->kind == 7 || w->kind == 10) {
        // Paired with the two show calls in mnPauseClose, which test the same kinds; a kind added
        // here must be added there too.
        m5HideElementA();
        m5HideElementB();
    } else if (w->kind == 8 || w->kind == 5) {
        if (w->kind == 8) disableUnless(w, T_M5_PRACTICE_OPTIONS, hudPauseCanPracticeOptions());
        disableUnless(w, T_M5_PLAYBACK, hudPauseCanPlayback());
        disableUnless(w, T_M5_RECORD, hudPauseCanRecord());
    } else if (w->kind == MN_PAUSE_KIND_ONLINE) {
        if (!spectator()) mnPauseShowOnline(1);
        // Takes back the ready mark set above: online, Resume stays disabled until mnPauseFrame
        // has run the countdown out, and the cursor waits on the row after it.
        w->ready = 0;
        w->countDown = mpPauseCountDown();
        const int resume = mnPauseFindItem(T_RESUME);
        if (resume >= 0) {
            w->cursor = resume + 1;
            w->disabled[resume] = 1;
        }
        float rows[4];
        if (sprLayoutGetPartRect(mnPageLayout(&w->page, kLayoutRows), kAnchorPart, rows)) {
            // The online layouts go 11 row heights below the first row: with y = 100 and rows 20
            // high, that is y = 320.
            const float y = rows[1] + kOnlineRowsBelow * rows[3];
            mnLayoutMoveTo(mnPageLayout(&w->page, kLayoutOnlineA), rows[0], y);
            mnLayoutMoveTo(mnPageLayout(&w->page, kLayoutOnlineB), rows[0], y);
        }
    }
    disableUnless(w, T_REPLAY, rpHasPreviousFrame() != 0);

    if (!spectator()) {
        // The decide slot is left null because its action depends on the row; mnPauseRefresh fills
        // it in.
        const PadEvCallback routines[4] = {nullptr, mnPauseCloseAction, mnPauseMoveUp, mnPauseMoveDown};
        pauseMenuKeysSet(w->pad, w->handlers, routines, 4);
        w->closeHandler = mnPadEvSet(w->pad, PAD_BUTTON_START, PADEV_PRESS, mnPauseCloseAction);
        mnItemSetTextIdFit(&w->labels[MN_PAUSE_LABEL_PAUSED_BY], kPausedBy[w->pad & 7]);
        mnPauseRefresh();
        mnPauseSetCursorMode(0);
        // This call also takes one off the online countdown, so a count of 60 stands at 59 when
        // the menu has opened.
        mnPauseFrame(0);
    }
    mtHudRequest01Set(0);
    if (pausePadLossPending()) {
        pauseItemController(w->pad, 0, 0, -1);
        pausePadLossClear();
    }
    return 1;
}

// The list's keys move to another pausing pad (the controller screen may
// have taken the pad's side away).
void mnPauseRekey(int pad) {
    PauseMenuWork* w = mnPauseWork;
    if (!w || spectator()) return;
    // The old pad's handlers go before new ids overwrite theirs, or they could no longer be
    // removed. The decide handler goes with them, and the mnPauseRefresh at the end sets it for
    // the new pad.
    pauseMenuKeysRemove(w->handlers, 4, -1);
    if (w->closeHandler > 0) mnPadEvRemove(w->closeHandler);
    w->pad = uint8_t(pad);
    const PadEvCallback routines[4] = {nullptr, mnPauseCloseAction, mnPauseMoveUp, mnPauseMoveDown};
    pauseMenuKeysSet(w->pad, w->handlers, routines, 4);
    w->closeHandler = mnPadEvSet(w->pad, PAD_BUTTON_START, PADEV_PRESS, mnPauseCloseAction);
    mnItemSetTextIdFit(&w->labels[MN_PAUSE_LABEL_PAUSED_BY], kPausedBy[w->pad & 7]);
    mnPauseRefresh();
}

void mnPauseRefresh() {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return;
    // The old decide handler is dropped in any case, so a disabled row has none. As the action is
    // bound here, a change to cursor or disabled takes effect on the key at the next refresh.
    pauseMenuKeysRemove(&w->handlers[MP_KEY_DECIDE], 1, -1);
    const bool allowed = !online() || !inputBlocked() || w->cursor == 0;
    if (allowed && w->cursor >= 0 && w->cursor < w->count && !w->disabled[w->cursor]) {
        const PadEvCallback action = w->table[w->cursor].action;
        pauseMenuKeysSet(w->pad, &w->handlers[MP_KEY_DECIDE], &action, 1);
    }
    for (int i = 0; i < w->count; i++) {
        mnItemSetTextIdFit(&w->labels[i], w->ids[i]);
        mnItemSetColour(&w->labels[i], w->disabled[i] ? kLabelGrey : i == w->cursor ? kLabelCursor : kLabelNormal);
    }
    setLayoutStep(kLayoutRows, w->frameStep);
    placeCursorOnRow(w);
}

int32_t mnPauseMoveUp(int, int, int, int32_t) { return move(-1); }
int32_t mnPauseMoveDown(int, int, int, int32_t) { return move(1); }

int32_t mnPauseCloseAction(int, int, int, int32_t handle) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return PADEV_PASS;
    // While online input is blocked the key is swallowed, with the refusal sound just during the
    // countdown.
    if (inputBlocked()) {
        if (!w->ready) SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_CLOSE);
    // The work block must outlive this call, since the frames of the fade still read it; it is
    // freed in mnPauseClose.
    w->fade.direction = MN_PAGE_FADE_OUT;
    pauseMenuRelease();
    onlNameTag1Show(0);
    onlNameTag2Show(0);
    // The handler goes with this answer: the tear-down must not remove its id again.
    for (int32_t& h : w->handlers)
        if (h == handle) h = -1;
    if (w->closeHandler == handle) w->closeHandler = -1;
    return PADEV_REMOVE_STOP;
}

int32_t mnPauseFrame(uint32_t) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return 1;
    w->fadeResult = int8_t(mnPageFadeStep(&w->page, &w->fade));
    // Follows the page's fade at 30 percent: a fade alpha of 128 gives the backdrop 38.
    sprSetAlpha(w->backSprite, uint8_t(w->fade.alpha * kBackgroundPercent / 100));
    if (spectator()) {
        if (w->onlineState == 0) {
            mnPauseShow(0);
            mnTakerOpen(w->pad, 0, 0, -1);
            w->onlineState = 1;
        } else if (w->onlineState == 2 && w->ready) {
            mnPauseCloseAction(w->pad, 0, 0, -1);
        }
    }
    if (!w->ready) {
        if (w->countDown > 0) w->countDown--;
        if (w->countDown <= 0) {
            w->ready = 1;
            const int resume = mnPauseFindItem(T_RESUME);
            if (resume >= 0) {
                // The colour is set but no decide key is bound. That works because the cursor
                // skips disabled rows, and moving onto Resume refreshes the key.
                w->disabled[resume] = 0;
                mnItemSetColour(&w->labels[resume], kLabelNormal);
            }
        }
    }
    return w->fadeResult;
}

int32_t mnPauseExit(uint32_t) {
    mnPauseClose(-1);
    return 1;
}

// keep is the id of a handler to leave in place, for a caller running inside it; -1 removes them
// all.
void mnPauseClose(int32_t keep) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return;
    if (w->kind != MN_PAUSE_KIND_ONLINE) SD_call(SND_TEAR_DOWN);
    pauseBuildPadMask();
    mnPageDestroy(&w->page);
    pauseMenuKeysRemove(w->handlers, 4, keep);
    if (w->closeHandler != keep && w->closeHandler >= 0) mnPadEvRemove(w->closeHandler);
    w->closeHandler = -1;
    pauseEvSetCancel(w->task);
    int32_t* record = m5GetRecord();
    if ((w->kind == 6 || (w->kind == 9 && m5GetSubMode() == 1)) && record) record[0] = w->contextValue;
    if (w->kind == 7 || w->kind == 10) {
        m5ShowElementA();
        m5ShowElementB();
    }
    sprGroupDestroy(w->backGroup);
    mnPadEvResumeAll();
    pauseRegisterPadHandlers();
    // Comes after everything that reads w. Clearing the pointer then makes the other functions
    // here return early.
    memFree(w);
    mnPauseWork = nullptr;
    PauseFlags.pad = 0xFF;
    PauseFlags.state = 2;
}

void mnPauseShow(uint8_t visible) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return;
    sprLayoutSetVisible(mnPageLayout(&w->page, kLayoutItems), visible);
    sprLayoutSetVisible(mnPageLayout(&w->page, kLayoutItemsShadow), visible);
    mnCmncsrShow(cursorOf(w), visible);
    // The online parts follow the list in the online kind and stay hidden in the others.
    mnPauseShowOnline(w->kind == MN_PAUSE_KIND_ONLINE ? visible : 0);
}

void mnPauseShowOnline(uint8_t visible) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return;
    sprLayoutSetVisible(mnPageLayout(&w->page, kLayoutOnlineA), visible);
    sprLayoutSetVisible(mnPageLayout(&w->page, kLayoutOnlineB), visible);
    mnItemShow(&w->labels[MN_PAUSE_LABEL_ONLINE], visible);
    mnItemShow(&w->labels[MN_PAUSE_LABEL_ONLINE + 1], visible);
}

int mnPauseFindItem(TextId id) {
    PauseMenuWork* w = mnPauseWork;
    if (!w) return -1;
    for (int i = 0; i < w->count; i++)
        if (w->ids[i] == id) return i;
    return -1;
}

float mnPauseSetItems(const MnPauseItem* table, int count) {
    PauseMenuWork* w = mnPauseWork;
    if (!w || !table) return 0;
    if (count > MN_PAUSE_ITEMS_MOST) count = MN_PAUSE_ITEMS_MOST;
    // The result is the width of the widest text, with a missing text counted as 0.
    float widest = 0;
    for (int i = 0; i < count; i++) {
        w->ids[i] = table[i].text;
        w->disabled[i] = 0;
        mnItemSetTextIdFit(&w->labels[i], table[i].text);
        const char* s = sprTextGet(table[i].text);
        const float width = s ? sprTextMeasureWidth(kFontItems, s) : 0;
        if (width > widest) widest = width;
    }
    return widest;
}

void mnPauseSetCursorMode(int n) {
    if (!mnPauseWork || spectator() || n < 0 || n > 3) return;
    mnCmncsrSetMode(cursorOf(mnPauseWork), kCursorModes[n]);
}

// With no menu open the answer is 1, so a caller waiting for readiness is not held up.
int mnPauseIsReady() { return mnPauseWork ? mnPauseWork->ready : 1; }
void mnPauseStepOnline() {
    if (mnPauseWork) mnPauseWork->onlineState++;
}

// Not a plain query: the layout stays at the step it was measured in.
float* mnPauseFrameStep(float out[4], int layout, int step) {
    if (!mnPauseWork) return nullptr;
    Layout2D* l = mnPageLayout(&mnPauseWork->page, layout);
    mnPageSetStep(l, step);
    return sprLayoutGetPartRect(l, kAnchorPart, out);
}

// Points into the work block, so it must not be kept past mnPauseClose. A value written through it
// can be what goes back into the record.
int32_t* mnPauseGetContextValue() { return mnPauseWork ? &mnPauseWork->contextValue : nullptr; }
