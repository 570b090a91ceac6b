/*
 * Ends a celebration and lays out the after-celebration. A finish either runs on or winds down;
 * the wind-down picks a gait and a wait, then the chain sets up the next celebration, or number 0
 * when none follows, and the recall gives the scorer's side new approaches. The remaining
 * functions are per-frame steps that carry a person from there through his motion, turn, wait or
 * run. They share CelebrationState and each person's step, resume step and timers. The celebration
 * id has to be set before the formation is laid out.
 */
#include "match/scenes/programs/celebration/celeb_finish.h"

#include <cmath>
#include <cstring>

#include "match/camera/records/records.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_join.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_run.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"

using namespace celeb;

namespace {

bool standOrRun(uint16_t m) { return m == 0 || m == 1161 || m == 1303 || m == 1320 || m == MOTION_STAND; }

void moveToTarget(SceneContext* c) { scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }

// Callers write the celebration ids after this clear, never before it.
void clearHeadAndMiddle() {
    scrClearCelebrationHead();
    CelebrationState.joinClosed = 0;
    std::memset(CelebrationState.spare2, 0, sizeof CelebrationState.spare2);
}

// Celebration 0 laid out afresh: the after-celebration.
void restartAsAfterCelebration() {
    clearHeadAndMiddle();
    CelebrationState.CelebrationId = 0;
    CelebrationState.nextCelebrationId = 0;
    scrCelebrationFormation();
    scrSetSceneSubKind(3);
}

int gaitOfCode(int code) { return code == 7 ? 4 : code == 9 ? 2 : code == 10 ? 1 : 3; }

void rechoose(SceneContext* m, const PersonRecord* s) {
    PersonRecord* p = m->person;
    // One who had a rank gives it up, and the join count restarts from zero for the whole group.
    if (m->actor->stepArg1 != 0) {
        m->actor->stepArg1 = 0;
        CelebrationState.work.joinCount = 0;
    }
    const int code = scrCelebrationJoinChoice(m);
    p->actionStep = uint16_t(code);
    p->touchMode = 0;
    // A new approach, set off as at the celebration's start: a gait change
    // alone leaves one who had stopped (at his place, say) standing, since a
    // stopped stride only ends with the locomotion reset.
    scrActorMoveReset(m, gaitOfCode(code));
    if (sameTeam(p, s)) scrCelebResumeStep(p) = 198;
}

// The resume step counts too, so a person who is busy now but will go home afterwards is also seen
// as leaving. The cast only serves the accessor; nothing is written.
bool headingHome(const PersonRecord* p) {
    const int a = p->actionStep, r = scrCelebResumeStep(const_cast<PersonRecord*>(p));
    return a == 131 || a == 132 || r == 131 || r == 132;
}

}  // namespace

void scrCelebDrawFlags() {
    CelebrationState.celebFlags = 0;
    if (mtRandom(135) % 3 != 0) CelebrationState.celebFlags = 1;
}

// A standing or plain running motion always runs on. Any other motion runs on only if his team is
// level or ahead and team plus side is odd; the rest wind down.
void scrCelebrationFinish(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorSetGait(c, 3);
    const int32_t g = recGetTeamScore(p->team & 1, 0) - recGetTeamScore((p->team & 1) ^ 1, 0);
    if (standOrRun(motionOf(p))) scrCelebrationRunOn(c);
    else if (g >= 0 && ((p->team + p->side) & 1)) scrCelebrationRunOn(c);
    else scrCelebrationWindDown(c);
}

// The motion decides the way on. Motion 1303 goes to step 4, the standing ones to the duo and its
// wait, and one without a gait to step 195. A gait motion continues in step 1 only while he moves
// and the point 2048 ahead is on the pitch.
void scrCelebrationRunOn(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    if (m == 1303) {
        p->actionStep = 4;
        return;
    }
    if (m == 0 || m == 1161 || m == 1320 || m == MOTION_STAND) {
        scrCelebSwitchToDuo(c);
        scrRunEndToWait(c);
        return;
    }
    if (scrGaitOfMotion(m) == SCENE_GAIT_NONE) {
        scrActorMoveReset(c, c->actor->gait);
        p->actionStep = 195;
        return;
    }
    float x, z;
    along(p->pos[0], p->pos[2], p->facing, 2048, &x, &z);
    if (p->runSpeed != 0 && inPitch(x, z)) {
        p->actionStep = 1;
        return;
    }
    scrCelebrationWindDown(c);
}

