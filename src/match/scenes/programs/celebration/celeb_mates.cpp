/*
 * Moves one team-mate at a time through the approach to the scorer, each step handing on by
 * writing actionStep. The choosing step asks scrCongratChoice for a motion, looks up its trigger
 * and starts it once distance, facing and stride agree; the congratulation step then plays it out
 * and sends him back to the chase or on to step 131. Far team-mates follow their nearest colleague
 * until they are close enough to take up the normal approach at step 9.
 * CelebrationState.sceneSubKind and the scorer's speed and direction decide which motions are
 * considered.
 */
#include "match/scenes/programs/celebration/celeb_mates.h"

#include <cmath>

#include "match/scenes/camera/modes.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"

using namespace celeb;

namespace {

constexpr uint16_t kIntoGoal = 1208;
constexpr int kRedraws = 64;  // a redraw that keeps meeting the neighbour's motion gives up

void moveToTarget(SceneContext* c) { scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }

// The motion of the nearest team-mate already congratulating, 0 none.
uint16_t neighbourMotion(const PersonRecord* t) {
    // The list is read from the front, and an entry of 0 or above 22, such as the 255 of an empty
    // place, ends the search.
    for (uint8_t n : t->nearest[t->side & 1]) {
        if (n == 0 || n > 22) break;
        const PersonRecord* o = scrGetContext(n)->person;
        // Step 13 is the one scrCelebCongratStep runs, so a neighbour still approaching does not
        // count.
        if (o->actionState == ACT_51_CELEBRATION && o->actionStep == 13) return motionOf(o);
    }
    return 0;
}

// With no neighbour m0 is 0, which matches none of the choices, so the first draw stands. If all
// the draws hit m0 it is returned after all.
template <size_t N>
uint16_t drawOtherThan(const uint16_t (&choices)[N], uint16_t m0) {
    uint16_t m = choices[0];
    for (int t = 0; t < kRedraws; t++) {
        m = choices[mtRandom(int32_t(N))];
        if (m != m0) break;
    }
    return m;
}

// Motions whose loop section scrCelebCongratStep may replay while the scorer stays near.
bool loopsWhileNear(uint16_t m) {
    return (m >= 1216 && m <= 1221) || (m >= 1321 && m <= 1323) || (m >= 1381 && m <= 1383) ||
           (m >= 1385 && m <= 1387);
}
// Motions after which the mate can go back to running with the scorer, in sub-kinds 0 and 2.
bool runningCongrat(uint16_t m) {
    return (m >= 1339 && m <= 1345) || m == 1371 || m == 1372 || m == 1395 || m == 1397 || m == 1398;
}

}  // namespace

// Each motion scrCongratChoice can return has an entry here, and a new one needs its own: the
// choosing step ignores the result, and a zero distance would hold the mate back until he stood
// exactly on his target.
bool scrCongratTrigger(uint32_t m, CongratTrigger* out) {
    switch (m) {
    case 1216: *out = {4500, 1536, false}; return true;
    case 1217: *out = {5000, 1536, false}; return true;
    case 1218: *out = {8000, 1536, true}; return true;
    case 1219: *out = {3000, 1536, true}; return true;
    case 1220: *out = {7500, 1792, false}; return true;
    case 1221: *out = {8000, 1536, false}; return true;
    case 1244: *out = {1000, 1536, false}; return true;
    case 1245: *out = {1666, 2048, false}; return true;
    case 1295: case 1296: case 1339: *out = {0, 1280, false}; return true;
    case 1304: case 1341: *out = {6000, 1280, false}; return true;
    case 1305: *out = {1000, 1280, false}; return true;
    case 1321: *out = {3333, 1024, false}; return true;
    case 1322: *out = {0, 1024, false}; return true;
    case 1323: *out = {4000, 1024, false}; return true;
    case 1324: *out = {9000, 1024, true}; return true;
    case 1340: case 1342: case 1344: *out = {7000, 1280, false}; return true;
    case 1343: case 1372: *out = {5000, 1280, false}; return true;
    case 1345: case 1397: *out = {8333, 1280, false}; return true;
    case 1371: case 1398: *out = {7500, 1280, false}; return true;
    case 1378: *out = {7000, 2560, false}; return true;
    case 1380: *out = {4500, 2560, false}; return true;
    case 1381: *out = {7000, 1536, false}; return true;
    case 1382: case 1385: case 1386: case 1387: *out = {0, 1536, false}; return true;
    case 1383: *out = {6000, 1536, false}; return true;
    case 1395: *out = {6666, 1280, false}; return true;
    default: return false;
    }
}

