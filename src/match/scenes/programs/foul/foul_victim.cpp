/*
 * Runs a fouled or injured player through a state machine held in his actionStep: the dispatcher
 * at the end runs one step function per call, and that function decides when the step moves on.
 * The fall is waited out, a reaction kind is chosen, and the kind becomes an actor role, which
 * selects the next step and its motion. Protesting, lying and turning each use one step to start a
 * motion and a later one to play it. Treatment at the touch line enters the same machine at step
 * 5. The reaction kind, the incident and the foul scene state are globals, not per player.
 */
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/core/reads.h"

#include <algorithm>

#include "match/actions/fall/downcalls.h"
#include "match/camera/records/clock.h"
#include "match/camera/tactics/substitutions.h"
#include "match/camera/records/records.h"
#include "match/control/control.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/down_scene.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/injuryrestart.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include <cstdint>
#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/referee.h"  // taiRefereeChooseSpot
#include "net/transport/matchevents.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/object.h"

// One value for the whole match, not one per player. 0 leads to a protest or to getting up, 1 to 5
// to the lying roles, 6 to getting up from a fall motion and 7 to a fall that is held on the
// ground.
uint8_t VictimReaction;

namespace {

using namespace foul;

constexpr MotionId kBenchMotion = 1334, kCycle = 908, kWalk = 1166, kStandAlt = 1161;
constexpr uint32_t kFarFromBall = 6553600;  // 2560 units, squared

PersonRecord* refereeOf() { return &mtPersons[0]; }
PersonRecord* offenderOf() { return &mtPersons[scrScenePersonIndex(SetPieceKicker)]; }
int situation() { return mtGetSeqState(SEQ_1_SITUATION); }
int situationStep() { return mtGetSeqState(SEQ_2_STEP); }

bool occurred() { return taiIncidentA.active != 0; }
bool armed() { return taiIncidentA.savedActive != 0; }
// The incident's person only counts while the incident is active, so the flag is tested before the
// index.
bool isInjured(const PersonRecord* p) { return occurred() && scrScenePersonIndex(taiIncidentA.person) == p->index; }

void start(PersonRecord* p, int id, float frame = 0.0f) {
    if (p->motion) sysMotionStartAtFrame(p->motion, id, frame);
}
void blend(PersonRecord* p, int id, float frame = 0.0f) {
    if (p->motion) sysMotionBlendTo(p->motion, id, frame, 8);
}

// Draws the peers must agree on come from the shared source online.
int32_t sharedDraw(int32_t n) { return netIsActive() ? int32_t(netSyncRandom(uint32_t(n))) : mtRandom(n); }

// The role must be stored first, because scrVictimNextStep reads it back to pick the step. A role
// outside its ranges leaves the step as it was.
void setRole(SceneContext* c, uint8_t role) {
    c->actor->role = role;
    scrVictimNextStep(c);
}

void turnAway(SceneContext* c, bool local) {
    PersonRecord* p = c->person;
    const int32_t d = local ? mtRandom(2) : sharedDraw(2);
    // Half a turn is 32768, and the cast wraps the result: facing 40000 gives 7232, facing 10000
    // gives 42768.
    p->wantDir = uint16_t(p->facing - 32768);
    p->moveDir = p->facing;
    setRole(c, d == 0 ? 44 : 45);
}

// Toward the referee when he is behind or ahead; else the turn-away.
void refereeRule(SceneContext* c, bool localTurnAway) {
    PersonRecord* p = c->person;
    const uint32_t a = dirTo(p, refereeOf());
    const uint32_t d = mtAngleDiff(p->facing, a) & 0xffff;
    // A full turn is 65536, so 24576 is 135 degrees and 8192 is 45. A difference of 30000 gives
    // role 42, 5000 gives role 43, and 16384, with the referee at his side, gives the turn-away.
    if (d >= 24576) {
        p->wantDir = uint16_t(a);
        p->moveDir = p->facing;
        setRole(c, 42);
    } else if (d <= 8192) {
        setRole(c, 43);
    } else {
        turnAway(c, localTurnAway);
    }
}

bool fallMotion(int m) { return m == 383 || m == 388 || m == 595 || m == 596; }

// Leaves the scene state through the action state that suits the motion he is in, so that the
// getting up carries on from the pose on screen. The lying motions 670 and 901 go through
// actDownWaitEnd instead of a direct state change.
void getUpByMotion(PersonRecord* p) {
    const int idx = p->index;
    switch (motionOf(p)) {
    case 596: mtSetActionState(p, ACT_20_STAGGER, 32); break;
    case 383: mtSetActionState(p, ACT_16_KNOCKED_DOWN, 99); break;
    case 388:
    case 595:
        mtSetActionState(p, ACT_17_DOWN_GET_UP, 35);
        actDownGetUpCheck(idx);
        break;
    case 670:
    case 901: actDownWaitEnd(idx); break;
    default: mtSetActionState(p, ACT_17_DOWN_GET_UP, 0); break;
    }
}

// Step 0 decides whether he stays in the scene. Paths that set a step or a role return early;
// whatever falls through to the end gets up at once.
void scrVictimStart(SceneContext* c) {
    PersonRecord* p = c->person;
    const bool down = scrVictimIsDown(p) != 0;
    const int m = motionOf(p);
    if (refFoul.delay == REF_NO_FOUL && situation() == SIT_1_OPEN_PLAY) {
        // The two long lying motions count as down at any frame. With an active incident he goes
        // on to the wait and the choice; without one he may still react to the referee.
        if (down && (m == 670 || m == 901)) {
            if (occurred()) {
                p->actionStep = 1;
                return;
            }
            // Only a player outside the attacking half and at least 2560 units from the ball may
            // stop to face the referee in open play. With the referee at his side, between 45 and
            // 135 degrees, neither role fits and he gets up.
            if (!taiInAttackingHalf(p->index) && mtBall->touchKind != 4 && p->formationPos != 1 &&
                p->distSqToBall >= kFarFromBall) {
                const uint32_t a = dirTo(p, refereeOf());
                const uint32_t d = mtAngleDiff(p->facing, a) & 0xffff;
                if (d >= 24576) {
                    p->wantDir = uint16_t(a);
                    p->moveDir = p->facing;
                    setRole(c, 42);
                    return;
                }
                if (d <= 8192) {
                    setRole(c, 43);
                    return;
                }
            }
        } else if (down && occurred()) {
            p->actionStep = 1;
            return;
        }
    } else if (down && (situation() == SIT_6_FOUL_WHISTLE || situation() == SIT_30_PLAYER_DOWN_SCENE)) {
        p->actionStep = 1;
        return;
    }
    scrVictimGetUp(c);
}

// Step 1 lets the fall reach a frame from which the next motion can take over. scrVictimIsDown
// admits each of these falls only before its last accepted frame here (below 22 for 388, 14 for
// 595, 30 for 596), so a player sent here from step 0 still has that frame ahead.
void scrVictimWaitFall(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const int f = frameOf(p);
    bool next;
    switch (motionOf(p)) {
    case 388: next = f == 24; break;
    case 595: next = f > 10 && f < 16; break;
    case 596: next = f > 28 && f < 32; break;
    default: next = true; break;  // 383 and any other motion
    }
    if (next) p->actionStep = 2;
}

// The injured roles: in open play the treatment starts and the caption shows.
void injuredRole(SceneContext* c, uint8_t role) {
    PersonRecord* p = c->person;
    if (situation() == SIT_1_OPEN_PLAY) {
        *mtSquadTreatmentFlag(mtPersonSquad(p)) = 1;
        mtHudRequest20Set(6);
        mtHudRequest20Mark();
        if (netIsActive()) netSendMatchEvent(11);
    }
    setRole(c, role);
}

// Step 2 turns the reaction kind into a role. Kinds 1 to 5 and 7 lie down, 6 gets up, and 0 looks
// at the situation, the penalty, the offender's motion and the foul class in that order.
void scrVictimChoose(SceneContext* c) {
    PersonRecord* p = c->person;
    scrVictimReactionKind(c);
    int k = VictimReaction;
    // Only the fouled person may use the injury kinds. Anyone else is reduced to getting up (6) or
    // the plain reaction (0), and the global is cleared so that his kind is not taken for the
    // fouled person's.
    if (p->index != scrScenePersonIndex(FouledPerson)) {
        k = (VictimReaction == 6 || VictimReaction == 7) ? 6 : 0;
        VictimReaction = 0;
    }
    const int m = motionOf(p);
    switch (k) {
    case 0:
        if (situation() == SIT_1_OPEN_PLAY) {
            actDownWaitEnd(p->index);
            scrVictimNextStep(c);
        } else if (scrFoulIsPenalty() && (m == 901 || m == 670)) {
            if (scrGetContext(SetPieceKicker)->actor->role == 39) {
                setRole(c, 47);
            } else if (sharedDraw(10) < 8) {
                p->wantDir = uint16_t(dirTo(p, 0.0f, p->pos[2]));
                setRole(c, 46);
            } else {
                refereeRule(c, false);
            }
        } else if ((FoulSceneState.flags & 0x10) && (m == 901 || m == 670) && motionOf(offenderOf()) == 1038) {
            p->wantDir = uint16_t(dirTo(p, offenderOf()));
            setRole(c, 20);
        } else {
            const uint16_t cls = FoulSceneState.foulClass;
            // The class test comes before the draw, so a shared number is used up only when the
            // class matches. Online, peers must make the same draws in the same order, so
            // reordering these conditions would shift every later shared draw. Draws 0 to 60 pass
            // for class 3 and 0 to 80 for class 4.
            if ((cls == 3 && sharedDraw(100) <= 60) || (cls == 4 && sharedDraw(100) < 81)) {
                refereeRule(c, false);
                break;
            }
            switch (sharedDraw(5)) {
            case 0: setRole(c, 71); break;
            case 1: setRole(c, 70); break;
            case 2: setRole(c, 69); break;
            case 3: refereeRule(c, true); break;
            default: turnAway(c, false); break;
            }
        }
        break;
    case 1: injuredRole(c, 62); break;
    case 2: injuredRole(c, 67); break;
    case 3: injuredRole(c, 66); break;
    case 4: injuredRole(c, 63); break;
    case 5: injuredRole(c, 64); break;
    // Kind 7 means he is still in a fall motion, so the role follows the fall: 60 for 388 and 595,
    // 68 for 383, 61 for the remaining one, 596.
    case 7: injuredRole(c, (m == 388 || m == 595) ? 60 : m == 383 ? 68 : 61); break;
    case 6:
    default:
        VictimReaction = 0;
        if (m == 383) mtSetActionState(p, ACT_16_KNOCKED_DOWN, 99);
        else if (m == 596) mtSetActionState(p, ACT_20_STAGGER, 32);
        else {
            mtSetActionState(p, ACT_17_DOWN_GET_UP, 35);
            actDownGetUpCheck(p->index);
        }
        break;
    }
}

// Step 5 counts down the treatment and then decides whether he comes back. The timer is in seconds
// and waitCount holds the frames left in the current second.
void scrVictimTreated(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* mc = p->motion;
    scrMotionAdvance(c);
    if (mc) {
        sysMotionKeepInLoop(mc);
        // While time remains the waiting motion is restarted at frame 40, so only its first part
        // repeats. Once the timer is zero it may run on.
        if (scrSceneTimer(p) > 0 && frameOf(p) >= 40) sysMotionStartAtFrame(mc, mc->motionId, 0.0f);
    }
    // Treatment time passes in open play only; stoppages freeze both counters. At a rate of 60
    // frames, the timer drops by one after 60 open play calls.
    if (situation() == SIT_1_OPEN_PLAY && scrSceneTimer(p) > 0) {
        if (p->waitCount > 0) p->waitCount--;
        if (p->waitCount == 0) {
            p->waitCount = uint16_t(scrFramesPerSecond());
            scrSceneTimer(p)--;
        }
    }
    if (scrSceneTimer(p) != 0) return;
    SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return;
    const int remaining = taiGetInjuryClass(sq, 1);
    const bool ownSide = (p->team & 1) == 0;
    if (remaining < 2) {
        // A nonzero answer from the send leaves everything unchanged. The timer stays at zero, so
        // the next call tries again, and the squad record is altered only once the event has been
        // accepted.
        if (netIsActive() && netSendMatchEvent(ownSide ? 7 : 9) != 0) return;
        sq->usable = 1;
        sq->unavailable = 0;
        p->actionStep = 8;
        ReturningPerson = p->index;
        mtHudRequest20Set(remaining == 0 ? 5 : 1);
    } else {
        // The same retry applies here. This branch takes injury class 2 and above: he becomes
        // unusable and goes to step 7 instead of step 8.
        if (netIsActive() && netSendMatchEvent(ownSide ? 6 : 8) != 0) return;
        sq->usable = 0;
        sq->unavailable = 0;
        p->actionStep = 7;
        ReturningPerson = p->index;
        taiLeaveIfLongAbsenceP(p->index);
        mtHudRequest20Set(2);
    }
}

// Step 7 has no exit of its own. Frames 0 to 40 repeat, and the first pass through frame 40 frees
// ReturningPerson, where 255 means nobody. The comparison keeps him from clearing another player's
// entry.
void scrVictimLeaves(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (frameOf(p) < 40 || !p->motion) return;
    if (ReturningPerson == p->index) ReturningPerson = 255;
    p->motion->frame = 0.0f;
}

// Step 8 waits for the motion to end before he is handed back to normal play, and records the
// minute of his return in the squad data.
void scrVictimReturns(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!mtMotionEnded(p)) return;
    p->behaviour = BEH_0_NONE;
    if (ReturningPerson == p->index) ReturningPerson = 255;
    mtSetActionState(p, ACT_0_STAND, 0);
    *mtSquadReturnMinute(mtPersonSquad(p)) = uint8_t(recGetMatchMinute());
}

