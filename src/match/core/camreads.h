// The match bytes the stoppage and scene cameras read beside the persons and
// the restart: the held kick, the late stoppage, the flag kept beside the
// stoppage's person and each person's state byte; and the stadium clip
// loader that hands a clip set to the effects layer's camera player.
#pragma once
#include <cstdint>

#include "match/core/person.h"

struct MtCamReadsRecord {
    uint8_t heldKick;      ///< 1 while the restart's kick is held back
    uint8_t lateStoppage;  ///< set for a stoppage the match lets run late
    uint8_t stoppageFlag;  ///< kept beside StoppagePerson
    int8_t personState[MT_PERSONS];  ///< -3 marks a person still on his way
};
extern MtCamReadsRecord mtCamReads;
void mtCamReadsReset();

// The stadium clip set n (0..4) into the effects layer's camera player.
void mtStadiumClipLoad(int set);
int mtStadiumClipLoaded();  // the set last loaded, -1 none
