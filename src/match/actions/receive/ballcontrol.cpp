/*
 * Picks and starts the motions that bring a ball under control, and answers the questions the
 * choice rests on: where the ball will be, who blocks it, how near the lines are. Results travel
 * through shared globals as well as return values: contact queries leave a point in BodyPoint, and
 * the chooser leaves a direction in ContactDir and a side in TouchChoiceMirror, so callers must
 * read them before the next query. The starters put the person into a receive state, and
 * actEndControlMotion leads him out of it when the motion ends. Heights are negative upward, and
 * most distance limits are squares.
 */
#include "match/actions/receive/ballcontrol.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"
#include "match/actions/aerial/strikeplan.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/refcalls.h"

using namespace bt;

// The strike plan's mirror and ready words.
uint32_t& TouchChoiceMirror = StrikePlan.planMirror;
// Both names are references into StrikePlan: a side query or a control choice made here overwrites
// the plan's own words, so the two uses must not overlap.
int32_t& TouchChoiceGap = StrikePlan.planReady;

namespace {

// Measured from the centre spot, so a point is off the pitch when the absolute x or z exceeds
// these. At 256 units to the metre they are about 52.6 m and 34.1 m.
constexpr float kGoalLineX = 13465.0f;
constexpr float kTouchLineZ = 8729.0f;
int32_t frameCount(int motion) { return motion >= 0 && motion < MOTION_HEADER_IDS ? sysMotionLength(motion) : 0; }
int sgn(const PersonRecord* p) { return p->side ? -1 : 1; }
// First active person of the other side. An empty slot (255) reads as person 1, so the result is
// always a usable index but not always a real opponent nearby.
uint8_t otherFirst(const PersonRecord* p) {
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    return o == 255 ? 1 : uint8_t(o % MT_PERSONS);
}
// Worked in double because squares of pitch-long distances run past the 24 bits a float holds
// exactly.
double pdist2(const PersonRecord* p, float x, float z) {
    const double dx = double(p->pos[0]) - x, dz = double(p->pos[2]) - z;
    return dx * dx + dz * dz;
}
// Side 0 attacks toward positive x and side 1 toward negative x, so sgn picks the far goal.
uint32_t oppGoalDist2(const PersonRecord* p) { return uint32_t(pdist2(p, kGoalLineX * float(sgn(p)), 0.0f)); }

// The point len units along dir from the ball's present point: its |z|.
float zAlong(uint32_t dir, int32_t len) {
    return std::fabs(std::trunc(mtBall->predZ[0] + float(mtNegSinMul(dir, len))));
}

// How far the motion's contact height lies from the ball at entry i.
float heightGap(const PersonRecord* p, int motion, int i) {
    // Read BodyPoint straight after this call; the next motion query overwrites it.
    mtMotionStepSpeed(p, motion, 0);
    return std::fabs(std::trunc(BodyPoint[1]) - predY(i));
}
float contactHeight(const PersonRecord* p, int motion) {
    mtMotionStepSpeed(p, motion, 0);
    return std::trunc(BodyPoint[1]);
}

float gap3(const float q[3], int i) {
    const int j = pk(i);
    const float dx = q[0] - mtBall->predX[j], dy = q[1] - mtBall->predY[j], dz = q[2] - mtBall->predZ[j];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Compares the contact points of the plain and the mirrored motion with the ball at entry i and
// returns the nearer side, 0 on a tie. With moving set, the person is first carried along his
// velocity for i steps. The difference is left in TouchChoiceGap.
int sideNearer(int person, int motion, int frame, uint32_t dir, int i, bool moving) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    float q[2][3];
    for (int m = 0; m < 2; m++) {
        mtMotionContactPoint(p, motion, frame, uint16_t(dir), uint8_t(m));
        // Copied out at once because the pass for the other side reuses BodyPoint.
        q[m][0] = BodyPoint[0];
        q[m][1] = BodyPoint[1];
        q[m][2] = BodyPoint[2];
        if (moving) {
            q[m][0] += p->vel[0] * float(i);
            q[m][2] += p->vel[1] * float(i);
        }
    }
    const int32_t d0 = int32_t(gap3(q[0], i)), d1 = int32_t(gap3(q[1], i));
    TouchChoiceGap = std::abs(d0 - d1);
    // Under 17 units the two sides count as equal while moving, and the ball's direction decides.
    // Distances 60 and 50 give side 1 when standing, but fall to this rule on the run.
    if (moving && TouchChoiceGap < 17) return mtAngleAhead(mtBall->dir, p->facing) ? 1 : 0;
    return d1 < d0 ? 1 : 0;
}

}  // namespace

void actSetTurnRate(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    // The turn is meant to be done two frames before the motion ends. A 30-frame motion at frame
    // 10.4 leaves 30 - 10 - 2 = 18 frames.
    const float left = float(frameCount(p->motion->motionId)) - std::trunc(p->motion->frame) - 2.0f;
    int f = actStepsForFrames(person, left);
    // Keeps the count at two or more, so a motion nearly over cannot give a zero or negative
    // divisor.
    if (f < 2) f = 2;
    // A turn the other way is a negative rate, stored as its 16-bit wrap; added to a 16-bit
    // direction it still turns the right way.
    p->turnRate = uint16_t(plDivByCount(int32_t(mtAngleDiff(p->facing, dir & 0xFFFFu)), f, 0));
}

