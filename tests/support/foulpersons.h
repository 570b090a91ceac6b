// The persons as a foul cut-scene finds them: staged scene persons in a row
// across the pitch, each with his squad slot and no scene role, the
// foul's record clear and its offender and victim named, the whistle just
// blown.
#pragma once
#include <cstring>

#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "support/scenepersons.h"

inline void c9StageFoulPersons(MotionCtrl (&motions)[MT_PERSONS], int offender, int victim) {
    c9StageScenePersons(motions);
    std::memset(mtSquad, 0, sizeof mtSquad);
    for (int i = 0; i < MT_PERSONS; i++) {
        motions[i].speed = 1.0f;
        mtPersons[i].pos[0] = -9000.0f + float(i) * 400.0f;
        mtPersons[i].pos[2] = 5000.0f;
        SceneActors[i].role = 0;
        SceneActors[i].reaction = 0;
        if (i) mtPersons[i].squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
    }
    std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
    SetPieceKicker = offender;
    SetPiecePartner = victim;
    refHeldRestartFlag = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    mtSetSeqState(SEQ_2_STEP, 3);
}
