#include "match/camera/matchrules/balloff.h"

#include <cmath>

#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "render/stadiumbounds.h"
#include "runtime/fade.h"
#include "sound/sound.h"

namespace {

constexpr float kPitchHalfLength = 13465.0f;  // the goal lines
constexpr float kPitchHalfWidth = 8729.0f;    // the touch lines
// A last move longer than this rebounds; a shorter one stops on the surface.
constexpr float kReboundMove = 1.8666667f;
constexpr float kHighestRebound = -28.0f;  // the ball's radius above the ground
constexpr int32_t kSlowestRebound = 1792;
constexpr int kContactBoards = 1, kContactStand = 2;
// What a ball that hits the stadium tells the play case.
constexpr uint8_t kOutOffBoards = 5, kOutOffStand = 12;
constexpr int kBoardsSound = 6;
constexpr float kNormalScale = 65536.0f;

float length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void ballOffPitchContact() {
    BallRecord& b = *mtBall;
    if (std::fabs(b.pos[0]) < kPitchHalfLength && std::fabs(b.pos[2]) < kPitchHalfWidth) return;
    const float move[3] = {b.pos[0] - b.prevPos[0], b.pos[1] - b.prevPos[1], b.pos[2] - b.prevPos[2]};
    float hit[3], normal[3];
    const int type = fxCollideSegment(hit, normal, b.prevPos, move);
    if (type == 0) return;
    // The normal's ground direction, scaled up: the angle reads whole units.
    b.dir = mtAngleTo(0.0f, 0.0f, normal[0] * kNormalScale, normal[2] * kNormalScale);
    b.curveCounter = 0;
    const float before[3] = {hit[0] - b.prevPos[0], hit[1] - b.prevPos[1], hit[2] - b.prevPos[2]};
    const float p = length(before), q = length(move);
    if (q > kReboundMove) {
        const float rest = q - p;
        for (int i = 0; i < 3; i++) b.pos[i] = hit[i] + normal[i] * rest;
        if (b.pos[1] > kHighestRebound) b.pos[1] = kHighestRebound;
        b.vertSpeed = normal[1] * rest;
        b.speed /= 2;
        if (b.speed < kSlowestRebound) b.speed = kSlowestRebound;
        return;
    }
    for (int i = 0; i < 3; i++) b.pos[i] = hit[i];
    b.speed /= 3;
    b.vertSpeed = float(b.speed) * normal[1];
    if (type == kContactBoards) {
        if (sysFadeInDone()) sndPlayMatchEvent(kBoardsSound);
        plRefCaseNoteCode11(kOutOffBoards);
    } else if (type == kContactStand) {
        plRefCaseNoteCode11(kOutOffStand);
    }
}

void mtLerp4(const float a[4], float out[4], const float b[4], float t) {
    for (int i = 0; i < 4; i++) out[i] = a[i] + (b[i] - a[i]) * t;
}