// 182 is one degree in 16-bit angle units, rounded down. 90 degrees with n = 1 over 30 frames
// gives 16380 / 30 = 546 a frame.
int32_t motTurnRateForDegrees(int motion, int n, int degrees) {
    return plDivByCount(degrees * n * 182, frameCount(motion), 0);
}

int32_t motTurnRateToEvent(int motion, int degrees) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    // With no header the event frame counts as 0, and so does the whole numerator.
    const int32_t ev = h ? int32_t(h->eventFrame) : 0;
    return plDivByCount(ev * degrees * 364, frameCount(motion), 0);
}

int32_t motTurnRateForFrames(int frames, int n, int degrees) { return plDivByCount(degrees * n * 182, frames, 0); }

int actRunningStraight(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->runSpeed > mtTiredSpeed(p, 4864) && mtAngleDiffAbs(p->facing, p->moveDir) < 33 ? 1 : 0;
}

// The opponent must be within 320 units (102400 is the square) and well away from the way this
// person faces.
int actOppCloseBehind(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t o = otherFirst(p);
    return p->distTo[o] < 102400u && mtAngleDiffAbs(p->angleTo[o], p->facing) >= 88 ? 1 : 0;
}

// Bends a direction toward the run along the touch line, by the full step if the ball would cross
// within 896 units and by half if within 1280.
uint32_t actSteerOffTouchLine(uint32_t dir, uint32_t maxStep) {
    dir &= 0xFFFFu;
    // Keeps the sense of the run along x: directions with a negative x part bend to 32768, the
    // rest to 0. A ball at z = -8000 sent along 20000 reaches about -8842 after 896 units, so it
    // is bent toward 32768.
    const uint32_t away = dir >= 16385 && dir <= 49151 ? 32768u : 0u;
    if (zAlong(dir, 896) > kTouchLineZ) return mtAngleStepToward(away, dir, maxStep);
    if (zAlong(dir, 1280) > kTouchLineZ) return mtAngleStepToward(away, dir, maxStep / 2);
    return dir;
}

// Unlike actSteerOffTouchLine, this bends toward the side the running motion turns to, about 101
// degrees (18432) off the facing. The mirror flag flips that side, so it must already be set for
// the motion in play.
uint32_t actSteerTurnOffTouchLine(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    uint32_t step = 0;
    if (zAlong(dir, 768) >= kTouchLineZ)
        step = 16384;
    else if (zAlong(dir, 1280) >= kTouchLineZ)
        step = 4096;
    if (!step) return dir & 0xFFFFu;
    const bool mirrored = p->motion && p->motion->mirror;
    return mtAngleStepToward(mirrored ? p->facing - 18432u : p->facing + 18432u, dir, step);
}

// Height counts only if the ball is over 768 units up at all three samples, so one that drops in
// time is still playable. Distance counts only if he is over 896 units away now and at least 768
// off at both later samples; 589824 is 768 squared.
int actBallHighOrFar(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k10 = FrameStepTable[10], k18 = FrameStepTable[18];
    if (predY(0) < -768.0f && predY(k10) < -768.0f && predY(k18) < -768.0f) return 1;
    if (p->ballDist > 896 && mtDistSqInt(p->pos[0], p->pos[2], mtBall->predX[pk(k18)], mtBall->predZ[pk(k18)]) >= 589824 &&
        mtDistSqInt(p->pos[0], p->pos[2], mtBall->predX[pk(k10)], mtBall->predZ[pk(k10)]) >= 589824)
        return 1;
    return 0;
}

int actBallFromBehindTest(int person, uint32_t a, uint32_t b, int32_t v, int i) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // The holder is exempt; others wait until the touch has aged. A ball speed of 8192 asks for
    // 8192 / 4096 + 22 = 24 frames.
    if (person != BallHolder && BallTouchTimer <= float(taiFramesToSteps(mtBall->speed / 4096 + 22))) return 0;
    // A fast, straight runner whose asked direction already leads to the ball is left alone.
    if (p->runSpeed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && mtAngleDiffAbs(plGetDir8(person), dirToPred(p, i)) < 24)
        return 0;
    if (v < 6144 && mtAngleDiff(b & 0xFFFFu, mtAngleReverse(mtBall->dir)) < 6144) return 0;
    if (mtAngleDiffAbs(p->facing, mtBall->dir) < 64 || mtAngleDiffAbs(a, mtBall->dir) < 96) return 0;
    return mtBall->speed > 4096 ? 1 : 0;
}

