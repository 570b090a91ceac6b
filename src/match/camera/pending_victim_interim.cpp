// Least bodies: no injury marks are kept or drawn yet.
#include "match/camera/pending_victim.h"

void recStampInjuryMark(int, int) {}
void recApplyInjuryMarks(int, uint32_t) {}
