// The restart-pending byte: set while a restart stands ready to be taken,
// cleared when its kicker starts his kick and, with the play-hold byte, when
// play stops. The crowd's stop channel waits on it to come back to life.
#pragma once
#include <cstdint>

extern uint8_t RestartPendingFlag;
