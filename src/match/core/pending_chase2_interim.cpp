// Until the tactics feed it: no side holds.
#include "match/core/pending_chase2.h"

int mtSideShouldHold(int) { return 0; }
