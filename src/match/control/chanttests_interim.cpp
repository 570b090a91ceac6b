// Least bodies until the player actions name what their play tests hold:
// tests H, J, K, L and the watcher-35 test never hold and the two scene
// outcomes read none unless a test sets them, so the chants after a goal
// start at once; the attacking zone of an end is its third of the pitch and
// a chance is a case person standing past the penalty-area line he attacks.
#include "match/control/chanttests.h"

#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/reads.h"

PlCrowdTestsInterim plCrowdTestsInterim = kPlCrowdTestsFresh;

namespace {
constexpr float kZoneFrom = MT_HALF_LENGTH / 3.0f;   // the attacking third starts here
constexpr float kChanceFrom = 9241.0f;               // the penalty-area line
}  // namespace

int plPlayTestH() { return plCrowdTestsInterim.testH; }
int plPlayTestJ() { return plCrowdTestsInterim.testJ; }
int plPlayTestK() { return plCrowdTestsInterim.testK; }
int plPlayTestL() { return 0; }
int plChantTest35() { return plCrowdTestsInterim.test35; }
int plSceneOutcomeA() { return plCrowdTestsInterim.outcomeA; }
int plSceneOutcomeB() { return plCrowdTestsInterim.outcomeB; }

int plZoneTest(int end, float x, float) { return ((end & 1) ? -x : x) > kZoneFrom ? 1 : 0; }

int plChanceTest(int person) {
    if (person <= 0 || person >= MT_PERSONS) return 0;
    const PersonRecord* p = mtPersonAt(person);
    return mtSideSign(p) * p->pos[0] > kChanceFrom ? 1 : 0;
}
