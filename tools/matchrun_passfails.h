// The passes that fail and why (c9-matchrun --passfails): each pass the
// match figures count is followed from its launch to its end, and a pass
// that does not reach a mate is put in one class by what the ball did.
//
// At the launch the watcher keeps the aim point (the kick states' target
// point, the pass kick's lead point of a pass to the feet or into the run,
// the through ball's target, else where the receiver stood), the ball's predicted path, the opponents' places against
// the lane and the lane rating the receiver last had. At the end:
//   received badly  the ball came within reach of the receiver, low enough
//                   to play, and he did not take it;
//   misdirected     the ball's path passed the aim point more than a
//                   receiver's step wide;
//   underhit        the path stopped well short of the aim point;
//   overhit         the path ran on well past it at pace;
//   intercepted     an opponent took a ball on its line at its pace;
//   out of play     play stopped with the ball on its line at its pace;
//   passer again    the passer himself played it next.
// Before them all, blocked at the kick: an opponent took the ball within a
// couple of metres of the kick point in its first third of a second (the
// ball never left on its path).
// The first that holds names the class, in this order.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "match/actions/common/routines.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "matchrun_stats.h"

enum PassFailClass {
    PF_BLOCKED_AT_KICK,
    PF_RECEIVED_BADLY,
    PF_MISDIRECTED,
    PF_UNDERHIT,
    PF_OVERHIT,
    PF_INTERCEPTED,
    PF_OUT_OF_PLAY,
    PF_PASSER_AGAIN,
    PF_CLASSES
};

inline const char* pfClassName(int c) {
    static const char* const kNames[PF_CLASSES] = {"blocked at kick", "received badly", "misdirected", "underhit", "overhit",
                                                   "intercepted", "out of play", "passer again"};
    return c >= 0 && c < PF_CLASSES ? kNames[c] : "?";
}

constexpr float PF_REACH = 256.0f;        // a receiver's reach about a low ball: a metre
constexpr float PF_LOW_BALL_Y = -300.0f;  // heights grow downward: below this a standing player plays it
constexpr float PF_FOOT_REACH_Y = -156.0f; // the foot's contact point (-28) and the 128 a touch reaches above it
constexpr float PF_WIDE = 768.0f;         // three metres wide of the aim point: a step and a stretch
constexpr float PF_SHORT = 1024.0f;       // stopped four metres short
constexpr float PF_LONG = 4096.0f;        // rolled sixteen metres past
constexpr int PF_RULE_BINS = 4;           // lateral miss against the aim rule's own error: <1, <2, <3, more
constexpr int PF_ALONG_BINS = 5;          // where along the lane: quarters, and past the aim point
constexpr int PF_STATES = 256;
constexpr float PF_BLOCK_NEAR = 512.0f;   // two metres from the kick point
constexpr int PF_BLOCK_FRAMES = 20;
constexpr int PF_AIM_BINS = 5;            // aim error against the rule's spread: <1/2, <1, <2, <4, more

struct PassFailPass {
    bool open;
    bool pathRead;       // the ball's path is predicted only in the frame after the kick
    int passer, receiver, kind, passerState;
    float bx, bz;        // the ball at the launch
    float px, pz;        // the aim point
    float length;        // launch to aim point
    float lateral;       // how far wide of the aim point the predicted path passed
    float along;         // how far along the lane the path came nearest it
    float stop;          // how far along the lane the path ends (stopped or out of the prediction)
    float stopSpeed;     // the path's speed at its last step
    float ruleLateral;   // the aim rule's largest error across that length
    float nearestReceiver;  // the receiver's nearest to a low ball
    int receiverState, receiverStep, receiveStep;  // his states at that moment
    float receiverMeetX, receiverMeetZ;             // the ball's meet point then
    float nearestBallY;                             // and the ball's height
    int rating;          // the receiver's lane rating at the launch
    int frames;          // frames on its way
    int aimErr;          // the launched direction against the direction to the aim point
    int spread;          // the aim rule's spread for the passer (open play)
    int speed, curve;    // launch speed and curve amount
    int motion, mirror;  // the passer's kicking motion
    int aimOffFacing;    // the direction to the aim point against his facing
    float oppAngle[MT_PERSONS];  // each opponent's angle off the lane at the launch
    float oppDist[MT_PERSONS];
};

