// Sub-menus: small pop-up lists of up to eleven text items that a screen
// opens, moves a highlight over and closes. A child repeats its parent's
// chosen item as its title while the parent fades to the background. The
// sub-menu animates itself; the owning screen reads the pads.
#pragma once
#include <cstdint>

#include "ui/menuplate.h"

struct Widget2D;
struct Sprite2D;
struct MnCursor;
struct TaskRecord;
struct SprRect;

// Sets the length of both items and icons in SubMenuWork, so an index runs 0..10. count and cursor
// are int8_t, which caps any larger value at 127.
constexpr int MN_SUBMENU_ITEMS = 11;
constexpr float MN_SUBMENU_MIN_WIDTH = 125.0f;

// Separate bits that may be set together in SubMenuWork::flags, so test them with a mask rather
// than with ==.
enum : uint8_t {
    MN_SUBMENU_TITLED = 1u << 0,
    MN_SUBMENU_RECOLOUR = 1u << 1,
};
// Plain numbers, one at a time in SubMenuWork::state, so compare them with ==. A mask would mix
// them up: MN_SUBMENU_TO_BACK is 3, which also contains the bits of MN_SUBMENU_OPENING (1) and
// MN_SUBMENU_ACTIVE (2).
enum : uint8_t {
    MN_SUBMENU_EMPTY = 0,
    MN_SUBMENU_OPENING = 1,
    MN_SUBMENU_ACTIVE = 2,
    MN_SUBMENU_TO_BACK = 3,
    MN_SUBMENU_BACK = 4,
    MN_SUBMENU_WAITING = 5,
    MN_SUBMENU_FADING_BACK = 6,
    MN_SUBMENU_CLOSING = 7,
};
enum : uint8_t { MN_SUBITEM_TITLE = 0, MN_SUBITEM_ROOT = 1, MN_SUBITEM_CHILD = 2 };

struct SubMenuItem {
    uint8_t slide;  // 0 resting, 1 sliding in, 2 selected, 3 sliding out
    uint8_t style;  // MN_SUBITEM_*
    uint8_t disabled;
    // Signed and eight bits wide, so it holds -128..127 only.
    int8_t slideCounter;
    MnPlate plate;
    uint8_t labelColour[4];
    Sprite2D* background;
    Sprite2D* underline;
    Widget2D* label;
    Sprite2D* icon;
};

struct SubMenuWork;
using SubMenuCallback = void (*)(SubMenuWork* work, uint32_t arg);

// State of one level of menu. parent and child link the levels both ways, so code that unlinks or
// frees one must keep the neighbour's pointer in step.
struct SubMenuWork {
    SubMenuWork* parent;
    SubMenuWork* child;
    uint8_t flags;  // MN_SUBMENU_TITLED | MN_SUBMENU_RECOLOUR
    uint8_t state;  // MN_SUBMENU_*
    uint8_t cursorMotion;
    int8_t counter;
    int8_t count;
    int8_t cursor;
    SubMenuItem items[MN_SUBMENU_ITEMS];
    // Runs parallel to items by index. Zeroed memory does not mean "no icon" here: an entry
    // without one has to be set to -1.
    int32_t icons[MN_SUBMENU_ITEMS];  // texture ids, -1 none
    Widget2D* root;
    Widget2D* panels[2];
    Widget2D* spriteBox;
    MnCursor* menuCursor;
    TaskRecord* task;
    SubMenuCallback callback;
    // Only 32 bits wide, so it can carry a number or an index but not a 64-bit pointer.
    uint32_t callbackArg;
};

extern SubMenuWork* mnSubMenuCurrent;

SubMenuWork* mnSubMenuSetWork(SubMenuWork* parent);
SubMenuWork* mnSubMenuCreate(SubMenuWork* parent);
SubMenuWork* mnSubMenuSetItems(SubMenuWork* work, const char* const* strings, const int32_t* icons, int count);
SubMenuWork* mnSubMenuSetItemsById(SubMenuWork* work, const uint32_t* ids, const int32_t* icons, int count);
SubMenuWork* mnSubMenuSetItemsById2(SubMenuWork* work, const uint32_t* ids, const int32_t* icons, int count);
// Takes a single icon, for the title; the strings have no icon array here, unlike in
// mnSubMenuSetItems.
SubMenuWork* mnSubMenuSetTitledItems(SubMenuWork* work, const char* title, int32_t titleIcon, const char* const* strings,
                                     int count);
SubMenuWork* mnSubMenuSetTitledItemsById(SubMenuWork* work, uint32_t title, int32_t titleIcon, const uint32_t* ids,
                                         int count);
SubMenuWork* mnSubMenuClose(SubMenuWork* work);
int mnSubMenuSetCursor(SubMenuWork* work, int index);
void mnSubMenuMoveCursor(SubMenuWork* work, int index);
void mnSubMenuSetItemDisabled(SubMenuWork* work, int index, int flag);
void mnSubMenuDisableItems(SubMenuWork* work, const int32_t* flags);
void mnSubMenuSetCursorMotion(SubMenuWork* work, int mode);
void mnSubMenuSetCursorStill(SubMenuWork* work, int flag);
void mnSubMenuSetPosition(SubMenuWork* work, float x, float y);
void mnSubMenuSetDepth(SubMenuWork* work, float z);
int mnSubMenuShow(SubMenuWork* work, int visible);
int mnSubMenuShowCurrent(SubMenuWork* work, int visible);
void mnSubMenuSetWidth(SubMenuWork* work, float width);
void mnSubMenuSetWidthCurrent(SubMenuWork* work, float width);
// The caller provides the storage for the rectangle in out; work is const, so its fields are only
// read.
SprRect* mnSubMenuGetItemRect(const SubMenuWork* work, int index, SprRect* out);
void mnSubMenuSetCallback(SubMenuWork* work, SubMenuCallback callback, uint32_t arg);
