// A display object for one person whose every joint comes from its bind
// matrix, so a test can put each body point where it wants it on the pitch.
#pragma once
#include <cmath>
#include <cstring>

#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

struct BindBody {
    static constexpr int kJoints = 24;
    float bind[16 * kJoints]{};
    ModelShared shared{};
    MeshInstance inst{};
    ObjPart part{};
    ObjModel model{};
    EngineObject obj{};
    const PersonRecord* who = nullptr;
    EngineObject* before = nullptr;

    // Every joint parked far overhead until put somewhere.
    void attach(PersonRecord* p) {
        who = p;
        shared.matrices = bind;
        shared.nodeCount = kJoints;
        inst.shared = &shared;
        inst.nodeCount = 0;  // nothing posed
        part.inst = &inst;
        model.curBody[0] = &part;
        obj.state = OBJ_SETUP;
        obj.model = &model;
        // Stored x 0.125 as a real object's are (the bind matrices carry the 8),
        // so the motion's own points come out at the body's scale too.
        for (auto& s : obj.boneScales)
            for (float& f : s) f = 0.125f;
        // The object's world matrix: the person's facing and position, as the model matrix.
        const float a = angle();
        const float c = std::cos(a), s = std::sin(a);
        const float w[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, -p->pos[0] / 5, p->pos[1] / 5, p->pos[2] / 5, 1};
        std::memcpy(model.world, w, sizeof w);
        before = p->motion->object;
        p->motion->object = &obj;
        for (int j = 0; j < kJoints; ++j) joint(j, p->pos[0], -3000.0f, p->pos[2]);
    }
    // Joint j at the pitch point (x, y, z), for the person's present facing and position.
    void joint(int j, float x, float y, float z) {
        const float a = angle();
        const float c = std::cos(a), s = std::sin(a);
        const float mx = -(x - who->pos[0]) / 5, my = (y - who->pos[1]) / 5, mz = (z - who->pos[2]) / 5;
        float* m = bind + 16 * j;
        std::memset(m, 0, 64);
        for (int i = 0; i < 3; ++i) m[i * 5] = 8.0f;
        m[15] = 1.0f;
        m[12] = 8.0f * (c * mx - s * mz);
        m[13] = 8.0f * my;
        m[14] = 8.0f * (s * mx + c * mz);
    }
    // The person's own object back.
    void detach(PersonRecord* p) { p->motion->object = before; }
    float angle() const {
        return -float(int16_t(uint16_t(who->facing + 16384))) * 2.0f * 3.14159265358979f / 65536.0f;
    }
};
