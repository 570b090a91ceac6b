// The conceding side's reactions after a goal: the first choice by how the
// player moves and how the match stands, the reaction kinds' motions, the
// next choice when a reaction ends, and the goalkeeper's own reactions and
// his fetching of the ball from the net.
#include "match/scenes/programs/concede.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/camera/records/records.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/core/squadtraits.h"
#include "match/core/teamblock.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/scenes/programs/shootoutscene.h"
#include "match/scenes/programs/shootoutscene_kit.h"
#include "match/teamai/thinkframe.h"
#include "runtime/motion.h"

namespace {
using namespace sokit;

constexpr float kGoalX = 13465.0f;
constexpr float kTouchZ = 8729.0f;
constexpr float kKeeperSpotX = 12185.0f;  // the goalkeeper's kick-off place
constexpr uint8_t kCelebOwnGoalKick = 68;  // a celebration that leaves the ball where it is
constexpr uint8_t kPenaltyKind = 9;       // the ball's latest event kind after a penalty kick

PersonRecord* personOf(int i) { return scrGetContext(uint32_t(i))->person; }
const PersonRecord* scorer() { return personOf(SetPieceKicker); }
// Squared distance, so the limits in this code are squares too: 589824 is 768 units, 1024 is 32.
float distSq(const PersonRecord* p, float x, float z) { return mtDistSqF(p->pos[0], p->pos[2], x, z); }
uint16_t towardHalfway(const PersonRecord* p) { return angleTo(p, 0.0f, p->pos[2]); }
void wantTarget(PersonRecord* p) { p->wantDir = angleTo(p, p->targetX, p->targetZ); }
// The reaction kind is kept in the actor's role. That is why the choosers pass kind numbers to
// scrCountRole to see how many players already show a reaction.
uint8_t& kindOf(SceneContext* c) { return c->actor->role; }
bool isMotion(uint16_t m, std::initializer_list<uint16_t> l) {
    for (uint16_t x : l)
        if (x == m) return true;
    return false;
}
bool goalFromPenalty() { return mtBall->touchKind == kPenaltyKind; }
bool ownGoalCelebration() { return CelebrationState.CelebrationId == CELEB_ID_OWN_GOAL; }
// The scorer's offside mask 1 (level with the line or up to a metre short
// of it): set at the last position test, or clear at the one before.
bool sideMaskHolds() {
    // False in one case alone: the mask is clear at the last test and was set at the one before.
    const int s = scorer()->index;
    return refOffsideMaskTest(s, 1, 0) || !refOffsideMaskTest(s, 1, 1);
}
// Toward the nearer touchline.
uint16_t towardTouchline(const PersonRecord* p) { return diff(p->facing, 16384) < 16384 ? 49152 : 16384; }
void keeperSpotTarget(PersonRecord* p) {
    p->targetX = p->pos[0] > 0.0f ? kKeeperSpotX : -kKeeperSpotX;
    p->targetZ = 0.0f;
    wantTarget(p);
}
const PersonRecord* nearestOf(const PersonRecord* p, int side) {
    const uint8_t n = p->nearest[side & 1][0];
    // An index of MT_PERSONS or more means nobody is near. The null this gives is read by distTo
    // as the greatest distance, so callers comparing distances need no test of their own.
    return n < MT_PERSONS ? personOf(n) : nullptr;
}
uint32_t distTo(const PersonRecord* p, const PersonRecord* o) { return o ? p->distTo[o->index % MT_PERSONS] : UINT32_MAX; }
bool nearWant(const SceneContext* c) { return scrFacingNearWant(c) != 0; }

// The ball held in the hand at the motion's frame point.
void ballInHand(SceneContext* c) {
    PersonRecord* p = c->person;
    float out[3];
    scrMotionRootPoint(c, motionOf(p), int(mtMotionFrameOf(p)), p->facing, mirrorOf(p), 1, out);
    mtBall->pos[0] = out[0];
    mtBall->pos[1] = out[1];
    mtBall->pos[2] = out[2];
    ballSetHolder(p->index);
    BallHolder = p->index;
}

// The spot test and the ball test of the choosers: each either sets the
// spot reaction (kind 54) or falls back.
bool spotTest(SceneContext* c, int spot, int fallback) {
    PersonRecord* p = c->person;
    // The kind and reaction are set first and taken back if the place is no good. He must be no
    // further out than the spot, at most 12697 from halfway, and at least 768 units from it. On
    // failure the target still holds the spot, so a caller that walks on needs a new one.
    c->actor->reaction = uint16_t(spot);
    kindOf(c) = 54;
    scrConcedeSpotTarget(c, spot);
    if (std::fabs(p->pos[0]) <= std::fabs(p->targetX) && std::fabs(p->pos[0]) <= 12697.0f &&
        distSq(p, p->targetX, p->targetZ) >= 589824.0f)
        return true;
    p->wantDir = towardHalfway(p);
    c->actor->reaction = 0;
    kindOf(c) = uint8_t(fallback);
    return false;
}
bool ballInNet(const PersonRecord* p) {
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    // He must be at least 768 units from the ball, since the reaction this leads to walks him over
    // to it.
    return distSq(p, bx, bz) >= 589824.0f && CelebrationState.CelebrationId != kCelebOwnGoalKick &&
           std::fabs(bx) > 13935.0f && std::fabs(bz) < 951.0f;
}
bool ballTest(SceneContext* c, int fallback) {
    PersonRecord* p = c->person;
    if (ballInNet(p)) {
        p->wantDir = angleTo(p, mtBall->pos[0], mtBall->pos[2]);
        kindOf(c) = 54;
        // Reaction 20 is a note for later: kind 54 plays first, and when it ends in a walk
        // scrConcedeNextReaction sees the 20 and sends him to step 127 for the ball.
        c->actor->reaction = 20;
        return true;
    }
    p->wantDir = towardHalfway(p);
    kindOf(c) = uint8_t(fallback);
    return false;
}
void walkBack(SceneContext* c, int kind) {
    PersonRecord* p = c->person;
    // The wander target comes before wantTarget, which turns him toward whatever target is stored.
    // Clearing the reaction drops an errand to a spot or the ball.
    scrConcedeWanderTarget(c);
    c->actor->reaction = 0;
    wantTarget(p);
    kindOf(c) = uint8_t(kind);
}

}  // namespace

uint32_t& scrConcedePartner(PersonRecord* p) { return p->partner; }

// ---- the first choice ----

