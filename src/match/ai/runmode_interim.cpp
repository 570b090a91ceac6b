// Least bodies until the player AI's run modes are built, by the stance
// level, the hold flag and the distances alone.
#include "match/ai/runmode.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {
// Answers the run-mode question for the move-to-position state with a fixed cascade of tests.
// aiRunModeChoice returns 4 at once for a held sprint bit, then asks the tests for modes 0, 1 and
// 2 in that order, so the first to hold wins and 3 is what remains. Distances are squared and are
// scaled by the mode already in force, which shifts the thresholds between one call and the next.
// Nothing is stored here.
constexpr uint32_t kFarBall2 = 8729u * 8729u;  // a touch line's distance, squared
constexpr float kFarBallZ = 5819.33f;

bool ballFar(const PersonRecord* p, uint32_t d) {
    return d > kFarBall2 || std::fabs(p->pos[2] - mtBall->pos[2]) > kFarBallZ;
}
bool ballFree(uint32_t dB) { return BallOwner == 0 && BallHolder == 0 && dB < 384u * 384u; }

int test1(const PersonRecord* p, uint32_t dA, uint32_t dB, uint8_t mode) {
    if (ballFree(dB)) return 1;
    if (p->aiNoMove && dA > 1024u * 1024u) return 0;
    if (p->aiStanceLevel < 3) return 1;
    if (p->aiStanceLevel > 3 || mode > 3) return 0;
    return ballFar(p, dB) ? 1 : 0;
}
int test2(const PersonRecord* p, uint32_t diff, uint32_t dA, uint32_t dB, uint8_t mode) {
    if (dA < 768u * 768u && diff >= 6144) return 1;
    if (ballFree(dB)) return 1;
    if (p->aiStanceLevel == 3) return 1;
    if ((mode == 1 || mode == 2) && p->aiNoMove && dA < 2048u * 2048u) return 1;
    return p->aiStanceLevel == 2 ? 1 : 0;
}
}  // namespace

int aiRunModeTest0(int person, uint32_t d, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiNoMove) return 0;
    if (p->aiStanceLevel < 2) return 1;
    if (p->aiStanceLevel > 2 || mode > 3) return 0;
    return ballFar(p, d) ? 1 : 0;
}

uint8_t aiRunModeChoice(int person, uint32_t, uint32_t, uint32_t faceDiff, uint32_t dA, uint32_t dB, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->heldWord & 0x800u) return 4;
    const uint32_t dA5 = uint32_t(uint64_t(dA) * 4 / 5);
    // Growing the squared distance by a quarter makes the ball count as far from about 7807
    // instead of 8729 when the mode is not 0. The product is formed in 64 bits and capped, as a
    // wrapped value would read as a near ball.
    const uint32_t dB4 = uint32_t(uint64_t(dB) * 5 / 4 > UINT32_MAX ? UINT32_MAX : uint64_t(dB) * 5 / 4);
    if (mode != 0) {
        if (aiRunModeTest0(person, dB4, mode)) return 0;
        if (mode == 1) return test1(p, dA, dB, 1) ? 1 : test2(p, faceDiff, dA, dB, 1) ? 2 : 3;
    } else if (aiRunModeTest0(person, dB, 0)) {
        return 0;
    }
    if (test1(p, dA5, dB, mode)) return 1;
    return test2(p, faceDiff, mode == 2 ? dA5 : dA, dB, mode) ? 2 : 3;
}
