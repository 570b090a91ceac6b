// The software keyboard's life cycle, its grid of five pages (four key pages
// and the phrase page), the page tabs and buttons beside it, the cursor, the
// button guide, and the pad and keyboard events it takes.
#include "ui/softkbd.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/host/keyboard.h"
#include "platform/win32/padmap.h"
#include "runtime/file.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "ui/btnguide.h"
#include "ui/cursor.h"
#include "ui/drawpair.h"
#include "ui/keyinput.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

// Runs an on-screen text entry from two globals, one holding the editor's state and the other the
// display objects that show it. txtEditInit clears the state and builds the objects, an open call
// starts a session and registers txtEditOnInput, and the owner then polls txtEditUpdate until the
// result changes. Events enter through txtEditOnInput, which turns them into grid moves, page
// changes, caret moves or edits; these change the state first and then repaint. Two flags steer
// much of this: whether the grid is shown, and whether the user is typing on a real keyboard.
// Objects may be null when a layout or text could not be made, and the drawing helpers then skip
// them.
TextEditState txtEdit;
TextEditObjects txtEditObjects;

namespace {

// Layout instances by the sequence they play.
enum : int {
    // The values index O().layouts and are also the sequence numbers given to
    // sprLayoutSetSequence, so their order is tied to the layout data.
    SEQ_BODY = 0, SEQ_KEYS_PANEL = 1, SEQ_PHRASE_PANEL = 2, SEQ_CURSOR_SIZE = 3, SEQ_CURSOR_ORIGIN = 4,
    SEQ_TEXTS = 5, SEQ_FIELD = 6, SEQ_OVERLAY = 7, SEQ_ANCHORS = 8,
};
// Parts of the texts' sequence and the others.
constexpr uint32_t kPartTab = 0, kPartPhraseNumber = 5, kPartKey = 7, kPartPhrase = 82, kPartButton = 87,
                   kPartLabel = 92, kLabels = 4, kPartFieldBox = 96, kPartOverlay = 97;
constexpr uint32_t kPartCursorSize = 0, kPartCursorOrigin = 1;
// Cursor-frame steps: the size frame's and the origin frame's.
constexpr int kStepTab = 0, kStepButton = 1, kStepKey = 2, kStepPhrase = 3, kStepFirstKeyGroup = 2;
constexpr int kKeysAGroup = 5;  ///< key columns under one origin step

constexpr int kColourNormal = 2, kColourCursor = 3, kColourDisabled = 4;
constexpr uint8_t kColourCurrentTab[4] = {0, 0, 255, 255};
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kCaretColour[4] = {255, 255, 0, 255};
constexpr int kCursorKind = 6;
constexpr float kPairNear = 2501.0f, kPairFar = 999.0f;
constexpr int kPairLayer = 3;
constexpr float kFieldTextX = 36.0f, kFieldTextY = 4.0f;  ///< the field text inside its frame
constexpr float kLowAnchorLift = 24.0f;                   ///< placement 6 puts the field above the grid
constexpr int kLowAnchor = 6;
constexpr float kLineGap = 16.0f;
constexpr float kMinTabWidth = 16.0f, kTabPad = 2.0f;

// Labels.
constexpr TextId kTabLabels[TXT_EDIT_PAGES] = {0x1f6002e, 0x1f6002f, 0x1f60030, 0x1f60003, 0x1f60004};
constexpr TextId kDefaultTabLabel = 0x1f60032;
constexpr TextId kButtonOk = 0x1f60006, kButtonSpace = 0x1f60007, kButtonDelete = 0x6c0041, kButtonNone = 0x6c0028,
                 kButtonNextPage = 0x1f60012, kButtonExit = 0x6c006d;
// The button guide's entries: (button, label).
constexpr TextId kGuidePrevPage = 0x1f60026, kGuideNextPage = 0x1f60025, kGuidePrevPhrases = 0x1f60010,
                 kGuideMorePhrases = 0x1f60011, kGuideShowKeys = 0x1f6002b, kGuideBack = 0x6c0023;
enum : uint32_t { BTN_PREV = 7, BTN_NEXT = 8, BTN_PHRASE_PREV = 9, BTN_PHRASE_NEXT = 10, BTN_OK = 14, BTN_BACK = 5 };

// Text-input events (keyinput.h names the keyboard's and directions').
enum : int32_t {
    // EV_FIRST and EV_LAST bound the codes txtEditOnInput looks at: a code outside 4..22 is
    // dropped before the switch, so a new one beyond that range needs the bounds widened too.
    EV_SPACE = 12, EV_NEXT_PAGE = 13, EV_BACK = 14, EV_DECIDE = 15, EV_CARET_RIGHT = 16, EV_PHRASE_NEXT = 17,
    EV_CARET_LEFT = 19, EV_PHRASE_PREV = 20, EV_OK = 22, EV_FIRST = 4, EV_LAST = 22,
};

const LoadRecord kTexLoad = {0, 3};

TextEditState& E() { return txtEdit; }
TextEditObjects& O() { return txtEditObjects; }

bool flag(uint32_t f) { return (E().flags & f) != 0; }
bool locked() { return (E().mode & TXT_EDIT_PAGES_LOCKED) != 0; }
bool onPhrases() { return E().page == TXT_EDIT_PHRASE_PAGE; }
// A set bit means disabled: a mask of 12 has bits 2 and 3 set and turns off pages 2 and 3. The
// shift needs p below 32.
bool pageDisabled(uint32_t p) { return (E().pageMask >> p) & 1u; }
bool gridHidden() { return !flag(TXT_EDIT_GRID_SHOWN); }

void colourOf(int n, uint8_t out[4]) {
    // A nonzero return from mnGetColor counts as failure, and white is used so that the text stays
    // visible.
    if (mnGetColor(n, out) != 0) std::memcpy(out, kWhite, 4);
}
void setColour(Text2D* t, int n) {
    if (!t) return;
    uint8_t c[4];
    colourOf(n, c);
    sprTextSetColour(t, c);
}
void setText(Text2D* t, const char* s) {
    // A null or empty string becomes one space, so callers may pass a missing label or phrase
    // straight in.
    if (t) sprTextSetString(t, s && *s ? s : " ");
}
void setTextId(Text2D* t, TextId id) { setText(t, sprTextGet(id)); }
void show(Text2D* t, bool on) {
    if (t) sprTextSetVisible(t, on ? 1 : 0);
}
void showLayout(int seq, bool on) {
    if (O().layouts[seq]) sprLayoutSetVisible(O().layouts[seq], on ? 1 : 0);
}

// The key cell's label as UTF-8 (blank cells and missing tables show nothing).
void keyLabel(int cell, char* out, size_t size) {
    const char* const* table = E().pageTables[E().page];
    out[0] = 0;
    // The result is an empty string for a blanked cell, a page without a table and a null entry
    // alike; txtEditDecide relies on that to insert nothing. The buffer must hold at least one
    // byte.
    if (E().blank[cell] || !table || !table[cell]) return;
    txtCp1252ToUtf8(table[cell], out, size);
}

const char* phraseOf(int row) {
    const char* const* table = E().pageTables[TXT_EDIT_PHRASE_PAGE];
    // Phrases are numbered through both phrase pages: with five rows a page, page 1, row 2 is
    // phrase 1 x 5 + 2 = 7. A number outside the table gives null.
    const int n = E().phrasePage * TXT_EDIT_ROWS + row;
    return table && n >= 0 && n < TXT_EDIT_PHRASES ? table[n] : nullptr;
}

// --- colours of the grid's cells ---

void colourTab(uint32_t p, bool lock) {
    Text2D* t = O().tabs[p];
    if (!t) return;
    // Tested first, so the open page's tab keeps its own colour even when the pages are locked or
    // that page is disabled.
    if (p == E().page) {
        sprTextSetColour(t, kColourCurrentTab);
        return;
    }
    // With a default text this tab fills in that text instead of opening a page, so neither the
    // lock nor the mask greys it.
    if (p == TXT_EDIT_PHRASE_PAGE && E().defaultText) {
        setColour(t, kColourNormal);
        return;
    }
    setColour(t, lock || pageDisabled(p) ? kColourDisabled : kColourNormal);
}
void colourTabs(bool lock) {
    for (uint32_t p = 0; p < TXT_EDIT_PAGES; p++) colourTab(p, lock);
    // The phrase number is a separate text beside the phrase tab. Away from the phrase page it
    // follows the page mask alone, not the lock.
    if (onPhrases() && O().phraseNumber) sprTextSetColour(O().phraseNumber, kColourCurrentTab);
    else setColour(O().phraseNumber, pageDisabled(TXT_EDIT_PHRASE_PAGE) ? kColourDisabled : kColourNormal);
}

int buttonColour(int row) {
    // Row 3 is the next-page button, which a page lock refuses. Row 1 is the space button, greyed
    // for any filter mode other than 0.
    if (row == 3 && locked()) return kColourDisabled;
    if (row == 1 && E().filterMode != 0) return kColourDisabled;
    return kColourNormal;
}

void refreshButtons() {
    // The delete label depends on whether the text is empty, so code that edits the text has to
    // call this afterwards or the button keeps its old label.
    const bool empty = !E().text[0];
    const TextId labels[TXT_EDIT_ROWS] = {kButtonOk, kButtonSpace, empty ? kButtonNone : kButtonDelete, kButtonNextPage,
                                          E().fieldPlaced == 1 ? kButtonNone : kButtonExit};
    for (int r = 0; r < TXT_EDIT_ROWS; r++) {
        setTextId(O().buttons[r], labels[r]);
        // The button under the cursor keeps the cursor colour; without this test each refresh
        // would wipe the highlight.
        const bool here = E().gridCol == TXT_EDIT_BUTTON_COLUMN && E().gridRow == r;
        setColour(O().buttons[r], here ? kColourCursor : buttonColour(r));
    }
}

// The text under the grid cursor.
Text2D* cellText(int col, int row) {
    if (row < 0 || row >= TXT_EDIT_ROWS) return nullptr;
    if (col == TXT_EDIT_TAB_COLUMN) return O().tabs[row];
    if (col == TXT_EDIT_BUTTON_COLUMN) return O().buttons[row];
    if (onPhrases()) return O().phrases[row];
    // Key texts are stored row by row while key columns count from 1, so with 15 columns row 2,
    // column 4 is text 2 x 15 + 4 - 1 = 33. On the phrase page, handled above, any column between
    // the tabs and the buttons means the row's one phrase.
    return O().keys[row * TXT_EDIT_KEY_COLUMNS + col - 1];
}

void highlight(bool on) {
    // The cell is looked up from the current page, column and row. Turn the highlight off before
    // changing any of them and on afterwards, or the old cell stays in the cursor colour.
    const int col = E().gridCol, row = E().gridRow;
    Text2D* t = cellText(col, row);
    if (!t) return;
    if (on) {
        setColour(t, kColourCursor);
        return;
    }
    // Tabs and buttons can be greyed or marked as current, so their resting colour is worked out
    // again; keys and phrases have just the normal one.
    if (col == TXT_EDIT_TAB_COLUMN) colourTab(uint32_t(row), locked());
    else if (col == TXT_EDIT_BUTTON_COLUMN) setColour(t, buttonColour(row));
    else setColour(t, kColourNormal);
}

void colourKeys() {
    // This also paints over the highlighted cell, so callers follow it with highlight(true).
    for (int i = 0; i < TXT_EDIT_CELLS; i++) setColour(O().keys[i], kColourNormal);
    for (int r = 0; r < TXT_EDIT_ROWS; r++) setColour(O().phrases[r], kColourNormal);
}

void showPhraseNumber() {
    char n[12] = " ";
    // The number shown counts from 1, so phrase page 0 reads "1". Off the phrase page, or with the
    // grid hidden, the text is a space.
    if (onPhrases() && !gridHidden()) std::snprintf(n, sizeof n, "%d", int(E().phrasePage + 1));
    setText(O().phraseNumber, n);
}

void moveLayout(int seq, float x, float y) {
    Layout2D* l = O().layouts[seq];
    if (!l) return;
    float p[4];
    // The whole position is read first so that the components other than x and y are written back
    // unchanged.
    sprLayoutGetPosition(l, p);
    p[0] = x;
    p[1] = y;
    sprLayoutSetPosition(l, p);
}

// A page's start: the group {0, 1} against {2, 3, 4} (the Japanese kana pages).
bool firstGroup(uint32_t p) { return p <= 1; }

void showCaret() {
    show(O().caret, true);
    E().flags |= TXT_EDIT_CARET_BLINK;
    // Restarting the timer keeps the caret visible for a full blink interval after each call,
    // instead of letting it vanish just after a key press.
    E().blinkTime = hostTimeGetTime();
}

// The next page of the cycle that is not disabled; the page itself when every one is.
uint32_t nextEnabledPage() {
    // With a default text the phrase tab is no page, so the cycle stops short of it: from page 3
    // the next is (3 + 1) % 4 = 0. The last try comes back to the starting page.
    const uint32_t cycle = E().defaultText ? TXT_EDIT_PHRASE_PAGE : TXT_EDIT_PAGES;
    uint32_t p = E().page;
    for (uint32_t i = 0; i < cycle; i++) {
        p = (p + 1) % cycle;
        if (!pageDisabled(p)) return p;
    }
    return E().page;
}

void blankCells(const int* cells, int n) {
    // Cells are only ever added here, so startEditor clears the array before applying a filter.
    // One array serves all the key pages: a blanked cell is blank on each of them.
    for (int i = 0; i < n; i++) E().blank[cells[i]] = 1;
}

// The cells each filter mode blanks on the key pages.
constexpr int kBlankWord[] = {26, 27, 28, 29, 56, 57, 58, 59, 73};
// Cells are numbered along the rows as row x 15 + column - 1, so 73 is row 4, column 14: 60 + 14 -
// 1.
constexpr int kBlankLogin[] = {73};
constexpr int kBlankNoSpace[] = {57, 58, 59, 71, 72, 73};

void blankForFilter(int mode) {
    // Any mode not listed in this chain blanks no cells.
    if (mode == 2) blankCells(kBlankWord, int(sizeof kBlankWord / sizeof kBlankWord[0]));
    else if (mode == 3) blankCells(kBlankLogin, 1);
    else if (mode >= 5 && mode <= 7) blankCells(kBlankNoSpace, int(sizeof kBlankNoSpace / sizeof kBlankNoSpace[0]));
}

void startEditor(int32_t maxBytes, uint32_t lockFlags, uint32_t password, int32_t filterMode) {
    TextEditState& e = E();
    // A dead key left pending from earlier typing must not combine with the first letter of this
    // session.
    txtKeyState.deadKey = 0;
    txtInputSetHandler(txtEditOnInput);
    // Set before the guide is updated below, because txtEditUpdateGuide does nothing while the
    // editor is not open.
    e.flags |= TXT_EDIT_OPEN;
    // The buffer holds 1023 bytes and a terminator: a larger limit would run past it.
    e.maxBytes = maxBytes > TXT_EDIT_MAX_BYTES ? TXT_EDIT_MAX_BYTES : maxBytes < 0 ? 0 : maxBytes;
    std::memset(e.blank, 0, sizeof e.blank);
    e.result = TXT_EDIT_EDITING;
    e.filterMode = filterMode;
    // The mode is rebuilt for each session and only the kana lock carries over. Just bit 0 of
    // lockFlags and of password counts.
    e.mode = (e.mode & TXT_EDIT_KANA_LOCK) | ((lockFlags & 1u) ? uint32_t(TXT_EDIT_PAGES_LOCKED) : 0u) |
             ((password & 1u) ? uint32_t(TXT_EDIT_PASSWORD) : 0u);
    blankForFilter(filterMode);
    txtEditShowPage();
    if (e.fieldPlaced) showLayout(SEQ_FIELD, true);
    // When padKeyboardIsPad0 returns nonzero the grid stays hidden at first; a decide event brings
    // it up through txtEditDecide.
    if (!padKeyboardIsPad0()) txtEditShowGrid(lockFlags);
    show(O().field, true);
    colourKeys();
    e.gridCol = 1;
    e.gridRow = 0;
    // Follows colourKeys and the reset to column 1, row 0, so the highlight lands on the starting
    // cell and is not painted over.
    highlight(true);
    txtEditPlaceCursor();
    txtEditPlaceCaret();
    showCaret();
    // txtEditClose frees the pair and nulls the pointer. Opening again without a close reuses the
    // existing pair instead of leaking it.
    if (!O().drawPair) {
        O().drawPair = mnDrawModePairCreate(kPairNear, kPairFar);
        if (O().drawPair) mnDrawModePairSetDrawLayer(O().drawPair, kPairLayer);
    }
    txtEditUpdateGuide();
}

// A grid move's common steps: the cell un-highlighted, moved, highlighted and the cursor placed.
int gridMove(int dCol, int dRow, uint8_t TextEditState::*bumpFlag, int (*caretMove)()) {
    TextEditState& e = E();
    // In a multi-line field with the grid hidden the directions belong to the text caret, and the
    // caret routine's result is returned as it is.
    if (flag(TXT_EDIT_MULTILINE) && gridHidden()) return caretMove();
    (void)bumpFlag;
    if (flag(TXT_EDIT_TYPING)) return 0;
    highlight(false);
    const int oldCol = e.gridCol;
    // Adding the row count before the remainder keeps a move up from row 0 positive: (0 - 1 + 5) %
    // 5 = 4, the bottom row.
    if (dRow) e.gridRow = (e.gridRow + dRow + TXT_EDIT_ROWS) % TXT_EDIT_ROWS;
    if (dCol) {
        if (onPhrases()) {
            // The phrase page has three columns: the tabs, the phrase, the buttons.
            const int col = e.gridCol == TXT_EDIT_TAB_COLUMN ? 0 : e.gridCol == TXT_EDIT_BUTTON_COLUMN ? 2 : 1;
            static const int kColumns[3] = {TXT_EDIT_TAB_COLUMN, 1, TXT_EDIT_BUTTON_COLUMN};
            // Going left adds 2, which modulo 3 is the same as taking 1 away: from the tabs, (0 +
            // 2) % 3 = 2, the buttons.
            e.gridCol = kColumns[(col + (dCol > 0 ? 1 : 2)) % 3];
        } else {
            // The button column is the last one, so its number plus one is the column count. Left
            // from column 0 wraps to the buttons, and right from the buttons wraps to column 0.
            e.gridCol = (e.gridCol + dCol + TXT_EDIT_BUTTON_COLUMN + 1) % (TXT_EDIT_BUTTON_COLUMN + 1);
        }
    }
    if (dCol >= 0 || e.gridCol != oldCol) SD_call(TXT_SND_MOVE);
    highlight(true);
    txtEditPlaceCursor();
    return -1;
}

int caretUp() { return txtEditCaretUp(); }
int caretDown() { return txtEditCaretDown(); }
int caretLeft() { return txtEditCaretLeft(); }
int caretRight() { return txtEditCaretRight(); }

// A pad press of the caret commands: the move, or the move sound once the edge sound has played.
int caretCommand(int (*move)(), uint8_t TextEditState::*bumpFlag) {
    if (flag(TXT_EDIT_TYPING)) return 0;
    // The position and the bump flag are read before the move, so that a caret that stayed put can
    // be told from one that moved. txtEditOnInput clears the flag on a fresh press, which leaves
    // this sound to a press whose flag is already set.
    const int32_t col = E().caretCol, line = E().caretLine;
    const uint8_t bumped = E().*bumpFlag;
    move();
    if (E().caretCol == col && E().caretLine == line && bumped) {
        SD_call(TXT_SND_MOVE);
        return -1;
    }
    return -1;
}

int32_t pcKey(uint32_t key, uint32_t repeat) {
    TextEditState& e = E();
    if (!repeat) e.bumpLeft = e.bumpRight = e.bumpUp = e.bumpDown = 0;
    // Typing on a real keyboard leaves page 3 for page 2 and the phrase page for page 0. The
    // request is ignored when the pages are locked or the target page is disabled.
    if (e.page == 3) txtEditSetCharSet(2);
    else if (e.page == TXT_EDIT_PHRASE_PAGE) txtEditSetCharSet(0);
    // Must be set before txtEditHideGrid, which reads it to decide whether the overlay stays up,
    // and whose guide update then leaves the guide empty.
    e.flags |= TXT_EDIT_TYPING;
    txtEditHideGrid();
    const int r = txtEditOnKey(key, repeat);
    if (flag(TXT_EDIT_CARET_BLINK)) showCaret();
    refreshButtons();
    return r;
}
}  // namespace

