// The per-person behaviours of the computer's players: the handler table the
// team AI's dispatcher runs, the reset that every handler ends with, the role
// holders of the behaviours and the shared working point.
#pragma once
#include <cstdint>

using AiBehaviourHandler = void (*)(int person);

// The working destination and the attack sign of the person being stepped.
extern float aiPointX, aiPointZ, aiAttackSign;
// A working point inside the circle of radius r round (cx, cz) goes out to
// `edge` from the centre along the line through it: where nobody may wait
// for a restart, a point inside would hold the kick up for ever.
void aiPointOutOfCircle(float cx, float cz, int32_t r, int32_t edge);

// Role bytes: the person playing the role of a behaviour, 0 nobody.
extern uint8_t KeyAttackers[3];  // behaviours 9, 10, 11
extern uint8_t PickForBehaviour13, PickForBehaviour19, PickForBehaviour20, PickForBehaviour21,
    PickForBehaviour22, PickForBehaviour23, PickForBehaviour28, PickForBehaviour30,
    PickForBehaviour31, PickForBehaviour45, PickForBehaviour48, PickForBehaviour50,
    PickForBehaviour51, PickForBehaviour52, PickForBehaviour53;
extern uint8_t PickForBehaviour15[2], SupportPartner[2];  // per side; SupportPartner is behaviour 16
extern uint8_t SupportFour[4];   // behaviour 17
extern uint8_t TrapPersons[2];   // behaviour 29

#include "match/setpiece/behavioursetters.h"  // aiChangeBehaviour
void aiResetBehaviour(int person);
void aiNotePossession(int person);
// While play is being stopped: puts a person the halt concerns into
// behaviour 57 (never the ball holder in 12); 57 stands him until it lifts.
void aiCheckHalt(int person);
void aiBehHalt(int person);
// The handler of a behaviour number; null for those without one (0, 55 and
// the unused numbers) and for the handlers not registered yet.
AiBehaviourHandler aiBehaviourHandler(int behaviour);
void aiRegisterBehaviour(int behaviour, AiBehaviourHandler h);
void aiBehaviourReset();  // the role bytes and the handler table back to the start
// The role bytes, the pickers' and the plans' team words: a new match
// starts with nobody picked.
void aiRoleBytesReset();
