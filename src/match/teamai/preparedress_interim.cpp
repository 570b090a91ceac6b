// Least body until the team AI's dressing preparation is built: the kits the sides were given dress the players as they stand.
#include "match/teamai/preparedress.h"

void taiPrepareDress() {}