// --- life cycle ---

void txtEditLoadReset() { E().loadStep = 0; }

int txtEditLoad() {
    // The first call starts the three loads and later calls just wait. Poll until it returns 1;
    // the step is then back at 0, so a further call would start the loads again.
    if (E().loadStep == 0) {
        sprTexPackLoad(mnMenuFileId(TXT_EDIT_TEXTURE_ROW), &kTexLoad);
        sprResPackLoad(mnLangFileId(TXT_EDIT_TEXT_ROW));
        sprLayoutPackLoad(TXT_EDIT_LAYOUT);
        E().loadStep = 1;
    }
    if (!fileQueuesIdle()) return 0;
    E().loadStep = 0;
    return 1;
}

void txtEditUnload() {
    sprLayoutPackUnload(TXT_EDIT_LAYOUT);
    sprResPackUnload(mnLangFileId(TXT_EDIT_TEXT_ROW));
    sprTexPackUnload(mnMenuFileId(TXT_EDIT_TEXTURE_ROW));
    // Also abandons a load that was still being waited for, so the next txtEditLoad starts from
    // the beginning.
    E().loadStep = 0;
}

int txtEditInit() {
    TextEditState& e = E();
    // The step is carried over the clear so that a load in progress is not started a second time.
    // Everything else is lost, so a page mask, filter or own page table has to be set after this
    // call. The text pack should be loaded by now, because the phrases are looked up below.
    const uint32_t step = e.loadStep;
    std::memset(&e, 0, sizeof e);
    e.loadStep = step;
    e.gridCol = 1;
    e.gridRow = 0;
    e.maxBytes = 512;
    e.blinkTime = hostTimeGetTime();
    txtEditDefaultPages();
    txtEditBuildObjects();
    e.flags |= TXT_EDIT_CLOSE_GUIDE;
    return 0;
}

