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
extern uint8_t KickMomentFlag;          // 1 from a kick moment to the next bounce, hold or kick
extern uint32_t KickMomentTimer;        // steps left of the kick moment
extern uint8_t ReceptionGuard;          // while set no reception and no net contact
extern uint8_t ToucherStreak;
extern uint8_t PrevToucherStreak;
extern float BallTouchTimer;            // steps since the last reception
extern uint8_t FrameStepTable[33];      // entry n: n frames in logic steps
extern uint8_t RestartTouched;          // a restart kick gives possession when set

// The latest play with the ball.
struct PlayCaseRecord {
    uint8_t groupFlags[2];
    uint8_t spare[2];
    uint8_t entries[520];
    uint32_t caseCode;   // 16: a person took the ball with no case open
    uint8_t kicker;      // 255 none
    uint8_t spare2;
    uint8_t heightFlags; // 1 low ball, 2 steep launch, 4 lofted launch
    uint8_t heldFlag;
    float kickPos[3];
    uint8_t flags[28];
    uint32_t bounceCount;
};
static_assert(sizeof(PlayCaseRecord) == 576);
extern PlayCaseRecord* const mtPlayCase;

void mtFillFrameStepTable();
uint8_t mtSteps(int frames);  // FrameStepTable[frames], frames 0..32

void ballSetHolder(uint32_t person);
void ballSetHeightFlags();
void ballSetNoKicker();
void ballNoteToucher(uint32_t touchKind);
void ballClearTouchKinds();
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
