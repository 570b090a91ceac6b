/*
 * Plays the short scene after the ball crosses the goal line, as a four-step machine kept in
 * SEQ_2_STEP: each call of scrGoalLineOutScene runs the step it finds there. Start picks the
 * variant from the motion the culprit is playing, or goes straight to the corner. Load waits for
 * the motion file over several calls and then places the persons, Run counts mtSituationTimer up
 * to a limit, and End fades out and sets the restart. The variant chosen in Start must stay
 * untouched until End, because it also selects the file, the ball stepping, the length and the
 * restart.
 */
#include "match/scenes/programs/goallineout.h"
#include "match/core/actionstates.h"

#include "match/actions/basic/geometry.h"
#include "match/camera/camera.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/framework/registry.h"
#include "match/setpiece/restart.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "render/renderer.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "runtime/view.h"

GoalLineOutSceneState GoalLineOutScene;

namespace {

constexpr int kMotionSlot = 5;

uint32_t fps() { return scrFramesPerSecond(); }
// Scales the fade amounts to the frame rate: Run's fade-in passes 8 at 60 frames a second and 16
// at 30, so it lasts about as long at both.
uint32_t rateStep() { return 60 / fps(); }  // integer: 1 at 50 as at 60
SceneContext* culpritCtx() { return scrGetContext(OutCulprit); }
SceneContext* kickerCtx() { return scrGetContext(SetPieceKicker); }
// The kicking foot: bit 0 of the player's position word.
int footBit(const PersonRecord* p) {
    // A person without a squad record counts as foot 0.
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int(mtAbilityBits(sq->ability, ABIL_A0_FLAG)) : 0;
}
float outX() { return mtBall->goalLinePoint[0]; }
float outZ() { return mtBall->goalLinePoint[2]; }
// Zero counts as positive, so the taker's offsets still apply when a coordinate is exactly 0.
float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Persons are stepped in all variants, but the ball only in the culprit ones. In variant 0 it must
// stay on the restart spot where scrGoalLineOutTaker put it.
void runUnderneath() {
    taiStepAllPersons();
    if (GoalLineOutScene.variant != 0) ballUpdateInPlay();
}

// In a network match this restarts the random sequence from the shared seed, so the camera draws
// after it depend on that seed and not on earlier local draws. It has to come before the first
// mtRandom of a camera routine.
void networkSeed() {
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
}

// A mate of the culprit brought in for the scene.
void bringMate(SceneContext* m, SceneContext* c, float a, float b, float turn, int motionFrame, uint16_t reaction) {
    // The mate is placed relative to where the culprit stands at the time of the call, so the
    // caller must have him in the wanted spot first. The mirror flag is copied so that both play
    // their motions on the same hand.
    PersonRecord* p = m->person;
    p->touchMode = 255;
    if (p->motion && c->person->motion) p->motion->mirror = c->person->motion->mirror;
    p->runSpeed = 4352;
    scrPlaceRelative(m, c, a, b, turn, 0);
    if (p->motion) sysMotionStart(p->motion, 1036, uint8_t(motionFrame));
    m->actor->reaction = reaction;
    p->actionState = ACT_71_REACTION;
    p->actionStep = 10;
}

}  // namespace

void scrGoalLineOutCulpritCamera(SceneContext* c) {
    static constexpr uint8_t kPresets[6] = {18, 19, 21, 0, 3, 4};
    mtRequestCameraMode(15);
    networkSeed();
    // One of six presets is drawn; 19 and 21 take camera flags 3 below, the others 1. The shot
    // size falls between 1000 and 1999.
    const int preset = kPresets[mtRandom(6)];
    camSetSubject(c->person->index);
    camSetShake(0.0f);
    camStartPreset(preset);
    camSetSmoothing(0.1f);
    camSetShotSize(float(1000 + mtRandom(1000)));
    sysViewSetWord200(4);
    camSetFlags(preset == 19 || preset == 21 ? 3 : 1);
}

