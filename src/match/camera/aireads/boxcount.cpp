#include "match/camera/aireads/boxcount.h"

#include <cstdlib>

#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/reads.h"
#include "match/teamai/runangle.h"

namespace {

constexpr float kConeAimX = 12057.0f;             // the cone aims at the front of the goal area
constexpr uint32_t kConeHalf = 32;                // 1/256 turns
constexpr uint32_t kConeRange2 = 181306224u;      // 13465 squared
constexpr int kOwnGroup = 2;
constexpr int32_t kZoneFrontX = 8217, kZoneHalfZ = 4904, kNearHalfZ = 2856;
constexpr int32_t kFastRun = 5376;
constexpr uint32_t kQuarterTurn = 16384;
constexpr int kFullBox = 3;


}  // namespace

int recOpenLaneCount(int person, int mode, uint8_t* outFlags) {
    const PersonRecord* p = mtPersonAt(person);
    const float s = mtSideSign(p);
    const uint32_t aim = mtAngleTo(p->pos[0], p->pos[2], s * kConeAimX, 0.0f);
    if (mtCountPlayersInCone(person, aim, kConeHalf, kConeRange2, kOwnGroup) == 0) return 0;
    if (outFlags)
        for (int k = 0; k < REC_LANE_FLAGS; k++) outFlags[k] = 0;
    const int first = mtGroupFirstPerson(p->side & 1);
    const PersonRecord* keeper = mtPersonAt(mtGroupFirstPerson((p->side & 1) ^ 1));
    const int32_t pz = int32_t(p->pos[2]);
    int n = 0;
    for (int k = 0; k < REC_LANE_FLAGS; k++) {
        const int i = first + 1 + k;
        const PersonRecord* q = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(q)) continue;
        const int32_t x = int32_t(q->pos[0]), z = int32_t(q->pos[2]);
        if (std::abs(x) < kZoneFrontX || std::abs(z) >= kZoneHalfZ || !(q->pos[0] * s > 0.0f)) continue;
        // On his own half of the width a mate counts only nearer the middle than he is.
        if ((z >= 0) == (pz >= 0) && (std::abs(z) > kNearHalfZ || std::abs(z) > std::abs(pz))) continue;
        if (mode == 1 && q->runSpeed > kFastRun) {
            const uint16_t away = keeper->refDir;
            if (mtAngleDiff(taiChooseRunAngle(i, away), away) < kQuarterTurn) continue;
        }
        n++;
        if (outFlags) outFlags[k] = 1;
    }
    return n;
}

// Every reader takes 0 as nobody to cross to (the winger goes on alone) and
// a higher code as more reason to cross; the opponents in the way are
// weighed by the cross check's own aim, so only the targets are counted.
int recBoxOccupancyCode(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int first = mtGroupFirstPerson(p->side & 1);
    int n = 0;
    for (int i = first + 1; i < first + 11; i++)
        if (i != person && mtPersonIsActive(mtPersonAt(i)) && plInAttackedPenaltyArea(i)) n++;
    return n < kFullBox ? n : kFullBox;
}
