/*
 * Carries the scorer from a free run into the wait for his first team-mate. One call advances one
 * actionStep: a running motion or the standing gesture comes first, and both lead into the waiting
 * gesture, whose frames decide when it loops, moves on or ends. The duo's anchor, slots and
 * blocked-slot bits sit in the shared CelebrationState, so they have to be filled once the final
 * motion and mirror are known. A groupPhase of 1 makes either waiting step start the duo; ending a
 * routine sets it back to 0.
 */
#include "match/scenes/programs/celebration/celeb_run.h"

#include <cmath>

#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"

using namespace celeb;

namespace {

constexpr uint16_t kWaitGesture = 1320;

bool tableMotion(uint32_t m) { return m == 1270 || m == 1271 || m == 1272 || m == 1273 || m == 1282 || m == 1283; }

// With nobody in the join list, any becomes false and the result is 0; joinList[0] is read only
// after that test.
uint16_t firstMateWork104Below(uint32_t limit, bool* any) {
    const SceneWorkRecord& w = CelebrationState.work;
    *any = w.joinCount != 0;
    if (!*any) return 0;
    return scrGetContext(w.joinList[0])->actor->work104 < limit ? 1 : 0;
}

// The duo motion the scorer starts when his team-mate signals.
uint16_t duoMotion(bool byId) {
    // With byId set and a CelebrationId other than 5 the second family applies. So the first
    // waiting step starts 1279 for kind 2 while the id is still 4, and 1375 once frame 88 has made
    // it 5.
    const uint8_t kind = CelebrationState.sceneKind;
    if (byId && CelebrationState.CelebrationId == 5) {
        switch (kind) {
        case 2: return 1375;
        case 3: return 1369;
        case 4: return 1368;
        default: return 749;
        }
    }
    if (!byId) {
        switch (kind) {
        case 2: return 1375;
        case 3: return 1369;
        case 4: return 1368;
        default: return 749;
        }
    }
    switch (kind) {
    case 2: return 1279;
    case 3: return 1277;
    case 4: return 1276;
    default: return 749;
    }
}

void startDuo(SceneContext* c, bool byId) {
    PersonRecord* p = c->person;
    // Moves groupPhase on from 1, the value that both waiting steps test for.
    CelebrationState.work.groupPhase = 2;
    scrRoutineBegin(c);
    scrSetSceneSubKind(2);
    play(p, duoMotion(byId), 0.0f, 8);
    p->touchMode = 255;
    scrSampleMotionPath(c);
    p->actionStep = 17;
}

void endToChain(SceneContext* c) {
    PersonRecord* p = c->person;
    scrRoutineEnd(c);
    scrCelebrationChain(c);
    chainNext(p);
    // The gait is read after chainNext, so it belongs to the motion now playing and not to the one
    // that ended.
    if (scrGaitOfMotion(motionOf(p)) == 1) scrActorSetGait(c, 1);
}

// The 16-bit difference wraps: wantDir 1000 and facing 65000 give 1536, so the mirror is 0.
uint8_t mirrorToward(const PersonRecord* p) { return uint16_t(p->wantDir - p->facing) <= 32768 ? 0 : 1; }

void markBlockedAgainst(uint32_t t, const float* sk, int n, uint8_t& flags) {
    for (int k = 0; k < n; k++) {
        const uint16_t s = uint16_t(sk[k]);
        const uint16_t d = adiff(s, t);
        // Blocks slot k when its direction lies 15 to 165 degrees from t, on the side of growing
        // angles. With t = 0 a slot at 16384 is blocked, while 1000 is too close to the line and
        // 49152 is on the other side. Bits are added, never cleared here.
        if (d >= 2730.667f && d <= 30037.334f && uint16_t(s - t) <= 32768) flags = uint8_t(flags | (1u << k));
    }
}

}  // namespace

