/*
 * Computes where people and the ball go in a scene, and which way and how fast people head there.
 * Directions are 16-bit turns, 65536 to the circle, so side tests subtract two of them, mask to 16
 * bits and compare with half a turn. After a foul, scrFoulLeaveDirection picks the target through
 * scrFoulPickPlace, aims at it, bends round people in the way and passes the result to
 * scrFoulWalkEdgeTurn. The searches only read the nearest, distTo and angleTo tables, which must
 * be current beforehand.
 */
#include "match/scenes/framework/placement.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/foul.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/ai/markpos.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/programs.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/teamai/formplace.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/core/motionctl.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "match/core/actionstates.h"

namespace {

// Half extents of the pitch: the centre spot is the origin, so the opposite lines lie at the
// negated values.
constexpr int32_t kGoalLineX = 13465;
constexpr int32_t kTouchLineZ = 8729;
constexpr float kPi = 3.14159265f;

// A person without a motion counts as unmirrored.
int mirrorSign(const PersonRecord* p) { return p->motion && p->motion->mirror ? -1 : 1; }
// b is a positive turn below L from a.
bool positiveBelow(uint32_t a, uint32_t b, uint32_t limit) { return ((b - a) & 0xFFFFu) < limit; }
// The mask makes this work across the wrap and for negative sums cast to unsigned: a 65000, b 500
// is a turn of 1036.
bool positiveAtMost(uint32_t a, uint32_t b, uint32_t limit) { return ((b - a) & 0xFFFFu) <= limit; }

}  // namespace

// Only x and z are written; A's height stays. A mirrored motion flips both the x offset and the
// turn t.
void scrPlaceRelative(SceneContext* a, const SceneContext* b, float x, float z, float t, int anchored) {
    PersonRecord* pa = a->person;
    const PersonRecord* pb = b->person;
    const int s = mirrorSign(pa);
    pa->facing = uint16_t(int32_t(pb->facing) + int32_t(float(s) * t * 182.04444f));
    pa->moveDir = pa->facing;
    const float ox = float(s) * x * 100.0f, oz = z * 100.0f;
    const uint32_t f = pb->facing;
    const uint32_t u = (f - 49152u) & 0xFFFFu;
    // Whole degrees only, the fraction is dropped: facing 0 gives u 16384 and theta 90, so x and z
    // offsets swap axes.
    int32_t theta = int32_t(u * 360u / 65536u);
    if (f > 16384 && f < 49152) theta = -theta;
    const float r = float(theta) * kPi / 180.0f;
    const float rx = ox * std::cos(r) + oz * std::sin(r);
    const float rz = -ox * std::sin(r) + oz * std::cos(r);
    // Anchoring replaces only the origin; the offset is still rotated by B's facing.
    const float bx = anchored ? CelebrationState.anchorX : pb->pos[0];
    const float bz = anchored ? CelebrationState.anchorZ : pb->pos[2];
    pa->pos[0] = bx + rx;
    pa->pos[2] = bz + rz;
}

// Direction 0 runs to +x, 16384 to -z, 32768 to -x and 49152 to +z. With m 2048 the turn starts at
// x 11417 and z 6681 on either side of the centre.
int32_t scrFoulWalkEdgeTurn(const SceneContext* c, int32_t d, int32_t m) {
    const float x = c->person->pos[0], z = c->person->pos[2];
    const bool east = x >= float(kGoalLineX - m), west = x <= float(m - kGoalLineX);
    const bool south = z >= float(kTouchLineZ - m), north = z <= float(m - kTouchLineZ);
    // The corners answer at once.
    if (east && south) return d > 16384 && d < 32768 ? d : 16384;
    // In a corner only the quarter pointing back into the pitch is kept: here 40000 stays, while
    // 10000 becomes 49152.
    if (east && north) return d > 32768 && d < 49152 ? d : 49152;
    if (west && south) return d >= 16384 ? 16384 : d;
    if (west && north) return d <= 49152 ? 49152 : d;
    // Along a single line, a heading towards or parallel to it becomes the one straight back from
    // it.
    if (east && !(d > 16384 && d < 49152)) d = 32768;
    if (west && d >= 16384 && d <= 49152) d = 0;
    if (z < float(kTouchLineZ - m) && north && d >= 0 && d <= 32768) d = 49152;
    if (south && d >= 32768 && d <= 65536) d = 16384;
    return d;
}

