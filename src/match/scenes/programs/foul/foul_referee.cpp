/*
 * Drives the referee through a foul scene: the reaction and card, the turn away, the walk off, the
 * signal and the place for the restart. scrRefereeProgram dispatches on actionStep, and the step
 * handlers advance the motion, work props at exact frames and move actionStep on when a motion
 * ends. Several of them wait on the scene and frame of the offender or victim, so his part stays
 * in time with theirs. FoulSceneState carries the kind, class, join bits and sendingOff from step
 * to step, while the actor's role picks the signal motion. walkEnd and restartPlace both lead to
 * step 4, the walk to targetX and targetZ.
 */
#include "match/scenes/programs/foul/foul_referee.h"
#include "match/core/reads.h"

#include "match/actions/turn/stopping.h"
#include "match/control/motion/walk.h"
#include "match/core/angles.h"
#include "match/core/foul.h"
#include "match/core/lookpass.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/waitreaction.h"
#include <cstdint>
#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/injury.h"  // taiStoreInjury, taiStoreInjuryExtra, taiApplyInjury
#include "match/teamai/absence.h"  // taiLeaveIfLongAbsenceP, taiAbsenceSetHealed
#include "match/teamai/referee.h"  // taiRefereeChooseSpot
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

using namespace foul;

// These ids go to the motion calls directly and are compared with motionOf(). Scene motions such
// as 107 or 130 are a separate numbering: they pass through scrAliasOfSceneMotion and are compared
// with sceneOf().
constexpr MotionId kWalk = 1166, kJog = 1036, kCycle = 908, kStandAlt = 1161;
// The two join bits written here; the others, such as 0x40, 0x200 or 0x8000, are only tested.
constexpr uint16_t JOIN_CARD_SHOWN = 0x1, JOIN_REACTION_STARTED = 0x2;

PersonRecord* offenderOf() { return &mtPersons[scrScenePersonIndex(SetPieceKicker)]; }
PersonRecord* victimOf() { return &mtPersons[scrScenePersonIndex(SetPiecePartner)]; }
// False without a motion. The handlers advance the motion before they ask, so the answer is for
// the frame just reached.
bool at(const PersonRecord* p, int frame) { return p->motion && sysMotionIsAtFrame(p->motion, float(frame)); }

// Starts scene motion n (from frame 0, or blended over 8 frames); a number
// the loaded file lacks starts nothing.
void startScene(PersonRecord* p, uint32_t n, bool blend = false) {
    const uint32_t id = scrAliasOfSceneMotion(n);
    if (!p->motion || id == MOTION_NONE) return;
    if (blend) sysMotionBlendTo(p->motion, int(id), 0.0f, 8);
    else sysMotionStart(p->motion, int(id), 0);
}

// The card of the foul in his hand: the yellow one (node 4), the red one
// (node 3) once he sends the player off.
void card(SceneContext* c, int on) { scrSetCardProp(c, FoulSceneState.sendingOff ? 1 : 0, on); }
// Clears both props whatever sendingOff says, because scene 110 sets sendingOff halfway and card()
// would then reach only one of the two.
void cardsAway(SceneContext* c) {
    scrSetCardProp(c, 0, 0);
    scrSetCardProp(c, 1, 0);
}
// Works a model node directly, for the scenes where the choice made by card() from sendingOff does
// not fit.
void node(SceneContext* c, int n, int on) { scrModelNodeShow(mtMotionCtrlObject(c->person->motion), n, on); }
void shown() { FoulSceneState.joinBits |= JOIN_CARD_SHOWN; }

// A gesture with a loop repeats it while waitCount lasts (255 for ever).
void aheadTarget(PersonRecord* p, uint32_t dir) {
    // Angles run 65536 to the full turn, and z falls as the sine grows: direction 0 puts the
    // target 2048 along +x, 16384 puts it 2048 along -z.
    p->targetX = p->pos[0] + float(mtCosMul(dir, 2048));
    p->targetZ = p->pos[2] + float(mtNegSinMul(dir, 2048));
}

