/*
 * Drives the offender through a foul stoppage, one call of scrOffenderState per step, with
 * actionStep as the state and the actor's role naming the reaction. scrOffenderChoose picks a
 * first role, scrOffenderRoleStep maps the role to the step that starts its motion, and
 * scrOffenderAfterMotion picks what follows when it ends. That is either another role or a walk in
 * step 4, which returns to the role at its cue. Separate steps play the cut-scene parts and read
 * kind and joinBits from FoulSceneState. Unless a branch leaves early, a guard against running
 * into the edge and the attention setting follow each step.
 */
#include "match/scenes/programs/foul/foul_offender.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/turn/stopping.h"
#include "match/camera/records/records.h"
#include "match/control/motion/walk.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/waitreaction.h"
#include <cstdint>
#include "match/teamai/halves.h"  // taiInAttackingHalf
#include "match/teamai/injury.h"  // taiStoreInjury, taiStoreInjuryExtra, taiApplyInjury
#include "match/teamai/absence.h"  // taiLeaveIfLongAbsenceP, taiAbsenceSetHealed
#include "match/teamai/referee.h"  // taiRefereeChooseSpot
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"
#include "match/teamai/gotoball.h"
#include "match/teamai/playtests.h"

using namespace foul;

namespace {

constexpr MotionId kWalk = 1166, kWalkB = 1167, kCycle = 908, kStandAlt = 1161, kEdgeTurn = 1019;

// The wanted direction should be set before this, because the motion started for the role takes
// its turn side from it. A role unknown to scrOffenderRoleStep leaves the step as it was.
void setRole(SceneContext* c, uint8_t role) {
    c->actor->role = role;
    scrOffenderRoleStep(c);
}
// The role only waits here: step 1 brings him to a halt and then calls scrOffenderRoleStep.
void stopAndTurn(SceneContext* c, uint8_t role) {
    c->actor->role = role;
    c->person->actionStep = 1;
}
bool settling() { return mtGetSeqState(SEQ_2_STEP) == FOUL_SCENE_1_SETTLE; }
bool inCutScene() { return mtGetSeqState(SEQ_2_STEP) >= FOUL_SCENE_3_STAGE; }
// One-sided test. Facing 0 and wanting 10000 is true, but wanting 60000 is false although that is
// only 5536 the other way.
bool quarter(const PersonRecord* p) { return turnBelow(p->facing, p->wantDir, 16384); }
void faceReferee(PersonRecord* p) { p->wantDir = uint16_t(dirTo(p, referee())); }
// The victim as this state sees him: a byte of 0 or past 22 is person 1.
PersonRecord* victimHere() {
    const uint8_t v = SetPiecePartner;
    return &mtPersons[v == 0 || v > 22 ? 1 : v];
}

void faceRestartPlace(SceneContext* c) {
    PersonRecord* p = c->person;
    scrFoulPickPlace(c);
    p->wantDir = uint16_t(dirTo(p, p->targetX, p->targetZ));
    const PersonRecord* v = victimHere();
    // Within 512 units of the victim the restart place is ignored and he turns straight away from
    // him, along the line from victim to offender.
    if (p != v && distSq(p, v) < 512u * 512u) p->wantDir = uint16_t(dirTo(v, p));
}

void walkOffRole(SceneContext* c) {
    PersonRecord* p = c->person;
    p->wantDir = uint16_t(scrFoulWalkEdgeTurn(c, p->wantDir, 2560) & 0xffff);
    // The speed picks the variant: 1407 still gives role 50, 1408 gives 51.
    setRole(c, p->runSpeed < 1408 ? 50 : 51);
}

int sideLead(const PersonRecord* p) {
    const int t = p->team & 1;
    return int(recGetTeamScore(t, 0) - recGetTeamScore(t ^ 1, 0));
}

void holdBallAtBodyPoint(SceneContext* c) {
    PersonRecord* p = c->person;
    float at[3];
    // The ball is written to the body point anew on each call, so it follows his motion until the
    // caller stops calling.
    scrMotionRootPoint(c, uint16_t(motionOf(p)), frameOf(p), p->facing, p->motion ? p->motion->mirror : 0, 1, at);
    for (int i = 0; i < 3; i++) mtBall->pos[i] = at[i];
}

void ballPart(SceneContext* c) {
    PersonRecord* p = c->person;
    playKeepingSpeed(c);
    const int32_t sm = sceneOf(p);
    const int f = frameOf(p);
    BallRecord& b = *mtBall;
    if (sm == 71) {
        // In scene motion 71 the ball is carried through frame 143 and released at 144.
        if (f < 144) holdBallAtBodyPoint(c);
        if (atFrame(p, 144)) {
            b.state = 1;
            const bool mirrored = p->motion && p->motion->mirror;
            // Behind him and off to one side, with the mirror choosing the side. At facing 0 it is
            // 32768 + 10240 = 43008, mirrored 32768 - 10240 = 22528.
            const uint32_t dir = (uint32_t(p->facing) + 32768u + (mirrored ? 65536u - 10240u : 10240u)) & 0xffff;
            ballKickWithCurve(uint32_t(p->index), dir, 1408, 0);
            // Set after the kick so that this value is the one that stands.
            b.vertSpeed = -4000.0f;
            scrTouchBlock(p) = 0;
            FoulSceneState.flags &= uint8_t(~FOUL_BALL_STILL);
        }
    } else if (sm == 195) {
        if (f <= 154) holdBallAtBodyPoint(c);
        if (atFrame(p, 156)) {
            b.state = 1;
            b.speed = 0;
            b.spin = 0;
            b.dir = p->facing;
            b.vertSpeed = 6000.0f;
            // Equal positions leave no displacement over from the carrying.
            for (int i = 0; i < 3; i++) b.prevPos[i] = b.pos[i];
            FoulSceneState.flags &= uint8_t(~FOUL_BALL_STILL);
        }
    }
    if (!mtMotionEnded(p)) return;
    scrMotionFinishToStand(c);
    c->actor->role = 0;
    p->wantDir = p->facing;
    scrOffenderAfterMotion(c);
}

bool nearReferee(const PersonRecord* p, uint32_t d) { return distSq(p, referee()) <= d * d; }

// Walks toward the referee in a looped motion until the part for this kind begins. The actor's
// reaction holds a motion id here, so it is compared with resolved aliases and not with scene
// numbers.
void walkUp(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    sysMotionKeepInLoop(m);
    const uint32_t r192 = scrAliasOfSceneMotion(192), r201 = scrAliasOfSceneMotion(201), r196 = scrAliasOfSceneMotion(196);
    const uint16_t reaction = c->actor->reaction;
    const uint8_t kind = FoulSceneState.kind;
    const PersonRecord* ref = referee();
    // Within 928 units of the referee and at the right cue he takes up a card reaction. With the
    // flag set, role 30 is tried first, and role 33 is still possible if the cue for 30 has not
    // come.
    auto cardReaction = [&](bool with192For30) {
        if (with192For30 && reaction == r192 && nearReferee(p, 928) && scrRunCueReached(c, 30)) {
            setRole(c, 30);
            return true;
        }
        if ((reaction == r192 || reaction == r201) && nearReferee(p, 928) && scrRunCueReached(c, 33)) {
            setRole(c, 33);
            return true;
        }
        return false;
    };
    // Walks until the referee reaches frame 4, then plays scene motion 196 with the ball at his
    // body from frame 56. At its end the given motion starts and step 8, ballPart, takes care of
    // releasing the ball.
    auto ballWalk = [&](uint32_t after) {
        if (reaction != r196) return;
        if (m->motionId == kWalk && frameOf(ref) >= 4) startScene(p, 196);
        // The scene is read again because the line above may just have changed the motion.
        if (sceneOf(p) != 196) return;
        if (frameOf(p) >= 56) holdBallAtBodyPoint(c);
        if (sysMotionEnded(m)) {
            startScene(p, after);
            p->actionStep = 8;
        }
    };
    if (kind == 1) {
        cardReaction(true);
    } else if (kind == 2) {
        if (!cardReaction(false)) ballWalk(195);
    } else if (kind == 6) {
        // Bit 0x1000 is set by chooseClass2 when its draw is 1. He then waits for the referee's
        // scene motion 128 and does not pick up the ball.
        if ((FoulSceneState.joinBits & 0x1000) && sceneOf(ref) == 128) {
            blendScene(p, 70);
            p->actionStep = 8;
        } else {
            ballWalk(71);
        }
    }
}

void fallPart(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    const PersonRecord* v = victimHere();
    const uint16_t bits = FoulSceneState.joinBits;
    // A person with a higher index than the victim passes once the victim's frame is beyond the
    // mark; any other passes at the mark itself.
    auto past = [&](int frame) { return p->index > v->index ? frameOf(v) > frame : atFrame(v, frame); };
    if (m->motionId == kWalk) {
        // Each joinBit pairs a victim's motion with the offender's answer and a cue frame: 61
        // leads to 62 after frame 100, 57 to 58 after 56, 59 to 60 after 80. Until then he goes on
        // walking.
        if ((bits & 0x10) && sceneOf(v) == 61 && past(100)) blendScene(p, 62);
        else if ((bits & 0x20) && sceneOf(v) == 57 && past(56)) blendScene(p, 58);
        else if ((bits & 0x40) && sceneOf(v) == 59 && past(80)) blendScene(p, 60);
        return;
    }
    if (!sysMotionEnded(m)) return;
    scrMotionFinishToStand(c);
    scrOffenderAfterMotion(c);
}

void faceOffPart(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    // In class 1 he starts motion 220 once the offender has reached frame 20, and the return keeps
    // him in this step even when the motion ends.
    if (FoulSceneState.foulClass == 1) {
        if (motionOf(p) == kWalk && frameOf(offender()) >= 20) startScene(p, 220);
        return;
    }
    if (!mtMotionEnded(p)) return;
    scrMotionFinishToStand(c);
    scrOffenderAfterMotion(c);
}

void reactionMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    // This table, with roles 30 and 31 below, covers the roles that scrOffenderRoleStep sends to
    // step 15. A role added there but not here would reach step 16 still in its old motion.
    static constexpr struct {
        uint8_t role;
        uint16_t motion;
    } kReactions[] = {{0, 1045},  {1, 1046},  {2, 1115},  {4, 1053},  {6, 1060},  {7, 1061},  {8, 1063},
                      {9, 1064},  {10, 1191}, {11, 1144}, {12, 1080}, {14, 1085}, {15, 1086}, {16, 1199},
                      {18, 1094}, {21, 1038}, {23, 1013}, {24, 1112}, {25, 1017}, {26, 1019}, {28, 1445},
                      {29, 1446}, {32, 1449}, {33, 1450}, {34, 1020}, {35, 1021}, {38, 1140}, {39, 1172},
                      {48, 1114}, {49, 1117}, {73, 1106}, {74, 1122}, {75, 1141}, {78, 1107}, {79, 1108}};
    // The mirror must be set before the blend, while facing and wanted direction still differ.
    turnSideFromWant(p);
    const uint8_t role = c->actor->role;
    uint32_t id = MOTION_NONE;
    // These two belong to the loaded scene file, so their ids are looked up at run time and may be
    // missing.
    if (role == 30) id = scrAliasOfSceneMotion(192);
    else if (role == 31) id = scrAliasOfSceneMotion(193);
    for (const auto& r : kReactions)
        if (r.role == role) id = r.motion;
    if (p->motion && id != MOTION_NONE) sysMotionBlendToPose(p->motion, int(id), 0.0f, 8);
    p->actionStep = 16;
}

