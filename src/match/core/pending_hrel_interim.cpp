// Least storage of the match rule setting (0 at start: no time wasting).
#include "match/core/pending_hrel.h"

uint8_t matchRuleSetting;