// The end of a walk: on toward 2048 units ahead.
void walkEnd(SceneContext* c, bool chained, bool touchWant = true) {
    // Hands over to step 4. A caller passes chained when the ended motion has its own follow-on;
    // otherwise it starts the next motion itself. touchWant false leaves wantDir as it was, which
    // step12 uses.
    PersonRecord* p = c->person;
    if (chained && p->motion) sysMotionChainNext(p->motion);
    if (touchWant) p->wantDir = p->facing;
    aheadTarget(p, p->facing);
    scrActorMoveReset(c, 1);
    p->actionStep = 4;
}

void restartFromFollowOn(PersonRecord* p, int id) {
    // The follow-on position has to be read from the ended motion's header before the new motion
    // is started. Without a header the new motion starts at 0.
    MotionCtrl* m = p->motion;
    if (!m) return;
    const MotionHeader* h = m->header;
    sysMotionStartAtPos(m, id, h ? h->followPos : 0);
}

// The card motions: the moments the card comes out and is shown.
void cardMoments(SceneContext* c) {
    // Called from step0 after the motion has advanced. Scenes outside these four show no card
    // here; later steps time their own.
    PersonRecord* p = c->person;
    switch (sceneOf(p)) {
    case 107:
        if (at(p, 38)) {
            card(c, 1);
            scrSetProp9(c, 1);
            shown();
        }
        break;
    // The nodes are switched directly because both cards appear in one motion. Setting sendingOff
    // at frame 66, between them, makes each later card() call work the red one.
    case 110:  // the second yellow, then the red
        if (at(p, 2)) {
            scrSetProp9(c, 1);
            node(c, 4, 1);
        }
        if (at(p, 66)) {
            node(c, 4, 0);
            FoulSceneState.sendingOff = 1;
        }
        if (at(p, 110)) {
            node(c, 3, 1);
            shown();
        }
        break;
    case 111:
        if (at(p, 22)) scrSetProp9(c, 1);
        if (at(p, 56)) {
            card(c, 1);
            shown();
        }
        break;
    case 112:
        if (at(p, 58)) {
            card(c, 1);
            scrSetProp9(c, 1);
            shown();
        }
        break;
    default: break;
    }
}

void step0(SceneContext* c) {
    PersonRecord* p = c->person;
    FoulSceneStateRecord& s = FoulSceneState;
    scrMotionAdvance(c);
    const PersonRecord* v = victimOf();
    // With bit 0x40 the walk is held in its loop until the victim's scene 59 reaches frame 120,
    // then blends into 112. While it is held the return skips the end test, so the step cannot
    // move on.
    if ((s.joinBits & 0x40) && motionOf(p) == kWalk && sceneOf(v) == 59) {
        if (frameOf(v) < 120) {
            sysMotionKeepInLoop(p->motion);
            return;
        }
        startScene(p, 112, true);
    }
    cardMoments(c);
    // Kind 7 has him turn gradually toward the offender while the motion plays; moveDir follows so
    // that he does not face one way and move another.
    if (s.kind == 7 && !(s.joinBits & 0x40)) {
        const PersonRecord* o = offenderOf();
        p->facing = uint16_t(mtAngleApproachScaled(dirTo(p, o->pos[0], o->pos[2]), p->facing, 128));
        p->moveDir = p->facing;
    }
    if (!mtMotionEnded(p)) return;
    // Kinds 1 and 7 turn away at once through step 1. The others first play a motion that puts the
    // cards away in step 2: 118 for bit 0x200, 119 for 0x400, otherwise 121 or 126 at random. Bit
    // 0x200 wins if both are set.
    if (s.kind != 1 && s.kind != 7) {
        if (s.joinBits & 0x200) startScene(p, 118);
        else if (s.joinBits & 0x400) startScene(p, 119);
        else startScene(p, mtRandom(2) == 0 ? 121 : 126);
        p->actionStep = 2;
    } else {
        startScene(p, scrRefereeTurnChoice(c, 0));
        p->actionStep = 1;
    }
    s.joinBits |= JOIN_REACTION_STARTED;
}

