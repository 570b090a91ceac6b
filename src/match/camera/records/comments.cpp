// The player comments at the end of a match. Every rule only raises the
// stored tag ("at least c") or turns one code into a related one; every
// chance is a fresh draw of the comments' generator, so the match's own
// draws are untouched.
#include "match/camera/records/comments.h"

#include <algorithm>

#include "match/camera/records/clock.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/scenes/framework/winner.h"

namespace {

// Picks a comment code for each player once the match is decided and stores it as his tag.
// recChooseComments seeds the generator, lets goals and early cards raise the tags, and then runs
// recPlayerComment over both teams' slots, which starts from the stored tag and passes it through
// a fixed sequence of rules. Code values double as priorities, since raising keeps the larger one.
// The generator state in gDraw is shared by the draws, so the order of rules and conditions is
// part of the result.
uint8_t gDraw = 1;

constexpr float kDrawScale = 0.003937008f;  // 1 / 254
constexpr int kLineDefence = 1;
constexpr int kLineAttack = 3;
constexpr int kLateMinutes = 10;     // a goal this close to the end
constexpr int kEarlyCardMinute = 30;
constexpr int kSubShortSpell = 30;   // minutes on before he went off again
constexpr int kExtraTimeQuarter = 6;
constexpr int kQuarterMinutes = 15;
constexpr int kFinisherAbility = 83;
// Statistic codes of the queries.
constexpr uint32_t kShotsOnTargetFaced = 0x8000001, kSaveKindA = 0x8000008, kSaveKindB = 0x8000009;
constexpr uint32_t kKeeperCatches = 0x8000007, kKeeperParries = 0x8000002;
constexpr uint32_t kKeeperThrows = 0x800000B, kKeeperKicks = 0x800000C;
constexpr uint32_t kFouls = 0x3000000, kCautions = 0x4000000, kSendingsOff = 0x4000001;
constexpr uint32_t kShotsOnTarget = 0x1000001, kShotsInBox = 0x1000003;
constexpr uint32_t kTeamFoulsHard = 0x10003;
constexpr int kPassesTried = 0, kPassesCompleted = 2;

void raise(int& t, int c) { t = std::max(t, c); }
// Each call advances the generator. Where it stands behind &&, the draw happens only if the
// earlier conditions hold, so reordering a condition shifts the later draws of the run.
bool chance(float p) { return recCommentDraw() < p; }
int count(int team, int slot, uint32_t code) { return recCountByCode(team, slot, code, REC_PERIOD_MATCH); }

const uint32_t* abilities(int team, int slot) { return mtSquadRecord(uint32_t(team & 1), uint32_t(slot & 31))->ability; }
uint32_t field7(uint32_t w, int first) { return (w >> first) & 127u; }
// The effort kind of the per-minute fatigue step: bits 15 and 16 of word 8.
int effortKind(int team, int slot) { return int((abilities(team, slot)[8] >> 15) & 3u); }

int minuteNow() { return int(recGetMatchMinute() & 127); }
// Minute 90 gives 6, the first extra-time quarter; minute 120 would give 8 and is capped to 7.
int quarterOf(int minute) { return std::min(minute / kQuarterMinutes, 7); }

// Entries 0 and 1 hold the goals without the carried ones, entries 2 and 3 the part scored in the
// two extra-time periods.
void currentScores(uint8_t s[4]) {
    for (int t = 0; t < 2; ++t) {
        s[t] = uint8_t(recGetTeamScore(t, 0));
        s[2 + t] = uint8_t(recGetPeriodScore(t, 2) + recGetPeriodScore(t, 3));
    }
}

// The goal brought the team to its final count and won the match, and the
// match would not be won without it.
bool winningGoal(const ReportGoal& g, int team, int m) {
    const int final = recGetTeamScore(team, 0);
    if ((team ? g.score1 : g.score0) != final) return false;
    uint8_t s[4];
    currentScores(s);
    if (recWinnerOfScores(s) != team) return false;
    // The match is judged again without this goal: in a 2-1 the second goal is tested against 1-1,
    // in a 3-1 the third against 2-1. A goal from minute 90 on must also leave the extra-time
    // entry, or the two counts would disagree.
    if (s[team] > 0) s[team]--;
    if (quarterOf(m) >= kExtraTimeQuarter && s[2 + team] > 0) s[2 + team]--;
    return recWinnerOfScores(s) != team;
}

}  // namespace