int scrRunLeavesPitch(const SceneContext* c) {
    const PersonRecord* p = c->person;
    // Splits a 2048-long step along moveDir into its two shares and compares their sizes with the
    // room left to the lines at 8729 and 13465. At z = 7000 there is 1729 left, so a share of 1800
    // returns 1.
    const float sn = std::fabs(float(mtNegSinMul(p->moveDir, 2048))), cs = std::fabs(float(mtCosMul(p->moveDir, 2048)));
    return (sn > 8729.0f - std::fabs(p->pos[2]) || cs > 13465.0f - std::fabs(p->pos[0])) ? 1 : 0;
}

// Positions count in ten-thousandths of a stride; the motion may start when the running motion
// reaches its position.
int scrRunMotionStartPos(uint32_t motion) {
    switch (motion) {
    case 1270: return 5000;
    case 1271: case 1273: return 1666;
    case 1272: return 4444;
    case 1282: case 1283: return 4500;
    default: return 0;
    }
}

int scrRunMotionMirror(uint32_t motion, const SceneContext* c) {
    if (!tableMotion(motion)) return 0;
    // Home direction 0 and facing 16384 wrap to 49152, above half a turn, so the result is 1.
    return uint16_t(dirHome(c) - c->person->facing) > 32768 ? 1 : 0;
}

void scrDuoSlotsMarkBlocked(const SceneContext* c, float x, float z, uint16_t facing, uint8_t mirror) {
    CelebrationStateRecord& cs = CelebrationState;
    const int n = cs.work.slotCount < CELEB_SLOTS ? cs.work.slotCount : CELEB_SLOTS;
    float sk[CELEB_SLOTS];
    for (int k = 0; k < n; k++) {
        // Slot angles are stored relative to the facing, so a mirrored motion negates them before
        // the facing is added.
        const uint16_t a = mirror ? uint16_t(-cs.work.slotAngle[k]) : cs.work.slotAngle[k];
        sk[k] = float(uint16_t(a + facing));
    }
    const uint8_t zc = scrCelebScorerZoneClass(c);
    const uint16_t ref = c->person->refDir;
    // The reference direction is turned half round when x and z have the same sign. Both zone bits
    // can apply in one call, and their blocked slots add up.
    if (zc & 1) markBlockedAgainst(uint16_t(ref + (x * z > 0.0f ? 32768 : 0)), sk, n, cs.celebFlags);
    if (zc & 8) markBlockedAgainst(uint16_t(ref - 16384), sk, n, cs.celebFlags);
}

void scrCelebSwitchToDuo(SceneContext* c) {
    PersonRecord* p = c->person;
    CelebrationStateRecord& cs = CelebrationState;
    scrClearCelebrationHead();
    scrClearSceneWork();
    // Set after the clearing calls and before the formation call, the same order the waiting step
    // uses when it changes the id to 5.
    cs.CelebrationId = 4;
    scrCelebrationFormation();
    c->actor->moveEndMotion = 0;
    c->actor->gaitTimer = 0;
    c->actor->moveFlags = 0;
    p->waitCount = uint16_t(mtRandom(136) & 1);
    const int h = p->side & 1;
    // Runs over 2 to 11 for side 0 and 13 to 22 for side 1, which leaves out persons 1 and 12.
    for (int i = h * 11 + 2; i <= h * 11 + 11; i++) {
        SceneContext* m = scrGetContext(uint32_t(i));
        PersonRecord* mp = m->person;
        if (m == c || mp->actionState != ACT_51_CELEBRATION || !mp->motion || !mp->motion->active) continue;
        if (mp->actionStep == 131 || mp->actionStep == 132) continue;
        // A mate with a nonzero stepArg1 is taken out of the ranking and sent to step 129, and the
        // join count restarts at 0. The others of the scorer's team get 15 as the step to resume
        // with.
        if (m->actor->stepArg1 != 0) {
            m->actor->stepArg1 = CELEB_RANK_EXCLUDED;
            mp->actionStep = 129;
            cs.work.joinCount = 0;
        } else if (sameTeam(mp, p)) {
            scrCelebResumeStep(mp) = 15;
        }
    }
    // The anchor is the present place and facing. A caller that starts a travelling motion
    // afterwards must replace it with the predicted end.
    cs.anchorX = p->pos[0];
    cs.anchorZ = p->pos[2];
    cs.anchorAngle = p->facing;
    scrSetSceneSubKind(1);
}

