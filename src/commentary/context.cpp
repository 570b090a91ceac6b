// The match context, built from the match configuration and the
// competition the match belongs to.
#include "commentary/context.h"

#include <cstddef>
#include <cstring>

#include "commentary/matchview.h"
#include "commentary/speechbank.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/entrybytes.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"

namespace {
constexpr uint32_t kModeFive = 5, kModeFourteen = 14;
constexpr uint32_t kFavouredTeam = 53;
constexpr uint8_t kNoLeg = 0xFF;
constexpr uint32_t kNoLastLeg = 4;
constexpr uint32_t kStatusPlain = 14;
constexpr uint32_t kExtraNone = 4;  // no extra time and no shoot-out
constexpr uint32_t kKindSingleTie = 12;  // a knock-out over one match
constexpr uint32_t kStageSpecial = 8;    // the competition's special knock-out stage
// Competition types whose first rounds of a short knock-out take the codes
// of later stages.
constexpr int kTypeEight = 8, kTypeTen = 10, kTypeThirtyEight = 38;
// A team's result in a leg: a win, a loss or a draw.
constexpr int kLegWin = 1, kLegLoss = 2, kLegDraw = 3;

// Competition format: -1 none, 0 league, 1 knock-out, 2 and 3 others.
constexpr int kFormatNone = -1, kFormatLeague = 0, kFormatKnockout = 1, kFormatSeven = 2, kFormatFourteen = 3;

uint32_t compId() {
    switch (mtGameModeWord) {
        case 1: case 2: case 4: case kModeFourteen: return uint32_t(cmpGetKindCode());
        default: return CMT_CTX_NO_COMPETITION;
    }
}
}  // namespace

uint32_t cmtContextKind() {
    if (onlIsOnlineMode()) return CMT_CTX_FRIENDLY;
    switch (cmpGetCompFormat()) {
        case kFormatSeven: return 7;
        case kFormatFourteen: return 14;
        case kFormatLeague: return cmpIsKindTwoComp() ? 2u : cmpGetKindCode() != 46 ? uint32_t(CMT_CTX_LEAGUE) : uint32_t(CMT_CTX_FRIENDLY);
        case kFormatKnockout: {
            if (!mtCfgGetTwoLegFlag()) return 12;
            const uint32_t r = mtCfgGetTieRule() != 0 ? 1 : 0;
            const int code = cmpGetKindCode();
            return code == 42 || code == 43 ? 4 + r : CMT_CTX_TIE_TWO_LEGS + r;
        }
        case kFormatNone:
        default: return mtGameModeWord == kModeFive ? CMT_CTX_MODE_FIVE : CMT_CTX_FRIENDLY;
    }
}

// What the match's configuration asks of the side: its objective records
// in a fixed order of precedence, then the kinds of three of its records.
uint32_t cmtContextSideStatus(int side, uint8_t leg) {
    struct Objective {
        int record;
        uint32_t status;
    };
    static constexpr Objective kObjectives[] = {{6, 5}, {4, 6}, {5, 3}, {0, 1}, {2, 6}, {1, 6}};
    constexpr int kSetKind = 3, kOneKind = 1;
    uint32_t status = kStatusPlain;
    if (!onlIsOnlineMode() && mtGameModeWord != 0) {
        for (const Objective& o : kObjectives) {
            if (!mtCfgGetSideRecByte1(side, o.record)) continue;
            status = o.status;
            if (mtGameModeWord == kModeFourteen && o.record == 1) status = 11;
            if (mtGameModeWord == kModeFourteen && o.record == 2) status = 10;
        }
    }
    const auto b = [side](int record) { return mtCfgGetSideRecKind(side, record); };
    if (b(4) == kSetKind || b(0) == kSetKind) status = 7;
    else if (b(1) == kSetKind || b(2) == kSetKind) status = 8;
    else if (b(4) == kOneKind) status = 9;
    if (leg == 0) status = 12;
    return status;
}

// The extra-time rule code: 1 and 2 the two sudden endings, else 3 with a
// shoot-out to follow and 4 with none.
uint32_t cmtContextExtraRule(uint8_t rule, uint8_t penalties) {
    constexpr uint32_t kWithShootout = 3;
    if (rule == 1 || rule == 2) return rule;
    return rule == 0 && penalties ? kWithShootout : kExtraNone;
}

// The side's strength against the other: their average ratings compared.
uint32_t cmtContextStrength(int side) {
    const auto average = [](int s) {
        float sum = 0.0f;
        for (uint8_t v : mtSideRatingSummary[s & 1]) sum += float(v);
        return sum / float(MT_SIDE_RATINGS);
    };
    return cmtContextStrengthOf(average(side), average(side ^ 1));
}