int scrConcedeSpeedClass(const SceneContext* c) {
    const PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    // Returns 1 for standing, 0 for running and 2 for the speeds between, such as 1500. Standing
    // is tested first, so one of these four motions counts as standing at whatever speed is
    // stored.
    if (p->runSpeed < 1153 || isMotion(m, {0, 274, 1090, 1161})) return 1;
    if (p->runSpeed > 1792 || m == 692 || m == 704) return 0;
    return 2;
}

// Draws anew at each call, so two calls for the same player can disagree. One time in ten the
// answer is no whatever the score.
int scrConcedeDespair(const SceneContext* c) {
    if (mtRandom(10) == 0) return 0;
    const PersonRecord* p = c->person;
    const int own = recGetTeamScore(p->team & 1, 0), other = recGetTeamScore((p->team & 1) ^ 1, 0);
    const int behind = other - own;
    // Six or more goals behind doesn't count here and falls through to the late goal test, as does
    // being one or two behind.
    if ((behind >= 3 && behind <= 5) || (behind == 0 && scrIsLatePeriodMinute())) return 1;
    if (MatchLateGoalFlag) return mtRandom(2) == 0 ? 1 : 0;
    return 0;
}

int scrInGoal(const SceneContext* c) {
    const PersonRecord* p = c->person;
    // The z range is half open: -951 is inside and 951 is outside.
    return std::fabs(p->pos[0]) > 13369.0f && p->pos[2] >= -951.0f && p->pos[2] < 951.0f;
}

void scrConcedeWanderTarget(SceneContext* c) {
    PersonRecord* p = c->person;
    // With the late goal flag set everyone gets the same target, on the touchline at halfway,
    // whatever his home place.
    if (MatchLateGoalFlag) {
        p->targetX = 0.0f;
        p->targetZ = kTouchZ;
        return;
    }
    scrHomePlace(c, &p->targetX, &p->targetZ);
    if (p->formationPos) scrCelebKeepOffScorerPath(c, &p->targetX, &p->targetZ);
    // A taken target is moved 1280 units sideways, at a right angle to his line to it. The new
    // place isn't tested again. Callers must still set wantDir, which this method leaves alone.
    if (!scrCelebTargetFree(c)) {
        const uint16_t side = uint16_t(angleTo(p, p->targetX, p->targetZ) + 16384);
        p->targetX += float(mtCosMul(side, 1280));
        p->targetZ += float(mtNegSinMul(side, 1280));
    }
}

void scrConcedeStart(SceneContext* c) {
    PersonRecord* p = c->person;
    kindOf(c) = CONCEDE_NONE;
    // The goalkeeper, whose formationPos is 0, must be taken out first, as the choices below are
    // for outfield players.
    if (!p->formationPos) {
        scrConcedeOther(c);
        return;
    }
    if (ownGoalCelebration() && p->index == SetPieceKicker) {
        scrConcedeOwnGoal(c);
        return;
    }
    // Draws 6 to 9 pass, so four in ten players react to a late goal as if it were their own goal.
    // The draw is made only with the flag set.
    if (MatchLateGoalFlag && mtRandom(10) > 5) {
        scrConcedeOwnGoal(c);
        return;
    }
    const uint16_t toBall = angleTo(p, mtBall->predX[0], mtBall->predZ[0]);
    // A standing player with the ball a quarter turn or more away gets kind 64 before the choice
    // by speed is reached.
    if (diff(toBall, p->facing) >= 16384 && scrConcedeSpeedClass(c) == 1) {
        mtPersonSetAttention(p->index, 0);
        p->runSpeed = 0;
        kindOf(c) = 64;
        scrConcedeFirstStep(c);
        return;
    }
    switch (scrConcedeSpeedClass(c)) {
    case 0: scrConcedeRunning(c); break;
    case 1: scrConcedeStanding(c); break;
    default: scrConcedeWalking(c); break;
    }
}

void scrConcedeRunning(SceneContext* c) {
    PersonRecord* p = c->person;
    if (scrInGoal(c)) {
        p->wantDir = p->facing;
        kindOf(c) = 48;
    } else if (sideMaskHolds() && mtRestartKind != 9 && !ownGoalCelebration() && scrCountRole(47) == 0) {
        kindOf(c) = 47;
        p->wantDir = towardTouchline(p);
    } else {
        scrConcedeWanderTarget(c);
        wantTarget(p);
        static constexpr uint8_t kDespair[4] = {5, 0, 15, 14};
        static constexpr uint8_t kCalm[3] = {34, 35, 14};
        const uint8_t kind = scrConcedeDespair(c) ? kDespair[mtRandom(4)] : kCalm[mtRandom(3)];
        // A drawn kind is dropped for 48 once two players have it or it isn't available. wantDir
        // already points at the wander target, so the fallback keeps that direction.
        kindOf(c) = scrCountRole(kind) < 2 && scrRoleAvailable(c, kind) ? kind : 48;
    }
    scrConcedeFirstStep(c);
}

void scrConcedeWalking(SceneContext* c) {
    PersonRecord* p = c->person;
    scrConcedeWanderTarget(c);
    // Kinds 40 and 18 go to one player each at a time. Whoever comes after them keeps straight on
    // with kind 53.
    if (scrCountRole(40) == 0) {
        wantTarget(p);
        kindOf(c) = 40;
    } else if (scrCountRole(18) != 0) {
        p->wantDir = p->moveDir = p->facing;
        kindOf(c) = 53;
    } else {
        wantTarget(p);
        kindOf(c) = 18;
    }
    scrConcedeFirstStep(c);
}

void scrConcedeStanding(SceneContext* c) {
    PersonRecord* p = c->person;
    p->runSpeed = 0;
    // When a teammate is found, this player waits in step 110 while the other walks up.
    // scrConcedeConsole has already set the other's step, so just this one's is set here.
    if ((p->formationPos) && scrConcedeConsole(c)) {
        blend(p, 1185);
        p->actionStep = 110;
        return;
    }
    static constexpr uint8_t kDespair[4] = {38, 29, 1, 37};
    static constexpr uint8_t kCalm[4] = {24, 17, 25, 9};
    uint8_t kind = scrConcedeDespair(c) ? kDespair[mtRandom(4)] : kCalm[mtRandom(4)];
    if (sideMaskHolds() && mtRestartKind != 9 && !ownGoalCelebration() && scrCountRole(63) < 3) {
        kindOf(c) = 63;
        p->wantDir = towardTouchline(p);
        scrConcedeFirstStep(c);
        return;
    }
    if (scrCountRole(kind) == 0 && scrRoleAvailable(c, kind)) {
        scrConcedeWanderTarget(c);
        // A home place within 512 units would give him almost nowhere to walk, so the target is
        // shifted 1280 units in a random direction before wantDir is taken from it.
        if (distSq(p, p->targetX, p->targetZ) < 512.0f * 512.0f) {
            const uint16_t a = uint16_t(mtRandom(65536));
            p->targetX += float(mtCosMul(a, 1280));
            p->targetZ += float(mtNegSinMul(a, 1280));
        }
        wantTarget(p);
        kindOf(c) = kind;
        scrConcedeFirstStep(c);
        return;
    }
    // With the kind in use or not available he idles in step 108, which picks something else
    // later.
    p->subStep = 0;
    p->actionStep = 108;
}

