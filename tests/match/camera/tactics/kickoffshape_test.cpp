// The shape each side kicked off with: written at the match's start from the
// active strategy slots, kept while the managers publish shape changes.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/tactics/kickoffshape.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/manager/lineup.h"
#include "support/match.h"

namespace {

TEST(KickoffShape, WrittenAtTheMatchStartAndKeptThroughShapeChanges) {
    c9MatchStart(0, 1);
    // A side whose slot names a back three, to tell the sides apart.
    uint8_t* away = tmActiveStrategySlot(1) + TM_SLOT_CODE;
    const uint8_t awayCodes[11] = {0, 1, 3, 7, 15, 16, 17, 19, 21, 36, 40};
    std::memcpy(away, awayCodes, 11);
    std::memset(recKickoffCodes, 99, sizeof recKickoffCodes);
    MatchRun run;
    while (run.frames < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY)) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1u) << "open play by frame " << run.frames;
    const uint8_t homeCodes[11] = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};
    EXPECT_EQ(0, std::memcmp(recKickoffShape(0), homeCodes, 11));
    EXPECT_EQ(0, std::memcmp(recKickoffShape(1), awayCodes, 11));
    // A published change moves the slot, not the kick-off record.
    uint8_t* home = tmActiveStrategySlot(0) + TM_SLOT_CODE;
    home[3] = 22;
    for (int f = 0; f < 120; f++) c9MatchFrame(run);
    EXPECT_EQ(recKickoffShape(0)[3], 1);
    // The next match starts from its own slots.
    recWriteKickoffShapes();
    EXPECT_EQ(recKickoffShape(0)[3], 22);
    EXPECT_EQ(recKickoffShape(2)[3], 22) << "a side index past 1 reads side 0";
}

}  // namespace