// Step 9 starts the motion of a standing role. The table holds exactly the roles that
// scrVictimNextStep sends here, so a new role has to be added in both places.
void scrVictimRoleMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    static constexpr struct {
        uint8_t role;
        uint16_t motion;
    } kRoles[] = {{20, 1037}, {42, 1142}, {43, 1145}, {44, 1146}, {45, 1147}, {46, 1193},
                  {47, 1173}, {65, 1102}, {69, 1105}, {70, 676},  {71, 677}};
    turnSideFromWant(p);
    for (const auto& r : kRoles) {
        if (r.role != c->actor->role) continue;
        start(p, r.motion);
        if (r.role >= 69) p->runSpeed = 0;
        break;
    }
    p->actionStep = 10;
}

// Step 10 plays the standing reactions. Motions 1037 and 1173 have their own rules; the rest may
// repeat a section before they finish.
void scrVictimReact(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* mc = p->motion;
    playKeepingSpeed(c);
    if (!mc) return;
    const int m = mc->motionId;
    if (m == 1037) {
        if (sysMotionEnded(mc)) {
            scrMotionFinishToStand(c);
            scrVictimEnd(c);
        }
        return;
    }
    if (m == 1173) {
        const PersonRecord* o = offenderOf();
        // Squared distance again: 65536 is 256 units. The modulo keeps the index inside the
        // distance array.
        const bool far = p->distTo[o->index % MT_PERSONS] > 65536u;
        const int f = frameOf(p);
        // While the offender is farther than 256 units, frames 68 to 136 repeat. When he comes
        // near, the motion plays on past 138, or jumps from 68 straight to 136, for example at
        // frame 68 just after a loop back. After that it cannot loop again.
        if (far && f < 138) {
            if (f >= 136) mc->frame = 68.0f;
        } else if (f == 68) {
            mc->frame = 136.0f;
        }
        if (sysMotionEnded(mc)) mc->frame = 308.0f;  // it holds
        return;
    }
    // waitCount is the number of times the section repeats, and 255 repeats it without counting
    // down.
    if (p->waitCount > 0 && frameOf(p) >= sysMotionSectionEnd(m)) {
        mc->frame = float(sysMotionSectionStart(m));
        if (p->waitCount != 255) p->waitCount--;
    }
    if (situation() == SIT_1_OPEN_PLAY && sysMotionBankPtr) mc->speed = 1.5f * sysMotionBankPtr->baseFrameStep;
    if (sysMotionEnded(mc)) {
        // The order matters: scrVictimEnd looks at the motion he is in after the finish and
        // compares his facing with the wantDir that scrVictimWalkOffDirection has just set.
        scrMotionFinishToStand(c);
        scrVictimWalkOffDirection(c);
        scrVictimEnd(c);
    }
}

