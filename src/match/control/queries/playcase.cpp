#include "match/control/queries/playcase.h"

#include <cmath>

#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

void setCode(uint32_t code) {
    mtPlayCase->current.code = code;
    mtPlayCase->current.stage = 0;
}

bool sameSide(int a, int b) { return (a > 11) == (b > 11); }

}  // namespace

void plCaseSet6() { setCode(6); }
void plCaseSet12() { setCode(12); }
void plCaseSet16() { setCode(16); }
uint8_t plCaseSameFrame() { return mtPlayCase->current.sameFrame; }
void plCaseBumpCounter() { mtPlayCase->extraByte++; }

int plCaseZone(int side, float x, float z) {
    const uint8_t who = mtPlayCase->history[0].person;
    if (who < 1 || who > 22 || mtPerson(who)->side != (side & 1)) return 0;
    const float a = (side & 1) ? -x : x;
    if (a > 9241.0f && std::fabs(z) < 5160.0f) return 2;
    if (a > 7680.0f) return 1;
    if (a > 3840.0f) return 3;
    return 0;
}

int plCaseStreak(int person) {
    int count = 0;
    for (const PlayCaseBlock& e : mtPlayCase->history) {
        if (e.person == person) {
            count++;
        } else if (e.person >= 1 && e.person <= 22 && sameSide(e.person, person) && e.code != 11) {
            break;
        }
    }
    return count > 3;
}
