// Breath puffs: a record per person, made at an exhale from the head's
// place and drifting off for 160 clock units, shown as five turning
// camera-facing quads that fade in and out one after another (the renderer
// draws them).
#include "match/camera/breath.h"

#include <cmath>
#include <cstring>

#include "match/camera/replay/replay.h"
#include "match/core/person.h"
#include "match/teamai/environment.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

float brClock;

namespace {

constexpr int kPersons = 23;
constexpr int kHeadNode = 16;
constexpr float kMouth[4] = {50.0f, -10.0f, 0.0f, 1.0f};  // in front of the face, in head space
constexpr float kBreathDir[4] = {5.0f, 0.0f, 0.0f, 0.0f};
constexpr float kUnsampled = 100.0f;
constexpr float kDrift = 0.1f;   // along x, per clock unit
constexpr float kJitter = 0.1f;  // per axis, at most
constexpr float kSpin[BR_PUFFS] = {-0.02f, 0.02f, 0.01f, -0.03f, 0.02f};
constexpr float kTwoPi = 6.2831853f;
// Motion classes (header kind byte / 2) that breathe no puffs: the
// actions that are not standing, walking or running.
constexpr int kQuietClassFirst = 3, kQuietClassLast = 23;
constexpr float kPuffStartGap = 5.0f;  // clock units between one puff and the next
constexpr float kMaxSize = 10.0f;
constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

BreathRecord gPool[kPersons];
bool gUsed[kPersons];

// The puffs' scatter is the effect's own: it must not draw from the
// match's random numbers, or cold weather would play another match.
uint32_t gScatter = 0x2545f491u;
float scatter(float range) {
    gScatter = gScatter * 1664525u + 1013904223u;
    return float(gScatter >> 8) * (1.0f / 16777216.0f) * range;
}

// p x M for a row vector and a row-major 4 x 4 (translation in 12..14).
void transform(const float p[4], const float m[16], float out[4]) {
    for (int c = 0; c < 4; c++) out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + p[3] * m[12 + c];
}
void mul4(const float a[16], const float b[16], float out[16]) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            out[r * 4 + c] = a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
}

// The person's display object and model when they are shown with node data.
ObjModel* shownModel(int person) {
    const MotionCtrl* c = mtPersons[person].motion;
    if (!c || !c->active || !c->object) return nullptr;
    EngineObject* o = c->object;
    if (o->state != OBJ_CREATED || !o->model) return nullptr;
    ObjModel* m = o->model;
    if (!m->curBody[0] || !m->curBody[0]->inst || !m->curBody[0]->inst->nodeMatrices) return nullptr;
    if (m->curBody[0]->inst->nodeCount <= uint32_t(kHeadNode)) return nullptr;
    return m;
}

bool breathes(int person) {
    const MotionCtrl* c = mtPersons[person].motion;
    if (!c->object->visible) return false;
    if (!sysMotionGetData(int(c->motionId))) return false;
    const MotionHeader* h = sysMotionGetHeader(int(c->motionId));
    const int cls = h ? h->kindByte / 2 : 0;
    return cls < kQuietClassFirst || cls > kQuietClassLast;
}

void copy4(float* dst, const float* src) { std::memcpy(dst, src, sizeof(float) * 4); }

}  // namespace

void brSetClock(float t) { brClock = t; }

BreathRecord* brRecord(int person) {
    return person >= 0 && person < kPersons && gUsed[person] ? &gPool[person] : nullptr;
}

int brMouthPoint(int person, float mouth[4], float dir[4]) {
    const ObjModel* m = shownModel(person);
    if (!m) return 0;
    float head[16];
    mul4(m->curBody[0]->inst->nodeMatrices + 16 * kHeadNode, m->world, head);
    transform(kMouth, head, mouth);
    transform(kBreathDir, head, dir);
    return 1;
}

