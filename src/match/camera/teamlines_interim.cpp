// Least bodies until the match records keep the team lines and play flags.
#include "match/camera/teamlines.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"

float taiFrontX[2], taiOffsideX[2], taiMidX[2];
uint8_t aiOpenSpace, aiCaseCountdown;

void recTeamLinesReset() {
    for (int g = 0; g < 2; g++) taiFrontX[g] = taiOffsideX[g] = taiMidX[g] = 0.0f;
    aiOpenSpace = aiCaseCountdown = 0;
}

namespace {
bool outfield(int i) { return i != 1 && i != 12; }
}  // namespace

// The lines from the positions of the side's active persons.
void recTeamTaskA() {
    for (int g = 0; g < 2; g++) {
        const float s = g ? -1.0f : 1.0f;
        float front = -1e9f, deepest = 1e9f, second = 1e9f;
        for (int i = 1 + 11 * g; i <= 11 + 11 * g; i++) {
            const PersonRecord& p = mtPersons[i];
            if (!mtPersonIsActive(&p)) continue;
            const float a = p.pos[0] * s;
            if (outfield(i) && a > front) front = a;
            if (a < deepest) {
                second = deepest;
                deepest = a;
            } else if (a < second) {
                second = a;
            }
        }
        if (front < -1e8f) front = 0.0f;
        if (second > 1e8f) second = deepest > 1e8f ? 0.0f : deepest;
        taiFrontX[g] = front * s;
        taiOffsideX[g] = second * s;
        taiMidX[g] = (taiFrontX[g] + taiOffsideX[g]) * 0.5f;
    }
}
void recTeamTaskB() {}
void recTeamTaskC() {}

bool recIsOpenTowardGoal(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const float gx = p.side ? -13465.0f : 13465.0f;
    const uint32_t dir = mtAngleTo(p.pos[0], p.pos[2], gx, 0.0f);
    const int first = p.side ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q)) continue;
        if ((q.pos[0] - p.pos[0]) * (gx - p.pos[0]) <= 0.0f) continue;  // behind him
        if (mtAngleDiffAbs(dir, mtAngleTo(p.pos[0], p.pos[2], q.pos[0], q.pos[2])) < 16) return false;
    }
    return true;
}

int recPadControl(int person) { return mtPerson(uint32_t(person))->controllerSlot < 8 ? 1 : 0; }

bool recRunChance(int person) {
    const uint8_t r = mtPerson(uint32_t(person))->currentRating;
    return r >= 2 && mtChance(int16_t(r + 20));
}

int recCountForwards(int person, int flag) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const int first = p.side ? 13 : 2;
    int n = 0;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q) || q.formationPos < 29) continue;
        if (flag == 1 && std::fabs(q.pos[0] - taiOffsideX[(p.side & 1) ^ 1]) >= 6144.0f) continue;
        n++;
    }
    return n;
}

bool recIsSetPiecePerson(int) { return false; }
