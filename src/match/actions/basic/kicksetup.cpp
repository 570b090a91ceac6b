#include "match/actions/basic/kicksetup.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/simroll.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/ai/markers.h"
#include "match/camera/aireads/runchecks.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casepass.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {

constexpr uint32_t kLoftBits = 0x600;   // lofted pass or one-two asked
constexpr uint32_t kLoftBit = 0x400;
constexpr int32_t kChargeTop = 8192;   // the aimed kick's longest distance
constexpr uint8_t kGaugeTop = 128;

double dist2(double ax, double az, double bx, double bz) { return (ax - bx) * (ax - bx) + (az - bz) * (az - bz); }

void toState(PersonRecord* r, uint8_t state, uint16_t step) {
    r->actionState = state;
    r->actionStep = step;
}

// Wakes the receiver into the pass receiver state.
void wakeReceiver(PersonRecord* k, PersonRecord* r, uint16_t step) {
    taiSwitchControlledPlayer(r->index, 1);
    k->targetPerson = r->index;
    aiReleaseMarkersOf(r->index);
    toState(r, ACT_11_PASS_RECEIVER, step);
}

// The nearest free team-mate of a side runs for the ball too.
void alsoReceive(int person, PersonRecord* n, const PersonRecord* r) {
    if (n->index == person || n == r || taiIsPersonLocked(n->index) || recIsBehaviourFree(n->index)) return;
    toState(n, ACT_27_RECEIVE_RUN, 64);
}

// The flicks, back-heels and lay-offs whose ball drops near the kicker.
bool layOff(uint32_t m) {
    return m == 223 || m == 457 || m == 548 || m == 586 || m == 835 || m == 838 || m == 844 || m == 870;
}
constexpr uint32_t kLayOffFar = 1024;  // the target this far from the ball gives it up

constexpr uint32_t kAlertCone = 24;    // the ball path's cone for the alert (1/256 turn)
constexpr double kNearTarget2 = 262144.0;  // 512 squared: already at his point

// Which side of the ball's line a point lies: 1 left, 0 right (or on it).
bool leftOfBall(float x, float z) {
    const BallRecord& b = *mtBall;
    const int64_t vx = mtCosMul(b.dir, 4096), vz = mtNegSinMul(b.dir, 4096);
    return double(vx) * (double(z) - b.pos[2]) - double(vz) * (double(x) - b.pos[0]) > 0.0;
}

// The two team-mates nearest the ball's path run for it, unless one of them
// goes about his own business off the line, on his own side of it, far from
// his point.
void alertNearPath(const PersonRecord* k) {
    const BallRecord& b = *mtBall;
    const int side = k->side & 1;
    const int64_t r2 = int64_t(k->kickDist) * k->kickDist;  // 64 bits: a long kick squared
    spPickNearestPairInCone(side, b.pos[0], b.pos[2], b.dir, kAlertCone, r2 > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(r2));
    const uint8_t pair[2] = {SideNearestPair[side][0], SideNearestPair[side][1]};
    const float ahead = float(FrameStepTable[16]);
    for (uint8_t q : pair) {
        if (q == 255) continue;
        PersonRecord* t = mtPersonAt(q);
        // The receiver just woken is the one man on the path who must not step aside.
        if (t->formationPos == 0 || t->index == k->index || t->index == k->targetPerson || t->actionState == ACT_27_RECEIVE_RUN ||
            taiIsPersonLocked(t->index))
            continue;
        const uint32_t toLead = mtAngleTo(k->pos[0], k->pos[2], t->pos[0] + ahead * k->vel[0], t->pos[2] + ahead * k->vel[1]);
        const bool ownWay = !recIsBehaviourFree(t->index) && mtAngleDiffAbs(b.dir, k->angleTo[t->index]) > 12 && mtAngleDiffAbs(b.dir, toLead) > 12 &&
                            leftOfBall(t->targetX, t->targetZ) == leftOfBall(t->pos[0], t->pos[2]) &&
                            dist2(t->pos[0], t->pos[2], t->targetX, t->targetZ) > kNearTarget2;
        if (ownWay) continue;
        toState(t, ACT_27_RECEIVE_RUN, 64);
        t->poseClass = 0;
    }
}

// The opposing keeper takes the pad for a kick toward his goal or one with a
// kept point; otherwise the opposing side's pair nearest the landing point
// becomes its active pair.
void opposingKeeperStep(const PersonRecord* k) {
    PersonRecord* g = mtPersonAt(plOtherSideFirstPerson(k->index));
    if (g->controlByte == 0 && (mtAngleDiffAbs(mtBall->dir, k->refDir) < 80 || KickLandingPoint[0] != BALL_POINT_NONE)) {
        taiSwitchControlledPlayer(g->index, 0);
        return;
    }
    const int o = (k->side & 1) ^ 1;
    spSortSideByDistTo(o, float(PassTarget[0]), float(PassTarget[1]), 0);
    if (SideNearestPair[o][0] == 255) return;
    taiSideActivePair[o][0] = SideNearestPair[o][0];
    if (taiSideActivePair[o][1] == taiSideActivePair[o][0]) taiSideActivePair[o][1] = SideNearestPair[o][1];
}

