// The substitution scene's decision: which pending substitution the scene
// would show and whether it plays, and the restart it hands back to.
#pragma once
#include "match/core/scenesteps.h"  // SubstitutionStep
#include <cstdint>

struct SubstitutionDecision {
    int8_t code;              // priority code of the chosen substitution, -1 none
    uint8_t side;             // its side
    uint8_t firstSide;        // the side examined first
    uint8_t storedSituation;  // the situation current at the decision
};
extern SubstitutionDecision SubstitutionChoice;

// The side whose pending substitutions are examined first: 0, except offline
// in control modes 1 and 2 when side 0 has no pad of its own.
int scrSubstitutionFirstSide();
// 1 when the player going off is tired: fatigue 51 or more, or 11 or more
// once he has scored in the match.
int scrSubstitutionIsTired(int side, int out);
// Fills the substitution note from the pending entries of both sides, stores
// the current situation and answers the note's play flag.
int scrSubstitutionShouldPlay();
// The situation and step the match resumes with after the scene: by the
// restart kind, else by the situation stored at the decision.
void scrSubstitutionHandBack(uint8_t restartKind, uint8_t storedSituation, uint8_t* situation, uint8_t* step);

// The persons the scene shows and what it keeps of every person so that the
// match resumes as it stopped. The fourth official and the two persons of
// each of two substitutions can take part: five full states.
constexpr int SUB_SAVED_PERSONS = 5;
constexpr uint8_t SUB_NO_PERSON = 255;

// Laid out without hidden padding: the match snapshot keeps these bytes, and
// a gap the compiler leaves holds whatever the stack held, so a replayed
// match would differ from the first run in bytes nobody wrote.
struct SubstitutionSavedPerson {
    float x, z;
    float targetX, targetZ;
    float motionFrame;
    uint16_t actionStep;
    uint16_t facing, moveDir;
    uint16_t waitCount;
    uint16_t motionId;
    uint8_t person;  // 255 a free place
    uint8_t actionState;
    uint8_t sceneTimer, sceneWork;
    uint8_t touchMode;
    uint8_t targetPerson;
    uint8_t mirror;
    uint8_t pad[3];
};
static_assert(sizeof(SubstitutionSavedPerson) == 40);

struct SubstitutionScenePersons {
    uint8_t inPerson[2];   // the person showing each incoming player, 255 none
    uint8_t outPerson[2];  // the borrowed person showing each outgoing player, 255 none
    uint32_t mask;         // persons taking part (bit = person index; bit 0 the fourth official)
    SubstitutionSavedPerson saved[SUB_SAVED_PERSONS];
    uint16_t motionId[23];
    uint16_t pad;
    float motionFrame[23];
};
static_assert(sizeof(SubstitutionScenePersons) == 8 + 40 * SUB_SAVED_PERSONS + 48 + 4 * 23);
extern SubstitutionScenePersons SubstitutionPersons;

// Forgets the persons and every saved state.
void scrSubstitutionPersonsReset();
// A person taking part keeps its full state, every person its motion.
void scrSubstitutionSavePerson(int person);
// The saved state back: the incoming player's person stands (253) with the
// stand motion, the borrowed person goes back to where it stood, the others
// resume their motions.
void scrSubstitutionRestorePerson(int person);

// One substitution the scene shows.
struct SubstitutionShown {
    int8_t code;       // priority code, -1: nothing shown in this place
    uint8_t side;
    uint8_t entry;     // index in the side's substitution list
    uint8_t mark;      // 0 the incoming player is fitter, 2 both alike, 1 otherwise
    uint8_t in, out;   // roster slots
    uint8_t borrowed;  // roster slot of the team-mate standing in for the player going off, 255 none
    uint8_t number[2]; // board numbers of the incoming and the outgoing player
};

struct SubstitutionSceneWorkRecord {
    uint8_t phase, subPhase;
    uint32_t frames, frameLimit;
    SubstitutionShown shown[2];
    uint32_t scenesPlayed;  // substitution scenes of the match
};
extern SubstitutionSceneWorkRecord SubSceneWork;
// A new match: no substitution scene under way, none left from the last match.
void scrSubstitutionSceneReset();

struct MtSnapBlock;
// The scene's work for the match snapshot: a restore in the middle of the
// scene resumes it where it stood.
int scrSubstitutionSnapBlocks(MtSnapBlock out[2]);
// After a restore: 1 when the scene's motion set is in its slot (or the
// scene holds none at this point); otherwise starts its load and answers 0
// until it is in.
int scrSubstitutionEnsureBank();


// The program of situation 17, once per frame.
void scrSubstitutionScene();
void scrSubstitutionStart();
void scrSubstitutionPrepare();
// The swap behind the black screen, sub-phase by sub-phase; 1 when done.
int scrSubstitutionSwap();
void scrSubstitutionRun();
void scrSubstitutionEnd();
// The priority code and mark of an applied entry.
void scrSubstitutionRate(int side, int in, int out, int8_t* code, uint8_t* mark);
// The two places of the scene from the entries of both sides applied at
// this stoppage (first[s] .. end[s] - 1), ordered by the note's chosen side.
// The team-mate on the pitch who stands in for a player going off: the first
// roster slot 1..31 on the pitch, not in the scene, not the captain, usable,
// available and with a place in his side's kick-off formation table; 255 none.
int scrSubstitutionBorrowSlot(int side);
void scrSubstitutionChoosePairs(const uint8_t first[2], const uint8_t end[2], int chosenSide, SubstitutionShown out[2]);

// Every player on the pitch still kept off it (x 32767) gets his formation
// place from his side's active formation bytes (x from the row byte, z from
// the column byte, 50 the centre), mirrored for the side attacking -x; a
// keeper goes to his goal.
void scrFormationPositions();
// Asks for the looks of the incoming outfield players and of the fourth
// official before the board time starts.
void scrSubstitutionPrefetch();
