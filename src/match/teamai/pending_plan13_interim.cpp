// Least bodies of the team AI's holder tests: they never act.
#include "match/teamai/pending_plan13.h"

int taiLobChance(int) { return 0; }
int taiTurnStep(int) { return 0; }
int taiAttackThirdPass(int) { return 0; }
