/*
 * Drives one bystander per call through a foul stoppage, by the step number in actionStep. Step 0
 * chooses a role from his distance, facing and speed; the role picks the step that starts a
 * motion, the next step plays it, and the motion left at its end decides between walking off and
 * standing. Steps 5 and 7 to 9 instead join staged motions on frames of the referee, offender or
 * victim. The target and wantDir have to be set before a role's step runs, because the motion
 * start uses wantDir.
 */
#include "match/scenes/programs/foul/foul_bystander.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/turn/stopping.h"
#include "match/control/motion/walk.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/waitreaction.h"
#include "runtime/motionfile.h"

using namespace foul;

namespace {

constexpr MotionId kWalk = 1166, kCycle = 908, kStandAlt = 1161, kJogIn = 692;
constexpr uint32_t kNear512 = 262144;  // 512 units, squared

void setRole(SceneContext* c, uint8_t role) {
    c->actor->role = role;
    scrBystanderRoleStep(c);
}
// Role 0 is a note for step 1: once the stop is done, that step picks the restart place and
// changes the role to 50.
void stopAndTurn(SceneContext* c) {
    c->actor->role = 0;
    c->person->actionStep = 1;
}
bool moving(const PersonRecord* p) { return p->runSpeed != 0; }

// The restart place and the direction to it; within 512 units of the
// victim (not being him) straight away from him.
void faceRestartPlace(SceneContext* c, bool awayFromVictim) {
    PersonRecord* p = c->person;
    scrFoulPickPlace(c);
    p->wantDir = uint16_t(dirTo(p, p->targetX, p->targetZ));
    const PersonRecord* v = victim();
    // Only the direction changes; the target stays the restart place. Without the p != v test the
    // victim, at distance 0 from himself, would get a direction from a point to itself.
    if (awayFromVictim && p != v && distSq(p, v) < kNear512) p->wantDir = uint16_t(dirTo(v, p));
}

void faceReferee(PersonRecord* p) { p->wantDir = uint16_t(dirTo(p, referee())); }

void restartWalk(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (m) sysMotionStartAtPos(m, kWalk, m->header ? m->header->followPos : 0);
    p->wantDir = p->facing;
    aheadTarget(p, p->facing, 2048);
    scrActorMoveReset(c, 1);
    p->actionStep = 4;
}

// "Persons after X in index order" see X's motion already stepped this
// frame: they test past the frame, the others at it.
bool reached(const PersonRecord* p, const PersonRecord* x, int frame) {
    return p->index > x->index ? frameOf(x) > frame : atFrame(x, frame);
}

void walkIn(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    sysMotionKeepInLoop(m);
    const PersonRecord* r = referee();
    const uint8_t kind = FoulSceneState.kind;
    if (kind == 1 && m->motionId == kWalk && motionOf(r) == 1442) {
        sysMotionBlendTo(m, 1441, 0.0f, 8);
    } else if (kind == 2 && m->motionId == kWalk && motionOf(r) == 1443) {
        sysMotionStart(m, 1451, 0);
        // Besides naming the next motion, 1148 is the mark tested when 1451 ends, which sends him
        // to step 6 rather than straight back to walking.
        c->actor->reaction = 1148;
    } else if (kind == 2 && m->motionId == kJogIn && motionOf(r) == 1444 && frameOf(r) >= 24) {
        sysMotionStart(m, c->actor->reaction, 0);
    }
    // The walk and the jog are left out because they loop until a cue replaces them; only the
    // motions played once lead on.
    if (!sysMotionEnded(m) || m->motionId == kWalk || m->motionId == kJogIn) return;
    p->wantDir = p->facing;
    if (kind == 2 && c->actor->reaction == 1148) {
        sysMotionBlendTo(m, 1148, 0.0f, 8);
        p->actionStep = 6;
        return;
    }
    scrMotionFinishToStand(c);
    aheadTarget(p, p->facing, 2048);
    // 255 leads to no step, so the cue in step 4 leaves him walking.
    c->actor->role = 255;
    scrActorMoveReset(c, 1);
    p->actionStep = 4;
}

void joinScene7(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const FoulSceneStateRecord& s = FoulSceneState;
    if ((s.foulClass == 3 || s.foulClass == 4) && !(s.joinBits & 0x8000) &&
        c->actor->reaction == scrAliasOfSceneMotion(159) && frameOf(offender()) >= 304 &&
        motionOf(p) != c->actor->reaction && p->motion)
        sysMotionBlendTo(p->motion, c->actor->reaction, 0.0f, 8);
}

void joinScene8(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    sysMotionKeepInLoop(m);
    const PersonRecord* o = offender();
    if (m->motionId == kJogIn) {
        const uint16_t r = c->actor->reaction;
        bool go;
        // In this case only reactions 1437 and 1436 have a cue, at offender frames 48 and 52; with
        // another reaction he stays in the jog.
        if (FoulSceneState.joinBits & 0x80) go = motionOf(o) == 1434 && reached(p, o, 36);
        else go = motionOf(o) == 1435 && ((r == 1437 && frameOf(o) >= 48) || (r == 1436 && frameOf(o) >= 52));
        if (go) sysMotionStart(m, r, 0);
    }
    if (!sysMotionEnded(m) || m->motionId == kJogIn) return;
    c->actor->role = 255;
    restartWalk(c);
}

void joinPenalty(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    if (m->motionId == 1173) {
        // Counts 1 to 254 are replays from frame 308. With 1, the motion ends, jumps to 308 and
        // the count becomes 0, which lets frame 366 start 1442 below; 255 skips the replays and
        // leaves at frame 308.
        if (p->waitCount >= 1 && p->waitCount <= 254 && sysMotionEnded(m)) {
            m->frame = 308.0f;
            p->waitCount--;
        }
    } else {
        sysMotionKeepInLoop(m);
    }
    const FoulSceneStateRecord& s = FoulSceneState;
    const uint16_t r = c->actor->reaction;
    const PersonRecord* o = offender();
    const PersonRecord* v = victim();
    if (s.foulClass == 3 || s.foulClass == 4) {
        if (m->motionId == 1036 && r == 1444 && motionOf(o) == 1440 && frameOf(o) > 148) {
            sysMotionStart(m, 1444, 0);
        } else if (m->motionId == 1173 && ((p->waitCount == 255 && atFrame(p, 308)) || (p->waitCount == 0 && atFrame(p, 366)))) {
            sysMotionStart(m, 1442, 0);
        } else if (m->motionId == 1033 && motionOf(v) == 1173 && v->waitCount == p->waitCount &&
                   ((p->waitCount == 0 && frameOf(v) >= 348) || (p->waitCount == 255 && frameOf(v) >= 288))) {
            sysMotionBlendTo(m, 1443, 0.0f, 8);
        }
    } else if (m->motionId == kJogIn && motionOf(referee()) == 1436) {
        // The reactions start one after another on a single referee motion: 1437 from frame 45,
        // 1438 from 73, 1439 from 157.
        const int f = frameOf(referee());
        if ((r == 1437 && f > 44) || (r == 1438 && f > 72) || (r == 1439 && f > 156)) sysMotionStart(m, r, 0);
    }
}

// Facing person x: he lies a positive turn below 12289 from the facing.
bool facesWithin(const PersonRecord* p, const PersonRecord* x) {
    return distSq(p, x) <= 2560u * 2560u && turnBelow(p->facing, dirTo(p, x), 12289);
}

void walkOff(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (!scrRunCueReached(c, 49)) return;
    const PersonRecord* v = victim();
    bool stop;
    if (p != v) stop = facesWithin(p, offender()) || facesWithin(p, v) || facesWithin(p, referee());
    else stop = facesWithin(p, offender()) || facesWithin(p, referee());
    // 768 units end the walk, but scrBystanderAfterMotion asks for 512 to count him as arrived, so
    // one who halts at 700 can be given a further turn or a timed wait.
    if (!stop && distSq(p, p->targetX, p->targetZ) > 768u * 768u) return;
    p->wantDir = p->facing;
    setRole(c, 49);
}

void stand(SceneContext* c) {
    PersonRecord* p = c->person;
    p->runSpeed = 0;
    // 255 is waiting for good, broken by about a 6 in 100 chance per call; other values count down
    // to a quarter turn and a new target 1280 ahead.
    if (p->waitCount == 255) {
        if (mtRandom(100) < 6) setRole(c, 41);
        return;
    }
    if (p->waitCount > 0) p->waitCount--;
    if (p->waitCount != 0) return;
    p->wantDir = uint16_t(p->facing + 16384);
    aheadTarget(p, p->wantDir, 1280);
    setRole(c, 50);
}

// Runs for one call. A role with no row, such as 46, keeps its motion and still goes on to step
// 14, which plays it.
void reactionMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    static constexpr struct {
        uint8_t role;
        uint16_t motion;
    } kReactions[] = {{5, 1059},  {14, 1085}, {22, 1138}, {25, 1017}, {36, 1029}, {37, 1192}, {41, 1090},
                      {48, 1114}, {49, 1117}, {58, 1116}, {59, 1099}, {76, 1164}, {77, 1128}, {80, 1110}};
    turnSideFromWant(p);
    for (const auto& r : kReactions)
        if (r.role == c->actor->role && p->motion) sysMotionBlendToPose(p->motion, r.motion, 0.0f, 8);
    p->actionStep = 14;
}

