// The first active person's step: while he is the ball holder or plays the
// ball plans, his team-mates' pass lanes are rated every frame, so the pass
// pickers read this frame's lanes and accept him as the side's rated holder.
// Still a least body for the rest of the step: the marker and receiver
// upkeep of a computer restart taker is not done here.
#include "match/ai/pending_bdisp.h"

#include "match/ai/passlane.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {
constexpr uint8_t kBallPlans = 12;  // the holder's plan behaviour
}  // namespace

void aiActivePersonStep(int person) {
    if (BallHolder != person && mtPerson(uint32_t(person))->behaviour != kBallPlans) return;
    aiRatePassLanes(person);
}
