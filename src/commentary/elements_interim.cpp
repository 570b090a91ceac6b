// Least bodies of the element resolvers until they are built: fixed clips
// and the two stop markers resolve, names, numbers, scores and the other
// match-dependent kinds say nothing; no slot gives a clip; requests are
// never locked.
#include "commentary/phrasegroup.h"
#include "commentary/speechq.h"

int cmtResolveElement(uint32_t, int32_t, int32_t* out, uint32_t, uint32_t element, int32_t, uint32_t) {
    switch (element >> 24) {
        case 0: *out = int32_t(element); return 1;
        case 2: *out = int32_t(CMT_MARK_STOP); return 1;
        case 3: *out = int32_t(CMT_MARK_HARD_STOP); return 1;
        default: *out = -1; return 0;
    }
}

int cmtResolveSlot(uint32_t, uint32_t, uint32_t, int32_t* out, uint32_t) {
    *out = -1;
    return 0;
}

int cmtRequestsLocked() { return 0; }
