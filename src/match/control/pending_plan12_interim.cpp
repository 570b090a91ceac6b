// Least body: every person may use the hold-up rules.
#include "match/control/pending_plan12.h"

int mtBackLineTest(int) { return 1; }
