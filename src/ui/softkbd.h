// The software-keyboard editor: the one text entry of the game. A screen
// loads its resources, initialises it, configures and opens it, updates it
// each frame until the result word says done or cancelled, reads the UTF-8
// text and resets it. The player types on an on-screen grid of five pages
// with the pad, or with the PC keyboard (the grid then hides). softkbd.cpp
// holds the life cycle, grid, pages and pad commands; softkbdtext.cpp the
// text, caret, limits and PC keys; softkbdpages.cpp the default key pages.
#pragma once
#include <cstddef>
#include <cstdint>

struct Layout2D;
struct Text2D;
struct MnCursor;
struct MnDrawModePair;

constexpr uint32_t TXT_EDIT_LAYOUT = 0x10300;       ///< the keyboard's layout pack (member 0)
constexpr int TXT_EDIT_TEXTURE_ROW = 240;           ///< menu data row of its textures
constexpr int TXT_EDIT_TEXT_ROW = 25;               ///< language data row of its texts
constexpr int TXT_EDIT_TEXT_BYTES = 1024;           ///< the edit buffer, terminator included
constexpr int TXT_EDIT_MAX_BYTES = TXT_EDIT_TEXT_BYTES - 1;
constexpr int TXT_EDIT_PAGES = 5;                   ///< four key pages and the phrase page
constexpr int TXT_EDIT_PHRASE_PAGE = 4;
constexpr int TXT_EDIT_ROWS = 5, TXT_EDIT_KEY_COLUMNS = 15;
constexpr int TXT_EDIT_CELLS = TXT_EDIT_ROWS * TXT_EDIT_KEY_COLUMNS;  ///< 75 keys a page
constexpr int TXT_EDIT_ENTER_CELL = TXT_EDIT_CELLS - 1;               ///< the last cell types Enter
constexpr int TXT_EDIT_PHRASES = 10;                                  ///< two phrase pages of five
constexpr int TXT_EDIT_TAB_COLUMN = 0, TXT_EDIT_BUTTON_COLUMN = 16;
constexpr int TXT_EDIT_FONT = 23;
constexpr int TXT_EDIT_LAYOUTS = 9;  ///< layout instances, by sequence
constexpr int TXT_EDIT_BLINK_MS = 500;

// Result word.
enum : uint32_t { TXT_EDIT_EDITING = 0, TXT_EDIT_DONE = 1, TXT_EDIT_CANCELLED = 2 };
// `flags`.
enum : uint32_t {
    TXT_EDIT_TYPING = 1u << 0,      ///< the PC keyboard is in use, the grid hidden
    TXT_EDIT_MULTILINE = 1u << 1,
    TXT_EDIT_CARET_BLINK = 1u << 2,
    TXT_EDIT_GRID_SHOWN = 1u << 3,
    TXT_EDIT_OPEN = 1u << 4,
    TXT_EDIT_WIDTH_LIMIT = 1u << 5,
    TXT_EDIT_CLOSE_GUIDE = 1u << 6,  ///< the button guide is emptied when the grid hides
    TXT_EDIT_OVERLAY_FLAG = 1u << 7,
};
// `mode`.
enum : uint32_t {
    TXT_EDIT_KANA_LOCK = 1u << 5,    ///< Japanese layout: keys type kana
    TXT_EDIT_PAGES_LOCKED = 1u << 6,
    TXT_EDIT_PASSWORD = 1u << 7,
};
// Sound requests.
enum : uint32_t {
    TXT_SND_REFUSED = 0x8c008005, TXT_SND_MOVE = 0x8c008006, TXT_SND_TYPED = 0x8c008007,
    TXT_SND_DECIDE = 0x84008400, TXT_SND_BACK = 0x84008401, TXT_SND_PAGE = 0x8400f803,
};

using TxtEditFilter = int (*)(const char* text);

struct TextEditState {
    // Text and caret.
    char text[TXT_EDIT_TEXT_BYTES];  ///< UTF-8, zero-terminated
    int32_t caretCol;      ///< single line: character index; multi-line: column in its display line
    int32_t caretLine;     ///< multi-line display line, else 0
    int32_t firstVisible;  ///< first character a single-line field shows
    int32_t maxBytes, maxChars, minChars;  ///< 0 = no limit
    int32_t maxWidth;      ///< pixels of the whole text in font 23, under TXT_EDIT_WIDTH_LIMIT
    int32_t visibleLines;
    int32_t filterMode;
    TxtEditFilter filter;
    uint8_t bumpLeft, bumpRight, bumpUp, bumpDown;  ///< the edge sound played in that direction
    // Field geometry on the 512 x 448 screen.
    float fieldX, fieldY, fieldW, fieldH;
    float lineH, lineW;
    float keyboardX, keyboardY;
    uint32_t fieldPlaced;
    // Grid and pages.
    uint32_t page;
    uint32_t pageMask;  ///< bit p: page p disabled
    const char* const* pageTables[TXT_EDIT_PAGES];  ///< pages 0-3: 75 Windows-1252 keys; page 4: 10 UTF-8 phrases
    int32_t phrasePage;
    uint8_t blank[TXT_EDIT_CELLS];
    int32_t gridCol, gridRow;
    const char* defaultText;
    uint32_t mode;
    // Status.
    uint32_t flags;
    uint32_t result;
    uint32_t blinkTime;
    uint32_t loadStep;
    uint32_t spare;
};
extern TextEditState txtEdit;