void scrConcedeOwnGoal(SceneContext* c) {
    PersonRecord* p = c->person;
    const bool inGoal = scrInGoal(c) != 0;
    const float ax = std::fabs(p->pos[0]);
    switch (scrConcedeSpeedClass(c)) {
    case 0:
        if (inGoal) {
            p->wantDir = p->facing;
            kindOf(c) = 48;
        } else if (mtRandom(2) == 0) {
            // Beyond 12697 from halfway, close to the goal line, he keeps his direction with kind
            // 48 and gets neither 36 nor 28.
            if (ax < 12697.0f) {
                kindOf(c) = 36;
                p->waitCount = uint16_t(mtRandom(5));
            } else {
                p->wantDir = p->facing;
                kindOf(c) = 48;
            }
        } else if (ax < 12697.0f) {
            kindOf(c) = 28;
        } else {
            p->wantDir = p->facing;
            kindOf(c) = 48;
        }
        break;
    case 1:
        scrConcedeWanderTarget(c);
        wantTarget(p);
        if (!inGoal && ax <= 12697.0f) {
            static constexpr uint8_t kKinds[3] = {2, 10, 27};
            kindOf(c) = kKinds[mtRandom(3)];
            p->waitCount = uint16_t(mtRandom(5));
        } else {
            // In or near the goal he turns to the middle of the goal line on his own side. The
            // wander direction set above is replaced.
            p->wantDir = angleTo(p, p->pos[0] <= 0.0f ? -kGoalX : kGoalX, 0.0f);
            kindOf(c) = 54;
        }
        break;
    default:
        if (!inGoal && ax <= 12697.0f) {
            static constexpr uint8_t kKinds[3] = {2, 10, 27};
            kindOf(c) = kKinds[mtRandom(3)];
            p->waitCount = uint16_t(mtRandom(5));
        } else {
            p->wantDir = p->facing;
            kindOf(c) = 53;
        }
        break;
    }
    scrConcedeFirstStep(c);
}

// Looks for a teammate to console him, and on success links the two and sends the teammate
// walking. Returns 1 for a pair and 0 for none. The caller must then put this player in step 110,
// since only the teammate's step is set here.
int scrConcedeConsole(SceneContext* c) {
    PersonRecord* p = c->person;
    if (diff(angleTo(p, 0.0f, p->pos[2]), p->facing) > 12288) return 0;
    // Kinds 31 to 33 are the paired ones, so a single pair is formed at a time.
    if (scrCountRole(31) || scrCountRole(32) || scrCountRole(33)) return 0;
    // Persons 1 to 11 are one team and 12 to 22 the other: index 5 searches 1 to 11, index 14
    // searches 12 to 22.
    const int first = p->index < 12 ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        SceneContext* q = scrGetContext(uint32_t(i));
        PersonRecord* o = q->person;
        // A step of 110 or more means he is already in a pair or playing a reaction, and taking
        // him would break that off.
        if (o == p || o->actionState != ACT_51_CELEBRATION || o->actionStep >= 110) continue;
        const uint32_t d = p->distTo[i];
        // He must be between 1792 and 3072 units away, which leaves room for the walk up in steps
        // 112 and 113.
        if (d < 1792u * 1792u || d > 3072u * 3072u) continue;
        if (scrConcedeSpeedClass(q) == 0) continue;
        scrConcedePartner(p) = o->index;
        scrConcedePartner(o) = p->index;
        p->touchMode = o->touchMode = 255;
        const uint16_t fromO = angleTo(o, p->pos[0], p->pos[2]);
        const uint16_t a = diff(fromO, p->facing);
        // The angle is that from the teammate to this player, against this player's facing. With
        // the teammate straight ahead of a player facing 0 it is 32768, giving kind 31; from
        // behind it is near 0, giving 33; from the side it gives 32.
        const uint8_t kind = a >= 28672 ? 31 : a < 12288 ? 33 : 32;
        kindOf(c) = kindOf(q) = kind;
        const uint16_t toO = angleTo(p, o->pos[0], o->pos[2]);
        setMirror(p, uint16_t(p->facing - toO) < 32769 ? 1 : 0);
        // The mirror must be copied before scrConcedePairPlace, which reads it from the teammate
        // to choose the side of the offset.
        setMirror(o, mirrorOf(p));
        scrConcedePairPlace(q, c, kind);
        p->targetX = o->targetX;
        p->targetZ = o->targetZ;
        const uint16_t on = angleTo(p, o->targetX, o->targetZ);
        // The teammate first heads for a point 768 units beyond the meeting place, seen from this
        // player. Step 112 brings him there and step 113 takes him in to the place itself.
        o->targetX += float(mtCosMul(on, 768));
        o->targetZ += float(mtNegSinMul(on, 768));
        scrActorMoveReset(q, 1);
        o->actionState = ACT_51_CELEBRATION;
        o->actionStep = 112;
        return 1;
    }
    return 0;
}

void scrConcedePairPlace(SceneContext* partner, const SceneContext* c, int role) {
    PersonRecord* o = partner->person;
    const PersonRecord* p = c->person;
    float xo, zo;
    switch (role) {
    case 31: xo = 365.1f, zo = 249.2f; break;
    case 32: xo = 357.4f, zo = 40.9f; break;
    case 33: xo = 392.6f, zo = -155.0f; break;
    // An unknown role leaves the target as it was.
    default: return;
    }
    if (mirrorOf(o)) xo = -xo;
    // The signed turn from 49152 to the facing in whole degrees.
    int32_t d = int32_t(mtAngleDiff(49152, p->facing)) / 182;
    // A full circle is 65536, so 182 units make about one degree. Facing 0 is 16384 from 49152,
    // giving 90; facing 32768 is just as far but lies in this range, giving -90. Facing 49152
    // gives 0 and leaves the offset unturned.
    if (p->facing > 16384 && p->facing < 49152) d = -d;
    const float t = float(d) * 0.017453292f;
    const float x = xo * std::cos(t) + zo * std::sin(t);
    const float z = zo * std::cos(t) - xo * std::sin(t);
    o->targetX = p->pos[0] + x;
    o->targetZ = p->pos[2] + z;
}

// ---- the reaction kinds ----

