// Least bodies of the role pickers not built yet: no wide roles, no
// stay-up forward and no behaviour-13 runner are picked.
#include "match/ai/teamtasks.h"

void aiPickRunnerFor13() {}
