// Least body: the frame-mode word stays 0 until the match core keeps it.
#include "match/core/pending_onetouch.h"

uint16_t gFrameModeWord;
