// Until the match core says so: no corner run.
#include "match/core/pending_plan13.h"

int mtRestartCornerTest(int) { return 0; }
