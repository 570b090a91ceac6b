/*
 * Prices match events in status points, then turns the players' status bytes into ratings once the
 * match is over. Points build up through recApplyEventPoints during play; recRateMatch then fills
 * recStrength, has the comments chosen and clears repeated tags, in that order. The rating getters
 * only read recStrength, so they mean something only after recComputeRatings has run. Beside this
 * stand queries on the score: who wins, what a team's latest goal changed and who scored first,
 * all worked out afresh from the current scores at each call.
 */
#include "match/camera/records/ratings.h"

#include <algorithm>
#include <cmath>

#include "match/camera/records/comments.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/sidecfg.h"
#include "match/camera/records/stats.h"
#include "match/scenes/framework/winner.h"

namespace {
constexpr float kPointScale = 0.65f;
constexpr float kStatusScale = 0.4f;
constexpr int kEarlyMinute = 30;  // a sending-off before it costs the most
constexpr int kLineKeeper = 0;
constexpr int kLineDefence = 1;

// Base points by kind; a and b mark the kinds the position factors scale.
enum Factor : unsigned char { F_NONE, F_A, F_B };
struct KindPoints {
    float base;
    Factor factor;
};
// A row's position is its event kind, so a row put in or taken out shifts the points of every kind
// after it.
constexpr KindPoints kPoints[48] = {
    {2.5f, F_B},  {3.0f, F_B},  {6.0f, F_NONE}, {7.0f, F_NONE},  {5.5f, F_NONE}, {5.5f, F_NONE},  // 0-5
    {3.0f, F_A},  {6.0f, F_A},  {6.5f, F_A},    {5.5f, F_A},     {7.0f, F_A},    {6.5f, F_A},     // 6-11
    {4.0f, F_NONE}, {5.0f, F_NONE}, {3.5f, F_NONE}, {6.0f, F_NONE}, {5.0f, F_NONE}, {3.0f, F_NONE},  // 12-17
    {3.0f, F_B},  {0.0f, F_NONE}, {0.0f, F_NONE}, {1.5f, F_NONE}, {0.5f, F_NONE}, {1.0f, F_NONE},  // 18-23
    {4.0f, F_NONE}, {3.0f, F_NONE}, {4.0f, F_NONE}, {4.0f, F_NONE}, {2.5f, F_NONE}, {1.0f, F_NONE},  // 24-29
    {4.0f, F_NONE}, {20.0f, F_NONE}, {45.0f, F_NONE}, {50.0f, F_NONE}, {-50.0f, F_NONE}, {0.0f, F_NONE},  // 30-35
    {0.0f, F_NONE}, {-70.0f, F_NONE}, {-50.0f, F_NONE}, {-50.0f, F_NONE}, {-15.0f, F_NONE}, {-8.0f, F_NONE},  // 36-41
    {-5.0f, F_NONE}, {-6.0f, F_NONE}, {2.0f, F_NONE}, {2.0f, F_NONE}, {2.0f, F_NONE}, {10.0f, F_NONE},  // 42-47
};
}  // namespace

float recEventPoints(const MatchEventRecord* e) {
    if (!e) return 0.0f;
    const int team = e->team & 1;
    const int slot = e->slot & 31;
    if (recStatsIndex(team, slot) < 0 || e->kind >= 48) return 0.0f;  // 48, 49 and past the table: none
    float base = kPoints[e->kind].base;
    // Kinds 37 and 38 normally cost 70 and 50; before minute 30 both cost 100. The mask drops the
    // top bit of the minute byte before the comparison.
    if ((e->kind == 37 || e->kind == 38) && (e->minute & 127) < kEarlyMinute) base = -100.0f;
    const int line = recGetLineCode(team, slot);
    const float a = line == kLineKeeper ? 0.35f : 1.0f;
    // Only F_B kinds tell a defender from the players ahead of him. Kind 0 gives him 2.5 x 0.7 x
    // 0.65 = 1.1375 points, and a keeper 2.5 x 0.35 x 0.65.
    const float b = line == kLineKeeper ? 0.35f : line == kLineDefence ? 0.7f : 1.0f;
    const Factor f = kPoints[e->kind].factor;
    if (f == F_A) base *= a;
    if (f == F_B) base *= b;
    return base * kPointScale;
}

