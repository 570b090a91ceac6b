/*
 * Holds a wanted kick direction to the sector the running motion can play, and bends it toward the
 * ball when foot and ball meet off-centre. Directions are 16-bit and wrap, 65536 being a full
 * turn. The clamp works around a natural direction built from the facing or the run; the bend
 * reads the contact point from BodyPoint, which must be filled beforehand. Bending first and
 * clamping last keeps the result inside the sector.
 */
#include "match/actions/aerial/onetouchdir.h"

#include "match/actions/common/joints.h"
#include "runtime/motion.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"

namespace {

// How a kick motion's natural direction sits against the facing.
enum class Cone : uint8_t { Offset, Free, ThenMoveDir, TwoStage, FromMoveDir };

// Motion 120, with offset 20480 and limit 3072, lets the mirrored foot kick between 17408 and
// 23552 from the facing; the other foot gets the same sector on the opposite side.
struct MotionCone {
    uint16_t motion;
    int32_t offset;   // for the mirrored foot; the other foot takes -offset
    uint16_t limit;
    Cone kind;
};

// Motions not listed kick along the facing.
constexpr MotionCone kCones[] = {
    {72, 32768, 6144, Cone::Offset},   {131, 32768, 6144, Cone::Offset},  {143, 32768, 6144, Cone::Offset},
    {146, 32768, 6144, Cone::Offset},  {170, 32768, 6144, Cone::Offset},  {561, 32768, 6144, Cone::Offset},
    {118, 0, 4608, Cone::Offset},      {140, 0, 4608, Cone::Offset},      {119, 32768, 4096, Cone::Offset},
    {120, 20480, 3072, Cone::Offset},  {121, 6144, 4096, Cone::Offset},   {134, 6144, 4096, Cone::Offset},
    {138, 6144, 4096, Cone::Offset},   {141, 6144, 4096, Cone::Offset},   {158, 6144, 4096, Cone::Offset},
    {161, 6144, 4096, Cone::Offset},   {165, 6144, 4096, Cone::Offset},   {171, 6144, 4096, Cone::Offset},
    {174, 6144, 4096, Cone::Offset},   {177, 6144, 4096, Cone::Offset},   {571, 6144, 4096, Cone::Offset},
    {574, 6144, 4096, Cone::Offset},   {122, 8192, 10240, Cone::Offset},  {123, 8192, 10240, Cone::Offset},
    {135, 8192, 10240, Cone::Offset},  {159, 8192, 10240, Cone::Offset},  {162, 8192, 10240, Cone::Offset},
    {172, 8192, 10240, Cone::Offset},  {175, 8192, 10240, Cone::Offset},  {178, 8192, 10240, Cone::Offset},
    {572, 8192, 10240, Cone::Offset},  {124, 0, 8192, Cone::Offset},      {129, 0, 8192, Cone::Offset},
    {149, 0, 8192, Cone::Offset},      {125, 16384, 3072, Cone::Offset},  {130, 16384, 8192, Cone::Offset},
    {133, 0, 12288, Cone::Offset},     {176, 0, 12288, Cone::Offset},     {136, 0, 8192, Cone::ThenMoveDir},
    {137, -22528, 6144, Cone::Offset}, {139, 13312, 5120, Cone::Offset},  {151, 13312, 5120, Cone::Offset},
    {570, 13312, 5120, Cone::Offset},  {142, 14336, 6144, Cone::Offset},  {144, -4096, 4096, Cone::Offset},
    {152, -4096, 4096, Cone::Offset},  {145, 0, 0, Cone::Free},           {147, 0, 0, Cone::Free},
    {148, 10240, 3072, Cone::Offset},  {150, 10240, 10240, Cone::Offset}, {166, 10240, 10240, Cone::Offset},
    {168, 10240, 10240, Cone::Offset}, {157, 0, 4096, Cone::Offset},      {160, 0, 4096, Cone::Offset},
    {164, 0, 4096, Cone::Offset},      {173, 0, 4096, Cone::Offset},      {573, 0, 4096, Cone::Offset},
    {167, 0, 8192, Cone::Offset},      {169, 0, 8192, Cone::Offset},      {470, 0, 8192, Cone::Offset},
    {576, 0, 8192, Cone::Offset},      {465, 18432, 3072, Cone::Offset},  {575, 8192, 4096, Cone::TwoStage},
    {613, 0, 4608, Cone::FromMoveDir}, {870, 0, 7168, Cone::Offset},
};

const MotionCone* coneOf(uint32_t motion) {
    for (const MotionCone& c : kCones)
        if (c.motion == motion) return &c;
    return nullptr;
}

// Unsigned wrap and the mask take care of negative sums: base 2000 with offset 6144 gives 61392
// for the unmirrored foot. An offset of 32768 comes out the same for both feet.
uint32_t natural(uint32_t base, int32_t offset, uint8_t mirror) {
    return (base + uint32_t(mirror ? offset : -offset)) & 0xFFFFu;
}

}  // namespace

uint16_t actKickDirWithinMotion(int person, uint16_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    const MotionCone* cone = c ? coneOf(c->motionId) : nullptr;
    if (!cone) return p->facing;
    const uint8_t mirror = c->mirror;
    switch (cone->kind) {
    // The row's limit of 0 is not used here; in the clamp it would pin the kick to the facing.
    case Cone::Free:
        return dir;
    case Cone::FromMoveDir:
        return uint16_t(mtAngleApproach(dir, natural(p->moveDir, cone->offset, mirror), cone->limit));
    // Two clamps in turn leave only their overlap. With facing 0 and the mirrored foot the first
    // allows 4096 to 12288 and the second 8192 to 20480, so a wanted 0 becomes 4096 and then 8192.
    case Cone::TwoStage: {
        const uint32_t first = mtAngleApproach(dir, natural(p->facing, cone->offset, mirror), cone->limit);
        return uint16_t(mtAngleApproach(first, natural(p->facing, 14336, mirror), 6144));
    }
    // The run's clamp comes last and wins: with facing 0 and a fast run along 20480, an r of 8192
    // becomes 12288, outside the facing's own limit.
    case Cone::ThenMoveDir: {
        const uint32_t r = mtAngleApproach(dir, p->facing, cone->limit);
        // A fast run cannot kick far across its own line.
        return uint16_t(p->runSpeed > 5120 ? mtAngleApproach(r, p->moveDir, 8192) : r);
    }
    case Cone::Offset:
        break;
    }
    return uint16_t(mtAngleApproach(dir, natural(p->facing, cone->offset, mirror), cone->limit));
}

uint16_t actKickDirToContact(int person, uint16_t dir) {
    const int32_t dx = int32_t(BodyPoint[0] - mtBall->pos[0]);
    const int32_t dz = int32_t(BodyPoint[2] - mtBall->pos[2]);
    if (int64_t(dx) * dx + int64_t(dz) * dz < 1025) return dir;  // met squarely
    // The gap has to be measured before this call, because joint 16 then replaces the contact
    // point in BodyPoint.
    actBoneWorldPos(person, 16);
    // The line is held to within 8192 of dir, not dir to the line; swapped arguments could turn
    // the kick right round.
    const uint32_t line = mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->pos[0], mtBall->pos[2]);
    return uint16_t(mtAngleApproach(line, dir, 8192));
}