// Returns 1 when the turn from the point's direction up to the facing is at most half a circle.
// Facing 20000, a point at 10000 gives 1 and one at 30000 gives 0; dead ahead and dead behind both
// count as 1.
int scrIsPointOnNegativeSide(const SceneContext* c, float x, float z) {
    const PersonRecord* p = c->person;
    return positiveAtMost(mtAngleTo(p->pos[0], p->pos[2], x, z), p->facing, 32768) ? 1 : 0;
}

int scrFindPersonInDirection(const SceneContext* c, uint16_t direction, uint32_t maxDistance, int side) {
    const PersonRecord* p = c->person;
    const uint64_t limit = uint64_t(maxDistance) * maxDistance;  // squared distances pass 32 bits
    for (uint8_t n : p->nearest[side & 1]) {
        if (n == 255) return 0;
        const int other = scrScenePersonIndex(n);
        // Stopping here relies on the list running from nearest to farthest; 255 marks its end.
        if (p->distTo[other] >= limit) return 0;
        if (positiveBelow(direction, p->angleTo[other], 2048)) return other;
    }
    return 0;
}

// Says which side to turn to so as to pass the other person. If he stands still, it is the side he
// is not on.
int scrTurnSideFor(const SceneContext* c, const SceneContext* other) {
    const PersonRecord* p = c->person;
    const PersonRecord* o = other->person;
    const int n = positiveAtMost(p->angleTo[scrScenePersonIndex(o->index)], p->moveDir, 32768) ? 1 : 0;
    if (o->runSpeed == 0) return 1 - n;
    const int m = positiveAtMost(o->moveDir, p->moveDir, 32768) ? 1 : 0;
    // All four combinations come to 1 - m, so for a moving person his direction decides and his
    // position has no effect: n 1, m 0 gives 1, and n 0, m 0 gives 1 too.
    return n != m ? n : 1 - n;
}

// Looks at no more than 11 entries of the person's own side, whatever count says, and skips mates
// without a motion.
int scrNearMatesPlay(const SceneContext* c, uint16_t motionId, int count) {
    const PersonRecord* p = c->person;
    const uint8_t* list = p->nearest[p->side & 1];
    for (int i = 0; i < count && i < 11; i++) {
        if (list[i] == 255) break;
        const MotionCtrl* m = mtPersons[scrScenePersonIndex(list[i])].motion;
        if (m && m->motionId == motionId) return 1;
    }
    return 0;
}

// Other roles leave actionStep as it was.
void scrRefereeRoleStep(SceneContext* c) {
    const uint8_t r = c->actor->role;
    if (r == 23 || r == 40 || r == 49 || (r >= 52 && r <= 57) || r == 72) c->person->actionStep = 17;
    else if (r == 50 || r == 51) c->person->actionStep = 19;
}

void scrPlaceBall(SceneContext* a, float x, float y, float z) {
    const PersonRecord* p = a->person;
    const int s = mirrorSign(p);
    const float ox = float(s) * x * 100.0f, oz = z * 100.0f;
    const uint32_t f = p->facing;
    const uint32_t u = (f - 49152u) & 0xFFFFu;
    int32_t theta = int32_t((u * 360u) >> 16);
    if (f > 16384 && f < 49152) theta = -theta;
    const float r = float(theta) * kPi / 180.0f;
    mtBall->pos[0] = p->pos[0] + ox * std::cos(r) + oz * std::sin(r);
    // Up is negative in ball coordinates: y 2 is stored as -200. The person's own height is not
    // added.
    mtBall->pos[1] = -y * 100.0f;
    mtBall->pos[2] = p->pos[2] - ox * std::sin(r) + oz * std::cos(r);
}

// What counts as free depends on the situation; outside the three handled here, the nearest person
// is taken untested. The fallback at the end is returned without a test as well.
int scrPickFreePerson(const SceneContext* c, int side) {
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    for (uint8_t n : c->person->nearest[side & 1]) {
        if (n == 255) break;
        const PersonRecord& q = mtPersons[scrScenePersonIndex(n)];
        const int index = scrScenePersonIndex(n);
        if (situation == SIT_6_FOUL_WHISTLE) {
            // An outfield player (the keeper's slot is 0) not leaving; state 72 steps 10-12 walk off.
            const uint8_t st = q.actionState;
            if ((q.formationPos && st != ACT_50_FOUL_OFFENDER && st != ACT_72_FOUL_BYSTANDER && st != ACT_70_FOULED_PLAYER) || (st == ACT_72_FOUL_BYSTANDER && q.actionStep >= 10 && q.actionStep <= 12))
                return index;
        } else if (situation == SIT_30_PLAYER_DOWN_SCENE || situation == SIT_32_FOULED_PLAYER_SCENE) {
            // The state that ties a person up in this scene; once past step 1 he may be picked
            // again.
            const uint8_t busy = situation == SIT_30_PLAYER_DOWN_SCENE ? 77 : 78;
            const SquadParamRecord* r = mtPersonSquad(&q);
            const bool ready = r && r->usable && !r->unavailable;
            if (ready && (q.actionState != busy || q.actionStep > 1)) return index;
        } else {
            return index;
        }
    }
    return (side & 1) ? 12 : 1;
}

