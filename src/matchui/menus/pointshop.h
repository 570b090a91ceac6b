// The points shop: a closing row, two switches of the system settings block
// and eighteen unlocks bought once each; the special players and the extra
// teams are bought piece by piece in their own sub-screens, and the unlock
// flag follows the last piece.
#pragma once
#include <cstdint>

constexpr int MM_SHOP_ROWS = 21;
constexpr int MM_SHOP_FIRST_ITEM = 3;       ///< row r sells unlock flag r - 3
constexpr int MM_SHOP_WINDOW_LAST = 6;      ///< seven items shown at once
constexpr int MM_SHOP_OFFSET_LAST = 11;     ///< 18 items - 7 shown
constexpr int MM_SHOP_ROW_SPECIAL = 3, MM_SHOP_ROW_TEAMS = 4;
constexpr int MM_SHOP_SPECIALS = 128;
constexpr int MM_SHOP_PAGE_CELLS = 10, MM_SHOP_PAGES = 13;
constexpr int MM_SHOP_COLUMN_CELLS = 5;
constexpr int MM_SHOP_EXTRA_TEAMS = 7;
constexpr uint32_t MM_SHOP_FIRST_EXTRA_TEAM = 57;
constexpr uint32_t MM_SHOP_SPECIAL_TEAM = 223;  ///< special players 0..31 sit on this team, then the next three
extern const int32_t mmShopPrice[MM_SHOP_ROWS];

// Main states.
enum : uint8_t { SHOP_0_OPEN = 0, SHOP_1_UNCOVER = 1, SHOP_2_LIST = 2, SHOP_3_CLOSE = 3 };
// What the list's second sub-state shows.
enum : uint8_t { SHOP_SUB_NONE = 0, SHOP_SUB_PANEL = 1, SHOP_SUB_SPECIALS = 2, SHOP_SUB_TEAMS = 3 };

struct ShopWork {
    uint8_t state;        ///< SHOP_*
    uint8_t subState;     ///< 0 list, 1 confirm panel or sub-screen
    uint8_t sub;          ///< SHOP_SUB_*
    int8_t row;           ///< cursor row 0..20
    uint32_t switches[2]; ///< working copies: the points notice, the second switch
    int8_t windowRow;     ///< 0..6
    int8_t offset;        ///< 0..11
    uint8_t panel;        ///< the confirm panel is shown
    int8_t page;          ///< special players' page 0..12
    int8_t cell;          ///< 0..9 on the page; extra teams 0..6
    uint8_t result;       ///< 1 back, 2 confirm
    uint8_t closeStep;
};
extern ShopWork mmShopWork;

uint32_t mmShopScreen();  // 0 while open, then 1 back or 2 confirm once
int mmShopCanBuy(int row);
int mmShopCheckCollection();
// The special player a page's cell shows, -1 for an empty cell.
int mmShopSpecialAt(int page, int cell);

void mmShopReset();  // tests
