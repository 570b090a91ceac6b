// The computer team manager inside a headless match: its minute check plans
// in open play and the next restart publishes the plan.
#include <gtest/gtest.h>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/teamai/absence.h"
#include "support/match.h"
#include "support/seedsearch.h"

namespace {

// A fresh match of seed seed (kicked off at minute 0 with free substitution
// lists and nobody injured) up to open play after the kick-off; then the
// computer side's striker has been out for most of a year since minute 40
// and the clock stands at minute 60. False: the match is not in open play.
bool minuteCheckStart(uint32_t seed, MatchRun& run, int& side, uint8_t& striker) {
    setMatchMinute(0);
    mtTeamBlockReset();
    for (SquadAbsenceState& a : mtSquadAbsence) a = SquadAbsenceState{};
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    side = tmSidePadSteered(1) ? 0 : 1;
    while (run.frames < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY)) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return false;
    striker = mtTeamBlock[side].roster[10];
    SquadAbsenceState* a = mtAbsenceOf(mtSquadRecord(uint32_t(side), striker));
    a->absence = {5, 5, 5, 0};
    a->injuryMinute = 40;
    setMatchMinute(60);
    return true;
}

// The situation that ends open play after minute 60 (the period's end if no
// ball goes out, no foul is given and nobody scores before it), 255 for none.
uint32_t minuteCheckStoppage(uint32_t seed) {
    MatchRun run;
    int side = 0;
    uint8_t striker = 0;
    if (!minuteCheckStart(seed, run, side, striker)) return 255;
    const uint32_t from = run.frames;
    while (run.frames < from + 20000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) c9MatchFrame(run);
    const uint32_t situation = mtGetSeqState(SEQ_1_SITUATION);
    setMatchMinute(0);
    return situation == SIT_1_OPEN_PLAY ? 255 : situation;
}

TEST(ManagerMatch, MinuteCheckPlansAndTheNextRestartPublishes) {
    // The match is the first of a range in which a ball out, a foul or a goal
    // stops play after minute 60 before the half ends (searched now: 22 of
    // seeds 1-24 serve, 2 and 13 not).
    const auto found = firstSeedWith(1, 12, minuteCheckStoppage,
                                     [](uint32_t situation) { return situation != 255 && situation != SIT_10_SCRIPTED_RESTART; });
    ASSERT_TRUE(found.found()) << found.none() << " stops play after minute 60 before the half ends";
    SCOPED_TRACE(found.trace());
    MatchRun run;
    int side = 0;
    uint8_t striker = 0;
    const bool started = minuteCheckStart(found.seeds[0], run, side, striker);
    ASSERT_FALSE(tmSidePadSteered(side)) << "a side the computer manages";
    // Up to open play after the kick-off.
    ASSERT_TRUE(started);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play by frame " << run.frames;
    // The side's striker has been out for most of a year since minute 40.
    // Open play plans his replacement on a team step of this minute.
    const uint32_t planFrom = run.frames;
    while (run.frames < planFrom + 120 && tmCpu[side].changeMinute == 0) c9MatchFrame(run);
    ASSERT_EQ(tmCpu[side].changeMinute, 60u) << "planned at the minute";
    ASSERT_GE(mtSubsPending[side], 1);
    const SubstitutionEntry planned = mtTeamBlock[side].subs[mtSubsDone[side]];
    // Each person's position before the plan is published: his place's.
    uint8_t codes[23];
    for (int i = 0; i < 23; i++) codes[i] = mtPersons[i].formationPos;
    EXPECT_EQ(planned.out, striker);
    EXPECT_EQ(tmCpu[side].lastMinute, 60u);
    EXPECT_EQ(tmCpu[side ^ 1].lastMinute, tmSidePadSteered(side ^ 1) ? 0u : 60u) << "the other side checked too";
    // A plan is published when the next stoppage starts: on the restart's
    // first frame, or, after a goal or a foul's whistle, at the start of the
    // kick-off or free kick that follows it. Its substitution is left open
    // for the match core.
    while (run.frames < planFrom + 20000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) c9MatchFrame(run);
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), 1) << "a restart by frame " << run.frames;
    const uint32_t situation = mtGetSeqState(SEQ_1_SITUATION);
    c9MatchFrame(run);
    if (situation == SIT_7_SCRIPTED_STOPPAGE || situation == SIT_6_FOUL_WHISTLE) {
        const uint32_t goalAt = run.frames;
        while (run.frames < goalAt + 6000 && tmCpu[side].changeMinute != 0 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
    }
    EXPECT_EQ(tmCpu[side].changeMinute, 0u) << "published at the restart of situation " << situation;
    EXPECT_EQ(tmCpu[side].plannedCount, 0);
    ASSERT_GE(mtSubsPending[side], 1);
    EXPECT_EQ(mtTeamBlock[side].subs[mtSubsDone[side]].out, planned.out);
    EXPECT_EQ(mtTeamBlock[side].subs[mtSubsDone[side]].in, planned.in);
    EXPECT_EQ(std::memcmp(mtTeamBlock[side].roster, tmCpu[side].snapRoster, 32), 0);
    // The restart's substitution check carries it out: the substitute takes
    // the striker's place in the published roster and his person, and play
    // goes on. (The plan may be a double move: a team-mate moved to the
    // striker's position and the substitute comes on in the team-mate's.)
    // A kick-off inside a period carries out nothing, so after a goal it
    // waits for the next stoppage, however long open play runs.
    int place = -1;
    for (int q = 0; q <= 10; q++)
        if (mtTeamBlock[side].roster[q] == striker) place = q;
    ASSERT_GE(place, 0) << "the striker is on the pitch until he goes off";
    const uint8_t doneBefore = mtSubsDone[side];
    const uint32_t publishedAt = run.frames;
    while (run.frames < publishedAt + 20000 && mtSubsDone[side] == doneBefore) c9MatchFrame(run);
    ASSERT_GT(mtSubsDone[side], doneBefore) << "carried out by frame " << run.frames;
    EXPECT_NE(mtGetSeqState(SEQ_1_SITUATION), uint32_t(SIT_1_OPEN_PLAY)) << "carried out in a stoppage, at frame " << run.frames;
    const uint32_t doneAt = run.frames;
    EXPECT_EQ(mtSubsPending[side], 0);
    EXPECT_EQ(mtTeamBlock[side].roster[place], planned.in);
    const PersonRecord& p = mtPersons[1 + 11 * (side ^ (mtEndSwap & 1)) + place];
    EXPECT_EQ(p.team, side);
    EXPECT_EQ(p.squadSlot, planned.in) << "the person plays the substitute";
    EXPECT_EQ(mtSquadRecord(uint32_t(side), striker)->substituted, 1) << "the striker may not come back";
    // Once it is carried out every place plays the position it played
    // before the plan. (In between the team step gives out the positions by
    // the published roster every step while the players it moves still play
    // their old places, so in a double move the team-mate and the striker
    // play each other's positions from the publish to the carry-out.)
    for (int i = 1; i <= 22; i++) EXPECT_EQ(mtPersons[i].formationPos, codes[i]) << "person " << i << " plays his place's position";
    while (run.frames < doneAt + 6000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play again by frame " << run.frames;
    setMatchMinute(0);
}

}  // namespace
