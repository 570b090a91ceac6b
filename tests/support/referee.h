// A card held back by an advantage, as the foul and offside decisions carry
// it to the peer: the advantage record, the held restart and its saved state.
#pragma once
#include <cstdint>

#include "match/core/foul.h"

struct HeldAdvantage {
    uint32_t kind;
    uint8_t cls, offender, victim, victimPad;
    uint8_t holdRemainder = 0;
    uint32_t clock = 0;
    uint32_t timer = 0;
    MatchSeqState savedSeq{};
    uint16_t savedKickerPair = 0;
};

inline void setHeldAdvantage(const HeldAdvantage& h) {
    refAdvantage = RefAdvantageRecord{};
    refAdvantage.advantageKind = h.kind;
    refAdvantage.cls = h.cls;
    refAdvantage.offender = h.offender;
    refAdvantage.victim = h.victim;
    refAdvantage.victimPad = h.victimPad;
    refAdvantage.holdRemainder = h.holdRemainder;
    refAdvantage.clock = h.clock;
    refHeldRestartFlag = 1;
    refCardPending = 1;
    refAdvantageTimer = h.timer;
    refSavedSeq = h.savedSeq;
    refSavedKickerPair = h.savedKickerPair;
}
