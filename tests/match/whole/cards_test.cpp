// A whole match in which the referee books a player: the foul that reaches
// the first-card threshold is given as a yellow card, the card lands on the
// offender's squad entry and he plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "database/database.h"
#include "match/core/foul.h"
#include "match/core/officials.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "matchrun_stats.h"
#include "matchui/officials.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "support/longclaim.h"

namespace {

struct Booking {
    int cards = 0;        // fouls given with a card (class 3 or 4)
    int yellows = 0;      // of them with a yellow (class 3)
    int reds = 0;         // and with a straight red (class 4)
    int fouls = 0;        // fouls given
    int offender = 0;     // the first yellow's offender
    uint8_t yellowsAfter = 0, usableAfter = 0;
    MatchFigures figures;
    bool fullTime = false;
};

// The first match of a range in which the referee shows a yellow card: the
// seed is searched now, since every change of play moves it (7 of 1-70 showed
// a card: 19, 26, 27, 30, 34, 59, 62; once the run turns kept pace, the
// scenes' standing turns ran 40 frames and the crowding map watched the
// nearest opponent, 35, 39 and 48 of 19-60 did, 35's a straight red, so the
// search asks for a yellow, not any card).
Booking playSeed(uint32_t seed) {
    Booking b;
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    LevelSetting = 2;
    mtSetRandomSeed(seed);
    msReset(b.figures);
    MatchRun run;
    uint8_t lastSit = 0;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(b.figures);
        const uint8_t sit = uint8_t(mtGetSeqState(SEQ_1_SITUATION));
        if (sit == SIT_6_FOUL_WHISTLE && lastSit != SIT_6_FOUL_WHISTLE) {
            b.fouls++;
            if (refFoul.cls == 3) {
                if (!b.yellows) {
                    b.offender = refFoul.offender;
                    const SquadParamRecord* sq = mtPersonSquad(mtPerson(refFoul.offender));
                    b.yellowsAfter = sq->yellowCards;
                    b.usableAfter = sq->usable;
                }
                b.yellows++;
            }
            if (refFoul.cls == 4) b.reds++;
            if (refFoul.cls >= 3) b.cards++;
        }
        lastSit = sit;
    }
    b.fullTime = run.fullTime;
    return b;
}

// A first yellow is rare and moved by every change of play: of 1-150
// 14, 17, 21, 90 and 124 showed one (63 two); once the nearest-opponent
// search skipped both active persons of each side, 121 is the first of
// 85-131 with a card and shows two, 131 one, so the search starts at 122.
// Once every play situation's pickers waited for its first threat ratings,
// 136 is the first of 122-193 with a card and shows two; 194 is the next,
// with one, so the search starts at 180. Once the keeper's loose-ball threat
// was picked by the ball, 217 is the first of 180-230 with a card and shows
// two; 227 is the next, with one, so the search starts at 218. Once the
// strategy buttons ran every team step as well, 302 is the first of 218-360
// with a card and shows one (321, 322, 324 and 343 next), so the search
// starts at 290. Once the keepers went down to low shots and a restart's
// hidden walk to the places ran in bursts, none of 290-350 showed a yellow;
// 358 is the first of 351-700 and shows one, so the search starts at 350.
TEST(Cards, AWholeMatchBooksAPlayerWithAFirstYellow) {
    C9_LONG_CLAIM();
    const auto found = firstSeedWith(350, 420, [](uint32_t seed) { return playSeed(seed); },
                                     [](const Booking& m) { return m.yellows > 0; });
    ASSERT_TRUE(found.found()) << found.none() << " shows a yellow card";
    SCOPED_TRACE(found.trace());
    const Booking& b = found.results[0];
    EXPECT_TRUE(b.fullTime);
    ASSERT_EQ(b.cards, 1) << "of " << b.fouls << " fouls given";
    EXPECT_EQ(b.reds, 0) << "the match's one card a yellow";
    EXPECT_TRUE(b.offender >= 1 && b.offender <= 22) << b.offender;
    EXPECT_EQ(b.yellowsAfter, 1) << "booked on the foul's whistle";
    EXPECT_EQ(b.usableAfter, 1) << "a first yellow: he plays on";
    EXPECT_EQ(b.figures.side[0].yellowCards + b.figures.side[1].yellowCards, 1u);
    EXPECT_EQ(b.figures.side[0].redCards + b.figures.side[1].redCards, 0u);
}

// A match starts with the referee the match settings name (byte 16: one of
// the ten offered, or 10 for a random one of them, as a new game's settings
// hold) and judges by his profile, not by an empty one (every byte 0, the
// most lenient referee there is).
TEST(Cards, TheMatchJudgesByTheSettingsRefereesProfile) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    const uint8_t value = dbGetMatchSettingsRecord()[16];
    const int entry = mtSetupOfficials[0];
    const int* offered = mtOfficialNarrowIds;
    if (value < MT_OFFICIAL_NARROW_COUNT)
        EXPECT_EQ(entry, offered[value]);
    else
        EXPECT_NE(std::find(offered, offered + MT_OFFICIAL_NARROW_COUNT, entry), offered + MT_OFFICIAL_NARROW_COUNT)
            << "official " << entry << ": one of the ten offered";
    EXPECT_EQ(std::memcmp(recGetOfficialProfile(0), mtOfficialRecord(entry)->params, 36), 0);
    int sum = 0;
    for (int k = 14; k <= 18; k++) sum += recGetOfficialProfile(0)[k];
    EXPECT_GT(sum, 5 * 30) << "the card thresholds of a referee, not of nobody";
    for (int n = 1; n < 4; n++) EXPECT_NE(mtSetupOfficials[n], mtSetupOfficials[0]) << "official " << n;
}

}  // namespace
