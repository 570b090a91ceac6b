// The kits of a match: the per-side kit words the kit selection keeps and
// the kits the match is set up with.
#pragma once
#include <cstdint>

extern uint32_t mmKitSideWord[2];  // the kit chosen on each side; 0 none chosen yet
void mmKitResetSideWord(int side);
void mmKitResetSideWords();
void mmSetupMatchKits();