struct PassFailSurvey {
    uint32_t tried, completed, failed;
    uint32_t byClass[PF_CLASSES];
    // Of the interceptions: where along the lane the ball was taken, and
    // whether the interceptor stood in the lane rating's blocking wedge at
    // the kick (nearer than the receiver plus 192, within 2048 of the lane).
    uint32_t interceptAlong[PF_ALONG_BINS];
    uint32_t interceptInWedge, interceptOpenRating;
    // The misdirected passes' lateral miss against the aim rule's own error.
    uint32_t missAgainstRule[PF_RULE_BINS];
    // Every failed and every completed pass of kinds 0 and 1 in open play:
    // the launched direction's error against the aim rule's spread.
    uint32_t aimFailed[PF_AIM_BINS], aimCompleted[PF_AIM_BINS];
    uint32_t aimFailedClass[PF_CLASSES][PF_AIM_BINS];
    // The receivers' action states at their nearest approach, received badly.
    uint32_t receiveState[PF_STATES];
    uint32_t receiveStateStep[PF_STATES][8];  // steps 0..6, 7 for any other
    // The ball's height as the receiver came nearest, received badly: within
    // the foot's reach (128 above the foot's contact point), above it.
    uint32_t receiveFootHigh[2];
    // By the pass kind (the passer's kick mode, 9 for another launch) and by open play.
    uint32_t kindTried[10], kindFailed[10];
    uint32_t openTried, openFailed;
};

struct PassFailWatch {
    bool log;
    bool active;
    PassFailPass p;
    PassFailSurvey s;
};

// The watcher the match figures call: one per run.
inline PassFailWatch*& pfCurrent() {
    static PassFailWatch* w = nullptr;
    return w;
}

namespace pfdetail {

inline float dist2d(float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    return std::sqrt(dx * dx + dz * dz);
}

inline int passKindOf(const PersonRecord& k) { return k.kickMode <= 8 ? k.kickMode : 9; }

// The widest aim error of the kick states' pass path (the kick launch):
// 10 (99 - A), the weak foot's bonus on its largest draw, the hurried and
// pressed terms, 16 x the strain.
inline int32_t kickStateSpread(const PersonRecord& k) {
    const int32_t A = shot::rescaled(&k, 3, 0, 30);
    int32_t e = 10 * (99 - A) + 16 * k.kickRunGap;
    const bool weak = k.motion && int(k.motion->mirror & 1u) != shot::preferredFoot(&k);
    if (weak) e += actAttr3Bonus(k.index, 5 * A);
    if (k.passFlags & 1u) e += 1280;
    if (k.waitCount & 1u) e += 1246 - 10 * A;
    return e;
}

// The pass accuracy the pass kick reads, and its open-play aim spread.
inline int32_t aimSpread(const PersonRecord& k) {
    if (k.actionState == ACT_5_KICK || k.actionState == ACT_6_KICK_OTHER_KIND) return kickStateSpread(k);
    const SquadParamRecord* sq = mtPersonSquad(&k);
    const int32_t acc = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_CROSSING), 40)) : 40;
    return 2492 - 20 * acc;
}

// The predicted path against the lane from the launch point toward the aim
// point: its nearest pass to the aim point, and where it ends.
inline void readPath(PassFailPass& p) {
    const BallRecord& b = *mtBall;
    const float ux = (p.px - p.bx) / (p.length > 1.0f ? p.length : 1.0f);
    const float uz = (p.pz - p.bz) / (p.length > 1.0f ? p.length : 1.0f);
    float best = 1e30f;
    int last = BALL_PREDICT_STEPS - 1;
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
        const float d = dist2d(b.predX[i], b.predZ[i], p.px, p.pz);
        if (d < best) {
            best = d;
            p.along = (b.predX[i] - p.bx) * ux + (b.predZ[i] - p.bz) * uz;
        }
        if (b.predSpeed[i] <= 0) {
            last = i;
            break;
        }
    }
    p.lateral = best;
    p.stop = (b.predX[last] - p.bx) * ux + (b.predZ[last] - p.bz) * uz;
    p.stopSpeed = float(b.predSpeed[last]);
}

}  // namespace pfdetail

