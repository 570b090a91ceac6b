/*
 * Ranks the 29 fixed camera points around a person and picks one that can film him. An
 * ovlCamPointsBy function gives each point a key from the person's place, and sometimes his
 * facing, and sorts the indexes into a list. scrCamPickPoint walks that list and returns the first
 * point that passes its tests, or 29. Person positions are read from mtPersons at the moment of
 * the call, so an ordering made before he moves may no longer match. The pick also depends on
 * SceneShot, whose current point it avoids.
 */
#include "match/scenes/camera/campoints.h"

#include <cmath>
#include <cstdlib>

#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/camera/shots.h"

// The index is the point's number, and the switches below name points by it, so entries can't be
// moved without changing them. Points 0 and 2 hold the same place and sort side by side, but 0 is
// refused as unusable.
const CamPoint CameraPointTable[CAM_POINTS] = {
    {0, -3584, 16640},      {0, -5888, 16640},      {0, -3584, 16640},      {-10240, -3584, 16640},
    {10240, -3584, 16640},  {-9344, -360, 9984},    {0, -358, 10240},       {9344, -360, 9984},
    {-4480, -360, 9856},    {4480, -360, 9856},     {-19968, -4864, 0},     {-14976, -360, -5120},
    {-14976, -358, 2176},   {-14976, -360, 5120},   {19968, -4864, 0},      {14976, -360, -5120},
    {14976, -358, 2176},    {14976, -360, 5120},    {0, -3584, -16640},     {-9344, -360, -9984},
    {0, -358, -10240},      {9344, -360, -9984},    {-9984, -160, 9216},    {9984, -160, 9216},
    {-9984, -160, -9216},   {9984, -160, -9216},    {-14976, -896, 0},      {14976, -896, 0},
    {-1792, -360, 9984},
};

namespace {

// The person's place as the point tests read it: whole units.
int32_t px(int person) { return int32_t(mtPersons[person % MT_PERSONS].pos[0]); }
int32_t pz(int person) { return int32_t(mtPersons[person % MT_PERSONS].pos[2]); }

// A stable insertion sort of the 29 indexes by key.
void sortByKey(const int64_t key[CAM_POINTS], uint8_t out[CAM_POINTS]) {
    for (int i = 0; i < CAM_POINTS; i++) out[i] = uint8_t(i);
    // The strict comparison stops at an equal key, which keeps ties in table order.
    for (int i = 1; i < CAM_POINTS; i++) {
        const uint8_t v = out[i];
        int j = i;
        for (; j > 0 && key[out[j - 1]] > key[v]; j--) out[j] = out[j - 1];
        out[j] = v;
    }
}

// A filter other than 1 or 2 lets every point through.
int filterPasses(int point, int filter) {
    if (filter == 1) return scrCamPointIsWide(point);
    if (filter == 2) return !scrCamPointIsWide(point);
    return 1;
}

}  // namespace

// Out-of-range numbers, CAM_POINT_NONE among them, also give 0, so 0 alone doesn't prove a close
// point.
int scrCamPointIsWide(int point) {
    switch (point) {
    case 0: case 1: case 2: case 3: case 4: case 10: case 14: case 18: case 26: case 27:
        return 1;
    default:
        return 0;
    }
}

int scrCamPointUsable(int person, int point) {
    if (point < 0 || point >= CAM_POINTS) return 0;
    const int32_t x = px(person), z = pz(person);
    const int32_t ax = std::abs(x), az = std::abs(z);
    const int32_t qx = CameraPointTable[point].x, qz = CameraPointTable[point].z;
    // Signs of the products only: their size can pass 32 bits.
    const int64_t zz = int64_t(qz) * z, xx = int64_t(qx) * x;
    switch (point) {
    case 2: case 18:
        // Refuses a person far out on the point's own side: at z 7000, point 2 (z 16640) fails
        // while point 18 (z -16640) passes if x allows.
        return !(az > 6681 && zz > 0) && ax <= 13977;
    case 3: case 4:
        return !(az > 6681 && zz > 0) && ax <= 11417;
    case 5: case 6: case 7: case 8: case 9: case 19: case 20: case 21: case 28:
        return az <= 8217 || zz <= 0;
    case 10: case 14:
        return ax <= 12057 || xx <= 0;
    case 11: case 12: case 13: case 15: case 16: case 17:
        // The point must lie in the person's half by z; a person at z 0 passes this for all six.
        return zz >= 0 && ax <= 13977;
    case 26: case 27:
        // Refused only when he is both beyond 11545 in x and within 5160 of the middle in z.
        return ax <= 11545 || az >= 5160;
    default:
        return 0;  // 0, 1 and 22 to 25 are never chosen
    }
}

