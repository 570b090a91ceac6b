// Action state 73: before the first kick the players leave the touchline
// and gather in the centre circle in small groups, a few pair off to talk,
// a few jog in late, three carry hand-held props, and the goalkeepers walk
// to their places.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/walk.h"
#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/squad.h"
#include "match/core/squadtraits.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/scenes/programs/shootoutscene.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {

// Must equal the number of entries in kStepTable, since scrShootoutWalkOn uses it as the bound for
// the action step.
constexpr int kSteps = 14;
constexpr float kGoalX = -13465.0f;
constexpr int32_t kStopSpeed = 1648;
constexpr uint16_t kWalk = 908, kWalkStop = 915, kStand = 1161, kJog = 1166, kRun = 704, kTurn = 900, kTalk = 1062;
constexpr int kWalkOnFile = 33;     // the props' animations, into slot 2
constexpr uint32_t kPropsFile = 32;  // the props' models, into slot 0

// The three hand-held props, of the walk-on's own kind, each a model and its
// second part from entries 2k and 2k + 1 of the set: prop 0 goes to whoever
// plays 1440, prop 1 to 1438, prop 2 to 1439.
constexpr uint8_t kHandHeld = 2;
const ScenePropDesc kPropDesc[4] = {{0, kHandHeld, 0, {0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}},
                                    {0, kHandHeld, 2, {0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}},
                                    {0, kHandHeld, 4, {0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}},
                                    {}};
const ScenePropScene kProps = {kPropsFile, kPropDesc};

uint32_t fps() { return scrFramesPerSecond(); }
// Turns seconds into frames at the current rate, so 30 seconds are 1800 frames at 60 a second.
int32_t secs(int32_t s) { return s * int32_t(fps()); }
SceneContext* context(int i) { return scrGetContext(uint32_t(i)); }
bool isKeeper(const PersonRecord* p) { return p->index == 1 || p->index == 12; }
uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
EngineObject* objectOf(const PersonRecord* p) { return p->motion ? p->motion->object : nullptr; }
bool shown(const PersonRecord* p) {
    const EngineObject* o = objectOf(p);
    return o && o->visible;
}
void setVisible(const PersonRecord* p, int on) {
    if (EngineObject* o = objectOf(p)) objSetVisible(o, on);
}
bool usable(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && s->usable;
}
void start(PersonRecord* p, int id, float frame) {
    if (p->motion) sysMotionStartAtFrame(p->motion, id, frame);
}
void blend(PersonRecord* p, int id) {
    if (p->motion) sysMotionBlendToPose(p->motion, id, 0.0f, 8);
}
uint16_t angleTo(const PersonRecord* p, float x, float z) { return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z)); }
void wantTarget(PersonRecord* p) { p->wantDir = angleTo(p, p->targetX, p->targetZ); }
float distSqTo(const PersonRecord* p, float x, float z) { return mtDistSqF(p->pos[0], p->pos[2], x, z); }
// Bit 4 of the flags is set by stepStart, so a person who has not yet been through step 0 is not
// counted in groups or among talkers.
bool takesPart(const PersonRecord* p) { return (scrWalkOnFlags(const_cast<PersonRecord*>(p)) & 4) != 0; }
bool walked(PersonRecord* p) { return (scrWalkOnFlags(p) & 1) != 0; }
// Picks the mirrored motion from the shorter way round. Facing 20000 with 10000 wanted differs by
// 10000 and mirrors; the reverse wraps to 55536 and does not. When the two are equal the mirror is
// left as it was.
void mirrorFromTurn(PersonRecord* p) {
    if (p->motion && p->facing != p->wantDir) p->motion->mirror = uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0;
}
// Zero stands for no partner, which works because person 0 is the referee. The range test also
// keeps any other stray value from being used as a person number.
PersonRecord* partnerOf(PersonRecord* p) {
    const int32_t q = scrWalkOnPartner(p);
    return q > 0 && q < MT_PERSONS ? context(q)->person : nullptr;
}
// The team-mates of a person, goalkeepers aside: persons 2..11 or 13..22.
int firstMate(const PersonRecord* p) { return p->index <= 11 ? 2 : 13; }

