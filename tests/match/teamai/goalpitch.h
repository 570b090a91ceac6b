// The open-play pitch the goal-line tests start from: fresh persons on their
// sides, a still ball nobody owns, no restart posted.
#pragma once
#include <gtest/gtest.h>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include <cstdint>
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/teamai/goalline.h"  // plGoalCreditTest
#include "match/teamai/goalframe.h"  // mtPostRestartKind, mtPostedRestartKind
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "support/reset.h"

class GoalPitch : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtPostedRestartKind = -1;
    }
};