void playThenAfter(SceneContext* c, bool loops) { playToEnd(c, loops, scrBystanderAfterMotion); }

// Splits by speed at 2048 after the other side's early exit. Kind 1 sends the other side out there
// unless it is a penalty, so the kind 1 cases below serve the victim's own side and penalties.
void chooseNearVictim(SceneContext* c, bool otherSide, bool penalty) {
    PersonRecord* p = c->person;
    const bool fast = p->runSpeed >= 2048;
    if (otherSide && !penalty) {
        // mtRandom stands first, so a number is drawn for kind 1 too, where the outcome is fixed.
        const bool onToB = mtRandom(10) < 5 && refFoul.kind != 1;
        if (!onToB) {
            if (fast) {
                stopAndTurn(c);
            } else {
                faceRestartPlace(c, true);
                setRole(c, moving(p) ? 51 : 50);
            }
            return;
        }
    }
    if (fast) {
        if (refFoul.kind == 1) {
            faceReferee(p);
            setRole(c, 77);
            return;
        }
        scrFoulPickPlace(c);
        const uint32_t place = dirTo(p, p->targetX, p->targetZ);
        // With the referee ahead, he just stops if the place is within a quarter turn too;
        // otherwise he takes role 5, but only while scrCountRole finds no holder.
        if (turnBelow(p->facing, dirTo(p, referee()), 12289)) {
            if (turnBelow(p->facing, place, 16385)) {
                stopAndTurn(c);
            } else if (scrCountRole(5) == 0) {
                faceReferee(p);
                setRole(c, 5);
            } else {
                stopAndTurn(c);
            }
            return;
        }
        if (penalty && !otherSide && scrCountRole(37) == 0) {
            faceReferee(p);
            setRole(c, 37);
            return;
        }
        // One of the two roles is drawn, and if it is taken the other is not tried: he stops
        // instead.
        const uint8_t role = mtRandom(2) == 1 ? 36 : 80;
        if (scrCountRole(role) == 0) {
            faceReferee(p);
            setRole(c, role);
        } else {
            stopAndTurn(c);
        }
        return;
    }
    if (refFoul.kind == 1) {
        faceReferee(p);
        setRole(c, 58);
        return;
    }
    faceRestartPlace(c, false);
    const uint8_t role = turnBelow(p->facing, p->wantDir, 16384) ? 14 : 59;
    if (scrCountRole(role) <= 1) {
        // The role is set without its step, because step 1 has to bring him to a stop first and
        // then looks the step up.
        c->actor->role = role;
        p->actionStep = 1;
    } else {
        setRole(c, moving(p) ? 51 : 50);
    }
}

}  // namespace

