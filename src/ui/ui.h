// 2D interface and menu-core calls made by the boot, the frame and the window.
#pragma once
#include <cstdint>

#include "runtime/file.h"
#include "runtime/task.h"
#include "ui/drawlayer.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"

struct LoadRecord {
    int32_t area;
    int32_t heap;
};

void taskRunUpdateList();      // task list A, in the frame update
void taskRunDrawList();        // task list B, draw list priority 5
void taskAddUpdate(TaskRecord* task);  // append to list A
void taskAddDraw(TaskRecord* task);    // append to list B
void taskKill(TaskRecord* task);       // ends a task at once, without its exit routine
TaskList* mnTaskListA();
TaskList* mnTaskListB();
void mnCoreInit();
// Forgets the task lists, the pad-event table and the colour cycle (tests; their
// memory goes with the heaps).
void mnMenuCoreReset();
void mnBtnGuideInit();
void sprEmblemInit();
void sprSetScreenBounds(int width, int height);
void sprTexPackLoad(FileId id, const LoadRecord* rec);
// Heaps {a, b} of the font file's request (rec->area, rec->heap); null: the current heap.
void sprTextFontLoadIn(int font, const LoadRecord* rec);
void sprTextFontLoad(int font);
int sprTextFontRelease(int font);      // the resident flag when kept, else 0 (freed)
int sprTextFontSetResident(int font);  // 1 when loaded
void sprCodeFlagsAdd(uint32_t key, uint32_t first, uint32_t last, int bit);
void sprFontUnload(int slot);         // the slot's loaded data freed
int sprFontSlotLoaded(int slot);      // 1 when the numbered font slot holds its font
// A key message from the window procedure into the text input (ui/keyinput.cpp).
uint32_t txtKeyOnMessage(uint32_t message, uintptr_t vk);

// Font buffers, moved between heaps by the memory front end.
// A numbered font slot: its loaded file (null while not loaded), its own
// number, the file's size in bytes, and whether a screen's end keeps it.
struct SprFontSlot {
    void* data;
    uint32_t index;
    uint32_t size;
    uint8_t resident;
};
constexpr int SPR_FONT_SLOTS = 32;  // lettering fonts run to 31
extern SprFontSlot sprFontSlots[SPR_FONT_SLOTS];
int sprFontIsLoaded(int font);
uint32_t sprFontGetWord68(int font);  // the font's buffer size
void* sprFontGetBuffer(int font);
void sprFontSetBuffer(int font, void* buffer);
// Stores a buffer and size in a slot as they are (the heap code's moves and
// its tests); a font's load checks the file first (ui/font.h).
void sprFontSlotSet(int font, void* buffer, uint32_t size);
void uiInterimReset();

// The two motion move-value tables (8.8 fixed point, whole numbers): ids
// 0..1006 and 1007..1433; 0 where a table has no value or the id is outside it.
uint32_t sysMotionMoveValueLow(int32_t id);
uint32_t sysMotionMoveValueHigh(int32_t id);
