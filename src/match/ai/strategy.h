// Strategy roles and line runs of the side with the ball: the wide roles and
// the stay-up forward the strategy codes ask for, and the runners who play
// against the opponents' offside line.
#pragma once

void aiBehWideRoleA(int person);    // 9, the left flank
void aiBehWideRoleB(int person);    // 10, the right flank
void aiBehStayUp(int person);       // 11
void aiBehLineRunner(int person);   // 18
void aiBehStrikerLine(int person);  // 23
void aiBehPostLine(int person);     // 26
void aiBehRunBehind(int person);    // 30
void aiBehBoxStriker(int person);   // 32
// Mode tests of the step machines: k the mode tested; the current mode gets
// the hysteresis bonus.
bool aiWideRoleTest(int person, int k);
bool aiLineRunnerTest(int person, int k);
bool aiStrikerLineTest(int person, int k);
// The shared step machine of 9 and 10; flank -1 or +1.
void aiWideRoleStep(int person, int flank);
// True after the person left a strategy role (it was reset).
bool aiStrategyRoleLost(int person);