void toStand(PersonRecord* p) {
    start(p, kStand, 0.0f);
    p->runSpeed = 0;
    p->actionStep = 4;
}

// Step 2's arrival and step 8's stop.
void arrive(SceneContext* c, bool blendIn) {
    PersonRecord* p = c->person;
    // Remembered so that the blend below is made only if the motion has really changed.
    const uint16_t before = motionOf(p);
    p->runSpeed = kStopSpeed;
    // The walk is restarted at the frame he is already on, which keeps his stride in phase.
    start(p, kWalk, p->motion ? p->motion->frame : 0.0f);
    actStopAndTurn(p->index, p->wantDir);
    if (blendIn && motionOf(p) != before && p->motion) sysMotionBlendFromPose(p->motion, 8);
    p->actionStep = 8;
}

// Step 0: clears the walk-on words, then lets the draws choose between jogging in late, starting
// with a prop, and the plain idle that scrWalkOnIdle has already set up. The two special starts
// overwrite that idle's motion and step, so they have to come after it.
void stepStart(SceneContext* c) {
    PersonRecord* p = c->person;
    const int i = p->index;
    p->runSpeed = 0;
    scrWalkOnTime(p) = 0;
    scrWalkOnFlags(p) = 0;
    // Persons 2 to 4 and 13 to 15 start hidden. scrShootoutWalkOn shows the usable ones when the
    // shoot-out timer reaches 30 seconds.
    setVisible(p, isKeeper(p) || (((i >= 5 && i <= 11) || (i >= 16 && i <= 22)) && usable(p)));
    scrWalkOnFlags(p) = 4;
    scrWalkOnPartner(p) = 0;
    scrWalkOnGroup(p) = 0;
    p->targetX = p->targetZ = 0.0f;
    if (p->motion) p->motion->mirror = 0;
    p->wantDir = 0;
    p->turnRate = 0;
    c->actor->role = 0;
    p->actionStep = 0;
    scrShootoutTurnWord(p) = 0;
    p->waitCount = 0;
    scrWalkOnIdle(c);
    if (motionOf(p) != kWalk && p->motion) {
        // A random first frame keeps neighbours with the same idle from moving in step. The
        // fallback of 1 avoids a draw from an empty range when the motion reports no section end.
        const int loopEnd = sysMotionSectionEnd(motionOf(p));
        p->motion->frame = float(mtRandom(2 * (loopEnd > 0 ? loopEnd : 1)));
    }
    // The walkers counted include those jogging in: at most three come in
    // at a time, spaced along the touchline.
    const int walkers = scrWalkOnCountMotion(kWalk) + scrWalkOnCountMotion(kJog);
    // Draws of 7, 8 and 9 pass, so three in ten of the hidden persons jog in, as long as fewer
    // than three are walking or jogging.
    if (mtRandom(10) > 6 && !shown(p) && i != 1 && walkers < 3) {
        const int n = walkers;
        // The count spaces the arrivals 640 apart: with two already moving, the third starts
        // around 2 x 640 + 2048 = 3328 from the halfway line, on his own side of it.
        int32_t x = n * 640 + 2048 + mtRandomSpread(512);
        p->pos[0] = float(mtSideOf(p) ? x : -x);
        p->pos[2] = float(8729 - mtRandom(1536) - 768);
        start(p, kJog, float(mtRandom(sysMotionSectionEnd(kWalk) > 0 ? sysMotionSectionEnd(kWalk) : 1)));
        scrWalkOnChooseSpot(c);
        wantTarget(p);
        p->facing = p->moveDir = p->wantDir;
        p->actionStep = 2;
        // Bits 1 and 2 together mark him as having set off and as still on his way; stepStop
        // clears bit 2 on arrival.
        scrWalkOnFlags(p) |= 3;
        scrActorMoveReset(c, 1);
        return;
    }
    if (mtRandom(10) >= 3 && shown(p) && i != 1 && scrWalkOnSpaceAhead(c) && mtShootout.skip != 1) {
        struct PropIdle {
            uint16_t motion, turnFrames;
            uint8_t prop;
            uint16_t facing, mirrorFacing;
        };
        // Turn frames match the widths of the turning windows in stepProp: motion 1438 turns from
        // frame 324 to 390, which is 66.
        static constexpr PropIdle kIdles[3] = {{1440, 94, 0, 49152, 49152}, {1439, 52, 2, 0, 32768}, {1438, 66, 1, 8192, 24576}};
        for (const PropIdle& idle : kIdles) {
            // A motion someone is already playing is passed over, so a prop is not given to two
            // persons at once.
            if (scrWalkOnCountMotion(idle.motion)) continue;
            p->pos[2] = float(8729 - mtRandom(512) - 256);
            uint8_t mirror = 0;
            p->facing = idle.facing;
            if (idle.motion != 1440 && mtRandom(2) == 1) {
                p->facing = idle.mirrorFacing;
                mirror = 1;
            }
            if (p->motion) p->motion->mirror = mirror;
            p->touchMode = 255;
            scrWalkOnChooseSpot(c);
            wantTarget(p);
            // Sets the rate that stepProp applies inside the window, so the facing reaches the
            // chosen spot's direction over that many frames.
            scrSetTurnStep(c, p->wantDir, float(idle.turnFrames));
            scrPropStep(&ScenePropList[idle.prop], 0, uint8_t(i), nullptr, nullptr, 0.0f, 0);
            start(p, idle.motion, 0.0f);
            p->actionStep = 6;
            return;
        }
    }
}

