// The paged option list shared by the settings screens: its records and the
// pad step.
#pragma once
#include <cstddef>
#include <cstdint>

struct OptionItem {
    uint16_t committedValue;  // when the screen opened or was last confirmed
    uint16_t value;           // being edited
    uint16_t committedMin, min;
    uint16_t committedMax, max;
    uint8_t locked;  // skipped by up and down, left and right refused
    uint8_t wrap;    // the value wraps from one end to the other
    uint8_t used;    // the row exists
    uint8_t pad;
};
static_assert(sizeof(OptionItem) == 16);

constexpr int OPT_ITEMS = 27;
constexpr int OPT_ROWS_PER_PAGE = 13;  // rows 1..13; row 0 closes the screen
constexpr int OPT_LAST_ROW = 13;

struct Layout2D;
struct OptionListState {
    int8_t row;        // 0..13
    float usedCount;   // records in use, counted by the screen's load
    int8_t page;       // 0 or 1
    int8_t lastPage;   // 0: one page
    OptionItem items[OPT_ITEMS];  // record k: page k / 13, row k % 13
    const void* layoutDef;
    Layout2D** slots;
};

// Results of the pad step.
enum : uint32_t {
    OPT_NONE = 0,
    OPT_CLOSE_BACK = 1,
    OPT_CLOSE_CONFIRM = 2,
    OPT_UP = 3,
    OPT_DOWN = 4,
    OPT_LEFT = 5,
    OPT_RIGHT = 6,
    OPT_CONFIRM_ROW = 9,
    OPT_BACK_ROW = 10,
};

// The record shown on a row of the current page.
OptionItem* mmOptListItem(OptionListState* s, int row);
uint32_t mmOptListPadStep(OptionListState* s);

// The screen's text elements: 0..12 the labels of rows 1..13, 13 the title,
// 14..26 the values of rows 1..13, 27..30 the stadium preview, 31 the ball
// preview's caption, 32 the wide value popup, 33 the page counter.
struct LayoutPart;
constexpr int MM_TEXT_PARTS = 34;
constexpr int MM_TEXT_LABEL0 = 0, MM_TEXT_TITLE = 13, MM_TEXT_VALUE0 = 14, MM_TEXT_POPUP = 32, MM_TEXT_PAGE = 33;
extern LayoutPart* mmTextParts[MM_TEXT_PARTS];

// Menu colours of a row's label and value.
constexpr int MM_COLOUR_NORMAL = 2, MM_COLOUR_SELECTED = 3, MM_COLOUR_DISABLED = 4;
// A value's text box by its drawn width.
enum : int { OPT_VALUE_FITS = 0, OPT_VALUE_SHRUNK = 1, OPT_VALUE_POPUP = 2 };
constexpr float OPT_VALUE_WIDE = 205.0f;     ///< wider: shrunk into a 200 x 16 box
constexpr float OPT_VALUE_POPUP_W = 225.0f;  ///< wider: shown in the popup
constexpr float OPT_ARROW_RIGHT_MOST = 205.0f, OPT_ARROW_RIGHT_AT = 217.0f;
// Which arrows a row shows.
enum : uint32_t { OPT_ARROW_LEFT = 1, OPT_ARROW_RIGHT = 2 };

int mmOptListLabelShown(const OptionListState* s, int part);  // label part 0..12
int mmOptListRowColour(const OptionListState* s, int row);    // 0 for an unused row
uint32_t mmOptListArrowsShown(const OptionListState* s);
float mmOptListRightArrowX(float x);
int mmOptListValueFit(float width);
size_t mmOptListPageCounter(const OptionListState* s, char* out, size_t size);  // "page/pages"

// The screen's layout slots (OptionListState::slots).
enum : int {
    OPT_SLOT_CURSOR_SIZE = 0,  ///< part 0: the cursor bar's size
    OPT_SLOT_CURSOR_ROWS = 1,  ///< part 1: the first row's place, its height the row spacing
    OPT_SLOT_COLUMNS = 2,
    OPT_SLOT_ANCHORS = 3,      ///< part row + 2: the arrows' anchor of a row
    OPT_SLOT_STADIUM = 4,
    OPT_SLOT_BALL = 5,
    OPT_SLOT_DECORATION = 6,
    OPT_SLOT_CLIP = 7,
    OPT_SLOT_POPUP = 8,
    OPT_SLOT_PAGES = 9,
    OPT_SLOTS = 16,
};
constexpr uint32_t OPT_ARROW_ANCHOR_BASE = 2;
constexpr float OPT_ARROW_GAP = -6.0f;

void mmOptListDrawLabels(const uint32_t* labels, OptionListState* s);
// Values of rows 1..13: entry value of each used record's text array (a null
// array leaves the screen's own text); then the title from record 0.
void mmOptListDrawValues(const uint32_t* const* valueTexts, OptionListState* s);
void mmOptListColourRows(OptionListState* s);
// The cursor bar's rectangle on a row: x from the first row's part, y one
// row height per row below it, the size of the bar's part.
void mmOptListCursorRect(const float rowsPart[4], const float sizePart[4], int row, float out[4]);
void mmOptListPlaceArrows(OptionListState* s);