void step1(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    // Read before any new motion starts, so the end handling below still goes by the turn that has
    // just played.
    const int32_t sm = sceneOf(p);
    switch (sm) {
    // Only turns 130, 131 and 133 put the cards away. 132 and 134 are the ones step2 asks for,
    // when the cards are already gone.
    case 130:
        if (at(p, 48)) cardsAway(c);
        break;
    case 131:
        if (at(p, 60)) cardsAway(c);
        if (at(p, 80)) scrSetProp10(c, 1);
        break;
    case 132:
        if (at(p, 40)) scrSetProp10(c, 1);
        break;
    case 133:
        if (at(p, 52)) cardsAway(c);
        if (at(p, 80)) scrSetProp10(c, 1);
        break;
    case 134:
        if (at(p, 34)) scrSetProp10(c, 1);
        break;
    default: break;
    }
    if (!mtMotionEnded(p)) return;
    // Turn 130 flows straight into the walk, blended in at position 66. Turns 131 to 134 continue
    // with 135, entered at their follow-on position, and step3 waits for its end.
    if (sm == 130) {
        sysMotionBlendTo(p->motion, kWalk, 66.0f, 8);
        walkEnd(c, false);
    } else if (sm >= 131 && sm <= 134) {
        const uint32_t id = scrAliasOfSceneMotion(135);
        if (id != MOTION_NONE) restartFromFollowOn(p, int(id));
        p->actionStep = 3;
    }
    c->actor->role = 23;
}

void step2(SceneContext* c) {
    PersonRecord* p = c->person;
    FoulSceneStateRecord& s = FoulSceneState;
    scrMotionAdvance(c);
    const int32_t sm = sceneOf(p);
    // Either of the bits 0x200 and 0x400, the same two that chose 118 or 119 in step0. These
    // motions chain into the walk by themselves, while 121 and 126 still need a turn.
    const bool walkIn = (s.joinBits & 0x600) != 0;
    if (walkIn) {
        if ((sm == 117 && at(p, 64)) || (sm == 118 && at(p, 112)) || (sm == 119 && at(p, 60))) cardsAway(c);
    } else if ((sm == 121 && at(p, 36)) || (sm == 126 && at(p, 42))) {
        cardsAway(c);
    }
    if (!mtMotionEnded(p)) return;
    if (walkIn) {
        walkEnd(c, true);
        return;
    }
    // The 1 asks for the follow-on turns alone, so the result is 132 or 134 and step1 does not put
    // the cards away a second time.
    startScene(p, scrRefereeTurnChoice(c, 1));
    p->actionStep = 1;
    s.joinBits |= JOIN_REACTION_STARTED;
}

void step3(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (at(p, 114)) scrSetProp10(c, 0);
    if (mtMotionEnded(p)) walkEnd(c, true);
}

// Steps 5 and 6: the walk-in held in its loop until the cue, then the
// reaction's scene motion.
bool walkInDone(SceneContext* c, int walkPos) {
    // A positive walkPos in the walk fires on position alone and ignores waitCount. In other cases
    // its size is the threshold, and waitCount falls by one on each call at or past it. With -3500
    // and waitCount 3, the third such call returns true; with waitCount 0 the first one does.
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return false;
    scrMotionAdvance(c);
    sysMotionKeepInLoop(m);
    if (m->motionId == kWalk && walkPos > 0) return sysMotionGetPos(m) >= walkPos;
    if (sysMotionGetPos(m) < (walkPos > 0 ? walkPos : -walkPos)) return false;
    if (p->waitCount > 0) p->waitCount--;
    return p->waitCount == 0;
}

void step5(SceneContext* c) {
    // In the walk the cue is position 9705 with no wait; in another motion it is 3500 plus
    // waitCount. The reaction then plays in step 0, where cardMoments handles its card.
    if (!walkInDone(c, c->person->motion && c->person->motion->motionId == kWalk ? 9705 : -3500)) return;
    startScene(c->person, c->actor->reaction, true);
    c->person->actionStep = 0;
}

void step6(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t r = c->actor->reaction;
    // Reactions 105 and 106 have their own cue positions in the walk; the rest use 500 and
    // waitCount, even when he is walking.
    int pos = r == 105 ? 9411 : r == 106 ? 4411 : -500;
    if (pos > 0 && !(p->motion && p->motion->motionId == kWalk)) pos = -pos;
    if (!walkInDone(c, pos)) return;
    startScene(p, r, true);
    // Reaction 125 goes to step 12, which arms the end of the scene at frame 40. The others report
    // the referee as done as soon as they start.
    if (r == 125) {
        p->actionStep = 12;
    } else {
        p->actionStep = 10;
        FoulSceneState.flags |= FOUL_REFEREE_DONE;
    }
}