// Step 11 blends from the current pose into the lying motion of the role. Roles 62 to 64, 66 and
// 67 take the mirror setting from the injury scene, so that the same side is shown as hurt.
void scrVictimLieDown(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* mc = p->motion;
    p->waitCount = 255;
    const uint8_t role = c->actor->role;
    if (mc) {
        const bool marked = role == 62 || role == 63 || role == 64 || role == 66 || role == 67;
        if (marked) mc->mirror = InjurySceneWork.markByte;
        switch (role) {
        case 60: {
            // The held motion 1065 is entered at a frame that matches the fall: 8 from motion 388,
            // otherwise ten frames behind the current one and never below zero. Frame 14 gives 4,
            // frame 6 gives 0.
            const float from = mc->motionId == 388 ? 8.0f : float(int(mc->frame - 10.0f));
            sysMotionBlendTo(mc, 1065, from > 0.0f ? from : 0.0f, 8);
            break;
        }
        case 61: blend(p, 1066); break;
        case 62:
        case 66:
        case 67: blend(p, 1100); break;
        case 63: blend(p, 1101); break;
        case 64: blend(p, 1103); break;
        case 68: blend(p, 1162); break;
        default: break;
        }
        // The held falls: the pose stays where it is.
        if (role == 60 || role == 61) mc->speed = 0.0f;
    }
    p->actionStep = 12;
}

