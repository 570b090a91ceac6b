// A count of the balls the match strikes in ways nothing left in the match
// state tells apart afterwards: crosses, clearance kicks, headers and the
// kicks launched to a receiver (the play record notes a pass played straight
// after an opponent's touch as the ball won, and a later note may overwrite
// one before it is committed). The
// headless runner reads it for a match's figures; play never reads it, so it
// takes no part in snapshots, words or the network.
#pragma once
#include <cstdint>

enum MtTallyKind : uint8_t {
    TALLY_CROSS,          // a cross launched, from open play or a set piece
    TALLY_CLEARANCE,      // a clearance kick struck
    TALLY_HEADER,         // a ball headed in the header state
    TALLY_PASS,           // a kick launched to a receiver
    TALLY_KINDS
};

struct MatchTally {
    // By team: 0 the first team of the set-up, 1 the second.
    uint32_t count[TALLY_KINDS][2];
    uint32_t headersInBox[2];  // headers struck inside the area the header's side attacks
    uint8_t lastPasser, lastReceiver;  // the latest kick launched to a receiver
};

extern MatchTally mtTally;

// One more of the kind for the person's team; persons outside 1..22 count nowhere.
void mtTallyPlay(int person, MtTallyKind kind);

// A kick launched by the person to the receiver: one more pass, and who.
void mtTallyPass(int person, int receiver);
