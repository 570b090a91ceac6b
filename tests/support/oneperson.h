// A fixture of one person (number 5) on a motion controller of its own, after
// the match's persons, ball, holder, frame steps and motion bank are reset, at
// 60 frames a second. A test's own SetUp calls this one first, then adds its
// situation.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "support/reset.h"

class OnePersonTest : public ::testing::Test {
protected:
    MotionCtrl motion{};
    MotionCtrl others[MT_PERSONS]{};  // controllers of the persons a test puts on the pitch
    PersonRecord* p = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtRateByte = 60;
    }
    // The person takes its controller once the situation is set.
    void attachPerson() {
        p = &mtPersons[5];
        p->motion = &motion;
    }
    // Person i takes part: an active controller of its own and a usable squad
    // record, as the searches for the nearest persons ask.
    void presentPerson(int i) {
        others[i].active = 1;
        mtPersons[i].motion = &others[i];
        if (SquadParamRecord* r = mtPersonSquad(&mtPersons[i])) {
            r->usable = 1;
            r->unavailable = 0;
        }
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; ++i)
            if (mtPersons[i].motion == &others[i]) mtPersons[i].motion = nullptr;
        p->motion = nullptr;
        mtRateByte = 0;
        sysMotionBankReset();
    }
    // Every motion the bank knows this long.
    static void allMotionFrames(uint16_t frames) {
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = frames;
    }
};