void playReaction(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    playKeepingSpeed(c);
    loopCountdown(p);
    const int id = m->motionId;
    if (id == 1038) {
        const PersonRecord* v = victimHere();
        // Holds him in frames 68 to 112 for as long as the victim has not begun motion 1037.
        if (atFrame(p, 112) && motionOf(v) != 1037) m->frame = 68.0f;
        // Once the victim's motion 1037 reaches frame 34, he jumps to 114 and leaves the loop,
        // unless he is past frame 100 already.
        if (motionOf(v) == 1037 && atFrame(v, 34) && frameOf(p) <= 100) m->frame = 114.0f;
    }
    if (!sysMotionEnded(m)) return;
    // The turn at the edge ends at a standstill and goes on in step 14, which scrOffenderGuard
    // leaves alone.
    if (id == kEdgeTurn) {
        p->runSpeed = 0;
        p->subStep = 0;
        p->actionStep = 14;
    } else if (id == 1038) {
        scrMotionFinishToStand(c);
        // Gives the walk in step 4 a target 2048 units straight ahead.
        aheadTarget(p, p->facing, 2048);
        p->actionStep = 4;
        scrActorMoveReset(c, 1);
    } else if (id == 1172) {
        m->frame = float(sysMotionSectionStart(id));  // he holds the protest
    } else {
        scrMotionFinishToStand(c);
        scrOffenderAfterMotion(c);
    }
}