void scrGoalLineOutTakerCamera(SceneContext* c) {
    mtRequestCameraMode(15);
    networkSeed();
    const PersonRecord* k = c->person;
    // The draw stands first in the condition, so a random number is used up whatever controlByte
    // holds. The draws after it therefore keep their place in the sequence.
    if (mtRandom(2) == 0 && k->controlByte == 1) {
        const float x = k->pos[0], z = k->pos[2];
        // Numbers the pitch quarter from the signs of x and z: x -100 with z 50 gives 1, x 100
        // with z 50 gives 3.
        const int q = x < 0.0f ? (z < 0.0f ? 0 : 1) : (z < 0.0f ? 2 : 3);
        // The two path tables belong to the camera's data; none is loaded here.
        camStartPathPlain(3, nullptr, q, 180);
        return;
    }
    static constexpr uint8_t kPresets[5] = {18, 19, 21, 0, 3};
    camSetSubject(k->index);
    const int preset = kPresets[mtRandom(5)];
    camSetShake(0.0f);
    camStartPreset(preset);
    camClearBoundsMode(4);
    camSetSmoothing(0.8f);
    camSetShotSize(float(1000 + mtRandom(1000)));
    sysViewSetWord200(4);
    camSetFlags(preset == 19 || preset == 21 ? 3 : 1);
}

// Plays the culprit's gesture to its end in one go, places the two mates around the end position,
// moves them back along their run, and then restores the culprit so that the gesture is seen from
// where it was. Without a motion nothing is placed and no camera is started.
void scrGoalLineOutCulpritWithTwo(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    plRefreshPersonGeometry(p->index, 1);
    if (!m) return;
    // A gesture already running is left at its frame; restarting it would make the culprit jump.
    if (m->motionId != 1165) sysMotionStartAtFrame(m, 1165, 80.0f);
    // Half the frames left in the gesture. With a length of 200 and the motion at frame 80, t is
    // 60, and the mates get leads of 64 and 82.
    const int t = int(float(sysMotionLength(1165) - int32_t(m->frame)) * 0.5f);
    p->touchMode = 255;
    p->actionState = ACT_71_REACTION;
    p->actionStep = 10;
    // The loop below really moves the person and his motion, so whatever it changes of position,
    // direction and frame is kept here and put back after the mates are placed.
    const float sx = p->pos[0], sz = p->pos[2];
    const uint16_t sf = p->facing, sd = p->moveDir;
    const float frame = m->frame;
    // Where the gesture ends: the mates are placed from there.
    for (int n = 0; n < GOAL_LINE_OUT_RUN_MAX && !sysMotionEnded(m); n++) {
        scrMotionAdvance(c);
        sysMotionStep(m);
        mtPersonApplyVelocity(p);
    }
    const uint8_t own = p->side & 1;
    const uint8_t m1 = p->nearest[own][0], m2 = p->nearest[own][1];
    struct Mate {
        uint8_t person;
        float a, b, turn;
        int lead;
        uint16_t reaction;
    } mates[2] = {{m1, 6.082f, 2.167f, -105.0f, t + 4, 1435}, {m2, 11.573f, 6.207f, -115.0f, t + 22, 1436}};
    for (const Mate& mt : mates) {
        if (mt.person >= SCENE_PERSONS || mt.person == p->index) continue;
        SceneContext* mc = scrGetContext(mt.person);
        bringMate(mc, c, mt.a, mt.b, mt.turn, 10, mt.reaction);
        PersonRecord* q = mc->person;
        const float speed = q->motion && q->motion->speed > 0.0f ? q->motion->speed : 1.0f;
        // The lead is doubled again and divided by the motion's speed to give frames: lead 64 at
        // speed 2 is 64 frames, at speed 1 it is 128. A missing motion or a speed of 0 counts as
        // 1, which avoids dividing by zero.
        const float frames = 2.0f * float(mt.lead) / speed;
        const float factor = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
        // Subtracts the distance the mate covers in those frames at his run speed, so that running
        // forward brings him to the spot where bringMate placed him.
        q->pos[0] -= float(mtCosMul(q->moveDir, q->runSpeed)) / factor * frames;
        q->pos[2] -= float(mtNegSinMul(q->moveDir, q->runSpeed)) / factor * frames;
    }
    p->pos[0] = sx;
    p->pos[2] = sz;
    p->facing = sf;
    p->moveDir = sd;
    m->frame = frame;
    scrGoalLineOutCulpritCamera(c);
}

