/*
 * Runs the waiting and reaction state of one person as a small program, with actionStep naming the
 * stage. Each frame scrReactionProgram plays one step, then guards the pitch edge, offers a
 * close-up and applies the exit rules. Step 0 chooses a role; ReactionRoles gives its motions and
 * group, and scrReactionNextStep turns the group into the first step to play. waitCount is shared
 * by several steps, as a delay in frames or as a number of loop repeats, so it has to be right
 * before a step is chosen. Most paths end by handing the person to the stoppage stand state.
 */
#include "match/scenes/programs/waitreaction.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cstdlib>
#include <initializer_list>

#include "match/actions/turn/stopping.h"
#include "match/camera/camview.h"
#include "match/camera/scenecam.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/walk.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/hud.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
#include "match/scenes/framework/paths.h"
#include "match/teamai/personstate.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

namespace {
constexpr uint8_t A = REACT_GROUP_A, B = REACT_GROUP_B, C = REACT_GROUP_C, D = REACT_GROUP_D;
}

// clang-format off
const ReactionRole ReactionRoles[REACT_ROLES] = {
    {A, 1045}, {A, 1046}, {A, 1115}, {B, 1047, 1050, 1049}, {C, 1048, 1130, 1131},          // 0-4
    {A, 1052}, {A, 1053}, {C, 1054, 1058, 1057}, {B, 0, 1056, 1055}, {A, 1059},             // 5-9
    {A, 1060}, {A, 1061}, {A, 1062}, {A, 1123}, {A, 1063},                                  // 10-14
    {A, 1064}, {A, 1191}, {A, 1144}, {A, 1069}, {C, 1070, 1073, 1072},                      // 15-19
    {A, 1071}, {A, 1080}, {B, 1081, 1084, 1083}, {A, 1085}, {A, 1086},                      // 20-24
    {A, 1087}, {A, 1194}, {A, 1124}, {A, 1125}, {B, 1088, 1092, 1091},                      // 25-29
    {A, 1089}, {A, 1093}, {A, 1094}, {A, 1139}, {B, 1095, 1097, 1096},                      // 30-34
    {A, 1202}, {A, 1187}, {A, 1013}, {A, 1112}, {A, 1015},                                  // 35-39
    {A, 1017}, {A, 1019}, {A, 1419}, {A, 1136}, {A, 1020},                                  // 40-44
    {A, 1021}, {A, 1132}, {A, 1133}, {A, 1029}, {A, 1031},                                  // 45-49
    {A, 1134}, {C, 1039, 1041, 1040}, {A, 1114}, {A, 1117}, {C, 0, 1118, 1120},             // 50-54
    {C, 0, 1119, 1121}, {A, 1163}, {A, 1141}, {A, 1108}, {A, 1109},                         // 55-59
    {A, 1110}, {A, 1099},                                                                   // 60-61
    {D, 1075, 0, 0, 70}, {D, 1076, 0, 0, 0}, {D, 1077, 0, 0, 54}, {D, 1078, 0, 0, 38},      // 62-65
    {D, 1079, 0, 0, 76}, {D, 1137, 0, 0, 38}, {A, 1165}, {D, 1415, 0, 0, 36},               // 66-69
    {D, 1416, 0, 0, 46}, {D, 1417, 0, 0, 48}, {D, 1418, 0, 0, 42}, {D, 1143, 0, 0, 10},     // 70-73
};
// clang-format on

