// Least bodies until the match core keeps these fields itself: plain bytes
// beside the squad records.
#include "match/core/pending_victim.h"

#include "match/core/squad.h"

uint8_t MatchTimeOption;
uint8_t FouledPerson;

namespace {
uint8_t treatment[2 * MT_SQUAD_SLOTS], sceneFlag[2 * MT_SQUAD_SLOTS];
uint8_t spare;

int indexOf(const SquadParamRecord* r) {
    const long i = r ? long(r - mtSquad) : -1;
    return i >= 0 && i < 2 * MT_SQUAD_SLOTS ? int(i) : -1;
}
}  // namespace

uint8_t* mtSquadTreatmentFlag(const SquadParamRecord* r) {
    const int i = indexOf(r);
    return i < 0 ? &spare : &treatment[i];
}
uint8_t* mtSquadSceneFlag(const SquadParamRecord* r) {
    const int i = indexOf(r);
    return i < 0 ? &spare : &sceneFlag[i];
}
