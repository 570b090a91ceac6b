// Least bodies: they remember what they were told.
#include "match/camera/records/periodcalls.h"

RecPeriodInterim recPeriodInterim{-1, -1, -1, 0};

void recPeriodEnd() { recPeriodInterim.periodEnds++; }
// Every period counts as open play until the records tell them apart.
int recPeriodKind() { return 1; }
void recPeriodInterimReset() { recPeriodInterim = RecPeriodInterim{-1, -1, -1, 0}; }