int txtEditOpen(uint32_t lockFlags, int32_t filterMode, uint32_t password, int32_t maxBytes, int32_t maxChars,
                int32_t minChars, const char* defaultText) {
    TextEditState& e = E();
    e.maxChars = maxChars;
    e.minChars = minChars;
    e.defaultText = defaultText;
    e.flags &= ~TXT_EDIT_MULTILINE;
    Text2D* tab = O().tabs[TXT_EDIT_PHRASE_PAGE];
    // A field without a default text has the phrase tab again.
    float own[4];
    if (!defaultText && tab) {
        setTextId(tab, kTabLabels[TXT_EDIT_PHRASE_PAGE]);
        // An earlier session with a default text may have resized this tab, so its box is taken
        // from the layout again.
        if (sprLayoutGetTextPartRect(O().layouts[SEQ_TEXTS], kPartTab + TXT_EDIT_PHRASE_PAGE, own)) sprTextSetBox(tab, own[2], own[3]);
    }
    if (defaultText && tab) {
        setTextId(tab, kDefaultTabLabel);
        const char* label = sprTextGet(kDefaultTabLabel);
        float w = label ? sprTextMeasureWidth(TXT_EDIT_FONT, label) : 0.0f;
        // The box is fitted to the new label with a minimum: a label measuring 10 is raised to 16
        // and gets a box 18 wide, while one measuring 40 gets 42. The height is kept.
        if (w < kMinTabWidth) w = kMinTabWidth;
        float r[4];
        sprTextGetRect(tab, r);
        sprTextSetBox(tab, w + kTabPad, r[3]);
    }
    startEditor(maxBytes, lockFlags, password, filterMode);
    return 0;
}

