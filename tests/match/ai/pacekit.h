// A small pitch for the pace, sprint and shape tests: every person on the
// pitch standing still, the ball at rest, the team lines and the AI figures
// at neutral values. Person 5 (group 0, attacking +x) is the one under test.
#pragma once
#include "match/core/actionstates.h"
#include <gtest/gtest.h>

#include <cstring>

#include "match/ai/attackcode.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/reset.h"

class PaceScene : public ::testing::Test {
protected:
    static constexpr int kMe = 5;
    MotionCtrl motion[23]{};
    PersonRecord* me = nullptr;

    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballOwnerReset();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            PersonRecord& q = mtPersons[i];
            q.motion = &motion[i];
            q.actionState = ACT_0_STAND;
            q.pos[0] = i <= 11 ? -3000.0f - 100.0f * float(i) : 3000.0f + 100.0f * float(i);
            q.pos[2] = 0.0f;
        }
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // every player may take part
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = 0.0f;
        TeamLines[0].foreLine = -2000.0f, TeamLines[0].rearLine2 = -8000.0f, TeamLines[0].midLine = -5000.0f;
        TeamLines[1].foreLine = 2000.0f, TeamLines[1].rearLine2 = 8000.0f, TeamLines[1].midLine = 5000.0f;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        AiWarmupCount = 255;
        aiTurnedFlag[0] = aiTurnedFlag[1] = 0;
        aiOpenSpace = 0;
        aiHoldTime = 0;
        aiCaseCountdown = 0;
        MarkPressure = 0;
        teamBonusSlot[0] = teamBonusSlot[1] = 255;
        SideTacticLevel[0] = SideTacticLevel[1] = 0;
        std::memset(sideFocus, 0, sizeof sideFocus);
        std::memset(sidePrevFocus, 0, sizeof sidePrevFocus);
        me = &mtPersons[kMe];
        // Stamina ability 80: the stamina figure is 50.
        stamina(me, 80);
        mtSetRandomSeed(1234);
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
    }
    static void stamina(PersonRecord* p, uint32_t g14) {
        SquadParamRecord* sq = mtPersonSquad(p);
        sq->ability[6] = (sq->ability[6] & ~(127u << 14)) | (g14 << 14);
    }
    static uint32_t d2(uint32_t n) { return n * n; }
};
