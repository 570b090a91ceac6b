// The per-person half of the person step: who steers the person this frame
// (a pad, the computer or nobody), then his motion, his state's handler and
// his countdowns.
#pragma once
#include <cstdint>

// Control kinds. 1..8 are pad slots 0..7 + 1 and 9 the assisted record (slot
// 8); a record's slot byte + 1 past 14 (a record not in use) gets no control
// step at all.
constexpr int TAI_KIND_KEEPER = 0;
constexpr int TAI_KIND_ASSISTED = 9;
constexpr int TAI_KIND_COMPUTER = 10;
constexpr int TAI_KIND_PASSIVE = 11;
constexpr int TAI_KIND_LAST_STEP = 14;   // kinds above run no control step
constexpr int TAI_KIND_NONE = 255;       // the referee: no control step

extern float CurAttackSign;  // +1 when the stepped person attacks towards +x, else -1

// The control kind, computed wide (slot 255 + 1 is 256, not the keeper's 0);
// sets controllerSlot and, for a keeper, controlByte.
int taiGetControlKind(int person);
// The keeper's choice of who decides for him: 0 the chase behaviour, 1 his
// behaviour, 2 the ball-holder behaviour, 3 the active-person step.
int gkDecideControl(int keeper);
// taiActionSwitch (teamai.h) is the person's step; taiIsThinkFrame (thinkframe.h)
// its fresh-decision schedule.