void standingReaction(SceneContext* c) {
    PersonRecord* p = c->person;
    const bool near = scrFacingNearWant(c) != 0;
    turnSideFromWant(p);
    int id = -1;
    switch (c->actor->role) {
    case 3: id = 1048; break;
    case 13: id = 1070; break;
    case 50: id = near ? 1118 : 1120; break;
    case 51: id = near ? 1119 : 1121; break;
    default: break;
    }
    if (id >= 0 && p->motion) sysMotionBlendToPose(p->motion, id, 0.0f, 8);
    // Roles 50 and 51 are a single turn and go to the last part. Roles 3 and 13 pass through step
    // 18, which adds a closing motion.
    p->actionStep = (c->actor->role == 50 || c->actor->role == 51) ? 19 : 18;
}

// On the last frame, blends into the closing motion that fits the finished one, then moves to the
// next step. For role 17 step 20 starts 1088, and step 21 follows it with 1092 if he faces near
// the wanted direction, else 1091.
void playThen(SceneContext* c, bool loops, uint16_t next) {
    PersonRecord* p = c->person;
    playKeepingSpeed(c);
    if (loops) loopCountdown(p);
    if (!mtMotionEnded(p)) return;
    const bool near = scrFacingNearWant(c) != 0;
    MotionCtrl* m = p->motion;
    auto follow = [&](int a, int b) { sysMotionBlendTo(m, near ? a : b, 0.0f, 8); };
    switch (p->actionStep) {
    case 18:
        if (m->motionId == 1039) follow(1041, 1040);
        else if (m->motionId == 1048) follow(1130, 1131);
        else if (m->motionId == 1070) follow(1073, 1072);
        break;
    case 21:
        if (m->motionId == 1088) follow(1092, 1091);
        else if (m->motionId == 1095) follow(1097, 1096);
        break;
    case 22:
        scrMotionFinishToStand(c);
        if (m->motionId == 1098) p->waitCount = uint16_t(mtRandom(3));
        break;
    default: break;
    }
    p->actionStep = next;
}

