// The commentary's view of the match: getters over the match records, so
// the phrase rules and watchers read the match one way. A person argument
// is a person index byte: 255 reads as person 1, any other value modulo 23.
#pragma once
#include <cstdint>

int32_t cmtMvScoreOf(int side);    // goals; under a forced result 3 for its winner, 0 for the other
int32_t cmtMvSideBonus(int side);  // carried goals, signed 16 bits
int cmtMvWinnerSide();             // 0, 1, or 2 when level
int cmtMvInPlay();            // the ball is in open play
int cmtMvPaused();            // the match-paused byte
int cmtMvLoading();           // the match's loading-icon request
int cmtMvCelebrationFlag();   // the goal celebration's flag byte
int cmtMvFavourMode();        // 0 none, 1 side 0, 2 side 1, 3 both

// Persons.
int cmtMvPerson(int person);         // the index a person byte reads
int cmtMvSide(int person);           // his team
int cmtMvAttackDir(int person);      // 1 when he attacks towards negative x
int cmtMvSlot(int person);           // his squad slot
int cmtMvSlotCode(int person);       // his position code in the formation
int cmtMvLine(int person);           // 1 defence, 2 midfield, 3 attack
int cmtMvStateIs(int person, int state);  // his action state is that one
int cmtMvStateIs20(int person);           // he staggers from a challenge
int cmtMvSquadWordSet(int person);        // his name can be said
float cmtMvOriented(int person, float v, int scale);  // v x scale, negated for the negative attack direction
float cmtMvPosX(int person);
float cmtMvPosZ(int person);
int cmtMvPos(int person, float* x, float* z);  // both oriented; 1
int cmtMvSideFirst(int person);       // 1 or 12: the first person of his side
int cmtMvOtherSideFirst(int person);  // of the other side
uint32_t cmtMvPersonStat(int person); // the player id of his squad slot
int cmtMvSquadOrder(int side, int i);  // the squad slot at position i of the side's order, 255 past it
uint32_t cmtMvTeamId(int side);        // the side's team id

// Persons of the moment.
int cmtMvLastToucher(int i);  // entry i of the last-toucher history, 0 newest
int cmtMvBallHolder();        // 0 none
int cmtMvSetPieceKicker(int* out);   // 1 for a person 1..254
int cmtMvRestartPartner(int* out);

// The ball.
int cmtMvBallPos(float out[3]);

// Clock, score and the goal.
int32_t cmtMvMatchMinute();
uint32_t cmtMvClockStart();   // 0 while the clock has not started
int cmtMvPeriod();
int cmtMvClockRunning();
int cmtMvPauseAllowed();      // the match permits a pause now
int cmtMvSequenceWord();      // the match sequence word, 0..5
int cmtMvNoticeBUp();         // the clock notice is on the screen
int cmtMvNoticeAShowing(int step);  // the overlay's notice A shows that step
extern int (*cmtMvNoticeATest)(int step);  // tests: answers for the overlay when set
extern int (*cmtMvNoticeBTest)();  // tests: answers for the overlay when set
int cmtMvScoringSide();       // the side credited with the latest goal
int cmtMvOwnGoal();
int cmtMvGoldenGoal();
int cmtMvGoalUncounted();     // play situation 23: the score does not hold the goal yet
int cmtMvGoalSceneOn();       // the goal scene runs
int cmtMvIsMode14();
int cmtMvSpeechOptionByte();

// Statistics over the whole match.
int32_t cmtMvPlayerEvents(int person, int kind);
int32_t cmtMvTeamEvents(int side, int kind);
int32_t cmtMvTeamEventsIn(int side, int kind, int periods);  // over one of the records' period codes
int32_t cmtMvPersonTeamEvents(int person, int kind);  // of his side
int32_t cmtMvPeriodScore(int side, int period);        // the side's goals in that period
int cmtMvCommentaryLevel();                            // 0 off .. 3, the sound options' second byte
int cmtMvClockSpeed();                                // the clock-speed byte: a minute's ticks scale with it + 1

