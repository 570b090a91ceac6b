// Least body until the sound hooks land: no cue sounds.
#include "match/teamai/pending_kickoff.h"

void sndPlayCue(int) {}
