// One person (number 5, side 0) with the ball about him, for the turns with
// the ball and the ball-control routines. Its display object has every body
// scale at 0, so every motion's contact point lies at the person's own
// position: a turn's needed run speed is then the distance to the ball's
// predicted point over the steps to it. The other persons stand far off.
#pragma once
#include "match/core/actionstates.h"
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "match/actions/turn/ballturn.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "support/contactmoves.h"
#include "support/oneperson.h"

class TurnFixture : public OnePersonTest {
protected:
    EngineObject obj{};
    std::map<int, MotionHeader> headers;
    SquadParamRecord* sq = nullptr;
    ContactMoveTables contactMoves;

    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        padCommandReset();
        allMotionFrames(40);
        attachPerson();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = -12000.0f + 100.0f * float(i);
            mtPersons[i].pos[2] = 8000.0f;
            mtPersons[i].actionState = ACT_1_RUN;
        }
        p->pos[0] = 1000.0f;
        p->pos[2] = 0.0f;
        obj.position = p->pos;
        motion.object = &obj;
        sysMotionStart(&motion, 554, 0);
        motion.active = 1;  // on the pitch
        motion.mirror = 0;
        p->actionState = ACT_1_RUN;
        p->resumeState = MT_RESUME_NONE;
        p->facing = p->moveDir = 0;
        p->kickBoost = 4000;
        p->topSpeed = 6400;
        sq = mtPersonSquad(p);
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[1][0] = 12;
        ForcedDirCode = 0;
        PersonStepFlags = 0;
        BallTouchTimer = 64.0f;
        ballAt(0.0f, 0.0f);
    }
    void TearDown() override {
        motion.object = nullptr;
        ForcedDirCode = 0;
        taiSideActivePair[0][0] = taiSideActivePair[1][0] = 255;
        OnePersonTest::TearDown();
    }
    // The ball still at (dx, dz) from the person at height y, the whole path.
    void ballAt(float dx, float dz, float y = -28.0f, int32_t speed = 0, uint16_t dir = 0) {
        const float x = p->pos[0] + dx, z = p->pos[2] + dz;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
            mtBall->predSpeed[i] = speed;
            mtBall->predDir[i] = dir;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->speed = speed;
        mtBall->dir = dir;
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z));
        p->distSqToBall = uint32_t(dx * dx + dz * dz);
        p->ballDist = uint32_t(std::sqrt(dx * dx + dz * dz));
        senses();
    }
    // The person tables the per-frame senses keep: directions and squared distances.
    static void senses() {
        for (int i = 0; i < MT_PERSONS; i++)
            for (int j = 0; j < MT_PERSONS; j++) {
                PersonRecord& a = mtPersons[i];
                const PersonRecord& b = mtPersons[j];
                const double dx = double(b.pos[0]) - a.pos[0], dz = double(b.pos[2]) - a.pos[2];
                a.angleTo[j] = uint16_t(mtAngleTo(a.pos[0], a.pos[2], b.pos[0], b.pos[2]));
                a.distTo[j] = uint32_t(dx * dx + dz * dz > 4e9 ? 4e9 : dx * dx + dz * dz);
            }
    }
    // The ball at the distance along angle a that a run of speed covers in k + 1 steps.
    void ballForNeed(uint16_t a, int32_t speed, int k) {
        const float d = float(speed) * float(k + 1) / 256.0f + 0.5f;
        const float r = float(a) * 2.0f * 3.14159265f / 65536.0f;
        ballAt(std::cos(r) * d, -std::sin(r) * d);
    }
    void padDir(uint32_t angle) { ForcedDirCode = taiAngleToPadDir(angle); }
    // A header with an event frame (in whole frames) and the body node of its
    // frame point; a contact-group motion also moves as the bank moves it.
    void header(int id, uint16_t eventFrame, uint8_t node = 0) {
        MotionHeader& h = headers[id];
        h = MotionHeader{};
        h.eventFrame = eventFrame;
        h.flags = uint8_t((node << 1) & 0x3e);
        sysMotionBankPtr->headers[id] = &h;
        contactMoves.install(id, sysMotionBankPtr->frameCount[id], eventFrame);
    }
    void setBits(int word, int lo, int hi, uint32_t v) {
        uint32_t& w = word < 10 ? sq->ability[word] : sq->abilityBase[word - 10];
        const uint32_t mask = ((1u << (hi - lo + 1)) - 1u) << lo;
        w = (w & ~mask) | ((v << lo) & mask);
    }
};
