// Online match state correction on the client: the host's snapshots are
// decoded into targets for the persons and the ball, which the client then
// blends towards and extrapolates between snapshots.
#pragma once
#include <cstdint>

#include "match/core/pitch.h"

constexpr uint8_t MT_SNAP_MAX_EXTRAPOLATION = 13;  // frames after the last snapshot
constexpr float MT_SNAP_BALL_SMOOTHING = 12.5f;    // percent of the ball's error per frame

// Per-person correction arrays, index = person.
struct MtSnapPersonState {
    float target[MT_PERSONS][3];
    float error[MT_PERSONS][3];
    float blendPct[MT_PERSONS];     // 22.5 or 25.0
    float targetVel[MT_PERSONS][2]; // x and z
    uint16_t targetFacing[MT_PERSONS];
    int16_t facingDrift[MT_PERSONS];
    float targetFrame[MT_PERSONS];
    uint8_t motionMode[MT_PERSONS]; // 0, 1 or 2
    uint8_t motionRetry[MT_PERSONS];
};
extern MtSnapPersonState mtSnapPerson;

// Ball correction, with the ball block's words the ball record has no place for.
struct MtSnapBallState {
    float recvPos[3];
    float error[3];
    float displacement[3];      // the ball's last-frame movement x 0.1
    float prevDisplacement[3];
    uint8_t kind;               // 0 none, 1 light, 2 direction, 3 large
    uint8_t applied;            // a snapshot was applied this frame
    uint32_t lastTime;          // the last received ball time stamp
    int32_t stampGap;           // received stamp - the one before it
    uint32_t ownTime;           // stamp of the state the ball last took over whole
    float timeDiff;             // received stamp - ownTime
    float smoothing;
    uint32_t word8;
    int16_t value;
    uint16_t word22;
    uint8_t subState;
    uint8_t flags[4];
};
extern MtSnapBallState mtSnapBall;

// Client counters, the arrival estimator and the header bytes kept for the
// client's own steps.
struct MtSnapClientState {
    uint8_t framesSince;    // frames since the last snapshot, at most 13
    uint8_t firstSnapshot;  // a snapshot arrived since the last extrapolation
    uint32_t received;      // snapshots applied
    uint32_t lastReceiveMs;
    uint32_t peerFrame;
    uint8_t takeLatch;      // one snapshot taken at once while the picture is covered
    // Arrival estimator.
    uint8_t hasReference;
    uint32_t refTimeMs;
    uint32_t refFrame;
    uint8_t ring[16];       // four-bit frame deltas
    uint8_t ringIndex;
    uint32_t ringSum;
    uint32_t early, late, onTime;
    // Header bytes without another home on the client.
    uint32_t aimWord;
    uint8_t cameraHint;
    uint8_t tacticBytes[2];
    uint8_t teamBytes[2][2];
    uint8_t shootoutByte;
};
extern MtSnapClientState mtSnapClient;

// Snapshot kinds, by the peer packet handlers: body = the payload from its
// type word on, size its length. 0 when applied, -1 when refused (too short).
constexpr uint32_t MT_SNAP_SIZE_A = 328;
constexpr uint32_t MT_SNAP_SIZE_B = 292;
constexpr uint32_t MT_SNAP_SIZE_C = 268;
constexpr uint32_t MT_SNAP_SIZE_D = 332;
constexpr uint32_t MT_SNAP_SIZE_E = 380;
int mtSnapApplyA(const uint8_t* body, uint32_t size);
int mtSnapApplyB(const uint8_t* body, uint32_t size);
int mtSnapApplyC(const uint8_t* body, uint32_t size);
int mtSnapApplyD(const uint8_t* body, uint32_t size);
int mtSnapApplyE(const uint8_t* body, uint32_t size);

// The arrival correction in frames for the snapshot of peer frame f (0 when on time).
float mtSnapArrival(uint32_t f);
// The 32-byte ball block, 276-byte full and 200-byte compact person blocks.
void mtSnapApplyBall(const uint8_t* block, float scale, int take);
void mtSnapApplyPersons(const uint8_t* block, float scale, float correction, int take);
void mtSnapApplyPersonsCompact(const uint8_t* block, float scale, float correction, int take,
                               const uint8_t controlled[4]);
void mtSnapPersonTarget(int person, float x, float y, float z, float vx, float vz, int take, float correction);
void mtSnapPersonMotion(int person, uint32_t motion, float frame, int foot);
void mtSnapMotionTime(int person, float frame);

// Per-frame client steps.
void mtSnapExtrapolate();
void mtSnapFacingDrift(int person);
void mtSnapMotionStep(int person);
void mtSnapPersonBlend(int person);
void mtSnapBallPredict();
void mtSnapBallBlend();

void mtSnapResetAll();
// The host's situation step from its status packet (the peer's level 2).
void mtSnapPeerState(const uint8_t* status, uint32_t size);
// The person playing a team's squad slot, 255 when not on the pitch.
uint8_t mtSnapFindPerson(int team, int slot);
uint32_t mtSnapWrapAngle(int32_t angle);

// Client kick gauge: the own team's gauge rebuilt from the received pad commands.
constexpr uint8_t MT_SNAP_GAUGE_MAX = 128;
struct MtSnapGaugeState {
    uint8_t owner;                  // controller slot in bits 5-7, person in bits 0-4; 0 none
    uint8_t openKind;               // 0 none, 1..4
    uint8_t restartKind;            // 0 none, 1, 3, 4 or 5
    uint8_t power[MT_PERSONS];      // 0..128
    uint8_t hold[MT_PERSONS];       // countdown from frames per second
};
extern MtSnapGaugeState mtSnapGauge;
// Words the client sends back to the host: the restart aim and the kick power.
extern uint32_t mtSnapSharedAim;
extern uint32_t mtSnapSharedKick;

void mtSnapGaugeReset();
// Applies the command in the controller slot's pad command slot to person;
// a slot above 7 releases the person instead.
void mtSnapApplyPadCommand(int slot, int person);
void mtSnapAimStep(uint32_t range);  // turns the set-piece kicker's restart facing
void mtSnapKickNotify(int person);
// Gauge tests on person p: the ball out of p's reach (or p in a motion that
// cannot kick), and a shot press with the ball in the half p attacks.
int mtSnapBallAwayTest(int p);
int mtSnapAttackHalfTest(int p);
void mtSnapCameraHint();  // camera cue 2 once the host's restart event is pending

void mtSnapStateReset();  // everything above back to a fresh start (tests)