// Situation and step tests of the lying player.
bool inCutScene() {
    // The situation alone is not enough; its step must also have reached the staging or set-up
    // value, so a scene that is still being prepared does not change his motion.
    const int s = situation(), t = situationStep();
    return (s == SIT_6_FOUL_WHISTLE && t >= FOUL_SCENE_3_STAGE) || (s == SIT_16_INJURY_SCENE && t >= INJURY_2_SET_UP) ||
           (s == SIT_32_FOULED_PLAYER_SCENE && t >= DOWN_FOUL_2_STAGE) || (s == SIT_30_PLAYER_DOWN_SCENE && t >= DOWN_3_STAGE);
}
bool inInjuryScene() { return situation() == SIT_16_INJURY_SCENE && situationStep() >= INJURY_2_SET_UP; }
bool inFoulCutScene() { return situation() == SIT_6_FOUL_WHISTLE && situationStep() >= FOUL_SCENE_3_STAGE; }

// The injury scene's alias for the loaded file: the order is files 74, 75, 80, 81.
int injuryAlias(const int (&ids)[4]) {
    // The columns of the alias tables follow this order, so file 80 with kAlias1100 gives 1456.
    // For any other file the answer is -1, and startAlias then leaves the current motion running.
    switch (FoulSceneState.motionFile) {
    case 74: return ids[0];
    case 75: return ids[1];
    case 80: return ids[2];
    case 81: return ids[3];
    default: return -1;
    }
}
constexpr int kAlias1100[4] = {1446, 1443, 1456, 1435};
constexpr int kAlias1101[4] = {1445, 1442, 1455, 1434};