void recApplyEventPoints(const MatchEventRecord* e) {
    if (!e) return;
    const float p = recEventPoints(e) * kStatusScale;
    // The size is rounded up before the sign goes back on, so even a small event moves the byte by
    // one: 1.1375 x 0.4 = 0.455 becomes 1. Kind 37 after the early minutes gives -70 x 0.65 x 0.4
    // = -18.2, a step of -19. Zero points stay a step of 0.
    const int step = int(std::ceil(std::fabs(p)));
    recAddStatusByte(e->team & 1, e->slot & 31, p < 0.0f ? -step : step);
}

// recComputeRatings writes the ratings, the rated flags and the averages here and leaves the
// strength fields alone.
TeamStrengthTable recStrength[2];

TeamStrengthTable* recGetStrengthTable() { return recStrength; }

namespace {
constexpr int kFixedValues = 32;  // alternating 76 and -52, so that a few players do not set the scale
constexpr float kFixedHigh = 76.0f;
constexpr float kFixedLow = -52.0f;
constexpr float kBelowMeanScale = 0.75f;
constexpr float kRatingFloor = 30.0f;  // 3.0 in tenths
constexpr int kRatedMinutes = 10;
constexpr uint32_t kCautions = 0x4000000;
constexpr uint32_t kSendingsOff = 0x4000001;

// Status values are held by statistics index, not by roster slot, so all 32 slots are searched for
// one that maps to this index.
bool hasPlayer(int team, int index) {
    for (int s = 0; s < 32; ++s)
        if (recStatsIndex(team, s) == index) return true;
    return false;
}

bool ratedPlayer(int team, int slot) {
    if (recStatsIndex(team, slot) < 0) return false;
    const int on = recGetSubOnMinute(team, slot) & 127;
    const int off = recGetSubOffMinute(team, slot) & 127;
    // A leaving minute of 255 masks to 127, so a player who has not gone passes if he came on by
    // minute 117. A shorter stay still counts with a caution, a sending-off or an event of kind 0
    // or 7.
    return off - on >= kRatedMinutes || recCountByCode(team, slot, kCautions, REC_PERIOD_MATCH) != 0 ||
           recCountByCode(team, slot, kSendingsOff, REC_PERIOD_MATCH) != 0 ||
           recCountPlayerKind(team, slot, 0, REC_PERIOD_MATCH) != 0 || recCountPlayerKind(team, slot, 7, REC_PERIOD_MATCH) != 0;
}
}  // namespace

// Each status byte is measured as its distance from the mean in standard deviations, then moved
// onto a scale around base. Ratings are worked out in tenths and stored in half points.
void recComputeRatings(float spread, float base) {
    float values[2 * REC_STAT_INDEXES + kFixedValues];
    int n = 0;
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < REC_STAT_INDEXES; ++k) values[n++] = hasPlayer(t, k) ? float(recStats.status[t][k]) : 0.0f;
    // On their own these 32 values have mean 12 and deviation 64, so the spread stays wide even
    // when all the status bytes are 0.
    for (int i = 0; i < kFixedValues; ++i) values[n++] = (i & 1) ? kFixedLow : kFixedHigh;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += values[i];
    const float mean = sum / float(n);
    float sq = 0.0f;
    for (int i = 0; i < n; ++i) sq += (values[i] - mean) * (values[i] - mean);
    float sd = std::sqrt(sq / float(n));
    if (sd == 0.0f) sd = 1.0f;
    const bool decided = mtMatchIsDecided() != 0;
    for (int t = 0; t < 2; ++t) {
        TeamStrengthTable& tab = recStrength[t];
        float total = 0.0f;
        for (int s = 0; s < 32; ++s) {
            const int k = recStatsIndex(t, s);
            // A slot without a statistics index keeps the base rating and still counts in the team
            // average below.
            float r = base * 10.0f;
            if (k >= 0) {
                float dev = float(recStats.status[t][k]) - mean;
                if (dev < 0.0f) dev *= kBelowMeanScale;
                // With spread 1, base 6 and a deviation of 40, a player 20 above the mean gets 20
                // x 0.25 + 60 = 65. One 20 below is first eased to -15 and gets 56.25.
                r = dev * (spread / sd * 10.0f) + base * 10.0f;
            }
            tab.slot[s].rating = r;
            tab.slot[s].rated = decided && ratedPlayer(t, s) ? 1 : 0;
            total += r;
        }
        // The average is taken from the ratings in tenths, before the floor of 30 is applied, so
        // it must come ahead of the loop that rewrites them.
        tab.averageRating = std::floor(total / 32.0f * 0.2f + 0.5f);
        // Tenths become half points, rounded to the nearest: 65 gives 13 (6.5), 56.25 gives 11
        // (5.5), and the floor of 30 gives 6.
        for (auto& sl : tab.slot) sl.rating = std::floor(std::max(sl.rating, kRatingFloor) * 0.2f + 0.5f);
    }
}

