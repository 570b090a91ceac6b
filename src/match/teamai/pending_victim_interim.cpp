// Least body: the treated player's absence is not started.
#include "match/teamai/pending_victim.h"

void taiStartAbsence(int) {}