namespace {

constexpr uint16_t kNear100 = 18204;  // 100 degrees is 18204.44: whole differences up to 18204 are below it

uint32_t fps() { return scrFramesPerSecond(); }
int sit() { return mtGetSeqState(SEQ_1_SITUATION); }
int culprit() { return scrScenePersonIndex(OutCulprit); }
int kicker() { return scrScenePersonIndex(SetPieceKicker); }
uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
bool inSet(uint16_t m, std::initializer_list<uint16_t> l) {
    for (uint16_t v : l)
        if (m == v) return true;
    return false;
}
bool cameraShot() { return camGetFlags() != 0; }

// Leaves the reaction state. The step given is the one the stand state continues with, and the
// rest of this frame's reaction work checks the state and stops.
void finish(PersonRecord* p, uint16_t step) {
    p->actionState = ACT_253_STOPPAGE_STAND;
    p->actionStep = step;
}

void blendTo(PersonRecord* p, uint16_t id, float start = 0.0f) {
    if (p->motion) sysMotionBlendToPose(p->motion, id, start, 8);
}

// Facing side of the turn toward the wanted direction.
void turnSide(PersonRecord* p) {
    // The unsigned difference wraps at a full turn of 65536. Facing 1000 and wanting 64000 gives
    // 2536, at most half a turn, so the motion is mirrored. Equal directions leave the mirror as
    // it was.
    if (p->facing != p->wantDir && p->motion) p->motion->mirror = uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0;
}

// Begins the stop only; step 8 waits until he is idle and then ends the reaction.
void stopPerson(PersonRecord* p) {
    actStopAndTurn(p->index, p->facing);
    if (motionOf(p) == 0) blendTo(p, MOTION_STAND);
    p->actionStep = 8;
}

uint16_t nearOrNot(const SceneContext* c, uint16_t nearM, uint16_t notM) { return scrFacingNearWant(c) ? nearM : notM; }

// Playback with the run speed held within 512 of its value before.
void playClamped(SceneContext* c) {
    // The motion may set any speed, but only a change of 512 per frame gets through: from 1000, a
    // motion asking for 2000 leaves him at 1512.
    PersonRecord* p = c->person;
    const int32_t before = p->runSpeed;
    scrMotionAdvance(c);
    if (p->runSpeed > before + 512) p->runSpeed = before + 512;
    if (p->runSpeed < before - 512) p->runSpeed = before - 512;
}

// A looping gesture goes back to its loop start while waitCount lasts (255 for ever).
void repeatLoop(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (!m || p->waitCount == 0) return;
    const MotionHeader* h = m->header;
    // A motion without a proper loop section is left to play to its end. Section bounds are
    // doubled to get frames, so a section of 10 to 25 jumps from frame 50 back to frame 20.
    if (!h || h->sectionEnd <= h->sectionStart) return;
    if (!sysMotionIsAtFrame(m, 2.0f * h->sectionEnd)) return;
    m->frame = 2.0f * h->sectionStart;
    if (p->waitCount != 255) p->waitCount--;
}
void chain(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}

// Steps 17 and 21 after their motion: a new choice in a restart.
void afterGesture(SceneContext* c) {
    PersonRecord* p = c->person;
    if (scrReactionInRestart()) {
        if (!scrReactionFollowUp(c)) finish(p, 5);
    } else {
        finish(p, 0);
    }
}

void stepStart(SceneContext* c);

// Waits on the move until waitCount runs out, then goes on to the role's own step.
// scrReactionNextStep sends people here while the count is above zero.
void step2(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    MotionCtrl* m = p->motion;
    if (m) sysMotionKeepInLoop(m);
    // Moving on his own he counts every wait down, 255 too: only the looping
    // gestures repeat for ever.
    if (p->waitCount > 0) p->waitCount--;
    const uint16_t mid = motionOf(p);
    // A standing motion with speed left would make him slide, so he is stopped properly first.
    if (inSet(mid, {1161, MOTION_STAND, 0}) && p->runSpeed > 0) {
        stopPerson(p);
        return;
    }
    if (mid == 701 || mid == 704) {
        // 8448 is about 46 degrees. Moving roughly where he faces keeps the plain step; beyond
        // that he is driven by a run step whose speed drops by 12 for each point of tiredness.
        if (mtAngleDiff(p->facing, p->moveDir) < 8448) plStepMotion908Anim(p->index, p->facing, 701);
        else plRunStepGuarded(p->index, p->moveDir, p->facing, 4352 - 12 * int32_t(p->tiredness), 1024);
    } else {
        plStepMotion908Dir(p->index, p->facing);
    }
    // The count must be zero from here on, or scrReactionNextStep would send him straight back to
    // this step.
    if (p->waitCount != 0) return;
    // Shifts the wanted direction 4096, or 22.5 degrees, away from his facing, which widens the
    // turn.
    if (a->role == 60) p->wantDir = uint16_t(p->wantDir + (uint16_t(p->facing - p->wantDir) <= 32768 ? -4096 : 4096));
    if (!scrRoleAvailable(c, a->role)) {
        // The role can't be used now. Someone still fast switches to role 51, anyone slower stops;
        // with tiredness 48 the line is 400 * 12 = 4800.
        if (p->runSpeed > (448 - int32_t(p->tiredness)) * 12) {
            a->role = 51;
            scrReactionNextStep(c);
        } else {
            stopPerson(p);
        }
    } else {
        // Roles 51 and 53 swap according to speed. At exactly 2560 neither test holds, and the
        // role stays as chosen.
        if (a->role == 53 && p->runSpeed > 2560) a->role = 51;
        else if (a->role == 51 && p->runSpeed < 2560) a->role = 53;
        scrReactionNextStep(c);
    }
    if (a->role == 59) p->waitCount = uint16_t(mtRandom(2));
}

// The target is set again each frame, 2048 ahead of where he is now, so he keeps walking and never
// arrives. It has to run before the move call that uses the target.
void kickerWaitAhead(PersonRecord* p) {
    if (sit() == SIT_12_FOUL_STOPPAGE && p->index == kicker()) {
        p->targetX = p->pos[0] + float(mtCosMul(p->facing, 2048));
        p->targetZ = p->pos[2] + float(mtNegSinMul(p->facing, 2048));
    }
}

void step3(SceneContext* c) {
    PersonRecord* p = c->person;
    kickerWaitAhead(p);
    scrActorMoveTo(c, p->targetX, p->targetZ);
    const int s = sit();
    MotionCtrl* m = p->motion;
    // Testing for frame 0 ties the draw to the start of the walk motion, so it isn't rolled on
    // every frame. About one draw in three changes to motion 1044, and step 7 carries the movement
    // on.
    if ((s == 9 || s == 12) && m && m->motionId == 1166 && m->frame == 0.0f && mtRandom(100) % 3 == 0 &&
        (p->index == culprit() || p->index == kicker())) {
        sysMotionBlendTo(m, 1044, 0.0f, 8);
        scrActorMoveReset(c, 3);
        p->actionStep = 7;
        return;
    }
    scrReactionEdgeTurn(c);
    if (scrRunCueReached(c, c->actor->role)) {
        // Cleared so that the next step is the role's own and not the wait of step 2.
        p->waitCount = 0;
        scrReactionNextStep(c);
    }
    // Comes last on purpose of order: without a camera shot the reaction ends, even if a next step
    // was just chosen.
    if (!cameraShot()) finish(p, 0);
}

void step4(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    // Role 49 holds its pose; the others keep turning toward the wanted direction while the count
    // lasts.
    if (c->actor->role != 49) plStepMotion908Anim(p->index, p->wantDir, motionOf(p));
    if (m) sysMotionKeepInLoop(m);
    if (p->waitCount > 0) {
        p->waitCount--;
        scrReactionEdgeTurn(c);
        return;
    }
    finish(p, 0);
}

void step5(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t mid = motionOf(p);
    // A motion in this range is brought to its end first; the checks below then wait for one of
    // the idle motions.
    if (mid >= 630 && mid <= 681) {
        scrEndCatchMotion(p->index);
        return;
    }
    if (!inSet(mid, {0, 302, 423, MOTION_STAND})) return;
    const uint16_t toward = p->pos[0] > 0.0f ? 32768 : 0;  // toward x = 0 along his own z
    // Acts only once he faces within 90 degrees of the direction back toward x = 0, then starts
    // role 42 with no delay.
    if (mtAngleDiff(p->facing, toward) >= 16384) return;
    p->waitCount = 0;
    c->actor->role = 42;
    scrReactionNextStep(c);
}

// Turns him back toward the middle after the edge guard stopped him, and ends only when both
// coordinates are inside these limits. The direction comes from wantDir, which must be set on
// entry.
void step6(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t before = motionOf(p);
    plStepMotion908Dir2(p->index, p->wantDir, p->wantDir);
    if (p->subStep >= 24) {
        p->subStep = 0;
        p->runSpeed = 0;
    }
    if (p->motion && motionOf(p) != before) sysMotionBlendFromPose(p->motion, 8);
    if (std::abs(p->pos[0]) < 13465.0f && std::abs(p->pos[2]) < 8729.0f) finish(p, 0);
}

void step9(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    MotionCtrl* m = p->motion;
    if (!m) return;
    // Motions other than these two get a limit of -1, which no frame is below, so the ball is
    // moved only during the carrying part of 1456 and 1457.
    const float limit = m->motionId == 1456 ? 150.0f : m->motionId == 1457 ? 130.0f : -1.0f;
    if (m->frame < limit) {
        // The point is written to the shared BodyPoint and must be copied to the ball right away,
        // before another call can overwrite it.
        scrMotionRootPoint(c, m->motionId, int(m->frame), p->facing, m->mirror, 1, BodyPoint);
        mtBall->pos[0] = BodyPoint[0];
        mtBall->pos[1] = BodyPoint[1];
        mtBall->pos[2] = BodyPoint[2];
    }
}

// Ties two persons together: the culprit goes from 1165 into 1434, while the one in 1036 watches
// the culprit's frame and starts his own reaction at the matching moment.
void step10(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    scrMotionAdvance(c);
    if (!m) return;
    sysMotionKeepInLoop(m);
    if (m->motionId == 1165 && sysMotionEnded(m)) {
        sysMotionStart(m, 1434, 0);
        return;
    }
    if (m->motionId != 1036) return;
    const MotionCtrl* cm = mtPersons[culprit()].motion;
    if (!cm || cm->motionId != 1434) return;
    const uint16_t r = c->actor->reaction;
    // Reaction 1435 starts from frame 8 of the culprit's motion and 1436 from frame 44. Using at
    // least, not equal, means a frame step that jumps over the number still triggers it.
    if ((r == 1435 && cm->frame >= 8.0f) || (r == 1436 && cm->frame >= 44.0f)) sysMotionBlendTo(m, r, 0.0f, 8);
}

void step11(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    scrMotionAdvance(c);
    if (!m) return;
    if (m->motionId == 1187) {
        const MotionHeader* h = m->header;
        // Loops motion 1187 once per count. Unlike repeatLoop, 255 is counted down here too; at
        // zero the motion runs out to frame 134 and 1437 takes over.
        if (p->waitCount > 0 && h && h->sectionEnd > h->sectionStart && sysMotionIsAtFrame(m, 2.0f * h->sectionEnd - 1.0f)) {
            m->frame = 2.0f * h->sectionStart;
            p->waitCount--;
        } else if (p->waitCount == 0 && sysMotionIsAtFrame(m, 134.0f)) {
            sysMotionStart(m, 1437, 0);
        }
        return;
    }
    if ((m->motionId == 1437 || m->motionId == 1438) && sysMotionEnded(m)) {
        scrMotionFinishToStand(c);
        // Set after the stand motion has begun; step 4 then waits out any count and ends the
        // reaction.
        p->actionStep = 4;
    }
}

// Plays a one-motion gesture to its end and decides what follows: the second half of a paired
// role, the end of the reaction in open play, or a follow-up during a restart.
void step14(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    playClamped(c);
    repeatLoop(p);
    if (!mtMotionEnded(p)) return;
    if (a->role == 68 && p->waitCount > 0) return;  // holds while it counts
    if (a->role == 20 || a->role == 35) {
        // The new target must come first, because the choice between the near and the other motion
        // reads wantDir. Role 20 joins role 19 at its second motion, 1073 or 1072, and role 35
        // joins role 34 in the same way.
        scrReactionRetarget(c);
        const bool walk = a->role == 20;
        a->role = walk ? 19 : 34;
        blendTo(p, walk ? nearOrNot(c, 1073, 1072) : nearOrNot(c, 1097, 1096));
        p->actionStep = walk ? 17 : 20;
        return;
    }
    chain(p);
    if (!scrReactionInRestart()) {
        finish(p, 0);
        return;
    }
    // Read after the chain call, so the branches below judge the motion that follows the gesture,
    // not the gesture itself.
    const uint16_t mid = motionOf(p);
    // Role 41 is the turn at the pitch edge; step 6 finishes bringing him back inside.
    if (a->role == 41) {
        p->runSpeed = 0;
        p->subStep = 0;
        p->actionStep = 6;
    } else if (mid == 908 || mid == 1166) {
        if (!scrReactionFollowUp(c)) finish(p, 5);
    } else if (mid == 701 || mid == 1034 || a->role == 49) {
        p->wantDir = p->facing;
        p->auxDir = p->wantDir;
        // One and a half seconds in frames: 90 at 60 frames per second.
        p->waitCount = uint16_t(fps() + fps() / 2);
        p->actionStep = 4;
    } else if (mid == 1087) {
        scrReactionFollowUp(c);
    } else {
        scrReactionRetarget(c);
        a->role = 54;
        scrReactionNextStep(c);
    }
}

// Starts a two-motion role: steps 15 to 17 for group C, 18 to 21 for group B. Roles whose first
// motion is 0 have just one motion, chosen by how far he must turn.
void stepPairStart(SceneContext* c, bool groupC) {
    PersonRecord* p = c->person;
    const ReactionRole& r = ReactionRoles[c->actor->role < REACT_ROLES ? c->actor->role : 0];
    turnSide(p);
    blendTo(p, r.first ? r.first : nearOrNot(c, r.nearWant, r.notNear));
    const bool single = r.first == 0;
    p->actionStep = groupC ? 16 : 19;
    // During a restart a single motion goes straight to the last stage, since there is no second
    // motion to start.
    if (single && scrReactionInRestart()) p->actionStep = groupC ? 17 : 20;
}

void stepPairSecond(SceneContext* c, bool groupC) {
    PersonRecord* p = c->person;
    playClamped(c);
    repeatLoop(p);
    if (!mtMotionEnded(p)) return;
    // The target may have moved during the first motion, so it is refreshed before the second is
    // chosen by angle.
    scrReactionRetarget(c);
    const ReactionRole& r = ReactionRoles[c->actor->role < REACT_ROLES ? c->actor->role : 0];
    if (r.first) blendTo(p, nearOrNot(c, r.nearWant, r.notNear));
    else chain(p);  // the single-motion roles have no second
    p->actionStep = groupC ? 17 : 20;
}

// Starts a group D turn and spreads the angle over the role's turn frames, scaled by the motion
// speed. Role 62 has 70 frames: a difference of 14000 at speed 1 gives 200 per frame. A frame
// count of 0 means no turning and also avoids a division by zero.
void step22(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t role = c->actor->role;
    if (role < REACT_ROLES && ReactionRoles[role].group == D) {
        const ReactionRole& r = ReactionRoles[role];
        blendTo(p, r.first);
        if (r.turnFrames && p->motion) {
            p->turnRate = uint16_t(int32_t(float(mtAngleDiff(p->facing, p->wantDir) / r.turnFrames) * p->motion->speed));
        } else {
            p->turnRate = 0;
        }
    }
    p->actionStep = 23;
}

void step23(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    const int32_t speed = p->runSpeed;
    const uint16_t dir = p->moveDir;
    scrMotionAdvance(c);
    // Until frame 16 the run he came with is kept in place of the motion's own speed and
    // direction, and loses an eighth each frame: 1600, then 1400. Both must be read before the
    // motion advances.
    if (m && m->frame < 16.0f) {
        p->runSpeed = speed;
        p->moveDir = dir;
        p->runSpeed -= p->runSpeed / 8;
    }
    struct Turn {
        uint16_t motion;
        uint8_t frames;
    };
    static constexpr Turn kTurns[] = {{1075, 78}, {1078, 68}, {1079, 42}, {1417, 50}, {1418, 54}};
    // For these motions the rate is worked out anew each frame from the angle still left, so the
    // turn eases out. With 7800 left, motion 1075 turns 100, and the next frame's share is a
    // little smaller. This replaces the rate set by step 22.
    for (const Turn& t : kTurns)
        if (motionOf(p) == t.motion) p->turnRate = uint16_t(mtAngleDiff(p->facing, p->wantDir) / t.frames);
    if (!mtMotionEnded(p)) return;
    chain(p);
    if (!scrReactionInRestart()) {
        // Outside a restart he stays in the reaction state and chooses again from step 0.
        p->actionStep = 0;
        return;
    }
    const uint16_t mid = motionOf(p);
    if (mid == 908 || mid == 1166) {
        finish(p, 5);
    } else if (mid == 701 || mid == 1034) {
        p->wantDir = p->facing;
        p->auxDir = p->facing;
        if (m) m->speed = scrBaseFrameStep() / 2.0f;
        p->waitCount = uint16_t(fps());
        p->actionStep = 4;
    } else if (mid == 1062) {
        p->actionStep = 14;
    } else {
        scrReactionRetarget(c);
        c->actor->role = 54;
        // Set directly, so a leftover waitCount does not divert him to step 2 as
        // scrReactionNextStep would.
        p->actionStep = 15;
    }
}

void runStep(SceneContext* c) {
    PersonRecord* p = c->person;
    switch (p->actionStep) {
    case 0: stepStart(c); break;
    case 1:
        // Keeps calling until he has come to rest, then plays role 61 on a random side, with no
        // delay left over.
        if (actStopToIdle(p->index, 0) == 1) {
            if (p->motion) p->motion->mirror = uint8_t(mtRandom(2));
            p->waitCount = 0;
            c->actor->role = 61;
            p->actionStep = 13;
        }
        break;
    case 2: step2(c); break;
    case 3: step3(c); break;
    case 4: step4(c); break;
    case 5: step5(c); break;
    case 6: step6(c); break;
    case 7:
        kickerWaitAhead(p);
        scrActorMoveTo(c, p->targetX, p->targetZ);
        // The walk toward the target goes on only while a camera shot is up and play hasn't
        // restarted.
        if (sit() == SIT_1_OPEN_PLAY || !cameraShot()) finish(p, 0);
        break;
    case 8:
        if (actStopToIdle(p->index, 0) == 1) {
            p->runSpeed = 0;
            p->moveDir = p->facing;
            blendTo(p, MOTION_STAND);
            finish(p, 0);
        }
        break;
    case 9: step9(c); break;
    case 10: step10(c); break;
    case 11: step11(c); break;
    case 12: scrMotionAdvance(c); break;  // the assistant's signal: played from outside
    case 13: {
        turnSide(p);
        const uint8_t role = c->actor->role;
        // Only group A roles start a motion here; any other role still goes to step 14, which
        // plays on whatever motion is running.
        if (role < REACT_ROLES && ReactionRoles[role].group == A) {
            if (role == 36) {
                // Role 36 enters its motion at frame 48, and the count of 255 makes step 14 repeat
                // its loop without end.
                blendTo(p, 1187, 48.0f);
                p->waitCount = 255;
            } else {
                blendTo(p, ReactionRoles[role].first);
                // Sets one to three repeats of the loop, used up by repeatLoop in step 14.
                if (role == 59) p->waitCount = uint16_t(mtRandom(3) + 1);
                if (role == 68) p->waitCount = 255;
            }
        }
        p->actionStep = 14;
        break;
    }
    case 14: step14(c); break;
    case 15: stepPairStart(c, true); break;
    case 16: stepPairSecond(c, true); break;
    case 17:
        playClamped(c);
        if (mtMotionEnded(p)) {
            chain(p);
            afterGesture(c);
        }
        break;
    case 18: stepPairStart(c, false); break;
    case 19: stepPairSecond(c, false); break;
    case 20:
        scrMotionAdvance(c);
        if (mtMotionEnded(p)) {
            chain(p);
            p->actionStep = 21;
        }
        break;
    case 21:
        scrMotionAdvance(c);
        if (mtMotionEnded(p)) {
            chain(p);
            // Motion 1098 is played out as well before a new choice is made.
            if (motionOf(p) != 1098) afterGesture(c);
        }
        break;
    case 22: step22(c); break;
    case 23: step23(c); break;
    default: break;
    }
}

// Chooses the reaction by situation. The choosers answer 0 for no reaction, 1 for a role to be
// started here, and anything else when there is nothing more to do in this step.
void stepStart(SceneContext* c) {
    PersonRecord* p = c->person;
    if (ModeFiveMatchFlag) {
        finish(p, 0);
        return;
    }
    const bool standing = inSet(motionOf(p), {1161, MOTION_STAND, 0});
    // Everyone but the culprit is brought to a proper stop before choosing, if he has speed in a
    // standing motion.
    if (standing && p->runSpeed > 0 && p->index != culprit()) {
        stopPerson(p);
        return;
    }
    int r;
    if (mtBallOutByte) {
        if (!scrReactionChooseBallOut(c)) {
            finish(p, 0);
            return;
        }
        r = 1;
    } else {
        switch (sit()) {
        case SIT_3_THROW_IN: r = scrReactionChooseThrowIn(c); break;
        case SIT_4_CORNER: r = scrReactionChooseCorner(c); break;
        case SIT_9_GOAL_KICK: r = scrReactionChooseGoalKick(c); break;
        case SIT_12_FOUL_STOPPAGE: r = scrReactionChooseSituation12(c); break;
        default: r = 0; break;
        }
    }
    if (r == 0) {
        // With no reaction chosen, someone about to run into an obstacle turns away with role 41;
        // otherwise he stops if moving, or leaves the state.
        if (taiIsBlockedAhead(p->index, 768)) {
            scrReactionRetarget(c);
            c->actor->role = 41;
        } else if (p->runSpeed > 0) {
            stopPerson(p);
            return;
        } else {
            finish(p, 0);
            return;
        }
    } else if (r != 1) {
        return;
    }
    // A chooser may already have set another step or state, and that must not be overwritten.
    if (p->actionState == ACT_71_REACTION && p->actionStep == 0) scrReactionNextStep(c);
}

void scrReactionAttention(SceneContext* c) {
    PersonRecord* p = c->person;
    // Outside step 14 his attention is cleared every frame, so it can't outlast the gesture.
    if (p->actionStep != 14) {
        mtPersonSetAttention(p->index, 0);
        return;
    }
    if (p->formationPos != 0 || c->actor->role != 27) return;
    for (int i = 1; i <= 22; i++) {
        if (i == p->index) continue;
        const PersonRecord& o = mtPersons[i];
        if (o.side != p->side) continue;
        const int64_t dx = int64_t(o.pos[0] - p->pos[0]), dz = int64_t(o.pos[2] - p->pos[2]);
        // 4194304 is 2048 squared, which saves a square root. Offsets of 1400 and 1400 give
        // 3920000 and are inside; 1500 and 1500 give 4500000 and are not.
        if (dx * dx + dz * dz > 4194304) continue;
        mtPersonSetAttention(i, 2);
        mtPersonAttendTo(i, p->index);
    }
}

}  // namespace