void scrCelebRunUpStep(SceneContext* c) { moveToTarget(c); }

void scrCelebIntoGoalStep(SceneContext* c) {
    PersonRecord* p = c->person;
    // The motion id itself tells whether the step has begun, so the first call only starts the
    // motion and later calls advance it.
    if (motionOf(p) != kIntoGoal) {
        play(p, kIntoGoal, 0.0f, 8);
        return;
    }
    scrMotionAdvance(c);
    // On reaching the loop's first frame, one time in two he jumps to its end and skips the loop.
    if (atFrame(p, float(loopStart(p))) && mtRandom(2) != 0) play(p, kIntoGoal, float(loopEnd(p)), 0);
    if (!ended(p)) return;
    scrActorMoveReset(c, 3);
    scrActorMoveSetFlag(c, 4, 1);
    scrActorMoveSetFlag(c, 5, 1);
    p->actionStep = OwnGoalFlag ? 131 : 8;
}

// Three cases: sub-kind 3, a scorer on the run, and a scorer standing or slow. The side is written
// on every path, but the call can also change the mate's gait and actionStep, so it is not a pure
// query; on 0 the caller must leave the new step alone.
uint16_t scrCongratChoice(SceneContext* c, int* sideOut) {
    PersonRecord* t = c->person;
    const PersonRecord* s = scorer()->person;
    const uint8_t sp = CelebrationState.sceneSubKind;
    // How far the mate stands off the scorer's facing: 0 is straight in front of him, 32768
    // directly behind.
    const uint16_t a1 = adiff(s->facing, dirTo(s, t));
    // Degrees in 16-bit angle units: 30 * 65536 / 360 = 5461.33.
    constexpr float k30 = 5461.3335f, k50 = 9102.223f, k70 = 12743.111f, k110 = 20024.889f, k130 = 23665.777f,
                    k150 = 27306.666f;
    uint16_t m;
    int& side = *sideOut;
    if (sp == 3) {
        side = scrIsHomeOnNegativeSide(c);
        const uint16_t a4 = adiff(t->moveDir, s->moveDir);
        if (a1 < k50 && a4 < 16384) {
            m = 1304;
        } else if (a1 < k110) {
            const int32_t r = mtRandom(4);
            // Of four equal draws two fall to 1305, so it comes up half the time.
            m = r == 0 ? 1378 : r == 1 ? 1380 : 1305;
        } else if (a4 < 16384) {
            m = mtRandom(2) != 0 ? 1296 : 1295;
        } else {
            scrActorSetGait(c, 2);
            t->actionStep = 9;
            return 0;
        }
    } else if (s->runSpeed > 2496 && (sp == 0 || (sp == 2 && CelebrationState.work.joinMax == 0))) {
        // The side and the pitch test use a point 2560 ahead of the running scorer. If that point
        // is off the pitch no motion is chosen and the mate keeps chasing in step 9.
        float px, pz;
        along(s->pos[0], s->pos[2], s->moveDir, 2560, &px, &pz);
        side = scrIsPointOnNegativeSide(c, px, pz);
        if (std::fabs(px) > 13465.0f || std::fabs(pz) > 8729.0f) {
            scrActorSetGait(c, 2);
            t->actionStep = 9;
            return 0;
        }
        // A mate more than 150 degrees round, almost behind the scorer, goes to step 10. The last
        // branches below therefore cover only 130 to 150 degrees.
        if (a1 > k150) {
            scrActorSetGait(c, 1);
            t->actionStep = 10;
            return 0;
        }
        const float b = a1;
        if (s->runSpeed < 6400) {
            if (b <= k30) m = 1371;
            else if (b <= k70) m = 1395;
            else if (b <= k130) m = mtRandom(2) != 0 ? 1398 : 1372;
            else m = 1397;
        } else if (b <= k30) {
            static constexpr uint16_t kA[3] = {1344, 1345, 1371};
            m = kA[mtRandom(3)];
        } else if (b <= k70) {
            static constexpr uint16_t kB[3] = {1342, 1343, 1395};
            m = kB[mtRandom(3)];
        } else if (b <= k130) {
            static constexpr uint16_t kC[4] = {1340, 1341, 1372, 1398};
            m = kC[mtRandom(4)];
        } else {
            m = mtRandom(2) != 0 ? 1397 : 1339;
        }
    } else {
        const uint16_t m0 = neighbourMotion(t);
        side = scrIsHomeOnNegativeSide(c);
        // The turn from the mate's facing to his home place, in sixteenths of a circle. The 16-bit
        // wrap keeps small turns either way at the ends: home 1000 and facing 3000 give 63536,
        // sector 15, which shares a case with sector 0.
        const int q = uint16_t(dirHome(c) - t->facing) >> 12;
        static constexpr uint16_t kBehind[5] = {1217, 1323, 1381, 1382, 1383};
        static constexpr uint16_t kAcross[6] = {1245, 1221, 1322, 1385, 1386, 1387};
        switch (q) {
        case 0: case 15: m = m0 == 1321 ? 1216 : 1321; break;
        case 1: case 2: m = 1220; break;
        case 5: case 6: case 9: case 10: m = m0 == 1218 ? 1244 : 1218; break;
        case 13: case 14: m = m0 == 1324 ? 1219 : 1324; break;
        case 7: case 8: m = drawOtherThan(kBehind, m0); break;
        // Sectors 3, 4, 11 and 12: home lies roughly a quarter turn to either side.
        default: m = drawOtherThan(kAcross, m0); break;
        }
    }
    return m;
}

