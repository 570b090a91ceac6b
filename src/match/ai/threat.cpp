// The threat rating of the outfield players of the side with the ball,
// relative to the defending line, the ball, or both, by the zone of play.
#include "match/ai/threat.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/teamai.h"

namespace {

constexpr uint8_t kWasClose = 255;  // rated 3 last run, inside one run only

struct Context {
    float fx, fz;  // the focus of play
    float line;    // the defending side's offside line
    int k;         // pressing factor 0..14
    float look;    // steps(44): how far a forward run is predicted
    int first;     // the attacking side's first active person
};


// Only steps 129 and 130 of the kick count. Each of the three rating rules returns 3 for them,
// once its first exclusions are passed.
bool kicking(const PersonRecord& p) { return p.actionState == ACT_5_KICK && (p.actionStep == 129 || p.actionStep == 130); }

bool keyAttacker(int i) { return KeyAttackers[0] == i || KeyAttackers[1] == i || KeyAttackers[2] == i; }

// Zero belongs to the positive half, so 0 and 5 match but 0 and -1 do not.
bool sameHalfAcross(float a, float b) { return (a < 0.0f) == (b < 0.0f); }

// Rated relative to the defending line (play deep in the attacked half).
int rateByLine(int i, const Context& c, bool was3) {
    const PersonRecord& p = mtPersonRef(i);
    const float s = aiSignOf(i), x = p.pos[0], z = p.pos[2];
    if (x * s < 0.0f) return -1;
    if (kicking(p)) return 3;
    const float L = std::fabs(c.line);
    // A line deeper than 9241 widens the window: at 10741 the extra is 1000. A player rated 3 last
    // run gets 1280 on top, so small movements at the edge do not flip his rating.
    float m = L > 9241.0f ? (L - 9241.0f) * 2.0f / 3.0f : 0.0f;
    if (was3) m += 1280.0f;
    else if (recHasClearRun(i)) m += 512.0f;
    // Two parts position to one part target, then 24 times the velocity on top, so a player about
    // to reach the line counts before he is there.
    const float xb = (2.0f * x + p.targetX) / 3.0f;
    if (std::fabs(xb + 24.0f * p.vel[0] - c.line) < m + 1280.0f) {
        if (std::fabs(z) < 5160.0f) return 3;
        // The focus shifts the limit sideways: z = 6000 gives 5600 with the focus at -4000 but
        // 5200 with it at 4000, so wide players on the ball's side pass further out.
        if (std::fabs((9.0f * z - 0.5f * c.fz) / 10.0f) < 5672.0f) return 2;
    }
    // The bar drops as the focus moves back from the goal line: 7449 with it at 13465, 6449 at
    // 10465.
    if (x * s >= 7449.0f - (13465.0f - std::fabs(c.fx)) / 3.0f && std::fabs(z) < 3368.0f) return 2;
    // Pressing lowers this bar from 6544 at k = 0 to 1424 at k = 10. From k = 13 it is negative,
    // so whoever is left in the attacked half gets 1.
    if (x * s > 6544.0f - 512.0f * float(c.k)) return 1;
    return -1;
}

// Only forward movement is projected; a player dropping back keeps his present x.
float predictedX(const PersonRecord& p, float s, float look) {
    return p.vel[0] * s > 0.0f ? p.pos[0] + look * p.vel[0] : p.pos[0];
}

// Rated relative to the ball (play in midfield).
int rateByBall(int i, const Context& c, bool was3) {
    const PersonRecord& p = mtPersonRef(i);
    const float s = aiSignOf(i), x = p.pos[0], z = p.pos[2];
    const float adv = x * s, ball = c.fx * s;
    // The first active person is skipped here and in rateSimple, but not in rateByLine. A -1
    // leaves the caller's reset value, which the last pass starts from as 0.
    if (adv < 0.0f || i == c.first) return -1;
    if (kicking(p)) return 3;
    if (p.behaviour == BEH_13_FORWARD_RUN && adv > ball) return 3;
    const float L = std::fabs(c.line);
    float m = L > 9241.0f ? (L - 9241.0f) / 2.0f : 0.0f;
    if (was3) m += 1280.0f;
    const float xb = (2.0f * x + p.targetX) / 3.0f;
    if (adv + 1024.0f > ball && std::fabs(xb + 24.0f * p.vel[0] - c.line) < m + 2048.0f &&
        std::fabs((8.0f * z - c.fz) / 10.0f) < 3368.0f)
        return 3;
    // The first hit wins, so a key attacker caught here stays at 2 even if the clear-run or line
    // test below would give 3.
    if (keyAttacker(i) && adv >= ball - 2048.0f && sameHalfAcross(z, c.fz)) return 2;
    const bool near = adv + 2048.0f > ball;
    if (near && recHasClearRun(i)) return 3;
    if (std::fabs(x - c.line) < 1536.0f) return 3;
    if (std::fabs((9.0f * z - c.fz) / 10.0f) < 5160.0f && near && adv > TeamLines[p.side & 1].midLine * s) return 2;
    const float xp = predictedX(p, s, c.look) * s;
    if (xp > ball) return 2;
    const float k = float(c.k);
    // Players reaching this point are predicted level with or behind the ball. At k = 4 it accepts
    // 7168 across, 3072 behind and an advance above 1224; at k = 0 only 5120 across, level, and
    // above 3272.
    if (std::fabs(z - c.fz) <= (k + 10.0f) * 512.0f && xp >= ball - 768.0f * k && xp > 3272.0f - 512.0f * k)
        return 1;
    return -1;
}

// Rated relative to the line, the simpler rules (play in the own half).
int rateSimple(int i, const Context& c, bool was3) {
    const PersonRecord& p = mtPersonRef(i);
    const float s = aiSignOf(i), x = p.pos[0], z = p.pos[2];
    const float adv = x * s, ball = c.fx * s;
    if (i == c.first) return -1;
    if (kicking(p)) return 3;
    const float m = was3 ? 1280.0f : 0.0f;
    // The margin of a former 3 also stretches the distance behind the ball, from 2048 to 3328.
    if (adv + m + 2048.0f > ball && recHasClearRun(i)) return 3;
    const float xb = (2.0f * x + p.targetX) / 3.0f;
    if (std::fabs(xb - c.line) < m + 2048.0f) return 3;
    if (std::fabs(z) < 5160.0f && adv + 2048.0f > ball && adv > TeamLines[p.side & 1].midLine * s) return 2;
    if (keyAttacker(i) && adv >= ball - 2048.0f && sameHalfAcross(z, c.fz)) return 1;
    if (p.vel[0] * s > 0.0f && predictedX(p, s, c.look) * s > ball - 512.0f * float(c.k)) return 1;
    return -1;
}

}  // namespace

