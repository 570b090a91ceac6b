// What every mode of the command interpreter shares: the call it serves, the
// code sets, the take and the buffer of a command, and the run-off pair.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "match/actions/command/command.h"
#include "match/core/reads.h"
#include "match/control/padcommand.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/actionstates.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "runtime/motion.h"

namespace interp {

constexpr uint8_t kOpenPlay = 1;

struct Cmd {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint8_t mode;
};

inline bool in(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t x : set)
        if (v == x) return true;
    return false;
}

// The kick requests every mode takes or buffers.
inline bool kick6(uint8_t k) { return in(k, {4, 5, 6, 8, 9, 10}); }
// Codes whose state the reader has entered itself (36-42 where the mode says so).
inline bool enteredBase(uint8_t k) { return in(k, {12, 13, 30, 31, 32, 33, 34, 41, 42, 55, 66, 68}); }

// n frames at 60 a second as steps: the table up to 32 frames, the conversion past it.
inline int32_t T(int n) { return plSteps(n); }
inline int32_t fastRun(const PersonRecord* p) { return 4352 - 12 * int32_t(p->tiredness); }
inline bool openPlay() { return mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay; }
inline bool buffered(const PersonRecord* p) { return p->resumeState != MT_RESUME_NONE; }

inline uint8_t setState(PersonRecord* p, uint8_t state, uint16_t step) {
    p->actionState = state;
    p->actionStep = step;
    return 1;
}

inline uint8_t take(PersonRecord* p, uint8_t code) { return setState(p, code, 0); }

inline void buffer(const Cmd& x, uint8_t code) {
    x.p->resumeState = code;
    actStartBufferedKick(x.person);
}

// Dash and turn held together: run off without a kick.
inline bool runOffPairHeld(const PersonRecord* p) { return (p->heldWord & (CMD_DASH | CMD_TURN)) == (CMD_DASH | CMD_TURN); }

// The run step 32 that keeps the pair in force for a second.
inline uint8_t holdRunOff(PersonRecord* p) {
    p->cmdHoldTimer = mtFramesPerSecond;
    return setState(p, ACT_1_RUN, 32);
}

}  // namespace interp