void scrRunEndToWait(SceneContext* c) {
    PersonRecord* p = c->person;
    targetHome(c);
    p->wantDir = dirHome(c);
    c->actor->stepArg2 = 1;
    c->actor->stepArg0 = 0;
    const uint8_t m = uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0;
    p->waitCount = uint16_t(mtRandom(136) & 1);
    // A gesture already running is not restarted, so a repeated call does not make it jump.
    if (motionOf(p) != kWaitGesture) play(p, kWaitGesture, float(sysMotionSectionStart(kWaitGesture)), 8);
    if (mirrorOf(p) != m) {
        setMirror(p, m);
        // Changing the mirror flips the pose at once; the blend covers that jump.
        if (p->motion) sysMotionBlendFromPose(p->motion, 8);
    }
    p->actionStep = 5;
}

void scrRoutineEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    c->actor->stepArg0 = c->actor->stepArg2 = 0;
    p->moveDir = p->facing;
    p->touchMode = 0;
    CelebrationState.work.groupPhase = 0;
    // The gait comes from the follow-on motion; if that one has no gait, the present gait stays.
    const int g = scrGaitOfMotion(followOf(p));
    if (g != SCENE_GAIT_NONE) scrActorSetGait(c, g);
}

void scrCelebRunChooseStep(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    CelebrationStateRecord& cs = CelebrationState;
    if (p->actionStep == 1) {
        cs.celebFlags = 0;
        // Near a line the draw is 0 or 1, giving 1270 or 1283. Those are the two motions the
        // redraw test further down exempts, so such a draw is not thrown back for leaving the
        // pitch. Gaits 4 to 6 draw from eight values, three of which give 1282.
        const int32_t n = scrRunLeavesPitch(c) ? 2 : (a->gait >= 4 && a->gait <= 6) ? 8 : 3;
        uint16_t m;
        switch (mtRandom(n)) {
        case 1: m = 1283; break;
        case 2: case 3: case 4:
            m = 1282;
            cs.celebFlags = uint8_t(cs.celebFlags | 3);
            break;
        case 5: m = 1271; break;
        case 6: m = 1272; break;
        case 7: m = 1273; break;
        default: m = 1270; break;
        }
        // The choice is kept in reaction because step 2 can take many calls before the stride
        // fits. The first call goes straight on into that test.
        a->reaction = m;
        scrCelebSwitchToDuo(c);
        p->actionStep = 2;
    }
    int pos = scrRunMotionStartPos(a->reaction);
    const uint8_t mirror = uint8_t(scrRunMotionMirror(a->reaction, c));
    // The other mirror meets the position half a stride later: 1666 becomes 6666, and 5000 wraps
    // to 0.
    if (mirrorOf(p) != mirror) pos = (pos + 5000) % 10000;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (atPos(p, pos)) {
        play(p, a->reaction, 0.0f, 0);
        setMirror(p, mirror);
        float x, z;
        uint16_t f;
        // Needs the new motion and mirror in place first, since the prediction is made from what
        // he is playing. The anchor and blocked slots then describe the spot where the motion will
        // end.
        scrPredictMotionEnd(c, &x, &z, &f, 0);
        cs.anchorX = x;
        cs.anchorZ = z;
        cs.anchorAngle = f;
        scrDuoSlotsMarkBlocked(c, x, z, f, mirror);
        scrCelebCountdownFromMotion(a->reaction);
        if (p->motion) sysMotionBlendFromPose(p->motion, 20);
        a->stepArg0 = 1;
        p->actionStep = 3;
    } else if (a->reaction != 1270 && a->reaction != 1283 && scrRunLeavesPitch(c)) {
        // Back to step 1 for a new draw, because the run has come too close to a line while
        // waiting for the stride.
        p->actionStep = 1;
    }
}

