// Least body until the buffered-kick module lands: no kick start.
#include "match/actions/pending_command.h"

int actPrepareBufferedKick(int) { return 0; }