int txtEditOpenMultiLine(int32_t maxChars, int32_t maxBytes, uint32_t lockFlags, int32_t filterMode) {
    TextEditState& e = E();
    e.flags |= TXT_EDIT_MULTILINE;
    e.maxChars = maxChars;
    e.defaultText = nullptr;
    if (O().field) {
        // Uses the field size already recorded by the object build or by a placement call, so the
        // field has to be placed before this.
        sprTextSetBox(O().field, e.fieldW, e.fieldH);
        sprTextSetAlignH(O().field, TEXT_ALIGN_LEFT);
        // Broken at any character and spaced as the caret's lines are.
        sprTextSetLayoutMode(O().field, TEXT_LAYOUT_CHARS);
        float spacing[2];
        sprTextGetSpacing(O().field, spacing);
        spacing[1] = kLineGap;
        sprTextSetSpacing(O().field, spacing);
    }
    startEditor(maxBytes, lockFlags, 0, filterMode);
    // The line count comes from txtEditSetFieldRect, where a low field rounds down to 0; at least
    // one line is kept visible.
    if (e.visibleLines < 1) e.visibleLines = 1;
    return 0;
}

uint32_t txtEditUpdate() {
    txtKeyPoll(1);
    txtPadPoll();
    const uint32_t now = hostTimeGetTime();
    // The unsigned subtraction gives the right elapsed time even when the millisecond clock wraps:
    // now 5 against a start of 4294967291 is 10.
    if (flag(TXT_EDIT_CARET_BLINK) && now - E().blinkTime > uint32_t(TXT_EDIT_BLINK_MS)) {
        if (O().caret) sprTextSetVisible(O().caret, sprTextIsVisible(O().caret) ? 0 : 1);
        E().blinkTime = now;
    }
    // A finished or cancelled result closes nothing by itself; the session goes on until
    // txtEditClose is called.
    return E().result;
}

int txtEditGetText(char* buffer, size_t size) {
    if (!buffer || !size) return 0;
    std::memset(buffer, 0, size);
    // The cut is by bytes: at most size - 1 of them are kept, so with size 8 a text of 10 bytes
    // loses its last three.
    std::strncpy(buffer, E().text, size);
    buffer[size - 1] = 0;  // always a terminated string
    return 0;
}

int txtEditClose() {
    TextEditState& e = E();
    // Clearing the open flag first keeps the guide update inside txtEditHideGrid from drawing new
    // entries. The text and the result are left alone and can still be read after closing, while
    // the filter, width limit and page lock end with the session.
    e.flags &= ~(TXT_EDIT_OPEN | TXT_EDIT_WIDTH_LIMIT);
    e.filter = nullptr;
    e.mode &= ~TXT_EDIT_PAGES_LOCKED;
    txtEditHideGrid();
    show(O().caret, false);
    show(O().field, false);
    showLayout(SEQ_FIELD, false);
    showLayout(SEQ_OVERLAY, false);
    e.flags &= ~TXT_EDIT_CARET_BLINK;
    if (O().drawPair) mnDrawModePairFree(O().drawPair);
    // Nulled so that txtEditDestroyObjects does not free the pair again and the next session makes
    // a new one.
    O().drawPair = nullptr;
    return 0;
}