void recCommentSeed(uint8_t seed) { gDraw = seed; }

// An 8-bit xorshift step. State 1 becomes 33, 37 and then 133, and the draw is 132 / 254, about
// 0.52. A nonzero state never reaches 0 and gives draws from 0 to 1 with both ends possible; state
// 0 maps to itself, so the seed has to be nonzero for the draws to vary.
float recCommentDraw() {
    uint8_t x = gDraw;
    x = uint8_t(x ^ (x << 5));
    x = uint8_t(x ^ (x >> 3));
    x = uint8_t(x ^ (x << 5));
    gDraw = x;
    return float(int(x) - 1) * kDrawScale;
}

void recGoalComment(const ReportGoal& g, int team, int isFirst) {
    team &= 1;
    if ((g.score0 == 0 && g.score1 == 0) || g.ownGoal) return;
    const int slot = g.slot & 31;
    int t = recGetTag(team, slot);
    const int m = g.minute & 127, M = minuteNow();
    const int k = mtMatchLength;
    // A first goal in minute 20 raises to 94, in minute 70 to 60, and in minute 5 or 40 to 97.
    if (isFirst) raise(t, m >= 11 && m <= 34 ? 94 : m >= 56 ? 60 : 97);
    const bool won = mtMatchWinnerSide() == team;
    if (won && winningGoal(g, team, m)) {
        const int total = recGetTeamScore(0, 0) + recGetTeamScore(1, 0);
        bool high = false;
        // The winner can have fewer goals here than the other side, because carried goals are left
        // out of these totals.
        if (total < k + 1 || recGetTeamScore(team, 0) < recGetTeamScore(team ^ 1, 0) ||
            recCountTeamFouls(team, kTeamFoulsHard, REC_PERIOD_MATCH) >= 2 * (k + 1)) {
            raise(t, 101);
            high = true;
        }
        if (recGetLineCode(team, slot) == kLineAttack) {
            raise(t, 100);
            high = true;
        }
        if (m >= 70) {
            raise(t, 99);
            high = true;
        }
        const uint32_t w = abilities(team, slot)[4];
        if (m >= M - kLateMinutes && (field7(w, 0) >= kFinisherAbility || field7(w, 14) >= kFinisherAbility))
            raise(t, 88);
        else if (!high)
            raise(t, 98);
    }
    if (won && m >= M - kLateMinutes) raise(t, 87);
    recSetTag(team, slot, uint8_t(t));
}

