// Least body until the save decision lands: it starts no save.
#include "match/actions/keeper/savestart.h"

int gkStartSave(int) { return 0; }