void scrCelebrationWindDown(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    int gait;
    switch (scrGaitOfMotion(m)) {
    case 0:
        p->runSpeed = 0;
        gait = 1;
        break;
    case 1: gait = 1; break;
    case 2: gait = 2; break;
    case 3: case 4: case 5: case 6: gait = 3; break;
    default:
        // A motion without a gait cannot be blended into a walk, so he leaves for step 195 and
        // nothing below is done yet. Motion 1161 is the exception and is replaced by 1090 at gait
        // 1.
        if (m != 1161) {
            scrActorMoveReset(c, 2);
            p->actionStep = 195;
            return;
        }
        p->runSpeed = 0;
        play(p, 1090, 0.0f, 0);
        gait = 1;
        break;
    }
    targetHome(c);
    const int32_t f = int32_t(scrFramesPerSecond());
    const int32_t w = gait == 1 ? mtRandom(3 * f) : gait == 2 ? 0 : mtRandom(5 * f);
    // The wait is split into whole seconds and left-over frames to fit two bytes: at 30 frames a
    // second, 100 frames become 3 and 10. scrCelebWaitStep counts them down.
    scrCelebSceneTimer(p) = uint8_t(w / f);
    scrCelebSceneWait(p) = uint8_t(w % f);
    scrActorMoveReset(c, gait);
    scrActorMoveSetFlag(c, 5, 1);
    // The zero makes the chain choose the after-celebration. Flag 5 is already set by now because
    // the chain clears it again for the turn in step 196.
    CelebrationState.nextCelebrationId = 0;
    scrCelebrationChain(c);
    // Step 196 walks on along the moving direction before its turn, so only the other steps get
    // the way back set up here.
    if (p->actionStep != 196) scrCelebrationReturnSetup(c);
    c->actor->stepArg0 = 0;
    c->actor->stepArg2 = 0;
}

void scrCelebrationChain(SceneContext* c) {
    PersonRecord* p = c->person;
    CelebrationStateRecord& cs = CelebrationState;
    const uint8_t n = cs.nextCelebrationId;
    // The same celebration again needs no new layout, so he only moves on to step 198.
    if (n == cs.CelebrationId) {
        p->actionStep = 198;
        return;
    }
    scrClearSceneWork();
    for (int i = 1; i <= 22; i++) {
        SceneContext* o = scrGetContext(uint32_t(i));
        if (sameTeam(o->person, p)) o->actor->work111 = 4;
    }
    // Has to follow the loop, which also covers this person and would overwrite his 3 with 4.
    c->actor->work111 = 3;
    if (n == 0) {
        scrCelebDrawFlags();
        const int gait = c->actor->gait;
        if (gait < 2) {
            scrActorSetGait(c, 1);
            p->actionStep = 197;
        } else if (gait == 2) {
            scrCelebrationReturnSetup(c);
            scrActorSetGait(c, 2);
            p->actionStep = 199;
        } else if (adiff(p->facing, dirToTarget(p)) > 12288) {
            scrActorSetGait(c, 3);
            scrActorMoveSetFlag(c, 5, 0);
            p->actionStep = 196;
        } else {
            p->actionStep = 197;
        }
        scrCelebrationRecall();
    }
    clearHeadAndMiddle();
    // The local copy taken at the start puts the id back after the clear.
    cs.nextCelebrationId = cs.CelebrationId = n;
    scrCelebrationFormation();
    scrSetSceneSubKind(3);
}

