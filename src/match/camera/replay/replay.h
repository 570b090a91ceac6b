// Replay playback and its display effects as the match's draw hooks see
// them: the playback cursor, whether a replay is being shown, the per-person
// replay pose and the time-driven breath effect.
#pragma once
#include <cstdint>

constexpr int RP_RING_FRAMES = 300;
constexpr int16_t RP_EMPTY_X = 32767;  // x of an empty frame or an absent person
constexpr uint8_t RP_CUT = 1;

// The replay ring: the last 300 logic steps of the 23 persons and the ball.
// Only the newest written frame holds absolute positions; every older one
// holds (its position - the next frame's) x 16, except across a cut: a jump
// of more than 2047 units in one step (a placement) keeps the older frame
// absolute, and nothing is blended across it.
struct ReplayPersonEntry {
    int16_t x, y, z;
    uint8_t blendW;
    uint8_t cut;  // RP_CUT: a jump to the next frame too long for a difference; held absolute
    uint8_t attByte;
    uint8_t attPacked;
    uint16_t attPoint[2];
    uint8_t cueByte;
    uint8_t flags;        // bits 0..1 blend mode, 2 mirrored, 3 blending, 4 blend started
    uint32_t motionWord;  // bits 0..10 motion id, 11 source mirrored, 12 flag byte set, 13..23 source id
    uint16_t facing;
    uint16_t aux;
    float frame;
    float srcFrame;
    uint8_t modelBytes[4];
};
static_assert(sizeof(ReplayPersonEntry) == 36);

struct ReplayFrame {
    uint8_t netByte;
    // The crowd's state code of this step: the recorder leaves it alone, the
    // crowd writes it while no replay plays and reads it back in one; the
    // highlight store carries it with the net byte.
    uint8_t crowdCode;
    uint8_t unused2[2];
    ReplayPersonEntry persons[23];
    int16_t ballQuat[4];
    int16_t ballX, ballY, ballZ;
    uint8_t ballTouch;  // low byte of the ball's touch kind
    uint8_t ballCut;  // RP_CUT as for a person
    uint16_t bankA, bankB;
};
static_assert(sizeof(ReplayFrame) == 852);

struct ReplayRing {
    ReplayFrame frames[RP_RING_FRAMES];
    uint8_t spare[4];  // bytes 0 and 1 of the frame after frame 299
};
static_assert(sizeof(ReplayRing) == 255604);
extern ReplayRing rpRing;

struct ReplayCursor {
    uint16_t frame;        // while recording the frame to write next, in playback the frame shown
    uint16_t lastWritten;
    uint8_t subFrame;      // eighths towards the next frame, 0..7
    uint16_t window[5];    // prev2, prev1, cur, next1, next2
    uint16_t newest, oldest;
    uint16_t mark;         // a position in eighths
    // Recording on or off is the match core's own byte, mtReplayRecording.
};
static_assert(sizeof(ReplayCursor) == 22);  // saved after the ring
extern ReplayCursor rpCursor;
// The exact positions of the last recorded step, per person and then the
// ball: the recorder codes the frame before a new one against them.
extern float rpSavedPositions[23 + 1][3];
extern uint8_t rpShowing;  // 1 while the persons and the ball show ring contents

// The ball's point in the replay frame being shown (x, y, z, pitch units).
void rpReplayBallPoint(float out[3]);
void rpPosePerson(int person);  // refines a replayed person's pose between two recorded steps
void rpDisplayInit();           // the replay display's start-up
void rpDisplayStep();           // the replay display's per-frame step (it plants the feet)

// Breath puffs: a clock that follows the replay, the update and the draw.
extern float brClock;
void brSetClock(float t);
void brUpdateAll();
void brDrawAll();
void brFreeAll();  // every record let go (a new match)

// Lighting of the match's weather for the ball model, 0..1.
float recWeatherLightFactor();

void rpDisplayInterimReset();  // tests
