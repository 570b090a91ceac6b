// The statistics pages of the result screen: the frame that opens one page
// at a time and flips through those on offer, and the pages themselves
// (team values, match events, scorers, bookings, possession by segment,
// substitutions), all read from the result summary and the statistics cache.
#pragma once
#include <cstdint>

#include "matchui/result/screenwidgets.h"

#include "ui/matchpage.h"

enum : int {
    HUD_PAGE_TEAM = 0,
    HUD_PAGE_EVENTS = 1,
    HUD_PAGE_SCORERS = 2,
    HUD_PAGE_BOOKINGS = 3,
    HUD_PAGE_POSSESSION = 4,
    HUD_PAGE_SHOTS = 5,
    HUD_PAGE_SUBS = 6,
    HUD_PAGE_ROUND = 7,
    HUD_PAGE_CYCLE = 7,  ///< pages 0..6 take turns
};
constexpr int HUD_PAGE_ROWS = 10;
constexpr int HUD_PAGE_PARTS = 54;  ///< title, two names, ten rows of five, the back line
enum : int { HUD_COL_HEADING = 0, HUD_COL_LEFT = 1, HUD_COL_MIDDLE = 2, HUD_COL_RIGHT = 3, HUD_COL_MINUTE = 4 };
constexpr int HUD_PART_TITLE = 0, HUD_PART_NAME = 1, HUD_PART_BACK = 53;
constexpr int hudPagePart(int row, int column) { return 3 + 5 * row + column; }

struct SpriteGroup;
struct Sprite2D;
struct EmblemList;
struct Widget2D;
constexpr int HUD_ROW_NAMES = 4;  ///< name pictures a row holds at most
constexpr int HUD_POSSESSION_ZONES = 6, HUD_POSSESSION_LANES = 8;
constexpr int HUD_BOOKED_PLAYERS = 23;  ///< distinct players a side's bookings page keeps

// A side's booked players in the order of their first booking, with the
// bookings of kinds 38 and 39 each earned in the match.
struct BookingTally {
    uint8_t count;
    uint8_t slot[HUD_BOOKED_PLAYERS];
    uint8_t cards[HUD_BOOKED_PLAYERS];
};

// The frame's work while the pages are shown.
struct StatPagesWork {
    int16_t current, requested;
    int32_t handles[8][3];  ///< back, previous, next; -1 none
    int32_t step;
    uint8_t active;
};
extern StatPagesWork hudStatPages;
// The post-match menu's other-results key asks the pages to start on the
// matchday's results (its choice code) rather than the team values.
constexpr uint8_t HUD_STAT_START_ROUND = 6;
extern uint8_t hudStatPagesStartRequest;
constexpr int HUD_ROUND_PAGE_ROWS = 5;  ///< fixtures in view on the matchday page

// The open page: its page kit objects, its rows and its scroll keys.
struct StatPageWork {
    int32_t page;
    MatchMenuPage menu;
    MatchMenuItem items[HUD_PAGE_PARTS];
    int32_t first;  ///< the first row in view
    int32_t rows;   ///< rows the page has
    int32_t keys[8][2];
    uint8_t lines[2][53][2];  ///< scorers: {scorer, first goal} per side
    int32_t lineCount[2];
    int32_t periodFirst[4];   ///< events: the first event of each period, 0x7fff none
    WidgetHolder widgets;     ///< the scroll bar's root, while the list is longer than the page
    Widget2D* bar;
    // Possession: the segment shown of those played, each zone's two bars
    // and the ball-presence cells (zone x 8 + lane).
    int32_t segment, segments;
    SpriteGroup* group;
    Sprite2D* zoneBars[2][HUD_POSSESSION_ZONES];
    Sprite2D* cells[HUD_POSSESSION_ZONES * HUD_POSSESSION_LANES];
    BookingTally tally[2];
    // The substitutions page: each side's emblem before its team's name.
    SpriteGroup* emblems;
    Sprite2D* emblem[2];
    // The players of a row as their name pictures: the events page's one,
    // the scorers' and bookings' one a side, the substitutions' two a side
    // (side x 2 + going off 0, coming on 1), with the substitutions' shirt
    // numbers beside them.
    SpriteGroup* nameGroup;
    Sprite2D* names[HUD_PAGE_ROWS][HUD_ROW_NAMES];
    Widget2D* numbers[HUD_PAGE_ROWS][HUD_ROW_NAMES];
    // The matchday page: both teams' emblems of every row in view, from a
    // list holding both teams of every fixture.
    EmblemList* roundEmblems;
    SpriteGroup* roundGroup;
    Sprite2D* roundEmblem[HUD_ROUND_PAGE_ROWS][2];
};
extern StatPageWork* hudStatPageWork;  ///< null while no page is open

