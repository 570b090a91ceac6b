// The result screen: the score board shown over the match camera when a
// period or the match ends (heading, names, score, goals per period,
// shoot-out and carried goals) and the post-match menu below it.
#pragma once
#include <cstdint>

#include "matchui/result/screenwidgets.h"
#include "ui/matchpage.h"

constexpr uint32_t HUD_RESULT_LAYOUT = 0x10205;         ///< the offline result layout
constexpr uint32_t HUD_RESULT_LAYOUT_ONLINE = 0x10202;  ///< the online one
constexpr int HUD_RESULT_VIEW_LABELS = 17;  ///< heading, two names, two scores, 8 period cells, shoot-out label, carried label, 2 shoot-out cells
enum : int {
    HUD_VIEW_HEADING = 0,
    HUD_VIEW_NAME = 1,    // + side
    HUD_VIEW_SCORE = 3,   // + side
    HUD_VIEW_PERIOD = 5,  // + 2 x row + side
    HUD_VIEW_SHOOTOUT_LABEL = 13,
    HUD_VIEW_CARRIED = 14,
    HUD_VIEW_SHOOTOUT = 15,  // + side
};
constexpr int16_t HUD_CELL_BLANK = -1;

// What the score board shows, worked out before anything is drawn.
struct ResultBoard {
    TextId heading;
    int16_t score[2];
    int16_t cells[4][2];  ///< goals by period row and side, HUD_CELL_BLANK for " "
    int8_t step;          ///< the period panel's step 0..3
    int16_t shootout[2];  ///< shoot-out goals, HUD_CELL_BLANK when there was none
    TextId shootoutLabel; ///< 0 none
};
struct ResultBoardInput {
    int final;           ///< the result is final
    int endKind;         ///< the period-end kind 0..4
    int endExtra;        ///< the shoot-out follows directly
    int sceneEndKind;    ///< the match-end kind of the scene (4, 5, 6) at an interval
    int gameMode;
    int forced;          ///< decided by the forced result
    int forcedWinner;    ///< the forced-result byte: 0 side 1 wins
    int16_t goals[2];
    int16_t periodGoals[4][2];
    int16_t shootoutGoals[2];
};
ResultBoard hudResultBoardMake(const ResultBoardInput& in);

struct SpriteGroup;
struct Sprite2D;
struct TexEntry;
struct SprRect;
constexpr uint32_t HUD_VIEW_EMBLEM_PART = 5;  ///< + side: the emblems' anchors in the main panel
constexpr float HUD_VIEW_SHADOW_OFFSET = 3;   ///< the shadow lies this far right and down
constexpr int HUD_VIEW_BARS = 3;
constexpr uint32_t HUD_VIEW_BAR_PART = 7;     ///< + bar: the bar graphs' anchors in the main panel
constexpr int HUD_GUIDE_KEPT_SLOTS = 6;       ///< the guide slots a push saves
constexpr int HUD_GUIDE_LEVELS = 4;           ///< pushes kept; a deeper one saves nothing
constexpr int HUD_GUIDE_TEXT = 128;

// A guide slot's text saved by a push, put back by the pop of its level.
struct MnArrowPair;
struct MnDrawModePair;
constexpr float HUD_VIEW_PAIR_ABOVE = 25, HUD_VIEW_PAIR_BELOW = 375;  ///< the draw-mode pair about the guide's depth
constexpr uint8_t HUD_SIDE_PANEL_SEQ = 6;       ///< the side panel's sequence in the result layout
constexpr uint32_t HUD_SIDE_ARROW_PART = 1;     ///< the arrow pair's anchor in it
constexpr int HUD_SIDE_PANEL_STEPS = 3;         ///< steps 0..2; 3 is shown as 0
constexpr int HUD_SIDE_ARROW_KIND = 3;          ///< the left/right pair

struct ResultGuideSave {
    uint32_t slot;
    uint8_t level;  ///< 0: the entry is free
    char text[HUD_GUIDE_TEXT];
};

struct ResultView {
    uint8_t built;
    uint8_t shown;
    SpriteGroup* emblems;     ///< both sides' emblem and shadow, null when the layout has no anchors
    Sprite2D* emblem[2];
    Sprite2D* shadow[2];
    float emblemRect[2][4];   ///< the anchors' rectangles
    MatchMenuPage page;
    MatchMenuItem labels[HUD_RESULT_VIEW_LABELS];
    ResultBoard board;       ///< kept after the free: what the last board showed
    uint32_t timesBuilt;     ///< boards built since the reset
    uint32_t awardDone;      ///< the match award's pop-up has reported done
    WidgetHolder barRoot;    ///< the bar graphs' root and panel
    Widget2D* bars[HUD_VIEW_BARS];
    uint8_t chatGuide;       ///< the guide was pushed while the chat input had the pads
    int32_t guideLevel;
    ResultGuideSave guideSaves[HUD_GUIDE_LEVELS * HUD_GUIDE_KEPT_SLOTS];
    MatchMenuPage side;      ///< the side panel: a page's title over its top band
    MatchMenuItem sideLabel;
    MnArrowPair* sideArrows;  ///< left/right, null while hidden
    int8_t sideStep;          ///< -1 hidden
    MnDrawModePair* drawPair;  ///< offline: the depth test off in front of the guide bar
};
extern ResultView hudResultView;