// These are the same four situations for which stepStart has a chooser of its own while the ball
// is not out.
int scrReactionInRestart() {
    const int s = sit();
    return s == 3 || s == 4 || s == 9 || s == 12;
}

int scrFacingNearWant(const SceneContext* c) {
    return int32_t(mtAngleDiff(c->person->facing, c->person->wantDir) & 0xffff) <= kNear100 ? 1 : 0;
}

// Maps the role's group to its entry step. A pending waitCount puts the wait of step 2 in between,
// except for group D, which starts at once. Callers that want no delay clear the count first.
void scrReactionNextStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t role = c->actor->role;
    const uint8_t g = role < REACT_ROLES ? ReactionRoles[role].group : A;
    uint16_t step = g == A ? 13 : g == B ? 18 : g == C ? 15 : 22;
    if (g != D && p->waitCount > 0) step = 2;
    p->actionStep = step;
}

// Keeps him from running through an obstacle at the edge, in two ranges: within 512 a fast runner
// gets the turn of role 41, and within 256 anyone is stopped.
void scrReactionEdgeGuard(SceneContext* c) {
    PersonRecord* p = c->person;
    // Step 6 is already turning him back; interfering would restart it each frame.
    if (p->actionStep == 6) return;
    const uint16_t mid = motionOf(p);
    const bool stretch = mid == 1019 || mid == 1132;
    if (!stretch && p->runSpeed >= 2304 && (mtAngleDiff(p->facing, p->moveDir) >> 8) < 33 &&
        taiIsBlockedAhead(p->index, 512)) {
        p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], 0.0f, 0.0f));
        c->actor->role = 41;
        scrReactionNextStep(c);
        return;
    }
    if (!taiIsBlockedAhead(p->index, 256)) return;
    // The edge turn's own motions are not cut off when he gets too close, he just stops moving.
    if (stretch) {
        p->runSpeed = 0;
        return;
    }
    p->runSpeed = 0;
    p->subStep = 0;
    c->actor->timer = 0;
    if (p->motion) sysMotionBlendTo(p->motion, MOTION_STAND, 0.0f, 6);
    // The direction to the pitch centre is what step 6 turns toward, so it must be set before that
    // step runs.
    p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], 0.0f, 0.0f));
    p->actionStep = 6;
}

