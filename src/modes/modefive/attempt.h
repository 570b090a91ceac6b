// The mode's words of one attempt that the match side sets and reads: the
// attempt marker, the two persons an attempt of sub-kind 1 uses, the
// free-kick partner, and the score and done flags.
#pragma once
#include <cstdint>

struct Mode5AttemptWords {
    uint8_t marker;      // set while an attempt clock runs
    uint8_t persons[2];  // sub-kind 1: the two persons the attempt names
    uint8_t partner;     // the free-kick partner chosen for the attempt
    uint8_t scored;      // the attempt scored
    uint8_t done;        // the mode may move on
};
extern Mode5AttemptWords m5Attempt;

// The pause menu's attempt controls of the sub-modes: code 1 retries the
// attempt, 2 ends it, 3 quits. Each hands the code to its sub-mode's own step
// and does nothing while that sub-mode is not running.
enum : uint8_t { M5_ATTEMPT_NONE = 0, M5_ATTEMPT_RETRY = 1, M5_ATTEMPT_END = 2, M5_ATTEMPT_QUIT = 3 };
extern uint8_t m5AttemptCode;  ///< the code the running sub-mode's step reads next
void m5AttemptSub12(uint8_t code);  // sub-modes 1 and 2
void m5AttemptSub5(uint8_t code);
// (Sub-modes 4 and 3 take the code as a menu notice, modefive.h.)
// Stops the practice sound slots (6 and 8 to 12).
void m5StopPracticeSounds();