void playToAfter(SceneContext* c, bool loops) { playToEnd(c, loops, scrOffenderAfterMotion); }

void edgeStop(SceneContext* c) {
    PersonRecord* p = c->person;
    // The id is kept from before the step so that a change of motion is noticed and blended from
    // the old pose.
    const int before = motionOf(p);
    plStepMotion908Dir2(p->index, p->wantDir, p->wantDir);
    if (p->subStep >= 24) {
        p->subStep = 0;
        p->runSpeed = 0;
    }
    if (motionOf(p) != before && p->motion) sysMotionBlendFromPose(p->motion, 8);
}

void walkWithRole(SceneContext* c, uint32_t pos) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    scrMotionAdvance(c);
    sysMotionKeepInLoop(m);
    // Step 5 compares the reaction with a motion id and waits for a role's cue, whereas step 6
    // uses it as a scene number and waits for a position in the loop.
    if (p->actionStep == 5) {
        const uint8_t role = c->actor->reaction == scrAliasOfSceneMotion(192) ? 30 : 33;
        if (scrRunCueReached(c, role)) setRole(c, role);
        return;
    }
    if (sysMotionGetPos(m) < int(pos)) return;
    blendScene(p, c->actor->reaction);
    // Scene motion 69 is merely played to its end; the others go to ballPart, which handles the
    // ball.
    p->actionStep = c->actor->reaction == 69 ? 13 : 8;
}

}  // namespace

