// The penalty kicker-order screen: before a shoot-out both sides set the
// order of their kickers, each from the pad that plays it (a side without a
// human pad is done at once). The order it leaves in the sides' kicker
// orders is the order in which the players kick. Opened and closed by the
// match through HUD request word 49; the match-flow shell runs
// kickOrderFrame every frame.
#pragma once
#include <cstdint>

enum : uint8_t {
    KICK_0_BROWSE = 0,
    KICK_1_PARTNER = 1,  ///< choosing the swap partner
    KICK_2_CONFIRM = 2,
    KICK_3_DONE = 3,
};
constexpr uint8_t KICK_NO_PAD = 8;
constexpr uint8_t KICK_NO_SWAP = 255;
constexpr int KICK_ROWS = 11;         ///< visible rows and the kicking block's most
constexpr int KICK_ROW_HEIGHT = 22;   ///< units between rows
constexpr int KICK_LABELS = 7;        ///< languages with labels of their own

struct KickOrderSide {
    uint8_t scroll;        ///< first visible list position
    uint8_t cursor;        ///< the list position under the cursor
    uint8_t swapFrom;      ///< the position picked for a swap, 255 none
    uint8_t state;
    uint8_t stateEntered;  ///< the state's entry actions have run
    uint8_t pad;           ///< the pad that plays the side, 8 none
    uint8_t count;         ///< list length
    uint32_t cursorShown;
    int16_t cursorY;       ///< the cursor frame's offset in the side's panel
};
extern KickOrderSide kickOrderSides[2];

struct KickOrderLabels {
    const char* title;
    const char* browse;       ///< state 0 and 1 footer, after the cancel glyph
    const char* waiting;      ///< state 3 footer, the whole text
    const char* begin;        ///< state 2 footer, after the decide glyph
};
extern const KickOrderLabels kKickOrderLabels[KICK_LABELS];

// What a row of a side's panel shows: the squad slot of the player at list
// position scroll + row and his name's colour.
struct KickOrderRow {
    uint8_t slot;    ///< 255 past the list
    uint8_t rgb[3];
};
extern KickOrderRow kickOrderRows[2][KICK_ROWS];

extern uint8_t kickerCount;       ///< kickers per side
extern uint8_t kickOrderScreenOpen;
extern uint8_t kickOrderLongList;  ///< the list holds the whole squad (game mode 7)
extern const KickOrderLabels* kickOrderLabels;

// The online state message of a side (packet type 28).
struct KickOrderMessage {
    uint16_t type;      ///< 28
    uint16_t sender;    ///< the low half of the local node's id word
    uint8_t kind;       ///< 2 the state, 3 confirmed
    uint8_t cursor;
    uint8_t swapFrom;
    uint8_t order[11];  ///< the sender's kicker order
};
static_assert(sizeof(KickOrderMessage) == 18);
constexpr uint16_t KICK_MESSAGE_TYPE = 28;

void kickOrderFrame();
void kickOrderOpen();
void kickOrderClose();
void kickOrderReset();
void kickOrderCloseAndClear();
int kickOrderDone();
void kickOrderReceive(const uint8_t* message, uint32_t size);
uint8_t kickOrderSidePad(int side);
void kickOrderInitSide(int side);
int kickOrderSwap(int side);
void kickOrderSideStep(int side);
void kickOrderDrawRows(int side);
// The long list's scroll bar: how far down the list the rows stand, 0..1.
float kickOrderScrollFraction(int side);
// The text the footer shows for a side in its state (empty when none).
const char* kickOrderFooterText(int side);

void kickOrderTestReset();  // tests