// Returns 1 when someone stands between the person and the ball's near future point. Distances on
// both sides of the comparisons are squared, and the order matters: the first person of the other
// side is tested before a high ball can clear the way.
int actBallPathBlocked(int person, int mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i2 = pk(FrameStepTable[2]);
    const float px = mtBall->predX[i2], pz = mtBall->predZ[i2];
    const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], px, pz);
    const int64_t d = mtDistSqInt(p->pos[0], p->pos[2], px, pz);
    const int K = mtGroupFirstPerson((p->side ^ 1) & 1);
    if (mtPersonIsActive(mtPerson(uint32_t(K))) && mtAngleDiffAbs(p->angleTo[K], a) < 24 && int64_t(p->distTo[K]) < d) return 1;
    const int i5 = FrameStepTable[5], i10 = pk(FrameStepTable[10]);
    // A ball over 576 units up now and at entry 5 passes over people in between, provided it comes
    // within 256 units of him by entry 10.
    if (predY(0) < -576.0f && predY(i5) < -576.0f &&
        mtDistSqInt(p->pos[0], p->pos[2], mtBall->predX[i10], mtBall->predZ[i10]) <= 65536)
        return 0;
    const uint8_t* own = taiSideActivePair[p->side & 1];
    // The other active person of his own side can block as well; an index outside 1 to 22 is
    // ignored.
    const uint8_t M = own[0] == p->index ? own[1] : own[0];
    if (M >= 1 && M <= 22 && mtAngleDiffAbs(p->angleTo[M], a) < 40 && int64_t(p->distTo[M]) < d) return 1;
    uint8_t O = taiSideActivePair[(p->side ^ 1) & 1][0];
    // An invalid opponent index falls back to record 0, and the tests below then run on that
    // record.
    if (!(O >= 1 && O <= 22)) O = 0;
    const PersonRecord* o = mtPerson(O);
    const uint32_t oa = mtAngleDiffAbs(p->angleTo[O], a);
    if (oa >= 32) return 0;
    const int i4 = pk(FrameStepTable[4]);
    // An opponent within 288 units of the ball's point at entry 4 and facing the ball blocks it,
    // whatever the distances below say.
    if (mtDistSqInt(o->pos[0], o->pos[2], mtBall->predX[i4], mtBall->predZ[i4]) < 82944 &&
        mtAngleDiffAbs(o->facing, o->angleToBall) < 32)
        return 1;
    // In mode 1, or when the ball comes nearly straight at him, an opponent farther off than the
    // ball does not block.
    if ((mode == 1 || mtAngleDiffAbs(mtBall->dir, a) >= 96) && d < int64_t(p->distTo[O])) return 0;
    if (oa > 40) return 0;
    return mtDistSqInt(o->pos[0], o->pos[2], px, pz) < d || int64_t(p->distTo[O]) < d ? 1 : 0;
}

// Tests whether a running person may knock the ball on toward dir. Every line is a veto except the
// last, which wants the ball not to come from straight ahead.
int actCanRedirectBall(int person, uint32_t dir, uint32_t a) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtBall->speed > 10240 && mtAngleDiffAbs(mtBall->dir, p->moveDir) >= 48) return 0;
    // No redirect within 4608 units (18 m) of the goal he attacks, in its central strip, while he
    // faces along refDir.
    if (oppGoalDist2(p) <= 21233664u && std::fabs(std::trunc(p->pos[2])) < 2344.0f &&
        mtAngleDiffAbs(p->facing, p->refDir) < 32)
        return 0;
    if (mtBall->predVertSpeed[pk(FrameStepTable[10])] < -1504 || p->resumeState != MT_RESUME_NONE) return 0;
    if (p->runSpeed < mtTiredSpeed(p, 5888)) {
        if (mtBall->speed > 10240 && mtAngleDiffAbs(mtBall->dir, dir) >= 48) return 0;
        if (mtAngleDiffAbs(p->facing, dir) >= 32) return 0;
    }
    // The holder needs a speed of 3072, anyone else 2048.
    if ((person == BallHolder && p->runSpeed < 3072) || p->runSpeed < 2048) return 0;
    if (mtAngleDiffAbs(mtBall->dir, a) < 16) return 0;
    // The point 1536 units (6 m) along dir must still be inside the touch line.
    const float z = p->pos[2] + float(mtNegSinMul(dir & 0xFFFFu, 1536));
    if (std::fabs(std::trunc(z)) >= kTouchLineZ) return 0;
    if (mtAngleDiffAbs(p->facing, a) < 16 && mtBall->speed < 4096 && p->distSqToBall <= 82944u) return 0;
    if ((a & 0xFFFFu) <= 16 && mtAngleDiffAbs(p->facing, mtBall->dir) < 16) return 0;
    return mtAngleDiffAbs(mtBall->dir, p->facing) < 96 ? 1 : 0;
}

int actTurnNeededTest(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed >= mtTiredSpeed(p, 6400) || (p->heldWord & 512u) || mtAngleDiffAbs(p->facing, p->moveDir) <= 16) return 0;
    const uint32_t bm = mtAngleDiffAbs(mtBall->dir, p->moveDir);
    if (mtMotionIdOf(p) == 193 || (bm >= 32 && bm <= 96)) return 1;
    const uint32_t db = mtAngleDiffAbs(dir, mtBall->dir);
    return db > 32 && db < 112 ? 1 : 0;
}

