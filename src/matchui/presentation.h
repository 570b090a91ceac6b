// Match presentation calls the match core makes.
#pragma once
#include <cstdint>

// Resets the overlay and pause presentation for a restarted match; nothing
// in the demonstration.
void mtRestartPresentation(int flag);