// A long ball's race: the opponent nearest the line of its landing runs for
// it as well, with the pad if a pad steers him, and his side's second
// nearest becomes its second active person.
void chaseLongBall(PersonRecord* k, float lx) {
    const int o = (k->side & 1) ^ 1;
    spSortSideByDistTo(o, lx, 0.0f, 0);
    const uint8_t n = SideNearestPair[o][0];
    if (n == 255 || taiIsPersonBusy(n)) return;
    PersonRecord* q = mtPersonAt(n);
    taiSwitchControlledPlayer(n, 5);
    taiSideActivePair[o][0] = n;
    aiReleaseMarkersOf(n);
    plRefCaseNotePass(k->index, n, 1, 2);
    toState(q, ACT_27_RECEIVE_RUN, 0);
    q->receiveStep = 1;
    taiSideActivePair[o][1] = SideNearestPair[o][1];
}

}  // namespace

uint8_t KickAimFlag = 0;

void actKickSetup(int person) {
    PersonRecord* p = mtPersonAt(person);
    p->kickDirWord = p->facing;
    KickAimFlag = 0;
    p->kickDist = 0;
    if (p->controlByte != 0) {
        if (actUserCmdGate320(person, 1)) {
            p->targetPerson = 255;
            p->kickMode = 8;
            p->kickDirWord = p->aimDir;
        }
        return;
    }
    p->targetPerson = 255;
    if (actKickKind(person) == 6) {
        p->kickMode = (p->commandWord & kLoftBit) ? 3 : 1;
    } else if (actUserCmdGate320(person, 1)) {
        p->kickMode = 8;
        p->kickDirWord = p->aimDir;
    } else {
        p->kickMode = (p->commandWord & kLoftBit) ? 2 : 0;
    }
}

void actKickModeUpdate(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->controlByte != 0 || p->kickMode >= 9 || p->kickMode == 2) return;
    if (p->heldWord & kLoftBits) {
        p->kickMode = 11;
        return;
    }
    const uint8_t a = mtGetSideSelected(p->side);
    if (p->controllerSlot >= 8 && a != 255 && mtPerson(a)->actionState == ACT_11_PASS_RECEIVER && (mtPerson(a)->heldWord & kLoftBits))
        p->kickMode = 2;
}

int actChargeKickSpeed(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (!actUserCmdGate320(person, 1)) return 0;
    if (p->kickDist < kChargeTop) {
        p->kickDist += 512;
        p->kickPower = uint8_t(p->kickPower + 8 > kGaugeTop ? kGaugeTop : p->kickPower + 8);
        return 1;
    }
    p->kickDist = kChargeTop;
    p->kickPower = kGaugeTop;
    return 0;
}

int actReceiverAvailable(int person) {
    const PersonRecord* r = mtPersonAt(person);
    switch (r->actionState) {
        case ACT_4_SHOT: case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS: case ACT_9_CROSS: case ACT_15_CHASE_BALL: case ACT_24_MOVING: case ACT_44_THROW_IN: case ACT_48_SET_PIECE_TAKER: case ACT_67_PRESS_CHASE: return 1;
        case ACT_16_KNOCKED_DOWN:  // knocked down: he takes the pad, not the ball
            taiSwitchControlledPlayer(person, 1);
            return 0;
        default: return taiIsPersonLocked(person) ? 0 : 1;
    }
}

void actKickTravelFrames() {
    BallRecord& b = *mtBall;
    const int n = ballPathLength();
    const int lim = taiFramesToSteps(224) < n ? taiFramesToSteps(224) : n;
    if (lim <= 0) {
        b.possessionCountdown = 0;
        return;
    }
    const double land = dist2(b.pos[0], b.pos[2], PassTarget[0], PassTarget[1]);
    int i = 0, last = 0;
    for (; i < lim; i += 2) {
        last = i;
        if (dist2(b.pos[0], b.pos[2], b.predX[i], b.predZ[i]) > land) break;
    }
    b.possessionCountdown = uint16_t(last);
}

