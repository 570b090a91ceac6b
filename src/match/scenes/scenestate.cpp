/*
 * Defines two scene bytes, zero at start, and a strike-frame query that answers 0 unless
 * situation, motion record and motion id all qualify.
 */
#include "match/scenes/scenestate.h"

#include "match/core/person.h"
#include "match/core/reads.h"
#include "runtime/motion.h"
#include "match/core/situation.h"

int8_t SceneStateByte;
uint8_t SceneActiveByte;

namespace {
constexpr uint16_t kFirstKickMotion = 216, kLastKickMotion = 240;
}

int scnShootoutStrikeFrame(int person) {
    const uint8_t sit = mtSituationNow();
    if (sit != SIT_7_SCRIPTED_STOPPAGE && sit != SIT_8_SHOOTOUT) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    // A person may have no motion; this must come before motionId is read.
    if (!p->motion) return 0;
    const uint16_t m = p->motion->motionId;
    if (m < kFirstKickMotion || m > kLastKickMotion) return 0;
    return sysMotionAtEventFrame(p->motion);
}
