// Model look requests: a player's or official's model files asked for ahead
// of the moment he is shown (a substitute on the board, the fourth official).
#pragma once
#include <cstdint>

enum : uint8_t {
    OBJ_LOOK_KEEPER = 0,    // the goalkeeper's kit
    OBJ_LOOK_OUTFIELD = 1,  // an outfield kit
    OBJ_LOOK_OFFICIAL = 2,
};

struct ObjLookRequest {
    uint8_t mode;          // OBJ_LOOK_*
    uint8_t side;          // 2 bits
    uint8_t flag;          // 1 bit
    uint8_t dressKind;     // 2 bits
    uint16_t head;         // 11 bits
    uint16_t dressNumber;  // 9 bits
    // The model's six mesh part numbers in the parameter record's order, part
    // 2 as packed (before the record doubles it): 5, 5, 3, 3, 5, 3 bits.
    uint8_t parts[6];
};

constexpr int OBJ_LOOK_QUEUE = 64;

// Queues the request; a full queue drops it (the model then loads when it is
// dressed, as without a request).
void objRequestLook(const ObjLookRequest& request);
// Every queued look load counts as done; the queue is empty again.
void objFlushPendingLoads();
int objPendingLookCount();
// Queued request i, oldest first; null past the count.
const ObjLookRequest* objPendingLook(int i);
