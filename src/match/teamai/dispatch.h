// The per-person half of the person step: who steers the person this frame
// (a pad, the computer or nobody), then his motion, his state's handler and
// his countdowns.
#pragma once
#include <cstdint>

// Control kinds. 1..8 are pad slots 0..7 + 1 and 9 the assisted record (slot
// 8); a record's slot byte + 1 past 14 (a record not in use) gets no control
// step at all. 12 and 13 come only from the mode-five kind hook and run no
// controller; 14 runs the mode-five control hook.
constexpr int TAI_KIND_KEEPER = 0;
constexpr int TAI_KIND_ASSISTED = 9;
constexpr int TAI_KIND_COMPUTER = 10;
constexpr int TAI_KIND_PASSIVE = 11;
constexpr int TAI_KIND_DECIDE_NORMALLY = 13;  // the kind hook's "no opinion"
constexpr int TAI_KIND_MODE5_CONTROL = 14;
constexpr int TAI_KIND_LAST_STEP = 14;   // kinds above run no control step
constexpr int TAI_KIND_NONE = 255;       // the referee: no control step

// Mode five's say in the control step (its sub-mode 1): the kind hook answers
// a control kind (13: decide normally), the control hook writes the command
// words of a kind-14 person. Null hooks count as "decide normally" and "write
// nothing".
struct Mode5ControlHookSet {
    int (*kindHook)(uint32_t context, int person);
    uint32_t kindContext;
    void (*controlHook)(uint32_t context, int person);
    uint32_t controlContext;
};
extern Mode5ControlHookSet Mode5ControlHooks;

extern float CurAttackSign;  // +1 when the stepped person attacks towards +x, else -1

// The control kind, computed wide (slot 255 + 1 is 256, not the keeper's 0);
// sets controllerSlot and, for a keeper, controlByte.
int taiGetControlKind(int person);
// The keeper's choice of who decides for him: 0 the chase behaviour, 1 his
// behaviour, 2 the ball-holder behaviour, 3 the active-person step.
int gkDecideControl(int keeper);
// The control kind the step uses: the mode-five kind hook first in its
// sub-mode 1, else (and on its "decide normally") taiGetControlKind.
int taiStepControlKind(int person);
// taiStepPerson (teamai.h) is the person's step; taiIsThinkFrame (thinkframe.h)
// its fresh-decision schedule.
