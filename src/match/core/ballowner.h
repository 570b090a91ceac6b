// Who has the ball, who touched it last and the latest play with it: the
// ownership words of the match, the play case, and the once-per-frame ball
// update of open play.
#pragma once
#include <cstdint>

// Persons are indices 0..22 (0 nobody); 255 is read as person 1 in lookups.
extern uint8_t BallOwner;       // the person the ball is attached to (held), 0 none
extern uint8_t BallHolder;      // the person in control of the ball, 0 none
extern uint8_t CurrentToucher;  // whose side touches the ball this frame
extern uint8_t ToucherMark;     // newest last toucher when the situation started
extern uint8_t LastToucherHistory[10];  // newest first, 255 empty
extern uint32_t LastToucherAges[10];    // steps since each touch
extern uint8_t LastTaker;               // the latest person to take the ball under control
extern uint8_t SideOutOfPossession[2];  // per team: 0 in possession, 1 not
extern int32_t BallLandingPoint[2];     // x, z where the flight first lands; 32767 none
extern int32_t BallAimPoint[2];         // where a ball in flight is aimed, x 32767 none
extern int32_t KickLandingPoint[2];     // the landing point taken at the kick moment
extern uint8_t CameraFollowState;          // 1 from a kick moment to the next bounce, hold or kick
extern uint32_t KickMomentTimer;        // steps left of the kick moment
extern uint8_t ReceptionGuard;          // while set no reception and no net contact
extern uint8_t ToucherStreak;           // touches in a row by one person: the carrier's touches of a low ball, the receptions
extern uint8_t PrevToucherStreak;
extern float BallTouchTimer;            // steps since the last reception
extern uint8_t FrameStepTable[33];      // entry n: n frames in logic steps
extern uint8_t RestartTouched;          // a restart kick gives possession when set

// One play with the ball as the peers of a network match exchange it: 52
// bytes, little-endian, with this layout on every machine. Bytes 32..51 hold
// the case's arguments, whose width depends on the code (read them through
// the accessors of match/control/queries/casenotes.h).
struct PlayCaseBlock {
    uint32_t code;        // case code; 16: a person took the ball with no case open
    uint8_t person;       // who has or played the ball; 255 none, 0 an empty entry
    uint8_t spinCode;     // the ball's spin code at the commit
    uint8_t heightFlags;  // 1 low ball, 2 steep launch, 4 lofted launch
    uint8_t stage;        // 0, or the pass stage 1, 2
    uint8_t stageMark;    // frames a stage-1 pass is held back
    uint8_t sameFrame;    // the latest entry was committed in this frame
    uint8_t spare[2];
    float x, y, z;        // where the play happened
    uint32_t frameNo;     // the match frame counter at the commit
    uint32_t runCount;    // consecutive committed cases by this person
    uint8_t arg[20];      // block offsets 32..51
};
static_assert(sizeof(PlayCaseBlock) == 52);

// The latest play with the ball and the ten before it.
struct PlayCaseRecord {
    uint8_t sideFlag[2];         // per side: its lane towards goal is open (the records' lane flags)
    uint8_t laneCountdown[2];    // per side: frames the open lane holds without a test
    PlayCaseBlock history[10];   // newest first; entry 0 is the last committed case
    PlayCaseBlock current;       // the case being formed
    uint8_t extraByte;           // ball bounces since the clear
    uint8_t spare2[3];
};
static_assert(sizeof(PlayCaseRecord) == 580);
extern PlayCaseRecord* const mtPlayCase;

void mtFillFrameStepTable();
uint8_t mtSteps(int frames);  // steps of n frames at 60 a second: the table up to 32, converted past it

void ballSetHolder(uint32_t person);
void ballSetHeightFlags();
void ballSetNoKicker();
void ballNoteToucher(uint32_t touchKind);
void ballClearTouchKinds();
// Touch kinds the match core itself notes.
constexpr uint32_t BALL_TOUCH_RESTART = 1;  // a pass on its way (open play, a keeper's or a restart's)
constexpr uint32_t BALL_TOUCH_THROW = 6;   // a throw-in on its way
constexpr uint32_t BALL_TOUCH_LOOSE = 11;  // a ball off a body that nobody has under control
// A thrown ball that came off a body or rolls free is a loose ball.
void ballEndThrow();
// A keeper's pass or restart kick lying still in open play is a loose ball.
void ballEndRestartPass();
void mtPushLastToucher(uint32_t person);
void mtClearLastTouchers();
void mtMarkToucher();
void mtMarkKickMoment();
void mtShiftToucherStreak();
int mtMotionClassIs6to8(uint32_t person);
int mtPersonInReceiveMotion(uint32_t person);
// The holder's (or kicker's) team gets the ball.
void ballGivePossession(uint32_t person);
// Reach height h(K) of a person: (-148 - reach ability) x K / 183.
int32_t mtReachHeight(uint32_t person, int32_t k);
int ballUpdateInPlay();

void ballOwnerReset();  // the words above back to a fresh start (tests)

void mtNoteBallPlayed();