// Sorts the roles by how their motion is built: one reaction motion (15), a standing turn or
// reaction (17), or the chain of steps 20 to 23.
void scrOffenderRoleStep(SceneContext* c) {
    switch (c->actor->role) {
    case 0: case 1: case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 14:
    case 15: case 16: case 18: case 21: case 23: case 24: case 25: case 26: case 28: case 29: case 30:
    case 31: case 32: case 33: case 34: case 35: case 38: case 39: case 48: case 49: case 73: case 74:
    case 75: case 78: case 79: c->person->actionStep = 15; break;
    case 3: case 13: case 50: case 51: c->person->actionStep = 17; break;
    case 17: case 19: c->person->actionStep = 20; break;
    default: break;
    }
}

// Tries the cases in order: a motion to be finished first, a taker in his run-up, a running
// player, a slow one soon after the foul, and last a plain walk to the restart place. Each case
// sets the wanted direction before the role wherever the role turns him.
void scrOffenderChoose(SceneContext* c) {
    PersonRecord* p = c->person;
    const FoulSceneStateRecord& s = FoulSceneState;
    const int m = motionOf(p);
    if (m == 1106 || m == 1122) {
        p->actionStep = 2;
        return;
    }
    if (taiIsTakerInRunUp(p->index)) {
        if (scrFoulIsPenalty()) {
            const SquadParamRecord* sq = mtPersonSquad(p);
            // Role 39 plays motion 1172, the protest that chooseClass3 and chooseClass4 look for
            // when they give a penalty kind 3. A second yellow rules it out.
            if ((s.foulClass == 3 || s.foulClass == 4) && !(sq && sq->yellowCards == 2)) {
                setRole(c, 39);
            } else {
                faceReferee(p);
                setRole(c, 16);
            }
        } else if (!(s.flags & 0x10)) {
            faceReferee(p);
            setRole(c, 38);
        } else {
            // A waitCount of 0 switches loopCountdown off, so the loop of motion 1038 is ruled by
            // the victim's frames alone.
            p->waitCount = 0;
            p->wantDir = uint16_t(dirTo(victimHere(), p));
            setRole(c, 21);
        }
        return;
    }
    scrTouchBlock(p) = 3;
    const PersonRecord* v = victimHere();
    if (p->runSpeed >= 2048 && m != 106 && m != 0) {
        faceReferee(p);
        if (refGivenAfterAdvantage) {
            if (quarter(p)) setRole(c, 17);
            else setRole(c, mtRandom(2) == 0 ? 75 : 1);
            return;
        }
        if (ModeFiveMatchFlag) {
            setRole(c, refFoul.kind != 1 ? 74 : 79);
            return;
        }
        const int lead = sideLead(p);
        // Behind, or level after period 0, he draws from five reactions; ahead, or level in period
        // 0, from a smaller set.
        if (lead < 0 || (mtPeriod >= 1 && lead == 0)) {
            if (quarter(p)) {
                // An eighth of a turn from his facing, so that role 73 turns him to a fixed side
                // whatever the referee's position.
                p->wantDir = uint16_t(p->facing + 8192);
                setRole(c, 73);
            } else {
                static constexpr uint8_t kRoles[5] = {1, 11, 78, 79, 75};
                setRole(c, kRoles[mtRandom(5)]);
            }
        } else if (!quarter(p)) {
            static constexpr uint8_t kRoles[3] = {78, 79, 75};
            setRole(c, kRoles[mtRandom(3)]);
        } else if (mtRandom(2) == 0) {
            p->wantDir = uint16_t(p->facing + 8192);
            setRole(c, 73);
        } else {
            setRole(c, 74);
        }
        return;
    }
    // Only in the first 100 settling frames and at least 256 units from the victim does he stay to
    // react; otherwise he walks off at once.
    if (!ModeFiveMatchFlag && refFoul.kind != 1 && s.settleFrames < 100 && distSq(p, v) >= 256u * 256u) {
        if (m == 106 && p->motion) sysMotionBlendTo(p->motion, kCycle, 0.0f, 6);
        if (!(s.flags & FOUL_LONG_SETTLE) && mtRandom(2) == 0) {
            if (s.foulClass == 1) {
                faceRestartPlace(c);
            } else if (distSq(p, v) >= 768u * 768u) {
                // At 768 units or more he turns to the victim, and closer than that he makes for
                // his restart place.
                p->wantDir = uint16_t(dirTo(p, v));
            } else {
                faceRestartPlace(c);
            }
            if (distSq(p, v) < 512u * 512u) p->wantDir = uint16_t(dirTo(v, p));
            walkOffRole(c);
            return;
        }
        faceReferee(p);
        // He must stop first, so the role is stored and step 1 starts it.
        stopAndTurn(c, quarter(p) ? 14 : 2);
        return;
    }
    faceRestartPlace(c);
    walkOffRole(c);
}