// Maps a role to the step that starts its motion: 13 for a reaction, 15 for a turn, 17 for role
// 19. A role without a case, such as 0 or 255, leaves actionStep unchanged.
void scrBystanderRoleStep(SceneContext* c) {
    switch (c->actor->role) {
    case 5: case 14: case 22: case 25: case 36: case 37: case 41: case 46:
    case 48: case 49: case 58: case 59: case 76: case 77: case 80: c->person->actionStep = 13; break;
    case 19: c->person->actionStep = 17; break;
    case 50:
    case 51: c->person->actionStep = 15; break;
    default: break;
    }
}

void scrBystanderChoose(SceneContext* c) {
    PersonRecord* p = c->person;
    const int m = motionOf(p);
    // These motions hand him to another action state, at its step 0, before a role is given.
    if (m == 36 || m == 706 || m == 709) {
        p->actionState = ACT_253_STOPPAGE_STAND;
        p->actionStep = 0;
        return;
    }
    const PersonRecord* v = victim();
    if (p == v) {
        stopAndTurn(c);
        return;
    }
    scrTouchBlock(p) = 3;
    const uint32_t d = distSq(p, v);
    const uint32_t toVictim = dirTo(p, v);
    const bool fast = p->runSpeed >= 2048;
    if (d >= 640u * 640u && d <= 1536u * 1536u && turnAtMost(p->facing, toVictim, 4096) && scrCountRole(76) == 0 &&
        scrCountRole(22) == 0 && fast && !ModeFiveMatchFlag) {
        faceRestartPlace(c, false);
        // He is running toward the victim but has to turn back for the restart place. If the place
        // is within a quarter turn, the general choice below applies instead.
        if (!turnAtMost(p->facing, p->wantDir, 16384)) {
            const bool lies = v->actionState == ACT_20_STAGGER || v->actionState == ACT_70_FOULED_PLAYER;
            const bool light = FoulSceneState.foulClass == 1 || FoulSceneState.foulClass == 2;
            setRole(c, lies && light && (p->team & 1) != (v->team & 1) ? 76 : 22);
            return;
        }
    }
    if (d <= 4096u * 4096u && turnAtMost(p->facing, toVictim, 16384) && !ModeFiveMatchFlag) {
        chooseNearVictim(c, (p->team & 1) != (v->team & 1), scrFoulIsPenalty() != 0);
        return;
    }
    if (fast) {
        stopAndTurn(c);
    } else {
        faceRestartPlace(c, true);
        setRole(c, moving(p) ? 51 : 50);
    }
}

void scrBystanderAfterMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    const int m = motionOf(p);
    if (m == 1034 || m == 701) {
        p->actionStep = 10;
        scrActorMoveReset(c, 3);
    } else if (m == kCycle || m == kWalk) {
        p->actionStep = 10;
        scrActorMoveReset(c, 1);
    } else if (m == MOTION_STAND || m == kStandAlt) {
        if (distSq(p, p->targetX, p->targetZ) <= kNear512) {
            p->waitCount = 255;
            p->actionStep = 11;
            return;
        }
        // The offender comes first, so he wins when several fit. With p facing 0 and x facing
        // 32768, wantDir becomes 45056; an x facing 10000 is passed over.
        const PersonRecord* order[3] = {offender(), victim(), referee()};
        for (const PersonRecord* x : order) {
            if (x == p || distSq(p, x) > 2560u * 2560u || turnBelow(p->facing, x->facing, 16384)) continue;
            p->wantDir = uint16_t(x->facing + 12288);
            aheadTarget(p, p->wantDir, 1280);
            setRole(c, 50);
            return;
        }
        p->waitCount = uint16_t((1 + mtRandom(2)) * scrFramesPerSecond());
        p->actionStep = 11;
    }
}

void scrBystanderAttention(SceneContext* c) {
    PersonRecord* p = c->person;
    const int idx = p->index;
    if (p->actionStep == 4) {
        mtPersonAttendTo(idx, 0);
        mtPersonSetAttention(idx, 2);
        return;
    }
    if (p->actionStep == 5) {
        const int m = motionOf(p), f = frameOf(p);
        const uint16_t file = FoulSceneState.motionFile;
        // The motion file matters for some motions: 1441 at frame 90 looks with file 74 but not
        // with another, while 1451 looks from frame 100 whatever the file.
        const bool looks = (m == 1441 && f >= 86 && file == 74) || (m == 1451 && f >= 100) ||
                           ((m == 1452 || m == 1453) && f >= 84 && file == 80) || (m == 1148 && f > 6);
        if (looks) {
            mtPersonAttendTo(idx, 0);
            mtPersonSetAttention(idx, 2);
            return;
        }
    }
    mtPersonSetAttention(idx, 0);
}

