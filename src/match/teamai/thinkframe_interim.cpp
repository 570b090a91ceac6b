// Least body until the team AI's think schedule is built: once every
// frames(22) steps, staggered by the person's number.
#include "match/teamai/thinkframe.h"

#include "match/core/ballowner.h"
#include "match/core/match.h"

int taiIsThinkFrame(int person) {
    const uint32_t every = FrameStepTable[22] ? FrameStepTable[22] : 1u;
    return (mtFrameCounter + uint32_t(person)) % every == 0 ? 1 : 0;
}