// The objects the editor shows (null until built, or when the layout is missing).
struct TextEditObjects {
    Layout2D* layouts[TXT_EDIT_LAYOUTS];
    Text2D* keys[TXT_EDIT_CELLS];
    Text2D* tabs[TXT_EDIT_PAGES];
    Text2D* buttons[TXT_EDIT_ROWS];
    Text2D* phrases[TXT_EDIT_ROWS];
    Text2D* phraseNumber;
    Text2D* field;
    Text2D* caret;
    MnCursor* cursor;
    MnDrawModePair* drawPair;
};
extern TextEditObjects txtEditObjects;

// --- life cycle (softkbd.cpp) ---
void txtEditLoadReset();
int txtEditLoad();  // 1 once its files are in
void txtEditUnload();
int txtEditInit();
int txtEditOpen(uint32_t lockFlags, int32_t filterMode, uint32_t password, int32_t maxBytes, int32_t maxChars,
                int32_t minChars, const char* defaultText);
int txtEditOpenMultiLine(int32_t maxChars, int32_t maxBytes, uint32_t lockFlags, int32_t filterMode);
uint32_t txtEditUpdate();
int txtEditGetText(char* buffer, size_t size);
int txtEditClose();
int txtEditReset();
void txtEditBuildObjects();
void txtEditDestroyObjects();

// --- configuration ---
void txtEditSetCharSet(uint32_t page);
void txtEditSetPageTable(uint32_t page, const char* const* table);
void txtEditDefaultPages();
void txtEditSetPageMask(uint32_t mask);
void txtEditSetMaxLen(int32_t width);
void txtEditSetFilter(TxtEditFilter routine);
void txtEditPlaceField(int n);
void txtEditPlaceFieldAt(float x, float y);
void txtEditPlaceKeyboardAt(float x, float y);
int txtEditGetAnchors(int n, float rectA[4], float rectB[4]);
void txtEditSetFieldRect(float x, float y, float w, float h);
void txtEditMeasureLine(float out[2]);
void txtEditSetKanaLock(int on);
void txtEditGuideCloseOn();
void txtEditGuideCloseOff();
void txtEditSetOverlayFlag(uint32_t value);
void txtEditSetSpareFlag(uint32_t value);
int txtEditIsTyping();

// --- the grid and the pad ---
void txtEditShowPage();
void txtEditShowGrid(uint32_t lock);
void txtEditHideGrid();
void txtEditUpdateGuide();
void txtEditPlaceCursor();
int32_t txtEditOnInput(int32_t code, uint32_t key, uint32_t repeat);
int txtEditGridUp();
int txtEditGridDown();
int txtEditGridLeft();
int txtEditGridRight();
int txtEditNextPage();
int txtEditBackCmd();
int txtEditOkCmd();
int txtEditDecide();
int txtEditCaretLeftCmd();
int txtEditCaretRightCmd();
int txtEditPhraseNext();
int txtEditPhrasePrev();

// --- the text (softkbdtext.cpp) ---
int txtTextWidth(const char* text, int n);
const char* txtUtf8At(const char* text, int n);
void txtUtf8CopyChars(const char* source, char* destination, int n);
void txtUtf8Insert(char* text, int index, const char* string);
int txtWrapIndex(const char* text, int w, int column, int line);
void txtWrapPosition(const char* text, int w, int index, int32_t* column, int32_t* line);
int txtWrapLineCount(int w);
// Into size bytes of destination, never split, always terminated.
void txtCp1252ToUtf8(const char* source, char* destination, size_t size);
int txtFontHasGlyphs(const char* text);
int txtEditGetPageMode(uint32_t* page, uint32_t* mode);
int txtEditSetText(const char* text);
int txtEditInsert(const char* s);
int txtEditSpace();
int txtEditEnter();
int txtEditEnterFrom(int fromOk);
int txtEditBackspace();
int txtEditBack();
int txtEditDeleteAt(int cut);
int txtEditEscape();
int txtEditInsertPhrase(int n);
int txtEditCaretLeft();
int txtEditCaretRight();
int txtEditCaretUp();
int txtEditCaretDown();
int txtEditHome();
int txtEditEnd();
void txtEditDrawField();
void txtEditPlaceCaret();
int txtEditOnKey(uint32_t vk, uint32_t repeat);
int txtEditTypeKey(uint32_t vk);
int txtKeyFlushDead();
int txtEditFilterRejects(const char* s);
int txtUtf8Count(const char* text);  // characters of a UTF-8 text

// --- the default pages (softkbdpages.cpp) ---
// The key table of page 0-3 for a text language (1 French, 2 German,
// 3 Italian, 4 Spanish, others the general one).
const char* const* txtEditDefaultKeys(uint32_t page, uint32_t language);
extern const uint32_t txtEditPhraseIds[TXT_EDIT_PHRASES];