inline void pfPassEnded(int by, bool mate);

// Who ended a failed pass: an opponent, the passer himself, or a stoppage.
enum PassFailEnd { PF_END_OPPONENT, PF_END_PASSER, PF_END_STOPPED };

// The class of a failed pass, the first that holds in the order the file's
// opening tells; moved is how far the ball got from the kick point.
inline int pfClassify(const PassFailPass& p, PassFailEnd end, float moved) {
    if (end == PF_END_OPPONENT && p.frames <= PF_BLOCK_FRAMES && moved < PF_BLOCK_NEAR) return PF_BLOCKED_AT_KICK;
    if (p.nearestReceiver < PF_REACH) return PF_RECEIVED_BADLY;
    if (p.lateral > PF_WIDE) return PF_MISDIRECTED;
    if (p.stop < p.length - PF_SHORT) return PF_UNDERHIT;
    if (p.stop > p.length + PF_LONG) return PF_OVERHIT;
    if (end == PF_END_OPPONENT) return PF_INTERCEPTED;
    if (end == PF_END_STOPPED) return PF_OUT_OF_PLAY;
    return PF_PASSER_AGAIN;
}

// A pass counted as tried: passer and the receiver it was meant for. One
// still on its way is the same passer's, kicked again before anybody got it.
inline void pfPassStarted(int passer, int receiver) {
    using namespace pfdetail;
    PassFailWatch* w = pfCurrent();
    if (!w || !msIsPlayer(passer)) return;
    if (w->active) pfPassEnded(w->p.passer, false);
    PassFailPass& p = w->p;
    p = PassFailPass{};
    w->active = true;
    const PersonRecord& k = mtPersons[passer];
    p.open = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    p.passer = passer;
    p.receiver = receiver;
    p.kind = passKindOf(k);
    p.passerState = k.actionState;
    p.bx = mtBall->pos[0];
    p.bz = mtBall->pos[2];
    const PersonRecord& r = msPlayerOrBlank(receiver);
    // The passer's own words are used again in the frame of the kick, so
    // the pass kick's lead point of a pass to the feet is worked out again
    // from the receiver (a frame on); the run's extra lead of a pass into
    // the run is left out.
    const bool kickState = k.actionState == ACT_5_KICK || k.actionState == ACT_6_KICK_OTHER_KIND;
    if (kickState && (k.passTargetX || k.passTargetZ)) {
        // The kick states aim at the request's target point.
        p.px = float(k.passTargetX), p.pz = float(k.passTargetZ);
    } else if (p.kind <= 1 && msIsPlayer(receiver)) {
        p.px = r.pos[0] + float(mtSteps(32)) * r.vel[0], p.pz = r.pos[2];
    } else if (p.kind == 2) {
        p.px = float(k.stateWordA), p.pz = float(k.stateWordB);
    } else {
        p.px = r.pos[0], p.pz = r.pos[2];
    }
    p.length = dist2d(p.bx, p.bz, p.px, p.pz);
    // The direction the pass kick aims at: the lead point with the
    // receiver's z led as his x is.
    const float dirZ = !kickState && p.kind <= 1 && msIsPlayer(receiver) ? r.pos[2] + 32.0f * r.vel[1] : p.pz;
    const uint32_t aim = mtAngleTo(p.bx, p.bz, p.px, dirZ);
    p.aimErr = int(int16_t(uint16_t(mtBall->dir - aim)));
    p.spread = aimSpread(k);
    p.speed = mtBall->speed;
    p.motion = k.motion ? k.motion->motionId : -1;
    p.mirror = k.motion ? k.motion->mirror : 0;
    p.aimOffFacing = int(int16_t(uint16_t(aim - k.facing)));
    p.curve = mtBall->curveCounter;
    // Until the path is read the pass counts as on its line at its pace.
    p.along = p.stop = p.length;
    const double spread = double(aimSpread(k)) * 6.283185307179586 / 65536.0;
    p.ruleLateral = float(double(p.length) * std::sin(spread));
    p.nearestReceiver = 1e30f;
    p.receiverState = -1;
    p.rating = msIsPlayer(receiver) ? r.passRating : -1;
    const uint32_t lane = mtAngleTo(k.pos[0], k.pos[2], r.pos[0], r.pos[2]);
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& o = mtPersons[i];
        p.oppDist[i] = dist2d(k.pos[0], k.pos[2], o.pos[0], o.pos[2]);
        p.oppAngle[i] = float(mtAngleDiffAbs(lane, mtAngleTo(k.pos[0], k.pos[2], o.pos[0], o.pos[2])));
    }
    w->s.tried++;
    w->s.kindTried[p.kind]++;
    if (p.open) w->s.openTried++;
}

