// The behaviour choosers of the two sides: each frame a computer player in
// an attacking (8..35) or defending (36..54) behaviour may be handed the
// behaviour the team pickers chose for him, or, in the free attacking
// behaviour 8, one that his own tests find; and the end conditions the
// behaviour handlers share.
#pragma once
#include <cstdint>

bool aiChooseAttackingBehaviour(int person);  // true when the behaviour was decided here
bool aiChooseDefendingBehaviour(int person);
// 0 keep, 1 end; for 43 and 44, 2 changes to the other one.
uint8_t aiBehaviourShouldEnd(int person, int behaviour);
// The zonal line test of a defender: 1 hold the line in behaviour 43, 2 in 44, 0 neither.
int aiZonalLineTest(int person);

// The attacking chain's tests, one per behaviour.
bool aiTestBehaviour34(int person);
bool aiTestBehaviour18(int person);
bool aiTestBehaviour33(int person);
bool aiTestBehaviour32(int person);
bool aiTestBehaviour26(int person);
bool aiTestBehaviour24(int person);
bool aiTestBehaviour25(int person);
bool aiTestBehaviour29(int person);
bool aiTestBehaviour46(int person);  // the defending chooser's recovery test
