// Least bodies of two calls only their callers' one line describes (the
// records' own rules name neither): no rule says what the bookkeeping before
// situation 10 adds to the period change the event log already counts, nor
// how a period's kind is told apart; they remember what they were told, and
// every period is open play's kind, so the challenge it bars is never barred.
#include "match/camera/records/periodcalls.h"

RecPeriodInterim recPeriodInterim{-1, -1, -1, 0};

void recPeriodEnd() { recPeriodInterim.periodEnds++; }
// Every period counts as open play until the records tell them apart.
int recPeriodKind() { return 1; }
void recPeriodInterimReset() { recPeriodInterim = RecPeriodInterim{-1, -1, -1, 0}; }