// Goes through the eleven of the scorer's side, 1 to 11 or 12 to 22, leaving out the scorer and
// anyone not celebrating or without an active motion. What happens to the rest depends on work88,
// the distance to the scorer.
void scrCelebrationRecall() {
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const int first = (s->side & 1) * 11 + 1;
    for (int i = first; i < first + 11; i++) {
        SceneContext* m = scrGetContext(uint32_t(i));
        PersonRecord* p = m->person;
        if (m == sc || p->actionState != ACT_51_CELEBRATION || !p->motion || !p->motion->active) continue;
        const uint8_t r = m->actor->stepArg1;
        // Someone in the middle of a routine is not interrupted; an unranked team-mate only gets
        // step 198 to resume at.
        if (m->actor->stepArg0) {
            if (r == 0 && sameTeam(p, s)) scrCelebResumeStep(p) = 198;
            continue;
        }
        const uint32_t d = m->actor->work88;
        // Close by, ranked members are released and unranked ones choose again, while rank 255 is
        // left alone. From 1536 to 2559 those excluded or heading home are spared. From 2560 on
        // everyone still considered chooses again.
        if (d < 1536) {
            if (r >= 1 && r <= 254) {
                scrCelebReleaseJoined(m);
                CelebrationState.work.joinCount = 0;
            } else if (r == 0) {
                rechoose(m, s);
            }
        } else if (d < 2560) {
            if (r == CELEB_RANK_EXCLUDED || headingHome(p)) continue;
            rechoose(m, s);
        } else {
            rechoose(m, s);
        }
    }
}

// The frame at which scrCelebSceneMotionStep lets the person be touched again, by scene motion
// number; motions not named give 0. In the grouped range 320 to 323 give 40, 324 gives 0 and 325
// starts the next group.
int scrCelebReleaseFrame(int32_t n) {
    switch (n) {
    case 0: return 306;
    case 1: return 170;
    case 35: case 36: return 40;
    case 65: case 66: case 234: case 235: case 372: case 373: return 200;
    case 88: case 89: case 146: case 147: return 300;
    case 237: case 238: return 210;
    case 370: case 371: return 150;
    case 374: case 375: return 180;
    case 406: case 407: return 350;
    default: break;
    }
    // 320-348 in groups of five: the first four of each group.
    if (n >= 320 && n <= 348 && n % 5 != 4) return 40;
    return 0;
}

void scrCelebSceneMotionStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    // Set on each frame of the motion so that a recall leaves him to finish it.
    c->actor->stepArg0 = 1;
    if (atFrame(p, float(scrCelebReleaseFrame(scrSceneMotionOfAlias(motionOf(p)))))) p->touchMode = 0;
    if (!ended(p)) return;
    // Cleared here as well, for a motion that ended without meeting its release frame.
    p->touchMode = 0;
    c->actor->stepArg0 = 0;
    chainNext(p);
    // The scorer's wind-down chains the celebration on for the others; anyone else is excluded
    // from the group and walks home.
    if (isScorer(c)) {
        scrCelebrationWindDown(c);
        return;
    }
    targetHome(c);
    scrActorMoveReset(c, 2);
    scrActorMoveSetFlag(c, 5, 1);
    c->actor->stepArg1 = CELEB_RANK_EXCLUDED;
    p->actionStep = 132;
}

void scrCelebAfterRoutineStep(SceneContext* c) {
    PersonRecord* p = c->person;
    c->actor->stepArg0 = c->actor->stepArg2 = 0;
    CelebrationState.CelebrationId = 0;
    scrCelebDrawFlags();
    restartAsAfterCelebration();
    scrCelebrationRecall();
    scrCelebrationReturnSetup(c);
    scrActorMoveReset(c, 2);
    scrActorMoveSetFlag(c, 4, 1);
    p->actionStep = 199;
}

// The target is laid 2048 ahead anew each frame, so he never arrives; off the field the way back
// replaces it. The run lasts until the driver reports adjusting or cruising, and then the
// celebration is finished.
void scrCelebRunAheadStep(SceneContext* c) {
    PersonRecord* p = c->person;
    targetAlong(p, p->pos[0], p->pos[2], p->facing, 2048);
    if (!(std::fabs(p->targetX) <= 13465.0f && std::fabs(p->targetZ) <= 8729.0f)) scrCelebrationReturnSetup(c);
    moveToTarget(c);
    const uint8_t r = c->actor->moveResult;
    if (r == SCR_MOVE_MOVING) scrActorMoveSetFlag(c, 5, 0);
    else if (r == SCR_MOVE_ADJUSTING || r == SCR_MOVE_CRUISING) scrCelebrationFinish(c);
}

void scrCelebTurnHomeStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    // Second half of the step: the turn started below is playing, and its end leads into the wait.
    if (m == 1290 || m == 1363 || m == 1364) {
        scrMotionAdvance(c);
        if (!ended(p)) return;
        chainNext(p);
        scrCelebrationReturnSetup(c);
        p->actionStep = 197;
        return;
    }
    targetAlong(p, p->pos[0], p->pos[2], p->moveDir, 1024);
    float hx, hz;
    home(c, &hx, &hz);
    moveToTarget(c);
    const bool inside = std::fabs(p->targetX) <= 13465.0f && std::fabs(p->targetZ) <= 8729.0f;
    const uint16_t toHome = dirTo(p->pos[0], p->pos[2], hx, hz);
    // No turn is needed when home lies within 67.5 degrees of the facing, and there is no room for
    // one when the point 1024 ahead is off the field. Either way he goes straight to the wait.
    if (!(inside && adiff(p->facing, toHome) >= 12288)) {
        scrCelebrationReturnSetup(c);
        p->actionStep = 197;
        return;
    }
    const uint8_t r = c->actor->moveResult;
    if (r != SCR_MOVE_ADJUSTING && r != SCR_MOVE_CRUISING) return;
    static constexpr uint16_t kTurns[3] = {1290, 1363, 1364};
    static constexpr uint16_t kFrom[3] = {0, 0, 4500};
    const int k = mtRandom(3);
    uint16_t pos = kFrom[k];
    p->wantDir = toHome;
    const uint8_t mirror = uint16_t(p->facing - p->wantDir) < 32769 ? 1 : 0;
    // The opposite mirror shifts the start by half a stride, so 4500 becomes 9500. The turn is
    // drawn again each frame until the stride meets the drawn position.
    if (mirrorOf(p) != mirror) pos = uint16_t((pos + 5000) % 10000);
    if (!atPos(p, pos)) return;
    play(p, kTurns[k], 0.0f, 4);
    setMirror(p, mirror);
    scrActorMoveReset(c, 2);
    scrActorMoveSetFlag(c, 5, 1);
}

// Counts frames, borrowing a second when they run out. At 30 frames a second, timer 1 with wait 0
// becomes 0 and 29, and 29 more calls empty it. After that he still waits for a cruising stride at
// position 9705 before going on, and he keeps moving throughout.
void scrCelebWaitStep(SceneContext* c) {
    PersonRecord* p = c->person;
    uint8_t& timer = scrCelebSceneTimer(p);
    uint8_t& wait = scrCelebSceneWait(p);
    if (timer || wait) {
        if (wait) wait--;
        if (wait == 0 && timer) {
            timer--;
            wait = uint8_t(scrFramesPerSecond() - 1);
        }
    } else if (c->actor->moveResult == SCR_MOVE_CRUISING && atPos(p, 9705)) {
        scrActorMoveReset(c, 2);
        p->actionStep = 198;
    }
    moveToTarget(c);
}

void scrCelebAfterStartStep(SceneContext* c) {
    PersonRecord* p = c->person;
    // Only the scorer lays out the shared state and recalls the others, so it is done once and not
    // by each person arriving here.
    if (isScorer(c)) {
        restartAsAfterCelebration();
        scrCelebrationRecall();
        scrCelebrationReturnSetup(c);
        scrActorMoveReset(c, 2);
        moveToTarget(c);
        p->actionStep = 199;
        return;
    }
    scrCelebDrawFlags();
    // The others start at gait 2 when work100 is above 14336 and at gait 3 otherwise; about half
    // of them also get flag 4.
    scrActorMoveReset(c, c->actor->work100 > 14336 ? 2 : 3);
    if (mtRandom(2) != 0) scrActorMoveSetFlag(c, 4, 1);
    p->actionStep = 200;
}
