// How a motion that turns the body changes the facing each frame, and whether
// its movement runs: one rule per motion id range, read from a table.
#pragma once
#include <cstdint>

// The facing step of the running motion; motions without a rule do nothing.
void actApplyMotionFacing(int person);
// The same for the extra motions (ids 1434 and up), by their kind.
void actApplyExtraMotionFacing(int person);

// What a rule does to the facing in one phase of the motion.
enum ActFaceOp : uint8_t {
    FACE_KEEP,        // facing unchanged
    FACE_TOWARD,      // toward wantDir by at most turnRate
    FACE_QUICK,       // toward wantDir by at most 4096
    FACE_TOWARD1536,  // toward wantDir by at most 1536
    FACE_TURN,        // facing += s x turnRate, rate unchanged
    FACE_SPREAD,      // turnRate = degrees over the motion, then turn
    FACE_LATE,        // turnRate = degrees over the frames after the event, then turn
    FACE_WHOLE,       // turnRate = degrees over the motion's frame count, then turn
    FACE_FIXED,       // turnRate = the given amount, then turn
    FACE_SPREAD_TOWARD,  // turnRate = degrees over the motion, then toward wantDir
};
enum ActFaceMove : uint8_t { FMOVE_NO, FMOVE_YES, FMOVE_GROUP_A };
// Which frames count as the rule's first phase; the rest take the second.
enum ActFaceSplit : uint8_t {
    FSPLIT_ALWAYS,  // only the first phase
    FSPLIT_LE_E,    // f <= E
    FSPLIT_LT_E,    // f < E
    FSPLIT_LE_N,    // f <= n
    FSPLIT_LT_N,    // f < n
    FSPLIT_LE_S1,   // f <= S1
    FSPLIT_LT_S1,   // f < S1
    FSPLIT_FLT_E,   // F < E (the untruncated frame)
    FSPLIT_FLE_E,   // F <= E
};
enum : uint8_t {
    FFLAG_FINISH = 1,        // motion end hands on to the next state and stops the rule
    FFLAG_FINISH_GO_ON = 2,  // the same, but the rule goes on
    FFLAG_UNLESS_ENDED = 4,  // an ended motion stops the rule
    FFLAG_KEEP98 = 8,         // speed x 98 / 100 in the first phase
    FFLAG_FINISH_AFTER = 16,  // the motion end is tested after the phase ran
    FFLAG_CLEAR_TOUCH = 32,   // touchMode cleared each frame
    FFLAG_TOWARD_FIRST = 64,  // toward wantDir before the end test
};

struct ActFacePhase {
    uint8_t face;  // ActFaceOp
    int8_t sign;   // +1 turn+, -1 turn-
    int16_t amount;  // degrees, or the fixed rate in angle units
    uint8_t move;  // ActFaceMove
};
struct ActFaceRule {
    uint16_t lo, hi;  // motion ids, inclusive
    uint8_t flags;
    uint8_t split;    // ActFaceSplit
    uint8_t splitAt;  // n of FSPLIT_LE_N / FSPLIT_LT_N
    ActFacePhase first, second;
    void (*special)(int person);  // rows whose steps the phases cannot say
};
// The rule of a bank motion, or null when the motion has none.
const ActFaceRule* actFaceRuleFor(int motionId);
// The whole table, sorted by id (for its checks).
const ActFaceRule* actFaceRules(int* count);