// Every frame while a pass is on its way: the receiver's nearest approach.
inline void pfPassFrame() {
    PassFailWatch* w = pfCurrent();
    if (!w || !w->active) return;
    PassFailPass& p = w->p;
    p.frames++;
    if (!p.pathRead) pfdetail::readPath(p);
    p.pathRead = true;
    if (!msIsPlayer(p.receiver) || mtBall->pos[1] < PF_LOW_BALL_Y) return;
    const PersonRecord& r = mtPersons[p.receiver];
    const float d = pfdetail::dist2d(r.pos[0], r.pos[2], mtBall->pos[0], mtBall->pos[2]);
    if (d >= p.nearestReceiver) return;
    p.nearestReceiver = d;
    p.receiverState = r.actionState;
    p.receiverStep = r.actionStep;
    p.receiveStep = int(r.receiveStep);
    p.receiverMeetX = mtBall->meetX;
    p.receiverMeetZ = mtBall->meetZ;
    p.nearestBallY = mtBall->pos[1];
}

// The pass ended: by the player who got it (0 when play stopped first).
inline void pfPassEnded(int by, bool mate) {
    using namespace pfdetail;
    PassFailWatch* w = pfCurrent();
    if (!w || !w->active) return;
    w->active = false;
    PassFailPass& p = w->p;
    PassFailSurvey& s = w->s;
    const int ae = std::abs(p.aimErr), sp = p.spread > 0 ? p.spread : 1;
    const int aimBin = 2 * ae < sp ? 0 : ae < sp ? 1 : ae < 2 * sp ? 2 : ae < 4 * sp ? 3 : 4;
    const bool aimed = p.open && p.kind <= 1;
    if (mate) {
        s.completed++;
        if (aimed) s.aimCompleted[aimBin]++;
        return;
    }
    if (aimed) s.aimFailed[aimBin]++;
    s.failed++;
    s.kindFailed[p.kind]++;
    if (p.open) s.openFailed++;
    const bool opponent = msIsPlayer(by) && msSideOf(by) != msSideOf(p.passer);
    const float moved = dist2d(mtBall->pos[0], mtBall->pos[2], p.bx, p.bz);
    const int c = pfClassify(p, opponent ? PF_END_OPPONENT : msIsPlayer(by) ? PF_END_PASSER : PF_END_STOPPED, moved);
    s.byClass[c]++;
    const float taken = (mtBall->pos[0] - p.bx) * (p.px - p.bx) + (mtBall->pos[2] - p.bz) * (p.pz - p.bz);
    const float frac = p.length > 1.0f ? taken / (p.length * p.length) : 1.0f;
    const bool wedge = opponent && p.oppDist[by] < p.length + 192.0f && p.oppAngle[by] < 2048.0f;
    if (aimed) s.aimFailedClass[c][aimBin]++;
    if (c == PF_INTERCEPTED) {
        s.interceptAlong[frac < 0.25f ? 0 : frac < 0.5f ? 1 : frac < 0.75f ? 2 : frac <= 1.0f ? 3 : 4]++;
        if (wedge) s.interceptInWedge++;
        if (p.rating > 1) s.interceptOpenRating++;
    }
    if (c == PF_MISDIRECTED) {
        const float r = p.ruleLateral > 1.0f ? p.lateral / p.ruleLateral : 9.0f;
        s.missAgainstRule[r < 1.0f ? 0 : r < 2.0f ? 1 : r < 3.0f ? 2 : 3]++;
    }
    if (c == PF_RECEIVED_BADLY) s.receiveFootHigh[p.nearestBallY < PF_FOOT_REACH_Y ? 1 : 0]++;
    if (c == PF_RECEIVED_BADLY && p.receiverState >= 0) {
        s.receiveState[p.receiverState]++;
        s.receiveStateStep[p.receiverState][p.receiverStep < 7 ? p.receiverStep : 7]++;
    }
    if (w->log) {
        const PersonRecord& r = msPlayerOrBlank(p.receiver);
        std::printf("pass fail %s: by %d (state %d kind %d%s) to %d rating %d, %.0f long; path %.0f wide (rule %.0f) "
                    "at %.0f, ends %.0f at speed %.0f; receiver nearest %.0f (ball %.0f high) in %d.%d (receive step %d, meet %.0f %.0f, "
                    "now at %.0f %.0f); aim error %d (spread %d, curve %d, speed %d, motion %d mirror %d, aim %d off his facing); ended by %d at %.2f of the lane "
                    "after %d frames%s\n",
                    pfClassName(c), p.passer, p.passerState, p.kind, p.open ? "" : " set piece", p.receiver, p.rating,
                    p.length, p.lateral, p.ruleLateral, p.along, p.stop, p.stopSpeed, p.nearestReceiver, -p.nearestBallY, p.receiverState,
                    p.receiverStep, p.receiveStep, p.receiverMeetX, p.receiverMeetZ, r.pos[0], r.pos[2], p.aimErr, p.spread,
                    p.curve, p.speed, p.motion, p.mirror, p.aimOffFacing, by, frac, p.frames,
                    wedge ? ", in the lane's wedge at the kick" : "");
    }
}

