// A whole match in which the referee books a player: the foul that reaches
// the first-card threshold is given as a yellow card, the card lands on the
// offender's squad entry and he plays on.
#include <gtest/gtest.h>

#include "match/core/foul.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "matchrun_stats.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

struct Booking {
    int cards = 0;        // fouls given with a card (class 3 or 4)
    int fouls = 0;        // fouls given
    int firstClass = 0;   // the first carded foul's class
    int offender = 0;     // and its offender
    uint8_t yellowsAfter = 0, usableAfter = 0;
    MatchFigures figures;
    bool fullTime = false;
};

// Seed 701 at level 2: one first yellow, as c9-matchrun shows it. Surveys over
// seeds 1-400 at level 2 found one seed with a card each time: 347, until the
// team AI, turns and set pieces came together and its match gave no card;
// then 168, until the joints were read off the posed skeleton and its match
// gave no card either; then over seeds 1-1400 two: 701 and 876.
Booking playSeed701() {
    Booking b;
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    LevelSetting = 2;
    mtSetRandomSeed(701);
    msReset(b.figures);
    MatchRun run;
    uint8_t lastSit = 0;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(b.figures);
        const uint8_t sit = uint8_t(mtGetSeqState(1));
        if (sit == SIT_FOUL_WHISTLE && lastSit != SIT_FOUL_WHISTLE) {
            b.fouls++;
            if (refFoul.cls >= 3) {
                if (!b.cards) {
                    b.firstClass = refFoul.cls;
                    b.offender = refFoul.offender;
                    const SquadParamRecord* sq = mtPersonSquad(mtPerson(refFoul.offender));
                    b.yellowsAfter = sq->yellowCards;
                    b.usableAfter = sq->usable;
                }
                b.cards++;
            }
        }
        lastSit = sit;
    }
    b.fullTime = run.fullTime;
    return b;
}

TEST(Cards, AWholeMatchBooksAPlayerWithAFirstYellow) {
    const Booking b = playSeed701();
    EXPECT_TRUE(b.fullTime);
    ASSERT_EQ(b.cards, 1) << "of " << b.fouls << " fouls given";
    EXPECT_EQ(b.firstClass, 3) << "a yellow card";
    EXPECT_TRUE(b.offender >= 1 && b.offender <= 22) << b.offender;
    EXPECT_EQ(b.yellowsAfter, 1) << "booked on the foul's whistle";
    EXPECT_EQ(b.usableAfter, 1) << "a first yellow: he plays on";
    EXPECT_EQ(b.figures.side[0].yellowCards + b.figures.side[1].yellowCards, 1u);
    EXPECT_EQ(b.figures.side[0].redCards + b.figures.side[1].redCards, 0u);
}

}  // namespace