// Motion 200 counts as stopped only from frame 18, and 191 and 303 only while the body is turned
// well off the run.
int actSlowOrStopped(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    if (p->runSpeed < 1536 || m == 0) return 1;
    if (m == 200 && p->motion->frame >= 18.0f) return 1;
    if ((m == 191 || m == 303) && mtAngleDiffAbs(p->facing, p->moveDir) >= 32) return 1;
    return 0;
}

int actPointInGoalMouth(int person, uint32_t dir, float x, float z, int32_t distance) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float px = x + float(mtCosMul(dir & 0xFFFFu, distance)), pz = z + float(mtNegSinMul(dir & 0xFFFFu, distance));
    // Tests the person's own goal: the sign makes its line negative for both sides. For side 0, x
    // = -13000 moved 512 along 32768 gives -13512, past -13465. 939 is about 3.7 m either side of
    // the middle.
    return float(sgn(p)) * px <= -kGoalLineX && std::fabs(std::trunc(pz)) < 939.0f ? 1 : 0;
}

// Picks the motion whose contact height lies closest to the ball at entry i. A ball less than 56
// units up goes to 799 without a search.
int motPickHeaderByHeight(int person, int i) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (predY(i) > -56.0f) return 799;
    static const int kHeaders[] = {882, 877, 835, 864, 841, 840, 799};
    int best = 0;
    float bestGap = 0.0f;
    for (int m : kHeaders) {
        if (m == 864 && resc(p, 6, 0, 6, 40) <= 79) continue;
        // 882 carries a handicap of 32: a gap of 10 counts as 42 and loses to 877 with 41. On a
        // tie the earlier entry of the list stays, so the order of the table matters.
        const float g = heightGap(p, m, i) + (m == 882 ? 32.0f : 0.0f);
        if (!best || g < bestGap) {
            best = m;
            bestGap = g;
        }
    }
    return best;
}

int motPickTrapByHeight(int person, int i) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    static const int kTraps[] = {820, 871, 875, 863};
    int best = 0;
    float bestGap = 0.0f;
    for (int m : kTraps) {
        // Same search as for the headers but with no handicap and no low-ball shortcut, so it
        // always returns one of the four.
        const float g = heightGap(p, m, i);
        if (!best || g < bestGap) {
            best = m;
            bestGap = g;
        }
    }
    return best;
}

int motPickVolleyByHeight(int person, int i) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float g823 = heightGap(p, 823, i), g829 = heightGap(p, 829, i);
    const float h829 = contactHeight(p, 829);
    const int64_t s =
        std::llabs(int64_t(mtNegSinMul(mtAngleDiff(p->angleToBall, mtAngleReverse(mtBall->predDir[pk(i)])), int32_t(p->ballDist))));
    if (g823 < g829) return s > 82944 ? 824 : s <= 36864 ? 825 : 823;
    // Heights are negative upward, so this is a ball more than 32 units below the contact height
    // of 829; it gets the 826 and 828 motions.
    if (h829 + 32.0f < predY(i)) return s <= 36864 ? 828 : 826;
    return s > 82944 ? 830 : s <= 36864 ? 831 : 829;
}

int motPickOfTwoByHeight(int person, float height, int motionA, int motionB) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float ga = std::fabs(contactHeight(p, motionA) - height), gb = std::fabs(contactHeight(p, motionB) - height);
    return gb < ga ? motionB : motionA;
}

int actContactSideNearer(int person, int motion, int frame, uint32_t dir, int i) {
    return sideNearer(person, motion, frame, dir, i, false);
}

int actContactSideNearerMoving(int person, int motion, int frame, uint32_t dir, int i) {
    return sideNearer(person, motion, frame, dir, i, true);
}

// Works out where the ball should go for the motion now playing. The wish comes from the pad or
// the facing, bent away from opponents, and each motion then allows only a span around its own
// natural direction.
uint32_t actControlAimDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    uint32_t aim;
    // Within 384 units of his own goal line and near its middle, the wish is dropped for refDir.
    if (float(sgn(p)) * p->pos[0] <= -13081.0f && std::fabs(std::trunc(p->pos[2])) < 1056.0f) {
        aim = p->refDir;
    } else {
        const uint32_t d0 = plGetFacingOrForcedDir(person);
        aim = mtAngleStepToward(d0, plAvoidOppActiveDir(person, d0, 589824), 14336);
    }
    // A mirrored motion plays the ball to the other side. The -1 is unsigned on purpose: the
    // products wrap and give the same 16-bit direction.
    const uint32_t s = p->motion && p->motion->mirror ? uint32_t(-1) : 1u;
    const uint32_t d = mtAngleDiff(p->facing, p->moveDir);
    const uint32_t f = p->facing;
    switch (mtMotionIdOf(p)) {
    case 836: case 837: case 843: case 868: return mtAngleStepToward(aim, f - s * (d / 8 + 8192), d / 8 + 4096);
    case 838: return mtAngleStepToward(aim, f + s * 5120, 2048);
    case 839: case 866: return f;
    case 841: return mtAngleStepToward(aim, f - s * 2048, 4096);
    case 842: return mtAngleStepToward(aim, f - s * 10240, 8192);
    // Facing 10000 without mirror centres on 20240, so the aim ends between 16144 and 24336.
    case 844: case 879: return mtAngleStepToward(aim, f + s * 10240, 4096);
    case 878: case 881: return mtAngleStepToward(aim, f - s * 8192, 6144);
    // This motion ignores the wish and follows the run.
    case 883: return mtAngleStepToward(p->moveDir, f, 6144);
    default: return mtAngleStepToward(aim, f, 6144);
    }
}