int cmtContextCupBytes(CmtMatchContext* c) {
    for (int side = 0; side < 2; side++) c->cup[side] = uint8_t(cmpGetCupValue(mtMatchSetup.teamId[side], c->leg));
    return 0;
}

uint32_t cmtContextStrengthOf(float own, float other) {
    const float d = own - other;
    return d >= 9.0f ? 1 : d >= 4.5f ? 2 : d >= -4.5f ? 3 : d >= -9.0f ? 4 : 5;
}

// The competition the commentary names: its kind code in the competition
// modes, else the code of no competition.
uint32_t cmtContextCompId() { return compId(); }

// Each side's team code: 1, or in game mode 14 2 for the favoured team and 3
// for any other.
int cmtContextTeamCodes(CmtMatchContext* c) {
    for (int side = 0; side < 2; side++)
        c->teamCode[side] = mtGameModeWord != kModeFourteen ? 1 : mtMatchSetup.teamId[side] == kFavouredTeam ? 2 : 3;
    return 1;
}

int cmtContextClearPlayers(CmtMatchContext* c) {
    std::memset(c->players, 0, sizeof c->players);
    return 1;
}

// The result of each side in the league's previous leg (1..3), or 4 when there
// is none.
int cmtContextLastLeg(CmtMatchContext* c) {
    c->lastLeg[0] = c->lastLeg[1] = kNoLastLeg;
    if (c->kind != CMT_CTX_LEAGUE || c->leg == 0 || c->leg == kNoLeg) return 1;
    for (int side = 0; side < 2; side++) {
        const int r = cmpTeamMatchdayResult(mtMatchSetup.teamId[side], c->leg - 1);
        if (r >= kLegWin && r <= kLegDraw) c->lastLeg[side] = uint32_t(r);
    }
    return 1;
}

uint32_t cmtContextRoundClass(int teams) {
    return teams < 3 ? 1 : teams < 5 ? 2 : teams < 9 ? 3 : teams <= 16 ? 4 : 5;
}

// The knock-out stage a round is, from its class (by the teams left), its
// index within the competition and the competition type. Indices the
// competitions never give for a class keep stage 0.
uint32_t cmtContextStageOf(uint32_t roundClass, int special, int index, int compType) {
    if (special) return kStageSpecial;
    switch (roundClass) {
        case 1: return 5;
        case 2:
            if (index == 2) return 5;
            if (index == 1) return compType == kTypeEight ? 4 : 1;
            return 0;
        case 3:
            if (index == 1)
                return compType == kTypeEight || compType == kTypeTen || compType == kTypeThirtyEight ? 3 : 1;
            return index == 2 ? 4 : index == 3 ? 5 : 0;
        case 4: {
            static constexpr uint32_t kByIndex[] = {0, 1, 3, 4, 5};
            return index >= 0 && index < 5 ? kByIndex[index] : 0;
        }
        case 5: return index >= 0 && index <= 5 ? uint32_t(index) : 0;
        default: return 0;
    }
}

// The stage and round class of a knock-out match (kinds 10..12); 0 and 0 for
// any other.
int cmtContextStage(CmtMatchContext* c) {
    c->stage = c->roundClass = 0;
    if (c->kind < CMT_CTX_TIE_TWO_LEGS || c->kind > kKindSingleTie) return 1;
    c->roundClass = cmtContextRoundClass(cmpCupCurrentStageTeams());
    c->stage = cmtContextStageOf(c->roundClass, cmpIsKoSpecialStage(), cmpGetKoStageIndex(), cmpGetCompType());
    return 1;
}

// The code the stage's phrases are chosen by.
uint32_t cmtContextStagePhraseOf(uint32_t stage, uint32_t roundClass) {
    switch (stage) {
        case 1: return roundClass >= 2 && roundClass <= 5 ? 7 - roundClass : 0;
        case 2: case 3: case 4: case 5: return stage + 1;
        case kStageSpecial: return 7;
        default: return 0;
    }
}
int cmtContextStagePhrase(CmtMatchContext* c) {
    c->stagePhrase = cmtContextStagePhraseOf(c->stage, c->roundClass);
    return 1;
}