void step7(SceneContext* c) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    scrMotionAdvance(c);
    // For classes 1 and 2 the motion only advances; the card scene below belongs to the other
    // classes.
    if (s.foulClass == 1 || s.foulClass == 2) return;
    const PersonRecord* o = offenderOf();
    // Testing for the jog makes this start once: after 123 has begun, motionOf(p) no longer
    // matches and the motion is not restarted on the following calls.
    if (sceneOf(o) == 300 && frameOf(o) >= 40 && motionOf(p) == kJog) startScene(p, 123);
    if (sceneOf(p) != 123) return;
    if (at(p, 22)) scrSetProp9(c, 1);
    if (at(p, 52)) {
        card(c, 1);
        shown();
    }
    if (at(p, 144)) card(c, 0);
    if (at(p, 162)) scrSetProp10(c, 1);
}

void holdWalk(SceneContext* c) {
    scrMotionAdvance(c);
    MotionCtrl* m = c->person->motion;
    // The walks and jogs are held in their loop; the scene motions play out.
    if (m && m->motionId < MOTION_ALIAS_FIRST) sysMotionKeepInLoop(m);
}

void step8(SceneContext* c) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    holdWalk(c);
    const PersonRecord* o = offenderOf();
    const int32_t sm = sceneOf(p);
    // Classes 1 and 2 show no card in this step: the walk is held until the offender's scene 162
    // reaches frame 60, then 114 blends in.
    if (s.foulClass == 1 || s.foulClass == 2) {
        if (motionOf(p) == kWalk && sceneOf(o) == 162 && frameOf(o) >= 60) startScene(p, 114, true);
        return;
    }
    // Bit 0x8000 plays two scenes in a row, 112 to show the card and 115 to put it away at frame
    // 56.
    if (s.joinBits & 0x8000) {
        if (sm == 112) {
            if (at(p, 58)) {
                card(c, 1);
                scrSetProp9(c, 1);
                shown();
            }
            if (mtMotionEnded(p)) startScene(p, 115);
        } else if (sm == 115 && at(p, 56)) {
            cardsAway(c);
        }
        return;
    }
    // Until 113 is running, this waits for frame 4 of whatever motion the offender plays. The
    // return leaves the card moments to later calls, once sm reads 113.
    if (sm != 113) {
        if (frameOf(o) >= 4) {
            startScene(p, 113);
            scrSetProp9(c, 1);
        }
        return;
    }
    if (at(p, 204)) card(c, 1);
    if (at(p, 360)) shown();
    if (at(p, 468)) card(c, 0);
}

void step9(SceneContext* c) {
    PersonRecord* p = c->person;
    FoulSceneStateRecord& s = FoulSceneState;
    scrMotionAdvance(c);
    if (!mtMotionEnded(p)) return;
    // Kinds 1 and 2 return to step 0 with scene 107, whose card comes out in cardMoments at frame
    // 38. Kind 6 plays its last scene in step 10 and is marked done already here. Other kinds stay
    // in this step.
    if (s.kind == 1 || s.kind == 2) {
        startScene(p, 107);
        p->actionStep = 0;
    } else if (s.kind == 6) {
        startScene(p, (s.joinBits & 0x1000) ? 128 : 129);
        p->actionStep = 10;
        s.flags |= FOUL_REFEREE_DONE;
    }
}

void step10(SceneContext* c) {
    holdWalk(c);
    if (!mtMotionEnded(c->person)) return;
    // The role is cleared before walkEnd, since step4 passes the role to scrRunCueReached.
    if (FoulSceneState.joinBits & 0x800) c->actor->role = 0;
    walkEnd(c, true);
}