void stepIdle(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const int loopEnd = sysMotionSectionEnd(motionOf(p));
    // At the end of the loop section, draws of 8 and 9 send the motion back for another round.
    // Otherwise it runs out and he goes to stand. Someone who has not set off loses this chance
    // after three seconds, so he reaches step 4, where the timer can send him.
    if (mtRandom(10) > 7 && loopEnd > 0 && mtMotionAtFrame(p, float(loopEnd)) &&
        (scrWalkOnTime(p) <= secs(3) || walked(p)) && p->motion)
        p->motion->frame = float(sysMotionSectionStart(motionOf(p)));
    if (mtMotionOver(p)) toStand(p);
}

void stepWalk(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    // Gestures on the move are only tried during the intro, well short of the centre, and when he
    // is within 4096 (22.5 degrees) of his course.
    if (mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_2_INTRO && (scrWalkOnFlags(p) & 2) && p->pos[2] > 4608.0f &&
        mtAngleDiff(p->facing, p->wantDir) <= 4096) {
        // Comparing with the current role stops the same gesture from being chosen twice running.
        if (scrRunCueReached(c, 2) && c->actor->role != 2 && mtRandom(100) < 6) {
            c->actor->role = 2;
            p->actionStep = 9;
            return;
        }
        if (scrRunCueReached(c, 1) && c->actor->role != 1 && mtRandom(100) < 6) {
            c->actor->role = 1;
            p->actionStep = 9;
            return;
        }
    }
    const float d2 = distSqTo(p, p->targetX, p->targetZ);
    if (partnerOf(p)) {
        // The distances are squared: 65536 is 256 units and 4096 is 64. He stops within 64 units
        // of the partner's side, or within 256 if the point is already a quarter turn or more off
        // his facing, which keeps him from circling it.
        if ((d2 <= 65536.0f && mtAngleDiff(p->facing, p->wantDir) >= 16384) || d2 <= 4096.0f) arrive(c, false);
        return;
    }
    const bool near = d2 <= 65536.0f;
    const bool over = mtSideOf(p) ? p->pos[2] < 384.0f : p->pos[2] > -1920.0f;
    if (!near && !(over && (scrWalkOnFlags(p) & 2) == 0 && walked(p))) return;
    const uint16_t aim = uint16_t(mtAngleTo(p->pos[0], p->pos[2], kGoalX, 0.0f) + mtRandomSpread(4096));
    // He turns toward the goal only when he is at least 8192 (45 degrees) off it; below that he
    // keeps the direction he wants already.
    if (mtAngleDiff(aim, p->facing) >= 8192) p->wantDir = aim;
    arrive(c, true);
}

