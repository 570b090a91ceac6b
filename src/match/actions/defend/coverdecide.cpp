/*
 * Answers the distance and run-style questions of the close-down and cover states from the person,
 * the ball and the level. The two guarded-run tests read the slowKind chosen earlier and loosen
 * their limits once it is guarded, so the choice doesn't flip near a threshold. Most results are
 * plain return values, but st22CoverDistance can also set challengeOpp, and st23CoverKickLine can
 * rewrite the ball's shared meet point, which its caller must fill first and read back afterwards.
 */
#include "match/actions/defend/coverdecide.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/defend/chasedecide.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/actions/common/ballmeet.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/chasecalls.h"  // taiIsSideLeadPerson
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr float GOAL_X = 13465.0f;
constexpr uint32_t WHOLE_PITCH = 13465u * 13465u - 1;  // the cone's range: anywhere
constexpr int GUARD_ROLE = 5;
float ownGoalX(const PersonRecord* p) { return -GOAL_X * float(mtSideDir(p)); }
int64_t distInt(float x0, float z0, float x1, float z1) {
    return int64_t(std::sqrt(double(mtDistSqWhole(x0, z0, x1, z1))));
}

// Two or more opponents in the cone from the person toward his own goal.
bool coneCrowded(const PersonRecord* p) {
    const uint32_t toGoal = mtAngleTo(p->pos[0], p->pos[2], ownGoalX(p), 0.0f);
    // The cone opens by 1 for every 1024 the ball is off the centre line: at z 4096 the half-width
    // is 28.
    const uint32_t half = uint32_t(std::abs(int32_t(mtBall->pos[2]))) / 1024 + 24;
    return mtCountPlayersInCone(p->index, toGoal, half, WHOLE_PITCH, 2) >= 2;
}

// Indexed by level 0 to 5: higher levels come closer before they stop.
constexpr int32_t kHoldLevel[6] = {1024, 224, 160, 128, 96, 96};
constexpr int32_t PAD_HOLD = 96;
constexpr int32_t MIN_HOLD = 80;

}  // namespace

// The tests run from certain to doubtful and the first match answers, so their order matters: the
// later angle limits count only for distances the earlier ones let through.
int st22NeedsGuardedRun(int person, uint32_t aim, uint32_t ma, int32_t md) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const uint16_t m = p->motion ? p->motion->motionId : 0;
    if (m == 693 || m == 697) return 1;
    if (p->runSpeed > mtTiredSpeed(p, 6400) && md < 384 && mtAngleDiffAbs(mtAngleTo(b.meetX, b.meetZ, b.pos[0], b.pos[2]), ma) > 22)
        return 1;
    // Someone already guarded stays in the test beyond 384 and needs only 80 instead of 120
    // further down.
    const bool guarded = p->slowKind == 4 || p->slowKind == 5;
    if (mtAngleDiffAbs(aim, ma) < 33 || (!guarded && md > 384)) return 0;
    if (!BallHolder && ballOnGround() && md > 288 && p->actByteA == 2)
        return 0;
    if (md < 256) {
        if (((!BallHolder || b.speed < 5120) && mtAngleDiffAbs(ma, b.dir) > 47) || mtAngleDiffAbs(p->moveDir, ma) > 31) return 1;
    }
    if (md > 1024) return 0;
    // Higher levels drop the guarded run sooner unless the way to goal is crowded: at level 3 this
    // applies from 880 up to 1024.
    if (md > 1024 - 48 * mtLevelTo5() && !coneCrowded(p)) return 0;
    if (md < 384 && mtAngleDiffAbs(ma, p->facing) >= 64) return 1;
    // The ball's line to the own goal turned toward the reverse of the
    // clearing direction by at most the person's distance off the centre line.
    const uint32_t line = mtAngleTo(b.pos[0], b.pos[2], ownGoalX(p), 0.0f);
    const uint32_t t = mtAngleApproach((p->refDir + 0x8000u) & 0xFFFFu, line, uint32_t(std::abs(int32_t(p->pos[2]))));
    uint32_t u = mtAngleDiffAbs(aim, t);
    // A marked challenge takes 24 off the angle, so 130 counts as 106 and no longer passes the 120
    // limit.
    if (p->challengeOpp) u = u < 24 ? 0 : u - 24;
    if (u >= 120) return 1;
    if (guarded && u >= 80) return 1;
    if (u >= 112 && b.predX[0] * float(mtSideDir(p)) > -8729.0f) return 1;
    if (ballZone >= 3 && u >= 96) return 1;
    return 0;
}

int32_t st22HoldDistance(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    int l = mtLevelTo5();
    // controlByte 2 is treated as level 2 at least, so it never gets the long holds of levels 0
    // and 1.
    if (p->controlByte == 2 && l < 2) l = 2;
    const int32_t e = int32_t(std::sqrt(double(p->ownGoalDist2)));
    int32_t h;
    if (!taiIsSideLeadPerson(person)) {
        if (e < 4608) return p->controlByte == 0 ? PAD_HOLD : kHoldLevel[l];
        // Far from goal the level plays no part: 6400 away with skill 40 gives 50 + 48 = 98.
        h = e / 128 + (64 - int32_t(p->aiSkill)) * 2;
    } else {
        if ((!BallHolder && p->stateTimer == 0) || KeeperLastMan[p->side & 1]) return MIN_HOLD;
        // For the side's lead person skill shortens the hold and distance from goal lengthens it.
        // At level 1, skill 40 and 6400 from goal it is 224 - 80 + 25 = 169; at level 5 the sum is
        // 41 and the floor of 80 applies.
        h = kHoldLevel[l] - 2 * int32_t(p->aiSkill) + e / 256;
    }
    return h < MIN_HOLD ? MIN_HOLD : h;
}

