// Least body: no run lead counted.
#include "match/core/pending_onetouch2.h"

uint8_t gRunLeadCount = 0;
