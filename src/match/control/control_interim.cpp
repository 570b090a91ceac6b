// Least bodies until player control is built: no pads, no play cases.
#include "match/control/control.h"

void mtReadPads() {}
void taiUpdateStickStates() {}
void plCaseMarkSameFrame() {}
uint8_t plGetFieldZone(int, int) { return 0; }
int plRefCaseCommit() { return 0; }