// Expects an index from 1 to 22, where 1 and 12 are the goalkeepers. They get a spot 1280 units in
// front of their goal line, its sign taken from side, whereas the others are looked up by team.
void scrHomePlace(const SceneContext* c, float* x, float* z) {
    const PersonRecord* p = c->person;
    const int n = p->index;
    if (n == 1 || n == 12) {
        *x = (p->side ? 1.0f : -1.0f) * 12185.0f;
        *z = 0.0f;
        return;
    }
    // The kick-off table already holds each team's places in its own half.
    const int16_t* e = KickoffFormationTable[p->team & 1][(n + 10) % 11 + 1];
    *x = float(e[0]);
    *z = float(e[1]);
}

int scrIsHomeOnNegativeSide(const SceneContext* c) {
    float x, z;
    scrHomePlace(c, &x, &z);
    return scrIsPointOnNegativeSide(c, x, z);
}

namespace {
// Squared, to spare the root; callers compare it with squared distances.
float anchorDist2(const PersonRecord* p) {
    const float dx = CelebrationState.anchorX - p->pos[0], dz = CelebrationState.anchorZ - p->pos[2];
    return dx * dx + dz * dz;
}
}  // namespace

// The distance is measured to the celebration's anchor, not to the leader. Within 128 units the
// gait is the leader's, then one and two steps faster, capped at 6: with a leader at 4, 200 units
// gives 5 and 500 gives 6. In the middle bands a leader's gait outside 1 to 6 leaves this person's
// gait alone.
void scrGaitToCatchUp(SceneContext* c, const SceneContext* leader) {
    const int g = leader->actor->gait;
    const float d = anchorDist2(c->person);
    const bool known = g >= 1 && g <= 6;
    if (d < 16384.0f) scrActorSetGait(c, g);
    else if (d < 147456.0f) { if (known) scrActorSetGait(c, g >= 5 ? 6 : g + 1); }  // 384 units
    else if (d < 589824.0f) { if (known) scrActorSetGait(c, g >= 4 ? 6 : g + 2); }  // 768 units
    else scrActorSetGait(c, 6);
}

// Compares the squared distance to the anchor with the squared ground each gait covers in the
// given steps. The wanted gait is kept if it fits closely; otherwise another is chosen, on the
// premise that speeds rise with the gait number.
void scrGaitForArrival(SceneContext* c, int steps, int gait) {
    const float rate = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
    float t[7] = {};
    for (int k = 1; k <= 6; k++) {
        // A speed of 2560 at rate 256 is 10 units a step, so 60 steps cover 600 units and t holds
        // 360000.
        const float run = float(steps) * float(scrGaitSpeed(k)) / rate;
        t[k] = run * run;
    }
    // A gait outside 1 to 6 has no entry, so its bare number stands in for the square.
    const float tg = gait >= 1 && gait <= 6 ? t[gait] : float(gait);
    const float d = anchorDist2(c->person);
    int g = 1;
    // The slack is added to the square, so it shrinks with distance: a gait covering 1000 units is
    // kept up to about 1032.
    if (d <= tg + 65536.0f) {
        // Nearer than the wanted gait would carry him, the fastest gait that still falls short of
        // the anchor is used, so he does not overrun it.
        if (d >= tg) g = gait;
        else if (d > t[6]) g = 6;
        else
            for (int k = 5; k >= 2; k--)
                if (d > t[k]) {
                    g = k;
                    break;
                }
    } else if (d < t[1]) {
        g = 1;
    } else {
        // Too far for the wanted gait, the slowest one that gets past the anchor is used, or 6 if
        // none does.
        g = 6;
        for (int k = 2; k <= 5; k++)
            if (d < t[k]) {
                g = k;
                break;
            }
    }
    scrActorSetGait(c, g);
}

void scrRebuildPose(SceneContext* c) {
    MotionCtrl* m = c->person->motion;
    if (!m) return;
    sysMotionBlendDone(m);
    objRequestRefresh(mtMotionCtrlObject(m));
}