// A side's run over the league's earlier legs: wins since the last loss,
// the straight wins before any draw and the wins after it.
int cmtContextRunOf(const int* results, int legs, uint8_t run[4]) {
    uint8_t& draw = run[0];
    uint8_t& wins = run[1];
    uint8_t& afterDraw = run[2];
    uint8_t& straight = run[3];
    draw = wins = afterDraw = straight = 0;
    for (int j = 0; j < legs; j++) {
        if (results[j] == kLegWin) {
            wins++;
            if (draw) afterDraw++;
            else straight++;
        } else if (results[j] == kLegLoss) {
            draw = wins = afterDraw = straight = 0;
        } else if (results[j] == kLegDraw) {
            if (wins) draw = 1;
            afterDraw = 0;
        }
    }
    return 1;
}

int cmtContextRuns(CmtMatchContext* c) {
    for (int side = 0; side < 2; side++) {
        c->drawInRun[side] = c->winsSinceLoss[side] = c->winsAfterDraw[side] = c->straightWins[side] = 0;
        if (c->kind != CMT_CTX_LEAGUE || c->leg == kNoLeg) continue;
        int results[kNoLeg];
        for (int j = 0; j < c->leg; j++) results[j] = cmpTeamMatchdayResult(mtMatchSetup.teamId[side], j);
        uint8_t run[4];
        cmtContextRunOf(results, c->leg, run);
        c->drawInRun[side] = run[0], c->winsSinceLoss[side] = run[1];
        c->winsAfterDraw[side] = run[2], c->straightWins[side] = run[3];
    }
    return 1;
}

uint8_t* cmtCompMainRecord() { return cmpGetMainRecord(); }

// The competition's save block asks for the commentary to wait at the start
// (mode five's way) when its first word is 61.
int cmtCompHoldsStart() {
    constexpr uint32_t kHoldWord = 61;
    const uint8_t* block = cmpGetModeBlock();
    if (!block) return 0;
    uint32_t word;
    std::memcpy(&word, block, sizeof word);
    return word == kHoldWord ? 1 : 0;
}

namespace {
// The words and byte the record getters read, where the context keeps them.
static_assert(offsetof(CmtMatchContext, kind) == 0);
static_assert(offsetof(CmtMatchContext, teamCode) == 3 * 4);
static_assert(offsetof(CmtMatchContext, stage) == 7 * 4);
static_assert(offsetof(CmtMatchContext, stagePhrase) == 8 * 4);
static_assert(offsetof(CmtMatchContext, leg) == 40);
constexpr uint32_t kKindCarried = 11, kStageFive = 5;

uint32_t wordOf(const void* r, int k) {
    uint32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(r) + 4 * k, sizeof w);
    return w;
}
int sideWordIs(const void* r, int side, uint32_t value) {
    return r && (side == 0 || side == 1) && wordOf(r, 3 + side) == value ? 1 : 0;
}
}  // namespace

uint32_t cmtRecWord8(const void* r) { return r ? wordOf(r, 8) : 0; }
int cmtRecWordIs2(const void* r, int side) { return sideWordIs(r, side, 2); }
int cmtRecWordIs3(const void* r, int side) { return sideWordIs(r, side, 3); }
int cmtRecSideWordIs2(const void* r, int person) { return cmtRecWordIs2(r, cmtMvSide(person)); }
int cmtRecSideWordIs3(const void* r, int person) { return cmtRecWordIs3(r, cmtMvSide(person)); }
int cmtRecKind11or12Code5(const void* r) {
    if (!r) return 0;
    const uint32_t kind = wordOf(r, 0);
    return (kind == kKindCarried || kind == kKindSingleTie) && wordOf(r, 7) == kStageFive ? 1 : 0;
}
int cmtRecSignedByte(const void* r) { return r ? int(int8_t(static_cast<const uint8_t*>(r)[40])) : 0; }

int cmtLangIn(int flag, std::initializer_list<uint32_t> languages) {
    bool in = false;
    for (uint32_t l : languages) in = in || l == cmtSpeechSet;
    return in ? flag : !flag;
}

int cmtContextBuild(CmtMatchContext* c) {
    // The kind-1 count and the rule code survive a rebuild within one run.
    const uint32_t kind1Count = c->kind1Count;
    const uint8_t prevRule = c->rule;
    std::memset(c, 0, sizeof *c);
    c->kind = cmtContextKind();
    c->extraRule = cmtContextExtraRule(mtSetupByteB, mtSetupRec4Byte);
    c->secondRule = mtSetupByteA != 0 ? 1 : 0;
    cmtContextStage(c);
    cmtContextStagePhrase(c);
    c->leg = kNoLeg;
    if (c->kind == CMT_CTX_LEAGUE || c->kind == 7) c->leg = uint8_t(cmpGetLegNumber());
    cmtContextLastLeg(c);
    c->compId = cmtContextCompId();
    cmtContextTeamCodes(c);
    cmtContextClearPlayers(c);
    cmtContextCupBytes(c);
    cmtContextTableBuild(c);
    c->kind1Count = kind1Count + (c->kind == CMT_CTX_FRIENDLY ? 1 : 0);
    c->prevRule = prevRule;
    c->rule = matchRuleSetting < 3 ? uint8_t(matchRuleSetting + 1) : 0;
    for (int side = 0; side < 2; side++) c->strength[side] = cmtContextStrength(side);
    c->cfgTop = uint8_t(mtCfgGetSide0Top2());
    for (int side = 0; side < 2; side++) c->sideStatus[side] = cmtContextSideStatus(side, c->leg);
    c->stageFlag = c->kind == CMT_CTX_LEAGUE && cmpGetRoundStage() == 1 ? 1 : 0;
    cmtContextRuns(c);
    return 0;
}

