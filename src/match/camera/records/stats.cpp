// The statistics record: its start and the plain getters and setters the
// result screens, the ratings and the managers read it through.
#include "match/camera/records/stats.h"

#include <algorithm>
#include <cstring>

#include "match/camera/records/records.h"
#include "match/core/random.h"

// The snapshot copies ranges of this record by member offset, so reordering its members changes
// what is saved.
MatchStatsRecord recStats;

namespace {
constexpr int kStatusMax = 127;
constexpr uint8_t kLineMask = 7;
constexpr uint8_t kKeptGoal = 8;


// Both teams share one byte per statistics index, team 0 in the low four bits and team 1 in the
// high four.
uint8_t& nibbleByte(int index) { return recStats.lineNibbles[index]; }
int nibbleShift(int team) { return (team & 1) ? 4 : 0; }
}  // namespace

void recStatsInit() {
    std::memset(&recStats, 0, sizeof recStats);
    // The seed comes from the match seed word, not from a draw: the comments
    // must not move the match's own draw sequence.
    const uint32_t word = mtGetRandomSeed();
    uint8_t seed = 0;
    // Takes the highest non-zero byte: 0x00003A10 gives 0x3A. A zero word ends as seed 1.
    for (int shift = 24; shift >= 0 && seed == 0; shift -= 8) seed = uint8_t(word >> shift);
    recStats.commentSeed = seed ? seed : 1;
}

MatchStatsRecord* recGetStats() { return &recStats; }

// The arrays indexed by the result have 18 columns per team, so any other index becomes -1, which
// the getters answer with 0 and the setters skip.
int recStatsIndex(int team, int slot) {
    const int k = recGetSlotStats(team, slot);
    return k >= 0 && k < REC_STAT_INDEXES ? k : -1;
}

int8_t recGetPlayerStatusByte(int team, int slot) {
    const int k = recStatsIndex(team, slot);
    return k < 0 ? 0 : recStats.status[team][k];
}
void recAddStatusByte(int team, int slot, int delta) {
    const int k = recStatsIndex(team, slot);
    if (k < 0) return;
    // The sum is formed as an int before clamping, so 120 + 20 is stored as 127 and does not wrap.
    recStats.status[team][k] = int8_t(std::clamp(recStats.status[team][k] + delta, -kStatusMax, kStatusMax));
}

uint8_t recGetTag(int team, int slot) {
    const int k = recStatsIndex(team, slot);
    return k < 0 ? 0 : recStats.tags[team][k];
}
// Returns value even when the player has no index and nothing was stored.
uint8_t recSetTag(int team, int slot, uint8_t value) {
    const int k = recStatsIndex(team, slot);
    if (k >= 0) recStats.tags[team][k] = value;
    return value;
}

int recGetLineCode(int team, int slot) {
    const int k = recStatsIndex(team, slot);
    return k < 0 ? 0 : (nibbleByte(k) >> nibbleShift(team)) & kLineMask;
}
int recGetLineFlag(int team, int slot) {
    const int k = recStatsIndex(team, slot);
    return k < 0 ? 0 : ((nibbleByte(k) >> nibbleShift(team)) & kKeptGoal) ? 1 : 0;
}
void recSetLineCode(int team, int slot, int code) {
    const int k = recStatsIndex(team, slot);
    if (k < 0) return;
    const int sh = nibbleShift(team);
    uint8_t nib = uint8_t((nibbleByte(k) >> sh) & 15);
    // Code 0 on an empty nibble stores 8; a later code 3 stores 11, keeping the flag.
    nib = uint8_t((nib & kKeptGoal) | (code & kLineMask) | ((code & kLineMask) == 0 ? kKeptGoal : 0));
    // The mask leaves the other team's nibble untouched.
    nibbleByte(k) = uint8_t((nibbleByte(k) & ~(15 << sh)) | nib << sh);
}

void recSetCommentSeed(uint8_t seed) { recStats.commentSeed = seed; }
uint8_t recGetCommentSeed() { return recStats.commentSeed; }

// Passes join neighbouring entries, so three entries make two passes, and an empty chain gives -1.
int recGetPassChainLength() { return int(recStats.passChainLength) - 1; }
uint8_t recGetPassFrom(int index) {
    if (index < 0 || index >= recGetPassChainLength()) return 0;
    return recStats.playList[0][index];
}
uint8_t recGetPassTo(int index) {
    if (index < 0 || index >= recGetPassChainLength()) return 0;
    return recStats.playList[0][index + 1];
}
uint8_t recGetPassToZone(int index) {
    // A chain of one entry (or none) has no pass: nothing to take a modulo by.
    const int n = recGetPassChainLength();
    if (n <= 0 || index < 0) return 0;
    // Adding 1 after the modulo skips entry 0, which receives no pass: with four entries, index 4
    // reads entry 2.
    return recStats.playList[1][index % n + 1];
}

uint8_t recGetTurnoverByte(int n) {
    if (n < 0 || n >= recStats.turnoverCount) return 0;
    // Turnovers alternate between the lists and fill them from the end: n = 5 reads list 1 at
    // 1532.
    const int pos = REC_PLAY_LIST - 1 - n / 2;
    return pos >= 0 ? recStats.playList[n & 1][pos] : 0;
}

