/*
 * Drives one person per call through a step machine held in actionStep. Steps 0 to 2 play a staged
 * scene motion, step 3 walks to the target, step 4 stands and counts down, and the later steps
 * start and play a reaction or a turn. When a reaction or turn ends, the motion then playing
 * decides between walking on and standing, so the steps form a loop. wantDir has to be right
 * before a role is given, because the step behind the role uses it.
 */
#include "match/scenes/programs/down_walkers.h"
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/control/motion/walk.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/waitreaction.h"
#include "runtime/motionfile.h"

using namespace foul;

namespace {

constexpr uint32_t kNear512 = 512u * 512u, kNear768 = 768u * 768u, kNear2048 = 2048u * 2048u;

// The step numbers of one state; state 77 has two walking steps more.
struct Steps {
    // react and turn last one call each and only start a motion; withRepeats and withoutRepeats
    // then play it. cutScene is the SEQ_2_STEP value at which walkers may stop beside a key
    // person.
    uint8_t react, withRepeats, turn, withoutRepeats, cutScene;
    bool open;  // state 77: the scene of a player down in open play
};
constexpr Steps kSteps78 = {5, 6, 7, 8, 3, false};
// Steps 5 and 6 are the two motion 908 walks in this state, so step 5 means react only in state
// 78.
constexpr Steps kSteps77 = {7, 8, 9, 10, 4, true};

const Steps& stepsOf(const PersonRecord* p) { return p->actionState == ACT_77_WALK_AND_REACT ? kSteps77 : kSteps78; }

PersonRecord* keyA() { return &mtPersons[scrScenePersonIndex(SetPieceKicker)]; }
PersonRecord* keyB() { return &mtPersons[scrScenePersonIndex(SetPiecePartner)]; }

void setRole(SceneContext* c, uint8_t role) {
    c->actor->role = role;
    const Steps& s = stepsOf(c->person);
    if (role <= 2) c->person->actionStep = s.react;
    else if (role == 3) c->person->actionStep = s.turn;
}

// Within 2048 of x, with x's direction a positive turn of at most 12288
// from the facing.
bool facesNear(const PersonRecord* p, const PersonRecord* x) {
    return distSq(p, x) <= kNear2048 && turnAtMost(p->facing, dirTo(p, x), 12288);
}

void walk(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (!scrRunCueReached(c, 2)) return;
    bool stop = false;
    if (mtGetSeqState(SEQ_2_STEP) == stepsOf(p).cutScene)
        stop = facesNear(p, keyA()) || facesNear(p, keyB()) || facesNear(p, &mtPersons[0]);
    // Stopping takes 768 units here, but counting as arrived takes 512 in fromStanding: a person
    // halted at 600 gets another turn or a timed wait, not the wait for good.
    if (!stop && distSq(p, p->targetX, p->targetZ) > kNear768) return;
    p->wantDir = p->facing;
    setRole(c, 2);
}

void wait(SceneContext* c) {
    PersonRecord* p = c->person;
    if (p->runSpeed > 0) p->runSpeed = 0;
    const bool open = stepsOf(p).open;
    // 255 marks waiting for good. In state 77 such a person has about a 6 in 100 chance per call
    // to react with role 1; state 78 has no such exit and just counts down.
    if (open && p->waitCount == 255) {
        if (mtRandom(100) <= 5) setRole(c, 1);
        return;
    }
    if (p->waitCount > 0) p->waitCount--;
    if (p->waitCount != 0) return;
    p->wantDir = uint16_t(p->facing + 16384);
    aheadTarget(p, p->wantDir, 1280);
    // After a foul nobody turns here: the role given maps to no step, so
    // the person stands until the scene ends.
    if (open) setRole(c, 3);
}

void react(SceneContext* c) {
    PersonRecord* p = c->person;
    turnSideFromWant(p);
    static constexpr MotionId kByRole[3] = {1163, 1090, 1117};
    if (p->motion && c->actor->role <= 2) sysMotionBlendTo(p->motion, kByRole[c->actor->role], 0.0f, 8);
    p->actionStep = stepsOf(p).withRepeats;
}

void turn(SceneContext* c) {
    PersonRecord* p = c->person;
    turnSideFromWant(p);
    if (p->motion && c->actor->role == 3) sysMotionBlendTo(p->motion, scrFacingNearWant(c) ? 1118 : 1120, 0.0f, 8);
    p->actionStep = stepsOf(p).withoutRepeats;
}

// After a stand: turn with a key person who faces away from this one, or
// wait a second or two; at the place, wait for good.
void fromStanding(SceneContext* c) {
    PersonRecord* p = c->person;
    if (distSq(p, p->targetX, p->targetZ) <= kNear512) {
        p->waitCount = 255;
        p->actionStep = 4;
        return;
    }
    const PersonRecord* const keys[3] = {keyA(), keyB(), &mtPersons[0]};
    for (const PersonRecord* x : keys) {
        if (distSq(p, x) > kNear2048) continue;
        // The difference is unsigned: with this person at 0, a key person facing 32768 passes and
        // gives wantDir 45056, one at 16000 is skipped, and one at 65000 passes. A key person
        // compared with himself gives 0 and is skipped.
        const int16_t d = int16_t(uint16_t(x->facing - p->facing));
        if (uint16_t(d) < 16384) continue;
        p->wantDir = uint16_t(x->facing + 12288);
        aheadTarget(p, p->wantDir, 1280);
        setRole(c, 3);
        return;
    }
    // One or two seconds in frames, so 60 or 120 at 60 frames a second, which stays clear of the
    // 255 mark.
    p->waitCount = uint16_t((mtRandom(2) + 1) * scrFramesPerSecond());
    p->actionStep = 4;
}

void nextDecision(SceneContext* c) {
    PersonRecord* p = c->person;
    switch (motionOf(p)) {
    case 1034:
    case 701:
        p->actionStep = 3;
        scrActorMoveReset(c, 3);
        break;
    case 908:
    case 1166:
        p->actionStep = 3;
        scrActorMoveReset(c, 1);
        break;
    case MOTION_STAND:
    case 1161: fromStanding(c); break;
    default: break;
    }
}

void playMotion(SceneContext* c, bool repeats) {
    PersonRecord* p = c->person;
    playKeepingSpeed(c);
    MotionCtrl* m = p->motion;
    if (!m) return;
    // waitCount is the number of section repeats left: with 2, the section runs three times before
    // the motion goes on to its end. A motion whose section end is not above its start does not
    // repeat.
    if (repeats && p->waitCount != 0) {
        const int start = sysMotionSectionStart(m->motionId), end = sysMotionSectionEnd(m->motionId);
        if (end > start && frameOf(p) >= end) {
            m->frame = float(start);
            p->waitCount--;
        }
    }
    if (!sysMotionEnded(m)) return;
    scrMotionFinishToStand(c);
    nextDecision(c);
}

// The staged persons play their scene motions; at step 1 the one given the
// scene's reaction takes it up once A's motion reaches frame 152.
void staged(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (p->actionStep != 1 || !p->motion) return;
    const uint32_t id = scrAliasOfSceneMotion(156);
    // The motionId test keeps the blend from starting again each frame once it runs.
    if (id == MOTION_NONE || c->actor->reaction != id || p->motion->motionId == id) return;
    if (frameOf(keyA()) >= 152) sysMotionBlendToPose(p->motion, int(id), 0.0f, 8);
}

}  // namespace

void scrWalkAndReactState(PersonRecord* p) {
    SceneContext* c = scrGetContext(uint32_t(p->index));
    const Steps& s = stepsOf(p);
    const uint8_t step = p->actionStep;
    if (step <= 2) {
        staged(c);
    } else if (step == 3) {
        walk(c);
    } else if (step == 4) {
        wait(c);
    } else if (s.open && step == 5) {
        plStepMotion908Dir(p->index, p->wantDir);
    } else if (s.open && step == 6) {
        plStepMotion908Anim(p->index, p->wantDir, 701);
        if (p->motion) sysMotionKeepInLoop(p->motion);
    } else if (step == s.react) {
        react(c);
    } else if (step == s.withRepeats) {
        playMotion(c, true);
    } else if (step == s.turn) {
        turn(c);
    } else if (step == s.withoutRepeats) {
        playMotion(c, false);
    }
    mtPersonSetAttention(p->index, 0);
}
