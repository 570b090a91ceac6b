// The match event log: once a frame of live play the records turn what just
// happened (a restart awarded, a goal, a card, a shoot-out kick) into at most
// one 24-byte event in a ring of 100, and keep the header the capture and
// the per-code steps work on.
#pragma once
#include <cstdint>

struct PlayCaseRecord;

constexpr int REC_EVENTS = 100;

struct MatchEventRecord {
    uint32_t stamp;      // frame stamp of the play case's latest entry
    uint8_t minute;      // game minute; bit 7 once the period's clock has stopped
    uint8_t kind;        // 0..51
    uint8_t spare0[2];
    float x, z;          // in the acting side's attack direction
    uint8_t team;        // bit 0
    uint8_t slot;        // bits 0..4: roster slot
    uint8_t travelState; // ball-travel state at capture
    uint8_t eventClass;  // 0..22
    uint8_t detail;      // 255 in a record never written
    uint8_t spare1;
    uint8_t goals0, goals1;  // the score after the event, without carried goals
};
static_assert(sizeof(MatchEventRecord) == 24);

struct MatchEventRing {
    MatchEventRecord rec[REC_EVENTS];
};
static_assert(sizeof(MatchEventRing) == 2400);

struct MatchRecordHeader {
    uint32_t frameCounter;     // frames of open play
    uint8_t minuteByte;        // bit 7 once the clock has stopped
    uint8_t quarterIndex;      // 15-minute part 0..7
    uint8_t situationCode;     // record code 0..15 from the play situation
    uint8_t lastSituation;     // 255 at start
    uint8_t travelState;       // 0..3
    uint8_t lastRawCode;
    uint8_t captureArmed;
    uint8_t lastClass;
    float travelDistance;      // metres
    uint16_t writeIndex;       // 0..99
    uint8_t lastTeam;
    uint8_t restartPending;    // shoot-out kick: 1 pending, 2 taken
    uint8_t followUpPending;
    uint8_t eventHold;
    uint16_t travelFramesAtEvent;
    uint16_t travelFrames;
    uint8_t keepFlag;
    uint8_t lastMinuteCounted;
    uint8_t quarterFlushPending;
    uint8_t sideHalf[2];       // which set of team lines belongs to team 0 and team 1
    uint8_t rosterDirty;
    uint16_t lineFrames;
    uint16_t quarterFrames;    // frames per 1/32 of a quarter
    uint8_t rosterRefreshPending;
    uint8_t recordsActive;
    uint8_t kickerPair[2];     // kicker and partner when a foul whistle began
    uint8_t shootoutKickSeen;  // the shoot-out kick byte last remembered
    uint8_t latestGoal[4];     // scoring team, scorer slot, assist slot, own-goal flag
    uint8_t carryStampSeen;    // the stamp byte of the play before the latest carry taken as an event
    uint8_t spare[2];
};
static_assert(sizeof(MatchRecordHeader) == 48);

// Raw event {code, person, detail, 0} taken from the situation.
struct RawEvent {
    uint8_t code, person, detail, spare;
};

extern MatchRecordHeader recHeader;
extern MatchEventRing recRing;

void recEventCaptureStep();
// The situation tracker: record code from the play situation.
void recTrackSituation();
// Minute and quarter of the header from the clock.
void recTrackMinute();
// 1 and raw zeroed when nothing is raised; 0 after storing an event.
int recCaptureRawEvent(RawEvent* raw, const PlayCaseRecord* playCase);
// Writes one event and returns it; null for a null raw, a null play case or code 0.
MatchEventRecord* recWriteEvent(const RawEvent* raw, const PlayCaseRecord* playCase);
// The kind and class of a raw event; the inputs the tables read besides the code.
struct RawKindInputs {
    uint8_t secondEntryCode;   // the play case's second entry's code
    uint8_t cardCode;          // the referee's card code 1..4
    uint8_t hasCaution;        // the acting player already has a caution
    uint8_t inArea;            // the acting entry lies in the area the person attacks
    uint8_t sameTeam;          // the person's team is the latest event's team
    uint8_t playForward;       // the play case's x times the person's direction sign is above 0
    uint8_t laterPassEntry;    // the second or third play entry has code 3
    uint8_t kickType;          // the first entry's kick code (the kick motion's kind and foot)
    uint8_t onTarget;          // the first entry's flag bit 0: the ball flies at the goal
    uint8_t goalKind;          // 31..33 from the plays before a goal (0: a plain goal, 33)
};
int recEventKindOf(int raw, int detail, const RawKindInputs& in);
// Its two halves: the kind a raw code names outright (-1 when it names none),
// and the kind by possession against the latest event's team and class.
int recRawToKind(int raw, int detail, const RawKindInputs& in);
int recKindAfterTurnover(int raw, const RawKindInputs& in);
// The raw code the situation raises this frame, 0 none (clears a pending
// follow-up as it raises it).
int recRawFromSituation(const PlayCaseRecord* playCase);
int recEventClassOf(int raw, const RawKindInputs& in = {});
// The class of a shot from its kick type and on-target flag.
int recShotClass(int kickType, int onTarget);
// An event's detail byte from its class, acting person, kind and pitch x:
// a shot's opposing keeper slot; a restart's kick distance in 256ths (255
// from 255 on); the band 1..3 of the opposing shape for kinds 7..11; a
// kind-33 goal's assist slot when the plays show him before the scorer's
// pass entry; else 255.
uint8_t recEventDetail(int cls, int person, int kind, float x, const PlayCaseRecord* playCase);
// The raw code a committed play raises (0 none); the situation is the play situation.
int recRawFromPlayCase(const PlayCaseRecord* playCase, int situation);
// Goal kind 31 (penalty), 32 (free kick) or 33 from the plays before the goal.
int recGoalKindOf(const PlayCaseRecord* playCase);
// After a goal: turns the scorer's touch before it into the shot it was.
// 1 rewritten, 2 already a shot, -1 no goal or no earlier event of his,
// -2 no play of his in the play case, 3 his last kick was no shot.
int recResolveGoalShot(int team, int slot, const PlayCaseRecord* playCase);
void recSetEventHold(int value);

MatchEventRecord* recGetEventRecord(int index);
MatchEventRecord* recGetEventWriteSlot();
int recGetWriteIndex();
int recIsGoalKind(const MatchEventRecord* e);
int recIsGoalOrOwnGoal(const MatchEventRecord* e);
int recIsFoulKind(const MatchEventRecord* e);
int recIsShotClass(const MatchEventRecord* e);
int recIsOnTargetClass(const MatchEventRecord* e);
int recIsPassClass(const MatchEventRecord* e);
int recEndsPlayChain(const MatchEventRecord* e);