void scrBystanderState(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    uint8_t& block = scrTouchBlock(p);
    if (block >= 1 && block <= 254) block = 3;
    // If he still owns the ball he knocks it on at half his speed, 1500 for a run of 3000. This
    // comes before the step, since a step may set runSpeed to 0.
    if (BallOwner != 0 && scrScenePersonIndex(BallOwner) == p->index)
        ballKickWithCurve(uint32_t(p->index), p->facing, p->runSpeed / 2, 0);
    switch (p->actionStep) {
    case 0: scrBystanderChoose(c); break;
    case 1:
        // Tried again on later calls until the stop is done; for role 0 the place is picked only
        // then, from where he has come to rest.
        if (!actStopToIdle(p->index, 0)) break;
        if (c->actor->role == 0) {
            faceRestartPlace(c, true);
            c->actor->role = 50;
        }
        scrBystanderRoleStep(c);
        break;
    case 2:
        plStepMotion908Dir(p->index, p->facing);
        if (distSq(p, p->targetX, p->targetZ) <= kNear512 && scrRunCueReached(c, 49)) {
            p->wantDir = p->facing;
            setRole(c, 49);
        }
        break;
    case 3:
        plStepMotion908Anim(p->index, p->wantDir, uint32_t(motionOf(p)));
        if (distSq(p, p->targetX, p->targetZ) <= kNear512) {
            actStopAndTurn(p->index, p->facing);
            p->wantDir = p->facing;
            c->actor->role = 0;
            p->actionStep = 1;
        }
        break;
    case 4:
        scrActorMoveTo(c, p->targetX, p->targetZ);
        // Each cue reached gives a 6 in 10 chance, so persons who share a cue need not react
        // together; with role 255 nothing changes.
        if (scrRunCueReached(c, c->actor->role) && mtRandom(10) < 6) scrBystanderRoleStep(c);
        break;
    case 5: walkIn(c); break;
    case 6:
        scrMotionAdvance(c);
        if (mtMotionEnded(p)) restartWalk(c);
        break;
    case 7: joinScene7(c); break;
    case 8: joinScene8(c); break;
    case 9: joinPenalty(c); break;
    case 10: walkOff(c); break;
    case 11: stand(c); break;
    case 12:
        if (walkToRefereeCue(c)) setRole(c, 49);
        break;
    case 13: reactionMotion(c); break;
    case 14: playThenAfter(c, true); break;
    case 15: standingTurn(c, 16); break;
    case 16: playThenAfter(c, false); break;
    case 17:
        turnSideFromWant(p);
        if (c->actor->role == 19 && p->motion) {
            // 0 to 3 repeats of 1095, counted off in step 18 by loopCountdown.
            p->waitCount = uint16_t(mtRandom(4));
            sysMotionBlendTo(p->motion, 1095, 0.0f, 8);
        }
        p->actionStep = 18;
        break;
    case 18:
        playKeepingSpeed(c);
        loopCountdown(p);
        if (!mtMotionEnded(p)) break;
        // Picked only once the motion has ended, and before the next line asks scrFacingNearWant
        // about it.
        p->wantDir = uint16_t(scrFoulLeaveDirection(c));
        if (motionOf(p) == 1095 && p->motion) sysMotionBlendTo(p->motion, scrFacingNearWant(c) ? 1097 : 1096, 0.0f, 8);
        p->actionStep = 19;
        break;
    case 19:
        playKeepingSpeed(c);
        if (mtMotionEnded(p)) {
            scrMotionFinishToStand(c);
            p->actionStep = 20;
        }
        break;
    case 20: playThenAfter(c, false); break;
    default: break;
    }
    // Comes last so that attention follows the step and motion just set, not those of the previous
    // call.
    scrBystanderAttention(c);
}
