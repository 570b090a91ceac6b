// Record tests of the match records that the behaviour choosers and the role
// pickers ask, until the records subsystem builds them.
#pragma once

int recCountBehaviour(int side, int behaviour);  // the side's (pitch group's) persons in it
int recFindInBehaviour(int side, int behaviour);  // first of the side's eleven in it, 0 none
bool recBlocksPartner(int person);               // runs 1, 2, 6, 9-11, 13, 15-26, 28 or 32
int recCountRunnersAhead(int person, int kind);  // active runners at or beyond the side's mid line
// A back-line player may hold the line: focus not 3008 into the attacked half,
// team in possession, at most 2048 (2560 in behaviour 29) behind the ball,
// not a key attacker.
bool recMayHoldLine(int person);
