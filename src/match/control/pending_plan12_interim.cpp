// Least body: every person may use the hold-up rules (a test may set the answer).
#include "match/control/pending_plan12.h"

int mtInterimBackLineAnswer = 1;

int mtBackLineTest(int) { return mtInterimBackLineAnswer; }
