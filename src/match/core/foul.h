// The referee: challenges reported by the action states and the ball code
// are judged against the referee's profile, recorded as a pending foul with a
// reaction delay, whistled, played on or played as advantage, and carded.
#pragma once
#include <cstddef>
#include <cstdint>

#include "match/core/seqstate.h"

constexpr int32_t REF_NO_FOUL = 32767;  // delay word of "nothing pending"

// The one pending foul.
struct RefFoulState {
    uint8_t kind;            // 0 challenge, 1 handball, 2 and 3 (obstruction) indirect
    uint8_t cls;             // 1 foul, 2 warning, 3 yellow card, 4 red card
    int32_t delay;           // frames until the whistle; REF_NO_FOUL none
    uint8_t firstFrameDone;
    uint8_t offender, victim;
    uint8_t victimPad;       // 1 + the victim's controller, 0 none
    uint8_t whistleHold;     // capped at fps x 4 / 3
};
extern RefFoulState refFoul;

struct RefAdvantageRecord {
    uint8_t active, cls, kind, offender, victim, victimPad;
    uint8_t holdRemainder;   // fps x 4 / 3 minus the whistle hold
    float pos[3];            // the foul's position
    uint8_t lastToucher, ballState;
    uint8_t touchedByAnother, holderSeen, stateChanged;
    uint32_t advantageKind;  // 4, 5 or 6
    uint32_t clock;
};
extern RefAdvantageRecord refAdvantage;
extern uint8_t refGivenAfterAdvantage;
// Two follow-up bytes of the judgement of the latest touch; a new last toucher clears them.
extern uint8_t refTouchFollowUp[2];
extern uint8_t refHeldRestartFlag;
extern uint8_t refCardPending;
extern MatchSeqState refSavedSeq;
extern uint16_t refSavedKickerPair;  // kicker in the low byte, its opponent in the high
extern uint32_t refAdvantageTimer;
extern uint8_t refAdvantageSignal;   // countdown of the advantage caption

// Read by the team AI's injury code.
struct RefChallengeInjury {
    uint8_t active, offender, victim;
    uint32_t part[2];         // body parts 0..6 of offender and victim
    uint16_t offenderKnock;   // impact / 10
    uint16_t victimKnock;     // impact
};
extern RefChallengeInjury refInjury;

extern uint8_t refFoulFlag;  // set while play is stopped for a foul
extern uint8_t mtLockDelay;    // frames a motion lock adds to a reach estimate
extern uint8_t mtReachMargin;  // frames the victim's side may lag and still be closer

// Warning, card and sending-off thresholds from the referee's profile.
struct RefThresholds {
    int32_t warning, minor, firstCard, secondCard, sendingOff;
    int32_t firstTol, secondTol, sendingOffTol;
};
RefThresholds refThresholds(const uint8_t* profile);

// A challenge's judgement: the kind and severity (0 no foul), with the impact
// that goes to the injury hook.
struct RefChallengeResult {
    uint32_t kind;
    uint32_t severity;
    int32_t impact;  // the victim's knock; the offender takes a tenth
    uint8_t manHit;
};

// Judgement.
RefChallengeResult taiEvalChallenge(int offender, int victim, int flag);
int taiJudgeFoul(int offender, int victim, int kind, int severity);
int refJudgeChallenge(int offender, int victim, int flag);
// Diagnostics: called with every challenge judged (what 0) and every foul
// offered for recording (what 1, the severity taken in r.severity); null none.
extern void (*refChallengeWatch)(int what, int offender, int victim, const RefChallengeResult& r);
int refCheckHandball(int person);
int refFoulIsPending();  // a foul waits for its whistle
int refRecordFoul(int offender, int victim, int kind, int severity, int32_t delay);
int refRecordHandball(int person);
int32_t refDrawReactionDelay(int offender);
int refChallengeFromBehind(int victim, int offender, int lunge);
void refChallengeInjury(int offender, int victim, const RefChallengeResult& r);
int refCarriedKnockDue(int person);

// Per frame.
int refDecidePending();
int refStep();
int refStopChecks();
void refKnockStep();

// Advantage sub-tests.
int32_t refReachFrames(int person);
int32_t refReachFramesB(int person);
int refVictimSideCloser();
int refAttackChance();
int refBallStaysInField();
int refNoOpponentNear();

// Held restart and cards at stoppages.
int refCardPendingAtStop();
void refHoldRestart(const MatchSeqState* state);
int taiHasHeldRestart();
void refRestoreHeldRestart();
void refClearHeldRestart();
void refResetAdvantage();
void refGiveFoul(int mode);
void refApplyCard(int cls, int person);
int refCardForcesStop();
void refQueueCardShow();
// The referee's step of a restart that stands ready to be taken: a card still
// owed from an advantage is shown first, and the restart is held so that it
// is set up again at setupStep after the card; back from the card, the held
// restart ends. Answers 1 when it stopped the restart for the card.
int refCardStep(uint8_t setupStep);

int refPersonValid(int index);
int refIsSpecialMode();

// Peer packet 25: the foul decision, little-endian, 896 bytes.
#pragma pack(push, 1)
struct RefFoulPacket {
    uint8_t type;  // 25
    uint8_t zero1;
    uint16_t matchWord;
    uint8_t zero4;
    uint8_t kind, cls, offender, victim, victimPad;
    uint8_t cards;  // red-card byte x 16 + yellow count
    uint8_t pad11;
    float restartZ, restartX;
    uint8_t firstActive[2];
    uint16_t seed, seedComplement;
    uint8_t pad26[2];
    uint32_t clock;
    uint32_t advantageKind;
    uint8_t heldRestart, cardPending;
    uint8_t advClass, advOffender, advVictim, advVictimPad, advHoldRemainder;
    uint8_t pad43;
    uint32_t advantageTimer;
    uint8_t savedSeq[10];
    uint16_t savedKickerPair;
    uint16_t sinceTouch;
    uint16_t victimWordA;
    uint16_t keeperWordA[2];
    uint8_t actionState[23];
    uint8_t actionStep[23];
    uint8_t byteB[2], byteC[2];
    uint16_t keeperWordD[2], keeperWordE[2];
    uint8_t pad126[2];
    uint8_t summary[124];
    uint8_t motion[23][28];
};
#pragma pack(pop)
static_assert(sizeof(RefFoulPacket) == 896);
static_assert(offsetof(RefFoulPacket, restartZ) == 12 && offsetof(RefFoulPacket, seed) == 22);
static_assert(offsetof(RefFoulPacket, clock) == 28 && offsetof(RefFoulPacket, advantageTimer) == 44);
static_assert(offsetof(RefFoulPacket, savedSeq) == 48 && offsetof(RefFoulPacket, actionState) == 68);
static_assert(offsetof(RefFoulPacket, summary) == 128 && offsetof(RefFoulPacket, motion) == 252);

extern RefFoulPacket refFoulPacketOut;  // the packet last built
int refFoulPacketBuild();
int refFoulPacketReady();

void refReset();  // a fresh match: nothing pending, no advantage