// Runs again on every call until a motion starts or another step takes over. The choice is drawn
// anew each time, so motion, distance and stride position may differ from one call to the next.
void scrCelebCongratChooseStep(SceneContext* c) {
    PersonRecord* t = c->person;
    const PersonRecord* s = scorer()->person;
    moveToTarget(c);
    const uint16_t a3 = adiff(t->facing, dirTo(t, s));
    // Distance is measured to the mate's own target, while the facing above is measured to the
    // scorer.
    const uint64_t d2 = dist2ToTarget(t);
    int side = 0;
    const uint16_t m = scrCongratChoice(c, &side);
    if (m == 0) return;
    CongratTrigger trig{};
    scrCongratTrigger(m, &trig);
    if (trig.invert) side = !side;
    int pos = trig.pos;
    // When the running motion is mirrored the other way, the matching stride comes half a cycle
    // later: 8000 becomes 13000 % 10000 = 3000.
    if (mirrorOf(t) != side) pos = (pos + 5000) % 10000;
    // The normal starting band is the last 512 units before the trigger distance. For 1536 it runs
    // from 1024 to 1536; the table's smallest distance is 1024, so D - 512 stays positive.
    const uint64_t D = trig.distance, inner = (D - 512) * (D - 512);
    if (d2 > D * D) return;
    if (d2 < inner) {
        // Inside the band he still starts at once, whatever his stride, if he is at least half the
        // distance away and faces the scorer within 45 degrees. With 1536 that means 768 to 1024;
        // nearer or turned away, he goes to step 131.
        if (!(d2 >= (D / 2) * (D / 2) && a3 <= 8192)) {
            t->actionStep = 131;
            return;
        }
    } else if (a3 > 8192) {
        return;
    } else if (!atPos(t, pos)) {
        return;
    }
    setMirror(t, side);
    // Stays set while the motion plays; scrCelebCongratStep clears it at the end.
    c->actor->stepArg0 = 1;
    play(t, m, 0.0f, 0);
    if (t->motion) {
        sysMotionSetSpeedPct(t->motion, mtRandomSpread(30));
        sysMotionBlendFromPose(t->motion, 10);
    }
    t->actionStep = 13;
}

