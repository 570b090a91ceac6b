// The angle a node of a person's body points along, read from the pose of
// the motion frame his controller is at.
#include "match/camera/aireads/bodyangle.h"

#include <cmath>

#include "match/actions/common/joints.h"
#include "match/camera/replay/replay.h"
#include "match/core/person.h"

int plBodyAngleNodeAsked = -1;

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

uint32_t plBodyAngle(int person, int node) {
    plBodyAngleNodeAsked = node;
    const PersonRecord* p = mtPerson(uint32_t(person));
    float m[16];
    if (!actPosedJointMatrix(person, node, m)) return p->facing;
    // The generated skeleton's nodes rest unturned, the body's forward along
    // +z. The axis read is the one lying along -x at rest (the node's x row
    // turned back), so a node at rest answers the facing and a node turned
    // by a about the vertical answers facing + a.
    const float x = -m[0], z = -m[2];
    if (x == 0.0f && z == 0.0f) return p->facing;
    const double a = std::atan2(double(-z), double(-x)) * 32768.0 / kPi;
    const uint32_t turn = uint32_t(int32_t(a)) & 0xFFFFu;
    return rpShowing ? turn : (turn + p->facing) & 0xFFFFu;
}
