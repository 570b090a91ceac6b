// Least body until the player actions say which of their tests is test D:
// no rule ties the letter to one, so it never holds unless a test sets it.
#include "match/actions/playtestd.h"

uint8_t plPlayTestDInterim;

int plPlayTestD() { return plPlayTestDInterim; }