void hudResultViewBuild();
void hudResultViewUpdate();
void hudResultViewFree();
void hudResultViewShow(int shown);
// Online: the points panel's layouts and texts to a draw layer.
void hudResultViewSetLayer(int layer);
void hudResultHeadingSet();
// A side's emblem on the board: the texture over the texel rectangle uv
// (the whole 64 x 64 when null) with a black shadow at half alpha; hidden
// without a texture.
void hudResultEmblemSet(int side, TexEntry* texture, const SprRect* uv);
void hudResultEmblemGroupsShow(int shown);
constexpr int HUD_VIEW_EMBLEM_KIND = 2;  ///< the big emblem of a side
// A side's emblem on a sprite of a page (the whole 64 x 64 when the emblem
// has no cell of its own); hidden without one.
void hudEmblemTextureSet(Sprite2D* sprite, int side);
// The period panel's visibility; never shown for a forced result.
void hudResultPeriodPanelShow(int shown);
// Step -1 hides the panel; at steps 2 and 3 (shown as 0) it has no arrows.
void hudResultSidePanelSet(int step, TextId text);
void hudResultSidePanelFree();
// Mode 0 (2 under the tie rule) or more: the main panel at that step with the
// period panel and emblems; -1 only the emblems; -2 the main panel at step 1
// and the emblems; below that nothing.
void hudResultViewSetMode(int mode);
// Puts the main panel at step and reads the rectangle (and depth, when asked)
// of its part; 0 when the view or the part is missing.
int hudResultPanelPartRect(float out[4], uint32_t part, int step, float* depth);
// Bars of the fractions values[0..2] at the main panel's bar anchors of the
// step (none for a negative step); an anchor off the 512-wide screen or a
// value outside 0..1 gives no bar, a value of 0 a hidden one.
void hudResultBarsSet(int step, const float values[HUD_VIEW_BARS]);
void hudResultBarsFree();
// A clip pair with both halves on the top draw layer; the caller frees it.
struct MnClip;
MnClip* hudResultClipPair(const float rect[4], float z1, float z2);
// The button guide of the result screens; each leaves the guide alone while
// the online chat window owns it.
void hudResultGuideSet(int32_t preset, int on);
void hudResultGuideText(uint32_t slot, TextId text);  // text 0 removes the slot
void hudResultGuideClearSlots();
int32_t hudResultGuidePush();  // the level after
int32_t hudResultGuidePop();
// Online: the chat input or the online menus have the pads (0 offline).
int hudResultInputBlocked();
int hudResultChatOwnsGuide();
int hudResultChatInputActive();

// Minute bytes: bits 0-6 the minute, bit 7 stoppage time.
int hudMinutePeriod(uint8_t m);
int hudMinuteDisplay(uint8_t m);
int hudMinuteSegment(uint8_t m);
// 1 when the competition shows a page of its own after a final result it
// does not yet hold.
int hudResultHasCompetitionPage();
int hudResultShootoutRow(int kind, int endExtra);
int hudResultSideRow(int i);

// --- the post-match menu ---
constexpr int HUD_MENU_ITEMS_MOST = 8;
struct PostMatchItem {
    uint32_t code;
    TextId text;
};
struct PostMatchList {
    int count;
    PostMatchItem items[HUD_MENU_ITEMS_MOST];
};
// The item list by the break or end, the game mode, the connection, the
// network player id and the period-end kind.
PostMatchList hudPostMatchItems(int final, int gameMode, int online, int netPlayerId, int endKind, int endExtra);
int hudMenuItemBlocked(uint32_t code);
int hudTeamUsable(uint32_t teamId);

struct PostMatchMenu {
    int32_t cursor;
    int32_t state;  ///< 1 choosing, 2 decided
    int32_t count;
    int32_t subStep;
    uint32_t codes[HUD_MENU_ITEMS_MOST];
    uint8_t flags[HUD_MENU_ITEMS_MOST];  ///< bit 0: disabled
    TextId texts[HUD_MENU_ITEMS_MOST];
    MatchMenuPage page;
    MatchMenuItem labels[HUD_MENU_ITEMS_MOST];
    int32_t handlers[8][4];
    int32_t keptCursor;  ///< survives the sub-screens
    uint32_t frames;     ///< frames spent choosing
    uint32_t keyChoice;  ///< a choice made by a key of its own rather than an item (0 none)
};
extern PostMatchMenu hudMenu;
// Runs nobody watches: after frames (0, the default, waits for a player)
// the menu moves its cursor to item (at a break between periods to
// breakItem, the first: play on) and takes it by itself.
struct PostMatchAuto {
    uint32_t frames;
    int32_t item;
    int32_t breakItem;
};
extern PostMatchAuto hudMenuAuto;

int32_t hudPostMatchMenuStep();
void hudPostMatchMenuBuild();
void hudMenuItemsSet(const PostMatchItem* items, int count);
void hudMenuDraw();
int32_t hudMenuDecide(int pad, int button, int kind, int32_t handle);
int32_t hudMenuUp(int pad, int button, int kind, int32_t handle);
int32_t hudMenuDown(int pad, int button, int kind, int32_t handle);
// Button 12: the matchday's other results, when there are five or more.
int32_t hudMenuOtherResults(int pad, int button, int kind, int32_t handle);
constexpr int HUD_MENU_OTHER_RESULTS_BUTTON = 12;
void hudResultReset();  // tests
void hudResultForget();  // tests, after the heap is wiped
