// The title menu: the nine match kinds, each with its sub-menu and for some
// entries a third level; the first screen of the main menu.
#pragma once
#include <cstdint>

constexpr int MM_TITLE_KINDS = 9;
constexpr int MM_TITLE_ITEM_SLOTS = 10;  ///< the tenth mirrors the first
constexpr int MM_TITLE_SETTLED_STEP = 40;
constexpr int32_t MM_TITLE_GONE_STEP = 120;  ///< an item given way to a sub-menu
constexpr uint32_t MM_TITLE_ITEM_LAYOUT = 0x102da;  ///< the items' plates, steps 0-120
constexpr uint8_t MM_MUSIC_SETTLED = 255;
constexpr uint32_t MM_IDLE_MINUTES_SECONDS = 180;

// What the title menu letters and shows, by id: the kinds' names and help
// lines, each sub-menu's labels, help lines and pictures (textures of the
// title pictures' menu data row), and the third levels' labels and help lines.
constexpr int MM_TITLE_SUB_MOST = 11;
constexpr int MM_TITLE_THIRD_MOST = 5;
constexpr int MM_TITLE_PICTURE_FILE = 236;  ///< menu data row of the sub-menu pictures
constexpr int MM_TITLE_SIDE_PICTURES = 4;
inline constexpr uint32_t mmTitleKindNames[MM_TITLE_KINDS] = {0x12c0140, 0x12c0141, 0x12c0142, 0x12c0143, 0x12c0144,
                                                              0x12c0145, 0x12c0146, 0x12c0147, 0x12c0148};
inline constexpr uint32_t mmTitleKindHelp[MM_TITLE_KINDS] = {0xc8000c, 0xc80011, 0xc8002e, 0xc80027, 0xc80012,
                                                             0xc80006, 0xc80028, 0xc80031, 0x3870011};
