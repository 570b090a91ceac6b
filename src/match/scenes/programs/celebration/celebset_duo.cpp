// Duo celebrations: the first queued team-mate runs up to the scorer, the
// place he can take beside him picks one of three pairs of matching motions
// and the two play them (celebrations 4 and 5 on steps 15-19, celebration 3
// on steps 21-25); and the motion release every pair and routine motion
// runs while it plays.
#include "match/control/motion/speed.h"
#include "match/core/reads.h"
#include "match/core/lookpass.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb2;

namespace {

// Pairs the scorer with one team-mate, each driven by his own chain of step handlers.
// fw().groupPhase carries the handshake: the partner raises it from 0 to 1 when his slot is ready,
// the scorer's arriveAndBegin answers with 2 and he starts his motion, and the partner's lockIn
// sets 3 as he joins in. The partner stores the chosen slot in sceneKind before he raises the
// phase, because the scorer picks his motion by it. The playing steps advance the motion, apply
// the touch release and move on once it is over.
constexpr uint16_t kPlain = 749;

// Scorer's and team-mate's motions of each duo kind (2, 3, 4).
struct DuoPair {
    uint16_t scorer, mate;
};
// The row is the active slot, since the partner stores activeSlot + 2 as the kind: slot 1 gives
// kind 3 and row 1, here scorer 1277 with mate 1278. Step 18 finds the mate by the scorer's
// motion, so scorer ids must stay unique across this table and the next.
constexpr DuoPair kDuo4[3] = {{1279, 1280}, {1277, 1278}, {1276, 1281}};
constexpr DuoPair kDuo5[3] = {{1375, 1376}, {1369, 1367}, {1368, 1366}};
constexpr DuoPair kDuo3[3] = {{1436, 1437}, {1438, 1439}, {1434, 1435}};

// The kind's row (kind 2 is slot 0), -1 for any other kind.
int kindSlot(uint8_t kind) { return kind >= 2 && kind <= 4 ? kind - 2 : -1; }

int gaitOrWalk(const PersonRecord* p) {
    const int g = scrGaitOfMotion(uint32_t(motionOf(p)));
    return g == SCENE_GAIT_NONE ? 1 : g;
}

// A mirrored motion puts the partner on the other side, so the turn changes sign. The cast wraps
// on the 16-bit circle: facing 1000 with turn 4096 gives 5096, or 62440 when mirrored.
uint16_t mateFacing(const PersonRecord* s, uint16_t turnBy) {
    return uint16_t(mirrorOf(s) ? s->facing - turnBy : s->facing + turnBy);
}

// The partner starts his answer: locked in, facing as the slot says,
// steered toward slot point 0.
void startAnswer(SceneContext* c, uint16_t motion, int slot) {
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint16_t t = slot >= 0 ? fw().slotTurn[slot] : 0;
    const float lead = slot >= 0 ? fw().slotLead[slot] : 0.0f;
    p->facing = mateFacing(s, t);
    p->moveDir = p->facing;
    setMirror(p, mirrorOf(s));
    startMotion(p, motion, 0.0f, 10);
    scrStartMotionToward(c, p->facing, 0, int(lead), 0);
}

void lockIn(SceneContext* c) {
    // Takes him out of the idle persons scrNearestIdleClose looks for, so a performing partner
    // does not open the scorer's touch block.
    c->actor->stepArg0 = 1;
    touchBlock(c->person) = kTouchBlocked;
    mtPersonSetAttention(c->person->index, 0);
    fw().groupPhase = 3;
}

// The duo motion has ended: home at the follow-on motion's gait.
void duoEndHome(SceneContext* c, int next) {
    PersonRecord* p = c->person;
    // Must come before the reset: gaitOrWalk reads the gait from the motion now playing, which has
    // to be the follow-on and not the finished duo motion.
    followOn(p);
    scrActorMoveReset(c, gaitOrWalk(p));
    flag(c, 5, 1);
    setStep(p, next);
}

bool isPlaceClass124(int k) { return k == 1 || k == 2 || k == 4; }

}  // namespace

// Returns 0 for a motion without a release. Ids 1434-1481 are resolved first, so their frame
// depends on the scene motion behind the id. The two motions of each kDuo4 and kDuo5 row share one
// frame, which releases both players at the same point of their motions.
int scrMotionReleaseFrame(int motion) {
    if (motion >= 1434 && motion <= 1481) {
        switch (scrSceneMotionOfAlias(uint32_t(motion))) {
        case 355: case 356: return 360;
        case 357: case 358: return 200;
        case 359: case 360: return 20;
        default: return 0;
        }
    }
    switch (motion) {
    case 1260: case 1261: return 92;
    case 1262: case 1263: case 1277: case 1278: return 88;
    case 1264: case 1265: return 140;
    case 1266: case 1267: return 48;
    case 1276: case 1281: return 180;
    case 1279: case 1280: return 176;
    case 1366: case 1368: return 272;
    case 1367: case 1369: case 1375: case 1376: return 200;
    default: return 0;
    }
}