int recPlayerComment(int team, int slot, int goals0, int goals1) {
    team &= 1;
    int t = recGetTag(team, slot);
    // Without a statistics entry there is nothing to judge, so the stored tag comes back unchanged
    // and no draw is used.
    if (recStatsIndex(team, slot) < 0) return t;
    // Half the rating plus a random shift of up to 0.65 either way: rating 13 with a draw of 0.8
    // gives 6.5 + 0.39 = 6.89. The rules below share this one value.
    const float v = (recCommentDraw() - 0.5f) * 1.3f + float(recGetRating(team, slot)) * 0.5f;
    const int g = recCountPlayerKind(team, slot, 0, REC_PERIOD_MATCH);
    const int G = team ? goals1 : goals0, O = team ? goals0 : goals1;
    // Count thresholds are multiples of this, so they grow with the match length setting.
    const int k1 = mtMatchLength + 1;
    const int winner = mtMatchWinnerSide();
    const bool won = winner == team, lost = winner == (team ^ 1), drawn = winner == 2;
    const bool keeper = recGetLineFlag(team, slot) != 0;
    const int line = recGetLineCode(team, slot);
    const uint32_t* w = abilities(team, slot);

    // 1. The team won.
    if (won) {
        // Drawn for every winning player, used or not; the exclusive conversions below share it.
        const float d = recCommentDraw();
        if (keeper && v >= 6.0f && O < k1 && count(team, slot, kShotsOnTargetFaced) >= k1 &&
            count(team, slot, kSaveKindB) >= k1 && count(team, slot, kSaveKindA) >= 2 * k1)
            raise(t, 34);
        if (g == 2 && chance(0.8f)) raise(t, 104);
        if (g >= 3 && chance(0.8f)) raise(t, 106);
        // The raises above come first, so a scorer already lifted to 104 or 106 matches none of
        // these codes and keeps his goal comment.
        if (t == 73 || t == 75) t = d < 0.5f ? 76 : 77;
        else if (t == 74) t = 78;
        else if (t == 6 || t == 24) t = d < 0.4f ? 27 : t;
        else if (t == 7 || t == 25) t = d < 0.4f ? 28 : t;
        else if (t == 94 || t == 95 || t == 97) t = recGetAttackShare(team, REC_PERIOD_MATCH) > 65.0f && d < 0.6f ? 96 : t;
        else if (t == 90) t = 91;
        else if (t == 89) t = 92;
    }
    // 2. Lost; 3. drawn.
    if (lost) {
        // He scored every goal of his team, and at least two of them.
        if (G >= 2 && g == G) raise(t, 110);
        else if (t == 73 || t == 74) t = chance(0.5f) ? 80 : 81;
        else if (t == 75) t = 82;
    }
    if (drawn && t >= 73 && t <= 75) t = line == kLineAttack ? 84 : 85;
    // 4. One goal short after his own goal.
    if (O - G == 1 && t == 53 && chance(0.8f)) t = 54;
    // 5. Not lost.
    if (!lost) {
        if (keeper && count(team, slot, kSaveKindA) >= 2 * k1) {
            if (float(count(team, slot, kKeeperCatches) - count(team, slot, kKeeperParries)) >= float(k1) * 0.5f)
                raise(t, 33);
            else if (v >= 5.5f && O > k1)
                raise(t, 32);
        }
        // This outranks the 104 or 106 a winner may have received in rule 1.
        if (G >= 2 && g == G && v >= 6.5f) raise(t, 108);
    }
    // 6. Two goals, three goals.
    if (g == 2) raise(t, 103);
    if (g >= 3) {
        raise(t, 105);
        if (((w[9] >> 2) & 31u) >= 10 || effortKind(team, slot) != 0)
            if (chance(0.75f)) raise(t, 107);
    }
    // 7. The keeper's distribution.
    if (keeper) {
        const int tried = recCountPasses(team, slot, kPassesTried, REC_PERIOD_MATCH);
        const int done = recCountPasses(team, slot, kPassesCompleted, REC_PERIOD_MATCH);
        // The attempt count is tested first, which keeps the division away from zero. At length
        // setting 0 he needs four passes tried, plus either 90 percent completed or five throws
        // and kicks together.
        const bool good = tried >= 4 * k1 && (float(done) / float(tried) >= 0.9f ||
                                              count(team, slot, kKeeperThrows) + count(team, slot, kKeeperKicks) >= 5 * k1);
        if (good && t <= 31) raise(t, 31);
        else if (t == 37) t = v >= 6.5f ? 38 : 32;
    }
    // 8. A scoring forward; a sound defender.
    if (line == kLineAttack && v >= 6.5f && g >= 1) raise(t, 60);
    // Applies only while no earlier rule has given a code.
    if (line == kLineDefence && v >= 7.1f && t == 0) t = 21;
    // 9. Player kind 4.
    if (recCountPlayerKind(team, slot, 4, REC_PERIOD_MATCH) >= 1) {
        if (v >= 6.5f) raise(t, 72);
        else if (v >= 5.5f) raise(t, 71);
    }
    // 10. A substitute who scored in a short spell.
    const int on = recGetSubOnMinute(team, slot) & 127, off = recGetSubOffMinute(team, slot) & 127;
    // On in minute 50 and off in 75 is a spell of 25, so a goal gives 70 or 69. An off minute
    // equal to the current minute does not count as a short spell.
    if (on != 0 && off != minuteNow() && off - on < kSubShortSpell && g >= 1) raise(t, chance(0.5f) ? 70 : 69);
    // 11. Fouls.
    if (float(count(team, slot, kFouls)) >= (2.0f + recCommentDraw()) * float(k1)) raise(t, 55);
    // 12. The squad records keep no parameter flag byte yet: its rule gives
    // nothing, and rule 13 always runs.
    // 13.
    if (t == 40) {
        if (v >= 6.5f && chance(0.7f)) t = 42;
        else if (chance(0.5f)) t = 41;
    }
    // 14. Booked and poor.
    if (count(team, slot, kCautions) + count(team, slot, kSendingsOff) >= 1 && t >= 21 && v <= 6.0f) raise(t, 51);
    // 15. Goals against.
    if (O >= 1) {
        // With a goal conceded these keeper codes may turn into 36; the else branch is the clean
        // sheet, where a good rating lifts 30 to 35 and, in a win, 33 to 39.
        if ((t == 30 || t == 32 || t == 33) && chance(0.5f)) t = 36;
    } else {
        if (t == 30 && v >= 6.0f) t = 35;
        else if (t == 33 && v >= 6.0f && won) t = 39;
    }
    // 16. Outside the plain match mode.
    if (mtGameModeWord != 0) {
        if (g >= 1 && v >= 6.0f && float(count(team, slot, kShotsInBox)) >= float(k1) * 0.5f &&
            count(team, slot, kShotsOnTarget) >= k1)
            raise(t, 61);
        // No stored goal totals from earlier matches yet: code 62 never comes.
        if (chance(0.5f)) {
            if (t == 108) t = 109;
            else if (t == 110) t = 111;
        }
        if (chance(0.25f)) {
            if (t >= 76 && t <= 78) t = 79;
            else if (t >= 80 && t <= 82) t = 83;
            else if (t == 84 || t == 85) t = 86;
        }
    }
    // 17.
    if (recCommentDraw() > 0.5f) {
        if (t == 44) t = 45;
        else if (t == 47) t = 48;
        else if (t == 63) t = 64;
        else if (t == 65) t = 66;
        else if (t == 67 && v >= 6.5f) t = 68;
    }
    return t;
}