void actKickHandOver(int person) {
    PersonRecord* k = mtPersonAt(person);
    if (LastToucherHistory[0] != k->index) return;
    // Only a ball played within the last 8 frames: a kick whose contact
    // missed leaves the clock of an older touch.
    if (BallTouchTimer > float(FrameStepTable[8])) return;
    if (mtBall->touchKind > 2) return;
    actKickTravelFrames();
    const float lx = float(PassTarget[0]), lz = float(PassTarget[1]);
    PersonRecord* r = nullptr;
    if (!mtNamesPerson(k->targetPerson)) {
        taiMarkOffsidePlayers(person);
        k->targetPerson = 255;
        opposingKeeperStep(k);
        return;
    }
    const uint8_t mode = k->kickMode;
    // A lofted long ball: the other side is sent for where it lands too.
    if (mode == 3 || mode == 7)
        plAssignPassReceiver(person, 2, 1, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
    if (mode == 1 || mode == 3 || mode == 7) {
        spSortSideByDistTo(k->side, lx, lz, 0);
        PersonRecord* n = mtPerson(uint32_t(plOwnNearestOther(person)));
        r = n;
        const bool far = dist2(n->pos[0], n->pos[2], lx, lz) > 1638400.0;
        if (far && mtAngleDiffAbs(mtAngleTo(n->pos[0], n->pos[2], lx, lz), k->refDir) > 32) {
            r = mtPerson(k->targetPerson);
            if (n != r) alsoReceive(person, n, r);
        }
        if (actReceiverAvailable(r->index)) {
            const uint32_t toLand = mtAngleTo(r->pos[0], r->pos[2], lx, lz);
            const bool ahead = mtAngleDiffAbs(toLand, k->refDir) <= 48 || mtAngleDiffAbs(toLand, k->angleTo[r->index]) > 16;
            plRefCaseNotePass(person, r->index, 4, 2);
            wakeReceiver(k, r, ahead ? 16 : 0);
            if (!ahead) r->stateWordC = 0;
        }
    } else if (mode == 4) {
        r = mtPerson(k->targetPerson);
        if (actReceiverAvailable(r->index)) wakeReceiver(k, r, 16);
        spSortSideByDistTo(k->side, lx, lz, 0);
        alsoReceive(person, mtPerson(uint32_t(plOwnNearestOther(person))), r);
    } else if (mode == 5) {
        r = mtPerson(k->targetPerson);
        if (actReceiverAvailable(r->index)) {
            taiSwitchControlledPlayer(r->index, 1);
            taiSideActivePair[k->side & 1][0] = r->index;
            aiReleaseMarkersOf(r->index);
            toState(r, ACT_27_RECEIVE_RUN, 0);
            r->receiveStep = 1;
        }
        chaseLongBall(k, lx);
    } else if (mode == 6) {
        actSimulateRoll(mtBall->dir, mtBall->dir, mtBall->speed, int32_t(lx), int32_t(lz), int32_t(mtBall->vertSpeed),
                        0, 0);
        PassTarget[0] = int32_t(mtBall->scratch.x);
        PassTarget[1] = int32_t(mtBall->scratch.z);
        spSortSideByDistTo(k->side, mtBall->scratch.x, mtBall->scratch.z, 0);
        PersonRecord* n = mtPerson(uint32_t(plOwnNearestOther(person)));
        if (n->index != person && !taiIsPersonBusy(n->index)) {
            taiSideActivePair[k->side & 1][1] = n->index;
            toState(n, ACT_27_RECEIVE_RUN, 0);
            n->receiveStep = 2;
        }
    } else {
        r = mtPerson(k->targetPerson);
        if (r->formationPos != 0 && k->motion && layOff(k->motion->motionId)) {
            // A lay-off drops short: the side's nearest pair chase it, and
            // the nearest team-mate takes it when the target is far from it.
            plAssignChasers(person, 0, 0);
            if (r->ballDist >= kLayOffFar) r = mtPerson(uint32_t(plOwnNearestOther(person)));
        }
        if (!actReceiverAvailable(r->index)) {
            k->kickMode = 0;
        } else {
            taiSwitchControlledPlayer(r->index, 1);
            toState(r, ACT_11_PASS_RECEIVER, 0);
            if (mode == 2 || mode == 9) {
                r->stateWordC = mode == 2 ? 2 : 3;
                r->targetPerson = k->index;
                if (mode == 9) k->kickMode = 2;
            } else {
                r->stateWordC = k->contactDist != 0 ? 1 : 0;
                if (k->moveDelay == 1 || mode == 11) k->kickMode = 2;
            }
        }
    }
    if (mode == 6 || !r)
        taiMarkOffsidePlayers(person);
    else
        taiMarkOffsidePlayersAt(person);
    alertNearPath(k);
    k->targetPerson = 255;
    if (mode == 3 || mode == 5 || mode == 7) return;
    opposingKeeperStep(k);
}
