// The match words: bytes and fields of the match state that several rooms of
// the match read and write and that belong to no one routine (the writers are
// where the play sets them). Each starts at the value a fresh match has.
#pragma once
#include <cstdint>

#include "match/core/match.h"    // ReactWaitFrames: the receive run doubles it as a mate's wait
#include "match/core/offside.h"  // refClearPending: the keeper's states clear the referee's marks

struct SquadParamRecord;

// ---- The ball and its last touches
extern uint8_t BallContactFlag;  // nonzero while the ball is in a contact event
extern uint8_t BallHighFlag;     // while set open-play handlers hand persons back to running
extern float BallOutX, BallOutZ;  // where the ball left the pitch
extern uint8_t LastTouchSide;    // 1 or 12: the first person of the side that touched the ball last
// Per team: set while the team may run on with its touch; cleared when the
// ball is touched and by the receive run deep in the attacking half.
extern uint8_t TeamTouchFlag[2];
extern uint8_t KickRecordTeamFlag[2];  // per team: the kick record's kick flag
extern uint8_t SideRestartByte[2];     // per side: the restart byte (10 a restart taken short)

// ---- The penalty taker and the shoot-out
// The taker of action state 54 waits at his first step while it is 0: the
// shoot-out gives it at each kick's whistle; in situation 24 the taker starts
// past that step and sets it to 2 as he aims.
extern uint8_t penaltyGo;
// The shoot-out's kick-taken byte: 1 once the taker of a shoot-out kick has
// chosen his placement and runs up; the shoot-out clears it at each kick's set-up.
extern uint8_t penaltyShootoutKick;

// ---- The match's settings and options
extern uint8_t matchRuleSetting;  // 0 no time wasting; 1..3 and more the rule of the match
extern uint8_t TieFlag;           // the match is a tie (goal difference over legs)
extern uint8_t InjurySetting;     // injuries on (1) or off (0)
extern uint8_t mtSpecialSide;     // 0 none, else 1 + the team the match favours
extern uint8_t MatchTimeOption;   // 0..5: the clock's ticks per game minute scale with it + 1
// Set: pad passes in some play situations aim by the wanted direction or the pass target.
extern uint8_t padAimOption;
extern uint16_t gFrameModeWord;   // nonzero: one-touch contact frames round up from .4
extern uint8_t gRunLeadCount;     // 2 or more: pad-led one-touch chasers also run straight to the meet point
// Per team: the percentage chance (at least 1) that a computer keeper throws.
extern uint8_t TeamThrowChance[2];
// The side tactics' strike tendency byte (0 eager, 1 neutral, 2 reluctant), per team.
extern uint8_t StrikeTendency[2];

// ---- The behaviour handlers' lane test
// True when the lane ahead of the person along the direction is open.
bool mtForwardLaneFree(int person, uint32_t direction);

// ---- Restarts: who touched, who sent the ball out, what the client takes over
extern uint8_t RestartTouchPerson;  // person recorded with the restart (mod 23; 255 person 1)
extern uint8_t OutCulprit;          // whose touch sent the ball out of play (mod 23; 255 person 1)
extern uint8_t RestartMinute;       // the match minute stored when the current restart was set up
extern uint8_t mtRestartDone;        // set once a penalty has been struck; cleared at the match start
extern uint8_t mtRefereeStateByte;     // the referee's state the client takes over
extern uint8_t mtSetPieceModeByte;     // the set-piece mode of the restart
extern uint8_t mtSetPieceModeSource;   // copied into the mode byte by the restart set-ups
extern uint8_t mtKickOffCoreByte;      // the kick-off's match byte for the client
extern uint8_t mtKickMomentByte;       // kept with the kick-moment point
extern uint16_t BallRestartPlayKind;   // the ball's play kind saved at a goal-line restart
extern int32_t BallRestartSpeed;
extern uint32_t mtClockStartFrame;     // the match clock's start frame

// ---- Scenes, stoppages and the period's end
extern uint8_t PeriodEndFlag;          // set by the period-end sequence and by scenes
extern uint32_t MatchResultSceneDone;  // 1 once the result scene has run for this match
extern uint8_t MatchSceneBlocked;      // while set the period-end scene does nothing
extern uint8_t MatchSceneBusy;         // cleared by the period-end scene every frame
extern uint8_t MatchSkipResult;        // the result scene is to be skipped
extern uint8_t MatchBallHidden;
extern uint8_t MatchShootoutFlag;      // set while a penalty shoot-out is on
extern uint8_t MatchSkipByte;        // set by skip presses; scene set-ups clear it
extern uint8_t MatchCrowdByte;       // read by the crowd sound and the commentary
extern uint8_t ModeFiveMatchFlag;    // 1 during the matches of mode five
extern uint8_t MatchSceneSkipped;    // raised when the pads skip the foul cut-scene
// Raised by the foul scene while the referee's whistle hold holds the pending
// interruptions back; the scene then skips the interruption check itself.
// The check (hlTakePendingShow) does not read it: it counts entries down in
// open play, or in the foul situation with a held restart, by its own rules.
extern uint8_t MatchInterruptWait;
extern uint16_t MatchStoppageTime;
extern uint8_t InjuryFollowUp;       // 8 when a player lying injured goes to situation 32
extern uint32_t ReplayStart;         // where the next replay starts, from an interruption entry
extern uint8_t FouledPerson;         // the referee's injury record: the fouled person
// The match's control-mode byte (0..3; 3 plays every substitution scene).
extern uint8_t mtControlModeByte;

// ---- The squad entries' match fields, kept beside the squad records
// The squad entry's fields the substitution decision reads.
struct SquadSubstitutionFields {
    uint8_t statusBits;     // bit 0, and bit 2: must leave injured
    uint8_t condition;      // the 2-bit condition value of the personal word
    uint8_t positionCode;   // bits 12-15 of the position word
    uint32_t forcedReason;  // 0, 1 and 2 mean none
};
// A record outside the squads reads (and writes) a spare entry.
SquadSubstitutionFields* mtSquadSubFields(const SquadParamRecord* record);
int mtSquadStatusFirstBit(const SquadParamRecord* record);     // status bit 0
uint32_t mtSquadForcedReason(const SquadParamRecord* record);  // 0, 1, 2 none
int mtSquadPositionCode(const SquadParamRecord* record);       // bits 12-15 of the position word
// Status bit 2 of the squad entry: the player must leave injured.
int mtSquadMustLeaveInjured(const SquadParamRecord* record);
// The 2-bit condition value of the squad entry's personal word.
int mtSquadConditionValue(const SquadParamRecord* record);
// The match minute at which a treated player came back on (0 none yet).
uint8_t* mtSquadReturnMinute(const SquadParamRecord* record);
// The player's treatment flag of the squad entry.
uint8_t* mtSquadTreatmentFlag(const SquadParamRecord* record);
// The squad entry's scene flag byte (set while a scene holds the player).
uint8_t* mtSquadSceneFlag(const SquadParamRecord* record);
// Clears every squad entry's treatment and scene flags: a new match's squads
// carry no injury waiting for treatment from the last one.
void mtSquadTreatmentReset();
