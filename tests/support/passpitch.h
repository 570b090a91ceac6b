// A pitch of 23 persons on motion controllers of their own, usable squads,
// open play at 60 frames a second, the ball at rest with its path predicted.
// Everybody stands far off along the touch lines unless a test places them.
#pragma once
#include "match/core/actionstates.h"
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/ballcontact.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/pitchplace.h"
#include "support/reset.h"

class PassPitch : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = 60;
        ballStateReset();
        ballOwnerReset();
        mtSquadReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
        mtFramesPerSecond = 60;
        mtGameModeWord = 0;
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        // The ball has lain a while: not just played by someone else.
        BallTouchTimer = float(FrameStepTable[32]);
        mtSetRandomSeed(12345);
        for (int i = 0; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            motions[i].active = 1;
            p.motion = &motions[i];
            p.actionState = ACT_1_RUN;
            p.resumeState = MT_RESUME_NONE;
            p.controlByte = 2;       // the computer plays everybody but the kicker
            p.controllerSlot = 8;    // no pad
            p.squadSlot = uint8_t(i <= 11 ? i : i - 11);
            p.pos[0] = float(i) * 500.0f - 6000.0f;
            p.pos[2] = i <= 11 ? 8500.0f : -8500.0f;
            p.facing = p.refDir;
            SquadParamRecord* sq = mtSquadRecord(p.team, p.squadSlot);
            if (sq) sq->usable = 1;
        }
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        ball(0.0f, 0.0f);
    }
    void TearDown() override {
        for (auto& p : mtPersons) p.motion = nullptr;
        mtRateByte = 0;
        mtGameModeWord = 0;
        sysMotionBankReset();
    }
    static void place(int person, float x, float z, uint16_t facing = 0) { pitch::place(person, x, z, facing); }
    static void ball(float x, float z, uint16_t dir = 0, int32_t speed = 0) { pitch::ball(x, z, dir, speed); }
    static void refresh() { pitch::refresh(); }
    // A 7-bit ability field (or the low bits of one) of the person's squad record.
    static void ability(int person, int word, int shift, uint32_t value, uint32_t mask = 127) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[person]);
        sq->ability[word] = (sq->ability[word] & ~(mask << shift)) | ((value & mask) << shift);
    }
    // The kicker (person 5) as a pad-driven player on pad 0 with its assist level.
    static void padKicker(uint8_t assist) {
        PersonRecord& p = mtPersons[5];
        p.controlByte = 0;
        p.controllerSlot = 0;
        MatchPadSettings[0].stickDirOff = assist;  // byte 1: the pass-assist level
    }
};
