// The presentation's captions: which of the 13 caption slots are shown,
// starting, running and ending them on request, and which caption belongs
// to which event of the script. The captions themselves are the overlay's
// panels; their routines are installed into the slot table.
#pragma once
#include <cstddef>
#include <cstdint>

struct MnDrawModePair;
struct Sprite2D;

constexpr int CAPTION_SLOTS = 13;  ///< slot 0 empty, captions 1..12

struct CaptionSlot {
    void (*start)(uint32_t arg);  ///< the argument: a duration in frames
    int (*update)();              ///< 1 when the caption has finished
    void (*end)();
};

extern CaptionSlot mmCaptionSlots[CAPTION_SLOTS];
extern uint32_t CaptionRequestBits;  ///< bits 0 and 1: close requests the captions take
extern uint32_t CaptionMask;         ///< bit n set while caption n is shown
extern uint32_t CaptionArg;          ///< the argument of the next start; cleared after every request

void mmCaptionSetSlot(int n, const CaptionSlot& slot);  // n outside 1..12 is ignored
void mmCaptionRequest(int n, int on);
void mmCaptionSetArg(uint32_t value);
int mmCaptionAnyShown();
void mmCaptionRunner();
void mmCaptionEndAll();
int mmCaptionTakeCloseAny();
int mmCaptionTakeClose0();
// At a phase's set-up (on = 1) and after its fade-out (0), by the script and event; mode 9 only.
void mmCaptionScheduleStart(int on);
// Each frame of phases 1-8; mode 9 only.
void mmCaptionScheduleFrame();
// The table the stadium view shows after the conditions: 9 the group's table
// in a group stage, 10 the standings of a round with a table, 0 none (a
// friendly's overlay style opens neither).
int mmCaptionTablePanel();
void mmCaptionReset();  // tests: no caption shown, no routines installed
// The slots back on the caption panels (their fixed table): slot n runs
// panel n, slot 12 the match card's routines.
void mmCaptionSlotsReset();

extern MnDrawModePair* CaptionLayer;  ///< the captions' draw-mode pair (depth 65536, draw layer 3)
extern uint8_t mmCaptionState;        ///< which of captions 7 and 8 the take-positions phase showed: 0, 1 or 2
void mmCaptionLayerCreate();
void mmCaptionTeardown();

// Routines the caption panels use.
void mmCaptionSetCornerColours(Sprite2D* sprite, int which, const uint8_t (*colours)[4]);
// The group's name through the bounded formatter; the length written.
size_t mmFormatGroupName(char* out, size_t outSize);
const char* mmRoundText(int index);  // a blank past 0..6
const char* mmRoundNameText();
int mmRosterSlotAvailable(int side, int position);
int mmRosterCountAvailable(int side);
void mmFlowClearPersonArrays();
