// Least body: no marker stands in the volley's way unless a test says so.
#include "match/teamai/volleyseams.h"

int taiInterimMarkerAnswer = 1, taiInterimMarkerCalls = 0;

int taiBallAheadOfMarker(int, int, int) {
    ++taiInterimMarkerCalls;
    return taiInterimMarkerAnswer;
}
