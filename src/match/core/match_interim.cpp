// Least bodies until the match core is built.
#include "match/core/match.h"

void mtKitBoot() {}