void startAlias(PersonRecord* p, const int (&ids)[4]) {
    const int id = injuryAlias(ids);
    if (id >= 0) start(p, id);
}

// After the held fall (1065, 1066, 1162): the lying motion of the absence.
void heldFallToLying(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* mc = p->motion;
    // The speed is zero between calls, which holds the pose. It is restored just long enough to
    // move one step and then cleared again.
    if (sysMotionBankPtr) mc->speed = sysMotionBankPtr->baseFrameStep;
    scrMotionAdvance(c);
    sysMotionStep(mc);
    mc->speed = 0.0f;
    const bool done = sysMotionEnded(mc);
    // He stays in the held fall until it ends or a cut-scene needs him, whichever comes first.
    if (!done && !inCutScene()) return;
    const SquadParamRecord* sq = mtPersonSquad(p);
    // Kind 7 hid the real injury behind the fall, so the reaction and role are worked out here
    // from the absence record. The pairs match those in scrVictimChoose: 1 with 62, 2 with 67, 3
    // with 66, 4 with 63, 5 with 64.
    const AbsenceRecord& a = mtAbsenceOf(sq)->absence;
    auto lie = [&](uint8_t reaction, uint8_t role, int id, bool blendWhenEnded) {
        VictimReaction = reaction;
        c->actor->role = role;
        if (!blendWhenEnded) {
            // A finished fall continues by its own chain, while one cut short by a scene has to be
            // started at the given motion.
            if (done) sysMotionChainNext(mc);
            else start(p, id);
        } else if (done) {
            blend(p, id);
        } else {
            start(p, id);
        }
    };
    switch (a.kind) {
    case 2: lie(2, 67, 1150, false); break;
    case 3: lie(3, 66, 1150, false); break;
    case 4:
        if (a.category == 5) lie(4, 63, 1156, true);
        else lie(3, 66, 1150, false);
        break;
    case 5: lie(5, 64, 1154, true); break;
    default: lie(1, 62, 1150, false); break;
    }
}

// Step 12 picks the next motion from the current one. 1100, 1101 and 1103 lead to 1149, 1155 and
// 1153 when they end, and 1150, 1156 and 1154 are the loops in which he rests. A foul cut-scene
// starts the loop directly, and the injury scene swaps families 1100 and 1101 for an alias of the
// loaded file. Once an alias plays, no case matches and it is only advanced.
void scrVictimLying(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* mc = p->motion;
    if (!mc) return;
    const int m = mc->motionId;
    if (m == 1065 || m == 1066 || m == 1162) {
        heldFallToLying(c);
        return;
    }
    scrMotionAdvance(c);
    const bool done = sysMotionEnded(mc);
    switch (m) {
    case 1100:
        if (inInjuryScene()) startAlias(p, kAlias1100);
        else if (inFoulCutScene()) start(p, 1150);
        else if (done) start(p, 1149);
        break;
    case 1101:
        if (inInjuryScene()) startAlias(p, kAlias1101);
        else if (inFoulCutScene()) start(p, 1156);
        else if (done) start(p, 1155);
        break;
    case 1103:
        if (inCutScene()) start(p, 1154);
        else if (done) start(p, 1153);
        break;
    case 1149:
        if (inInjuryScene()) startAlias(p, kAlias1100);
        else if (done || inFoulCutScene()) sysMotionChainNext(mc);
        break;
    case 1150:
        if (inInjuryScene()) startAlias(p, kAlias1100);
        else sysMotionKeepInLoop(mc);
        break;
    case 1153:
        if (done || inCutScene()) sysMotionChainNext(mc);
        break;
    case 1154: sysMotionKeepInLoop(mc); break;
    case 1155:
        if (inInjuryScene()) startAlias(p, kAlias1101);
        else if (done || inFoulCutScene()) sysMotionChainNext(mc);
        break;
    case 1156:
        if (inInjuryScene()) startAlias(p, kAlias1101);
        else sysMotionKeepInLoop(mc);
        break;
    default: break;
    }
}

