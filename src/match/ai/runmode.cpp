// The sprint tests and the run-mode choice: a pace level of 5 or 6 becomes
// the sprint bit when the run is long, fresh and in the right direction, and
// the lower levels pick the watching, jogging and turned run modes.
#include "match/ai/runmode.h"

#include <cmath>

#include "match/actions/common/shared.h"
#include "match/ai/pace.h"
#include "match/ai/attackcode.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

constexpr uint32_t kSprintBit = 0x800;
constexpr uint32_t kTouchLine2 = 8729u * 8729u;  // the touch line's distance from the axis, squared
constexpr float kFarBallZ = 5819.33f;             // two thirds of the half width

bool ballFar(const PersonRecord* p, uint32_t d) {
    return d > kTouchLine2 || std::fabs(p->pos[2] - mtBall->pos[2]) > kFarBallZ;
}
// Nobody holds the ball and it lies at the person's feet.
bool ballFree(uint32_t dB) { return BallHolder == 0 && dB < 384u * 384u; }

bool runsFast(const PersonRecord* p) { return p->runSpeed > 6400 - 12 * int32_t(p->tiredness); }

uint32_t destAngle(const PersonRecord* p) { return mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ); }

// Longer than D while jogging, longer than two thirds of D when already fast.
bool sprintDistance(const PersonRecord* p, uint32_t d2, uint32_t d) {
    const uint64_t e = runsFast(p) ? (2 * d) / 3 : d;
    return uint64_t(d2) > e * e;
}

float advance(const PersonRecord* p, float x) { return p->side ? -x : x; }

}  // namespace

int aiRunModeTest0(int person, uint32_t d, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiNoMove) return 0;
    if (p->aiStanceLevel < 2) return 1;
    if (p->aiStanceLevel > 2 || mode > 3) return 0;
    return ballFar(p, d) ? 1 : 0;
}

bool aiRunModeTest1(int person, uint32_t dA, uint32_t dB, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (ballFree(dB)) return true;
    if (p->aiNoMove && dA > 1024u * 1024u) return false;
    if (p->aiStanceLevel < 3) return true;
    if (p->aiStanceLevel > 3 || mode > 3) return false;
    return ballFar(p, dB);
}

bool aiRunModeTest2(int person, uint32_t angleDiff, uint32_t dA, uint32_t dB, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (dA < 768u * 768u && angleDiff >= 6144) return true;
    if (ballFree(dB)) return true;
    if (p->aiStanceLevel == 3) return true;
    if ((mode == 1 || mode == 2) && p->aiNoMove && dA < 2048u * 2048u) return true;
    return p->aiStanceLevel == 2;
}

uint8_t aiRunModeChoice(int person, uint32_t, uint32_t, uint32_t faceDiff, uint32_t dA, uint32_t dB, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->heldWord & kSprintBit) return 4;
    const uint32_t dA5 = uint32_t(uint64_t(dA) * 4 / 5);  // 64 bits: the product passes 32
    if (mode != 0) {
        const uint64_t near = uint64_t(dB) * 5 / 4;
        if (aiRunModeTest0(person, near > UINT32_MAX ? UINT32_MAX : uint32_t(near), mode)) return 0;
        if (mode == 1) {
            if (aiRunModeTest1(person, dA, dB, 1)) return 1;
            return aiRunModeTest2(person, faceDiff, dA, dB, 1) ? 2 : 3;
        }
    } else if (aiRunModeTest0(person, dB, 0)) {
        return 0;
    }
    if (aiRunModeTest1(person, dA5, dB, mode)) return 1;
    if (mode == 2) return aiRunModeTest2(person, faceDiff, dA5, dB, 2) ? 2 : 3;
    return aiRunModeTest2(person, faceDiff, dA, dB, mode) ? 2 : 3;
}

bool aiSprintCheck(int person, uint32_t d2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int s = aiStaminaFigure(p);
    int limit = s / 10 + 16;
    // Chasing a dangerous attacker he digs deeper.
    if (p->markTarget && mtPerson(p->markTarget)->threatLevel == 3) limit = s / 10 + 21;
    if (int(p->tiredness) >= limit) return false;
    if (p->aiStanceLevel < 5) return false;
    if (p->aiStanceLevel == 6) return true;
    if (AiWarmupCount < FrameStepTable[16]) return false;
    if (runsFast(p) && mtAngleDiff(p->facing, destAngle(p)) > 16384) return false;
    uint32_t d;
    if (SideOutOfPossession[p->team & 1] == 1) {
        // Without the ball only runs back toward his own goal, or across, may sprint.
        if (advance(p, p->targetX) > advance(p, p->pos[0])) return false;
        const int k = actRoleClass(person, 1);
        d = k == 0 ? 2048 : k == 2 ? 4096 : 3072;
    } else {
        if (advance(p, p->targetX) < advance(p, p->pos[0])) return false;
        const int k = actRoleClass(person, 0);
        d = k == 0 ? 4096 : k == 2 ? 2048 : 3072;
    }
    if (p->currentRating / 10 < 2) return false;
    return sprintDistance(p, d2, d);
}

bool aiRunSprintCheck(int person, uint32_t d2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (int(p->tiredness) >= aiStaminaFigure(p) / 10 + 16) return false;
    if (p->aiStanceLevel < 2) return false;
    if (p->aiStanceLevel == 6) return true;
    if (BallHolder == 0) return false;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->runSpeed == 0) return false;
    if (AiWarmupCount < FrameStepTable[16]) return false;
    const uint32_t toDest = destAngle(p);
    if (runsFast(p) && mtAngleDiff(p->facing, toDest) > 16384) return false;
    uint32_t d = 3072;
    if (SideOutOfPossession[p->team & 1] == 1) {
        if (advance(p, p->targetX) > advance(p, p->pos[0])) return false;
    } else {
        if (mtAngleDiff(toDest, p->refDir) > 16384) return false;
        // In front of the holder the run is short: the ball comes to him.
        if (mtAngleDiff(h->facing, h->angleTo[p->index % MT_PERSONS]) < 8192) d = 1024;
    }
    if (p->aiStanceLevel < 5) return false;
    return sprintDistance(p, d2, d);
}

uint8_t aiRestartSprintCheck(int person, uint32_t d2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiStanceLevel == 5 && d2 > 1024u * 1024u) return 1;
    if (p->aiStanceLevel == 6 && d2 > 256u * 256u) return 1;
    return 0;
}