void recChooseComments() {
    if (!mtMatchIsDecided()) return;
    // Seeding here makes the comments repeatable: the same seed and the same match data give the
    // same draws.
    recCommentSeed(recGetCommentSeed());
    const int goals0 = recGetTeamScore(0, 0), goals1 = recGetTeamScore(1, 0);
    for (int team = 0; team < 2; ++team) {
        const int goals = recGetTeamScore(team, 0);
        for (int n = 1; n <= goals; ++n) {
            ReportGoal g;
            // Only the first goal in the team's list can count as the opening goal, and only if
            // the team scored first.
            if (recReportGoal(&g, team, n)) recGoalComment(g, team, n == 1 ? recScoredFirst(team) : 0);
        }
        const TeamMatchRecord& r = *recGetTeamRecord(team);
        for (int n = 1; n <= r.cautions + r.sendingsOff; ++n) {
            ReportCard c;
            if (!recReportCard(&c, team, n)) continue;
            if ((c.icon == 37 || c.icon == 38) && (c.minute & 127) < kEarlyCardMinute && recGetTag(team, c.slot) < 52)
                recSetTag(team, c.slot, 52);
        }
        // Runs after the goal and card passes because its rules convert the tags they stored, such
        // as 94 or 97 in rule 1.
        for (int slot = 0; slot < 32; ++slot) {
            const int code = recPlayerComment(team, slot, goals0, goals1);
            // Only a higher code is stored, so a conversion to a lower one, such as 97 to 96,
            // leaves the earlier tag in place.
            if (code > recGetTag(team, slot)) recSetTag(team, slot, uint8_t(code));
        }
    }
}