// Starts receive 802 for a ball almost at the feet or off to the side. Nothing on the person is
// changed until the needed speed is known to be within reach.
int actTryReceive802(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const int k = motFramesAtSpeed(4.0f, actRunFrameStep(person));
    if (person == BallHolder && mtAngleDiffAbs(p->facing, mtBall->dir) >= 32) return 0;
    if (person == BallOwner) return 0;
    if (predY(k) <= float(hgt(p, 96))) return 0;  // too high for the trap
    if (!BallHolder && p->runSpeed < mtBall->speed) return 0;
    if (person == BallHolder && ForcedDirCode && mtAngleDiffAbs(plGetDir8(person), p->facing) >= 14) return 0;
    const uint32_t b = p->angleToBall, g = mtAngleDiffAbs(p->facing, b), D = p->distSqToBall;
    // The nearer the ball, the smaller the angle that suffices: under about 25 units any angle,
    // under 64 an angle of 24, under 96 an angle of 32, and farther out 56.
    if (!(D < 640 || g >= 56 || (g >= 32 && D < 9216) || (g >= 24 && D < 4096))) return 0;
    uint32_t aim = actChooseRunDir(person, p->facing, k);
    const int mirror = mtAngleAhead(b, p->facing) ? 1 : 0;
    mtMotionContactPoint(p, 802, 0, uint16_t(aim), uint8_t(mirror));
    uint32_t toBall = mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[pk(k)], mtBall->predZ[pk(k)]);
    if (p->runSpeed > 1024) {
        if (mtAngleDiffAbs(toBall, p->facing) >= 48) return 0;
        const uint32_t off = mtAngleDiffAbs(toBall, p->moveDir);
        if (off >= 8) {
            // The contact point moves with the aim, so point and direction to the ball must be
            // worked out again after the clamp.
            aim = actClampTurn(person, toBall, aim, 4096);
            mtMotionContactPoint(p, 802, 0, uint16_t(aim), uint8_t(mirror));
            toBall = mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[pk(k)], mtBall->predZ[pk(k)]);
            // off is still the angle from before the clamp. An angle of 12 with a holder goes on
            // with the new aim; 30, or no holder, ends the attempt.
            if (off >= 24 || !BallHolder) return 0;
        }
    }
    const float dx = mtBall->predX[pk(k)] - BodyPoint[0], dz = mtBall->predZ[pk(k)] - BodyPoint[2];
    // The speed needed to bring the contact point onto the ball in k steps; it becomes his run
    // speed below.
    const int32_t s = needStep(std::trunc(std::sqrt(dx * dx + dz * dz)), k);
    if (s > mtTiredSpeed(p, 6400)) return 0;
    sysMotionStart(p->motion, 802, 2);
    sysMotionBlendFromPose(p->motion, 3);
    p->facing = uint16_t(aim);
    p->motion->speed = actFramesToEventPer(person, k);
    p->motion->mirror = uint8_t(mirror);
    p->moveDir = uint16_t(toBall);
    p->runSpeed = s;
    p->touchMode = 0;
    p->repeatTimer = 0;
    plSaveResumeState(person);
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = 48;
    return 1;
}

void actEndControlMotion(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Does nothing until the motion has ended, so it can be called on every step.
    if (!p->motion || !sysMotionEnded(p->motion)) return;
    sysMotionChainNextBlend(p->motion);
    // A saved state takes precedence over the ball: he goes back to it even if the ball has run
    // away.
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(person);
        return;
    }
    // A ball over 384 units off and faster than he is must be chased, so he goes into the dribble
    // state instead of waiting.
    if (p->distSqToBall > 147456u && p->runSpeed < mtBall->speed) {
        if (sysMotionGetPos(p->motion) > 5000) p->motion->mirror ^= 1;
        sysMotionStart(p->motion, 49, 0);
        p->actionState = ACT_3_DRIBBLE;
        p->actionStep = 2;
        return;
    }
    p->actionState = person == BallHolder ? 1 : person == LastToucherHistory[0] ? 1 : 24;
    p->actionStep = person == BallHolder ? 18 : 0;
}

