// Least body until the save run's preparation is built: no added delay.
#include "match/actions/saveprep.h"

int gkSavePrepare(int) { return 0; }
