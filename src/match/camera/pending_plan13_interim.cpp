// Until the records count the box: nobody in it.
#include "match/camera/pending_plan13.h"

int recBoxOccupancyCode(int) { return 0; }