int txtEditReset() {
    // Closing hides the field, caret and layouts, so it has to come before those objects are
    // destroyed. The input handler stays registered through a plain close and is removed only
    // here.
    txtEditClose();
    txtEditDefaultPages();
    txtEditDestroyObjects();
    txtInputSetHandler(nullptr);
    return 0;
}

void txtEditBuildObjects() {
    TextEditObjects& o = O();
    // Frees any earlier set first, so building twice does not leak.
    txtEditDestroyObjects();
    LayoutDef* def = sprLayoutDefFind(sprLayoutPackMemberId(TXT_EDIT_LAYOUT, 0));
    if (def) {
        for (int s = 0; s < TXT_EDIT_LAYOUTS; s++) {
            // All the layouts are instances of the same definition, told apart by the sequence
            // they play, and they start hidden. Without a definition they stay null and so do the
            // texts made from them.
            o.layouts[s] = sprLayoutCreate(def);
            if (!o.layouts[s]) continue;
            sprLayoutSetSequence(o.layouts[s], s);
            sprLayoutSetVisible(o.layouts[s], 0);
        }
    }
    auto textPart = [&](int seq, uint32_t part, const char* s) -> Text2D* {
        if (!o.layouts[seq]) return nullptr;
        LayoutPart* p = sprLayoutAddTextPart(o.layouts[seq], part, s);
        // The returned text belongs to its layout part. It must not be destroyed on its own, and
        // it is gone once the layout is.
        return p ? sprLayoutPartText(p) : nullptr;
    };
    for (int i = 0; i < TXT_EDIT_CELLS; i++) o.keys[i] = textPart(SEQ_TEXTS, kPartKey + uint32_t(i), " ");
    for (int i = 0; i < TXT_EDIT_PAGES; i++) {
        o.tabs[i] = textPart(SEQ_TEXTS, kPartTab + uint32_t(i), " ");
        setTextId(o.tabs[i], kTabLabels[i]);
    }
    for (int i = 0; i < TXT_EDIT_ROWS; i++) {
        o.buttons[i] = textPart(SEQ_TEXTS, kPartButton + uint32_t(i), " ");
        o.phrases[i] = textPart(SEQ_TEXTS, kPartPhrase + uint32_t(i), " ");
    }
    o.phraseNumber = textPart(SEQ_TEXTS, kPartPhraseNumber, " ");
    if (o.layouts[SEQ_TEXTS])
        for (uint32_t i = 0; i < kLabels; i++) sprLayoutAddTextPartFromPack(o.layouts[SEQ_TEXTS], nullptr, kPartLabel + i);
    textPart(SEQ_OVERLAY, kPartOverlay, " ");
    const float at[3] = {0.0f, 0.0f, 0.0f};  // x, y and depth
    o.field = sprTextCreateAt(TXT_EDIT_FONT, at, " ");
    if (o.field) {
        sprTextSetColour(o.field, kWhite);
        sprTextSetVisible(o.field, 0);
    }
    o.caret = sprTextCreateAt(TXT_EDIT_FONT, at, "|");
    if (o.caret) {
        sprTextSetColour(o.caret, kCaretColour);
        sprTextSetVisible(o.caret, 0);
    }
    o.cursor = mnCmncsrCreate(kCursorKind);
    if (o.cursor) {
        if (o.layouts[SEQ_CURSOR_ORIGIN]) mnCmncsrSetDepth(o.cursor, sprLayoutGetPartZ(o.layouts[SEQ_CURSOR_ORIGIN], kPartCursorOrigin));
        mnCmncsrShow(o.cursor, 0);
    }
    // The field's place and size until a screen places it.
    float out[2];
    // Records the line size while the field holds a single space; txtEditSetFieldRect later
    // divides by that height.
    txtEditMeasureLine(out);
    if (o.layouts[SEQ_FIELD]) {
        float r[4];
        if (sprLayoutGetPartRect(o.layouts[SEQ_FIELD], kPartFieldBox, r)) {
            E().fieldW = r[2];
            E().fieldH = r[3];
        }
    }
}

void txtEditDestroyObjects() {
    TextEditObjects& o = O();
    if (o.drawPair) mnDrawModePairFree(o.drawPair);
    if (o.cursor) mnCmncsrFree(o.cursor);
    if (o.field) sprTextDestroy(o.field);
    if (o.caret) sprTextDestroy(o.caret);
    // A layout's text parts go with it.
    for (Layout2D* l : o.layouts)
        if (l) sprLayoutDestroy(l);
    // Also drops the pointers to keys, tabs and buttons, which died with their layouts. Helpers
    // then see null instead of a dead text, and calling this twice frees nothing twice.
    o = TextEditObjects{};
}

// --- configuration ---

void txtEditDefaultPages() {
    const uint32_t language = sysGetLanguage(SYS_LANG_TEXT);
    for (uint32_t p = 0; p < TXT_EDIT_PHRASE_PAGE; p++) E().pageTables[p] = txtEditDefaultKeys(p, language);
    // The phrases are resolved now, from the texts loaded.
    static const char* phrases[TXT_EDIT_PHRASES];
    // The array is static because pageTables keeps pointing at it after the return. It holds what
    // sprTextGet gives at this moment, so call this again after other texts are loaded.
    for (int i = 0; i < TXT_EDIT_PHRASES; i++) phrases[i] = sprTextGet(txtEditPhraseIds[i]);
    E().pageTables[TXT_EDIT_PHRASE_PAGE] = phrases;
}

void txtEditSetPageTable(uint32_t page, const char* const* table) {
    // Only the pointer is kept, so the table must outlive its use, and nothing is redrawn until
    // txtEditShowPage runs. A page number out of range restores the defaults of all the pages.
    if (page < TXT_EDIT_PAGES) E().pageTables[page] = table;
    else txtEditDefaultPages();
}

void txtEditSetPageMask(uint32_t mask) {
    E().pageMask = mask;
    for (uint32_t p = 0; p < TXT_EDIT_PAGES; p++)
        if (pageDisabled(p)) setColour(O().tabs[p], kColourDisabled);
    if (pageDisabled(TXT_EDIT_PHRASE_PAGE)) setColour(O().phraseNumber, kColourDisabled);
}

void txtEditSetMaxLen(int32_t width) {
    // Zero or a negative width keeps the earlier value but still turns the limit on.
    if (width > 0) E().maxWidth = width;
    E().flags |= TXT_EDIT_WIDTH_LIMIT;
}

void txtEditSetFilter(TxtEditFilter routine) { E().filter = routine; }

void txtEditPlaceField(int n) {
    float grid[4], field[4];
    // An unknown anchor leaves both the keyboard and the field where they were.
    if (!txtEditGetAnchors(n, grid, field)) return;
    txtEditPlaceKeyboardAt(grid[0], grid[1]);
    // This placement takes the field from the grid's anchor: a grid at y 200 puts the field at
    // 176.
    if (n == kLowAnchor) txtEditPlaceFieldAt(grid[0], grid[1] - kLowAnchorLift);
    else txtEditPlaceFieldAt(field[0], field[1]);
}