int32_t hudStatPagesStep();  // 0 while the pages run, 1 back to the menu
int hudStatPageNext(int direction);
void hudStatPageOpen(int page);
void hudStatPageClose();
int32_t hudStatPagesBack(int pad, int button, int kind, int32_t handle);
int32_t hudStatPagesPrevious(int pad, int button, int kind, int32_t handle);
int32_t hudStatPagesNext(int pad, int button, int kind, int32_t handle);
int32_t hudStatPageUp(int pad, int button, int kind, int32_t handle);
int32_t hudStatPageDown(int pad, int button, int kind, int32_t handle);
// Possession: a segment earlier or later, never past those played.
int32_t hudPossessionPageLeft(int pad, int button, int kind, int32_t handle);
int32_t hudPossessionPageRight(int pad, int button, int kind, int32_t handle);
// A ball-presence or area-map cell in the green of its level 0..4.
void hudPresenceColour(Sprite2D* cell, int level);
void hudPossessionPageOpen();
void hudPossessionPageClose();
// The 15-minute segments played by the period byte: 3 after the first
// period, 6 after the second, 7 and 8 after the extra periods.
int hudPossessionSegments(int period);

int hudScorersPageAvailable();
int hudBookingsPageAvailable();
int hudShotMapPageAvailable();
int hudSubsPageAvailable();

// The scorers' lines of a side: a first line of two minutes, then a line per
// four further goals; the count written.
int hudScorerLines(int side, uint8_t out[][2], int most);
// The tally of a side's bookings in the summary; players past the kept
// ones are left out.
void hudBookingTallyMake(int side, BookingTally* out);
// The card count shown beside a booking: the player's stored count, plus
// one when this match booked him once; -1 where no tally is shown (game
// mode 0, or a booking past the side's count).
int hudBookingTallyShown(const BookingTally* tally, int side, int booking);
// Which period heading stands at each of the ten rows in view (-1 none):
// each period at most once, at the first row in view that reaches it.
void hudEventHeadings(const int32_t periodFirst[4], int first, int count, int8_t out[HUD_PAGE_ROWS]);
// The displayed minute of a minute byte in the format of its kind.
void hudMinuteText(MatchMenuItem* item, uint8_t minute);
TextId hudEventKindText(int kind);
// The card mark of a booking or a rating (0 yellow, 1 second yellow, 2 red;
// -1 none): the pack's icon text, empty for none or a kind past the three.
const char* hudCardIconString(int kind);
void hudCardIconText(MatchMenuItem* item, int kind);
// A team's emblem picture from an emblem list on the sprite, its texel
// rectangle and its size; 0 (the sprite hidden) when the list has none.
struct EmblemList;
int hudEmblemSpriteSet(Sprite2D* sprite, const EmblemList* list, int sizeFlag, uint32_t team);
// Moves the sprite right by dx and shows the player's name picture on it;
// the picture's width, 0 (the sprite hidden) when the player has none.
float hudNameSpriteShift(Sprite2D* sprite, int side, int slot, float dx);
// Where a name picture stands on its text part.
enum : int { HUD_NAME_CENTRE = 0, HUD_NAME_START = 1, HUD_NAME_END = 2 };
constexpr float HUD_NAME_GAP = 6;       ///< between a name picture and the text beside it
constexpr float HUD_NAME_NARROWEST = 24;  ///< a name picture is never squeezed below this
// The player's name picture on a row's text part, in the colour of the
// page palette slot: centred on the part, or at its start or end with the
// part's text (what goes with the name) at the other end, the picture
// narrowed to leave that text room. A player without a picture has his
// name written before the text instead. The picture's width, 0 for none.
float hudNamePicturePlace(Sprite2D* sprite, MatchMenuItem* part, const float rect[4], int side, int slot, int place,
                          const char* text, uint8_t colour);
constexpr float HUD_PAGE_EMBLEM = 20;  ///< the emblem's side beside a page's team name
constexpr int HUD_ROUND_EMBLEM_PICTURES = 18;  ///< both teams of the nine fixtures
void hudStatPagesReset();  // tests
