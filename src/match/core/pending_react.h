// Match-state bytes the players' reaction scenes read: who touched the ball
// for the restart, who sent the ball out, when the restart was set up, and
// when a treated player came back on.
#pragma once
#include <cstdint>

extern uint8_t RestartTouchPerson;  // person recorded with the restart (mod 23; 255 person 1)
extern uint8_t OutCulprit;          // whose touch sent the ball out of play (mod 23; 255 person 1)
extern uint8_t RestartMinute;       // the match minute stored when the current restart was set up

struct SquadParamRecord;
// The match minute at which a treated player came back on (0 none yet).
uint8_t* mtSquadReturnMinute(const SquadParamRecord* record);
