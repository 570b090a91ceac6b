// The in-match pause menu: the commands shown while a player has paused a
// match, one page of the match menu page kit driven by the pausing pad's
// handlers. The item list depends on the pause kind the match presentation
// reports; each item is a text id with an action.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct TaskRecord;
struct SpriteGroup;
struct Sprite2D;

constexpr int MN_PAUSE_ITEMS_MOST = 18;
constexpr int MN_PAUSE_LABELS = 22;  ///< 18 items, the heading, the paused-by label, two online labels
enum : int { MN_PAUSE_LABEL_HEADING = 18, MN_PAUSE_LABEL_PAUSED_BY = 19, MN_PAUSE_LABEL_ONLINE = 20 };
constexpr int MN_PAUSE_KINDS = 12;
constexpr int MN_PAUSE_TABLE_ENTRIES = 31;
constexpr uint8_t MN_PAUSE_KIND_ONLINE = 11;

using MnPauseAction = int32_t (*)(int pad, int button, int kind, int32_t handle);
struct MnPauseItem {
    MnPauseAction action;
    TextId text;
};

struct PauseMenuWork {
    int32_t handlers[4];  ///< decide, cancel, up, down; -1 none
    int32_t closeHandler;  ///< button 14
    int32_t cursor;
    const MnPauseItem* table;
    int32_t count;
    MatchMenuPage page;
    MatchMenuItem labels[MN_PAUSE_LABELS];
    int32_t contextValue;
    TextId ids[MN_PAUSE_ITEMS_MOST];
    uint8_t disabled[MN_PAUSE_ITEMS_MOST];
    int8_t fadeResult;
    uint8_t frameStep;
    MnFadeState fade;
    TaskRecord* task;
    SpriteGroup* backGroup;
    Sprite2D* backSprite;
    int32_t onlineState;
    uint8_t ready;
    int32_t countDown;
    uint8_t kind;  ///< the pause kind it opened for
    uint8_t pad;   ///< the pausing pad
};
extern PauseMenuWork* mnPauseWork;

// The item lists by pause kind 0..11 and variant 0..1.
struct MnPauseList {
    const MnPauseItem* items;
    int count;
};
MnPauseList mnPauseItemList(int kind, int variant);
extern const MatchMenuCmd mnPauseTable[MN_PAUSE_TABLE_ENTRIES];

int mnPauseOpen();
void mnPauseClose(int32_t keep);
int32_t mnPauseExit(uint32_t argument);
int32_t mnPauseFrame(uint32_t argument);
void mnPauseShow(uint8_t visible);
void mnPauseShowOnline(uint8_t visible);
void hudPauseMenuSlide(int out);  // 1 moves the menu panel out of view, 0 back
int mnPauseFindItem(TextId id);
float mnPauseSetItems(const MnPauseItem* table, int count);
void mnPauseSetCursorMode(int n);
int mnPauseIsReady();
void mnPauseStepOnline();
float* mnPauseFrameStep(float out[4], int layout, int step);
int32_t* mnPauseGetContextValue();
// The handlers, for the pad events of a test.
int32_t mnPauseMoveUp(int pad, int button, int kind, int32_t handle);
int32_t mnPauseMoveDown(int pad, int button, int kind, int32_t handle);
int32_t mnPauseCloseAction(int pad, int button, int kind, int32_t handle);
void mnPauseRefresh();
// The byte area of the pause-menu list work that the display options read and write.
constexpr int MN_PAUSE_MENU_WORK_BYTES = 16;
uint8_t* pmPauseMenuWork();
void mnPauseRekey(int pad);  // the list's keys for another pausing pad