// The ball-event history as the commentary reads it: 10 entries, newest
// first, each the match's committed play case (its kind is the case code:
// 1 a pass, 3 a kick at goal or away, 4 a run, 5 a touch, 7 a keeper's
// play, 10 a tackle, 11 the ball out or at the goal frame, 13 a ball played
// to nobody).
struct CmtBallEvent {
    uint32_t kind;
    uint8_t person;     // 255 none
    uint8_t second;     // the sub-code byte
    uint8_t flags;      // bit 0
    float x, y, z;      // where it happened, unoriented
    uint8_t code;       // a pass's receiver (255 none), a kick's kind
    uint8_t detail;     // a pass's kick kind
    uint8_t packedInfo; // a tackle's packed bits
    uint8_t markA, flags2, markB, markC;
    uint32_t value;     // a kick's squared distance to goal
    uint16_t direction; // of the ball as played, 65536 a turn
    uint32_t length;    // a pass's squared length
    uint32_t passClass; // a pass's lane word: 1 an open lane
    uint8_t heightClass;
    uint32_t time;      // the match frame of the commit
};
enum : int { CMT_BALL_EVENTS = 10 };
int cmtMvBallEvent(int i, CmtBallEvent* out);  // 0 past the history's end
// The n-th entry whose person differs from the entry before it (0 the
// newest); 0 when there is none.
int cmtMvNthDistinctEvent(int n, CmtBallEvent* out);
int cmtMvNthDistinctEventIn(const CmtBallEvent* events, int n, CmtBallEvent* out);

// Persons in play.
uint16_t cmtMvHeading(int person);  // his facing turned so that forward is 0
uint16_t cmtMvFacing(int person);   // his facing on the pitch
uint16_t cmtMvRelAngle(int person);  // his facing plus the ball's direction
int cmtMvKeeperOf(int side);           // the side's goalkeeper (1 or 12)
int cmtMvDivingKeeper(int side);       // a player of the side challenging at the ball (state 12), 0 none
int cmtMvBlockingKeeper(int side);     // a player of the side in state 13 near the ball, 0 none
int cmtMvKeeperInAction(int person, int kind);  // still in action state 12 or 13
int cmtMvOppActive(int person);        // the opposing side's active person
int cmtMvSideTouchFlag(int side);      // 1 while the side's play case is open
int cmtMvPlayHeld();                   // play is held up (a restart being set)
int32_t cmtMvCarryWord(int person);    // his run speed while he carries the ball, else 0
float cmtMvKickPointX();
float cmtMvKickPointZ();
int32_t cmtMvBallSpeed();
uint32_t cmtMvDistToOppActive(int person);  // squared
// Entry i (0..10) of his side's persons by distance from him, 255 past it
// or where the list is empty.
int cmtMvNearList(int person, int i);
uint32_t cmtMvBallDistance(int person);  // his plain distance to the ball
// An opponent within the squared range and within half-width x 256 of the
// heading, which is turned like cmtMvHeading's.
int cmtMvOppInSector(int person, uint16_t heading, int halfWidth, uint32_t range2);
uint32_t cmtMvPositionCode(int person);

// The period's end as the commentary follows it: 1 while the period-end
// scene runs and play goes on after it (a next period or the shoot-out), 2
// while it closes the match, once the shoot-out is decided, or at once in
// play after a golden own goal; else 0.
int cmtMvPlayPhase();
int cmtMvForcedResult();       // the forced-result byte: the result counts 3:0
int cmtMvForfeitSide();        // the side it counts against
int cmtMvResultSeqFlag();      // the period's result screens hold the match
int cmtMvReadyByte();          // set once the shoot-out's kicker and keeper stand

// The shoot-out's kick as the commentary reads it.
struct CmtShootoutView {
    uint8_t kickIndex;  // bit 0 the kicking side, kick number index / 2 + 1
    uint8_t result;     // the placement code 0..5
    uint8_t outcome;    // 255 pending, 0 not scored, 1 scored
    uint8_t direction;
    uint8_t flag;
    uint8_t taker, keeper;
};
int cmtMvShootout(CmtShootoutView* out);
int cmtMvShootoutDecided(int32_t goals0, int32_t goals1);  // the score rule's answer
int cmtMvShootoutScore(int side);
int cmtMvSeqFlagWord();        // the period-end word
// A person's squad record: its status byte (0 fit), card state (0 none, 1
// booked, 2 sent off), second-booking flag, card code and usable byte.
int cmtMvSquadStatus(int person);
int cmtMvCardState(int person);
int cmtMvSecondBooking(int person);
int cmtMvCardCode(int person);
int cmtMvSquadUsable(int person);
int cmtMvInjuryClass(int person);  // 0, 1 or 2: the class of his absence record
uint8_t cmtMvActionState(int person);
int cmtMvAbility14b(int person);  // bits 14..20 of his squad ability word
int cmtMvAbility14(int person);   // the same ability rescaled above a floor of 40
int cmtMvAbility21(int person);   // bits 21..27 rescaled above a floor of 20
int cmtMvStaminaPercent(int person);  // his stamina used, in percent of one second's worth x 1000
int cmtMvMotionIs(int person, uint32_t motion);

