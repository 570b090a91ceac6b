// The pre-match caption panels: the table of their five routines that the
// now-loading screen and the match-flow shell drive them through, the caption
// resource loader every panel draws its layouts and textures from, and the
// behaviour every panel shares (display time, fade in and out, skip).
//
// Panels: 1 match card, 2 conditions, 3 notice, 4 referee, 5/6 squad list of
// side 0/1, 7/8 line-up of side 0/1, 9 group table, 10 standings, 11
// carried-over score; 0 and 12 are empty (12 stands in for a suppressed card).
#pragma once
#include <cstdint>

#include "matchui/overlay/hudkit.h"
#include "ui/tween.h"

struct Layout2D;
struct SpriteGroup;
struct Text2D;
struct TexEntry;

// One panel's routines; any may be null. init takes the display frames
// (0 or below: the panel stays until its host closes it); update answers 1
// once the panel has finished, and the host then calls exit.
struct CaptionPanelSlot {
    void (*init)(int32_t frames);
    int (*update)();
    void (*exit)();
    void (*setAlpha)(int alpha);  ///< 0..255, the now-loading host only
    void (*setLayer)();           ///< the now-loading host only
};
constexpr int CAP_PANELS = 13;
constexpr int CAP_PANEL_SUPPRESSED_CARD = 12;  ///< stands in for panel 1

// Hosts may install their own routines in a slot (tests do); capPanelsReset
// puts the panels' own back.
extern CaptionPanelSlot CaptionPanelTable[CAP_PANELS];
const CaptionPanelSlot* capPanelSlot(int n);  // null outside 0..12
void capPanelsReset();

// Each panel's own record, for a host that names one.
extern const CaptionPanelSlot capMatchCardPanel;     // 1
extern const CaptionPanelSlot capConditionsPanel;    // 2
extern const CaptionPanelSlot capNoticePanel;        // 3
extern const CaptionPanelSlot capRefereePanel;       // 4
extern const CaptionPanelSlot capSquadListPanel[2];  // 5, 6 by side
extern const CaptionPanelSlot capLineupPanel[2];     // 7, 8 by side
extern const CaptionPanelSlot capGroupTablePanel;    // 9
extern const CaptionPanelSlot capStandingsPanel;     // 10
extern const CaptionPanelSlot capCarriedScorePanel;  // 11

// --- the caption resource loader ---
constexpr int CAP_LOAD_ENTRIES = 5;
constexpr uint32_t CAP_LOADER_DONE = 0xFFFFFFFFu;
struct CaptionLoaderWork {
    uint32_t state;  ///< 0 build and start, 1 wait, CAP_LOADER_DONE finished
    uint32_t style;
    void* records;   ///< CAP_LOAD_ENTRIES load records of the menu resource lists
    uint32_t recordCount;
    uint32_t* packIds;  ///< the layout ids of the layout records, in list order
    uint32_t packIdCount;
};
void capLoaderStartForStyle(uint32_t style);  // nothing while a load exists
void capLoaderStart();                        // the shell's: for the style recomputed now; the shell holds it
int capLoaderStep();                          // 1 once everything is in; 0 while loading or with no load
uint32_t capLoaderPackId(int n);              // 0 without that id
void capLoaderRelease();                      // whoever holds it
// The two hosts share the one load: the loading screen holds it from its
// match preparation to its clean-up, the shell from its sequence's start to
// its tear-down, and the load goes when the last of them lets go (a loading
// screen closing at the shell's first fade-in leaves the shell's panels
// their layouts and packs).
enum : uint32_t { CAP_HOLD_LOADING_SCREEN = 1u << 0, CAP_HOLD_SHELL = 1u << 1 };
void capLoaderHold(uint32_t holder);          // nothing while no load exists
int capLoaderLetGo(uint32_t holder);          // 1 when the load went with it (no other holder)
uint32_t capLoaderHolders();
const CaptionLoaderWork* capLoaderWork();     // null while no load exists
uint32_t capLoaderLayoutId(uint32_t style);   // the caption layout of a style; style 0's past 15
uint32_t capLoaderMenuFileNumber();           // the caption texture pack of the current style

// --- what every panel shares ---
constexpr int32_t CAP_FADE_FRAMES = 40;  ///< each way
// The display frames of a panel opened for d frames: d for 0 and below,
// 1 for 1..80, d - 80 above (the two fades take the rest).
int32_t capDisplayFrames(int32_t d);
void capTimerStart(HudTimer* timer, int32_t frames);  // below 1 never fires

enum : uint32_t { CAP_CREATED_LAYOUT = 1u << 0, CAP_CREATED_SPRITES = 1u << 1 };
constexpr int CAP_LAYOUTS_MOST = 3;

// A panel's common work: layouts, parts (entry 0 the sprite part where the
// panel has one, texts after it), the whole-panel fade, the update state,
// the style taken at init, the display timer and what was created.
struct CapPanel {
    uint32_t instance;  ///< always 0: one instance of each panel
    void* open;         ///< non-null from init to exit
    Layout2D* layouts[CAP_LAYOUTS_MOST];
    HudPartArray* parts;
    Tween fade;
    uint32_t state;
    uint32_t style;
    HudTimer timer;
    uint32_t created;
};

