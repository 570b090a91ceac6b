// Least body until the set-piece lock of mode five is built: no lock holds.
#include "match/setpiece/setpiececheck.h"

int tmSetPieceCheck() { return 1; }