int scrConcedeFirstStepOf(int kind) {
    // The number picks the chain of steps: 115 plays one motion, 117 and 120 lead to motions that
    // can have a loop and a second part, and 124 starts the kinds that turn on the move. -1 means
    // no chain of its own.
    switch (kind) {
    case 0: case 6: case 25: case 34: case 39: return 120;
    case 1: case 5: case 16: case 20: case 54: case 55: return 117;
    case 9: case 17: case 31: case 32: case 33: case 37: return -1;
    default: break;
    }
    if (kind >= 56 && kind <= 62) return 124;
    if (kind >= 0 && kind <= 65) return 115;
    return -1;
}

void scrConcedeFirstStep(SceneContext* c) {
    const int step = scrConcedeFirstStepOf(kindOf(c));
    // For a kind that gives -1 the current step stays, so the caller's step remains in force.
    if (step >= 0) c->person->actionStep = uint16_t(step);
}

int scrConcedeKindMotion(int kind) {
    struct Row {
        uint8_t kind;
        uint16_t motion;
    };
    static constexpr Row kRows[] = {
        {2, 1052},  {3, 1053},  {4, 1178},  {7, 1060},  {8, 1061},  {9, 1190},  {10, 1062}, {11, 1123},
        {12, 1063}, {13, 1191}, {14, 1144}, {15, 1069}, {17, 1189}, {18, 1071}, {19, 1186}, {21, 1171},
        {22, 1170}, {23, 1169}, {24, 1080}, {26, 1085}, {27, 1087}, {28, 1194}, {29, 1124}, {30, 1125},
        {35, 1089}, {36, 1093}, {37, 1188}, {38, 1094}, {40, 1202}, {41, 1013}, {42, 1017}, {43, 1020},
        {44, 1021}, {45, 1419}, {46, 1136}, {47, 1029}, {48, 1163}, {49, 1425}, {50, 1424}, {51, 1090},
        {52, 1114}, {53, 1117}, {63, 1099}, {64, 424},
    };
    for (const Row& r : kRows)
        if (r.kind == kind) return r.motion;
    // Kinds without a row, such as 0, 1 or 54, have their motion chosen in steps 117, 120 or 124.
    return -1;
}

namespace {

void step115(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t k = kindOf(c);
    // For 49 and 50 scrConcedeFaceOpponent has already set the mirror from the opponent's side.
    // Taking it from wantDir here would overwrite that.
    if (k != 21 && k != 22 && k != 23 && k != 49 && k != 50) mirrorByWant(p);
    const int m = scrConcedeKindMotion(k);
    if (m >= 0) blend(p, m);
    p->actionStep = 116;
}

void step116(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t k = kindOf(c);
    if (k != 64 && k != 65) scrMotionAdvance(c);
    loopRepeats(p);
    // During frames 16 to 56 of motion 1170, that of kind 22, his x is held within 13336 of
    // halfway.
    if (motionOf(p) == 1170 && mtMotionFrameOf(p) >= 16.0f && mtMotionFrameOf(p) <= 56.0f) {
        if (p->pos[0] > 13336.0f) p->pos[0] = 13336.0f;
        if (p->pos[0] < -13336.0f) p->pos[0] = -13336.0f;
    }
    if (!mtMotionOver(p)) return;
    // Kinds 18 and 40 don't go through the next choice. They lead straight into 16 and 39 with a
    // new wander target.
    if (k == 18 || k == 40) {
        walkBack(c, k == 18 ? 16 : 39);
        scrConcedeFirstStep(c);
        return;
    }
    // scrConcedeNextReaction goes by the motion now playing and returns without a choice unless it
    // is a walk, a stand or one of a few special motions. The finished motion is therefore
    // replaced first.
    scrMotionFinishToStand(c);
    scrConcedeNextReaction(c);
}

void step117(SceneContext* c) {
    PersonRecord* p = c->person;
    mirrorByWant(p);
    const bool front = nearWant(c);
    switch (kindOf(c)) {
    case 1: blend(p, 1048); break;
    case 5: blend(p, 1054); break;
    case 16: blend(p, 1070); break;
    case 20: blend(p, front ? 1174 : 1175); break;
    case 54: blend(p, front ? 1118 : 1120); break;
    case 55: blend(p, front ? 1119 : 1121); break;
    default: break;
    }
    const uint8_t k = kindOf(c);
    // Kinds 20, 54 and 55 skip step 118, which plays a loop and then starts a second part. Kinds
    // 1, 5 and 16 go through it.
    p->actionStep = k == 20 || k == 54 || k == 55 ? 119 : 118;
}

void step118(SceneContext* c) {
    if (!playLooped(c)) return;
    startSecondPart(c, kSecondFromStand);
    c->person->actionStep = 119;
}

void step119(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const uint16_t m = motionOf(p);
    if (m == 1174 || m == 1175) {
        // The ball joins the hand at frame 72 or 76 of the pick-up and is placed there again on
        // each call until the motion ends. Before that its state is held at 0.
        if (mtMotionFrameOf(p) >= (m == 1174 ? 72.0f : 76.0f)) ballInHand(c);
        else mtBall->state = 0;
        if (p->pos[0] > 13817.0f) p->pos[0] = 13817.0f;
        if (p->pos[0] < -13817.0f) p->pos[0] = -13817.0f;
    }
    if (!mtMotionOver(p)) return;
    if (m == 1174 || m == 1175) {
        // Motions 1176 and 1177 are the two ways to send the ball off. scrConcedeNextReaction
        // knows them by number and moves to step 128, so this start must come before that call.
        if (p->motion) sysMotionStartAtFrame(p->motion, mtRandom(2) != 0 ? 1177 : 1176, 0.0f);
    } else {
        scrMotionFinishToStand(c);
    }
    scrConcedeNextReaction(c);
}

void step120(SceneContext* c) {
    PersonRecord* p = c->person;
    mirrorByWant(p);
    switch (kindOf(c)) {
    case 0: blend(p, 1047); break;
    case 6: blend(p, nearWant(c) ? 1056 : 1055); break;
    case 25: blend(p, 1081); break;
    case 34: blend(p, 1088); break;
    case 39: blend(p, 1095); break;
    default: break;
    }
    // Kind 6 has no looped first part and goes directly to the wait in step 122.
    p->actionStep = kindOf(c) == 6 ? 122 : 121;
}

void step121(SceneContext* c) {
    if (!playLooped(c)) return;
    startSecondPart(c, kSecondFromTurn);
    c->person->actionStep = 122;
}

void step122(SceneContext* c) {
    scrMotionAdvance(c);
    if (!mtMotionOver(c->person)) return;
    scrMotionFinishToStand(c);
    c->person->actionStep = 123;
}

void step123(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!mtMotionOver(p)) return;
    scrMotionFinishToStand(c);
    // While motion 1098 is playing he stays in this step, and the next reaction is chosen once a
    // different one has ended.
    if (motionOf(p) != 1098) scrConcedeNextReaction(c);
}

