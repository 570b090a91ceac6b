// Least bodies of match-core routines built with later modules.
#include "match/core/later.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {
uint8_t gAttend[23];
}

void mtSetupPersons() {}
void mtResetTiredness() {}
uint8_t mtGetMatchOptionByte() { return 0; }
void mtHighlightStoreReset() {}
void mtPersonSetAttention(int, int) {}
void mtPersonAttendTo(int person, int target) {
    if (person >= 0 && person < 23) gAttend[person] = uint8_t(target);
}
uint8_t mtPersonGetAttendTarget(int person) { return person >= 0 && person < 23 ? gAttend[person] : 0; }
void mtSceneFreeCamSequence() {}
int16_t mtMarkerX = 32767;
int16_t mtMarkerZ;
uint8_t mtReplayAvailable;
int taiCheckOffsideOnTouch(int) { return 0; }
void taiMarkOffsidePlayers(int) {}

float RestartPoint[3];
uint8_t SetPieceKicker = 255;
uint8_t SetPiecePartner = 255;
uint8_t mtIndirectFreeKick;
int refOffsideStep() { return 0; }
int refOffsideIsPending() { return 0; }
void refOffsideDropPending() {}
int recPenaltyAreaSide(float x, float z) {
    if (!(std::fabs(z) < 5160.0f)) return 0;
    return x > 9241.0f ? 1 : x < -9241.0f ? -1 : 0;
}
int ballPredictGoalSide(int n, float dx, float dz, float dy) {
    const int cap = taiFramesToSteps(BALL_PREDICT_STEPS);
    if (n > cap) n = cap;
    if (n > BALL_PREDICT_STEPS) n = BALL_PREDICT_STEPS;
    for (int i = 0; i < n; ++i) {
        const float x = mtBall->predX[i], y = mtBall->predY[i], z = mtBall->predZ[i];
        if (!(std::fabs(x) > 13465.0f - dx)) continue;
        if (!(std::fabs(z) < 939.0f + dz && y > -624.0f - dy && y <= -28.0f - dy)) return 0;
        return x > 0.0f ? 1 : -1;
    }
    return 0;
}
int mtAheadOfSideMarker(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t m = DirectionMarker[p->attackDir & 1];
    if (m == 255 || m == person) return 0;
    const float s = p->attackDir ? -1.0f : 1.0f;
    return s * p->pos[0] > s * mtPerson(m)->pos[0];
}