// Here the gesture is always restarted at frame 126 and the mate is placed from the culprit's
// present position, with no playing ahead. If the nearest mate is out of range or is the culprit
// himself, the scene goes on without a mate.
void scrGoalLineOutCulpritWithOne(SceneContext* c) {
    PersonRecord* p = c->person;
    plRefreshPersonGeometry(p->index, 1);
    if (p->motion) sysMotionStartAtFrame(p->motion, 1187, 126.0f);
    p->waitCount = 1;
    p->touchMode = 255;
    p->actionState = ACT_71_REACTION;
    p->actionStep = 11;
    const uint8_t mate = p->nearest[p->side & 1][0];
    if (mate < SCENE_PERSONS && mate != p->index) {
        SceneContext* mc = scrGetContext(mate);
        PersonRecord* q = mc->person;
        q->touchMode = 255;
        if (q->motion && p->motion) q->motion->mirror = p->motion->mirror;
        scrPlaceRelative(mc, c, -0.351f, -11.651f, 0.0f, 0);
        if (q->motion) sysMotionStart(q->motion, 1438, 0);
        q->actionState = ACT_71_REACTION;
        q->actionStep = 11;
    }
    scrGoalLineOutCulpritCamera(c);
}

// Puts ball and taker on the restart spot, then shifts the taker by an offset that belongs to the
// motion drawn. From a spot at x 13000, z 8700, motion 1456 starts at about x 12990.6, z 8885.1:
// slightly towards the middle in x and outward in z. Motion, start frame and offset must be
// changed together.
void scrGoalLineOutTaker(SceneContext* c) {
    PersonRecord* k = c->person;
    float bx = mtBall->pos[0], bz = mtBall->pos[2];
    taiGetRestartSpot(&bx, &bz, k->index);
    mtBall->pos[0] = bx;
    mtBall->pos[2] = bz;
    k->pos[0] = bx;
    k->pos[2] = bz;
    if (k->motion) k->motion->mirror = uint8_t(footBit(k));
    k->runSpeed = 0;
    if (mtRandom(2) == 0) {
        if (k->motion) sysMotionStartAtFrame(k->motion, 1456, 100.0f);
        k->pos[0] -= sgn(k->pos[0]) * 9.360352f;
        k->pos[2] += sgn(k->pos[2]) * 185.1113f;
    } else {
        if (k->motion) sysMotionStartAtFrame(k->motion, 1457, 84.0f);
        k->pos[0] -= sgn(k->pos[0]) * 60.18359f;
        k->pos[2] += sgn(k->pos[2]) * 168.5576f;
    }
    // The target has the taker's own x and z 0, so he looks straight across the pitch.
    k->facing = k->moveDir = uint16_t(mtAngleTo(k->pos[0], k->pos[2], k->pos[0], 0.0f));
    if (k->motion) {
        sysMotionBlendDone(k->motion);
        if (k->motion->object) objRequestRefresh(k->motion->object);
    }
    k->actionState = ACT_71_REACTION;
    k->actionStep = 9;
    MatchSkipByte = 0;
    scrGoalLineOutTakerCamera(c);
}