// ---- The league table.

namespace {
constexpr CmtTableRow kEmptyRow = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};
constexpr int kMinTeams = 2;  // fewer teams make no table
constexpr int kPointsWin = 3, kPointsDraw = 1;
constexpr int kTypeNoTieBreakA = 15, kTypeNoTieBreakB = 20;  // competitions ranked on points alone

constexpr int kRows = int(CMT_CTX_ROWS);
int rowsOf(const CmtMatchContext* c) { return c->rowCount < 0 ? 0 : c->rowCount > kRows ? kRows : c->rowCount; }
int goalDiff(const CmtTableRow& r) { return int(r.goalsFor) - int(r.goalsAgainst); }

// The gap of a row to the group above it (a leader's: its lead over the first
// row that does not share the lead) and that group's position.
void gapOf(const CmtTableRow* rows, int n, CmtTableRow& r) {
    if (r.position == 1) {
        r.above = 0;
        r.gap = 0;
        for (int i = 0; i < n; i++)
            if (rows[i].position != 1) {
                r.gap = uint8_t(r.points - rows[i].points);
                break;
            }
        return;
    }
    for (int i = 1; i < n; i++)
        if (rows[i].position == r.position) {
            r.above = uint8_t(rows[i - 1].position);
            r.gap = uint8_t(rows[i - 1].points - r.points);
            return;
        }
}

// Tie counts: the other rows that share a row's position.
void tiesOf(CmtTableRow* rows, int n) {
    for (int i = 0; i < n; i++) {
        int same = 0;
        for (int j = 0; j < n; j++) same += j != i && rows[j].position == rows[i].position;
        rows[i].ties = uint8_t(same);
    }
}

void addResult(CmtMatchContext* c, uint16_t team, int own, int other) {
    CmtTableRow* r = cmtContextFindRow(c, team);
    if (!r) return;
    r->played = 1;
    r->points = uint16_t(r->points + (own > other ? kPointsWin : own == other ? kPointsDraw : 0));
    r->goalsFor = uint16_t(r->goalsFor + own);
    r->goalsAgainst = uint16_t(r->goalsAgainst + other);
}
}  // namespace

int cmtContextTableBuild(CmtMatchContext* c) {
    for (CmtTableRow& r : c->rows) r = kEmptyRow;
    c->sideRows[0] = c->sideRows[1] = kEmptyRow;
    c->rowCount = 0;
    c->tableValid = 0;
    if (mtGameModeWord == kModeFourteen || c->kind != CMT_CTX_LEAGUE) return 0;
    const int teams = cmpGetRoundTeamCount(cmpGetCurrentRound());
    if (teams < kMinTeams) return 0;
    // The commentary keeps the first twenty rows of a larger table.
    c->rowCount = int16_t(teams > kRows ? kRows : teams);
    c->tableValid = 1;
    for (int i = 0; i < c->rowCount; i++) {
        CmtTableRow& r = c->rows[i];
        const int index = cmpSlotTeam(i);
        r = CmtTableRow{};
        r.teamId = uint16_t(cmpSlotTeamId(i));
        r.index = uint8_t(index);
        // The standings are kept by slot, the place by the slot's season team.
        r.points = uint16_t(cmpSlotPoints(i));
        r.position = uint16_t(cmpGetTeamPosition(index));
        r.goalsFor = uint16_t(cmpSlotGoalsFor(i));
        r.goalsAgainst = uint16_t(cmpSlotGoalsAgainst(i));
    }
    for (int side = 0; side < 2; side++) {
        const CmtTableRow* r = cmtContextFindRow(c, mtMatchSetup.teamId[side]);
        if (!r) continue;
        c->sideRows[side] = *r;
        gapOf(c->rows, c->rowCount, c->sideRows[side]);
    }
    return 1;
}