void step110(SceneContext* c) {
    scrMotionAdvance(c);
    // Held in the loop with no way out of his own: step 113 of the teammate ends the wait by
    // setting this player's step to 111.
    if (c->person->motion) sysMotionKeepInLoop(c->person->motion);
}

void step112(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    // 96 units is near enough for the first leg. The place is then worked out again from where the
    // waiting player stands now, with the mirror copied first because the offset depends on it.
    if (distSq(p, p->targetX, p->targetZ) >= 9216.0f) return;
    PersonRecord* o = personOf(scrConcedePartner(p));
    setMirror(p, mirrorOf(o));
    scrConcedePairPlace(c, scrGetContext(o->index), kindOf(c));
    p->actionStep = 113;
}

void step113(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (distSq(p, p->targetX, p->targetZ) >= 1024.0f) return;
    PersonRecord* o = personOf(scrConcedePartner(p));
    setMirror(p, mirrorOf(o));
    struct Pair {
        uint8_t kind;
        float turn;
        uint16_t partnerMotion, ownMotion;
    };
    static constexpr Pair kPairs[3] = {{31, 22755.555f, 1179, 1180}, {32, 16384.0f, 1181, 1182}, {33, 10012.444f, 1183, 1184}};
    for (const Pair& q : kPairs) {
        if (q.kind != kindOf(c)) continue;
        // The three turns are 125, 90 and 55 degrees. For kind 31 with the partner facing 0 and no
        // mirror, 0 - 22755 wraps to a facing of 42781.
        const int32_t turn = int32_t(q.turn);
        p->facing = uint16_t(mirrorOf(p) ? o->facing + turn : o->facing - turn);
        p->moveDir = p->facing;
        // Both motions start in the same call, which keeps the two players' gestures in step.
        blend(o, q.partnerMotion);
        blend(p, q.ownMotion);
    }
    // Steps 111 and 114 share one handler, so the two end the scene in the same way, each when his
    // own motion is over.
    p->actionStep = 114;
    o->actionStep = 111;
}

void step111(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!mtMotionOver(p)) return;
    scrMotionFinishToStand(c);
    // Clearing the kind takes him out of the count of 31 to 33, which must reach zero before
    // another pair can form.
    kindOf(c) = CONCEDE_NONE;
    scrConcedeNextReaction(c);
}

void step106(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    // An opponent close ahead moves the target 1280 units to one side, or to the other if the
    // first would lie off the pitch.
    if (scrFindPersonInDirection(c, p->facing, 512, (p->side & 1) ^ 1)) {
        float x = p->pos[0] + float(mtCosMul(uint16_t(p->facing + 16384), 1280));
        float z = p->pos[2] + float(mtNegSinMul(uint16_t(p->facing + 16384), 1280));
        if (std::fabs(x) >= kGoalX || std::fabs(z) >= kTouchZ) {
            x = p->pos[0] + float(mtCosMul(uint16_t(p->facing - 16384), 1280));
            z = p->pos[2] + float(mtNegSinMul(uint16_t(p->facing - 16384), 1280));
        }
        p->targetX = x;
        p->targetZ = z;
    }
    if (distSq(p, p->targetX, p->targetZ) > 262144.0f) {
        // Until the cue comes or the camera is on him, he just walks. Then the kind chosen earlier
        // plays in the direction he faces. Within 512 units of the target it is replaced by 53.
        if (!scrRunCueReached(c, kindOf(c)) && scrShotGetFocus() != p->index) return;
        p->wantDir = p->facing;
    } else {
        kindOf(c) = 53;
    }
    scrConcedeFirstStep(c);
}

void step107(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* n = nearestOf(p, (p->side & 1) ^ 1);
    // 25600 is 160 squared: an opponent this close makes him break off and face the man.
    if (n && distTo(p, n) < 25600u) {
        scrConcedeFaceOpponent(c, n->index);
        return;
    }
    wantTarget(p);
    if (!isMotion(motionOf(p), {0, 274, 1090, 1161})) {
        p->runSpeed = 0;
        blend(p, 1090);
        return;
    }
    // With the scorer more than 2048 units away he waits for as long as the opponent test holds.
    // Otherwise he sets off with kind 54.
    if (distTo(p, scorer()) > 2048u * 2048u && scrOpponentWithin(c, 2048, 4)) return;
    kindOf(c) = 54;
    scrConcedeFirstStep(c);
}

void step108(SceneContext* c) {
    PersonRecord* p = c->person;
    if (taiIsThinkFrame(p->index)) {
        const float tx = p->targetX, tz = p->targetZ;
        scrCelebStepAside(c);
        // A changed target is the sign that he has to step aside, and step 107 takes him there.
        if (p->targetX != tx || p->targetZ != tz) {
            p->actionStep = 107;
            return;
        }
    }
    if (!isMotion(motionOf(p), {1161, 1090})) {
        p->runSpeed = 0;
        blend(p, 1161);
    }
    // About one call in a hundred sends him off. If his target is within 256 units, an outfield
    // player gets one 1280 units from where he stands, so that he does move.
    if (mtRandom(100) == 0) {
        scrConcedeWanderTarget(c);
        wantTarget(p);
        if ((p->formationPos) && distSq(p, p->targetX, p->targetZ) < 65536.0f) {
            const uint16_t a = uint16_t(16384 + mtRandom(49152));
            p->targetX = p->pos[0] + float(mtCosMul(a, 1280));
            p->targetZ = p->pos[2] + float(mtNegSinMul(a, 1280));
            scrCelebKeepOffScorerPath(c, &p->targetX, &p->targetZ);
        }
        kindOf(c) = 54;
        scrConcedeFirstStep(c);
        return;
    }
    // The second draw is made just when the motion has ended. Being the camera's focus starts a
    // reaction at once.
    const bool go = (mtMotionOver(p) && mtRandom(10) < 4) || scrShotGetFocus() == p->index;
    if (!go) return;
    if (mtRandom(2) == 0) {
        kindOf(c) = 16;
        p->waitCount = uint16_t(mtRandom(5));
    } else {
        kindOf(c) = 51;
    }
    scrConcedeFirstStep(c);
}