void txtEditPlaceFieldAt(float x, float y) {
    moveLayout(SEQ_FIELD, x, y);
    moveLayout(SEQ_OVERLAY, x, y);
    // The text sits inside its frame: a frame at (100, 50) puts the text at (136, 54).
    E().fieldX = x + kFieldTextX;
    E().fieldY = y + kFieldTextY;
    if (O().field) sprTextSetPosition(O().field, E().fieldX, E().fieldY);
    float r[4];
    if (O().layouts[SEQ_FIELD] && sprLayoutGetPartRect(O().layouts[SEQ_FIELD], kPartFieldBox, r)) {
        E().fieldW = r[2];
        E().fieldH = r[3];
    }
    // Marks a field with the layout's own frame. startEditor then shows that frame, and
    // refreshButtons gives the last button kButtonNone instead of the exit label.
    E().fieldPlaced = 1;
    txtEditPlaceCaret();
}

void txtEditPlaceKeyboardAt(float x, float y) {
    for (int seq : {SEQ_BODY, SEQ_TEXTS, SEQ_KEYS_PANEL, SEQ_PHRASE_PANEL}) moveLayout(seq, x, y);
    E().keyboardX = x;
    E().keyboardY = y;
    // The cursor is not part of the layouts moved above but is computed from keyboardX and
    // keyboardY, so it is placed once those are stored.
    txtEditPlaceCursor();
}

int txtEditGetAnchors(int n, float rectA[4], float rectB[4]) {
    Layout2D* anchors = O().layouts[SEQ_ANCHORS];
    if (!anchors || !rectA || !rectB) return 0;
    // The grid rectangles start at part 1 and the field rectangles at part 12: placement 3 reads
    // parts 4 and 15. If the second lookup fails, rectA may already have been written.
    if (!sprLayoutGetPartRect(anchors, uint32_t(n + 1), rectA)) return 0;
    if (!sprLayoutGetPartRect(anchors, uint32_t(n + 12), rectB)) return 0;
    return 1;
}

void txtEditSetFieldRect(float x, float y, float w, float h) {
    TextEditState& e = E();
    e.fieldX = x;
    e.fieldY = y;
    e.fieldW = w;
    e.fieldH = h;
    // A rectangle given by the caller has no layout frame, so a later open does not show one.
    e.fieldPlaced = 0;
    if (O().field) {
        sprTextSetPosition(O().field, x, y);
        sprTextSetBox(O().field, w, h);
    }
    e.visibleLines = int32_t(h / (e.lineH + kLineGap));
}

void txtEditMeasureLine(float out[2]) {
    Text2D* field = O().field;
    const float w = field ? sprTextGetWidth(field) : 0.0f;
    // Without a field text the font's cell height stands in, so the line height is still set.
    const float h = field ? sprTextGetHeight(field) : float(sprTextFontCellHeight(TXT_EDIT_FONT));
    E().lineW = w;
    E().lineH = h;
    if (out) {
        out[0] = w;
        out[1] = h;
    }
}

void txtEditSetKanaLock(int on) {
    // The lock outlasts a close and a new open, but txtEditSetCharSet drops it when the page
    // changes group.
    if (on) E().mode |= TXT_EDIT_KANA_LOCK;
    else E().mode &= ~TXT_EDIT_KANA_LOCK;
}
void txtEditGuideCloseOn() { E().flags |= TXT_EDIT_CLOSE_GUIDE; }
void txtEditGuideCloseOff() { E().flags &= ~TXT_EDIT_CLOSE_GUIDE; }
void txtEditSetOverlayFlag(uint32_t value) {
    E().flags = (E().flags & ~TXT_EDIT_OVERLAY_FLAG) | ((value & 1u) ? uint32_t(TXT_EDIT_OVERLAY_FLAG) : 0u);
}
void txtEditSetSpareFlag(uint32_t value) { E().spare = value; }
int txtEditIsTyping() {
    // Three answers: -1 with no session open, 1 while a real keyboard is in use, 0 otherwise.
    // Testing for nonzero alone would mix up the first two.
    if (!flag(TXT_EDIT_OPEN)) return -1;
    return flag(TXT_EDIT_TYPING) ? 1 : 0;
}

// --- pages ---

void txtEditSetCharSet(uint32_t page) {
    TextEditState& e = E();
    // Refused without a sound or a return value, so callers such as txtEditNextPage and
    // txtEditDecide check the lock themselves to play the refusal.
    if (page >= TXT_EDIT_PAGES || locked() || pageDisabled(page)) return;
    if (page != e.page) {
        // Going from page 1 to page 2 crosses the groups and ends the kana lock; going from 0 to 1
        // keeps it.
        if (firstGroup(page) != firstGroup(e.page)) {
            e.mode &= ~TXT_EDIT_KANA_LOCK;
            showCaret();
            txtEditPlaceCaret();
            txtEditUpdateGuide();
        }
        // Has to run before e.page changes, because the highlighted text is looked up through the
        // current page.
        highlight(false);
    }
    e.page = page;
    // The phrase page has one phrase column.
    if (onPhrases() && e.gridCol > 1 && e.gridCol < TXT_EDIT_BUTTON_COLUMN) e.gridCol = 1;
    txtEditShowPage();
    // A locked editor has already returned above, so the tabs are painted as unlocked.
    colourTabs(false);
    if (!flag(TXT_EDIT_TYPING)) {
        showLayout(SEQ_KEYS_PANEL, false);
        showLayout(SEQ_PHRASE_PANEL, onPhrases() && !gridHidden());
    }
    showLayout(SEQ_OVERLAY, false);
    highlight(true);
    txtEditUpdateGuide();
}

void txtEditShowPage() {
    TextEditState& e = E();
    const bool grid = !gridHidden();
    char label[16];
    for (int i = 0; i < TXT_EDIT_CELLS; i++) {
        // On the phrase page the current table is the phrase list, which has no entry for each key
        // cell; reading it by cell number would run past its end. The keys keep their old labels
        // and are just hidden.
        if (!onPhrases()) {
            keyLabel(i, label, sizeof label);
            setText(O().keys[i], label);
        }
        show(O().keys[i], grid && !onPhrases());
    }
    for (int r = 0; r < TXT_EDIT_ROWS; r++) {
        if (onPhrases()) setText(O().phrases[r], phraseOf(r));
        show(O().phrases[r], grid && onPhrases());
    }
    showPhraseNumber();
    refreshButtons();
    (void)e;
    highlight(true);
}

// --- the grid ---