// Resets and rates the ten attackers, then applies overrides in a second pass. The defending side
// is not rated, only faded, so a 3 that has not yet faded when it wins the ball back still earns
// the wider margins.
void aiRateAttackerThreat() {
    if (AiWarmupCount < 255) AiWarmupCount++;
    ThreatCycle++;
    const int a = aiSideFirst(0), d = aiSideFirst(1);
    // At least 1, because both are divisors below.
    const int every3 = mtSteps(3) ? mtSteps(3) : 1, every6 = mtSteps(6) ? mtSteps(6) : 1;
    // The former attackers' ratings fade, slower while they wait near the goal.
    if (ThreatCycle % every3 == 0) {
        for (int i = d; i < d + 10; i++) {
            PersonRecord& p = mtPersonRef(i);
            if (!p.threatLevel) continue;
            const bool waiting = plFocusBeyond6016(i) && p.pos[0] * aiSignOf(i) >= 7961.0f && std::fabs(p.pos[2]) < 4392.0f;
            // With periods of 3 and 6, a rating of 3 is gone after three fades, or about twice as
            // long for a waiting player.
            if (!waiting || ThreatCycle % every6 == 0) p.threatLevel--;
        }
    }
    Context c{};
    c.first = taiSideActivePair[mtPersonRef(a).side & 1][0];
    for (int i = a; i < a + 10; i++) {
        PersonRecord& p = mtPersonRef(i);
        // The marker carries last run's 3 past the reset. It must not outlive this call, since
        // readers expect 0 to 3.
        p.threatLevel = p.threatLevel == 3 && i != c.first ? kWasClose : 0;
    }
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    c.fx = mtBall->pos[0];
    c.fz = mtBall->pos[2];
    if (situation == SIT_3_THROW_IN || situation == SIT_4_CORNER || situation == SIT_9_GOAL_KICK) taiGetRestartSpot(&c.fx, &c.fz, SetPieceKicker);
    c.line = TeamLines[mtPersonRef(d).side & 1].rearLine2;
    const SideTacticsRecord& t = SideTactics[mtPersonRef(d).team & 1];
    // Integer division: a biased value of 53 gives 7, and 99 gives 14.
    c.k = mtBiasPercent(int32_t(t.pressLevel) * 4 + 33, t.pressShift) / 7;
    c.look = float(mtSteps(44));
    // One person's zone picks the rule for the whole side, so ratings within a run are comparable.
    const uint8_t zone = mtPersonRef(a).fieldZone;
    for (int i = a; i < a + 10; i++) {
        PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p)) continue;
        const bool was3 = p.threatLevel == kWasClose;
        const int level = zone == 4 || zone == 5 ? rateByLine(i, c, was3)
                          : zone == 2 || zone == 3 ? rateByBall(i, c, was3)
                                                   : rateSimple(i, c, was3);
        if (level >= 0) p.threatLevel = uint8_t(level);
    }
    for (int i = a; i < a + 10; i++) {
        PersonRecord& p = mtPersonRef(i);
        // Clears markers left on inactive players and on those rated -1, before the overrides test
        // for 3.
        if (p.threatLevel == kWasClose) p.threatLevel = 0;
        if (situation != SIT_1_OPEN_PLAY && mtPersonIsActive(&p) && plInAttackedPenaltyArea(i)) p.threatLevel = 3;
        if (situation == SIT_3_THROW_IN) {
            if (i == mtPerson(SetPieceKicker)->index) p.threatLevel = 0;
            else if (p.behaviour == BEH_3_THROW_IN && (p.behaviourSub == 3 || p.behaviourSub == 4)) p.threatLevel = 3;
            else if (p.behaviour == BEH_3_THROW_IN && p.threatLevel == 3) p.threatLevel = 2;
        }
        // Last, so it beats every override above.
        if (!taiIsReadyToAct(i)) p.threatLevel = 0;
    }
}