// Checked last in the frame, so these rules override whatever step was just chosen. Once he has
// left the reaction state, nothing here applies.
void scrReactionExitRules(SceneContext* c) {
    PersonRecord* p = c->person;
    if (p->actionState != ACT_71_REACTION) return;
    const int s = sit();
    const uint16_t mid = motionOf(p);
    MotionCtrl* m = p->motion;
    const bool noCall = refOffside.delay == REF_OFFSIDE_NONE;
    // Play goes on with no offside call pending, so the signal is cut short: before frame 34 it
    // jumps there, and from frame 44 he returns to his position. Frames 34 to 43 play normally.
    if (m && noCall && s == 1 && inSet(mid, {1029, 1109, 1133, 1110})) {
        if (m->frame < 34.0f) {
            p->waitCount = 0;
            sysMotionBlendTo(m, mid, 34.0f, 8);
        } else if (m->frame >= 44.0f) {
            p->actionState = ACT_7_MOVE_TO_POSITION;
            p->actionStep = 0;
            return;
        }
    }
    if (mid == 1099 && noCall) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
        return;
    }
    if (s == 1 && mid != 1099 && mid != 1110 && !cameraShot() && p->actionStep != 2) {
        finish(p, 0);
        return;
    }
    const int step = mtGetSeqState(SEQ_2_STEP);
    // Once the restart has reached these steps, reactions end. The foul stoppage has no such limit
    // here.
    if ((s == 3 && step >= 2) || (s == 4 && step >= 3) || (s == 9 && step >= 5)) finish(p, 0);
}

