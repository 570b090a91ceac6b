// Skeleton node records and the track player that poses them from a motion
// track (the track layout itself is in runtime/motionfile.h).
#pragma once
#include <cstdint>

// One skeleton node; the first 64 bytes are the node's posed matrix.
struct SklNode {
    float matrix[16];
    float local[16];  // rest pose relative to the parent
    float rest[16];   // bind pose
    void* payload;    // points at the record's own matrix
    SklNode* parent;
    SklNode* next;    // chain order
    uint32_t hidden;
    uint8_t alpha;    // 0 hidden, 128 shown
    uint8_t pad[3];
    uint32_t link;    // index given by the skeleton data's link table, 65535 none
};

// Plays one track onto a node chain.
struct TrackPlayer {
    const void* data;  // the track, null when none
    float arg;         // speed argument (already divided by the frame-time scale)
    float length;      // the track's length in frames
    float one;         // set to 1.0 by sysInitTrackRecord
    float frame;
    uint8_t play[3];   // play state: running, ended, spare
    uint8_t mode;      // 0 hold, 1 loop, 2 play once
    SklNode* nodes;    // head of the node chain
    uint32_t nodeCount;
};

void sysInitTrackRecord(TrackPlayer* t);
void sysSetNodeListVisibility(SklNode** head, SklNode* first);
void sysTrackInit(TrackPlayer* t, const void* data, float arg);
// Advances the player one frame and writes the pose into its node chain.
void grTrackAdvance(TrackPlayer* t);