// Returns a motion id, with its direction in ContactDir and its side in TouchChoiceMirror, or 0
// for no motion, when those two are not set. The numbered cases are tried in order, and a case
// that matches may end the search with 0, so moving one changes the result for balls that fit
// several.
int actChooseControlMotion(int person, uint32_t d, uint32_t b, uint32_t a, uint32_t x, uint32_t c, int i, int32_t v,
                           int flag) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t f = p->facing, md = p->moveDir, bd = mtBall->dir, bdir = p->angleToBall;
    auto pick = [](int m, uint32_t dir, uint32_t mirror) {
        ContactDir = uint16_t(dir);
        TouchChoiceMirror = mirror;
        return m;
    };
    // 1. A turn the ball asks for, close to the way it goes.
    if (flag == 1 && mtAngleDiffAbs(b, x) < 64 && actTurnNeededTest(person, b)) {
        if (mtAngleDiffAbs(b, f) < 24) return pick(861, mtAngleStepToward(b, f, 4096), mtAngleAhead(md, b) ? 1 : 0);
        // With b off his facing, only 873 is possible here; failing this test gives up and does
        // not go on to the later cases.
        if (!(mtAngleDiffAbs(b, a) < 32 && v >= 65536 && mtBall->vertSpeed >= -6016.0f &&
              !(p->runSpeed < 2048 && mtAngleDiffAbs(md, f) >= 56) && !(mtAngleDiffAbs(bd, md) < 32 && mtAngleDiffAbs(bdir, md) >= 64)))
            return 0;
        return pick(873, md, mtAngleAhead(b, md) ? 1 : 0);
    }
    // 2. Redirecting a ball that comes across the run.
    uint32_t aim = a;
    // When a fast runner has the ball direction and the wish on opposite sides of his facing, he
    // keeps straight on.
    if (p->runSpeed >= mtTiredSpeed(p, 5888) && mtAngleDiffAbs(f, md) < 32 && mtAngleDiffAbs(bd, md) < 48 && mtAngleAhead(b, f) != mtAngleAhead(a, f)) aim = f;
    if (mtAngleDiffAbs(f, md) < 16 && actCanRedirectBall(person, aim, b)) {
        if ((mtBall->speed > p->topSpeed && (mtAngleDiffAbs(bd, aim) < 32 || mtBall->vertSpeed < -3008.0f)) ||
            mtBall->vertSpeed < -6016.0f || (mtAngleDiffAbs(bd, f) < 32 && (mtAngleDiffAbs(bdir, f) < 48 || mtAngleDiffAbs(bdir, f) >= 64)))
            return 0;
        return pick(867, f, mtAngleAhead(bdir, f) ? 1 : 0);
    }
    // 3. Running with the ball.
    if (mtAngleDiffAbs(f, md) < 32 && mtAngleDiffAbs(f, bd) < 32) {
        const uint32_t dir = mtAngleStepToward(c, f, 4096);
        if (mtBall->predVertSpeed[pk(i)] < -3008) return 0;
        // A ball rolling his way but off to the side is left alone unless he outruns it by at
        // least 1024.
        if (mtAngleDiffAbs(bd, dir) < 32 && p->runSpeed < mtBall->speed + 1024 && mtAngleDiffAbs(bdir, dir) >= 16) return 0;
        if (mtAngleDiffAbs(dir, bdir) < 24) {
            const int m = p->runSpeed < mtTiredSpeed(p, 4352) ? 876 : 871;
            return pick(m, dir, uint32_t(actContactSideNearer(person, m, 0, dir, i)));
        }
        return pick(867, dir, mtAngleAhead(bdir, aim) ? 1 : 0);
    }
    // 4. The ball comes against the person.
    uint32_t back = mtAngleReverse(bd);
    if (p->runSpeed < 4864) back = mtAngleStepToward(f, back, 8192);
    if (mtAngleDiffAbs(d, back) >= 32 && mtAngleDiffAbs(f, back) < 40) {
        const int m = mtAngleAhead(aim, f) ? 1 : 0;
        uint32_t dir = mtAngleStepToward(aim, back, 8192);
        // When the foot nearer the ball is not on the side he wants to turn to, 879 is used on the
        // other mirror side. It may turn only 8192 off the ball's line, against 12288 for 878 and
        // 881.
        if (actContactSideNearer(person, 878, 0, dir, i) != m) return pick(879, dir, uint32_t(1 - m));
        dir = mtAngleStepToward(aim, back, 12288);
        // 881 takes the ball that is more than 16 units below the contact height of 878.
        const int mm = contactHeight(p, 878) + 16.0f < predY(i) ? 881 : 878;
        return pick(mm, dir, mtAngleAhead(aim, dir) ? 1 : 0);
    }
    if (mtAngleDiffAbs(f, md) < 32 && p->runSpeed > (448 - int32_t(p->tiredness)) * 12) {
        if (mtAngleDiffAbs(bdir, f) < 24) {
            const int m = motPickOfTwoByHeight(person, predY(i), 866, 876);
            return pick(m, f, uint32_t(actContactSideNearer(person, m, 0, f, i)));
        }
        return pick(874, f, mtAngleAhead(bdir, f) ? 1 : 0);
    }
    // A 0 from bits gives -148 * 336 / 183 = -271, a little over a metre up; larger values raise
    // the limit.
    const int32_t Th = (-148 - int32_t(bits(p, 9, 14, 19))) * 336 / 183;
    // The cast cuts toward zero, so -939 gives -4 and fails while -940 gives -5 and passes.
    if (predY(i) > float(Th) && int32_t(mtBall->vertSpeed / 188.0f) < -4)
        return pick(880, d, uint32_t(actContactSideNearer(person, 880, 0, d, i)));
    int m = 877;
    // Steep drops leave 877: with a level speed of 5000 the vertical speed must exceed 6000, and
    // 8192 level then splits 886 from 885.
    if (mtBall->predVertSpeed[pk(i)] > mtBall->predSpeed[pk(i)] * 12 / 10) m = mtBall->predSpeed[pk(i)] < 8192 ? 886 : 885;
    const uint32_t dir = mtAngleStepToward(d, mtAngleReverse(bd), 10240);
    return pick(m, dir, uint32_t(actContactSideNearer(person, m, 0, dir, i)));
}