void txtEditShowGrid(uint32_t lock) {
    TextEditState& e = E();
    e.flags &= ~TXT_EDIT_TYPING;
    // Set before txtEditShowPage, which reads this flag to decide whether the key and phrase texts
    // are visible.
    e.flags |= TXT_EDIT_GRID_SHOWN;
    e.gridCol = 1;
    e.gridRow = 0;
    showLayout(SEQ_BODY, true);
    showLayout(SEQ_TEXTS, true);
    showLayout(SEQ_PHRASE_PANEL, onPhrases());
    txtEditShowPage();
    colourKeys();
    // The argument only greys the tabs. What actually refuses a page change is the lock bit in
    // mode, so callers pass a value that matches it.
    colourTabs((lock & 1u) != 0);
    refreshButtons();
    if (O().cursor) mnCmncsrShow(O().cursor, 1);
    // Repeated after the colour passes above, which paint over the cell at the cursor.
    highlight(true);
    txtEditPlaceCursor();
    txtEditUpdateGuide();
}

void txtEditHideGrid() {
    TextEditState& e = E();
    e.flags &= ~TXT_EDIT_GRID_SHOWN;
    // The overlay survives only while the user types with the overlay flag set; every other way of
    // hiding the grid takes it down.
    if (!(flag(TXT_EDIT_TYPING) && flag(TXT_EDIT_OVERLAY_FLAG))) showLayout(SEQ_OVERLAY, false);
    for (int seq : {SEQ_BODY, SEQ_TEXTS, SEQ_KEYS_PANEL, SEQ_PHRASE_PANEL}) showLayout(seq, false);
    for (Text2D* t : O().keys) show(t, false);
    for (Text2D* t : O().phrases) show(t, false);
    if (O().cursor) mnCmncsrShow(O().cursor, 0);
    if (flag(TXT_EDIT_CLOSE_GUIDE)) mnBtnGuideClear();
    // Fills the guide again with the entries for a hidden grid, unless the editor is closed or the
    // user is typing, when it stays empty.
    txtEditUpdateGuide();
}

void txtEditUpdateGuide() {
    if (!flag(TXT_EDIT_OPEN) || !flag(TXT_EDIT_CLOSE_GUIDE) || flag(TXT_EDIT_TYPING)) return;
    mnBtnGuideClear();
    if (gridHidden()) {
        mnBtnGuideAddText(BTN_OK, kButtonOk);
        mnBtnGuideAddText(BTN_BACK, kGuideShowKeys);
        mnBtnGuideAddText(BTN_BACK, kGuideBack);
        return;
    }
    mnBtnGuideAddText(BTN_PREV, kGuidePrevPage);
    mnBtnGuideAddText(BTN_NEXT, kGuideNextPage);
    if (onPhrases()) {
        mnBtnGuideAddText(BTN_PHRASE_PREV, kGuidePrevPhrases);
        mnBtnGuideAddText(BTN_PHRASE_NEXT, kGuideMorePhrases);
    }
}

void txtEditPlaceCursor() {
    TextEditState& e = E();
    Layout2D* size = O().layouts[SEQ_CURSOR_SIZE];
    Layout2D* origin = O().layouts[SEQ_CURSOR_ORIGIN];
    if (!size || !origin) return;
    int col = e.gridCol;
    int sizeStep = kStepKey, originStep = kStepFirstKeyGroup;
    if (col == TXT_EDIT_TAB_COLUMN) {
        sizeStep = originStep = kStepTab;
    } else if (col == TXT_EDIT_BUTTON_COLUMN) {
        sizeStep = originStep = kStepButton;
    } else if (onPhrases()) {
        sizeStep = kStepPhrase;
        originStep = kStepFirstKeyGroup;
        col = 1;
    } else {
        // Key columns go in groups of five, each with its own origin step: column 7 gives (7 - 1)
        // / 5 = 1, so step 3.
        originStep = (col - 1) / kKeysAGroup + kStepFirstKeyGroup;
    }
    // The steps are set before the rectangles are read, because the parts' size and place belong
    // to the step.
    sprLayoutSetStep(size, sizeStep);
    sprLayoutSetStep(origin, originStep);
    float s[4], o[4];
    if (!sprLayoutGetPartRect(size, kPartCursorSize, s) || !sprLayoutGetPartRect(origin, kPartCursorOrigin, o)) return;
    float ox = 0.0f, oy = 0.0f;
    {
        float p[4];
        sprLayoutGetPosition(origin, p);
        ox = p[0];
        oy = p[1];
    }
    // The offset inside the group: column 7 is (7 - 1) % 5 = 1 cell width from its group's origin.
    const float step = col > TXT_EDIT_TAB_COLUMN ? float((col - 1) % kKeysAGroup) * o[2] : 0.0f;
    // Subtracting the layout's own position leaves the part's offset, which is added to the
    // keyboard's place. With the part at 130, its layout at 100, the keyboard at 40 and cells 20
    // wide, column 3 lands at 2 x 20 + 40 + 30 = 110.
    const float x = step + e.keyboardX + (o[0] - ox);
    const float y = float(e.gridRow) * o[3] + e.keyboardY + (o[1] - oy);
    if (O().cursor) {
        const SprRect r{x, y, s[2], s[3]};
        mnCmncsrSetRect(O().cursor, &r);
        mnCmncsrSetPos(O().cursor, x, y);
    }
}

// --- the events ---

int32_t txtEditOnInput(int32_t code, uint32_t key, uint32_t repeat) {
    TextEditState& e = E();
    if (code < EV_FIRST || code > EV_LAST) return 0;
    // A repeat count of 0 is a fresh press. It clears that direction's bump flag, while repeats of
    // a held button leave the flag as it is.
    const bool first = repeat == 0;
    switch (code) {
        case TXT_EV_ALT_PRESS:
        case TXT_EV_PRESS: return pcKey(key, repeat);
        case TXT_EV_PAD_UP:
            if (first) e.bumpUp = 0;
            return txtEditGridUp();
        case TXT_EV_PAD_LEFT:
            if (first) e.bumpLeft = 0;
            return txtEditGridLeft();
        case TXT_EV_PAD_DOWN:
            if (first) e.bumpDown = 0;
            return txtEditGridDown();
        case TXT_EV_PAD_RIGHT:
            if (first) e.bumpRight = 0;
            return txtEditGridRight();
        case EV_SPACE:
            if (flag(TXT_EDIT_TYPING)) return 0;
            // A return of 0 from txtEditSpace means the space was taken; otherwise no typing sound
            // is played here.
            if (txtEditSpace() == 0) SD_call(TXT_SND_TYPED);
            refreshButtons();
            return -1;
        case EV_NEXT_PAGE: return txtEditNextPage();
        case EV_BACK: return txtEditBackCmd();
        case EV_DECIDE:
            e.bumpLeft = e.bumpRight = 0;
            return txtEditDecide();
        case EV_CARET_RIGHT:
            if (first) e.bumpRight = 0;
            return txtEditCaretRightCmd();
        case EV_PHRASE_NEXT: return txtEditPhraseNext();
        case EV_CARET_LEFT:
            if (first) e.bumpLeft = 0;
            return txtEditCaretLeftCmd();
        case EV_PHRASE_PREV: return txtEditPhrasePrev();
        case EV_OK: return txtEditOkCmd();
        default: return 0;
    }
}

