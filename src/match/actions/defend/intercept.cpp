// Whether a defender can get in front of the opponent about to receive the
// ball: the meet point moves in front of that opponent on the way to the own
// goal (1), or stays as it was found (0).
#include "match/actions/common/kickcalls.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/ballmeet.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/common/shared.h"
#include "match/ai/onetouchplan.h"
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/passsearch.h"  // aiFindReceiverAhead
#include "match/control/motion/meetpoint.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {

constexpr float GOAL_X = 13465.0f;

int32_t S(int n) { return plSteps(n); }
// The side of the line along a an angle lies on.
bool leftOf(uint32_t angle, uint32_t a) { return ((angle - a) & 0xFFFFu) < 0x8000u; }

// The opponent's meet point is worked out in the same shared ball fields as the one found by the
// caller, so the found one has to be set aside first. restore returns 0 so that it can stand in a
// return statement.
struct Meet {
    float x, y, z;
    uint8_t frames;
};
Meet keep() {
    const BallRecord& b = *mtBall;
    return Meet{b.meetX, b.meetY, b.meetZ, b.meetFrames};
}
int restore(const Meet& m) {
    BallRecord& b = *mtBall;
    b.meetX = m.x;
    b.meetY = m.y;
    b.meetZ = m.z;
    b.meetFrames = m.frames;
    return 0;
}
// Moves the meet point d back along a (away from the direction a points).
void moveBack(uint32_t a, int32_t d) {
    BallRecord& b = *mtBall;
    // Half a turn is 0x8000 and the mask wraps the sum: 0xC000 gives 0x4000. Given the angle from
    // the goal centre to the meet point, this draws the point towards the goal.
    const uint32_t back = (a + 0x8000u) & 0xFFFFu;
    b.meetX += float(mtCosMul(back, d));
    b.meetZ += float(mtNegSinMul(back, d));
}
// The time to the meet point at the run speed a distance needs, against the top speed.
bool reachable(const PersonRecord* p, int32_t frames) {
    const BallRecord& b = *mtBall;
    // The added 1 keeps the divisor above zero when frames is 0. With a rate factor of 1, a
    // distance of 1000 in 9 frames needs 100, so topSpeed must be above 228.
    const int32_t need = int32_t(float(mtDistWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ)) * mtFrameRateFactor / float(frames + 1));
    return need < p->topSpeed - 128;
}

}  // namespace