void step109(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t a = towardHalfway(p);
    const auto wantA = [&](uint8_t kind) {
        p->wantDir = a;
        kindOf(c) = kind;
    };
    const auto stay = [&] {
        wantA(57);
        p->waitCount = uint16_t(mtRandom(5));
    };
    const int r = mtRandom(7);
    switch (r) {
    case 0: wantA(60); break;
    case 1: {
        const PersonRecord* own = nearestOf(p, p->side);
        const PersonRecord* opp = nearestOf(p, (p->team & 1) ^ 1);
        // Kind 58 needs room: no teammate within 2048 units and no opponent within 1024. Having
        // nobody near counts as far away.
        wantA(distTo(p, own) >= 2048u * 2048u && distTo(p, opp) >= 1024u * 1024u ? 58 : 60);
        break;
    }
    case 2:
    case 3:
        // A step toward his own goal line.
        p->wantDir = angleTo(p, (p->side & 1) == 0 ? p->pos[0] - 256.0f : p->pos[0] + 256.0f, p->pos[2]);
        kindOf(c) = r == 2 ? 59 : 56;
        break;
    case 4: stay(); break;
    case 5: wantA(61); break;
    default:
        // Kind 62 needs two things: the turn must be to one side, and the scorer must be within
        // 8192 units. Failing either he takes 57.
        if (uint16_t(p->facing - a) <= 32768) stay();
        else if (distTo(p, scorer()) < 67108864u) kindOf(c) = 62;
        else stay();
        break;
    }
    scrConcedeFirstStep(c);
}

void step124(SceneContext* c) {
    PersonRecord* p = c->person;
    struct Row {
        uint8_t kind;
        uint16_t motion;
        uint8_t frames;  // 0: no turn
    };
    static constexpr Row kRows[7] = {{56, 1075, 70}, {57, 1076, 0}, {58, 1077, 54}, {59, 1078, 38},
                                     {60, 1079, 76}, {61, 1137, 38}, {62, 1143, 10}};
    for (const Row& r : kRows) {
        if (r.kind != kindOf(c)) continue;
        blend(p, r.motion);
        if (r.frames) {
            scrSetTurnStep(c, p->wantDir, float(r.frames));
            const float speed = p->motion ? p->motion->speed : 1.0f;
            // The rate is scaled by the motion's speed so that the turn takes the same number of
            // motion frames: 400 at speed 1.5 becomes 600. The cap keeps the product within 16
            // bits.
            p->turnRate = uint16_t(std::fmin(65535.0f, float(p->turnRate) * speed));
        } else {
            p->turnRate = 0;
        }
    }
    p->actionStep = 125;
}

void step125(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* n = nearestOf(p, p->side);
    // Saved before the motion advances, so that for the first 16 frames he carries on in his old
    // direction and loses an eighth of his speed per call: 1600, 1400, 1225.
    const int32_t speed = p->runSpeed;
    const uint16_t dir = p->moveDir;
    scrMotionAdvance(c);
    if (mtMotionFrameOf(p) < 16.0f) {
        p->runSpeed = speed - speed / 8;
        p->moveDir = dir;
    }
    const uint16_t m = motionOf(p);
    // Kind 60 is cut off at frame 118 and blended into the idle motion, without waiting for its
    // end.
    if (kindOf(c) == 60 && atFrame(p, 118.0f)) {
        p->runSpeed = 0;
        if (p->motion) sysMotionBlendTo(p->motion, 1161, 0.0f, 6);
        p->actionStep = 108;
        return;
    }
    if ((m == 1075 && atFrame(p, 78.0f)) || (m == 1078 && atFrame(p, 68.0f)) || (m == 1079 && atFrame(p, 42.0f)))
        scrSetTurnStep(c, p->wantDir, float(m == 1075 ? 78 : m == 1078 ? 68 : 42));
    if (!mtMotionOver(p)) return;
    if (p->motion) sysMotionChainNext(p->motion);
    const uint16_t next = motionOf(p);
    // If the motion leads into a walk he goes to step 106, with the move reset and a new target
    // for it. If it leads into something that is neither walk nor stand, he stays here to play it.
    if (mtMotionIn(next, MOTIONS_SCENE_WALK)) {
        scrConcedeWanderTarget(c);
        wantTarget(p);
        scrActorMoveReset(c, 1);
        scrActorMoveSetFlag(c, 0, 1);
        p->actionStep = 106;
        return;
    }
    if (!isMotion(next, {0, MOTION_STAND, 1161})) return;
    const uint16_t cdir = towardHalfway(p);
    const uint16_t d = diff(p->facing, cdir);
    if (d <= 16384 && mtRandom(3) == 0) {
        static constexpr uint8_t kKinds[3] = {43, 44, 11};
        p->wantDir = cdir;
        kindOf(c) = kKinds[mtRandom(3)];
        return;
    }
    if (mtRandom(3) == 0 && d <= 8192 && mtBall->touchKind != kPenaltyKind && distTo(p, scorer()) < 67108864u) {
        if (mtRandom(2) == 0 && n && distTo(p, n) < 1048576u &&
            diff(angleTo(p, n->pos[0], n->pos[2]), p->facing) < 16384) {
            p->wantDir = angleTo(p, n->pos[0], n->pos[2]);
            kindOf(c) = 29;
        } else {
            p->wantDir = cdir;
            kindOf(c) = 45;
        }
        return;
    }
    p->actionStep = 108;
}

void step126(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (distSq(p, p->targetX, p->targetZ) > 1024.0f) return;
    // The kind becomes the spot number itself, 21 to 23, now that he is within 32 units of the
    // place. He is set to face the goal line on his side and wantDir points back to halfway.
    kindOf(c) = uint8_t(c->actor->reaction);
    p->waitCount = uint16_t(4 + mtRandom(4));
    p->facing = p->pos[0] >= 0.0f ? 0 : 32768;
    p->moveDir = p->facing;
    p->wantDir = towardHalfway(p);
    scrConcedeFirstStep(c);
}

void step127(SceneContext* c) {
    PersonRecord* p = c->person;
    // The target follows the ball on each call, so a ball still rolling is chased.
    p->targetX = mtBall->pos[0];
    p->targetZ = mtBall->pos[2];
    scrActorMoveTo(c, p->targetX, p->targetZ);
    const uint16_t cdir = towardHalfway(p);
    // The reach is 229 units when he faces roughly toward halfway and 498 otherwise.
    const float reach = diff(p->facing, cdir) < 16384 ? 52441.0f : 248004.0f;
    if (distSq(p, p->targetX, p->targetZ) > reach) return;
    kindOf(c) = uint8_t(c->actor->reaction);
    // wantDir toward halfway is later the direction in which step 128 sends the ball.
    p->wantDir = cdir;
    p->touchMode = 0;
    scrConcedeFirstStep(c);
}

