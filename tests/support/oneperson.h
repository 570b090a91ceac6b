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
#include "runtime/motion.h"
#include "support/reset.h"

class OnePersonTest : public ::testing::Test {
protected:
    MotionCtrl motion{};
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
    void TearDown() override {
        p->motion = nullptr;
        mtRateByte = 0;
        sysMotionBankReset();
    }
    // Every motion the bank knows this long.
    static void allMotionFrames(uint16_t frames) {
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->frameCount[id] = frames;
    }
};