void step11(SceneContext* c) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    holdWalk(c);
    const PersonRecord* o = offenderOf();
    const int32_t sm = sceneOf(p);
    // The motion id as it was on entry. On the call that blends from the walk into 108 or 109, m
    // still reads kWalk, so the end test at the bottom is left for the next call.
    const int m = motionOf(p);
    const int side = p->motion ? p->motion->mirror : 0;
    if (s.foulClass == 1) {
        if (m == kJog && frameOf(o) >= 24) startScene(p, 124);
    } else if (s.joinBits & 0x80) {
        if (m == kWalk && sceneOf(o) == 52) {
            // Before frame 60 of the offender's scene 52 the prop is set on each call; from then
            // on 108 blends in and the walk test stops matching.
            if (frameOf(o) >= 60) startScene(p, 108, true);
            else scrSetProp9(c, 1);
        }
    } else if (m == kWalk && sceneOf(o) == 50) {
        // The node shown during the wait, 2 or 4 by the mirror side, is the one that 109 hides at
        // frame 52 and shows again at 230.
        if (frameOf(o) >= 140) startScene(p, 109, true);
        else node(c, side == 0 ? 2 : 4, 1);
    }
    if (sm == 108) {
        if (at(p, 146)) {
            card(c, 1);
            shown();
        }
        if (at(p, 262)) card(c, 0);
    } else if (sm == 109) {
        // The red card from the other hand: which nodes by the turn side.
        const bool out = at(p, 52), back = at(p, 230);
        // One block serves both moments, with on turning each switch round. For side 0, frame 52
        // shows nodes 4 and 1 and hides 2; frame 230 does the opposite. Only the first counts as
        // the card being shown.
        if (out || back) {
            const int on = out ? 1 : 0;
            if (side == 0) {
                node(c, 4, on);
                node(c, 2, !on);
                node(c, 1, on);
            } else {
                node(c, 2, on);
                node(c, 4, !on);
                node(c, 3, on);
            }
            if (out) shown();
        }
    }
    // The walk is restarted last, because restartFromFollowOn takes the entry position from the
    // motion that has just ended.
    if (m != kWalk && mtMotionEnded(p)) {
        c->actor->role = 0;
        walkEnd(c, false);
        restartFromFollowOn(p, kWalk);
    }
}

void step12(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    // The end is armed at frame 40, well before the handover, so it does not depend on this motion
    // playing out.
    if (at(p, 40)) FoulSceneState.flags |= FOUL_END_ARMED;
    if (!mtMotionEnded(p)) return;
    // He is brought to a stand before walkEnd, so there is nothing to chain, and wantDir is kept.
    scrMotionFinishToStand(c);
    walkEnd(c, false, false);
}

void step4(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    // The draw is made only on calls where the cue is reached. A failed draw leaves him walking,
    // and a later call that finds the cue reached draws again.
    if (scrRunCueReached(c, c->actor->role) && mtRandom(10) < 6) scrRefereeRoleStep(c);
}

void approach(SceneContext* c, bool jog) {
    PersonRecord* p = c->person;
    const PersonRecord* o = offenderOf();
    if (jog) {
        plStepMotion908Anim(p->index, p->wantDir, 701);
        if (p->motion) sysMotionKeepInLoop(p->motion);
    } else {
        plStepMotion908Dir(p->index, p->wantDir);
    }
    const uint32_t toOffender = distSq(p, o->pos[0], o->pos[2]), toTarget = distSq(p, p->targetX, p->targetZ);
    // Squared distances: jogging he stops within 1280 of the offender or 1024 of the target,
    // walking within 640 of either. The longer jog limits leave more room to stop.
    const bool near = jog ? (toOffender <= 1638400u || toTarget <= 1048576u) : (toOffender <= 409600u || toTarget <= 409600u);
    if (!near) return;
    // The role tells startSignal which motion to blend in: 72 gives 1163 after the jog, 49 gives
    // 1117 after the walk.
    c->actor->role = jog ? 72 : 49;
    p->actionStep = 17;
}

void startSignal(SceneContext* c) {
    PersonRecord* p = c->person;
    static constexpr struct {
        uint8_t role;
        uint16_t motion;
    } kSignals[] = {{23, 1013}, {40, 1039}, {49, 1117}, {52, 1010}, {53, 1011},
                    {54, 1012}, {55, 1008}, {56, 1007}, {57, 1009}, {72, 1163}};
    const uint8_t role = c->actor->role;
    // Roles 54 and 57 skip this because scrRefereeSignalChoice has already written the motion's
    // mirror for them.
    if (role != 54 && role != 57) turnSideFromWant(p);
    for (const auto& s : kSignals)
        if (s.role == role && p->motion) sysMotionBlendTo(p->motion, s.motion, 0.0f, 8);
    // Reached even when the role is not in the table; the motion already running is then the one
    // step 18 plays to its end.
    p->actionStep = 18;
}

