// Least starters: none takes over unless a test says so.
#include "match/ai/plan9calls.h"

StarterAnswers aiInterimStarters;

int aiTryShotChain(int) { return aiInterimStarters.shot; }
int aiTryForwardPass(int) { return aiInterimStarters.forwardPass; }
int aiTryWingRun(int) { return aiInterimStarters.wingRun; }
