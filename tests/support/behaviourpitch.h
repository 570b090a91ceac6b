// Twenty-two standing persons in open play with motions, every frame every
// person's think frame, for the behaviour dispatch's tests. The frame step
// table is given back as found.
#pragma once
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "match/ai/behaviour.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/behdispatch.h"
#include "runtime/motion.h"
#include "support/reset.h"

class BehaviourPitch : public ::testing::Test {
protected:
    MotionCtrl motion[23]{};
    uint8_t savedSteps[33]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballOwnerReset();
        aiBehaviourReset();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
            mtPersons[i].actionState = ACT_0_STAND;
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        std::copy(std::begin(FrameStepTable), std::end(FrameStepTable), savedSteps);
        mtFillFrameStepTable();
        FrameStepTable[22] = 1;
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
        aiBehaviourReset();
        std::copy(std::begin(savedSteps), std::end(savedSteps), FrameStepTable);
    }
};
