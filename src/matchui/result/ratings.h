// The player ratings after a match: both line-ups side by side, in the order
// they played (a substitute after the man he replaced), with each player's
// rating, minutes and cards and a cursor over one of them.
#pragma once
#include <cstdint>

#include "matchui/result/screenwidgets.h"
#include "ui/matchpage.h"

struct MnClip;
struct TaskRecord;
struct SpriteGroup;
struct Sprite2D;

constexpr int HUD_RATING_ROWS = 11;
constexpr int HUD_RATING_PARTS = 71;  ///< title, names, 11 rows of two sides of three, comment, back
// A row: the name, the column of the column mode, the shirt number.
enum : int { HUD_RATE_NAME = 0, HUD_RATE_VALUE = 1, HUD_RATE_NUMBER = 2 };
// What the value column shows.
enum : uint16_t { HUD_RATE_MODE_RATING = 0, HUD_RATE_MODE_MINUTES = 1, HUD_RATE_MODE_CARDS = 2, HUD_RATE_MODES = 3 };
constexpr int HUD_RATE_MODE_BUTTON = 11;
constexpr int HUD_RATE_PART_COMMENT = 69, HUD_RATE_PART_BACK = 70;
constexpr int hudRatingPart(int row, int side, int column) { return 3 + 6 * row + 3 * side + column; }

struct LineupOrderWork {
    uint8_t slots[2][18];  ///< roster slots in line-up order, 255 none
    uint8_t count[2];
};
// The line-up order: the eleven, each substitute who played directly after
// the player he replaced.
void hudLineupOrderBuild(LineupOrderWork* out);

// The comment under the list: one label, and a second one after it while
// the comment is wider than its box, the two moving left through the box.
constexpr int HUD_COMMENT_FONT = 23;
constexpr float HUD_COMMENT_GAP = 20;      ///< between the comment and its repeat
constexpr float HUD_COMMENT_LABEL_W = 4096;
struct RatingsComment {
    WidgetHolder widgets;
    MnClip* clip;
    Widget2D* labels[2];
    float box[4];     ///< the comment part's rectangle
    float width;      ///< the comment's, 0 for none
    float offset;     ///< how far the comment has moved left
    int32_t delay;    ///< frames before it starts moving
    TaskRecord* task;
};
// The ratings' bars: a side with more players than rows in view gets one.
struct RatingsBars {
    WidgetHolder widgets;
    Widget2D* bar[2];
};

struct RatingsListWork {
    LineupOrderWork order;
    uint8_t records[2][18];  ///< the player record of each row, 255 none
    uint16_t side, row;      ///< the cursor
    uint16_t first[2];       ///< first row in view per side
    uint16_t columnMode;     ///< HUD_RATE_MODE_*
    uint16_t anyMark;        ///< some player of either side has a card mark
    MatchMenuPage menu;
    MatchMenuItem items[HUD_RATING_PARTS];
    int32_t keys[8][7];
    uint8_t open;
    SpriteGroup* nameGroup;  ///< each row's player as his name picture
    Sprite2D* names[2][HUD_RATING_ROWS];
    RatingsComment comment;
    RatingsBars bars;
};
extern RatingsListWork hudRatings;

int32_t hudRatingsStep();  // 0 while the list runs, 1 back to the menu
void hudRatingsOpen();
void hudRatingsClose();
const char* hudRatingString(int rating);  // "0.0" .. "10.0", "-" for 21 and above
// The comment on a player of grade 1..97 (group 0x12b of the result
// screen's pack); 0 for no comment.
TextId hudGradeCommentText(int grade);
// The comment line under the list: the cursor player's comment once the
// result is final, else blank.
void hudRatingsComment();
// The card mark of a packed record's word 6: 0 a caution, 1 a second
// caution, 2 a sending-off, -1 none.
int hudRatingMarkKind(uint32_t markWord);
// The record index of the player under the cursor, -1 none.
int hudRatingsCursorRecord();
int32_t hudRatingsBack(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsDecide(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsUp(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsDown(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsLeft(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsRight(int pad, int button, int kind, int32_t handle);
int32_t hudRatingsColumnMode(int pad, int button, int kind, int32_t handle);
// The mode after mode: minutes only once the result is final, cards only
// when someone has a mark; mode itself when no other is on offer.
int hudRatingsNextMode(int mode, int final, int anyMark);
// The comment's frame: a comment wider than its box waits, then moves left
// a unit a frame, its repeat following it round.
void hudRatingsMarquee();
// The bar of a side: its thumb's length the share of the side in view and
// its place how far the list has scrolled; null for a side that fits.
Widget2D* hudRatingsBar(int side);
void hudRatingsReset();  // tests