void stepRun(SceneContext* c) {
    PersonRecord* p = c->person;
    plStepMotion908AnimTo(p->index, p->targetX, p->targetZ, kRun);
    if (p->motion) sysMotionKeepInLoop(p->motion);
    // The change from run to walk waits for an event frame of the motion, within 1792 units of the
    // target.
    if (distSqTo(p, p->targetX, p->targetZ) <= 1792.0f * 1792.0f && p->motion && sysMotionAtEventFrame(p->motion)) {
        p->actionStep = 2;
        scrActorMoveReset(c, 1);
    }
}

void stepStanding(SceneContext* c) {
    PersonRecord* p = c->person;
    // The standing motion is held round by hand: at its frame count - 2 it
    // goes back to frame 0, and the person decides.
    const int loopLast = p->motion ? int(sysMotionLength(motionOf(p))) - 2 : 0;
    if (!p->motion || p->motion->frame < float(loopLast > 0 ? loopLast : 0)) return;
    // The frame is put back before the timers are asked, because scrWalkOnTimer does nothing
    // unless the motion stands at frame 0.
    p->motion->frame = 0.0f;
    scrWalkOnTimer(c, 0, secs(3), secs(16));
    if (isKeeper(p)) {
        // Drawn into a variable first: C++ leaves the order in which arguments are evaluated open,
        // and this fixes which draw sets which limit.
        const int32_t lo = secs(40) + mtRandomSpread(secs(5));
        scrWalkOnTimer(c, 1, lo, secs(40) + mtRandomSpread(secs(12)));
    }
    // A timer may just have sent him off with a new step, and the decisions below would overwrite
    // it.
    if (p->actionStep != 4) return;
    PersonRecord* q = partnerOf(p);
    const int talkers = scrWalkOnTalkers();
    // With three already talking there is no room for this pair, so he gives up a partner who has
    // not begun to talk.
    if (q && talkers > 2 && q->actionStep != 7) {
        scrWalkOnPartner(p) = 0;
        p->touchMode = 0;
        q = nullptr;
    }
    // One draw serves all the branches: 50 and over plays an idle, 0 or 1 may send someone who has
    // walked to a new spot, and the rest try to pair off or simply stand.
    const int r = mtRandom(100);
    if (r >= 50) {
        scrWalkOnIdle(c);
        return;
    }
    if (!walked(p)) {
        scrWalkOnTimer(c, 0, 1, secs(10));
    } else if (r < 2 && !q && !isKeeper(p)) {
        scrWalkOnChooseSpot(c);
        wantTarget(p);
        scrShootoutTurnWord(p) = 0;
        c->actor->role = 3;
        p->actionStep = 11;
    } else if (!q && talkers < 3 && mtSceneGetWeather() != 1 && !isKeeper(p) &&
               (mtSideOf(p) == 0 ? int16_t(mtShootout.sign) == 1 : int16_t(mtShootout.sign) == -1)) {
        if (scrWalkOnFindPartner(c)) {
            wantTarget(p);
            p->actionStep = 2;
            p->touchMode = 255;
            scrActorMoveReset(c, 1);
        } else {
            p->runSpeed = 0;
            p->targetX = p->targetZ = 0.0f;
            scrWalkOnIdle(c);
        }
    } else if (q && q->actionStep == 7 && talkers < 3) {
        start(p, kTurn, 0.0f);
        p->wantDir = uint16_t(q->facing + mtRandomSpread(1280));
        p->actionStep = 5;
        scrSetTurnStep(c, p->wantDir, float(sysMotionLength(kTurn)));
    } else {
        p->runSpeed = 0;
        p->targetX = p->targetZ = 0.0f;
    }
}

void stepTurn(SceneContext* c) {
    PersonRecord* p = c->person;
    p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, p->turnRate));
    actApplyMotionMovement(p->index);
    if (!mtMotionOver(p)) return;
    PersonRecord* q = partnerOf(p);
    const int talkers = scrWalkOnTalkers();
    if (!q || talkers > 2) {
        // The range is 32768 plus or minus 8192, within 45 degrees of the -x direction. A talker
        // outside it makes another turn, this time straight to 32768.
        toStand(p);
    } else if (p->facing >= 24576 && p->facing <= 40960) {
        start(p, kTalk, 0.0f);
        p->actionStep = 7;
        p->runSpeed = 0;
    } else {
        start(p, kTurn, 0.0f);
        p->wantDir = 32768;
        p->actionStep = 5;
        scrSetTurnStep(c, p->wantDir, float(sysMotionLength(kTurn) - 2));
    }
}

