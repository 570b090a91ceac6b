// The small reads the role adjusters of the shape point share: the person,
// his side and sign, the lines and levels his side plays to and the blends
// they move the point by.
#pragma once
#include <algorithm>
#include <cstdint>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/teamlines.h"
#include "match/control/abilities.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/pending_pace.h"
#include "match/teamai/teamai.h"

namespace shaperole {

inline PersonRecord& P(int i) { return *mtPerson(uint32_t(i) % MT_PERSONS); }
inline int32_t whole(float v) { return int32_t(v); }
inline float L100(float a, float b, int32_t t) { return float(mtLerp100(whole(a), whole(b), t)); }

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

inline uint32_t abilityBits(const PersonRecord& p, int word, int lo, int width) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? (sq->ability[word] >> lo) & ((1u << width) - 1u) : 0;
}

}  // namespace shaperole