// Step 13 starts the turn toward wantDir, with one of two motions per role depending on whether he
// already faces nearly that way.
void scrVictimTurnMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    const bool near = scrFacingNearWant(c) != 0;
    turnSideFromWant(p);
    if (c->actor->role == 50) start(p, near ? 1118 : 1120);
    else if (c->actor->role == 51) start(p, near ? 1119 : 1121);
    p->actionStep = 14;
}

void scrVictimTurnEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    playKeepingSpeed(c);
    if (!mtMotionEnded(p)) return;
    // The leaving direction is taken afresh when the turn ends, and the near test must follow it
    // because it compares against the new wantDir.
    p->wantDir = uint16_t(scrFoulLeaveDirection(c));
    const bool near = scrFacingNearWant(c) != 0;
    switch (motionOf(p)) {
    case 1039: blend(p, near ? 1041 : 1040); break;
    case 1048: blend(p, near ? 1130 : 1131); break;
    case 1070: blend(p, near ? 1073 : 1072); break;
    default: break;
    }
    p->actionStep = 15;
}

void victimFinish(SceneContext* c) {
    scrMotionAdvance(c);
    if (!mtMotionEnded(c->person)) return;
    scrMotionFinishToStand(c);
    scrVictimEnd(c);
}

// In these situations, open play among them, the scene has no further claim on the player and he
// is put back in the stand state.
bool restartSituation(int s) { return (s >= 1 && s <= 4) || s == 9; }

// Walks to the target; a restart situation hands him back to the match.
void scrVictimWalkOff(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (restartSituation(situation())) mtSetActionState(p, ACT_0_STAND, 0);
}

}  // namespace

uint8_t& scrSceneTimer(PersonRecord* p) { return p->sceneTimer; }
// The ball-contact block is the contact tests' touch mode: 255 keeps a person
// the scene holds out of play, 3 marks him as after a tackle.
uint8_t& scrTouchBlock(PersonRecord* p) { return p->touchMode; }

// Answers 1 while he can still be treated as on the ground. The frame limits are the points up to
// which a fall counts; motion 383 is not listed and so never counts as down.
int scrVictimIsDown(const PersonRecord* p) {
    const int f = frameOf(p);
    switch (motionOf(p)) {
    case 670:
    case 901: return 1;
    case 595: return f < 14;
    case 388: return f < 22;
    case 596: return f < 30;
    default: return 0;
    }
}

void scrVictimReactionKind(SceneContext* c) {
    PersonRecord* p = c->person;
    const int m = motionOf(p);
    FoulSceneStateRecord& s = FoulSceneState;
    // With no active incident and no injury class 1 there is nothing to treat: a fall motion gives
    // 6, everything else 0.
    if (!occurred() && s.injuryClass != 1) {
        VictimReaction = fallMotion(m) ? 6 : 0;
        return;
    }
    SquadParamRecord* sq = mtPersonSquad(p);
    uint8_t* treatment = mtSquadTreatmentFlag(sq);
    uint8_t v;
    // No squad record, or injury class 0: the kind can only be 0 or 1. A treatment flag already
    // set also closes the incident, so that it is not handled a second time.
    if (!sq || taiGetInjuryClass(sq, 1) == 0) {
        if (occurred() && !armed() && !*treatment) v = 1;
        else if (situation() == SIT_1_OPEN_PLAY) v = 0;
        else v = s.injuryClass == 1 ? 1 : 0;
        if (*treatment) {
            taiIncidentA.savedActive = 0;
            taiIncidentA.active = 0;
        }
    } else {
        const AbsenceRecord& a = mtAbsenceOf(sq)->absence;
        switch (a.kind) {
        case 2: v = 2; break;
        case 3: v = 3; break;
        case 4: v = a.category == 5 ? 4 : 3; break;
        case 5: v = 5; break;
        default: v = 1; break;
        }
    }
    // A fall still in progress replaces the specific kind with 7, or with 6 when there is no
    // injury. heldFallToLying recovers the specific kind later.
    if (fallMotion(m)) v = v ? 7 : 6;
    VictimReaction = v;
}

// Maps the role to the step that starts its motion: 9 for standing reactions, 13 for turns, 11 for
// lying.
void scrVictimNextStep(SceneContext* c) {
    const uint8_t r = c->actor->role;
    if (r == 20 || (r >= 42 && r <= 47) || r == 65 || (r >= 69 && r <= 71)) c->person->actionStep = 9;
    else if (r == 50 || r == 51) c->person->actionStep = 13;
    else if ((r >= 60 && r <= 64) || (r >= 66 && r <= 68)) c->person->actionStep = 11;
}