int scrReactionCloseUpWanted(SceneContext* c) {
    PersonRecord* p = c->person;
    if (netIsActive() || p->actionStep < 13) return 0;
    const uint8_t role = c->actor->role;
    // The draw is out of ten, so chance(4) is true four times in ten.
    auto chance = [](int n) { return mtRandom(10) < n; };
    // The branch returns in every case, so for these persons the kicker and throw-in rules below
    // are not tried.
    if (mtBall->touchKind == 7 && (p->index == culprit() || p->formationPos == 0)) {
        if (inSet(role, {3, 7, 10, 19, 22, 29, 30, 34, 37, 40, 42, 49})) return chance(4);
        if (inSet(role, {5, 8, 31})) return chance(8);
        return 0;
    }
    if (p->index == kicker() && sit() == SIT_12_FOUL_STOPPAGE) {
        if (inSet(role, {0, 1, 3, 7, 19, 29, 30, 34, 39, 48, 49})) return chance(4);
        return 0;
    }
    if (sit() == SIT_3_THROW_IN) {
        if (inSet(role, {17, 39, 49})) return chance(6);
        if (role == 50) return chance(4);
    }
    return 0;
}

void scrReactionCloseUpStart(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!p->motion || !p->motion->active || p->index >= SCENE_PERSONS) return;
    for (int i = 1; i <= 22; i++)
        if (mtPersons[i].motion && mtPersons[i].motion->object) objSetLodFixed(mtPersons[i].motion->object, 0);
    static constexpr uint8_t kRight[8] = {0, 3, 6, 7, 10, 12, 13, 18};
    static constexpr uint8_t kLeft[8] = {0, 4, 6, 5, 14, 16, 17, 18};
    const int d = mtRandom(8);
    const int preset = p->pos[0] > 0.0f ? kRight[d] : kLeft[d];
    // The shot lasts two and a half seconds, 150 frames at 60 per second. The same timer drives
    // the name caption and the skip in scrReactionCloseUp.
    mtSituationTimer = uint32_t(float(fps()) * 2.5f);
    MatchSkipByte = 0;
    mtRequestCameraMode(15);
    camStartPreset(preset);
    camSetSubject(p->index);
    switch (mtRandom(3)) {
    case 0:
        camSetShotSize(float(800 + mtRandom(1000)));
        sysViewSetWord200(3);
        break;
    case 1:
        camSetShotSize(float(2000 + mtRandom(1000)));
        sysViewSetWord200(3);
        break;
    default:
        camSetShotSize(float(600 + mtRandom(500)));
        sysViewSetWord200(4);
        break;
    }
    camSetSmoothing(0.2f);
    camSetFlags(3);
    camClearBoundsMode(4);
    mtHudRequest00Set(0);
    mtHudRequest19Set(0);
}