// scrRefereeEnd is handed over as the routine for the end of the motion. Step 18 plays with loops,
// step 20 without.
void playSignal(SceneContext* c, bool loops) { playToEnd(c, loops, scrRefereeEnd); }

void restartPlace(SceneContext* c) {
    // Both calls come before the move reset, so step 4 starts toward the new place. Class 1 takes
    // its place from the victim, the rest from taiRefereeChooseSpot.
    if (refFoul.cls == 1) scrRefereeVictimPlace(c);
    else taiRefereeChooseSpot(c->person->index, 1);
    c->actor->role = 255;
    c->person->actionStep = 4;
    scrActorMoveReset(c, 1);
}

}  // namespace

uint32_t scrRefereeTurnChoice(SceneContext* c, int onlyFollowOn) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    uint32_t want = dirTo(p, 0.0f, 0.0f);
    // If he already faces within a quarter turn of the pitch origin, the direction is replaced by
    // one 20480 (112.5 degrees) from his facing, so the turn motions always have a real turn to
    // make.
    if ((mtAngleDiff(p->facing, want) & 0xffff) <= 16384) want = (p->facing + 20480u) & 0xffff;
    // The wanted direction is left as the size of the turn (0..32768), and
    // the side of the turn motion is read from it against the facing.
    p->wantDir = uint16_t(mtAngleDiff(p->facing, want));
    const bool left = ((uint32_t(p->wantDir) - p->facing) & 0xffff) <= 32768;
    // The order matters: a follow-on request is answered before bit 0x200 is looked at, and the
    // random draw is made only for a full turn to the left.
    if (onlyFollowOn) return left ? 132 : 134;
    if (s.joinBits & 0x200) return 117;
    if (!left) return 133;
    return mtRandom(2) == 0 ? 130 : 131;
}

void scrRefereeSignalChoice(SceneContext* c) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    const PersonRecord* o = offenderOf();
    // The signal is given on the move only for class 1 with neither 0x30 flag set and no penalty.
    // In other cases he first goes to the offender.
    if (s.foulClass == 1 && !(s.flags & 0x30) && !scrFoulIsPenalty()) {
        const int r = p->runSpeed >= 2048 ? 0 : p->runSpeed < 0 ? 2 : 1;
        const uint32_t f = p->facing;
        // turned is tested after along, so it covers just 12289 to 20479 and 45057 to 49151; the
        // last branch takes 20480 to 45056.
        const bool along = f <= 12288 || f >= 49152, turned = f < 20480 || f > 45056;
        MotionCtrl* m = p->motion;
        uint8_t role;
        // The offender's side decides which way the signal goes. With an even side, facing 15000
        // and runSpeed 2500, he gets role 57 with mirror 1, and startSignal plays 1009. At
        // runSpeed 1000 it is role 54 with mirror 0 and motion 1012. An odd side swaps the mirror
        // and the two outer branches.
        if ((o->side & 1) == 0) {
            if (along) {
                p->wantDir = 32768;
                role = r == 0 ? 55 : 52;
            } else if (turned) {
                role = r == 0 ? 57 : 54;
                const bool low = f < 20480;
                if (m) m->mirror = r == 0 ? (low ? 1 : 0) : (low ? 0 : 1);
            } else {
                role = r == 0 ? 56 : 53;
            }
        } else {
            if (along) {
                role = r == 0 ? 56 : 53;
            } else if (turned) {
                role = r == 0 ? 57 : 54;
                const bool low = f < 20480;
                if (m) m->mirror = r == 0 ? (low ? 0 : 1) : (low ? 1 : 0);
            } else {
                p->wantDir = 0;
                role = r == 0 ? 55 : 52;
            }
        }
        c->actor->role = role;
        scrRefereeRoleStep(c);
        return;
    }
    p->wantDir = uint16_t(dirTo(p, o->pos[0], o->pos[2]));
    // 4194303 is one less than 2048 squared: from 2048 units on he jogs (step 15), nearer he walks
    // (step 14).
    p->actionStep = distSq(p, o->pos[0], o->pos[2]) > 4194303u ? 15 : 14;
}

