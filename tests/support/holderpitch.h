// One computer ball holder in behaviour 12 on an open-play pitch, everybody
// else far off along the touchlines: the set-up the ball holder's plan tests
// share. Each fixture places the holder and the ball itself.
#pragma once
#include "match/core/actionstates.h"
#include <cstring>

#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/plans/plan.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

// The match globals a shape scene sets, kept to be put back for the tests
// that follow in this process.
struct ShapeSceneSave {
    TeamLinesRecord lines[2];
    float focus[2][2];
    BallRecord ball;
    void save() {
        std::memcpy(lines, TeamLines, sizeof lines);
        std::memcpy(focus, sideFocus, sizeof focus);
        ball = *mtBall;
    }
    void restore() const {
        std::memcpy(TeamLines, lines, sizeof lines);
        std::memcpy(sideFocus, focus, sizeof focus);
        *mtBall = ball;
    }
};

inline void holderPitchReset(MotionCtrl (&ctrl)[MT_PERSONS], int holder) {
    c9FreshPitch();
    std::memset(static_cast<void*>(mtSquad), 0, sizeof mtSquad);
    for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
    mtRateByte = mtFramesPerSecond = 60;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    aiBehaviourReset();
    aiPlanGlobalsReset();
    LevelSetting = 3;
    SideTactics[0] = SideTactics[1] = SideTacticsRecord{50, 1, 50, 50, 50, 50};
    for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
    TeamLines[0].rearLine2 = -12000.0f;  // far behind: no bonus for a holder near his own line
    TeamLines[1].rearLine2 = 12000.0f;
    for (int i = 0; i < MT_PERSONS; ++i) {
        PersonRecord& p = mtPersons[i];
        p.motion = &ctrl[i];
        ctrl[i].active = 1;
        p.resumeState = MT_RESUME_NONE;
        p.actionState = ACT_0_STAND;
        p.formationPos = (i == 1 || i == 12) ? 0 : 12;
        p.pos[0] = float(-11000 + 1000 * (i % 12));
        p.pos[2] = i <= 11 ? -8000.0f : 8000.0f;
    }
    PersonRecord& h = mtPersons[holder];
    h.behaviour = 12;
    h.controlByte = 2;  // the computer's own: level 3
    for (int s = 0; s < 2; s++) {
        aiSideCodeTimer[s] = 200;  // the code stays as a case gives it
        aiSideCode[s] = 2;
    }
    aiHoldTime = 255;
}

// One frame of the holder's plan on an octant map the test has set. The
// dispatcher builds that map from the persons around the holder just before
// his plans run, so a table of map values is played on the plan handler
// itself, after the settings of the dispatcher that the plans read. The map
// stands as the holder's own of this frame, so a plan that asks for his map
// again reads the table's.
inline void holderPlanOnMap(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int s = p->side & 1;
    aiSideCode[s] = aiChooseSideCode(person);
    aiPlanTick(person);
    aiHolderLevel = (p->controlByte == 2 || mtGetMatchVariant() == 4) ? 3 : LevelSetting;
    ThreatMapKey = ThreatMapKeyRecord{mtFrameCounter, uint8_t(person), uint8_t(aiHolderLevel >= 4 ? 1 : 0), {0, 0}};
    aiPlanFlagB[s] = 0;
    if (const AiPlanHandler h = aiPlanHandler(int(p->plan))) h(person);
}