CmtTableRow* cmtContextFindRow(CmtMatchContext* c, uint32_t team) {
    for (int i = 0; i < rowsOf(c); i++)
        if (c->rows[i].teamId == team) return &c->rows[i];
    return nullptr;
}

int cmtTableAddResult(CmtMatchContext* c) {
    const int g0 = recGetTeamScore(0, 0), g1 = recGetTeamScore(1, 0);
    addResult(c, mtMatchSetup.teamId[0], g0, g1);
    addResult(c, mtMatchSetup.teamId[1], g1, g0);
    return 1;
}

int cmtTableSort(CmtMatchContext* c) {
    const int n = rowsOf(c);
    for (int i = 0; i < n; i++) {
        int best = i;
        for (int j = i + 1; j < n; j++)
            if (c->rows[j].points > c->rows[best].points) best = j;
        if (best != i) {
            const CmtTableRow t = c->rows[i];
            c->rows[i] = c->rows[best];
            c->rows[best] = t;
        }
    }
    return 1;
}

int cmtTableRank(CmtMatchContext* c) {
    const int n = rowsOf(c);
    for (int i = 0; i < n; i++)
        c->rows[i].position = i > 0 && c->rows[i].points == c->rows[i - 1].points ? c->rows[i - 1].position : uint16_t(i + 1);
    tiesOf(c->rows, n);
    return cmtTableGaps(c);
}

int cmtTableGroupSort(CmtMatchContext* c, int first, int count) {
    CmtTableRow* g = c->rows + first;
    // Insertion by goal difference, highest first: equal differences keep their order.
    for (int i = 1; i < count; i++) {
        const CmtTableRow t = g[i];
        int j = i;
        for (; j > 0 && goalDiff(g[j - 1]) < goalDiff(t); j--) g[j] = g[j - 1];
        g[j] = t;
    }
    const uint16_t top = g[0].position;
    for (int i = 0; i < count; i++) {
        int k = 0;
        while (goalDiff(g[k]) != goalDiff(g[i])) k++;
        g[i].position = uint16_t(top + k);
    }
    return 1;
}

int cmtContextTieBreak(CmtMatchContext* c) {
    const int type = cmpGetCompType();
    if (type == kTypeNoTieBreakA || type == kTypeNoTieBreakB) return 0;
    const int n = rowsOf(c);
    for (int i = 0; i < n;) {
        int end = i + 1;
        while (end < n && c->rows[end].position == c->rows[i].position) end++;
        if (end - i > 1) cmtTableGroupSort(c, i, end - i);
        i = end;
    }
    tiesOf(c->rows, n);
    return 1;
}

int cmtTableGaps(CmtMatchContext* c) {
    const int n = rowsOf(c);
    for (int i = 0; i < n; i++) gapOf(c->rows, n, c->rows[i]);
    return 1;
}

// The round's other fixtures: each played one (its two score parts summed per
// side) counts in the table; one not played yet leaves the round incomplete.
// Without the round's fixtures nothing is known of it.
int cmtContextRoundResults(CmtMatchContext* c) {
    constexpr uint8_t kNotPlayed = 1, kNoScore = 255;
    constexpr int kFixtures = int(sizeof(RoundFixtureBlock::state));
    const RoundFixtureBlock* f = cmpGetRoundFixtures();
    c->roundComplete = f ? 1 : 0;
    if (!f) return 0;
    const auto part = [](uint8_t v) { return v == kNoScore ? 0 : int(v); };
    const int fixtures = rowsOf(c) / 2 - 1;
    for (int i = 0; i < fixtures && i < kFixtures; i++) {
        CmtTableRow* home = cmtContextFindRow(c, f->teams[i][0]);
        CmtTableRow* away = cmtContextFindRow(c, f->teams[i][1]);
        if (!home || !away) break;
        if (f->state[i] == kNotPlayed) {
            home->played = away->played = 0;
            c->roundComplete = 0;
            continue;
        }
        const int h = part(f->scoreA[i][0]) + part(f->scoreB[i][0]);
        const int a = part(f->scoreA[i][1]) + part(f->scoreB[i][1]);
        addResult(c, f->teams[i][0], h, a);
        addResult(c, f->teams[i][1], a, h);
    }
    return 1;
}

int cmtContextTableUpdate(CmtMatchContext* c) {
    if (c->kind != CMT_CTX_LEAGUE || !c->tableValid) return 0;
    cmtTableAddResult(c);
    cmtContextRoundResults(c);
    cmtTableSort(c);
    cmtTableRank(c);
    cmtContextTieBreak(c);
    return cmtTableGaps(c);
}