void scrVictimGetUp(SceneContext* c) {
    PersonRecord* p = c->person;
    // The injury has to be stored and applied before the flags are cleared, since isInjured
    // depends on them, and before getUpByMotion moves him to another action state.
    if (isInjured(p)) {
        taiStoreInjury(p->index);
        taiStoreInjuryExtra(p->index);
        taiApplyInjury(p->index);
        taiIncidentA.savedActive = 0;
        taiIncidentA.active = 0;
        FoulSceneState.injuryClass = 0;
    }
    getUpByMotion(p);
}

void scrVictimEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    if (restartSituation(situation())) {
        mtSetActionState(p, ACT_0_STAND, 0);
        return;
    }
    const int m = motionOf(p);
    // Standing, he turns before leaving. Within 45 degrees of wantDir it is always role 50; beyond
    // that role 65 is chosen half the time, whose motion comes back here when it ends.
    if (m == kStandAlt || m == MOTION_STAND) {
        if ((mtAngleDiff(p->facing, p->wantDir) & 0xffff) <= 8192) setRole(c, 50);
        else setRole(c, mtRandom(2) == 0 ? 65 : 50);
    } else if (m == kCycle || m == kWalk) {
        // Already moving, he walks straight on to a point 2048 units ahead. Facing 0 from x 1000
        // gives a target of x 3048 with z unchanged.
        p->wantDir = p->facing;
        p->targetX = p->pos[0] + float(mtCosMul(p->facing, 2048));
        p->targetZ = p->pos[2] + float(mtNegSinMul(p->facing, 2048));
        scrActorMoveReset(c, 1);
        p->actionStep = 3;
    }
}

// The answer is inverted: 0 means the lines cross near the referee and offender, 1 means the way
// is clear. Both lines are endless, so a crossing behind the person counts too.
int scrVictimCrossesReferee(const SceneContext* c) {
    const PersonRecord* p = c->person;
    const PersonRecord* r = refereeOf();
    const PersonRecord* o = offenderOf();
    // Line 1: the person along his facing; line 2: referee to offender.
    const double px = p->pos[0], pz = p->pos[2];
    const double dx = mtCosMul(p->facing, 1), dz = mtNegSinMul(p->facing, 1);
    const double ex = double(o->pos[0]) - r->pos[0], ez = double(o->pos[2]) - r->pos[2];
    const double den = dx * ez - dz * ex;
    // This also covers the referee and offender standing on the same spot, where the second line
    // has no direction.
    if (den == 0.0) return 1;  // parallel
    const double t = ((double(r->pos[0]) - px) * ez - (double(r->pos[2]) - pz) * ex) / den;
    const double ix = px + t * dx, iz = pz + t * dz;
    // The crossing must lie in the box spanned by the two, grown by 384 units on each side. From
    // (0, 0) with facing 0, referee at (1000, -500) and offender at (1000, 500), the lines meet at
    // (1000, 0), which is inside, so the answer is 0.
    const double x0 = std::min(r->pos[0], o->pos[0]) - 384.0, x1 = std::max(r->pos[0], o->pos[0]) + 384.0;
    const double z0 = std::min(r->pos[2], o->pos[2]) - 384.0, z1 = std::max(r->pos[2], o->pos[2]) + 384.0;
    return ix >= x0 && ix <= x1 && iz >= z0 && iz <= z1 ? 0 : 1;
}

void scrVictimWalkOffDirection(SceneContext* c) {
    PersonRecord* p = c->person;
    scrFoulPickPlace(c);
    int32_t d = int32_t(dirTo(p, p->targetX, p->targetZ));
    if (scrVictimCrossesReferee(c) == 0) {
        const int32_t a = int32_t(dirTo(p, offenderOf())), b = int32_t(dirTo(p, refereeOf()));
        const int32_t lo = std::min(a, b), hi = std::max(a, b);
        // Steers a quarter turn outside the span between offender and referee. With directions
        // 10000 and 20000, a wish of 15000 becomes 36384 and one of 5000 becomes -6384. The value
        // is left unwrapped here; scrVictimEdgeTurn masks it, so -6384 ends as 59152.
        d = (lo < d && d < hi) ? hi + 16384 : lo - 16384;
    }
    p->wantDir = scrVictimEdgeTurn(p->pos[0], p->pos[2], d);
}

