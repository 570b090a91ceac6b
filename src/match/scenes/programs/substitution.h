// The substitution scene's decision: which pending substitution the scene
// would show and whether it plays, and the restart it hands back to.
#pragma once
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
// Fills the substitution note from the pending entries of both sides, stores
// the current situation and answers the note's play flag.
int scrSubstitutionShouldPlay();
// The situation and step the match resumes with after the scene: by the
// restart kind, else by the situation stored at the decision.
void scrSubstitutionHandBack(uint8_t restartKind, uint8_t storedSituation, uint8_t* situation, uint8_t* step);
