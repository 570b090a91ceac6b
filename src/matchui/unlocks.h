// The unlocks the menus ask about: whether an extra team may be chosen.
#pragma once
#include <cstdint>

// For teams 57..63 the unlock bit of that extra team; 0 otherwise or online.
int mmIsExtraTeamUnlocked(uint32_t team);
// 1 when unlock flag n of the system data is set.
int mmIsExtraUnlocked(uint32_t flag);
