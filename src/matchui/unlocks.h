// The unlocks the menus ask about: whether an extra team may be chosen.
#pragma once
#include <cstdint>

// For teams 57..63 the unlock bit of that extra team; 0 otherwise or online.
int mmIsExtraTeamUnlocked(uint32_t team);
// Unlock flag n (0..17) of the system settings' unlock word.
int mmIsExtraUnlocked(int n);
// The match-mode shell: 0 offline, else the online match kind.
int mmGetOnlineMatchKind();
// Sets or clears the shell's result-screen bit; answers the bit before.
int mmSetResultScreenFlag(int flag);
// The overlay's two display bytes and the sides' controller indicators.
void mmHudSetDisplayA(uint8_t value);
void mmHudSetDisplayB(uint8_t value);
void mmHudSetPadIndicators(int flag);
