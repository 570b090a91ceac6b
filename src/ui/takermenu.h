// The set-piece taker menu: from the pause menu, during a stopped situation,
// the pausing player picks which of his side's eleven takes the set piece
// (two takers for some free kicks). The choice goes into the side's taker
// slots of the match.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;

constexpr int MN_TAKER_SLOTS = 11;  ///< line-up slots 0..10
constexpr int MN_TAKER_ITEMS = 34;  ///< 11 numbers, 11 marks, 6 captions, 5 abilities, the foot text
constexpr int MN_TAKER_TABLE_ENTRIES = 72;
enum : int { MN_TAKER_ITEM_NUMBER = 0, MN_TAKER_ITEM_MARK = 11, MN_TAKER_ITEM_CAPTION = 22,
             MN_TAKER_ITEM_ABILITY = 28, MN_TAKER_ITEM_FOOT = 33 };
// Set-piece situations the menu serves.
enum : uint8_t { MN_SIT_FREE_KICK = 2, MN_SIT_THROW_IN = 3, MN_SIT_CORNER = 4, MN_SIT_PENALTY = 24 };
// The side's taker slots of the match team block.
enum : int { MN_TAKER_CORNER_A = 0, MN_TAKER_CORNER_B = 1, MN_TAKER_PENALTY = 2, MN_TAKER_FAR_FREE = 3,
             MN_TAKER_NEAR_FREE = 4 };
// Goal point of the side's direction byte 0, and the squared distances of the two free-kick takers.
constexpr int32_t MN_TAKER_GOAL_X = 13465;
constexpr int64_t MN_TAKER_NEAR_SQ = 0x4000000, MN_TAKER_FAR_SQ = 0x6400000;

struct TakerMenuWork {
    int8_t cursor;
    int8_t side;
    uint8_t twoTakers;
    uint8_t choosing;  ///< 0 none yet, 1 first taker, 2 second
    uint8_t step;      ///< 0 first press, 1 second
    int8_t previous;
    int8_t firstRow;   ///< 1 where the goalkeeper's row is left out
    MnFadeState fade;
    int32_t handlers[4];
    MatchMenuPage page;
    MatchMenuItem items[MN_TAKER_ITEMS];
    Sprite2D* background;
    SpriteGroup* group;
    Sprite2D* players[MN_TAKER_SLOTS];
    Sprite2D* icons[MN_TAKER_SLOTS];
    TaskRecord* task;
    uint8_t situation;
};
extern TakerMenuWork* mnTakerWork;
extern uint8_t mnTakerSlots[2];  ///< the chosen slots, 0xFF none
extern const MatchMenuCmd mnTakerTable[MN_TAKER_TABLE_ENTRIES];

int mnTakerCanOpen(int side);
int mnTakerAvailable();
int32_t mnTakerOpen(int pad, int button, int kind, int32_t handle);
void mnTakerClose();
int32_t mnTakerExit(uint32_t argument);
int32_t mnTakerFrame(uint32_t argument);
int mnTakerSetSlot(int taker, int slot);
int mnTakerSetSlotAndApply(int taker, int slot);
int mnTakerAttackFlag();
int mnTakerFindItem();
int mnTakerMayKick(int side, int slot);  // the line-up slot's player may take kicks
// The handlers.
int32_t mnTakerDecide(int pad, int button, int kind, int32_t handle);
int32_t mnTakerCancel(int pad, int button, int kind, int32_t handle);
int32_t mnTakerUp(int pad, int button, int kind, int32_t handle);
int32_t mnTakerDown(int pad, int button, int kind, int32_t handle);