void brCreate(int person) {
    if (person < 0 || person >= kPersons) return;
    float mouth[4], dir[4];
    if (!brMouthPoint(person, mouth, dir)) return;
    BreathRecord& r = gPool[person];
    r = BreathRecord{};
    gUsed[person] = true;
    r.birth = brClock;
    r.sampleAge = kUnsampled;
    copy4(r.mouthAtBirth, mouth);
    copy4(r.exhalePoint, mouth);
    copy4(r.startPoint, mouth);
    copy4(r.position, mouth);
    for (int k = 0; k < BR_PUFFS; k++) {
        for (int a = 0; a < 3; a++) r.puffOffset[k][a] = dir[a] * float(BR_PUFFS - k) * 0.2f + scatter(kJitter);
        r.puffAngle[k] = scatter(kTwoPi);
    }
}

void brUpdate(int person) {
    BreathRecord* r = brRecord(person);
    if (!r) return;
    const float age = brClock - r->birth;
    if (age < 0.0f || age > BR_LIFE) {
        gUsed[person] = false;
        return;
    }
    float mouth[4], dir[4];
    const bool seen = brMouthPoint(person, mouth, dir) != 0;
    if (age < BR_SAMPLE_AGE) {
        if (seen) {
            copy4(r->startPoint, mouth);
            copy4(r->position, mouth);
        }
    } else {
        if (age < r->sampleAge && seen) {
            copy4(r->exhalePoint, mouth);
            r->sampleAge = age;
        }
        // The breath eases out from the mouth: a geometric run that nears
        // the whole way as the record ages.
        const float f = (0.95f - std::pow(0.95f, age - BR_SAMPLE_AGE + 1.0f)) * 19.999996f / r->sampleAge;
        for (int a = 0; a < 4; a++) r->position[a] = (r->exhalePoint[a] - r->mouthAtBirth[a]) * f + r->startPoint[a];
    }
    r->position[0] += kDrift * age;
}

void brUpdateAll() {
    if (!taiIsVeryCold()) return;
    for (int i = 0; i < kPersons; i++) {
        if (!shownModel(i)) continue;
        if (!gUsed[i] && breathes(i)) brCreate(i);
        brUpdate(i);
    }
}

float brPuffAlpha(float age, int k) {
    const float t = age - kPuffStartGap * float(k);
    return t < 20.0f ? 2.0f * t : 80.0f - 2.0f * t;
}
float brPuffSize(float alpha) { return std::fmin((alpha + 5.0f) * 0.5f, kMaxSize); }
float brPuffSpread(float age) { return (1.0f - std::pow(0.995f, age + 1.0f)) * 200.0002f; }

int brPuffQuads(int person, BrQuad out[BR_PUFFS]) {
    const BreathRecord* r = brRecord(person);
    if (!r || !shownModel(person) || !mtPersons[person].motion->object->visible) return 0;
    const float age = brClock - r->birth;
    const float spread = brPuffSpread(age);
    int n = 0;
    for (int k = 0; k < BR_PUFFS; k++) {
        const float alpha = brPuffAlpha(age, k);
        if (alpha < 0.0f) continue;
        BrQuad& q = out[n++];
        q.alpha = uint8_t(int32_t(alpha));
        q.size = brPuffSize(alpha);
        for (int a = 0; a < 3; a++) q.centre[a] = r->position[a] + spread * r->puffOffset[k][a];
        // The quads face the camera without a roll of their own: the puff's
        // turn goes into its texture coordinates about the centre.
        const float turn = age * kSpin[k] + r->puffAngle[k];
        const float cs = std::cos(turn), sn = std::sin(turn);
        for (int v = 0; v < 4; v++) {
            const float u = kUv[v][0] - 0.5f, w = kUv[v][1] - 0.5f;
            q.uv[v][0] = 0.5f + u * cs - w * sn;
            q.uv[v][1] = 0.5f + u * sn + w * cs;
        }
    }
    return n;
}

void brFreeAll() {
    for (bool& u : gUsed) u = false;
    gScatter = 0x2545f491u;
}
