// The play case note of a pass or kick to a receiver.
#pragma once
#include <cstdint>

// Stage 1 opens a pass that the commit holds back up to four frames; a stage 2
// call for the same pass only replaces the receiver.
void plRefCaseNotePass(int person, uint8_t receiver, int32_t kind, int8_t stage);
