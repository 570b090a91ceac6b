// What the run, carry and stand states share: the speed caps, the ability
// values, the height limits and the motion starts they use.
#pragma once
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace runkit {

inline uint32_t ability(const PersonRecord* p, int word, int lo, int width) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, AbilityField{uint8_t(word), uint8_t(lo), uint8_t(width)}) : 0;
}
// A: ball control, B: dribbling, C: acceleration, rescaled above their floors.
inline int32_t abilityA(const PersonRecord* p) { return int32_t(plRescalePercent(ability(p, 2, 14, 7), 40)); }
inline int32_t abilityB(const PersonRecord* p) { return int32_t(plRescalePercent(ability(p, 2, 21, 7), 40)); }
inline int32_t abilityC(const PersonRecord* p) { return int32_t(plRescalePercent(ability(p, 1, 21, 7), 50)); }

// The reach height L(k): negative, since y grows downward.
inline int32_t reachHeight(int person, int32_t k) { return -plHeightLimit(person, k); }

// n frames at 60 a second in logic steps.
inline uint8_t frames(int n) { return FrameStepTable[n < 0 ? 0 : n > 32 ? 32 : n]; }

inline MotionCtrl* motionOf(const PersonRecord* p) { return p->motion; }
inline int motionId(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : -1; }

// Start a motion at a frame, blended in over the given frames (0: at once).
inline void startMotion(PersonRecord* p, int id, float frame, int blend) {
    if (!p->motion) return;
    if (blend) sysMotionBlendTo(p->motion, id, frame, blend);
    else sysMotionStartAtFrame(p->motion, id, frame);
}

}  // namespace runkit

namespace runkit {
// The player's own two run speeds from the match set-up: topSpeed his normal
// running speed (pace less tiredness), baseSpeed his speed cap (stamina and
// pace); the sprint cap stands in for either when the set-up has not run.
inline int32_t topSpeed(const PersonRecord* p) { return p->kickBoost > 0 ? p->kickBoost : mtTiredSpeed(p, 6400); }
inline int32_t baseSpeed(const PersonRecord* p) { return p->speedCap > 0 ? p->speedCap : mtTiredSpeed(p, 6400); }
}  // namespace runkit

namespace runkit {
// The run states' words in the person's shared slots: the start count-down
// (lowered by the run step itself), the straight-run count, the run routine
// choice (2 plain, 3 turning, 4 guarded), the held direction, and the
// count-downs the action switch lowers.
inline uint8_t& startTimer(PersonRecord* p) { return p->stateAux; }
inline int32_t& straightFrames(PersonRecord* p) { return p->stateWordF; }
inline uint16_t& runMode(PersonRecord* p) { return p->gaitCode; }
inline uint16_t& heldDir(PersonRecord* p) { return p->turnGoal; }
inline uint8_t& steerTimer(PersonRecord* p) { return p->stateTimer; }
inline uint8_t& touchTimer(PersonRecord* p) { return p->timerA; }
inline uint8_t& runModeTimer(PersonRecord* p) { return p->curveTimer; }
inline uint8_t& motionWaitFlag(PersonRecord* p) { return p->arriveTimer; }
inline uint8_t& offBallTimer(PersonRecord* p) { return p->timerB; }
inline uint8_t& kickFlags(PersonRecord* p) { return p->kickBytes[KICK_FLAGS]; }
inline uint8_t& kickByteB(PersonRecord* p) { return p->kickBytes[2]; }
inline uint8_t& kicked(PersonRecord* p) { return p->kickBytes[0]; }
}  // namespace runkit