void step128(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const uint16_t m = motionOf(p);
    const auto kick = [&](int32_t speed) {
        // The pick-up set the ball's state to 0, so it is put back to 1 before the ball is kicked.
        mtBall->state = 1;
        ballKickWithCurve(p->index, p->wantDir, speed, 0);
        p->touchMode = 0;
    };
    if (m == 1176) {
        // Motion 1176 touches the ball twice: it leaves the hand at frame 42 with speed 2560 and
        // is struck at frame 60 with 22528. Motion 1177 sends it off once, at frame 52.
        if (mtMotionFrameOf(p) < 40.0f) {
            ballInHand(c);
        } else if (atFrame(p, 42.0f)) {
            kick(2560);
        } else if (atFrame(p, 60.0f)) {
            kick(22528);
            mtBall->vertSpeed = -24000.0f;
        }
    } else if (m == 1177) {
        if (mtMotionFrameOf(p) < 50.0f) {
            ballInHand(c);
        } else if (atFrame(p, 52.0f)) {
            kick(12288);
            mtBall->vertSpeed = -5000.0f;
        }
    }
    if (!mtMotionOver(p)) return;
    p->touchMode = 3;
    if (p->motion) sysMotionChainNext(p->motion);
    scrConcedeNextReaction(c);
}

}  // namespace

ConcedeStepFn scrConcedeStepHandler(int code) {
    static constexpr ConcedeStepFn kHandlers[23] = {
        step106, step107, step108, step109, step110, step111, step112, step113, step111, step115, step116, step117,
        step118, step119, step120, step121, step122, step123, step124, step125, step126, step127, step128,
    };
    // Callers get null for a code outside 106 to 128 and must test for it. The table is indexed by
    // code - 106, so its order is that of the step numbers.
    return code >= 106 && code <= 128 ? kHandlers[code - 106] : nullptr;
}

// ---- the choosers ----

void scrConcedeSpotTarget(SceneContext* c, int spot) {
    PersonRecord* p = c->person;
    const float sx = p->pos[0] < 0.0f ? -1.0f : 1.0f, sz = p->pos[2] < 0.0f ? -1.0f : 1.0f;
    // The offset depends on his current mirror, so this must be called again if the mirror
    // changes.
    const bool m = mirrorOf(p) != 0;
    float ox, oz;
    switch (spot) {
    case 21: ox = m ? -24.4f : 24.4f, oz = -490.3f; break;
    case 22: ox = m ? 110.0f : -110.0f, oz = -249.6f; break;
    case 23: ox = m ? 87.2f : -87.2f, oz = -465.0f; break;
    default: return;
    }
    // A quarter turn about the vertical: -90 degrees at x < 0, +90 otherwise.
    const float t = p->pos[0] < 0.0f ? -1.5707964f : 1.5707964f;
    // For spot 21, unmirrored, at positive x and z, the offset 24.4, -490.3 turns into -490.3,
    // -24.4. The target is then 12950.7, 926.6.
    const float x = ox * std::cos(t) + oz * std::sin(t);
    const float z = oz * std::cos(t) - ox * std::sin(t);
    p->targetX = sx * 13441.0f + x;
    p->targetZ = sz * 951.0f + z;
    wantTarget(p);
}

void scrConcedeFaceOpponent(SceneContext* c, int other) {
    PersonRecord* p = c->person;
    const PersonRecord* o = personOf(other);
    const uint16_t a = angleTo(p, o->pos[0], o->pos[2]);
    const uint16_t d = diff(p->facing, a);
    // Kind 49 is for an opponent not far behind his line of sight and faster than him by more than
    // 512. Otherwise he takes 50.
    kindOf(c) = d < 20480 && o->runSpeed > p->runSpeed + 512 ? 49 : 50;
    uint8_t mirror = uint16_t(a - p->facing) <= 32768 ? 1 : 0;
    // For an opponent more than a quarter turn away, the side is swapped.
    if (d > 16384) mirror ^= 1;
    setMirror(p, mirror);
    mtPersonSetAttention(p->index, 2);
    mtPersonAttendTo(p->index, other);
    scrConcedeFirstStep(c);
}

void scrConcedeOther(SceneContext* c) {
    PersonRecord* p = c->person;
    c->actor->reaction = 0;
    if (goalFromPenalty()) {
        p->wantDir = p->facing;
        kindOf(c) = mtRandom(3) == 0 ? 26 : 8;
        scrConcedeFirstStep(c);
        return;
    }
    switch (scrConcedeSpeedClass(c)) {
    case 0:
        // Gives a direction from a half to three quarters of a circle on from his facing.
        p->wantDir = uint16_t(p->facing + 32768 + mtRandom(16384));
        kindOf(c) = 48;
        break;
    case 2:
        scrConcedeWanderTarget(c);
        p->wantDir = p->facing;
        kindOf(c) = 7;
        break;
    default: {
        // A goalkeeper standing in the goal is first sent to his kick-off place, before the other
        // choices are looked at.
        if (scrInGoal(c)) {
            keeperSpotTarget(p);
            kindOf(c) = 54;
            break;
        }
        const uint16_t a = towardHalfway(p);
        p->wantDir = a;
        const uint16_t d = diff(p->facing, a);
        if (d >= 16385) {
            kindOf(c) = mtRandom(2) == 0 ? 24 : 46;
            break;
        }
        if (mtRestartKind == 15 || ownGoalCelebration()) {
            const int r = mtRandom(6);
            if (r <= 3) ballTest(c, 11);
            else {
                p->wantDir = p->facing;
                kindOf(c) = r == 4 ? 19 : 8;
            }
            break;
        }
        const int s = scorer()->index;
        if ((refOffsideMaskTest(s, 1, 0) || refOffsideMaskTest(s, 1, 1) || mtRandom(10) == 0) && scrCountRole(63) < 3) {
            p->wantDir = towardTouchline(p);
            kindOf(c) = 63;
            break;
        }
        const PersonRecord* n = nearestOf(p, p->side);
        if (n && distTo(p, n) < 1048576u && diff(angleTo(p, n->pos[0], n->pos[2]), p->facing) < 16384 &&
            mtRandom(3) == 0) {
            p->wantDir = angleTo(p, n->pos[0], n->pos[2]);
            kindOf(c) = 30;
            break;
        }
        if (scrConcedeDespair(c)) {
            switch (mtRandom(7)) {
            case 0: kindOf(c) = 11; break;
            // The result can be ignored here, because a failed spot or ball test has already set
            // the second kind given and turned him toward halfway.
            case 1: spotTest(c, 21, 43); break;
            case 2: spotTest(c, 22, 44); break;
            case 3: spotTest(c, 23, 11); break;
            case 4: ballTest(c, 11); break;
            case 5: p->wantDir = p->facing, kindOf(c) = 19; break;
            default: p->wantDir = p->facing, kindOf(c) = 8; break;
            }
        } else {
            switch (mtRandom(6)) {
            case 0: kindOf(c) = 43; break;
            case 1: kindOf(c) = 44; break;
            case 2: kindOf(c) = 11; break;
            case 3: spotTest(c, 21, 43); break;
            case 4: spotTest(c, 22, 44); break;
            default: ballTest(c, 11); break;
            }
        }
        break;
    }
    }
    scrConcedeFirstStep(c);
}

