// The online restart records: the host alone decides throw-ins, goal kicks,
// corners and the kick-off after a goal, and sends the client one peer packet
// with everything needed to take the same restart. Little-endian, exact layout.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the records are read and written in place");

constexpr uint16_t RESTART_REC_THROW = 22;    // throw-in, goal kick or corner
constexpr uint16_t RESTART_REC_KICKOFF = 23;  // the kick-off after a goal
constexpr uint32_t RESTART_REC_PERSONS = 23;
constexpr uint32_t RESTART_REC_PERSON_SNAP = 28;
constexpr uint32_t RESTART_REC_BALL_SNAP = 124;
// The restart situations a type-22 record names.
constexpr uint8_t RESTART_REC_THROW_IN = 3, RESTART_REC_CORNER = 4, RESTART_REC_GOAL_KICK = 9;

struct RestartThrowRecord {
    uint16_t type;                 // 22
    uint16_t sequence;             // the transport's sync counter
    uint8_t situation;             // 3 throw-in, 4 goal kick, 9 corner
    uint8_t setPieceSecond;
    uint8_t prevSetPieceSecond;
    uint8_t lastTouchers[3];
    uint8_t kicker;
    uint8_t secondTaker;
    uint8_t pad12[2];
    uint8_t refereeState;
    uint8_t actionState[RESTART_REC_PERSONS];
    uint8_t actionStep[RESTART_REC_PERSONS];  // low bytes
    uint8_t pad61[3];
    float restartSpot[3];
    uint8_t restartPlayKind;       // low byte
    uint8_t pad77;
    uint16_t prevPlayKind;
    int32_t restartSpeed;
    uint8_t setPieceMode;
    uint8_t pad85;
    uint16_t check;                // v
    uint16_t checkNot;             // ~v
    uint8_t pad90[2];
    uint32_t clockStartFrame;
    uint8_t ball[RESTART_REC_BALL_SNAP];
    uint8_t persons[RESTART_REC_PERSONS][RESTART_REC_PERSON_SNAP];  // zero for persons off the pitch
};
static_assert(sizeof(RestartThrowRecord) == 864);
static_assert(offsetof(RestartThrowRecord, refereeState) == 14 && offsetof(RestartThrowRecord, actionStep) == 38);
static_assert(offsetof(RestartThrowRecord, restartSpot) == 64 && offsetof(RestartThrowRecord, prevPlayKind) == 78);
static_assert(offsetof(RestartThrowRecord, check) == 86 && offsetof(RestartThrowRecord, clockStartFrame) == 92);
static_assert(offsetof(RestartThrowRecord, ball) == 96 && offsetof(RestartThrowRecord, persons) == 220);

struct RestartKickOffRecord {
    uint16_t type;                 // 23
    uint16_t sequence;
    uint8_t coreByte;
    uint8_t ownGoal;
    uint8_t kickOffMode;
    uint8_t kicker;                // the kick-off taker
    uint8_t setPieceModeSource;
    uint8_t activeFirst[2];        // first person of each side's active pair
    uint8_t kickMomentByte;
    float restartSpot[3];
    uint32_t clockStartFrame;
    uint8_t kickDirC[2];           // low bytes, of the two active persons
    uint8_t workC[2];
    uint16_t check;
    uint16_t eventTimer;           // steps since the last ball event, truncated
    uint8_t actionState[RESTART_REC_PERSONS];
    uint8_t actionStep[RESTART_REC_PERSONS];
    uint16_t turnRate[2];          // of the two keepers
    uint8_t pad86[2];
    uint8_t ball[RESTART_REC_BALL_SNAP];
    uint8_t persons[RESTART_REC_PERSONS][RESTART_REC_PERSON_SNAP];
};
static_assert(sizeof(RestartKickOffRecord) == 856);
static_assert(offsetof(RestartKickOffRecord, restartSpot) == 12 && offsetof(RestartKickOffRecord, check) == 32);
static_assert(offsetof(RestartKickOffRecord, actionState) == 36 && offsetof(RestartKickOffRecord, turnRate) == 82);
static_assert(offsetof(RestartKickOffRecord, ball) == 88 && offsetof(RestartKickOffRecord, persons) == 212);

// Fill the records from the match, as the host sends them (the check word is drawn).
void taiFillRestartThrowRecord(RestartThrowRecord* out, uint8_t situation);
void taiFillRestartKickOffRecord(RestartKickOffRecord* out);

// The host's send routines posted with the sync slot.
void taiSendRestartThrowIn();
void taiSendRestartCorner();
void taiSendRestartGoalKick();
void taiSendRestartKickOff();
int taiPeerReadyForRestart();
int taiPeerReadyForKickOff();

// Reading a record off the wire. Every length, type, situation, spot and check
// word is checked; a refused record leaves *out untouched.
enum RestartRecError {
    RESTART_REC_OK = 0,
    RESTART_REC_SHORT = -1,      // fewer bytes than a type word or than the type's record
    RESTART_REC_TYPE = -2,       // not 22 or 23
    RESTART_REC_SITUATION = -3,  // a type 22 for another situation
    RESTART_REC_CHECK = -4,      // the check word and its complement disagree
    RESTART_REC_SPOT = -5,       // a restart spot that is no number or off the pitch
};
struct RestartRecord {
    uint16_t type;
    union {
        RestartThrowRecord thr;
        RestartKickOffRecord kickOff;
    };
};
int taiParseRestartRecord(const uint8_t* data, uint32_t size, RestartRecord* out);
const char* taiRestartRecErrorText(int error);