// Step 6: plays a prop motion while keeping the prop in step with it. The facing changes only
// inside the motion's window, by the turn rate set in stepStart, and against that rate when the
// motion is mirrored. When the motion ends he walks to the spot already chosen for him.
void stepProp(SceneContext* c) {
    PersonRecord* p = c->person;
    struct Window {
        uint16_t motion, from, to;
        uint8_t prop;
    };
    static constexpr Window kWindows[3] = {{1438, 324, 390, 1}, {1439, 478, 530, 2}, {1440, 248, 342, 0}};
    const uint16_t m = motionOf(p);
    for (const Window& w : kWindows) {
        if (w.motion != m) continue;
        const float f = p->motion->frame;
        if (f >= float(w.from) && f <= float(w.to))
            p->facing = uint16_t(p->facing + (p->motion->mirror ? -int32_t(p->turnRate) : int32_t(p->turnRate)));
        scrPropStep(&ScenePropList[w.prop], 0, uint8_t(p->index), nullptr, nullptr, 0.0f, 0);
    }
    if (!mtMotionOver(p)) return;
    if (p->motion) sysMotionChainNext(p->motion);
    p->actionStep = 2;
    p->touchMode = 0;
    scrActorMoveReset(c, 1);
}

// Step 7: repeats the loop section of the talking motion, and nothing here leaves the step.
// Attention is set both ways only once the partner has reached step 7 too.
void stepTalk(SceneContext* c) {
    PersonRecord* p = c->person;
    const int loopEnd = sysMotionSectionEnd(kTalk);
    if (loopEnd > 0 && mtMotionAtFrame(p, float(loopEnd))) start(p, kTalk, float(sysMotionSectionStart(kTalk)));
    PersonRecord* q = partnerOf(p);
    if (q && q->actionStep == 7) {
        mtPersonAttendTo(p->index, q->index);
        mtPersonAttendTo(q->index, p->index);
    }
}

void stepStop(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    // Below this speed the walk gives way to the stand at once, so he does not keep stepping while
    // hardly moving.
    if ((m == kWalk || m == kWalkStop) && p->runSpeed < 577) {
        blend(p, kStand);
        p->runSpeed = 0;
    }
    if (!actStopToIdle(p->index, 0)) return;
    scrShootoutTurnWord(p) = 0;
    scrWalkOnFlags(p) &= ~2;
    // The number of talkers is tested again here because others may have paired off while he was
    // walking.
    if (partnerOf(p) && scrWalkOnTalkers() < 3) {
        start(p, kTurn, 0.0f);
        p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], kGoalX, 0.0f) + mtRandomSpread(256));
        p->actionStep = 5;
        scrSetTurnStep(c, p->wantDir, float(sysMotionLength(kTurn)));
        mirrorFromTurn(p);
        p->runSpeed = 0;
        return;
    }
    p->runSpeed = 0;
    p->targetX = p->targetZ = 0.0f;
    scrWalkOnIdle(c);
    if (p->motion) sysMotionBlendFromPose(p->motion, 8);
}

// Serves steps 9 and 11. The increment at the end leads to 10 or 12, both of which are
// stepGesturePlay, so the order of the table matters.
void stepGestureStart(SceneContext* c) {
    PersonRecord* p = c->person;
    mirrorFromTurn(p);
    const uint8_t role = c->actor->role;
    if (p->actionStep == 9) blend(p, role == 1 ? 1013 : 1017);
    else blend(p, role == 0 ? 1070 : scrFacingNearWant(c) ? 1118 : 1120);
    p->actionStep++;
}