// Picks the next action from the motion he has ended in: standing leads to a new role, a walking
// cycle to a further walk. Any other motion changes nothing.
void scrOffenderAfterMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    const int m = motionOf(p);
    const uint8_t kind = FoulSceneState.kind;
    if (m == MOTION_STAND || m == kStandAlt) {
        if (settling()) {
            const PersonRecord* v = victimHere();
            if (distSq(p, v) <= 768u * 768u) faceRestartPlace(c);
            else p->wantDir = uint16_t(dirTo(p, v));
            setRole(c, 50);
            return;
        }
        p->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
        if (kind != 1 && kind != 3) {
            if (!quarter(p)) {
                setRole(c, 19);
            } else {
                static constexpr uint8_t kRoles[3] = {34, 35, 9};
                setRole(c, kRoles[mtRandom(3)]);
            }
            return;
        }
        // Role 49 is the reaction in front of the referee; after it he waits in step 3 for
        // joinBits bit 0.
        if (c->actor->role == 49) {
            p->actionStep = 3;
            return;
        }
        if (!quarter(p)) {
            setRole(c, 50);
        } else {
            static constexpr uint8_t kRoles[3] = {50, 34, 35};
            setRole(c, kRoles[mtRandom(3)]);
        }
        return;
    }
    if (m == kCycle || m == kWalk || m == kWalkB) {
        if (inCutScene()) {
            // A drawn pair swaps its two roles: with {25, 23} a present role of 25 becomes 23, and
            // any other becomes 25. He thus never repeats the role he has just had.
            static constexpr uint8_t kPairs13[5][2] = {{6, 25}, {25, 23}, {23, 24}, {24, 48}, {48, 6}};
            static constexpr uint8_t kPairs2[6][2] = {{6, 25}, {25, 23}, {23, 8}, {8, 15}, {15, 10}, {10, 6}};
            const uint8_t* pair = nullptr;
            if (kind == 1 || kind == 3) pair = kPairs13[mtRandom(5)];
            else if (kind == 2) pair = kPairs2[mtRandom(6)];
            if (pair) c->actor->role = c->actor->role == pair[0] ? pair[1] : pair[0];
        }
        aheadTarget(p, p->facing, 2048);
        // The new role is not started yet. Step 4 walks him on and starts it when its cue comes.
        p->actionStep = 4;
        scrActorMoveReset(c, 1);
    }
}

void scrOffenderGuard(SceneContext* c) {
    PersonRecord* p = c->person;
    // Step 14 is already the stop this function asks for; entering it again would reset subStep on
    // every call.
    if (p->actionStep == 14) return;
    const int m = motionOf(p);
    // Fast and running nearly where he faces, he has 512 units left to turn towards the centre
    // with role 26, the edge turn.
    if (m != kEdgeTurn && p->runSpeed >= 2304 && mtAngleDiffAbs(p->facing, p->moveDir) < 33 &&
        taiIsBlockedAhead(p->index, 512)) {
        p->wantDir = uint16_t(dirTo(p, 0.0f, 0.0f));
        setRole(c, 26);
        return;
    }
    // The nearer limit of 256 units stops him at once. If the edge turn is running it may finish,
    // and playReaction then leads to step 14 itself.
    if (!taiIsBlockedAhead(p->index, 256)) return;
    p->runSpeed = 0;
    if (m == kEdgeTurn) return;
    p->subStep = 0;
    c->actor->timer = 0;
    if (p->motion) sysMotionBlendToPose(p->motion, MOTION_STAND, 0.0f, 6);
    p->wantDir = uint16_t(dirTo(p, 0.0f, 0.0f));
    p->actionStep = 14;
}