// The screen's cursor bar, made by its build and freed with it.
struct MnCursor;
extern MnCursor* mmOptListCursorBar;
// The cursor bar on the cursor row: the rectangle above, the depth of the
// rows' part.
void mmOptListPlaceCursor(OptionListState* s);
// Each value's text box by its width; a cursor row's value too wide for its
// box is shown whole in the popup beside the row, which takes the cursor and
// the arrows; otherwise the popup hides and the cursor sits on its row.
constexpr float OPT_VALUE_BOX_W = 384.0f, OPT_VALUE_SHRUNK_W = 200.0f, OPT_VALUE_BOX_H = 16.0f;
constexpr uint8_t OPT_VALUE_SHRUNK_ALIGN = 0x10;
constexpr uint32_t OPT_POPUP_ANCHOR_BASE = 15;  ///< anchor row + 15 of the anchors' slot
constexpr uint32_t OPT_POPUP_CURSOR = 0x3c, OPT_POPUP_ARROW_L = 0x3d, OPT_POPUP_ARROW_R = 0x3e;
void mmOptListDrawValuePopup(const uint32_t* const* valueTexts, OptionListState* s);

// The ball preview beside the ball row: the ball's picture with its
// reflection below it and "n/9" under them. Modes: create (and show), show
// the given value, hide, destroy.
enum : int { OPT_PREVIEW_CREATE = 0, OPT_PREVIEW_SHOW = 1, OPT_PREVIEW_HIDE = 2, OPT_PREVIEW_DESTROY = 3 };
constexpr uint32_t OPT_BALL_TEXTURE0 = 0x4e31;  ///< the nine balls' textures
constexpr int OPT_BALLS = 9;
constexpr uint32_t OPT_BALL_PICTURE = 0x38, OPT_BALL_REFLECTION = 0x39;  ///< parts of the ball slot
constexpr uint32_t OPT_BALL_ANCHOR_BASE = 0x29;  ///< anchor row + 0x29 (+ 1 while the columns slot is at step 1)
constexpr int OPT_BALL_SEQUENCE = 5;
constexpr int MM_TEXT_BALL = 31;
constexpr float OPT_REFLECTION_V_BOTTOM = 0.64f;  ///< the reflection shows the texture's lower third, upside down
constexpr uint8_t OPT_REFLECTION_ALPHA = 0x99;
void mmOptListBallPreview(OptionListState* s, int value, int mode);
struct SpriteGroup;
SpriteGroup* mmOptListBallGroup();  // null while there is no preview

// The stadium preview beside the stadium row, in the match settings (game
// modes 0 and 7) and mode five's settings (5) only: the stadium's picture,
// its region, its capacity and year lines and its place among the stadiums
// offered. Modes as for the ball.
constexpr uint32_t OPT_STADIUM_PICTURE = 55;  ///< part of the stadium slot
constexpr uint32_t OPT_STADIUM_ANCHOR_BASE = 28;
constexpr int OPT_STADIUM_SEQUENCE = 4;
constexpr int MM_TEXT_STADIUM_REGION = 27, MM_TEXT_STADIUM_CAPACITY = 28, MM_TEXT_STADIUM_YEAR = 29, MM_TEXT_STADIUM_COUNT = 30;
void mmOptListStadiumPreview(OptionListState* s, int stadium, int mode);
SpriteGroup* mmOptListStadiumGroup();  // null while there is no preview

// Building and freeing the screen: the layout's slots, the text parts, the
// cursor bar, the page arrows and counter, the value arrows, the previews,
// the header and the button guide; the build ends with the screen's own
// redraw, chosen by the game mode word (a mode without a settings screen of
// its own runs none).
constexpr uint32_t OPT_LAYOUT = 0x102c4;
constexpr int OPT_STADIUM_MENU_FILE = 232, OPT_BALL_MENU_FILE = 234;
constexpr int OPT_TEXTURE_FLAG = 5;
constexpr uint32_t OPT_SLOT_CURSOR_PART = 0, OPT_PAGE_ARROWS_PART = 0x3f, OPT_PAGE_TEXT_PART = 0x21;
constexpr int OPT_CURSOR_KIND = 0, OPT_PAGE_ARROWS_KIND = 2, OPT_ARROW_KIND_LEFT = 2, OPT_ARROW_KIND_RIGHT = 3;
constexpr uint8_t OPT_LABEL_ALIGN = 0x12;  ///< right, no wrap
constexpr uint32_t OPT_HEADER_TITLE = 0x2008d;
constexpr int OPT_GUIDE_OPEN = 2, OPT_GUIDE_CLOSED = 26;
using OptListRedraw = void (*)();
void mmOptListBuild(const uint32_t* labels, OptionListState* s);
void mmOptListFree(OptionListState* s);
// The step of slots 1, 2, 3 and 6 for a game mode word: 1 the competition
// rules (4), 2 mode 14, else 0.
int mmOptListFamilyStep(uint32_t gameModeWord);
struct MnArrowPair;
extern MnArrowPair* mmOptListPageArrows;
int mmOptListTexturesHeld();  // textures the build registered and the free gives back
// The list's layout, asked for once while the menu holds no copy: 1 once it
// is in. Only one option list stands at a time, so one request is kept.
int mmOptListLayoutReady();
// The layout goes with the screen: a queue entry left behind would be freed twice.
void mmOptListLayoutRelease();
void mmOptListLayoutForget();  // a screen's reset: the request is asked again
void mmOptListReset();  // forgets the screen without freeing it, after the pools were reset (tests)
