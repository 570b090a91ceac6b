// Least body: nobody beyond the active pairs is looked at.
#include "match/core/pending_casenotes.h"

int mtNearestOtherPerson(int, int, int) { return 0; }
