#include "match/actions/pass/firsttime.h"

// No first-time kick is planned yet: the caller keeps the person in his state.
void actPlanFirstTimeKick(int, uint32_t, int32_t, uint32_t, uint32_t, int, int32_t, float) {}