void scrCelebRunMotionStep(SceneContext* c) {
    scrMotionAdvance(c);
    if (ended(c->person)) scrRunEndToWait(c);
}

void scrCelebGestureStep(SceneContext* c) {
    PersonRecord* p = c->person;
    if (motionOf(p) != 1303) play(p, 1303, 0.0f, 10);
    scrMotionAdvance(c);
    // The gesture can be left at frame 22 or 48 only.
    if (!(atFrame(p, 22.0f) || atFrame(p, 48.0f))) return;
    p->wantDir = dirHome(c);
    setMirror(p, mirrorToward(p));
    c->actor->stepArg2 = 1;
    c->actor->stepArg0 = 0;
    p->waitCount = uint16_t(mtRandom(136) & 1);
    play(p, kWaitGesture, 28.0f, 8);
    scrCelebSwitchToDuo(c);
    const CelebrationStateRecord& cs = CelebrationState;
    // Uses the anchor the switch has just stored and the mirror set above, so this call has to
    // follow both.
    scrDuoSlotsMarkBlocked(c, cs.anchorX, cs.anchorZ, cs.anchorAngle, mirrorOf(p));
    p->actionStep = 5;
}

void scrCelebWaitGestureStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    uint16_t& R = p->waitCount;
    bool any;
    if (CelebrationState.work.joinCount != 0) {
        // waitCount holds the loops still to play. At 0 he skips from frame 58 to 88, unless the
        // mate's work104 is below 24, which grants one loop.
        if (R == 0) {
            if (firstMateWork104Below(24, &any)) R = 1;
            else if (atFrame(p, 58.0f)) play(p, kWaitGesture, 88.0f, 0);
        } else if (atFrame(p, 87.0f)) {
            // The count is taken off and given back while work104 is below 32, so frames 56 to 87
            // repeat until it reaches that limit.
            R--;
            if (firstMateWork104Below(32, &any)) {
                play(p, kWaitGesture, 56.0f, 0);
                R++;
            }
        }
    }
    if (atFrame(p, 88.0f)) {
        CelebrationState.CelebrationId = 5;
        scrCelebrationFormation();
        R = 0;
    } else if (atFrame(p, 127.0f)) {
        // Gives the next step one repeat of its own loop.
        R = 1;
        p->actionStep = 20;
    } else if (ended(p)) {
        chainNext(p);
        scrCelebrationFinish(c);
    }
    // Tested last, so the duo's step 17 overrides a step chosen above in the same call.
    if (CelebrationState.work.groupPhase == 1) startDuo(c, true);
}

void scrCelebWaitGestureLoopStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    uint16_t& R = p->waitCount;
    bool any;
    if (R > 0 && atFrame(p, 151.0f)) {
        // One repeat of frames 128 to 151 is used up, and handed back while the first mate's
        // work104 is below 64. Without a mate the count runs out and the gesture goes on to frame
        // 152.
        R--;
        play(p, kWaitGesture, 128.0f, 0);
        if (firstMateWork104Below(64, &any) && any) R++;
    }
    if (CelebrationState.work.groupPhase == 1) {
        startDuo(c, false);
    } else if (atFrame(p, 152.0f)) {
        c->actor->stepArg2 = 0;
        // From here the wait is over: groupPhase no longer holds the 1 that starts the duo.
        CelebrationState.work.groupPhase = 255;
        const uint8_t m = mirrorToward(p);
        // More than a quarter turn away from wantDir needs the turning motion and step 6; a
        // smaller angle just corrects the mirror and lets the gesture play out.
        if (adiff(p->facing, p->wantDir) > 16384) {
            play(p, 1319, 92.0f, 0);
            setMirror(p, m);
            p->actionStep = 6;
        } else if (mirrorOf(p) != m) {
            setMirror(p, m);
            if (p->motion) sysMotionBlendFromPose(p->motion, 8);
        }
    } else if (ended(p)) {
        endToChain(c);
    }
}

void scrCelebTurnBackStep(SceneContext* c) {
    scrMotionAdvance(c);
    if (ended(c->person)) endToChain(c);
}