void scrCelebCongratStep(SceneContext* c) {
    PersonRecord* t = c->person;
    const PersonRecord* s = scorer()->person;
    scrMotionAdvance(c);
    const uint16_t m = motionOf(t);
    if (loopsWhileNear(m) && atFrame(t, float(loopEnd(t)))) {
        // distTo holds squares, so the limits are 768 and 2048 units. Between them, and facing the
        // scorer within 22.5 degrees, the loop repeats nine times in ten.
        const uint32_t d2 = t->distTo[s->index % MT_PERSONS];
        if (d2 > 589824u && d2 < 4194304u && adiff(t->facing, t->angleTo[s->index % MT_PERSONS]) <= 4096 &&
            mtRandom(10) != 0) {
            play(t, m, float(loopStart(t)), 0);
            return;
        }
    }
    if (!ended(t)) return;
    if (runningCongrat(m)) {
        const uint8_t sp = CelebrationState.sceneSubKind;
        if (sp == 0 || sp == 2) {
            scrActorMoveReset(c, 2);
            t->actionStep = 9;
        } else {
            t->actionStep = 131;
        }
    } else {
        t->actionStep = 131;
    }
    // The finished motion's id was read into m beforehand, because chaining replaces it. The gait
    // below is then taken from the new motion, and runSpeed stays as it was if that motion has no
    // gait.
    chainNext(t);
    c->actor->stepArg0 = 0;
    const int g = scrGaitOfMotion(motionOf(t));
    if (g != SCENE_GAIT_NONE) t->runSpeed = scrGaitSpeed(g);
}

void scrCelebFarSetOffStep(SceneContext* c) {
    PersonRecord* p = c->person;
    // 255 means nobody is near on his own side, and the scorer himself becomes the goal.
    const uint8_t n = p->nearest[p->side & 1][0];
    const PersonRecord* f = n == 255 ? scorer()->person : scrGetContext(n)->person;
    p->targetX = f->pos[0];
    p->targetZ = f->pos[2];
    scrActorMoveReset(c, 1);
    scrActorMoveSetFlag(c, 4, 1);
    scrActorMoveSetFlag(c, 5, 1);
    moveToTarget(c);
    p->actionStep = 105;
}

// The target is refreshed on each call, so he follows his nearest team-mate as that one moves, and
// changes over when another becomes nearest.
void scrCelebFarWalkStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint8_t n = p->nearest[p->side & 1][0];
    const PersonRecord* f = n == 255 ? s : scrGetContext(n)->person;
    const uint32_t dS2 = p->distTo[s->index % MT_PERSONS], dN2 = p->distTo[f->index % MT_PERSONS];
    p->targetX = f->pos[0];
    p->targetZ = f->pos[2];
    // Used as odds of one in three seconds' worth of frames, so at one call per frame the event
    // comes after about three seconds on average.
    const int32_t threeSeconds = int32_t(3 * scrFramesPerSecond());
    // 14745600 is 3840 squared. Nearer to the scorer than that, he switches to the normal approach
    // at once.
    if (dS2 >= 14745600u) {
        if (GoalSceneFrame > GoalSceneLength / 2 && mtRandom(threeSeconds) == 0) {
            p->actionStep = 131;
        } else if (p->formationPos) {
            if (dN2 > 14745600u) scrActorSetGait(c, 2);
            // Within 768 of the team-mate he was following he heads for the scorer instead. If the
            // scorer was the one followed this cannot hold, since dN2 then equals dS2.
            if (dN2 < 589824u) {
                p->targetX = s->pos[0];
                p->targetZ = s->pos[2];
                if (mtRandom(threeSeconds) == 0) {
                    scrActorMoveSetFlag(c, 5, 0);
                    scrActorSetGait(c, 2);
                    p->actionStep = 9;
                }
            }
        }
    } else {
        scrActorMoveSetFlag(c, 5, 0);
        scrActorSetGait(c, 2);
        p->actionStep = 9;
    }
    moveToTarget(c);
}
