// A fresh start of the squads clears what the last match left on them: a
// player waiting for treatment (the injury check at the next stoppage would
// otherwise call him off in the new match) and a scene's hold on him, with
// the entries and their absences.
#include <gtest/gtest.h>

#include "match/core/sharedwords.h"
#include "match/core/squad.h"

namespace {

TEST(SquadReset, ClearsTreatmentAndSceneFlagsOfEveryEntry) {
    const SquadParamRecord* entries[] = {&mtSquad[0], &mtSquad[MT_SQUAD_SLOTS - 1], &mtSquad[MT_SQUAD_SLOTS],
                                         &mtSquad[2 * MT_SQUAD_SLOTS - 1]};
    for (const SquadParamRecord* r : entries) *mtSquadTreatmentFlag(r) = 1, *mtSquadSceneFlag(r) = 1;
    mtSquad[3].usable = 1;
    mtAbsenceOf(&mtSquad[3])->injuryTime = 5;
    mtSquadReset();
    EXPECT_EQ(mtSquad[3].usable, 0) << "the entry itself";
    EXPECT_EQ(mtAbsenceOf(&mtSquad[3])->injuryTime, 0u) << "its absence";
    for (const SquadParamRecord* r : entries) {
        const long i = long(r - mtSquad);
        EXPECT_EQ(*mtSquadTreatmentFlag(r), 0) << "entry " << i;
        EXPECT_EQ(*mtSquadSceneFlag(r), 0) << "entry " << i;
    }
}

}  // namespace
