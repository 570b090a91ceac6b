// The programs of the player-down scenes' persons: action state 77 in the
// scene of a player down in open play, 78 in the one after a foul. They walk
// to a place, stop near the scene's key persons, react by their actor role,
// turn, wait and walk on; the staged persons play their scene motions.
#pragma once

struct PersonRecord;

void scrWalkAndReactState(PersonRecord* p);
