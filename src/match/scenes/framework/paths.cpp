#include "match/scenes/framework/paths.h"

#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/framepoints.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {
constexpr uint8_t kBodyNode = 0;  // the node whose scale is the person's size
}  // namespace

void scrMotionRootPoint(const SceneContext* c, uint16_t motion, int frame, uint16_t facing, uint8_t mirror,
                        int scaled, float out[3]) {
    const PersonRecord* p = c->person;
    EngineObject stand{};
    stand.position = const_cast<float*>(p->pos);
    MotionPointQuery q{};
    const EngineObject* obj = mtMotionCtrlObject(p->motion);
    if (scaled && obj && obj->position) {
        q.object = obj;
        q.bodyNode = kBodyNode;
    } else {
        // Unit size at the person's own position.
        q.object = &stand;
        q.bodyNode = OBJ_BONES;
    }
    q.motionId = motion;
    q.mirror = mirror;
    q.frame = float(frame);
    q.facing = facing;
    const uint32_t half = uint32_t(frame < 0 ? 0 : frame) / 2;
    q.points[0] = &scrMotionFramePoint(motion, half).x;
    q.pointCount = 1;
    if (frame & 1) {
        q.points[1] = &scrMotionFramePoint(motion, half + 1).x;
        q.pointCount = 2;
    }
    sysMotionPointToWorld(out, &q);
}