int txtEditGridUp() { return gridMove(0, -1, &TextEditState::bumpUp, caretUp); }
int txtEditGridDown() { return gridMove(0, 1, &TextEditState::bumpDown, caretDown); }
int txtEditGridLeft() { return gridMove(-1, 0, &TextEditState::bumpLeft, caretLeft); }
int txtEditGridRight() { return gridMove(1, 0, &TextEditState::bumpRight, caretRight); }

int txtEditCaretLeftCmd() { return caretCommand(txtEditCaretLeft, &TextEditState::bumpLeft); }
int txtEditCaretRightCmd() { return caretCommand(txtEditCaretRight, &TextEditState::bumpRight); }

int txtEditPhraseNext() {
    if (!onPhrases() || gridHidden() || flag(TXT_EDIT_TYPING)) return 0;
    // There are two phrase pages, 0 and 1, so next and previous both switch to the other one.
    E().phrasePage = (E().phrasePage + 1) % 2;
    SD_call(TXT_SND_PAGE);
    txtEditShowPage();
    return -1;
}

int txtEditPhrasePrev() {
    if (!onPhrases() || gridHidden() || flag(TXT_EDIT_TYPING)) return 0;
    E().phrasePage = E().phrasePage == 0 ? 1 : E().phrasePage - 1;
    SD_call(TXT_SND_PAGE);
    txtEditShowPage();
    return -1;
}

int txtEditNextPage() {
    if (flag(TXT_EDIT_TYPING) || (flag(TXT_EDIT_MULTILINE) && gridHidden())) return 0;
    if (locked()) {
        SD_call(TXT_SND_REFUSED);
        return -1;
    }
    txtEditSetCharSet(nextEnabledPage());
    // Needed even though the row is unchanged: entering the phrase page can pull the column back
    // to 1, and the frame has another size there.
    txtEditPlaceCursor();
    SD_call(TXT_SND_PAGE);
    return -1;
}

int txtEditBackCmd() {
    if (flag(TXT_EDIT_TYPING)) return 0;
    SD_call(TXT_SND_BACK);
    // Read before the deletion, so removing the last character does not cancel. With "a" entered,
    // the first press empties the text and the second one cancels.
    const bool wasEmpty = !E().text[0];
    txtEditBack();
    if (wasEmpty) E().result = TXT_EDIT_CANCELLED;
    refreshButtons();
    return -1;
}

int txtEditOkCmd() {
    if (flag(TXT_EDIT_TYPING)) return 0;
    // Stored before txtEditEnterFrom is called, so whatever that call writes to the result stands.
    E().result = TXT_EDIT_DONE;
    // A multi-line text with the grid hidden, and filter mode 3, finish here without going through
    // txtEditEnterFrom.
    if ((flag(TXT_EDIT_MULTILINE) && gridHidden()) || E().filterMode == 3) {
        SD_call(TXT_SND_DECIDE);
        return -1;
    }
    if (txtEditEnterFrom(1) == 0) SD_call(TXT_SND_DECIDE);
    return -1;
}

int txtEditDecide() {
    TextEditState& e = E();
    // Tested before the typing flag, so a decide press can bring the grid back after real-keyboard
    // typing; txtEditShowGrid then clears that flag.
    if (gridHidden()) {
        if (flag(TXT_EDIT_MULTILINE) && e.filterMode != 3) {
            // Cleared first because txtEditSetCharSet refuses to leave a locked page. This drops
            // the password and kana bits as well.
            e.mode = 0;
            txtEditSetCharSet(0);
        }
        txtEditShowGrid(locked() ? 1u : 0u);
        SD_call(TXT_SND_DECIDE);
        return -1;
    }
    if (flag(TXT_EDIT_TYPING)) return 0;
    const int col = e.gridCol, row = e.gridRow;
    if (col >= 1 && col <= TXT_EDIT_KEY_COLUMNS) {
        if (onPhrases()) {
            // The sound needs both an accepted insert and a phrase with text in it, so an empty
            // row stays silent.
            if (txtEditInsert(phraseOf(row)) == 0 && phraseOf(row) && *phraseOf(row)) SD_call(TXT_SND_TYPED);
        } else {
            const int cell = row * TXT_EDIT_KEY_COLUMNS + col - 1;
            if (e.blank[cell]) {
                SD_call(TXT_SND_REFUSED);
            } else if (cell == TXT_EDIT_ENTER_CELL) {
                txtEditEnter();
            } else {
                char label[16];
                // Inserts the same UTF-8 label that the cell shows, so what is typed matches what
                // is drawn. An empty label inserts nothing.
                keyLabel(cell, label, sizeof label);
                if (label[0] && txtEditInsert(label) == 0) SD_call(TXT_SND_TYPED);
            }
        }
        refreshButtons();
        return -1;
    }
    if (col == TXT_EDIT_BUTTON_COLUMN) {
        switch (row) {
            case 0: return txtEditOkCmd();
            case 1:
                if (txtEditSpace() == 0) SD_call(TXT_SND_TYPED);
                refreshButtons();
                return -1;
            case 2: return txtEditBackCmd();
            case 3: return txtEditNextPage();
            default:
                // The last button cancels a single-line field or one with filter mode 3. In other
                // multi-line fields it only hides the grid and hands the directions back to the
                // caret, leaving the session open.
                if (!flag(TXT_EDIT_MULTILINE) || e.filterMode == 3) {
                    e.result = TXT_EDIT_CANCELLED;
                } else {
                    e.mode = 0;
                    showCaret();
                    txtEditPlaceCaret();
                    txtEditHideGrid();
                }
                SD_call(TXT_SND_DECIDE);
                return -1;
        }
    }
    // The page tabs.
    const uint32_t tab = uint32_t(row);
    // The tab's row is its page number. The default-text tab changes no page, so both the lock and
    // the mask tests below let it through.
    const bool defaultTab = tab == TXT_EDIT_PHRASE_PAGE && e.defaultText;
    // The current page's own tab is not refused under a lock; txtEditSetCharSet then simply
    // returns without changing anything.
    if (locked() && tab != e.page && !defaultTab) {
        SD_call(TXT_SND_REFUSED);
        return -1;
    }
    if (!defaultTab && pageDisabled(tab)) {
        SD_call(TXT_SND_REFUSED);
        return -1;
    }
    if (defaultTab) {
        // Replaces the whole text with the default and leaves the current page as it is.
        txtEditSetText(e.defaultText);
        txtEditPlaceCaret();
    } else {
        txtEditSetCharSet(tab);
        txtEditPlaceCursor();
    }
    refreshButtons();
    SD_call(TXT_SND_DECIDE);
    return -1;
}