// Releases the ball on a first touch. Asking for more lift than liftLimit spoils the touch: the
// direction scatters, and lift that is lost goes into speed.
void actFirstTouchKick(int person, uint32_t dir, int32_t speed, int32_t lift, int32_t liftLimit) {
    PersonRecord* p = mtPerson(uint32_t(person));
    int32_t s = mtRandom(16) + 72;
    const bool miss = lift > liftLimit && lift > 31;
    if (miss) {
        dir = (dir + uint32_t(mtRandomSpread(10240))) & 0xFFFFu;
        if (BallTouchTimer > float(taiFramesToSteps(40)) &&
            mtBall->speed < (taiStepsToFrames(int(BallTouchTimer)) + 288) * 64) {
            // Speed must be raised before lift is overwritten. Lift 60 with a limit of 40 adds 20
            // * 188 / 2 = 1880 and leaves 40.
            speed += (lift - liftLimit) * 188 / 2;
            lift = liftLimit;
        } else {
            // A fresh touch or a fast ball keeps only about 20 to 80 percent of the lift, and
            // sometimes goes downward if the vertical speed is positive.
            int32_t l = (mtRandom(60) + 20) * lift / 100;
            if (mtBall->vertSpeed > 0.0f && mtRandom(3) == 0) l = -l;
            speed += (lift - l) * 188 / 2;
            lift = l;
            s = mtRandom(16) + 50;
        }
    }
    if (lift < -48) lift = -48;
    ballKickWithCurve(uint32_t(person), dir, speed, lift);
    BallHolder = uint8_t(person);
    plRefCaseNoteTouch(person, 1);
    ballSetSpinFromKickMotion(uint32_t(person));
    // A spoiled touch leaves nobody holding the ball, except for formation position 0, who keeps
    // it. The touch timer starts below zero in both cases, so tests for a fresh touch hold longer.
    if (miss && p->formationPos != 0) {
        BallHolder = 0;
        mtBall->touchKind = 11;
        BallTouchTimer = -float(taiFramesToSteps(8 - mtRandom(4)));
    } else {
        mtBall->touchKind = 5;
        BallTouchTimer = -float(FrameStepTable[4]);
    }
    mtBall->curveSide = mtAngleAhead(mtBall->dir, dir) ? 1 : 0;
    mtBall->curveCounter = uint16_t(s);
    mtBall->state = BALL_RELEASED;
    mtBall->pos[1] = mtBall->predY[0];
    p->motionSpeed = p->runSpeed;
    plMarkKickMoment8();
    // Set after ballSetSpinFromKickMotion, so these values are the ones that stand.
    const uint32_t m = mtMotionIdOf(p);
    if (m == 794 || m == 839 || m == 845)
        mtBall->spin = -3072 - mtRandom(1024);
    else if (m == 799 || m == 801)
        mtBall->spin = -1536 - 7 * resc(p, 2, 14, 20, 40);
    else if (m == 865)
        mtBall->spin = -5120 - mtRandom(2048);
    else
        mtBall->spin = -1024 - mtRandom(512);
    mtBall->reachCountdown = FrameStepTable[4];
    p->touchMode = 0;
}