// The early refusals leave the meet point alone. After them the opponent's meet point replaces it,
// and both arrival times are compared. On 1 the ball's meet point is the place to run to: the
// opponent's own, or one drawn towards the own goal. The person's marks and even his action state
// may be written on the way.
int actPickState22Run(int person, int flag) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = *mtBall;
    // Multiplying x by s puts the own goal at negative x for both sides, so the tests below need
    // no case for the side.
    const int32_t s = (p->side & 1) ? -1 : 1;
    const float gx = -GOAL_X * float(s);
    const int opp = (p->side ^ 1) & 1;
    // 1.
    if (p->oppGoalDist2 <= 6144u * 6144u) return 0;
    if (BallHolder && p->actionState != GK_157_COME_OUT &&
        (mtAngleDiffAbs(p->angleToBall, b.prevDir) > 111 || mtAngleDiffAbs(p->angleToBall, b.dir) > 32))
        return 0;
    // The margin is added to a square: with the holder 300 from the ball the limit is 90000 +
    // 65536, so a person at 394 is refused and one at 395 goes on.
    if (BallHolder && BallHolder != person && p->distSqToBall < mtPersonAt(BallHolder)->distSqToBall + 65536u) return 0;
    if (BallTouchTimer <= float(S(32))) return 0;
    const uint8_t first = taiSideActivePair[opp][0];
    if ((mtGameModeWord & 0xFFu) == 5 && (first == 0 || first == 255)) return 0;
    // 2. The opponent nearest the meet point (the active one when he stands).
    spSortSideByDistTo(opp, b.meetX, b.meetZ, 0);
    const uint8_t n = SideNearestPair[opp][0];
    int oi = n == 255 ? 1 : n % 23;
    if (mtPersonAt(oi)->actionState == ACT_7_MOVE_TO_POSITION) oi = first == 255 ? 1 : first % 23;
    const PersonRecord* o = mtPersonAt(oi);
    // 3.
    const bool ownLast = taiTeamLacksBall(person) == 0;
    if (!BallHolder && ownLast && p->pos[0] * float(s) > 6732.5f && (b.touchKind == 2 || b.touchKind == 3)) return 0;
    if (ownLast && mtAngleDiffAbs(b.dir, p->refDir) > 31 && p->pos[0] * float(s) > 9241.0f && std::fabs(p->pos[2]) < 5160.0f)
        return 0;
    // 4.
    const Meet m0 = keep();
    const int32_t mf0 = m0.frames;
    if (o->actionState == ACT_16_KNOCKED_DOWN || o->actionState == ACT_24_MOVING || !taiIsReadyToAct(person)) return 0;
    // From here the ball's meet fields describe O, and m0 is what remains of the found point.
    if (!taiRestoreReachPrediction(oi, person)) {
        plBallMeetPointFor(oi, -544, false);
        if (o->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(oi);
    }
    const int32_t of = b.meetFrames;
    const uint32_t aM = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    // 5.
    const bool onLine = mtAngleDiffAbs(aM, p->angleTo[oi]) <= 32;
    const int32_t lead = onLine && int64_t(p->distTo[oi]) < mtDistSqWhole(p->pos[0], p->pos[2], m0.x, m0.z) ? -S(8)
                         : p->pos[0] * float(s) <= 0.0f                                              ? S(2)
                                                                                                     : S(4);
    // Bit 1 means O is well off the person's line to the meet point, bit 2 that the person's time
    // is below O's plus the lead. With of = 20 and a lead of 4, mf0 = 23 sets bit 2 and 24 does
    // not. The negative lead for an O standing in between makes the bit harder to set.
    const int k = (mtAngleDiffAbs(aM, p->angleTo[oi]) > 48 ? 1 : 0) + (mf0 < lead + of ? 2 : 0);
    const bool waits = SideOutOfPossession[p->team & 1] != 0;
    bool cross = k != 0;
    if (k == 0) {
        // 6. On O's line, and O not clearly sooner.
        if (b.meetY < float(actScaleByAbility36(oi, -352)) && reachable(p, of)) return 1;
        if (!waits && b.meetY < -512.0f) return restore(m0);
        if (o->oppGoalDist2 < 3072u * 3072u && b.meetY < -384.0f) return 1;
        // Any bit blocks the change of state below: it takes a nonzero flag, more than 3584 to the
        // own goal and at least one of the two times under S(64).
        const int c = (flag == 0 ? 1 : 0) + (p->ownGoalDist2 <= 3584u * 3584u ? 2 : 0) +
                      (S(64) <= mf0 && S(64) <= of ? 4 : 0);
        if (c == 0 && p->actionState == ACT_27_RECEIVE_RUN && BallTouchTimer > float(S(40))) {
            const uint32_t toM0 = mtAngleTo(p->pos[0], p->pos[2], m0.x, m0.z);
            const bool kind = o->distSqToBall <= 384u * 384u || taiTeamLacksBall(person) || b.touchKind == 0 ||
                              (b.touchKind > 3 && b.touchKind != 7);
            if ((mtAngleDiffAbs(toM0, p->ownGoalDir) > 32 || mtDistSqWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ) < 1024 * 1024) &&
                p->runSpeed <= mtTiredSpeed(p, 6400) && kind) {
                // The state changes here but the function does not end: the meet point is still
                // worked out for the new state.
                if (p->controlByte == 0 && taiHasController(person)) {
                    p->actionState = ACT_1_RUN;
                    p->actionStep = 0;
                } else if (aiOneTouchPlan(person)) {
                    p->contestMark = uint8_t(S(4) + of);
                    p->actionState = ACT_22_CLOSE_DOWN;
                    p->actionStep = 0;
                }
            }
        }
        const uint32_t gA = mtAngleTo(gx, 0.0f, b.meetX, b.meetZ);
        if (mtAngleDiffAbs(gA, aM) > 16) {
            int64_t cc = st22CutOffDistance(person, oi, 80) + 128;
            // When O is later than the person the difference is negative and wraps to a huge
            // number, so it sets no limit. Otherwise 30 frames allow 600, while 10 frames give
            // 200, which the floor raises to 384.
            const int64_t behind = int64_t(uint32_t((mf0 - of) * 20));  // taken unsigned
            if (behind < cc) cc = behind;
            if (cc < 384) cc = 384;
            moveBack(gA, int32_t(cc));
            b.meetFrames = uint8_t(mf0);
            p->contestMark = uint8_t(S(4) + of);
            return 1;
        }
        const uint32_t oToMeet = mtAngleTo(o->pos[0], o->pos[2], b.meetX, b.meetZ);
        if (!(mtAngleDiffAbs(aM, p->refDir) < 33 && mtAngleDiffAbs(aM, oToMeet) < 33)) {
            if (p->pos[0] * float(s) > 0.0f && p->formationPos > 9 && mtAngleDiffAbs(aM, p->oppGoalDir) < 32) return restore(m0);
            // An O moving roughly the person's way shortens the shift to nine tenths, and 640 caps
            // it: 600 becomes 540, 800 becomes 720 and then 640.
            int32_t d = mtDistWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ);
            if (mtAngleDiffAbs(aM, o->moveDir) < 65) d = d * 90 / 100;
            if (d > 640) d = 640;
            moveBack(gA, d);
            if (p->ownGoalDist2 >= 3072u * 3072u && mtAngleDiffAbs(gA, p->facing) > 95 && p->runSpeed > mtTiredSpeed(p, 5888) &&
                mtDistSqWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ) < 512 * 512)
                moveBack(gA, 1024);
            b.meetFrames = uint8_t(mf0);
            p->contestMark = uint8_t(S(4) + of);
            return 1;
        }
        cross = true;
    }
    if (!cross) return restore(m0);
    // 7. O sooner, or off the line.
    if ((p->formationPos == 0 && p->actionState >= GK_128_FAMILY_BASE) || (!waits && b.meetY < -512.0f) ||
        mtAngleDiffAbs(aM, o->angleTo[person]) < 17)
        return restore(m0);
    // True when the person runs much the way the ball does and O sees the person and the ball on
    // opposite sides of that line.
    const bool x = mtAngleDiffAbs(aM, b.dir) < 49 && leftOf(o->angleTo[person], aM) != leftOf(o->angleToBall, aM);
    if (!BallHolder && mtAngleDiffAbs(b.dir, p->moveDir) < 65 && taiTeamLacksBall(person) == 1 && (of < S(4) + mf0 || x) &&
        mtAngleDiffAbs(b.dir, p->ownGoalDir) < 65) {
        // y accepts the attempt whatever c says: either O runs with a ground ball between it and
        // the person, or the ball is coming at O and not straight at the person.
        bool y = false;
        if (ballOnGround() && mtAngleDiffAbs(p->angleToBall, p->angleTo[oi]) <= 32 &&
            p->distTo[oi] < p->distSqToBall && mtAngleDiffAbs(o->moveDir, b.dir) <= 80)
            y = true;
        else if (mtAngleDiffAbs(o->angleToBall, b.dir) > 111 && mtAngleDiffAbs(p->angleToBall, b.dir) < 97)
            y = true;
        // Without y a single bit is enough to refuse. For an O with tiredness 0, a run speed of
        // 5376 or less sets the fourth.
        const int c = (mtAngleDiffAbs(o->moveDir, b.dir) > 48 ? 1 : 0) + (p->distTo[oi] > 1024u * 1024u ? 2 : 0) +
                      (mtDistSqWhole(b.meetX, b.meetZ, m0.x, m0.z) > 2048 * 2048 ? 4 : 0) +
                      (o->runSpeed <= (448 - int32_t(o->tiredness)) * 12 ? 8 : 0) +
                      (leftOf(o->angleToBall, o->moveDir) == leftOf(o->angleTo[person], o->moveDir) ? 16 : 0);
        if (y || c == 0) {
            const int32_t body = mtBodySizeAbility(mtPersonSquad(p));
            // The height grows with the body: an ability of 35 gives -183 * 352 / 183 = -352. The
            // frame found decides whether the person can get to the ball himself or has to drop
            // towards the goal.
            const int nf = ballFindFrameWhen(float(int32_t((-148 - body) * 352 / 183)), 4);
            if (!reachable(p, nf)) {
                if (b.touchKind == 1 && actBallPredFramesCapped() > 1) {
                    b.meetX = float(PassTarget[0]);
                    b.meetZ = float(PassTarget[1]);
                }
                const uint32_t gA = mtAngleTo(gx, 0.0f, b.meetX, b.meetZ);
                const int32_t q = int32_t(mtAngleDiffAbs(gA, aM));
                int32_t r = mtDistWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ);
                // The shift shrinks as the person's line turns away from the goal line gA. From a
                // distance of 1600, q = 10 ends at 800, q = 56 at 400, and q = 36 at 200, which
                // the floor raises to 256. At 56 the slope has reached (56 - 16) / 80, one half,
                // so from there on the half is fixed.
                if (q > 16 && q < 56) r = (q - 16) * r / 80;
                else if (q >= 56) r = r / 2;
                r /= 2;
                if (r < 256) r = 256;
                moveBack(gA, r);
                if (p->ownGoalDist2 >= 3072u * 3072u && mtDistSqWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ) < 512 * 512)
                    moveBack(gA, 1024);
                b.meetY = -28.0f;
                b.meetFrames = uint8_t(mf0);
                p->contestMark = uint8_t(S(16));
                p->interceptMark = 5;
                return 1;
            }
            // The person can make it in nf frames, so nothing is drawn back. This exit returns 0
            // without restore: the meet point stays as it now stands, with nf as its time.
            b.meetFrames = uint8_t(nf);
            return 0;
        }
    }
    return restore(m0);
}
