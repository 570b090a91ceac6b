#include "runtime/objdraw.h"

#include <cmath>
#include <cstring>

#include "render/modeldraw.h"
#include "runtime/object.h"

namespace {

void mul4(const float a[16], const float b[16], float o[16]) {
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    std::memcpy(o, r, sizeof r);
}

void rotY(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
void rotX(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
void rotZ(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}

// Rotation matrix of a unit quaternion (x, y, z, w), row vectors.
void quatMatrix(const float q[4], float m[16]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[16] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
                         2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
                         2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
                         0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}

void drawModel(ObjModel* m) {
    if (m->preDraw) m->preDraw(m->preArg);
    float mat[16];
    if (m->partCount == 0) {
        for (int i = 0; i < m->skinnedCount; i++) {
            ObjSkinned& s = m->skinned[i];
            if (!s.shown || !s.file) continue;
            mul4(s.attach ? s.attach : m->base, m->world, mat);
            grModelDrawFresh(s.file, s.inst, mat);
        }
        for (int i = 0; i < m->meshCount; i++) {
            ObjMesh& e = m->meshes[i];
            if (!e.shown || !e.file) continue;
            mul4(e.parent ? e.parent : m->base, m->world, mat);
            grModelDrawFresh(e.file, e.inst, mat);
        }
    } else if (m->curBody[0] && m->curBody[0]->file) {
        grModelDrawFresh(m->curBody[0]->file, m->curBody[0]->inst, m->world);
    }
    if (m->postDraw) m->postDraw(m->postArg);
}

}  // namespace

void objModelUpdateWorld(ObjModel* m) {
    float r[16];
    if (m->rotationMode) {
        quatMatrix(m->quat, r);
    } else {
        rotY(m->rot[1], r);
        if (m->rot[0] != 0.0f || m->rot[2] != 0.0f) {
            float x[16], z[16];
            rotX(m->rot[0], x);
            rotZ(m->rot[2], z);
            mul4(r, x, r);
            mul4(r, z, r);
        }
    }
    std::memcpy(m->world, r, sizeof r);
    m->world[12] = m->pos[0];
    m->world[13] = m->pos[1];
    m->world[14] = m->pos[2];
    m->world[15] = 1.0f;
}

void objModelDrawList(int list) {
    for (ObjModel* m = objModelListHead(list); m; m = m->next)
        if (m->drawn) drawModel(m);
}

void objUpdateModelLists() {
    if (!objGetSceneUpdate()) return;
    for (int list = 0; list < 3; list++)
        for (ObjModel* m = objModelListHead(list); m; m = m->next)
            if (m->drawn) objModelUpdateWorld(m);
}

void objDrawShadows() {
    if (!objGetSceneActive()) return;
    grCullOverrideSet(0, 0);
    objModelDrawList(0);
}

void objDrawScene() {
    if (!objGetSceneActive()) return;
    grCullOverrideSet(0, 0);
    objModelDrawList(1);
    objModelDrawList(2);
}
