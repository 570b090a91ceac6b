// Least body until the match core keeps the restart-pending byte: no rule of
// its restarts says which frame of a set piece sets it, so nothing in the
// match writes it and it reads 0 unless a test sets it (the crowd slots then
// stay quiet after a period's end).
#include "match/core/restartpending.h"

uint8_t RestartPendingFlag;