int32_t st22CoverDistance(int person, uint32_t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const uint8_t on = taiSideActivePair[(p->side ^ 1) & 1][0];
    const int oi = on == 255 ? 1 : on % 23;
    const PersonRecord* o = mtPerson(uint32_t(oi));
    const bool closing = p->actionState == ACT_22_CLOSE_DOWN;
    int32_t d = st22CutOffDistance(person, oi, closing ? 72 : 80);
    if (!BallHolder) {
        // For a free ball the gap shrinks by the opponent's way to the meet point, less 512 when
        // it is longer than that. With 1500 to run, 988 comes off: 1600 leaves 612, 1100 is raised
        // to 256, and 900 falls back to 512.
        int32_t x = int32_t(distInt(o->pos[0], o->pos[2], b.meetX, b.meetZ));
        if (x > 512) x -= 512;
        d = d > x ? d - x : 512;
        if (d < 256) d = 256;
    }
    // r is the distance to the pass target when his side lacks the ball and a pass is under way,
    // otherwise to the ball.
    const int32_t r = taiTeamLacksBall(person) && b.touchKind == 1 && actBallPredFramesCapped() > 1
                          ? int32_t(distInt(p->pos[0], p->pos[2], float(PassTarget[0]), float(PassTarget[1])))
                          : int32_t(p->ballDist);
    const bool back = p->fieldZone >= 4;  // the deep roles keep tighter
    auto atLeast = [&d](int32_t v) { if (d < v) d = v; };
    auto atMost = [&d](int32_t v) { if (d > v) d = v; };
    switch (p->actByteA) {
    case 1: atLeast(512); break;
    case 5:
    case 9:
        atLeast(640);
        atLeast(r);
        break;
    case 6:
        atLeast(512);
        atMost(closing ? (back ? 1536 : 3072) : 4096);
        break;
    case 7:
        atLeast(256);
        atMost(closing ? (back ? 1024 : 2048) : 4096);
        break;
    case 8:
        // A side effect: asking for the distance in style 8 also marks the challenge that
        // st22TryEngage and st22NeedsGuardedRun read.
        p->challengeOpp = 1;
        atMost(closing ? r : 4096);
        if (d > 80) d -= 80;
        atLeast(mtAngleDiffAbs(o->oppGoalDir, o->angleTo[person]) > 16 ? 384 : 256);
        break;
    default: atMost(3072); break;
    }
    // These two come after the style limits and overrule them: with r 100 the minimum of 512 in
    // style 1 drops to 356. With a held ball and r 2000, a gap of 1000 rises to 1488.
    atMost(r + 256);
    if (BallHolder) atLeast(r - 512);
    return d;
}

int st23CoverKickLine(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Persons 1 to 11 for an odd side, 12 to 22 for an even one; the first kicker found in step
    // 129 or 130 decides.
    const int first = (p->side & 1) ? 1 : 12;  // the other side's eleven
    const PersonRecord* k = nullptr;
    for (int i = first; i < first + 11; ++i) {
        const PersonRecord* q = &mtPersons[i];
        if (q->actionState == ACT_5_KICK && (q->actionStep == 129 || q->actionStep == 130)) {
            k = q;
            break;
        }
    }
    if (!k) return 0;
    const float px = k->pos[0] + float(mtCosMul(k->wantDir, 2048));
    const float pz = k->pos[2] + float(mtNegSinMul(k->wantDir, 2048));
    const float gx = ownGoalX(p);
    BallRecord& b = *mtBall;
    // The meet point moves only if the spot 2048 along the kick is strictly nearer the own goal,
    // so the change can only draw the cover deeper. On 0 it is untouched.
    if (distInt(b.meetX, b.meetZ, gx, 0.0f) <= distInt(px, pz, gx, 0.0f)) return 0;
    b.meetX = px;
    b.meetZ = pz;
    return 1;
}

int st23NeedsGuardedRun(int person, int32_t md, uint32_t q) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (md < 320) return 1;
    if (!BallHolder && mtAngleDiffAbs(p->angleToBall, b.dir) >= 104 && b.speed > 12288 &&
        mtDistSqWhole(p->pos[0], p->pos[2], b.predX[0], b.predZ[0]) < 1024 * 1024)
        return 1;
    if (q >= 120) return 1;
    if (md < 512 && q >= 112) return 1;
    // Keeps a guarded run going a little longer than it takes to start one: q 106 at distance 540
    // continues it but would not begin it.
    if (p->slowKind == 4 && q >= 104 && md < 576) return 1;
    // In zone 5 a smaller angle is enough if he moves away from refDir while still facing near it.
    if (p->fieldZone == GUARD_ROLE && md < 576 && q >= 80 && mtAngleDiffAbs(p->facing, p->refDir) < 64 &&
        mtAngleDiffAbs(p->moveDir, p->refDir) > 64)
        return 1;
    return 0;
}