void scrRefereeVictimPlace(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* v = victimOf();
    // The sign folds both directions of play into one: s times x is positive in the half of the
    // goal line point at x = 13465 * s, whichever side the victim is on.
    const float s = (v->side & 1) == 0 ? 1.0f : -1.0f;
    const float gx = s * 13465.0f;
    const uint32_t a = dirTo(v, gx, 0.0f);
    const bool rightHalf = ((a - v->facing) & 0xffff) <= 32768;
    float x, z;
    // In that half the place is 1792 from the victim toward the point, then square to that line by
    // 2048, or 1536 beyond x 7705. A victim at x 9000, z 0 on an even side gives x about 10792 and
    // z 1536 to one side, chosen by his facing.
    if (s * v->pos[0] > 0.0f) {
        const float px = v->pos[0] + float(mtCosMul(a, 1792)), pz = v->pos[2] + float(mtNegSinMul(a, 1792));
        const uint32_t b = (a + (rightHalf ? 16384u : 49152u)) & 0xffff;
        const int32_t d = s * v->pos[0] > 7705.0f ? 1536 : 2048;
        x = px + float(mtCosMul(b, d));
        z = pz + float(mtNegSinMul(b, d));
    } else {
        // In the other half the place is 6400 ahead, only 1024 (about 5.6 degrees) off the line to
        // the point, so he is not directly on it.
        const uint32_t b = (a + (rightHalf ? 65536u - 1024u : 1024u)) & 0xffff;
        x = v->pos[0] + float(mtCosMul(b, 6400));
        z = v->pos[2] + float(mtNegSinMul(b, 6400));
    }
    p->targetX = x;
    p->targetZ = z;
    p->wantDir = uint16_t(dirTo(p, x, z));
}

void scrRefereeEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    const int m = motionOf(p);
    if (m == kStandAlt || m == MOTION_STAND) {
        // Too early for the restart: step 16 calls back here once he is idle, so the check repeats
        // until the sequence reaches FOUL_SCENE_2_LOAD.
        if (mtGetSeqState(SEQ_2_STEP) < FOUL_SCENE_2_LOAD) {
            p->actionStep = 16;
            return;
        }
        restartPlace(c);
    } else if (m == kCycle || m == kWalk) {
        if (mtGetSeqState(SEQ_2_STEP) == FOUL_SCENE_1_SETTLE) {
            restartPlace(c);
            return;
        }
        // Not settled yet, so he keeps walking ahead; role 23 becomes 0 and any other becomes 23,
        // which alternates on repeated ends.
        c->actor->role = c->actor->role == 23 ? 0 : 23;
        aheadTarget(p, p->facing);
        p->actionStep = 4;
        scrActorMoveReset(c, 1);
    } else {
        // Any other motion is stopped first; step 16 then returns here when he stands, and the
        // branch for standing decides.
        actStopAndTurn(p->index, p->facing);
        p->actionStep = 16;
    }
}

void scrRefereeProgram(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    switch (p->actionStep) {
    case 0: step0(c); break;
    case 1: step1(c); break;
    case 2: step2(c); break;
    case 3: step3(c); break;
    case 4: step4(c); break;
    case 5: step5(c); break;
    case 6: step6(c); break;
    case 7: step7(c); break;
    case 8: step8(c); break;
    case 9: step9(c); break;
    case 10: step10(c); break;
    case 11: step11(c); break;
    case 12: step12(c); break;
    case 13: scrRefereeSignalChoice(c); break;
    case 14: approach(c, false); break;
    case 15: approach(c, true); break;
    case 16:
        if (actStopToIdle(p->index, 0)) scrRefereeEnd(c);
        break;
    case 17: startSignal(c); break;
    case 18: playSignal(c, true); break;
    // 20 is the step that follows the turn, where the signal plays without loops.
    case 19: standingTurn(c, 20); break;
    case 20: playSignal(c, false); break;
    default: break;
    }
    // Done after each step, unknown ones included, so attention set during a handler does not
    // outlast the call.
    mtPersonSetAttention(p->index, 0);
}