void stepGesturePlay(SceneContext* c) {
    PersonRecord* p = c->person;
    const int32_t before = p->runSpeed;
    scrMotionAdvance(c);
    // Limits the change of speed to 512 a frame: from 3000, a motion asking for 4000 gives 3512.
    if (p->runSpeed > before + 512) p->runSpeed = before + 512;
    if (p->runSpeed < before - 512) p->runSpeed = before - 512;
    // The wait count is the number of extra rounds of the loop section. 255 is not counted down,
    // so it loops without end.
    if (p->waitCount > 0 && p->motion) {
        const int last = sysMotionSectionEnd(motionOf(p)) - 1;
        if (last > 0 && mtMotionAtFrame(p, float(last))) {
            p->motion->frame = float(sysMotionSectionStart(motionOf(p)));
            if (p->waitCount != 255) p->waitCount--;
        }
    }
    if (!mtMotionOver(p)) return;
    // Motion 1070 has a second part, chosen by whether he already faces nearly the wanted way;
    // step 13 plays it.
    if (p->actionStep == 12 && motionOf(p) == 1070) {
        blend(p, scrFacingNearWant(c) ? 1073 : 1072);
        p->actionStep = 13;
        return;
    }
    if (p->motion) sysMotionChainNext(p->motion);
    const uint16_t m = motionOf(p);
    // What follows depends on the motion the chain led to: a walk or jog resumes the move to the
    // target, while anything else is played once more from step 12 or ends in the stand.
    if (m == kWalk || m == kJog) {
        p->actionStep = 2;
        scrActorMoveReset(c, 1);
    } else if (p->actionStep == 12) {
        p->actionStep = 13;
    } else {
        toStand(p);
    }
}

using StepFn = void (*)(SceneContext*);
// Indexed by the action step, so the numbers written to actionStep in this file are positions in
// this table.
const StepFn kStepTable[kSteps] = {stepStart,    stepIdle,         stepWalk,        stepRun,        stepStanding,
                                   stepTurn,     stepProp,         stepTalk,        stepStop,       stepGestureStart,
                                   stepGesturePlay, stepGestureStart, stepGesturePlay, stepGesturePlay};

}  // namespace

// These four accessors borrow general fields of the person. shootoutscene.cpp keeps watchers'
// spots in stateWordA and stateWordB, so the walk-on's time and flags do not outlive the change to
// that state.
int32_t& scrWalkOnTime(PersonRecord* p) { return p->stateWordA; }
int32_t& scrWalkOnFlags(PersonRecord* p) { return p->stateWordB; }
int32_t& scrWalkOnPartner(PersonRecord* p) { return p->kickRunSpeed; }
int32_t& scrWalkOnGroup(PersonRecord* p) { return p->stateWordG; }

void scrShootoutWalkOn(int person) {
    SceneContext* c = context(person);
    PersonRecord* p = c->person;
    if (mtShootout.timer == uint32_t(secs(30)) && takesPart(p) && usable(p)) setVisible(p, 1);
    const uint16_t step = p->actionStep;
    if (step < kSteps) kStepTable[step](c);
    // The count stops at 80 seconds, which is enough for the timer limits and keeps it from
    // growing while he waits.
    if (scrWalkOnTime(p) < secs(80)) scrWalkOnTime(p)++;
}

// Runs the walk-on ahead by whole frames. In a frame each person's motion is stepped first, then
// his state, then his velocity, so the state sees the new frame and the velocity uses the state's
// result.
void scrShootoutWalkOnForward(uint32_t frames) {
    for (uint32_t n = 0; n < frames; n++)
        for (int i = 1; i < MT_PERSONS; i++) {
            PersonRecord* p = &mtPersons[i];
            if (p->motion) sysMotionStep(p->motion);
            if (p->actionState == ACT_73_SHOOTOUT_WALK_ON) scrShootoutWalkOn(i);
            mtPersonApplyVelocity(p);
        }
}

// Called repeatedly until it returns 1. The first phase is tried again until the props exist, then
// the animation file is requested, and later calls wait for slot 2. The step goes back to 0 at the
// end so that the next preparation starts afresh.
int scrShootoutPropsPrepare() {
    uint8_t& step = ShootoutScene.propStep;
    if (step == 0) {
        if (!scrPropsCreate(ScenePropList, &kProps)) return 0;
        if (const FileId id = scrSceneFile(kWalkOnFile)) scrSlotLoad(id, 2);
        step = 1;
        return 0;
    }
    if (!scrSlotReady(2)) return 0;
    step = 0;
    return 1;
}

