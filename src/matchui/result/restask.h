// The result task "Resultsetup": at every period end it holds the match and
// the pause, runs the half-time or full-time result screen and then sends the
// match on to its next period or the penalty shoot-out, or ends it. It also
// carries a quit asked from an in-match menu through to the match-flow
// shell, and the small exchange with the online peer about the screen.
#pragma once
#include <cstdint>

struct TaskRecord;

enum : uint16_t {
    RES_0_NO_TASK = 0,
    RES_1_WAIT_PERIOD_END = 1,
    RES_2_LOADING = 2,
    RES_3_SCREEN = 3,
    RES_4_LEAVING = 4,
};

// The period-end outcomes of the scene: 0..3 decided, 4 to the shoot-out,
// 5 the next period, 6 the next period in extra time; 255 never computed.
enum : uint8_t {
    RES_OUTCOME_SHOOTOUT = 4,
    RES_OUTCOME_NEXT_PERIOD = 5,
    RES_OUTCOME_EXTRA_TIME = 6,
    RES_OUTCOME_NONE = 255,
};

struct ResultStateRecord {
    uint16_t step;
    uint8_t quitState;       ///< 5, 4, 3, 2 while a quit runs; 1 asked; 0 none
    uint8_t exitJobRan;      ///< the network exit job ran
    uint8_t peerLeft;
    uint8_t online;          ///< the match was online when the sequence began
    uint8_t disconnectFlag;  ///< asks for network flag 1 at the end
    uint8_t flowFlagA, flowFlagB;  ///< hand-over bytes of the match-flow shell
    uint8_t teamsChanged;    ///< the rematch team selection confirmed new teams
    uint8_t conditionsKept;  ///< the rematch kept the finished match's stadium and conditions
    uint8_t nextMatch;       ///< 1 play again, 2 with teams changed
    uint8_t competitionResult;  ///< the competition's own result is in hand: no page of its own after the match
    TaskRecord* task;
    int32_t exitJob;
    uint32_t ownWord, repeatCount, peerWord, peerStamp;
};
extern ResultStateRecord ResultState;

// The result screen's frame: 0 while it runs, 1 go on, 2 play again: the
// match world is rebuilt and the match-flow shell starts the next match.
// The match presentation's result flow unless a test puts its own.
using ResScreenFrame = int32_t (*)();
extern ResScreenFrame resScreenFrame;
using ResScreenStart = void (*)();
extern ResScreenStart resScreenStart;

void resStart();
void resStop();
int resIsRunning();
void resPeerReset();
void resClearFlowFlags();
int resMatchEnds();
void resApplyOutcome();
int resExitJob();
int32_t resTaskMain(void* work);
uint32_t resPeerGetOwn();
void resPeerReceive(uint32_t word);
extern uint8_t resResendWanted;  ///< the last exchange changed the peer's kind

void resTaskReset();  // tests
