// The injury scene (play situation 16): play stops for an injured player,
// the stretcher party comes for a serious injury, and the match resumes with
// the pending restart or the replay of the injury.
#pragma once
#include <cstdint>

struct InjurySceneWorkRecord {
    uint8_t loader;        // loader state 0..8
    uint8_t serious;       // the player is carried off
    uint8_t nextSituation;
    uint8_t nextStep;      // 255 keep
    uint8_t seriousTest;   // 0 none, 1 to be tested, 2 serious
    uint8_t markByte;      // the injury mark the treated player's motions take their side from
    uint8_t replayMode;    // 1 treated, 2 injured: the injury replay may follow
    uint8_t spare;
};
static_assert(sizeof(InjurySceneWorkRecord) == 8, "injury scene block layout");
extern InjurySceneWorkRecord InjurySceneWork;

// Match set-up: the scene's work block and the set-piece flow's injury
// restart bytes clear, so a match never hands back to an earlier one's restart.
void scrInjurySceneReset();

// 1 while the person lies treated: action state 70 at step 12.
int scrIsTreatedInjured(int person);

// The scene's steps (level 2 of the sequence state); each advances to the next.
enum InjurySceneStep : uint8_t {
    INJURY_0_START = 0,        ///< the scene asked for
    INJURY_1_HIDE_OTHERS = 1,  ///< the persons with no part hidden
    INJURY_2_SET_UP = 2,       ///< the casualty and his helpers placed
    INJURY_3_RUN = 3,          ///< the treatment played
    INJURY_4_FADE_OUT = 4,     ///< faded out
    INJURY_5_END = 5,          ///< the stored situation resumed
};

// The hook of situation 16.
void scrInjuryScene();
// Sets the stored next situation (and step, unless 255); the replay of the
// injury calls it at its end.
void scrInjuryResume();
// 1 when none of the 32 players of the person's side is unavailable.
int scrSideHasNoUnavailable(int person);
// After a substitution during an injury: one casualty moves to the
// player who takes his place.
void scrInjuryMoveCasualty();
// 1 when the injury is serious (the player is carried off).
int scrInjuryIsSerious(int person);
// The steps of the scene and its loader.
void scrInjuryLoad();
void scrInjuryEnd();
// The person the scene is for: the treated person, else the injured one.
int scrInjuryPerson();
