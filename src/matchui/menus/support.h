// Services the pre-match and option screens share: the sixteen arrow and
// marker slots, the two save steps a screen runs while the save service
// works, and a zero fill.
#pragma once
#include <cstdint>

struct Layout2D;
struct LayoutPart;

constexpr int MM_ARROW_SLOTS = 16;
// Every created or placed slot sits at least this deep, in front of the screens' layouts.
constexpr float MM_ARROW_DEPTH_FLOOR = 1500.0f;
extern Layout2D* ArrowSlotTable[MM_ARROW_SLOTS];
extern uint32_t mmPendingSaveOp;  // a save-service operation the pre-match flow scheduled, 0 none
extern uint8_t mmAutoSaveStepByte;     // 0..2
extern uint8_t mmPendingSaveStepByte;  // 0..3

// Slot indexes outside 0..15 are refused (reads answer 0).
void mmArrowSlotCreateAtAnchor(int slot, int kind, const Layout2D* layout, uint32_t part);
void mmArrowSlotCreate(int slot, int kind);
void mmArrowSlotRewind(int slot);
void mmArrowSlotPlay(int slot);
void mmArrowSlotCopyStep(int destination, int source);
int mmArrowSlotIsVisible(int slot);
void mmArrowSlotShow(int slot, int on);
void mmArrowSlotPlaceAtPart(int slot, const Layout2D* layout, uint32_t part);
void mmArrowSlotGetXY(int slot, float* x, float* y);
void mmArrowSlotSetXY(int slot, float x, float y);
void mmArrowSlotPlaceAroundText(int left, int right, const Layout2D* layout, uint32_t part, LayoutPart* text,
                                float gap);
void mmArrowSlotFree(int slot);
void mmArrowSlotFreeAll();

uint32_t mmAutoSaveStep(uint32_t location);  // 1 when done (at once when no save is due)
uint32_t mmPendingSaveStep(uint32_t unused);
// A save-service operation asked with the button guide kept through it: 1
// once the service has answered (the entry board's stored profiles).
uint32_t mmKeptGuideSaveStep(uint32_t op);
void mmZeroBytes(void* buffer, int32_t count);

void mmSupportReset();  // tests