// The tags are made unique last, because that step rewrites the tags the players already hold.
void recRateMatch() {
    for (int person = 1; person < REC_PERSONS; ++person) recClearPersonCondition(person);
    recComputeRatings(1.0f, 6.0f);
    recChooseComments();
    recMakeTagsUnique();
}

int recGetRating(int team, int slot) {
    if (recStatsIndex(team, slot) < 0) return 0;
    return int(recStrength[team].slot[slot].rating);
}
int recGetRatedFlag(int team, int slot) {
    if (team < 0 || team > 1 || slot < 0 || slot > 31 || !mtMatchIsDecided()) return 0;
    return int(recStrength[team].slot[slot].rated);
}

namespace {
// Fills the layout the winner functions take: total goals of both teams, then the goals of periods
// 2 and 3 together as extra time.
void currentScores(uint8_t s[4]) {
    for (int t = 0; t < 2; ++t) {
        s[t] = uint8_t(recGetTeamScore(t, 0));
        s[2 + t] = uint8_t(recGetPeriodScore(t, 2) + recGetPeriodScore(t, 3));
    }
}
int compareScores(uint8_t a0, uint8_t a1) { return a0 > a1 ? 0 : a0 < a1 ? 1 : 2; }
}  // namespace

int recTieWinner(const uint8_t scores[4]) {
    uint8_t a0 = scores[0], a1 = scores[1];
    if (mtCfgGetAwayGoalsRule()) {
        // Eight-bit sums, as the tie is kept.
        const uint8_t c0 = uint8_t(mtCfgGetSideBonus(0)), c1 = uint8_t(mtCfgGetSideBonus(1));
        // First the match goals without extra time, plus each side's bonus. If level, side 0's
        // bonus and side 1's match goals count double. With goals 1-0 and bonuses 1 and 2 the sums
        // are 2-2, then 1 + 2 = 3 against 0 + 2 = 2, so side 0 wins.
        a0 = uint8_t(scores[0] - scores[2] + c0);
        a1 = uint8_t(scores[1] - scores[3] + c1);
        if (a0 == a1) {
            a0 = uint8_t(scores[0] - scores[2] + 2 * c0);
            a1 = uint8_t(2 * (scores[1] - scores[3]) + c1);
        }
        // Still level: the match score alone decides, now with extra-time goals included.
        if (a0 == a1) {
            a0 = scores[0];
            a1 = scores[1];
        }
    }
    return compareScores(a0, a1);
}

int recWinnerOfScores(const uint8_t scores[4]) {
    if (mtCfgGetTieRule()) return recTieWinner(scores);
    return compareScores(scores[0], scores[1]);
}

