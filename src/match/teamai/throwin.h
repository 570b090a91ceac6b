// The throw-in (situation 3): the stoppage, the walk to places, the checks of
// the restart chain, the set-piece bank, the wait until the thrower and the
// receivers are ready, and the ball put into the thrower's hands.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


extern uint8_t ThrowInTaker;     // the thrower's person index
extern uint8_t ThrowInTurnSteps;  // the thrower's turns the same way in a row, up to 8
extern uint8_t ThrowInFlags;     // bit 0 throw decided, 1 into the run, 3 last turn side, 4 second long command, 5 request shown
extern uint8_t RestartSkipFlag;  // set: no walk to places, fast-forward
extern uint32_t BallEventTimer;  // steps since the restart ball was put into play

// The throw-in's steps (level 2 of the sequence state); steps 4 to 7 are the
// restart chain's checks, each passing on to the next.
enum ThrowInStep : uint8_t {
    THROW_0_BEGIN = 0,               ///< the stoppage begun
    THROW_1_WAIT_PLACES = 1,         ///< the walk to places
    THROW_2_PLACEMENT = 2,           ///< the restart placement, the substitution need
    THROW_3_RESTART_HOOK = 3,        ///< the restart hook's wait
    THROW_4_SCENE_CHECK = 4,         ///< a scene asked for
    THROW_5_LEAVING_CHECK = 5,       ///< an injured player leaving
    THROW_6_SUBSTITUTION_CHECK = 6,  ///< a pending substitution
    THROW_7_INJURY_CHECK = 7,        ///< the injuries due
    THROW_8_LOAD_BANK = 8,           ///< the set-piece bank loaded
    THROW_9_PREPARE = 9,             ///< the wait for the thrower and the receivers
    THROW_10_REDRESS = 10,           ///< the re-dressing after a substitution
    THROW_11_REDRESS_WAIT = 11,      ///< the same wait
    THROW_12_START = 12,             ///< the ball in the thrower's hands
    THROW_13_RUN = 13,               ///< the throw played
};

void taiThrowInSituation();
void taiThrowInBegin();
void taiThrowInWaitPlaces();
void taiThrowInLoadBank();
void taiThrowInPrepare();
void taiThrowInRedressDone();
void taiThrowInStart();
void taiThrowInRun();

int plPickThrowInTaker(int person);
int taiThrowInGiveBall(int thrower);
void taiPickBothActivePairs(float x, float z);
int taiThrowInCrowded();
// The throwing direction, kept within 48 degrees of straight into the pitch.
uint32_t taiThrowInFacing(int person, uint32_t angle);
uint8_t taiGetThrowInTaker();
void taiThrowInReset();  // the throw-in globals to a fresh match