void scrReactionCloseUp(SceneContext* c) {
    PersonRecord* p = c->person;
    if (sit() == SIT_26_CORNER_SCENE) return;
    // Exact equality gives each person one chance, at half a second left on the timer, and not a
    // new draw every frame.
    if (!cameraShot() && mtSituationTimer == fps() / 2 && !mtBallOutByte && !ModeFiveMatchFlag &&
        scrReactionCloseUpWanted(c))
        scrReactionCloseUpStart(c);
    // Several persons run this in the same frame; only the one the camera is on handles the skip
    // and the caption.
    if (!cameraShot() || camGetSubject() != p->index) return;
    scrSetSkipPads(uint32_t(kicker()));
    // A skip cuts the timer to 1 and leaves the end of the shot to the normal countdown.
    if (scrSkipPressed() && mtSituationTimer > 1) mtSituationTimer = 1;
    // The shot starts with 2.5 seconds on the timer, so the caption comes half a second into it.
    if (p->formationPos != 0 && mtSituationTimer == 2 * fps() && sit() != SIT_12_FOUL_STOPPAGE && sit() != SIT_3_THROW_IN) mtHudNameCaption(p->index);
}

// The order matters: the step runs first, then the edge guard and close-up if he is still
// reacting, and the exit rules last so they have the final word.
void scrReactionProgram(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    p->touchMode = (p->actionStep == 10 || p->actionStep == 11) ? 255 : 3;
    // He can't react with the ball at his feet, so it is played on in his facing direction at half
    // his speed before the step runs.
    if (BallHolder != 0 && BallHolder == p->index) ballKickWithCurve(p->index, p->facing, p->runSpeed / 2, 0);
    scrReactionAttention(c);
    runStep(c);
    if (p->actionState == ACT_71_REACTION) {
        scrReactionEdgeGuard(c);
        scrReactionCloseUp(c);
    }
    plGoalFrameBounds(p->index);
    scrReactionExitRules(c);
}
