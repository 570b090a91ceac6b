// The small reads the role adjusters of the shape point share: the person,
// his side and sign, the lines and levels his side plays to and the blends
// they move the point by.
#pragma once
#include <algorithm>
#include "match/setpiece/strategybits.h"
#include <cmath>
#include <cstdint>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/teamai.h"

namespace shaperole {

inline PersonRecord& P(int i) { return *mtPerson(uint32_t(i) % MT_PERSONS); }
inline int32_t whole(float v) { return int32_t(v); }
inline float L100(float a, float b, float t) { return mtLerp100(a, b, t); }

struct Ctx {
    PersonRecord& p;
    int side, team;
    float s;
    int32_t press;  // the team's attacking level 0..4
    float rear;     // the own back line
    float predZ6;   // where the ball will be 6 frames on
};

inline Ctx ctxOf(int person) {
    PersonRecord& p = P(person);
    const int side = p.side & 1, team = p.team & 1;
    int i = taiFramesToSteps(6);
    i = std::clamp(i, 0, BALL_PREDICT_STEPS - 1);
    return Ctx{p, side, team, side ? -1.0f : 1.0f, int32_t(SideTacticLevel[team]), TeamLines[side].rearLine2, mtBall->predZ[i]};
}

inline bool oppPlayCase(const Ctx& c) { return mtPlayCase->sideFlag[c.side ^ 1] != 0; }

// Half way back to where he stands (a third for a tired player) unless the
// shape holds its points.
inline void standBlend(const Ctx& c) {
    if (ShapeHoldFlag) return;
    aiPointX = c.p.tiredness ? (2.0f * c.p.pos[0] + aiPointX) / 3.0f : (aiPointX + c.p.pos[0]) / 2.0f;
}

// Not less than gap in front of the back line.
inline void aheadOfLine(const Ctx& c, int32_t gap) {
    if (c.s * aiPointX < c.s * c.rear + float(gap)) aiPointX = c.rear + float(gap) * c.s;
}

inline uint32_t abilityBits(const PersonRecord& p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}

inline float L10(float a, float b, int32_t t) { return mtLerp10(a, b, t); }

// The per-side lines: the foremost outfield man and the midpoint of him and
// the back line.
inline float frontLine(int side) { return TeamLines[side & 1].foreLine; }
inline float midLine(int side) { return TeamLines[side & 1].midLine; }

// Where the ball will be n frames on, the index held to its predicted path.
inline int predStep(int frames) { return std::clamp(taiFramesToSteps(frames), 0, BALL_PREDICT_STEPS - 1); }
inline float predX(int frames) { return mtBall->predX[predStep(frames)]; }
inline float predZ(int frames) { return mtBall->predZ[predStep(frames)]; }

// The z of the focus the side's shape is placed around.
inline float focusZ(const Ctx& c) { return sideFocus[c.side][1]; }

// The team's shape level 0..83 (six steps of 14) and its tactic rating 0..99.
inline int32_t TeamShapeLevel(int team) { return int32_t(SideHoldWeight[team & 1]); }
inline int32_t TeamTacticLevel(int team) {
    const SideTacticsRecord& t = SideTactics[team & 1];
    return mtBiasPercent(int32_t(t.pressLevel) * 4 + 33, t.pressShift);
}

// One of the team's four active strategy codes is code.
inline bool teamHasCode(int team, uint8_t code) {
    for (uint8_t k : ActiveStrategyCodes[team & 1])
        if (k == code) return true;
    return false;
}

inline float clampAbs(float v, float limit) { return std::fabs(v) > limit ? (v < 0.0f ? -limit : limit) : v; }
// Both on one side of the middle, 0 counting as the plus side.
inline bool sameSign(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }
inline float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The 7-bit ability of word 6 from bit 7, rescaled with floor 40.
inline int32_t abilityA24(const PersonRecord& p) { return int32_t(plRescalePercent(abilityBits(p, ABIL_RUN_TIMING), 40)); }

}  // namespace shaperole