// ---- Squad-slot values of a person (the packed ability word is word 9).
int cmtMvAbility7(int person);           // bits 7..13 of his ability word 0
int cmtMvSquadBit0(int person);          // bit 0 of the packed ability word
int cmtMvSquadBit29(int person);         // bit 29 of it
int cmtMvSquadFlagA(int person);         // bit 21 of it
int cmtMvSquadField3(int person);        // the 3-bit field at bit 0 of ability word 8
int cmtMvSquadWordNegative(int person);  // the packed ability word read as signed is below 0
int cmtMvSquadValue148(int person);      // his height: 148 + bits 14..19 of the packed word

// ---- Further person fields.
uint16_t cmtMvPersonWordA(int person);   // his direction of travel
int cmtMvStateAgainstMotion(int a, int b);  // a in action state 13 while b runs motion 591
int cmtMvMotionIs1488(int person);       // motion 1488 or 1489
int cmtMvMotionFlag(int person);         // his motion controller's mirror byte
int cmtMvMotionFlagB(int person);        // his motion controller's foot byte
int cmtMvPersonCode(int person);         // his state's second step byte
int cmtMvPersonCodeIs2(int person);
float cmtMvPersonRange(int person);      // his squared distance to the ball
int cmtMvDribbleValueA(int person);      // he is the newest last toucher
int cmtMvDribbleValueB(int person);      // the newest case is his run flagged as a man beaten

// ---- Persons of the moment.
int cmtMvRestartByte();       // the person kept with the restart, read as a person byte
int cmtMvOffsideOffender();   // the referee's latest offside offender (0 none)
int cmtMvKickByte();          // the person kept with the kick moment
// The first history entry of the person; 0 when none holds him.
int cmtMvFindEventOfPerson(int person, CmtBallEvent* out);

// ---- The ball and the kick.
int cmtMvBallTarget(float out[3]);  // where the ball crosses the goal line: x, height word, z
int cmtMvBallFlagByte();            // the ball's curve side
int cmtMvBallCodeWord();            // the ball's current touch kind
float cmtMvKickFloat();             // x of the landing point taken at the kick moment

// ---- Lines per attack direction (0 attacks towards +x).
float cmtMvSideLineX(int dir);       // the direction's foremost outfield line, raw
float cmtMvSideLineOf(int person);   // his direction's foremost line, oriented for him
float cmtMvSideLineOf2(int person);  // his direction's offside line, oriented for him
float cmtMvRefLineX();               // the referee's line of the latest offside test
float cmtMvLastLineX(int person);    // x of the opponents' last-line person, oriented for him

// ---- Clock, score and match phase.
uint32_t cmtMvClockWord();    // the stoppage time the match keeps
int32_t cmtMvScoreWordA();    // side 0's goals as the records count them
int32_t cmtMvScoreWordB();    // side 1's
int cmtMvScoringSideWord();   // the records' side of the latest goal
int cmtMvStoppedPlay();       // a stoppage is on
int cmtMvSetPieceReady();     // the situation-12 kicker stands ready
int cmtMvKeeperHolds();       // a goalkeeper has the ball in his hands
int cmtMvNotInStoppage();     // the restarts the commentary leaves alone are over
int cmtMvSideThreat(int side);
int cmtMvStoppageTestA();     // situation 4 (the corner), 0 while the result sequence runs
int cmtMvStoppageTestB();     // situation 9 (the goal kick), likewise
int cmtMvStoppageTestC();     // situation 3 (the throw-in), likewise
int cmtMvMatchFlagByte();     // the match's crowd byte
int cmtMvMatchFlagB();        // the period-end flag
int cmtMvSideFlag(int person);  // his team's kick-record flag
int cmtMvRestartTime();       // the match minute the current restart was set up in
int cmtMvSeqValue();          // the play situation's step

// ---- Statistics over the whole match.
int32_t cmtMvTeamStatA(int side);         // team statistic 0x3000000
int32_t cmtMvPlayerEvents6(int person);   // his events of kind 6
int cmtMvPersonCount1(int person);        // the minute he came on (0 a starter, 255 no record)
int cmtMvPersonCount2(int person);        // the minute he went off (255 while on)
void cmtMvTeamStatPair(int* side0, int* side1, int stat);  // both sides' shares of a statistic
void cmtMvPlayerEventPair(int* side0, int* side1);         // both sides' possession shares
int32_t cmtMvTeamRecordWord(int side);    // the third counter after the shoot-out goals
