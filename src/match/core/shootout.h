// The penalty shoot-out situation: all kicks at the -x goal, the teams take
// turns, each team's kickers rotate through its usable players, and it ends
// as soon as one team cannot be caught.
#pragma once

#include <cstdint>

// The shoot-out's own state, cleared at its step 0. Its kick-taken byte is
// the taker's penaltyShootoutKick (match/core/sharedwords.h), and the taker
// waits for the kick's whistle in penaltyGo beside it.
struct ShootoutState {
    uint8_t loadStep;     // 0..11, step 1
    uint8_t kickStep;     // 0..4, steps 3 and 6
    uint32_t introStep;   // 0..3, step 2
    uint8_t kickCount;    // kicks completed; team (count & 1) kicks next
    uint8_t rotation[2];  // next line-up entry per team
    uint8_t available;    // usable line-up entries of the shorter team, at most 11
    uint8_t lead[2];      // lead flags, updated after every second kick
    uint8_t sceneFlag;    // 1: the kick is preceded by a build-up scene
    uint8_t ready;        // set by the build-up scene once kicker and keeper stand
    uint8_t endFlag;      // set by the scene programs or the network check
    uint8_t kicker;
    uint8_t keeper;
    uint32_t runUpChoice;  // 0..4, 255 choose again
    uint8_t skip;          // fast-forwards the intro
    uint16_t sign;         // +1 or -1 (65535), read by the presentation
    uint8_t presentation[2];
    uint8_t nextKick;
    uint8_t exitJobAdded;
    uint32_t timer;  // frames since the step began
};
extern ShootoutState mtShootout;
extern uint8_t mtShootoutResult;  // 255 no result yet, 0 missed, 1 scored
// The match's stoppage-kind byte, which the choice of the winners' final
// scene file tests; nothing sets it, so it reads 0.
extern uint8_t MatchStoppageKind;

// The shoot-out's steps (level 2 of the sequence state), one routine each.
enum ShootoutStep : uint8_t {
    SHOOTOUT_0_INIT = 0,        ///< the records cleared, the line-ups counted
    SHOOTOUT_1_LOAD = 1,        ///< the scene banks loaded, before the first kick and the deciding ones
    SHOOTOUT_2_INTRO = 2,       ///< the walk-on and the persons set up
    SHOOTOUT_3_SETUP_KICK = 3,  ///< kicker and keeper chosen and placed (online, with the peer)
    SHOOTOUT_4_PLACE_KICK = 4,  ///< after the build-up scene, the ball and both placed
    SHOOTOUT_5_RUN_UP = 5,      ///< the run-up and the kick
    SHOOTOUT_6_KICK = 6,        ///< the kick judged, then the next or the end
    SHOOTOUT_7_END = 7,         ///< decided: the end scene, then the scripted restart
};
constexpr int SHOOTOUT_STEPS = 8;

void mtShootoutStep();
void mtShootoutInit();
void mtShootoutLoad();
void mtShootoutIntro();
void mtShootoutSetupKick();
void mtShootoutPlaceKick();
void mtShootoutRunUp();
void mtShootoutKick();
void mtShootoutEnd();
void mtShootoutJudge();
int mtShootoutAbort();
// Online: the kick events with the peer (the host's go, the client's request),
// asked again every 16th frame until both are ready.
void mtShootoutNetEvents();

void mtShootoutSetSkip(uint8_t v);
uint8_t mtShootoutGetSkip();

// The person who takes the next kick for team t: from its rotation index
// on, the first line-up entry whose person's motion controller is active;
// 255 when nobody can kick.
uint8_t mtShootoutNextKicker(int team);
void mtShootoutReset();  // tests: a fresh start