uint8_t scrCamQuadrant(int person) {
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    return uint8_t((p.pos[0] < 0.0f ? 1 : 0) | (p.pos[2] < 0.0f ? 2 : 0));
}

uint32_t ovlCamPointHeading(int person, int point) {
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    const CamPoint& q = CameraPointTable[point % CAM_POINTS];
    return mtAngleTo(p.pos[0], p.pos[2], float(q.x), float(q.z)) & 0xffff;
}

// The subtraction wraps at 16 bits: heading 1000 less facing 64000 gives 2536, not -63000.
int16_t ovlCamPointBearing(int person, int point) {
    return int16_t(uint16_t(ovlCamPointHeading(person, point) - mtPersons[person % MT_PERSONS].facing));
}

int32_t ovlCamPointDistance(int person, int point) {
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    const CamPoint& q = CameraPointTable[point % CAM_POINTS];
    const float dx = float(q.x) - p.pos[0], dz = float(q.z) - p.pos[2];
    return int32_t(std::sqrt(dx * dx + dz * dz));
}

// The key is the plain gap between two unsigned values, not the way round the circle: for a wanted
// 0, a point at 300 gets 300 and one at 65000 gets 65000.
void ovlCamPointsByBearing(int person, uint16_t bearing, uint8_t out[CAM_POINTS]) {
    int64_t key[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++)
        key[i] = std::llabs(int64_t(bearing) - int64_t(uint16_t(ovlCamPointBearing(person, i))));
    sortByKey(key, out);
}

void ovlCamPointsByHeading(int person, uint16_t heading, uint8_t out[CAM_POINTS]) {
    int64_t key[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++)
        key[i] = std::llabs(int64_t(heading) - int64_t(ovlCamPointHeading(person, i)));
    sortByKey(key, out);
}

void ovlCamPointsByDistance(int person, uint8_t out[CAM_POINTS]) {
    int64_t key[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++) key[i] = ovlCamPointDistance(person, i);
    sortByKey(key, out);
}

int scrCamPickPoint(int person, const uint8_t order[CAM_POINTS], int filter) {
    const PersonRecord& p = mtPersons[person % MT_PERSONS];
    const bool turnRule = person == SceneShot.focus;
    int16_t reference = 0;
    if (turnRule) {
        float eye[3];
        camGetFrameEye(eye);
        reference = int16_t(uint16_t(mtAngleTo(p.pos[0], p.pos[2], eye[0], eye[2]) - p.facing));
    }
    // The walks ask for 8192, 6144, 4096, 2048 and 0; even the last needs a turn above 0.
    for (int32_t required = 8192;; required -= 2048) {
        for (int i = 0; i < CAM_POINTS; i++) {
            const int point = order[i];
            if (point >= CAM_POINTS || point == SceneShot.point || !scrCamPointUsable(person, point)) continue;
            if (turnRule) {
                // The view must swing by more than the required turn.
                const uint32_t turn =
                    mtAngleDiff(uint16_t(ovlCamPointBearing(person, point)), uint16_t(reference));
                if (int32_t(turn) <= required) continue;
            }
            if (filterPasses(point, filter)) return point;
        }
        // Without the turn rule a second walk would test the same things again, so one is enough.
        if (!turnRule || required <= 0) return CAM_POINT_NONE;
    }
}
