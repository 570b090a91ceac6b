// Least body until the match core's blend lands: a plain blend.
#include "match/setpiece/refereetarget.h"