namespace {
constexpr uint32_t kSideTurn = 14337;       // a direction this close (one-sided) is in the way

const PersonRecord& principal(uint8_t byte) { return mtPersons[scrScenePersonIndex(byte)]; }

// Class 4 answers yes whoever p is, so the caller must first make sure p is the offender. Class 3
// also needs two yellow cards on his squad record.
bool sentOff(const PersonRecord& p) {
    if (refFoul.cls == 4) return true;
    const SquadParamRecord* r = mtPersonSquad(&p);
    return refFoul.cls == 3 && r && r->yellowCards >= 2;
}

// d moved `by` away from the direction to q when that lies a positive turn
// below 14337 from d.
int32_t awayFrom(int32_t d, const PersonRecord* p, const PersonRecord& q, int32_t by) {
    const uint32_t to = mtAngleTo(p->pos[0], p->pos[2], q.pos[0], q.pos[2]);
    if (!positiveBelow(uint32_t(d), to, kSideTurn)) return d;
    return positiveAtMost(uint32_t(d), to, 32768) ? d - by : d + by;
}
}  // namespace

// The penalty test comes first and so covers the offender too, whose number SetPieceKicker holds
// during a foul.
void scrFoulPickPlace(SceneContext* c) {
    PersonRecord* p = c->person;
    const int n = scrScenePersonIndex(p->index);
    if (scrFoulIsPenalty()) {
        spPlaceForPenalty(n);
        return;
    }
    if (n == scrScenePersonIndex(SetPieceKicker)) {
        scrHomePlace(c, &p->targetX, &p->targetZ);
        return;
    }
    spPlaceForRestart(n);
    // The restart routine leaves its answer in the shared MarkPoint pair, so it is copied out
    // straight after the call.
    p->targetX = MarkPointX;
    p->targetZ = MarkPointZ;
}

// Besides returning the direction, this overwrites the person's targetX and targetZ. The bends run
// in sequence, each testing the direction the previous one left, so their order affects the
// result.
int32_t scrFoulLeaveDirection(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord& offender = principal(SetPieceKicker);
    const PersonRecord& victim = principal(SetPiecePartner);
    const PersonRecord& referee = mtPersons[0];
    const bool isOffender = p == &offender;
    const bool leaves = isOffender && sentOff(offender);
    if (leaves) {
        // A sent-off player leaves by the +z touchline, straight across from where he stands.
        p->targetX = p->pos[0];
        p->targetZ = float(kTouchLineZ);
    } else {
        scrFoulPickPlace(c);
    }
    int32_t d = int32_t(mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ));
    // Round the referee, on the side away from the centre spot.
    const uint32_t toRef = mtAngleTo(p->pos[0], p->pos[2], referee.pos[0], referee.pos[2]);
    // With d 5000, the referee at 10000 and the centre at 20000 from him, the centre lies on the
    // positive side, so d becomes -11384.
    if (positiveBelow(uint32_t(d), toRef, kSideTurn)) {
        const uint32_t refToCentre = mtAngleTo(referee.pos[0], referee.pos[2], 0.0f, 0.0f);
        d = positiveAtMost(uint32_t(d), refToCentre, 32768) ? d - 16384 : d + 16384;
    }
    // Neither principal is steered round himself, as the direction to his own position means
    // nothing.
    if (!isOffender) d = awayFrom(d, p, offender, 12288);
    if (p != &victim) d = awayFrom(d, p, victim, 12288);
    const bool active = p->motion && p->motion->active;
    if (!active) return d;
    // The edge turn is skipped for him because it would send him back from the touchline he must
    // cross; any heading not towards +z becomes 49152.
    if (leaves) return d > 32768 ? d : 49152;
    return scrFoulWalkEdgeTurn(c, d, 2048);
}

// A person without a squad record reads as 0.
int scrPersonFlag21(const SceneContext* c) {
    const SquadParamRecord* r = mtPersonSquad(c->person);
    return r ? int(mtAbilityBits(r->ability, ABIL_J21_FLAG)) : 0;
}

// A card number outside 0 to 3 is ignored; card 0 is node 4 and card 3 is node 1.
void scrSetCardProp(SceneContext* c, int which, int on) {
    static constexpr int kCardNode[4] = {4, 3, 2, 1};
    if (which < 0 || which > 3) return;
    scrModelNodeShow(mtMotionCtrlObject(c->person->motion), kCardNode[which], on);
}

void scrSetProp9(SceneContext* c, int on) { scrModelNodeShow(mtMotionCtrlObject(c->person->motion), 9, on); }
void scrSetProp10(SceneContext* c, int on) { scrModelNodeShow(mtMotionCtrlObject(c->person->motion), 10, on); }
