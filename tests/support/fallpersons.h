// A few persons on motion controllers of their own for the knock-down, fall,
// stagger and collision tests: the match's persons, ball, squads, frame
// steps and motion bank reset, open play at 60 frames a second, motion
// headers given per test, and the draws counted from a seed. Each person has
// a posed display object of 14 joints in its rest pose (the test motions
// carry no keys), so the foot joints answer real points.
#pragma once
#include "match/core/actionstates.h"
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>

#include "match/actions/ballcontact.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/knockdown.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "render/track.h"
#include "support/contactmoves.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/reset.h"
#include "support/scripteddraws.h"

// The rest pose, model units (a fifth of pitch units), all joints hung from
// the root 18 up: joint 12 (foot A) and joint 13 (foot B) one unit above the
// ground. At facing 0 a model point (x, y, z) lies at pitch (px + 5z, 5y,
// pz + 5x); at facing 32768 at (px - 5z, 5y, pz - 5x).
constexpr float kRootY = 18.0f;
constexpr float kFootA[3] = {4.3f, 1.0f, 2.1f};
constexpr float kFootB[3] = {-3.9f, 1.0f, 2.7f};

// A display object whose skeleton the joint routines pose without drawing.
struct PosedBody {
    static constexpr int kJoints = 14;
    AnimNode nodes[kJoints]{};
    ObjSkeletonTrack track{};
    float rot[kJoints][4]{};
    float pos[kJoints][3]{};
    ObjSkeletonPair skeleton{};
    MeshInstance inst{};
    ObjPart part{};
    ObjModel model{};
    EngineObject obj{};
    // Bound as the match binds a person's object: at the person's position,
    // at unit scale.
    void build(PersonRecord& person) {
        for (int k = 0; k < kJoints; ++k) {
            AnimNode& n = nodes[k];
            n = AnimNode{};
            n.parent = k ? &nodes[0] : nullptr;
            n.flags = k ? 0 : ANIM_NODE_ROOT;
            n.next = k + 1 < kJoints ? &nodes[k + 1] : nullptr;
            rot[k][0] = rot[k][1] = rot[k][2] = pos[k][0] = pos[k][1] = pos[k][2] = 0.0f;
            rot[k][3] = 1.0f;  // unturned at rest, unpaired
        }
        pos[0][1] = kRootY;
        for (int c = 0; c < 3; ++c) {
            pos[12][c] = kFootA[c] - (c == 1 ? kRootY : 0.0f);
            pos[13][c] = kFootB[c] - (c == 1 ? kRootY : 0.0f);
        }
        track.track = AnimTrack{};
        track.track.first = nodes;
        track.rest = TrackClipRest{kJoints, rot, pos};
        skeleton.nodes = nodes;
        skeleton.track = &track;
        inst.nodeCount = kJoints;
        part.inst = &inst;
        model.curSkeleton[0] = &skeleton;
        model.curBody[0] = &part;
        obj = EngineObject{};
        obj.state = OBJ_SETUP;
        obj.model = &model;
        obj.position = person.pos;
        for (auto& b : obj.boneScales) b[0] = b[1] = b[2] = b[3] = 0.125f;
    }
    // The root (joint 0, the pelvis, with the unplaced joints) at y, model
    // units, the feet left where they are.
    void setRootY(float y) {
        pos[0][1] = y;
        pos[12][1] = kFootA[1] - y;
        pos[13][1] = kFootB[1] - y;
    }
};

// A test motion's header followed by a track without keys.
struct HeadAndTrack {
    MotionHeader h;
    MotionTrack t;
};

class FallsTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    PosedBody bodies[MT_PERSONS];
    std::map<int, HeadAndTrack> heads;
    ContactMoveTables contactMoves;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        std::memset(static_cast<void*>(mtSquad), 0, sizeof mtSquad);
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // every player may take part
        mtRateByte = mtFramesPerSecond = 60;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = 60;
        for (int i = 0; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            p.motion = &ctrl[i];
            p.resumeState = MT_RESUME_NONE;
            p.strikerIndex = 255;
            p.formationPos = (i == 1 || i == 12) ? 0 : 5;  // the keepers hold position code 0
            p.actionState = ACT_1_RUN;
            p.pos[0] = float(-10000 + 800 * i);  // apart, out of each other's way
            p.pos[2] = 7000.0f;
            sysMotionStart(&ctrl[i], 0, 0);
            ctrl[i].active = 1;
            bodies[i].build(p);
            ctrl[i].object = &bodies[i].obj;
        }
        mtBall->pos[0] = 0.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = -7000.0f;
        BallTouchTimer = 100.0f;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        for (MotionCtrl& c : ctrl) c.object = nullptr;
        mtRateByte = 0;
        sysMotionBankReset();
    }
    // A motion header: frames long, the event and get-up frames (whole
    // frames), the kind (byte 13 / 2) and the reference speed.
    void motion(int id, int frames, int event, int kind = 0, int speed = 0, int getUp = 0) {
        HeadAndTrack& ht = heads[id];
        ht = HeadAndTrack{};
        MotionHeader& h = ht.h;
        h.trackOffset = uint16_t(offsetof(HeadAndTrack, t));
        h.eventFrame = uint16_t(event / 2);
        h.spare3 = uint8_t(getUp / 2);
        h.kindByte = uint8_t(kind * 2);
        h.speedWord = uint16_t(speed);
        h.followId = 0;
        sysMotionBankPtr->headers[id] = &h;
        sysMotionBankPtr->frameCount[id] = frames;
        contactMoves.install(id, frames, event / 2);  // a contact-group motion moves as the bank moves it
    }
    PersonRecord& place(int i, float x, float z, uint16_t facing, uint16_t moveDir, int32_t speed) {
        PersonRecord& p = mtPersons[i];
        p.pos[0] = x;
        p.pos[2] = z;
        p.facing = facing;
        p.moveDir = moveDir;
        p.runSpeed = speed;
        p.vel[0] = float(mtCosMul(moveDir, speed)) / 256.0f;
        p.vel[1] = float(mtNegSinMul(moveDir, speed)) / 256.0f;
        return p;
    }
    void play(int i, int id, float frame, uint8_t mirror = 0) {
        sysMotionStart(&ctrl[i], id, 0);
        ctrl[i].frame = frame;
        ctrl[i].mirror = mirror;
    }
    // Person i at the centre facing +x, jogging (2000, motion 17, open play,
    // refreshed), with BodyPoint left at the contact point of motion m at
    // frame f: where an arriving ball is staged against him.
    PersonRecord& joggerAtContact(int i, int m, int f, int mirror) {
        PersonRecord& p = place(i, 0.0f, 0.0f, 0, 0, 2000);
        p.actionState = ACT_1_RUN;
        p.actionStep = 0;
        play(i, 17, 0.0f);
        geometry();
        p.angleToBall = 0;
        mtMotionContactPoint(&p, m, f, 0, mirror);
        return p;
    }
    // The ball level at (x, y, z) and its whole path there, moving along dir.
    static void levelBallAt(float x, float y, float z, uint16_t dir, int32_t speed) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->dir = dir;
        mtBall->speed = speed;
        mtBall->vertSpeed = 0.0f;
    }
    // The seven-bit ability field of a person's squad record.
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
    static void balanceOf(int i, uint32_t v) { ability(i, 1, 0, v); }
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    }
    // Draws made since the seed was given (capped).
    static int drawsSince(uint32_t seed) { return c9DrawsSince(seed, 64); }
    // What mtRandom(n) answers first from the seed.
    static int32_t firstRandom(uint32_t seed, int32_t n) {
        const uint32_t keep = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        const int32_t v = mtRandom(n);
        mtSetRandomSeed(keep);
        return v;
    }
};
