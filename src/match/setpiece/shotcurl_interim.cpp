// Least bodies: a middling curl toward the kicking foot's outside.
#include "match/setpiece/shotcurl.h"

#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
constexpr uint16_t kMiddleCurl = 64;
// Side 0 also stands for a player without a motion, whose mirror bit cannot be read.
uint8_t footSide(int taker) {
    const PersonRecord* p = mtPerson(uint32_t(taker));
    return p->motion ? uint8_t(p->motion->mirror & 1u) : 0;
}
}  // namespace

void spCurlAmount(int taker) {
    mtBall->curveCounter = kMiddleCurl;
    mtBall->curveSide = footSide(taker);
}

// The direction is ignored and both fields are overwritten, so the result equals spCurlAmount's
// and repeating either call changes nothing.
void spSetShotCurl(int taker, uint32_t) {
    mtBall->curveCounter = kMiddleCurl;
    mtBall->curveSide = footSide(taker);
}