void scrConcedeNextReaction(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    // After motion 1087 he goes back to step 116 as kind 27 with a new count, and not to 115,
    // which would blend the motion in again.
    if (m == 1087) {
        kindOf(c) = 27;
        p->waitCount = uint16_t(mtRandom(4));
        p->actionStep = 116;
        return;
    }
    if (m == 1176 || m == 1177) {
        p->actionStep = 128;
        return;
    }
    const bool walking = mtMotionIn(m, MOTIONS_SCENE_WALK);
    const bool standing = isMotion(m, {0, MOTION_STAND, 1161});
    // In another motion nothing is changed, so the step he is in stays as it is.
    if (!walking && !standing) return;
    const bool playing = p->formationPos;
    if (walking) {
        if (scrInGoal(c)) {
            keeperSpotTarget(p);
            kindOf(c) = 53;
            scrConcedeFirstStep(c);
            return;
        }
        if (!playing) {
            const uint16_t r = c->actor->reaction;
            // The errand noted by spotTest is carried out here: the spot is worked out afresh from
            // where he is now, and step 126 walks him to it.
            if (r >= 21 && r <= 23) {
                p->actionStep = 126;
                scrActorMoveReset(c, 1);
                scrConcedeSpotTarget(c, r);
                return;
            }
            if (r == 20) {
                p->actionStep = 127;
                scrActorMoveReset(c, 1);
                scrActorMoveSetFlag(c, 3, 1);
                return;
            }
        }
        if (scrConcedeDespair(c) && !MatchLeavePitchFlag) {
            // Kind 30 is kept for the captain and for players with this trait bit.
            const bool leader = mtTeamBlock[p->team & 1].captain == p->squadSlot ||
                                ((mtSquadTraitWord(mtPersonSquad(p)) >> 28) & 1u) != 0;
            if (leader) {
                kindOf(c) = 30;
                scrActorMoveReset(c, 1);
                p->actionStep = 106;
                return;
            }
        }
        const uint8_t k = kindOf(c);
        // Draws one of five walking kinds. If it is the one he has just had, he takes the next in
        // the ring 7, 42, 41, 52, 4 and back to 7, so it doesn't come twice running.
        switch (mtRandom(5)) {
        case 0: kindOf(c) = k == 7 ? 42 : 7; break;
        case 1: kindOf(c) = k == 42 ? 41 : 42; break;
        case 2: kindOf(c) = k == 41 ? 52 : 41; break;
        case 3: kindOf(c) = k == 52 ? 4 : 52; break;
        default: kindOf(c) = k == 4 ? 7 : 4; break;
        }
        scrActorMoveReset(c, 1);
        p->actionStep = 106;
        return;
    }
    scrConcedeWanderTarget(c);
    c->actor->reaction = 0;
    wantTarget(p);
    if (scrInGoal(c)) {
        // Deep in the net he makes for the keeper's place. Nearer the line he walks sideways at
        // his own x to 1463, past the 951 that bounds the goal.
        if (std::fabs(p->pos[0]) > 13935.0f) {
            keeperSpotTarget(p);
        } else {
            p->targetX = p->pos[0];
            p->targetZ = p->pos[2] < 0.0f ? -1463.0f : 1463.0f;
            wantTarget(p);
        }
        kindOf(c) = 54;
        scrConcedeFirstStep(c);
        return;
    }
    if (playing && scrConcedeConsole(c)) {
        blend(p, 1185);
        p->actionStep = 110;
        return;
    }
    if ((mtRestartKind == 15 || ownGoalCelebration()) && !playing) {
        if (mtRandom(5) <= 3) {
            if (ballInNet(p)) {
                p->wantDir = angleTo(p, mtBall->pos[0], mtBall->pos[2]);
                kindOf(c) = 54;
                c->actor->reaction = 20;
            } else {
                walkBack(c, 43);
            }
        } else {
            p->wantDir = p->facing;
            kindOf(c) = 8;
        }
        scrConcedeFirstStep(c);
        return;
    }
    // Already within 513 units of his target he has nowhere to walk, so he idles in step 108.
    if (distSq(p, p->targetX, p->targetZ) < 513.0f * 513.0f) {
        p->runSpeed = 0;
        p->actionStep = 108;
        return;
    }
    if (!playing) {
        switch (mtRandom(5)) {
        case 0:
            // A failed test leaves the spot as the target, so walkBack has to set a new one.
            if (!spotTest(c, 21, 43)) walkBack(c, 43);
            break;
        case 1:
            if (!spotTest(c, 22, 44)) walkBack(c, 44);
            break;
        case 2:
            // The despair test must stand first: spotTest changes the kind, the reaction and the
            // target as it runs.
            if (!scrConcedeDespair(c) || !spotTest(c, 23, 43)) walkBack(c, 43);
            break;
        case 3:
            if (!ballTest(c, 43)) walkBack(c, 43);
            break;
        default:
            if (diff(p->facing, angleTo(p, mtBall->predX[0], mtBall->predZ[0])) >= 24576 && kindOf(c) != 19) {
                p->wantDir = p->facing;
                kindOf(c) = 19;
            } else {
                walkBack(c, 44);
            }
            break;
        }
        scrConcedeFirstStep(c);
        return;
    }
    // An outfield player facing the ball stops for a gesture. Facing away from it he walks off
    // with one of the four kinds below.
    if (diff(p->facing, angleTo(p, mtBall->predX[0], mtBall->predZ[0])) < 12288) {
        const bool dejected = scrConcedeDespair(c) != 0;
        const int r = mtRandom(3);
        if (dejected) kindOf(c) = r == 0 ? 6 : r == 1 ? 1 : 39;
        else kindOf(c) = r == 0 ? 39 : r == 1 ? 16 : 3;
        if (kindOf(c) == 39) p->waitCount = uint16_t(mtRandom(4));
        scrConcedeFirstStep(c);
        return;
    }
    static constexpr uint8_t kWalks[4] = {7, 42, 41, 52};
    kindOf(c) = kWalks[mtRandom(4)];
    scrActorMoveReset(c, 1);
    p->actionStep = 106;
}
