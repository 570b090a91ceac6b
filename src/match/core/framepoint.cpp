#include "match/core/framepoint.h"

#include "match/control/control.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/object.h"

float BodyPoint[3];

namespace {

const EngineObject* objectOf(const PersonRecord* p) { return p ? mtMotionCtrlObject(p->motion) : nullptr; }

// A person not yet bound to an engine object is measured as one standing at
// the person's own position (where a bound object's position points) at
// unit scale.
struct Unbound {
    EngineObject obj{};
    explicit Unbound(const PersonRecord* p) {
        obj.position = const_cast<float*>(p->pos);
        for (auto& b : obj.boneScales) b[0] = b[1] = b[2] = b[3] = 0.125f;
    }
};

// One table entry per two motion frames; an odd frame with room after it
// averages the two entries around it.
void contactPoint(float out[3], const PersonRecord* p, int id, int frame, uint16_t facing, uint8_t mirror) {
    MotionPointQuery q{};
    q.object = objectOf(p);
    Unbound stand(p);
    if (!q.object && p) q.object = &stand.obj;
    q.motionId = MotionId(id);
    q.mirror = mirror;
    q.frame = float(frame);
    q.facing = facing;
    q.points[0] = motFramePoint(id, frame / 2, &q.bodyNode);
    q.pointCount = 1;
    if (frame + 2 < sysMotionLength(id) && (frame & 1)) {
        uint8_t node2 = 0;
        q.points[1] = motFramePoint(id, frame / 2 + 1, &node2);
        q.pointCount = 2;
    }
    sysMotionPointToWorld(out, &q);
}

}  // namespace

void mtMotionContactPoint(const PersonRecord* p, int motionId, int frame, uint16_t facing, uint8_t mirror) {
    contactPoint(BodyPoint, p, motionId, frame, facing, mirror);
}

void mtMotionContactPointAt(const PersonRecord* p, int motionId, float frame, uint16_t facing, uint8_t mirror) {
    const int t = int(frame * 10.0f) % 10;
    float p0[3];
    contactPoint(p0, p, motionId, int(frame), facing, mirror);
    if (t == 0) {
        for (int i = 0; i < 3; i++) BodyPoint[i] = p0[i];
        return;
    }
    // Linear in tenths between this frame's point and the next step's.
    float p1[3];
    contactPoint(p1, p, motionId, int(frame + sysMotionBankPtr->baseFrameStep), facing, mirror);
    for (int i = 0; i < 3; i++) BodyPoint[i] = p0[i] + (p1[i] - p0[i]) * float(t) * 0.1f;
}

void mtMotionStepSpeed(const PersonRecord* p, int motionId, uint8_t frame) {
    uint8_t node = 0;
    const int16_t* e1 = motFramePoint(motionId, frame / 2, &node);
    float y = e1[1];
    if ((frame & 1) && frame + 2 < sysMotionLength(motionId)) {
        uint8_t node2 = 0;
        const int16_t* e2 = motFramePoint(motionId, frame / 2 + 1, &node2);
        y = (float(e1[1]) + float(e2[1])) * 0.5f;
    }
    const EngineObject* obj = objectOf(p);
    const float scale = obj && node < OBJ_BONES ? obj->boneScales[node][3] : 0.125f;
    BodyPoint[1] = y * scale * 8.0f;
}