uint16_t scrVictimEdgeTurn(float x, float z, int32_t d) {
    // The z limit lies 1280 units inside the touch line, which is at 8729 by the bench placement
    // below. Away from all four edges the direction is only masked to 16 bits.
    const bool east = x >= 12185.0f, west = x <= -12185.0f, top = z >= 7449.0f, bottom = z <= -7449.0f;
    // Each edge test replaces an outward direction with the one straight infield, and later tests
    // see the changed value. The corner tests must therefore come last.
    if (east && (d <= 16384 || d >= 49152)) d = 32768;
    if (west && d >= 16384 && d <= 49152) d = 0;
    if (top && d >= 32768 && d <= 65536) d = 16384;
    if (bottom && d >= 0 && d <= 32768) d = 49152;
    // In a corner only the quarter between the two infield directions is kept; others become its
    // diagonal. At east and top, d = 0 turns to 32768, then to 16384, and leaves as 24576.
    if (east && top && (d <= 16384 || d >= 32768)) return 24576;
    if (east && bottom && (d <= 32768 || d >= 49152)) return 40960;
    if (west && top && d >= 16384) return 8192;
    if (west && bottom && d <= 49152) return 57344;
    return uint16_t(uint32_t(d) & 0xffff);
}

uint8_t scrTreatmentSeconds(const PersonRecord* p) {
    const int o = MatchTimeOption > 5 ? 1 : MatchTimeOption;
    const SquadParamRecord* sq = mtPersonSquad(p);
    int cls = sq ? taiGetInjuryClassFull(sq) : 0;
    if (cls < 0) cls = 0;
    if (cls > 2) cls = 2;
    // Time option 2 with injury class 1 gives 5 * 3 * 2 = 30 seconds. The clamps bound the result
    // at 5 * 6 * 3 = 90, which fits the byte.
    return uint8_t(5 * (o + 1) * (cls + 1));
}

void scrPlaceInjuredAtTouchline() {
    auto atBench = [](PersonRecord* q) {
        q->pos[2] = 9241.0f;  // 512 beyond the touch line
        q->pos[0] = (q->team & 1) == 0 ? -4488.333f : 4488.333f;
    };
    PersonRecord* p = &mtPersons[scrScenePersonIndex(FouledPerson)];
    // Without a serious injury only the unavailable players are set beside the line. The loop
    // starts at 1 because person 0 is the referee.
    if (!InjurySceneWork.serious) {
        for (int i = 1; i <= 22; i++) {
            PersonRecord* q = &mtPersons[i];
            const SquadParamRecord* sq = mtPersonSquad(q);
            if (!sq || !sq->unavailable) continue;
            start(q, kBenchMotion);
            atBench(q);
        }
        return;
    }
    mtAddLossTime(5);
    SquadParamRecord* sq = mtPersonSquad(p);
    taiAbsenceSetHealed(sq, 0);
    start(p, kBenchMotion);
    if (p->motion) p->motion->active = 1;
    // A full second is loaded so that the first treatment second lasts as long as the others.
    p->waitCount = uint16_t(scrFramesPerSecond());
    scrTouchBlock(p) = 255;
    atBench(p);
    // 16384 points toward negative z, so from beyond the line he looks at the pitch.
    p->facing = 16384;
    scrSceneTimer(p) = scrTreatmentSeconds(p);
    if (sq) {
        const AbsenceRecord& a = mtAbsenceOf(sq)->absence;
        if (a.kind == 2 || (a.kind == 4 && a.category == 5)) {
            subNoteInjury(p->index, InjurySceneWork.markByte == 0 ? 1 : 2);
            subApplyInjuryMarks(p->index, recGetMatchTick(mtPeriod, mtRemainingTicks));
            if (p->motion) objSetupAndUpdate(mtMotionCtrlObject(p->motion));
        }
    }
    // Step 5 enters the state machine directly at the treatment, skipping the fall and the choice
    // of reaction.
    mtSetActionState(p, ACT_70_FOULED_PLAYER, 5);
    // Clearing the flag makes the placement happen once; a further call takes the branch for
    // unavailable players.
    InjurySceneWork.serious = 0;
}

// Runs one step per call, so a step set by one function takes effect on the next call. The usual
// paths are 0, 1, 2 and then 9 to 10, 11 to 12 or 13 to 15, with 3 for walking off. Step 5 leads
// to 7 or 8. Steps 4 and 6 only advance the motion, and values above 15 do nothing.
void scrVictimProgram(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    switch (p->actionStep) {
    case 0: scrVictimStart(c); break;
    case 1: scrVictimWaitFall(c); break;
    case 2: scrVictimChoose(c); break;
    case 3: scrVictimWalkOff(c); break;
    case 4:
    case 6: scrMotionAdvance(c); break;
    case 5: scrVictimTreated(c); break;
    case 7: scrVictimLeaves(c); break;
    case 8: scrVictimReturns(c); break;
    case 9: scrVictimRoleMotion(c); break;
    case 10: scrVictimReact(c); break;
    case 11: scrVictimLieDown(c); break;
    case 12: scrVictimLying(c); break;
    case 13: scrVictimTurnMotion(c); break;
    case 14: scrVictimTurnEnd(c); break;
    case 15: victimFinish(c); break;
    default: break;
    }
}
