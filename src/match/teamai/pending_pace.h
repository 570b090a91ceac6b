// Team AI figures the player AI's pace and shape rules read, until the team
// set-up code lands.
#pragma once
#include <cstdint>

#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel

#include "match/teamai/bonusslot.h"  // teamBonusSlot
extern uint8_t TeamHoldSetting[2];   // per team: the hold setting, 0..2 (stays 0)

// 1 when the person's running motion is of header kind 2 or 3.
int taiIsMotionClass1(int person);
