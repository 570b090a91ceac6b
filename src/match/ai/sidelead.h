// The side's lead ball player: the one of his side the lead and through
// passes start from.
#pragma once
#include <cstdint>

// Per pitch side: the lead ball player, 255 none.
extern uint8_t SideLeadPlayer[2];

// Each side's lead ball player taken from the side's active pair (its first
// person: the holder while the side has the ball). Run by the team step.
void aiSideLeadStep();
void aiSideLeadReset();  // both sides to none