void scrShootoutPropsRelease() { scrPropsUnload(ScenePropList, &kProps); }

int scrWalkOnCountMotion(int motion) {
    int n = 0;
    for (int i = 1; i < MT_PERSONS; i++)
        if (motionOf(context(i)->person) == motion) n++;
    return n;
}

// The person given only selects the side. He is counted himself if he belongs to the group, so a
// player alone in his group gives 1.
int scrWalkOnGroupCount(int group, int person) {
    const PersonRecord* p = context(person)->person;
    int n = 0;
    for (int i = firstMate(p); i < firstMate(p) + 10; i++) {
        PersonRecord* q = context(i)->person;
        if (takesPart(q) && scrWalkOnGroup(q) == group) n++;
    }
    return n;
}

int scrWalkOnTalkers() {
    int n = 0;
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord* q = context(i)->person;
        if (takesPart(q) && q->actionStep == 7) n++;
    }
    return n;
}

// Six groups form two rows of three. Group 5 has column (5 - 1) % 3 = 1, so x lies from -512 to
// 511, and being in the far row its z lies from -1152 to -1919, or the same distance on the
// positive side for side 1.
void scrWalkOnGroupSpot(SceneContext* c, int group) {
    PersonRecord* p = c->person;
    const int32_t rx = mtRandom(4096);
    const int32_t rz = mtRandom(4096);
    const int col = (group - 1) % 3;
    int32_t x = col == 0 ? 512 + rx % 896 : col == 1 ? rx % 1024 - 512 : -1152 + rx % 896;
    int32_t z = group <= 3 ? -(384 + rz % 768) : -(1152 + rz % 768);
    if (mtSideOf(p)) z = -z;
    p->targetX = float(x);
    p->targetZ = float(z);
    scrWalkOnGroup(p) = group;
}

int scrWalkOnChooseSpot(SceneContext* c) {
    PersonRecord* p = c->person;
    if (isKeeper(p)) {
        p->targetX = float(-(1024 + mtRandom(256)));
        const int32_t z = -(384 + mtRandom(1280));
        p->targetZ = float(mtSideOf(p) ? -z : z);
        return 1;
    }
    int group = 0;
    // An empty group is taken first; failing that, one with a single member that is not his own.
    // If neither exists the function returns 0 and the target stays as it was.
    for (int g = 1; g <= 6 && !group; g++)
        if (scrWalkOnGroupCount(g, p->index) == 0) group = g;
    for (int g = 1; g <= 6 && !group; g++)
        if (g != scrWalkOnGroup(p) && scrWalkOnGroupCount(g, p->index) == 1) group = g;
    if (!group) return 0;
    scrWalkOnGroupSpot(c, group);
    // Redraws a spot closer than 768 units, so that he has some way to walk. After ten redraws the
    // last one is kept, however close.
    for (int tries = 0; tries < 10 && distSqTo(p, p->targetX, p->targetZ) < 768.0f * 768.0f; tries++)
        scrWalkOnGroupSpot(c, group);
    return 1;
}

// Looks for a team-mate who is idling in step 1, has no partner and is alone in his group. On
// success both records name each other and the seeker joins the other's group, so the pair counts
// as two there; on failure nothing is changed.
int scrWalkOnFindPartner(SceneContext* c) {
    PersonRecord* p = c->person;
    if (scrWalkOnTalkers() > 2) return 0;
    for (int i = firstMate(p); i < firstMate(p) + 10; i++) {
        PersonRecord* q = context(i)->person;
        if (q == p || !q->motion || !q->motion->active || scrWalkOnPartner(q) != 0 || q->actionStep != 1) continue;
        if (mtSquadPersonality(mtPersonSquad(q)) == 0 || mtSquadPersonality(mtPersonSquad(p)) == 0) continue;
        if (scrWalkOnGroupCount(scrWalkOnGroup(q), q->index) != 1) continue;
        // One of the two points 304 either side of him, the nearer.
        const float ax = q->pos[0] + float(mtCosMul(49152, 304)), az = q->pos[2] + float(mtNegSinMul(49152, 304));
        const float bx = q->pos[0] + float(mtCosMul(16384, 304)), bz = q->pos[2] + float(mtNegSinMul(16384, 304));
        const bool a = distSqTo(p, ax, az) <= distSqTo(p, bx, bz);
        p->targetX = a ? ax : bx;
        p->targetZ = a ? az : bz;
        scrWalkOnPartner(p) = q->index;
        scrWalkOnPartner(q) = p->index;
        scrWalkOnGroup(p) = scrWalkOnGroup(q);
        return 1;
    }
    return 0;
}