// 0: the team lost or the goal changed nothing for it; 1: the goal drew the
// match; 2: without it the other side would win; 3: the team wins without
// it; 4: its only goal won; 5: the winner came before the other side's last
// goal; 6: the winner came after it, or the other side scored none.
int recGoalEffect(int team, int inExtraTime) {
    team &= 1;
    uint8_t s[4];
    currentScores(s);
    const int w = recWinnerOfScores(s);
    if (w != team) return w == 2 ? 1 : 0;
    // The goal taken away: from the goals and, in extra time, from the
    // extra-time goals too, so that the goal really is gone.
    if (s[team] > 0) s[team]--;
    // recTieWinner subtracts the extra-time goals from the total. Lowering the total alone would
    // make it look as if a normal-time goal had gone.
    if (inExtraTime && s[2 + team] > 0) s[2 + team]--;
    const int w2 = recWinnerOfScores(s);
    // A team that wins without a goal of its own, on the bonus, also ends here: nothing was taken
    // away, so the winner is unchanged and no goal 0 is looked up below.
    if (w2 == team) return 3;
    if (w2 == (team ^ 1)) return 2;
    const int own = recGetTeamScore(team, 0);
    const int other = recGetTeamScore(team ^ 1, 0);
    if (own == 1) return 4;
    if (other == 0) return 6;
    ReportGoal a, b;
    recReportGoal(&a, team, own);
    recReportGoal(&b, team ^ 1, other);
    // The two scores added together give a goal's place in the match, even within one minute. For
    // 1-0, 1-1, 2-1 the sums are 3 and 2, which gives 6; for 1-0, 2-0, 2-1 they are 2 and 3, which
    // gives 5.
    return a.score0 + a.score1 < b.score0 + b.score1 ? 5 : 6;
}

int recScoredFirst(int team) {
    team &= 1;
    // Both zero tests come before the lookups, so goal 1 is asked for only from a team that has
    // scored.
    if (recGetTeamScore(team, 0) == 0) return 0;
    if (recGetTeamScore(team ^ 1, 0) == 0) return 1;
    ReportGoal a, b;
    recReportGoal(&a, team, 1);
    recReportGoal(&b, team ^ 1, 1);
    return (a.minute & 127) < (b.minute & 127) ? 1 : 0;
}

namespace {
struct TagStep {
    uint8_t from, to;
};
// Tag 72 leads to itself, so a walk along this table needs a step limit to end.
constexpr TagStep kSuccessors[] = {
    {11, 12}, {15, 21}, {16, 21}, {17, 18}, {18, 55}, {19, 55}, {21, 11}, {22, 10}, {23, 9},  {24, 27},
    {25, 28}, {26, 8},  {27, 6},  {28, 7},  {31, 36}, {33, 32}, {38, 31}, {39, 34}, {40, 41}, {41, 42},
    {43, 40}, {45, 44}, {46, 45}, {48, 47}, {49, 48}, {54, 53}, {57, 56}, {58, 56}, {59, 56}, {60, 62},
    {61, 60}, {63, 64}, {64, 61}, {66, 61}, {67, 61}, {69, 61}, {71, 61}, {76, 61}, {80, 61}, {84, 61},
    {86, 61}, {91, 61}, {93, 61}, {94, 61}, {96, 61}, {103, 61}, {106, 61}, {107, 61}, {65, 66}, {68, 67},
    {70, 69}, {72, 72}, {77, 76}, {78, 79}, {79, 77}, {81, 82}, {82, 80}, {83, 80}, {85, 84}, {87, 88},
    {92, 91}, {95, 97}, {97, 94}, {104, 103}, {105, 107},
};
constexpr int kTagSteps = 11;
}  // namespace

int recTagSuccessor(int tag) {
    for (const TagStep& s : kSuccessors)
        if (s.from == tag) return s.to;
    return 0;
}

void recMakeTagsUnique() {
    bool given[256] = {};
    // On a level score team 0 picks first.
    const int first = recGetTeamScore(1, 0) > recGetTeamScore(0, 0) ? 1 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int team = first ^ pass;
        int order[32];
        for (int s = 0; s < 32; ++s) order[s] = s;
        // Highest status first; equal ones keep their slot order.
        std::stable_sort(order, order + 32, [team](int a, int b) {
            return recGetPlayerStatusByte(team, a) > recGetPlayerStatusByte(team, b);
        });
        for (int slot : order) {
            int tag = recGetTag(team, slot);
            if (tag <= 0) continue;  // no comment: nothing to take
            // The given table spans both teams. If five players hold tag 16, they end with 16, 21,
            // 11, 12 and 0 in turn: the chain has run out for the last, who loses his comment.
            for (int step = 0; step < kTagSteps && tag != 0 && given[tag]; ++step) tag = recTagSuccessor(tag);
            recSetTag(team, slot, uint8_t(tag));
            given[tag] = true;
        }
    }
}
