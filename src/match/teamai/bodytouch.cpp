/*
 * Decides whether two bodies meet by measuring chosen body parts against each other, with a
 * separate part set for the toucher and the touched, both picked by the mode. The touched person's
 * points are fetched once into a table; then each part of the toucher is compared with them, and
 * the first pair close enough ends the search with 1. Distance is taken across the ground, and
 * height counts as well unless the toucher's part is 0 or 11.
 */
#include "match/core/reads.h"
#include "match/teamai/bodytouch.h"

#include <cstdint>

#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

namespace {

constexpr int kParts = 23;
constexpr int64_t kTrunkReach2 = 4356;  // parts 0 and 11: 66 units across the ground
constexpr int64_t kLimbReach2 = 1024;   // any other part: 32 units
constexpr int32_t kLimbHeightGap = 31;

// A set of body parts 0..22 as bits.
constexpr uint32_t bit(int n) { return 1u << n; }
// Both ends are included: range(13, 22) sets ten bits, and range(0, 22) sets the 23 of kAll.
constexpr uint32_t range(int lo, int hi) {
    uint32_t m = 0;
    for (int i = lo; i <= hi; ++i) m |= bit(i);
    return m;
}
constexpr uint32_t kAll = range(0, kParts - 1);


uint32_t toucherParts(const PersonRecord* p, int mode) {
    switch (mode) {
    case 0: {
        // A foot leads by the mirror: part 4 on a mirrored motion, 9 on a plain one.
        uint32_t m = kAll & ~(bit(14) | bit(16) | bit(17) | bit(19) | bit(21) | bit(22));
        m &= ~(mtMotionMirrored(p) ? bit(9) : bit(4));
        return m;
    }
    case 1: return bit(4) | bit(9);
    case 2: return bit(0) | bit(11) | range(13, 22);
    case 3:
    case 4: return kAll & ~(bit(12) | bit(16) | bit(21));
    case 5: return mtMotionMirrored(p) ? bit(4) | bit(5) : bit(9) | bit(10);
    default: return kAll;
    }
}

// A mode without a case here, 0 and 1 among them, tests the touched person's parts 4 and 9 alone.
uint32_t touchedParts(int mode) {
    switch (mode) {
    case 2: return bit(0) | bit(11) | range(13, 22);
    case 3: return kAll & ~(bit(4) | bit(9) | bit(12) | bit(16) | bit(21));
    case 4: return bit(0) | range(11, 22);
    case 5: return bit(4) | bit(5) | bit(9) | bit(10);
    default: return bit(4) | bit(9);
    }
}

struct Point {
    int32_t x, y, z;
};

Point partPoint(int person, int part) {
    float f[3];
    taiGetBodyPartPoint(person, part, f);
    return {int32_t(f[0]), int32_t(f[1]), int32_t(f[2])};
}

}  // namespace

int taiBodyPartsTouch(int p, int q, int mode) {
    const PersonRecord* P = mtPerson(uint32_t(p));
    const PersonRecord* Q = mtPerson(uint32_t(q));
    const uint32_t mine = toucherParts(P, mode), theirs = touchedParts(mode);
    // In mode 0 only the parts below the stature's knee line reach (y grows
    // downwards, so lower means greater).
    const int32_t lowLine = (-148 - mtBodySizeAbility(mtPersonSquad(P))) * 160 / 183;
    // Entries are filled just for the parts in theirs, so the inner loop must test the same bit
    // before it reads qp[j].
    Point qp[kParts];
    for (int j = 0; j < kParts; ++j)
        if (theirs & bit(j)) qp[j] = partPoint(Q->index, j);
    for (int i = 0; i < kParts; ++i) {
        if (!(mine & bit(i))) continue;
        const Point a = partPoint(P->index, i);
        // With a body size of 35 the line is -183 * 160 / 183 = -160: a part at y -100 passes, one
        // at -170 is dropped.
        if (mode == 0 && !(a.y > lowLine)) continue;
        const bool trunk = i == 0 || i == 11;
        for (int j = 0; j < kParts; ++j) {
            if (!(theirs & bit(j))) continue;
            const Point& b = qp[j];
            const int64_t dx = int64_t(a.x) - b.x, dz = int64_t(a.z) - b.z;
            const int64_t d2 = dx * dx + dz * dz;
            // The reach follows the toucher's part, not the touched one's, so swapping p and q can
            // change the answer.
            if (trunk) {
                if (d2 <= kTrunkReach2) return 1;
            } else {
                const int32_t dy = a.y - b.y;
                if (dy <= kLimbHeightGap && dy >= -kLimbHeightGap && d2 <= kLimbReach2) return 1;
            }
        }
    }
    return 0;
}
