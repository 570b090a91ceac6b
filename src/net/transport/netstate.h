// Network transport services of the online state correction: the match
// event block of the two players, the local node, and the host's state
// messages with the person and ball blocks they carry.
#pragma once
#include <cstdint>

#include "net/transport/transport.h"

// The match event block and its raise and check rules are the transport's (transport.h).

struct LocalNode {
    uint32_t status;
    int32_t playerId;     // 1 or 2 once known
    char name[32];
    uint32_t lastApplied; // sequence of the last situation message applied
    uint32_t keepAlive;
};
LocalNode* netGetLocalNode();
// The enabled words of both players, by the node's own player id.
void netInitEventMasks(NetEventBlock* block);

// Person and ball blocks of the state messages. Positions go out x 1.5625
// (fine) or x 0.390625 (coarse), truncated; the client reads them back x 0.64
// and x 2.56.
int32_t netQuantiseFine(float v);
int32_t netQuantiseCoarse(float v);
using NetQuantiser = int32_t (*)(float);
constexpr uint32_t NET_BALL_BLOCK = 32;
constexpr uint32_t NET_PERSON_BLOCK = 276;
constexpr uint32_t NET_PERSON_EXTRAS = 200;
void netPackBall(uint8_t* out, int full);
void netPackPersons(uint8_t* out, NetQuantiser q);
void netPackPersonExtras(uint8_t* out, NetQuantiser q);
// The host's kick-off (type 14, 328 bytes) and restart (type 15, 292 bytes) states.
void netSendKickoffState();
void netSendRestartState();
void netStateReset();  // events, node and counters back to a fresh start (tests)