inline void pfAdd(PassFailSurvey& to, const PassFailSurvey& v) {
    const uint32_t* a = &v.tried;
    uint32_t* b = &to.tried;
    for (size_t i = 0; i < sizeof v / sizeof(uint32_t); i++) b[i] += a[i];
}

inline void pfPrint(const char* title, const PassFailSurvey& s) {
    std::printf("%s pass fails: tried %u completed %u failed %u\n", title, s.tried, s.completed, s.failed);
    std::printf("  open play tried %u failed %u\n", s.openTried, s.openFailed);
    for (int k = 0; k < 10; k++)
        if (s.kindTried[k]) std::printf("  kind %d tried %u failed %u\n", k, s.kindTried[k], s.kindFailed[k]);
    for (int c = 0; c < PF_CLASSES; c++) std::printf("  class %-15s %u\n", pfClassName(c), s.byClass[c]);
    std::printf("  intercepted along the lane: first quarter %u, second %u, third %u, last %u, past the aim %u; "
                "in the lane's wedge at the kick %u; receiver rated open %u\n",
                s.interceptAlong[0], s.interceptAlong[1], s.interceptAlong[2], s.interceptAlong[3], s.interceptAlong[4],
                s.interceptInWedge, s.interceptOpenRating);
    std::printf("  misdirected against the aim rule's widest error: within %u, to twice %u, to three times %u, beyond %u\n",
                s.missAgainstRule[0], s.missAgainstRule[1], s.missAgainstRule[2], s.missAgainstRule[3]);
    std::printf("  aim error of kinds 0-1 in open play against the rule's spread (<1/2, <1, <2, <4, more): "
                "completed %u %u %u %u %u; failed %u %u %u %u %u\n",
                s.aimCompleted[0], s.aimCompleted[1], s.aimCompleted[2], s.aimCompleted[3], s.aimCompleted[4],
                s.aimFailed[0], s.aimFailed[1], s.aimFailed[2], s.aimFailed[3], s.aimFailed[4]);
    for (int c = 0; c < PF_CLASSES; c++)
        std::printf("    failed %-15s %u %u %u %u %u\n", pfClassName(c), s.aimFailedClass[c][0], s.aimFailedClass[c][1],
                    s.aimFailedClass[c][2], s.aimFailedClass[c][3], s.aimFailedClass[c][4]);
    std::printf("  received badly with the ball within the foot's reach %u, above it %u\n", s.receiveFootHigh[0],
                s.receiveFootHigh[1]);
    for (int st = 0; st < PF_STATES; st++) {
        if (!s.receiveState[st]) continue;
        std::printf("  received badly in state %d: %u (steps 0-6, other:", st, s.receiveState[st]);
        for (int k = 0; k < 8; k++) std::printf(" %u", s.receiveStateStep[st][k]);
        std::printf(")\n");
    }
}
