// A receiver's shoulder contact with the nearest opponent as he runs on.
#include "match/teamai/shouldercontact.h"

#include "match/actions/common/joints.h"
#include "match/actions/fall/knockdown.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/setpiece/nearest.h"
#include "runtime/object.h"

namespace {

constexpr float kTouchSq = 2704.0f;  // 52 units: the two bodies meet
constexpr uint8_t kNoPerson = 255;
// The feet of the receiver and of the opponent, tried in this order.
constexpr int kFootPairs[4][2] = {{13, 12}, {13, 13}, {12, 12}, {12, 13}};

bool posed(int person) {
    const EngineObject* o = mtMotionCtrlObject(mtPerson(uint32_t(person))->motion);
    return o && o->state == OBJ_SETUP;
}

float distSq(const float a[3], const float b[3]) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

int taiTryShoulderContact(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int other = (p->side & 1) ^ 1;
    spPickNearestPairToPerson(other, p->index, 1);
    const uint8_t n = SideNearestPair[other][0];
    if (n == kNoPerson) return 0;
    // Without a posed body there are no feet to meet.
    if (!posed(p->index) || !posed(n)) return 0;
    for (const auto& pair : kFootPairs) {
        actBoneWorldPos(p->index, pair[0]);
        const float own[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
        actBoneWorldPos(n, pair[1]);
        if (distSq(own, BodyPoint) <= kTouchSq) {
            actKnockDown(p->index, n, 0);
            return 1;
        }
    }
    return 0;
}