// Puts the person into a control motion timed so that its event falls ballTime steps ahead.
// ContactDir and ContactSpeed must already be filled when motion is 848.
int actStartControlMotion(int person, uint32_t dir, int motion, uint32_t aux, int startOffset, int ballTime, int mirror,
                          int32_t targetSpeed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    MotionCtrl* c = p->motion;
    // An offset of 4 starts the motion at frame 6.
    const int from = 10 - startOffset;
    // May run a second time to replace the motion just started. It takes dir by reference, so dir
    // must be corrected before the call; a negative mir leaves the mirror as it is.
    auto touchFrom = [&](int m, int mir) {
        sysMotionStart(c, m, uint8_t(from & 255));
        c->speed = actFramesToEventPer(person, ballTime);
        if (mir >= 0) c->mirror = uint8_t(mir & 1);
        p->wantDir = uint16_t(dir);
        plBallTouch(person, dir, 0, ballTime, 0);
    };
    touchFrom(motion, mirror);
    plSaveResumeState(person);
    p->actionState = ACT_14_RECEIVE;
    p->wantSpeed = std::abs(targetSpeed - p->runSpeed);
    const uint32_t m = uint32_t(motion);
    if (mtMotionIn(m, {793, 794, 796, 846, 847, 853, 854})) {
        p->actionStep = 8;
    } else if (mtMotionIn(m, {801, 850, 859})) {
        p->actionStep = 16;
    } else if (mtMotionIn(m, {826, 828, 829, 830, 831, 833})) {
        p->actionStep = 160;
    } else if (m == 842 || m == 843) {
        p->actionStep = 18;
    } else if (m == 848) {
        p->actionState = ACT_2_FIRST_TOUCH;
        p->actionStep = 210;
        p->stateAux = 0;
        p->oppFacingGap = uint16_t(aux);
        p->runSpeed = p->motionSpeed = ContactSpeed;
        p->moveDir = ContactDir;
        p->wantDir = uint16_t(dir);
        p->holderAtStart = uint32_t(ballTime);
    } else {
        p->actionStep = 16;
        const uint32_t g = mtAngleDiffAbs(dir, p->moveDir);
        // Running roughly where the ball is to go, he swaps the asked motion for 793 and leaves
        // his run by at most 2048.
        if (p->runSpeed > 2048 && g <= 48) {
            dir = mtAngleStepToward(dir, p->moveDir, 2048);
            touchFrom(793, -1);
            p->actionStep = 8;
        } else if (mtMotionIn(m, {451, 480, 799}) && p->runSpeed > 2560) {
            // Angles from 81 to 95 match neither branch and keep the motion that was asked for.
            if (g >= 96) {
                touchFrom(800, -1);
            } else if (g >= 48 && g <= 80) {
                touchFrom(798, mtAngleAhead(p->moveDir, dir) ? 1 : 0);
            }
        }
    }
    // Taken after the swaps above because they may have changed dir.
    p->turnRate = uint16_t(actTurnPerStep(person, dir, ballTime));
    sysMotionBlendFromPose(c, 3);
    p->touchMode = 3;
    return 1;
}

// Lets an opponent react to a runner coming at him. 1 means he was put at step 0 of the running
// touch; 0 does not mean nothing happened, since the strike branch starts a motion itself and
// still returns 0.
int actOpponentSidestep(int runner, int other) {
    const PersonRecord* r = mtPerson(uint32_t(runner));
    PersonRecord* o = mtPerson(uint32_t(other));
    if (o->runSpeed < mtTiredSpeed(r, 4864) || taiIsPersonBusy(other) || taiGetStaminaPercent(other) < 30) return 0;
    const uint32_t body = taiGetBodyAngle(other) & 0xFFFFu;
    const uint32_t a = o->angleTo[r->index % MT_PERSONS];
    const uint32_t g = mtAngleDiffAbs(a, body);
    // The runner must be in front of his body.
    if (g >= 56) return 0;
    const int agility = resc(o, 1, 0, 6, 50), reaction = resc(o, 2, 0, 6, 50);
    bool go;
    // Against motion 768 he reacts one time in three whatever his abilities. While kicking or
    // passing, either ability roll is enough; otherwise the one-in-three roll must succeed first.
    if (mtMotionIdOf(r) == 768) {
        go = mtRandom(3) == 0;
    } else if (mtMotionIn(o->actionState, {ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_11_PASS_RECEIVER})) {
        go = mtChance(int16_t(agility)) || mtChance(int16_t(reaction));
    } else {
        go = mtRandom(3) == 0 && (mtChance(int16_t(agility)) || mtChance(int16_t(reaction)));
    }
    if (!go) return 0;
    const double dx = double(r->pos[0]) - o->pos[0], dz = double(r->pos[2]) - o->pos[2];
    const double g2 = dx * dx + dz * dz;
    // Only within 512 units (2 m). This is tested after the rolls, so they are drawn even for a
    // runner too far away.
    if (g2 >= 262144.0) return 0;
    const MotionHeader* h = r->motion ? sysMotionGetHeader(r->motion->motionId) : nullptr;
    if (r->actionState == ACT_13_STRIKE && h && (h->kindByte == 32 || h->kindByte == 33) && mtAngleDiffAbs(o->moveDir, o->facing) < 32 &&
        o->motion) {
        o->facing = o->moveDir = uint16_t(body);
        // Motion 270 needs the runner off to one side and at least 256 units away; nearer or
        // straight ahead takes 462 with a turn.
        if (g >= 32 && g2 >= 65536.0) {
            sysMotionStart(o->motion, 270, 0);
            o->actionStep = 1;
        } else {
            sysMotionStart(o->motion, 462, 0);
            o->turnRate = uint16_t(plTurnPerFrameForMotion(other, 45));
            o->actionStep = 4;
        }
        o->actionState = ACT_18_RUNNING_TOUCH;
        o->motion->mirror = mtAngleAhead(a, body) ? 1 : 0;
        sysMotionBlendFromPose(o->motion, 4);
        return 0;
    }
    o->actionState = ACT_18_RUNNING_TOUCH;
    o->actionStep = 0;
    return 1;
}
