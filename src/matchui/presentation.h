// Match presentation calls the match core makes.
#pragma once
#include <cstdint>

// Resets the overlay and pause presentation for a restarted match.
void mtRestartPresentation(int flag);
extern uint32_t mtRestartPresentationCalls;  // least body's count, for the tests