void scrWalkOnIdle(SceneContext* c) {
    PersonRecord* p = c->person;
    static constexpr uint16_t kIdles[4] = {1434, 1436, 1437, 1435};
    // After his walk he has one chance in five of just standing, and an outfield player has a rare
    // chance of motion 1441. Before it he gets one of the four plain idles.
    if (walked(p)) {
        if (mtRandom(5) == 0) {
            toStand(p);
            return;
        }
        if (mtRandom(100) == 0 && !isKeeper(p)) start(p, 1441, 0.0f);
        else start(p, kIdles[mtRandom(4)], 0.0f);
    } else {
        start(p, kIdles[mtRandom(4)], 0.0f);
    }
    p->actionStep = 1;
}

void scrWalkOnTimer(SceneContext* c, int mode, int32_t limit0, int32_t limit1) {
    PersonRecord* p = c->person;
    if (!mtMotionAtFrame(p, 0.0f)) return;
    // The sides have separate limits, so the two teams set off at different times: limit0 is for
    // side 0 and limit1 for side 1.
    if (scrWalkOnTime(p) < (mtSideOf(p) ? limit1 : limit0)) return;
    if (mode == 0) {
        if (walked(p)) return;
        scrWalkOnChooseSpot(c);
        wantTarget(p);
        if (mtSquadPersonality(mtPersonSquad(p)) == 3 && mtRandom(10) == 0) {
            c->actor->role = 0;
            // Without bit 2 he gets none of the gestures that stepWalk offers on the way.
            scrWalkOnFlags(p) |= 1;
        } else {
            c->actor->role = 3;
            scrShootoutTurnWord(p) = 0;
            scrWalkOnFlags(p) |= 3;
        }
        scrWalkOnRoleStep(c);
        return;
    }
    // Mode 1 sends the goalkeepers to the goal end: person 1 to the side of the goal at z -5160,
    // person 12 to its middle.
    p->targetX = kGoalX;
    p->targetZ = p->index == 1 ? -5160.0f : 0.0f;
    wantTarget(p);
    scrShootoutTurnWord(p) = 0;
    if (mtSquadPersonality(mtPersonSquad(p)) == 0 && mtRandom(10) < 5) {
        start(p, kRun, 0.0f);
        p->actionStep = 3;
    } else {
        c->actor->role = 3;
        scrWalkOnRoleStep(c);
    }
}

void scrWalkOnRoleStep(SceneContext* c) {
    const uint8_t r = c->actor->role;
    c->person->actionStep = r == 1 || r == 2 ? 9 : 11;
}

// Tests a box 512 wide in x and 2048 long in z, reaching from him along direction 49152. Active
// persons inside it make the result 0, the referee included, since the loop starts at 0.
int scrWalkOnSpaceAhead(SceneContext* c) {
    const PersonRecord* p = c->person;
    const float cx = float(mtCosMul(49152, 2048)), sz = float(mtNegSinMul(49152, 2048));
    const float x0 = p->pos[0] + cx - 256.0f, x1 = p->pos[0] + cx + 256.0f;
    const float z0 = std::fmin(p->pos[2], p->pos[2] + sz), z1 = std::fmax(p->pos[2], p->pos[2] + sz);
    for (int i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* q = context(i)->person;
        if (q == p || !q->motion || !q->motion->active) continue;
        if (q->pos[0] >= x0 && q->pos[0] < x1 && q->pos[2] >= z0 && q->pos[2] < z1) return 0;
    }
    return 1;
}
