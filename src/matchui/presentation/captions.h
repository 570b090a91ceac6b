// The presentation's captions: which of the 13 caption slots are shown,
// starting, running and ending them on request, and which caption belongs
// to which event of the script. The captions themselves are the overlay's
// panels; their routines are installed into the slot table.
#pragma once
#include <cstdint>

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
void mmCaptionReset();  // tests: no caption shown, no routines installed
