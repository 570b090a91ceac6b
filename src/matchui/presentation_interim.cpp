// Least body until the match presentation is built: it counts the resets.
#include "matchui/presentation.h"

uint32_t mtRestartPresentationCalls;

void mtRestartPresentation(int) { mtRestartPresentationCalls++; }