void scrGoalLineOutStart() {
    GoalLineOutSceneState& s = GoalLineOutScene;
    const MotionCtrl* cm = culpritCtx()->person->motion;
    // Motion 1165 leads to the scene with two mates and 1187 to the one with a single mate. Any
    // other motion, or none, gives variant 0.
    const uint16_t m = cm ? cm->motionId : 0;
    s.variant = m == 1165 ? 2 : m == 1187 ? 1 : 0;
    if (s.variant == 0) {
        // The taker's scene is left out when foot and corner match. A ball out at positive x and
        // positive z with foot bit 1 goes straight to the corner, while foot bit 0 plays the
        // scene. This return comes before the pacing and HUD calls, because End, which undoes
        // them, is then never reached.
        const bool sameSign = (outX() > 0.0f && outZ() > 0.0f) || (outX() < 0.0f && outZ() < 0.0f);
        const int foot = footBit(kickerCtx()->person);
        if ((sameSign && foot) || (!sameSign && !foot)) {
            mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
            mtSetSeqState(SEQ_2_STEP, CORNER_13_START);
            return;
        }
    }
    s.loadPhase = 0;
    mtSituationTimer = 0;
    scrPacingCall(1);
    mtHudRequest00Set(0);
    mtHudRequest19Set(0);
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Takes at least three calls, as each phase is handled in a call of its own. The persons are
// placed in the last one, after the motion file has arrived or been given up.
void scrGoalLineOutLoad() {
    GoalLineOutSceneState& s = GoalLineOutScene;
    if (s.variant != 0) {
        taiStepAllPersons();
        ballUpdateInPlay();
    }
    switch (s.loadPhase) {
    case 0: s.loadPhase = 1; break;
    case 1:
        resSetFileId(kMotionSlot, sysMotionBankFileId(s.variant ? 143 : 144));
        // A file the bank does not have can never arrive: the scene runs
        // without its scene motions rather than hold the restart.
        if (!resLoad(kMotionSlot)) {
            s.loadPhase = 3;
            break;
        }
        s.loadPhase = 2;
        break;
    case 2:
        if (resIsLoaded(kMotionSlot)) s.loadPhase = 3;
        break;
    default:
        if (s.variant == 2) scrGoalLineOutCulpritWithTwo(culpritCtx());
        else if (s.variant == 1) scrGoalLineOutCulpritWithOne(culpritCtx());
        else scrGoalLineOutTaker(kickerCtx());
        mtAdvanceSeqState(SEQ_2_STEP);
        break;
    }
}

void scrGoalLineOutRun() {
    GoalLineOutSceneState& s = GoalLineOutScene;
    runUnderneath();
    // At 60 frames a second this is 240 frames for the culprit and 180 for the taker.
    const uint32_t limit = (s.variant ? 4 : 3) * fps();
    // The pads are not read for a skip until the fade-in reports that it is done. A skip sets the
    // timer to the limit, so the test below ends the scene in the same call.
    if (sysFade(0, uint8_t(rateStep() * 8))) {
        scrSetSkipPads(SetPieceKicker);
        if (scrSkipPressed()) mtSituationTimer = limit;
    }
    mtSituationTimer++;
    if (mtSituationTimer >= limit) mtAdvanceSeqState(SEQ_2_STEP);
}

void scrGoalLineOutEnd() {
    GoalLineOutSceneState& s = GoalLineOutScene;
    runUnderneath();
    // Everything below waits for the fade-out to finish, so the camera change and the persons'
    // switch to standing happen behind it.
    if (!sysFade(1, uint8_t(rateStep() * 16))) return;
    s.loadPhase = 0;
    mtSituationTimer = 0;
    camReset();
    mtCamClearCues();
    grViewSetNearClip(50.0f);
    grViewSetFarClip(16000.0f);
    mtHudRequest19Set(1);
    scrPacingCall(0);
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // Persons already standing are left alone, as are those without a squad record, not usable
        // or unavailable.
        if (p.actionState == ACT_253_STOPPAGE_STAND || !sq || !sq->usable || sq->unavailable) continue;
        if (p.motion) sysMotionStart(p.motion, MOTION_STAND, 0);
        p.actionState = ACT_253_STOPPAGE_STAND;
        p.actionStep = 0;
    }
    // The culprit with one mate leads to a goal kick, with two to the corner's fade step. The
    // taker's variant enters the corner at the same step as the short way out of Start.
    if (s.variant == 1) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
        mtSetSeqState(SEQ_2_STEP, GOAL_KICK_4_FADE);
    } else if (s.variant == 2) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        mtSetSeqState(SEQ_2_STEP, CORNER_2_FADE);
    } else {
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        mtSetSeqState(SEQ_2_STEP, CORNER_13_START);
    }
}

void scrGoalLineOutScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case LINEOUT_0_START: scrGoalLineOutStart(); break;
    case LINEOUT_1_LOAD: scrGoalLineOutLoad(); break;
    case LINEOUT_2_RUN: scrGoalLineOutRun(); break;
    case LINEOUT_3_END: scrGoalLineOutEnd(); break;
    default: break;
    }
}
