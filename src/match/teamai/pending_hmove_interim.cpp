// Least bodies until the kick-off situation and the restart keep-clear land:
// the kick-off places every person where the kick-off places say, standing;
// the restart zone moves no target.
#include "match/teamai/pending_hmove.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/teamai/formplace.h"

namespace {

void stand(PersonRecord& p, float x, float z) {
    p.pos[0] = x;
    p.pos[1] = 0.0f;
    p.pos[2] = z;
    p.targetX = x;
    p.targetZ = z;
    p.runSpeed = 0;
    p.vel[0] = p.vel[1] = 0.0f;
    p.facing = p.moveDir = uint16_t(mtAngleTo(x, z, 0.0f, 0.0f));
}

}  // namespace

void taiKickOffPlaceAll() {
    taiPlaceKickoffPositions();
    for (int group = 0; group < 2; group++) {
        const int first = group ? 12 : 1;
        const float s = group ? -1.0f : 1.0f;
        const int team = mtPersons[first].team & 1;
        const bool kicking = mtKickoffFlag[team] == 0;
        // The kicker and his partner: the two most forward position codes.
        int kicker = 0, partner = 0;
        if (kicking)
            for (int i = first + 1; i <= first + 10; i++) {
                if (!kicker || mtPersons[i].formationPos > mtPersons[kicker].formationPos) {
                    partner = kicker;
                    kicker = i;
                } else if (!partner || mtPersons[i].formationPos > mtPersons[partner].formationPos) {
                    partner = i;
                }
            }
        for (int i = first; i <= first + 10; i++) {
            PersonRecord& p = mtPersons[i];
            if (i == first) {
                stand(p, -13209.0f * s, 0.0f);
            } else if (i == kicker) {
                stand(p, -70.22321f * s, 64.0f * s);
                // He has the ball at his feet: the play starts from him.
                BallHolder = uint8_t(i);
            } else if (i == partner) {
                stand(p, 0.0f, -311.75f * s);
            } else {
                const int16_t* e = KickoffFormationTable[team][i - first + 1];
                float x = e[0], z = kicking ? float(e[1]) : float(e[1]) * 2.0f / 3.0f;
                // Out of the centre circle.
                const float r = std::sqrt(x * x + z * z);
                if (r < 2408.0f) {
                    const float k = r > 0.0f ? 2408.0f / r : 0.0f;
                    x = r > 0.0f ? x * k : -2408.0f * s;
                    z *= k;
                }
                x -= float((i % 10) * 32) * s;
                stand(p, x, z);
            }
        }
    }
}

int taiKeepOutOfRestartZone(int) { return 0; }
