// Least body: state 7's own handler positions the person.
#include "match/actions/pending_bdisp.h"

void actStandStep(int, int) {}
