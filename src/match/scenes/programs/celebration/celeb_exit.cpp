/*
 * Takes a person out of a celebration and back to ordinary play. Leaving the group either plays a
 * turn or gesture motion or passes to another step; when that motion ends the walk is set up, and
 * the walk home runs until the move driver reports a stop, when the action state is reset to
 * standing. The steps are called once a frame and hand over by writing actionStep, while the
 * target, the gait and the wait counter carry the walk between them. Angles are 16-bit with 65536
 * to a full turn, so they wrap by themselves.
 */
#include "match/scenes/programs/celebration/celeb_exit.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/scenes/framerate.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_route.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"

using namespace celeb;

namespace {

constexpr float kTurnedAway = 29127.111f;  // 160 degrees

void moveToTarget(SceneContext* c) { scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }

// The driver's start check only lets a standing person set off on a variety
// motion of his kind and gait toward a target beyond 3072 within 30 degrees
// of his facing; none of that changes while he waits on it, so asked for
// otherwise it would hold him where he stands for good.
bool startCheckCanPass(const SceneContext* c, int gait) {
    const PersonRecord* p = c->person;
    const uint8_t kind = c->actor->work111;
    const bool gaitCovered = gait >= 1 && gait <= 6 && gait != 5;
    return kind >= 1 && kind <= 4 && gaitCovered && dist2ToTarget(p) > 9437184u &&
           adiff(dirToTarget(p), p->facing) < 5461.33f;
}

}  // namespace

// Home 90 degrees or more off the moving direction takes the first motion, a smaller angle the
// second. The position written out is the point of the stride at which the motion may start, for
// the unmirrored stride.
uint16_t scrExitTurnMotion(const SceneContext* c, uint16_t* pos) {
    if (adiff(dirHome(c), c->person->moveDir) >= 16384) {
        *pos = 7941;
        return 1401;
    }
    *pos = 9411;
    return 1402;
}

// The wrapped difference counts as 1 from 0 up to and including 32768, so a scorer dead ahead or
// exactly behind also gives 1. The callers use it as the mirror of the motion they play.
int scrScorerOnLeft(const SceneContext* c) {
    const PersonRecord* p = c->person;
    return uint16_t(dirTo(p, scorer()->person) - p->facing) <= 32768 ? 1 : 0;
}

void scrCelebLeaveGroupStep(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    moveToTarget(c);
    a->stepArg1 = CELEB_RANK_EXCLUDED;
    a->stepArg0 = 0;
    p->touchMode = 0;
    const PersonRecord* s = scorer()->person;
    // A standing person turns at once, with no stride to wait for.
    if (a->moveResult == SCR_MOVE_STOPPED || motionOf(p) == 1161) {
        p->wantDir = dirHome(c);
        const int side = scrScorerOnLeft(c);
        // Unless home is already at least 160 degrees round, he turns straight about instead:
        // facing 0 with home at 20000 gives 32768, while home at 30000 is kept.
        if (adiff(p->facing, p->wantDir) < kTurnedAway) p->wantDir = uint16_t(p->facing + 32768);
        static constexpr uint16_t kStandTurns[3] = {1214, 1246, 1247};
        play(p, kStandTurns[mtRandom(255) % 3], 0.0f, 0);
        setMirror(p, side);
        p->actionStep = 130;
        return;
    }
    if (a->work88 < 768 && adiff256(p->angleTo[s->index % MT_PERSONS], p->moveDir) < 16 && s->runSpeed < 3328 &&
        p->runSpeed >= 1920) {
        // Running up behind a slow scorer: pull away round him.
        const uint8_t k = scrCelebPlaceClass(c);
        p->wantDir = dirHome(c);
        const int side = scrScorerOnLeft(c);
        float px, pz;
        along(p->pos[0], p->pos[2], p->facing, 1536, &px, &pz);
        // In a wide zone with the point 1536 ahead off the field there is no room to pull away, so
        // he is slowed to gait 0. The step stays, and the standing turn above takes over once the
        // driver reports the stop.
        if ((k & 3) && (std::fabs(px) > 13465.0f || std::fabs(pz) > 8729.0f)) {
            scrActorSetGait(c, 0);
            return;
        }
        if (adiff(p->facing, p->wantDir) >= kTurnedAway) {
            scrActorSetGait(c, 0);
        } else {
            play(p, 1321, 0.0f, 16);
            setMirror(p, side);
            p->actionStep = 130;
        }
        return;
    }
    if (p->runSpeed > 1792 && a->gait != 1) {
        p->actionStep = 12;
        return;
    }
    uint16_t pos;
    const uint16_t m = scrExitTurnMotion(c, &pos);
    const int side = scrScorerOnLeft(c);
    // A stride mirrored the other way reaches the same pose half a cycle later, so 7941 becomes
    // 2941.
    if (mirrorOf(p) != side) pos = uint16_t((pos + 5000) % 10000);
    // With room left he keeps moving until the stride reaches the position, so the turn joins on
    // smoothly; closer than 512 he is stopped instead.
    if (a->work88 >= 512) {
        if (atPos(p, pos)) {
            play(p, m, 0.0f, 0);
            setMirror(p, side);
            p->actionStep = 130;
        }
    } else {
        scrActorSetGait(c, 0);
    }
}

void scrCelebTurnMotionStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!ended(p)) return;
    targetHome(c);
    // Chained before the gait test, which has to read the follow-on motion and not the one that
    // just ended.
    chainNext(p);
    if (scrGaitOfMotion(motionOf(p)) == 1) scrActorSetGait(c, 1);
    c->actor->stepArg0 = 0;
    p->actionStep = 131;
}

void scrCelebWalkSetupStep(SceneContext* c) {
    PersonRecord* p = c->person;
    targetHome(c);
    p->moveDir = p->facing;
    scrCelebSceneWait(p) = 0;
    const PersonRecord* s = scorer()->person;
    int gait = 2;
    // Near the scorer the gait is 2. Farther off, a motion already at gait 2 keeps it, a slow
    // person walks at gait 1 with a random wait of under three seconds, and a faster one gets gait
    // 3 two times in three.
    if (s->distTo[p->index % MT_PERSONS] >= 1048576u) {
        if (scrGaitOfMotion(motionOf(p)) == 2) {
            gait = 2;
        } else if (p->runSpeed <= 1664) {
            gait = 1;
            p->waitCount = uint16_t(mtRandom(int32_t(3 * scrFramesPerSecond())));
        } else {
            gait = mtRandom(3) != 0 ? 3 : 2;
        }
    }
    scrActorMoveReset(c, gait);
    if (std::fabs(p->pos[2]) < 7705.0f) scrActorMoveSetFlag(c, 5, 1);
    scrCelebrationWalkBackSetup(c);
    // Judged on the target the walk back settles on.
    if (p->runSpeed < 554 && startCheckCanPass(c, gait)) scrActorMoveSetFlag(c, 4, 1);
    moveToTarget(c);
    p->actionStep = 132;
}

void scrCelebWalkHomeStep(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    float hx, hz;
    home(c, &hx, &hz);
    // Set once he is in the same half, by the sign of x, as his home.
    if (hx * p->pos[0] > 0.0f) scrActorMoveSetFlag(c, 0, 1);
    moveToTarget(c);
    if (a->moveResult == SCR_MOVE_STOPPED) {
        // Back under the match's control; the follow-on code lived in the
        // match's resume byte, which reads none again.
        p->actionState = ACT_0_STAND;
        p->actionStep = 0;
        p->resumeState = MT_RESUME_NONE;
        return;
    }
    const PersonRecord* s = scorer()->person;
    if (a->gait == 1) {
        // A walker with more than 7680 still to go speeds up to gait 2 after cruising for over two
        // seconds. The counter stops at 255 so that it cannot wrap.
        if (a->moveResult == SCR_MOVE_CRUISING && dist2ToTarget(p) > 58982400u) {
            uint8_t& w = scrCelebSceneWait(p);
            const uint8_t before = w;
            if (w < 255) w++;
            if (before > 2 * scrFramesPerSecond()) scrActorSetGait(c, 2);
        }
        return;
    }
    if (s->distTo[p->index % MT_PERSONS] < 1048576u) {
        scrActorSetGait(c, 2);
        return;
    }
    const int sg = scorer()->actor->gait;
    // Gait 4 is the ceiling. Below it he goes up one gait a frame while slower than the scorer or
    // more than 4096 farther out along x.
    if (a->gait != 4 && (a->gait < sg || std::fabs(p->pos[0]) > std::fabs(s->pos[0]) + 4096.0f)) scrActorGaitUp(c);
}
