#include "match/camera/runchecks.h"

#include "match/core/person.h"

namespace {
// The AI behaviours whose runs a movement state must not break off.
constexpr uint8_t kTiedBehaviours[] = {8, 24, 25, 36, 42, 46};
}  // namespace

int recIsBehaviourFree(int person) {
    const uint8_t b = mtPerson(uint32_t(person))->behaviour;
    for (uint8_t t : kTiedBehaviours)
        if (b == t) return 0;
    return 1;
}
