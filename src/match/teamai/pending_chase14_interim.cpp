// Least body until the records' statistics land: the team has no recorded
// events.
#include "match/teamai/pending_chase14.h"

int recCountTeamEvents(int, int, int) { return 0; }
