#include "match/actions/aerial/recvplanner.h"

#include "match/actions/aerial/strikeplan.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr float OWN_BOX_DEPTH = -9241.0f;     // side-signed x of the own penalty area's edge
constexpr int32_t NEAR_NEED = 1536;
constexpr int32_t CHALLENGE_NEED = 3072;
constexpr uint32_t CHALLENGE_FAR = 147456;    // 384 squared: too far to challenge
constexpr uint32_t CHALLENGE_NEAR = 65537;
constexpr uint8_t TOUCH_KEEPER_CATCH = 11;
constexpr uint32_t GOAL_NEAR = 16777216;      // 4096 squared

uint32_t gap(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu); }
bool onSide(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) <= 32768u; }
float sideSign(const PersonRecord* p) { return (p->side & 1) ? -1.0f : 1.0f; }
int32_t limit(const PersonRecord* p, int32_t v) { return v - 12 * int32_t(p->tiredness); }

uint32_t pairPerson(uint8_t n) { return n == 255 ? 1u : n % MT_PERSONS; }
uint32_t oppActive(const PersonRecord* p) { return pairPerson(taiSideActivePair[(p->side & 1) ^ 1][0]); }
uint32_t otherActive(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pairPerson(pairPerson(pair[0]) == p->index ? pair[1] : pair[0]);
}
bool plays(uint32_t person, int motion) {
    const PersonRecord* o = mtPerson(person);
    return o->motion && o->motion->motionId == motion;
}
bool quickState(uint8_t s) { return s == 10 || s == 37 || s == 40 || s == 65; }

}  // namespace

int actNeedsQuickTouch(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plDistToOppActive(person) < 16777217u && p->ownGoalDist2 < 26214401u) return 1;  // 4096 and 5120 squared
    return quickState(p->actionState) || quickState(p->resumeState) ? 1 : 0;
}

int actOppChallengesReceive(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t n = oppActive(p);
    const PersonRecord* o = mtPerson(n);
    if (o->actionState == 16 || mtBall->touchKind == TOUCH_KEEPER_CATCH) return 0;
    if (gap(p->wantDir, o->facing) > 80) return 0;
    const uint32_t d = p->distTo[n];
    if (d > CHALLENGE_FAR) return 0;
    if (d < CHALLENGE_NEAR) return 1;
    return d < p->distSqToBall && gap(mtBall->dir, p->angleTo[n]) >= 112 ? 1 : 0;
}

uint32_t actSideDirNearGoal(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->ownGoalDist2 >= GOAL_NEAR || gap(dir, p->oppGoalDir) < 97) return dir;
    const uint32_t touchline = p->pos[2] < 0.0f ? 16384u : 49152u;
    return mtAngleApproach(dir, touchline, uint32_t(10240 - mtRandom(10240)));
}

int actVaryAgainstMate(int person, int motion) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!plays(otherActive(p), motion)) return motion;
    switch (motion) {
    case 121: return mtRandom(2) != 0 ? 138 : 139;
    case 138: return mtRandom(2) != 0 ? 121 : 139;
    case 139: return mtRandom(2) != 0 ? 138 : 121;
    default: return motion;
    }
}

int actPickAerialReceiveMotion(int person, float x, int32_t need, uint32_t t, uint32_t r, uint32_t a2p, uint32_t f,
                               int mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t ballDir = mtBall->dir;
    const bool deep = p->pos[0] * sideSign(p) <= OWN_BOX_DEPTH;
    // A ball from behind across the body: turn with it.
    if (t >= 96 && gap(p->facing, ballDir) >= 80 && !(gap(ballDir, p->refDir) > 32 && deep)) {
        if (gap(p->angleToBall, ballDir) < 96 || mtBall->speed <= 12288) return 120;
        p->wantDir = uint16_t(ballDir + 32768u);
        return 119;
    }
    int motion = 0;
    if (x * sideSign(p) >= OWN_BOX_DEPTH) {
        const bool first = pairPerson(taiSideActivePair[p->side & 1][0]) == p->index;
        if (first && (mirror != 0) == onSide(p->angleToBall, a2p) && t >= 48 && t < 97 &&
            gap(p->facing, p->angleToBall) < 49) {
            motion = t > 64 ? 139 : (mtRandom(3) != 0 ? 130 : 139);
        } else if (mtRandom(2) != 0 && gap(p->facing, r) < 33) {
            motion = need < NEAR_NEED ? (t < 16 ? 129 : 121) : (t < 16 ? 118 : 121);
        }
    } else if (mtRandom(2) != 0 && t < 33 && gap(p->facing, r) < 33 && need >= NEAR_NEED) {
        motion = t < 16 ? 118 : 138;
    } else if (p->runSpeed >= 2561 && gap(p->facing, f) >= 96) {
        p->wantDir = p->facing;
        motion = 143;
    } else if (gap(p->facing, f) > t) {
        t = gap(p->facing, f);
    }
    if (motion == 0) motion = t < 16 ? 136 : (t < 48 ? 138 : 139);

    // An opponent going for the ball in front.
    const uint32_t on = oppActive(p);
    const uint32_t toOpp = p->angleTo[on];
    const uint32_t u = gap(r, toOpp);
    if (!(u > 96 && gap(p->wantDir, p->turnGoal) >= 64) && gap(a2p, toOpp) < 32 && need >= CHALLENGE_NEED &&
        actOppChallengesReceive(person)) {
        StrikePlan.planMirror = uint32_t(mirror);
        if (p->runSpeed > limit(p, 4352) && gap(p->facing, p->moveDir) < 33) {
            p->wantDir = p->moveDir;
            StrikePlan.planMirror = onSide(uint32_t(p->stateWordB), toOpp) ? 1u : 0u;
        }
        motion = u < 17 ? 145 : (u <= 48 ? 147 : (u < 97 ? 148 : 146));
        if (plays(on, motion)) motion = motion == 146 ? 119 : (motion == 147 ? 148 : 147);
    }
    // Not the same receive as the team-mate or the opponent beside him.
    if (plays(otherActive(p), motion)) {
        switch (motion) {
        case 118: case 129: return 136;
        case 136: case 145: return 129;
        case 146: return 119;
        case 147: return 148;
        case 148: return 147;
        default: return motion;
        }
    }
    if (plays(on, motion) && motion >= 118 && motion <= 146) {
        switch (motion) {
        case 118: case 129: return 136;
        case 136: return 129;
        case 146: return 119;
        default: return motion;
        }
    }
    return motion;
}