// Before the release frame the block follows the surroundings, on the frame it opens, and
// afterwards it is left alone. With motion 1279 (frame 176), an idle neighbour at squared distance
// 22500 opens it at frame 100, and it closes again if he moves out to 28900.
void scrMotionRelease(SceneContext* c) {
    PersonRecord* p = c->person;
    const int release = scrMotionReleaseFrame(motionOf(p));
    if (release == 0) return;
    if (atFrame(p, float(release))) {
        touchBlock(p) = 0;
    } else if (mtMotionFrameOf(p) < float(release)) {
        if (scrNearestIdleClose(c)) touchBlock(p) = 0;
        else if (touchBlock(p) == 0) touchBlock(p) = kTouchBlocked;
    }
}

// Only the first idle entry decides: performers are skipped and later entries are not tried, which
// relies on the list running from near to far. Distances are compared squared, so exactly 160
// units no longer counts as close. 255 ends the list.
int scrNearestIdleClose(const SceneContext* c) {
    const PersonRecord* p = c->person;
    for (uint8_t n : p->nearest[p->side & 1]) {
        if (n == 255) return 0;
        const SceneContext* o = scrGetContext(n);
        if (o->actor->stepArg0 == 0) return p->distTo[o->person->index] < 25600u ? 1 : 0;  // 160 units
    }
    return 0;
}

void scrDuoPartnerPace(SceneContext* c) {
    if (isScorer(c)) return;
    const PersonRecord* p = c->person;
    // Integer arithmetic, multiplied before it is divided: a paceRate of 68 gives 100 here and 140
    // at gait 4.
    const int32_t rate = int32_t(p->paceRate) + 32;
    switch (c->actor->gait) {
    case 2: plApproachRunSpeed(p->index, 3712, 32); break;
    case 3: plApproachRunSpeed(p->index, 5376, rate); break;
    case 4: plApproachRunSpeed(p->index, 7168, rate * 14 / 10); break;
    default: break;
    }
}

// --- Celebration 4 (and 5) ---
void scrCelebStep15(SceneContext* c) {
    PersonRecord* p = c->person;
    if (isScorer(c)) {
        scrSetSceneSubKind(0);
        scrActorMoveReset(c, 3);
        flag(c, 4, 1);
        flag(c, 5, 1);
        // Step 18 raises the group phase only while this is 1.
        c->actor->stepArg2 = 1;
        setStep(p, 16);
    } else if (c->actor->stepArg1 != 1) {
        setStep(p, 131);
    } else {
        scrActorMoveReset(c, 3);
        setStep(p, 18);
    }
}

void scrCelebStep16(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!arriveAndBegin(c)) return;
    const int k = kindSlot(cs().sceneKind);
    // Has to be set before the partner answers: startAnswer copies this mirror and mateFacing
    // takes the sign of the turn from it.
    setMirror(p, fw().scorerMirror);
    // A kind outside 2-4 falls back to kPlain. Step 18 has no mate for that motion, so the partner
    // then keeps running to his target.
    startMotion(p, k >= 0 ? kDuo4[k].scorer : kPlain, 0.0f, 8);
    touchBlock(p) = kTouchBlocked;
    scrSampleMotionPath(c);
    setStep(p, 17);
}

void scrCelebStep17(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    scrRoutineEnd(c);
    scrCelebrationChain(c);
    followOn(p);
    if (scrGaitOfMotion(uint32_t(motionOf(p))) == 1) scrActorSetGait(c, 1);
    blendFromPose(p, 8);
}

void scrCelebStep18(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    runToTarget(c);
    if (fw().groupPhase == 0 && s->waitCount > 0 && sc->actor->stepArg2 == 1 && scrCelebSlotReadyAny(c)) {
        fw().groupPhase = 1;
        cs().sceneKind = uint8_t(fw().activeSlot + 2);
        // Marks him as the one who raised the phase; the answer below needs it. Returning here
        // leaves the scorer to start his motion first, since the search below reads it.
        c->actor->stepArg2 = 1;
        return;
    }
    if (s->actionStep == 5 && atFrame(s, 152.0f)) {
        setStep(p, 0);  // the waiting gesture is over: start again
        return;
    }
    if (c->actor->stepArg2 != 1 || fw().groupPhase != 2) return;
    // Searched by the motion the scorer really plays, so one step serves both tables: 1369 finds
    // 1367. Without a match it stays 0 and the search repeats on the next call.
    uint16_t mate = 0;
    for (int k = 0; k < 3; k++) {
        if (motionOf(s) == kDuo4[k].scorer) mate = kDuo4[k].mate;
        if (motionOf(s) == kDuo5[k].scorer) mate = kDuo5[k].mate;
    }
    if (mate == 0) return;
    lockIn(c);
    c->actor->stepArg2 = 0;
    startAnswer(c, mate, kindSlot(cs().sceneKind));
    setStep(p, 19);
}

void scrCelebStep19(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    scrRoutineRelease(c);
    targetHome(c);
    scrCelebSceneWait(p) = 0;
    duoEndHome(c, 132);
}

