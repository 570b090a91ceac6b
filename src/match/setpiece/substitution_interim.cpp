// Least bodies until team management is built: no substitution is ever due.
#include "match/setpiece/substitution.h"

int tmSubstitutionNeedBoth() { return 0; }
int taiAbandonMatch() { return 0; }
