// Match sequence state.
#include "match/core/seqstate.h"

#include <cstring>

#include "match/ai/schedule.h"  // AiWarmupCount

namespace {
MatchSeqState gSeq;

void store(int level, uint8_t value) {
    gSeq.level[level] = value;
    for (int i = level + 1; i < MT_SEQ_LEVELS; ++i) gSeq.level[i] = 0;
}
}  // namespace

// A level outside 0..9 reads 0 and writes nothing: no caller may reach past the ten bytes.
uint8_t mtGetSeqState(int level) { return level >= 0 && level < MT_SEQ_LEVELS ? gSeq.level[level] : 0; }

void mtSetSeqState(int level, uint8_t value) {
    if (level < 0 || level >= MT_SEQ_LEVELS) return;
    store(level, value);
    // A play situation starts: the pickers wait for the threat rating's
    // first runs again.
    if (level <= 1) AiWarmupCount = 0;
}

void mtAdvanceSeqState(int level) { mtSetSeqState(level, static_cast<uint8_t>(mtGetSeqState(level) + 1)); }

void mtSetSeqStateAll(const uint8_t bytes[MT_SEQ_LEVELS]) {
    // A restored state (a snapshot, a held restart) starts nothing.
    for (int i = 0; i < MT_SEQ_LEVELS; ++i) store(i, bytes[i]);
}

void mtClearSeqState() { std::memset(&gSeq, 0, sizeof gSeq); }
uint8_t* mtSeqStatePtr() { return gSeq.level; }