// --- Celebration 3 ---
void scrCelebStep21(SceneContext* c) {
    PersonRecord* p = c->person;
    if (isScorer(c)) {
        const int k = scrCelebPlaceClass(c);
        scrSetSceneSubKind(0);
        scrActorMoveReset(c, 4);
        flag(c, 4, 1);
        if (!(k & 7)) flag(c, 5, 1);
        // Step 22 drops this to 0 as the routine starts, and step 24 takes that as a cue to switch
        // flag 6 off.
        p->waitCount = 1;
        setStep(p, 22);
        return;
    }
    if (c->actor->stepArg1 != 1) {
        setStep(p, 131);
        return;
    }
    SceneContext* sc = scorer();
    const int k = scrCelebPlaceClass(sc);
    // Frames the run to the scorer takes at speed 6400. At a rate factor of 256, 3000 units make
    // exactly 120 and 3200 make 128, so only the longer run passes the test below.
    const float f = toPerson(p, sc->person) * rateFactor() / 6400.0f;
    cs().celebFlags = 0;
    scrActorMoveReset(c, 5);
    if (k != 1 && k != 2 && f > 120.0f) {
        sc->actor->moveEndMotion = 0;
        flag(c, 6, 1);
    }
    setStep(p, 24);
}

void scrCelebStep22(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!arriveAndBegin(c)) return;
    // Open only for the start: while the release frame lies ahead, scrMotionRelease in step 23
    // turns 0 back into blocked unless an idle team-mate is close.
    touchBlock(p) = 0;
    setMirror(p, fw().scorerMirror);
    p->facing = p->moveDir;
    p->waitCount = 0;
    const int k = kindSlot(cs().sceneKind);
    startMotion(p, k >= 0 ? kDuo3[k].scorer : kPlain, 0.0f, 8);
    scrSampleMotionPath(c);
    setStep(p, 23);
}

void scrCelebStep23(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    scrSetSceneSubKind(0);
    scrRoutineEnd(c);
    followOn(p);
    if (scrGaitOfMotion(uint32_t(motionOf(p))) == 1) scrActorSetGait(c, 1);
    // Back to the running step, where arriveAndBegin waits for phase 1 again.
    setStep(p, 22);
    blendFromPose(p, 12);
}

void scrCelebStep24(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    SceneContext* sc = scorer();
    const uint32_t w = a->work100;
    const int ks = scrCelebPlaceClass(sc);
    runToTarget(c);
    scrDuoPartnerPace(c);
    if (w < 26625) {
        cs().celebFlags |= 4;
        if (a->gait == 3) scrActorSetGait(c, 5);
    } else {
        cs().celebFlags = 0;
        scrActorSetGait(c, 3);
    }
    const uint32_t f = a->work104;
    // The gap between 64 and 89 keeps flag 6 from flickering: at 70 it stays as it was while the
    // scorer still waits.
    if (f <= 64 || sc->person->waitCount == 0) flag(c, 6, 0);
    if (f >= 89 && !isPlaceClass124(ks)) {
        sc->actor->moveEndMotion = 0;
        flag(c, 6, 1);
    }
    if (scrSceneMotionsReady() && fw().groupPhase == 0 && scrCelebSlotReady(c)) {
        const PersonRecord* s = sc->person;
        // 22528 is about 124 degrees of the 65536 circle. In these place classes the partner is
        // let go instead of starting the pair.
        if (isPlaceClass124(scrCelebPlaceClass(c)) && angleDiff(s->moveDir, s->refDir) < 22528) {
            scrCelebReleaseJoined(c);
            return;
        }
        // Only the neutral kind 1 is replaced, so a kind chosen earlier stands. Step 25 restores 1
        // for the next pairing.
        if (cs().sceneKind == 1) cs().sceneKind = uint8_t(fw().activeSlot + 2);
        fw().groupPhase = 1;
        return;
    }
    if (fw().groupPhase == 2) {
        lockIn(c);
        const int k = kindSlot(cs().sceneKind);
        scrCelebSceneWait(p) = 0;
        startAnswer(c, k >= 0 ? kDuo3[k].mate : kPlain, k);
        setStep(p, 25);
        return;
    }
    // Waiting behind another queued person: give the place up after a while.
    const uint8_t n = sc->person->nearest[p->side & 1][0];
    if (n == 255) return;
    if (n == p->index) {
        scrCelebSceneWait(p) = 0;
        return;
    }
    uint8_t& held = scrCelebSceneWait(p);
    // Calls that fail the test pause the count without clearing it, and the stop at 255 keeps the
    // byte from wrapping to 0.
    if (w < 14336 && scrGetContext(n)->actor->stepArg1 < 255 && held < 255) held++;
    // Takes at least 81 counted calls, and then still waits for a move result of 3 or 4.
    if (held > 80 && (a->moveResult == 3 || a->moveResult == 4)) {
        scrCelebReleaseJoined(c);
        a->stepArg1 = 0;
        held = 0;
    }
}

void scrCelebStep25(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    scrRoutineRelease(c);
    dropJoinCount();
    cs().sceneKind = 1;
    duoEndHome(c, 12);
}