void scrOffenderAttention(SceneContext* c) {
    PersonRecord* p = c->person;
    // He watches the victim only in the fall part, and only if he is the set offender; otherwise
    // attention goes back to 0.
    if (p->actionStep == 10 && p == offender()) {
        mtPersonAttendTo(p->index, victimHere()->index);
        mtPersonSetAttention(p->index, 2);
        return;
    }
    mtPersonSetAttention(p->index, 0);
}

void scrOffenderState(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    uint8_t& block = scrTouchBlock(p);
    // Holds the counter at 3 while it runs. The values 0 and 255 are left alone, so the release in
    // ballPart, which writes 0, stays in force.
    if (block >= 1 && block <= 254) block = 3;
    // If he still owns the ball, it is pushed on ahead of him at half his speed.
    if (BallOwner != 0 && scrScenePersonIndex(BallOwner) == p->index)
        ballKickWithCurve(uint32_t(p->index), p->facing, p->runSpeed / 2, 0);
    bool tail = true;
    switch (p->actionStep) {
    case 0: scrOffenderChoose(c); break;
    case 1:
        if (actStopToIdle(p->index, 0)) {
            // In the call in which he comes to a halt, the guard and attention are skipped, so the
            // step just chosen stands.
            tail = false;
            scrOffenderRoleStep(c);
        }
        break;
    case 2:
        scrMotionAdvance(c);
        // Taking the ball ends the call here, before anything below can change his step.
        if (refFoul.delay == REF_NO_FOUL && taiIsMotionFinished(p->index) && taiTryReceiveBall(p->index)) return;
        if (!mtMotionEnded(p)) break;
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE) {
            faceRestartPlace(c);
            setRole(c, 50);
        } else {
            p->actionState = ACT_0_STAND;
            p->actionStep = 0;
        }
        break;
    case 3:
        scrMotionAdvance(c);
        if (p->motion) sysMotionKeepInLoop(p->motion);
        p->runSpeed = 0;
        if (FoulSceneState.joinBits & 1) {
            p->waitCount++;
            const int32_t rs = sceneOf(referee());
            // The count starts when joinBits bit 0 appears: he leaves at the 12th call if the
            // referee is in scene motion 112 or 107, else at the 8th.
            if (p->waitCount >= ((rs == 112 || rs == 107) ? 12 : 8)) {
                p->waitCount = 0;
                p->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
                setRole(c, 3);
            }
        }
        break;
    case 4:
        scrActorMoveTo(c, p->targetX, p->targetZ);
        // At the cue the role starts six times in ten (draws 0 to 5); otherwise he walks on and
        // tries again.
        if (scrRunCueReached(c, c->actor->role) && mtRandom(10) <= 5) {
            p->wantDir = p->facing;
            scrOffenderRoleStep(c);
        }
        break;
    case 5: walkWithRole(c, 0); break;
    case 6: {
        const uint16_t r = c->actor->reaction;
        // The position at which the walk may blend depends on the scene motion to come, so that
        // its start fits the stride.
        walkWithRole(c, r == 67 ? 8529 : r == 68 ? 9411 : 4705);
        break;
    }
    case 7: scrMotionAdvance(c); break;
    case 8: ballPart(c); break;
    case 9: walkUp(c); break;
    case 10: fallPart(c); break;
    case 11: faceOffPart(c); break;
    case 12:
        if (walkToRefereeCue(c)) setRole(c, 49);
        break;
    case 13: playToAfter(c, false); break;
    case 14: edgeStop(c); break;
    case 15: reactionMotion(c); break;
    case 16: playReaction(c); break;
    case 17: standingReaction(c); break;
    case 18: playThen(c, true, 19); break;
    case 19: playToAfter(c, false); break;
    case 20:
        turnSideFromWant(p);
        if (p->motion) {
            if (c->actor->role == 17) sysMotionBlendTo(p->motion, 1088, 0.0f, 8);
            else if (c->actor->role == 19) sysMotionBlendTo(p->motion, 1095, 0.0f, 8);
        }
        p->actionStep = 21;
        break;
    case 21: playThen(c, true, 22); break;
    case 22: playThen(c, false, 23); break;
    case 23: playToAfter(c, true); break;
    default: break;
    }
    if (!tail) return;
    scrOffenderGuard(c);
    scrOffenderAttention(c);
}