struct TitleSubMenu {
    uint32_t labels[MM_TITLE_SUB_MOST];
    uint32_t help[MM_TITLE_SUB_MOST];
    uint32_t pictures[MM_TITLE_SUB_MOST];
};
// By kind, then the challenge's sub-menu with its extra entry (unlock flag 5);
// the options' on their ten places, the three skipped ones empty.
constexpr int MM_TITLE_SUB_CHALLENGE_EXTRA = MM_TITLE_KINDS;
inline constexpr TitleSubMenu mmTitleSubMenus[MM_TITLE_KINDS + 1] = {
    {{0x12c0011, 0x12c0041, 0x12c0042, 0x12c0013}, {0xc8000d, 0xc80038, 0xc80024, 0xc80025}, {0x4f15, 0x4f16, 0x4f17, 0x4f18}},
    {{0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {0x4f19, 0x4f0a}},
    {{0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {0x4f19, 0x4f0a}},
    {{0x12c0014, 0x12c0015, 0x12c0018}, {0xc8000a, 0xc8000b, 0xc80003}, {0x4f19, 0x4f0a, 0x4f1a}},
    {{0x12c0029, 0x12c0045, 0x12c002d, 0x12c002a, 0x12c002c},
     {0xc80013, 0xc80015, 0xc80029, 0xc8002f, 0xc80016},
     {0x4f21, 0x4f24, 0x4f22, 0x4f25, 0x4f0d}},
    {{}, {}, {}},
    {{0x30012, 0, 0x50000, 0, 0x60001, 0x7001f, 0x2d0000, 0x90006, 0, 0x90000},
     {0xc80018, 0xc80032, 0xc80019, 0xc8001a, 0xc8001b, 0xc8001c, 0xc8001d, 0xc8001e, 0xc8001f, 0xcd0011},
     {0x4f1b, 0, 0x4f0b, 0, 0x4f0c, 0x4f1d, 0x4f1e, 0x4f1f, 0, 0x4f20}},
    {{}, {}, {}},
    {{0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {0x4f19, 0x4f0a}},
    {{0x12c0029, 0x12c0045, 0x12c002d, 0x12c002f, 0x12c002a, 0x12c002c},
     {0xc80013, 0xc80015, 0xc80029, 0xc8002a, 0xc8002f, 0xc80016},
     {0x4f21, 0x4f24, 0x4f22, 0x4f23, 0x4f25, 0x4f0d}},
};
// The third levels, by the sub-menu entry that opens them; the extras' fourth
// item is the music player's when the stadium tour is locked (unlock flag 3).
struct TitleThirdLevel {
    uint32_t kind;
    int32_t item;
    uint32_t labels[MM_TITLE_THIRD_MOST];
    uint32_t help[MM_TITLE_THIRD_MOST];
};
inline constexpr TitleThirdLevel mmTitleThirdLevels[] = {
    {4, 2, {0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}},
    {4, 3, {0x12c0014, 0x12c0015}, {0xc80030, 0xc8000b}},
    {6, 0, {0x12c0149, 0x12c014a, 0x12c014b, 0x12c014c}, {0xc80018, 0xce002c, 0xcb0007, 0xcb0008}},
    {6, 5, {0x12c014d, 0x12c014e, 0x12c014f, 0x12c0150, 0x12c0151}, {0xce0001, 0xce0002, 0xce0005, 0xce0020, 0xce001b}},
    {6, 9, {0x12c0152, 0x12c0153}, {0xcd000b, 0xcd000d}},
};
constexpr uint32_t MM_TITLE_MUSIC_LABEL = 0x12c0151, MM_TITLE_MUSIC_HELP = 0xce001b;

// Title states.
enum : uint32_t {
    TM_0_INIT = 0,
    TM_1_OPENING = 1,
    TM_2_INPUT = 2,
    TM_3_LEAVE = 3,
    TM_4_START_FLOW = 4,
    TM_5_IDLE = 5,
    TM_6_IDLE_DONE = 6,
    TM_7_ONLINE_GATE = 7,
    TM_100_QUIT = 100,
};
// Per-item animation states.
enum : uint8_t { TM_ITEM_BECOMING = 0, TM_ITEM_CURRENT = 1, TM_ITEM_LEAVING = 2, TM_ITEM_IDLE = 3, TM_ITEM_ENTERING = 4 };

extern uint32_t titleReturnFlag;
extern uint32_t mmTitleState;
extern uint16_t mmTitleLevel;  // 0 kinds, 1 sub-menu, 2 third level, 3 the music player
extern uint32_t mmTitleIdle;
extern uint8_t mmTitleMusicState;
extern uint8_t mmTitleItemState[MM_TITLE_ITEM_SLOTS];
extern int32_t mmTitleItemStep[MM_TITLE_ITEM_SLOTS];
extern uint32_t mmTitleThirdCount;

int mmTitleSubCount(uint32_t kind);  // the sub-menu's items
// The sub-menu of a kind as it stands (the challenge's by unlock flag 5), and
// the third level of the current kind and entry (null when it has none).
const TitleSubMenu& mmTitleSubMenuOf(uint32_t kind);
const TitleThirdLevel* mmTitleThirdLevelOf(uint32_t kind, int32_t item);
// The text ids of third-level item i of that level (the music player's on the
// extras' fourth while the tour is locked).
uint32_t mmTitleThirdLabel(const TitleThirdLevel& level, uint32_t i);
uint32_t mmTitleThirdHelp(const TitleThirdLevel& level, uint32_t i);
// The picture the sub-menu shows now, and side picture n (0 none).
uint32_t mmTitlePictureShown();
uint32_t mmTitleSidePicture(int n);
// The pictures' sprites while the menu is up (sprite 0 the sub-menu's, 1..4
// the side pictures), else null.
struct SpriteGroup;
SpriteGroup* mmTitlePictureGroup();
// Gives the pictures' pack back (the menus' release calls it too: a pack that
// landed after the menu closed goes with the rest).
void mmTitlePicturesRelease();
int mmTitleMenuStep(uint32_t* state);
int mmTitleClose();
// How the screen is covered as the menu closes, by the road taken.
enum : uint8_t {
    TM_COVER_BACKDROP = 0,          ///< the current backdrop's cover picture
    TM_COVER_LOADING_BACKDROP = 1,  ///< the now-loading screen showing that picture
    TM_COVER_LOADING_PLAIN = 2,     ///< the plain now-loading screen
    TM_COVER_FADE_IDLE = 3,         ///< a fade to black, to the attract loop
    TM_COVER_FADE_CREDITS = 4,      ///< a quick fade to black, to the credits
};
uint8_t mmTitleCloseCover();  // how the last close covered the screen
void mmTitleOnlineGate();
void mmTitleMenuReset();  // tests
// The plate layout of item i (0..8) while the items are shown, else null.
struct Layout2D;
Layout2D* mmTitleItemLayout(int i);
