// Offside: team-mates beyond the line are marked when the ball is played
// forward; a marked player who touches the ball or gets involved is called
// after a short reaction delay, and play restarts with an indirect free kick.
#pragma once
#include <cstdint>

constexpr int32_t REF_OFFSIDE_NONE = 32767;  // delay word: nothing pending
constexpr uint8_t REF_NO_MARKS = 255;
constexpr int REF_OFFSIDE_MASKS = 7;
constexpr int REF_OFFSIDE_PACKET = 26;
constexpr int REF_OFFSIDE_PACKET_BYTES = 932;

struct RefOffsideState {
    uint8_t markedDir = REF_NO_MARKS;  // the passer's direction flag while marks are armed, 255 none
    uint16_t markMask;        // bit k: person (first of the block + k) is marked
    uint8_t passer;
    uint8_t offender;
    uint8_t currentDir;       // direction flag of the side examined last
    uint8_t previousDir;
    int32_t delay = REF_OFFSIDE_NONE;  // frames until the call
    float lineX;              // the line of the last position test; the restart x of a call
    uint8_t storedBallState;  // 255 when set by a touch call
    uint16_t passReplayFrame;
    float beyond[11];         // (x - line) x s for each person of the examined side
    float savedLineX;         // the line when the marks were set
    uint32_t frameCounter;    // frames since the marks were set
    uint16_t masks[REF_OFFSIDE_MASKS][2];  // [mask][0 current, 1 previous]
};
extern RefOffsideState refOffside;

// The offside packet as it travels (little-endian).
#pragma pack(push, 1)
struct RefOffsidePacket {
    uint8_t type;             // 26
    uint8_t zero1;
    uint16_t matchWord;
    uint8_t zero4;
    uint8_t storedBallState;
    uint8_t passer;
    uint8_t offender;
    uint32_t frameCounter;
    uint32_t delay;
    uint16_t replayWriteFrame;
    uint16_t passReplayFrame;
    uint16_t seed;
    uint16_t seedComplement;
    uint16_t sinceTouch;
    uint8_t pad26[2];
    uint32_t matchClock;
    uint8_t kicker;
    uint8_t partner;
    uint8_t pad34[2];
    float restart[3];
    uint8_t receptionGuard;
    uint8_t firstActive[2];
    uint8_t personByteB[2];
    uint8_t personByteC[2];
    uint8_t pad55;
    uint32_t advantageKind;
    uint8_t advantage[6];     // held restart, card pending, class, offender, victim, victim pad
    uint8_t pad66[2];
    uint32_t advantageClock;
    uint8_t savedSeq[10];
    uint16_t savedKickerPair;
    uint8_t actionState[23];
    uint8_t actionStep[23];
    uint8_t pad130[2];
    uint8_t block32[32];
    uint8_t summary[124];
    uint8_t motion[23][28];
};
#pragma pack(pop)
static_assert(sizeof(RefOffsidePacket) == REF_OFFSIDE_PACKET_BYTES);

// The offside line x for the side attacking with direction flag d.
float refOffsideLine(int d);
// 1 when the mate stands strictly beyond the line the passer's side faces.
int refOffsidePosition(int passer, int mate);
void taiMarkOffsidePlayers(int passer);
void taiMarkOffsidePlayersAt(int passer);  // the same, for the kick and pass states
int taiCheckOffsideOnTouch(int person);
int refOffsideStep();
void refOffsideClear();
int refOffsideMaskTest(int person, int mask, int which);
int refOffsideIsPending();
void refOffsideDropPending();  // no call counting down any more; the marks stay
// Writes the packet into out (at least 932 bytes); answers its size, 0 when out is too small.
int refOffsidePacketBuild(uint8_t* out, int cap);
int refOffsidePacketReady();

void refOffsideReset();  // tests: back to a fresh start

// Clears the referee's pending judgement: the offside marks of the passage
// before a keeper's play (a call already counting down stands).
void refClearPending();
