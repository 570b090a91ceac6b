// Least bodies of the team AI's holder tests: they never act.
#include "match/teamai/pending_plan13.h"

// The cross is asked by the check and kicked by the cross release; the
// release has no kick kind to set yet, so no cross is kicked.
int taiCrossRelease(int) { return 0; }
int taiLobChance(int) { return 0; }
int taiTurnStep(int) { return 0; }
int taiTurnTest(int) { return 0; }
int taiDribbleRun(int) { return 0; }
int taiAttackThirdPass(int) { return 0; }