// What the standard update does to a panel's parts; a panel with its own
// rules (sprites shown only when in use, an arrow that needs wind) gives
// its own routines, else the common ones act on every layout and part.
struct CapPanelLook {
    void (*visible)(CapPanel* p, int on);
    void (*alpha)(CapPanel* p, int alpha);
};
enum : int { CAP_SKIP_ANY = 0, CAP_SKIP_FIRST = 1 };
// The standard update: fade in over 40 frames, hold until the display timer
// fires or a skip, fade out, hide; 1 once finished or on the update's skip
// query (updateQuery, CAP_SKIP_*). closedFinishes: a closed panel answers 1
// at once.
int capStandardUpdate(CapPanel* p, const CapPanelLook* look, int updateQuery, int closedFinishes);
int capSkipQuery(int which);  // the host's skip query: 1 for a press this frame

void capPanelVisibleAll(CapPanel* p, int on);
void capPanelAlphaAll(CapPanel* p, int alpha);
void capPanelLayer(CapPanel* p, float layoutZ);  // layouts, texts and sprites to draw layer 1
void capPanelDestroy(CapPanel* p);               // everything created; the open pointer cleared
SpriteGroup* capPanelSprites(const CapPanel* p);  // part 0's group, null without it
Text2D* capPanelText(const CapPanel* p, int slot);
// Layout sequence of the caption layout (capLoaderPackId 0), play state 1.
Layout2D* capPanelLayout(uint32_t sequence);
// The sprite part's sprites, placed relative to the anchor part, kept there.
void capPanelPinSprites(CapPanel* p, uint32_t anchor);
// A text part at a layout part: text null keeps the part's own text; an
// empty one shows " ".
LayoutPart* capPanelAddText(CapPanel* p, int slot, Layout2D* layout, uint32_t part, const char* text);
const char* capOwnText(const Layout2D* layout, uint32_t part);  // "" without one
const char* capTextOrBlank(uint32_t textId);                    // " " when missing or empty

TexEntry* capLayoutTexture(const Layout2D* layout);  // the layout definition's first texture

// --- the values the panels show ---
struct CapConditionsTexts {
    char temperatureNumber[8];
    char temperatureLine[16];
    char speed[8];
    char percent[8];
};
// Temperature within -999..999.9 ("%.0f"), speed 0..99 ("%dm"), the
// percentage's low byte at most 99 ("%d%%"); not a number counts as the low end.
void capConditionsFormat(CapConditionsTexts* out, float temperature, float percent, float speed);
int capConditionKind(int weather, int night);  // the weather and time-of-day picture 0..3
float capArrowAngle(int directionClass);       // radians; 0 outside 0..7
void capNoticeItems(uint32_t language, uint32_t out[4]);  // the notice's four text ids
// A carried value's glyphs: units and the part it goes to, tens (-1 none, at most 9).
struct CapCarriedDigits {
    int units;
    uint32_t unitsPart;
    int tens;
};
CapCarriedDigits capCarriedDigits(int value, int which);  // which 0 side 1, 1 side 0
// The standings: up to 32 rows {position, points, team id (-1 empty)}; the
// frames of each page for a display of d frames and that many rows.
constexpr int CAP_STANDINGS_ROWS = 32;
struct CapStandingsRow {
    int32_t position, points, teamId;
};
int32_t capStandingsFramesPerPage(int32_t d, int32_t rows);
struct CapStandingsWork {
    int32_t firstRow, rowCount, framesPerPage;
    const CapStandingsRow* rows;
};
const CapStandingsWork capStandingsWork();
// A group team's record; each byte capped at 255 when stored.
constexpr int CAP_GROUP_ROWS = 4;
struct CapGroupRow {
    uint32_t teamId;
    uint8_t wins, losses, draws, points;
    uint16_t goalsFor, goalsAgainst;
    uint32_t position;
};
static_assert(sizeof(CapGroupRow) == 16, "a group row");
const CapGroupRow* capGroupRows();
const char* capGroupCell(int cell);  // the 12 result cells in text-slot order
struct CapSquadView {
    int lines, listed;
    const uint32_t* iconCells;
    const uint32_t* squadIndexes;
    const uint8_t* shown;  ///< 37 sprites
};
CapSquadView capSquadView();
struct CapLineupView {
    int count;
    const uint32_t* list;
    const uint8_t* shown;  ///< 34 sprites
    uint32_t ticks;
    const float* points;  ///< 11 x {x, y, z, w}
};
CapLineupView capLineupView();
int capLineupMarker(int positionCode);  // the marker cell 0..3 of a position code
const CapPanel* capSquadPanelWork(int n);
const CapConditionsTexts* capConditionsTexts();
const uint8_t* capCarriedShown();  // the six sprites' in-use marks
const CapPanel* capPanelWork(int n);  // panel n's common work, null for 0 and 12
const CapPanel* capTablePanelWork(int n);  // 5..10

void capPanelsResetAll();  // tests: every panel closed, the loader forgotten (the heaps went)
// The panels' work blocks forgotten, by file.
void capCardsForget();
void capTablesForget();
void capSquadsForget();
