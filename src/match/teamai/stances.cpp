// The outfield persons' stances at a restarted drill.
#include "match/teamai/stances.h"

#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/scenes/framework/actors.h"
#include "runtime/motion.h"

namespace {
constexpr int kStandMotion = MOTION_STAND;
constexpr int kSceneStandMotion = 1111;  // the stand the stadium scene asks for
constexpr int kLastOutfield = 22;
}  // namespace

void mtRestartStances() {
    const int id = mtSceneOptions.sceneFlag ? kSceneStandMotion : kStandMotion;
    for (int i = 1; i <= kLastOutfield; i++) {
        PersonRecord& p = mtPersons[i];
        if (!p.motion || scrIsPersonMarked(uint32_t(i))) continue;  // a scene holds him
        sysMotionStart(p.motion, id, 0);
        sysMotionBlendDone(p.motion);
        p.runSpeed = 0;
        p.motionSpeed = 0;
        p.turnRate = 0;
    }
}
