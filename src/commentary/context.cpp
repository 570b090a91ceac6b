// The match context, built from the match configuration and the
// competition the match belongs to.
#include "commentary/context.h"

#include <cstring>

#include "match/core/match.h"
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

uint32_t cmtContextStrengthOf(float own, float other) {
    const float d = own - other;
    return d >= 9.0f ? 1 : d >= 4.5f ? 2 : d >= -4.5f ? 3 : d >= -9.0f ? 4 : 5;
}

int cmtContextBuild(CmtMatchContext* c) {
    // The kind-1 count and the rule code survive a rebuild within one run.
    const uint32_t kind1Count = c->kind1Count;
    const uint8_t prevRule = c->rule;
    std::memset(c, 0, sizeof *c);
    c->kind = cmtContextKind();
    c->leg = kNoLeg;
    if (c->kind == CMT_CTX_LEAGUE || c->kind == 7) c->leg = uint8_t(cmpGetLegNumber());
    c->lastLeg[0] = c->lastLeg[1] = kNoLastLeg;
    if (c->kind == CMT_CTX_LEAGUE && c->leg != 0)
        for (int side = 0; side < 2; side++) {
            const int r = cmpTeamMatchdayResult(mtMatchSetup.teamId[side], c->leg - 1);
            if (r >= 1 && r <= 3) c->lastLeg[side] = uint32_t(r);
        }
    c->compId = compId();
    for (int side = 0; side < 2; side++)
        c->teamCode[side] = mtGameModeWord != kModeFourteen ? 1 : mtMatchSetup.teamId[side] == kFavouredTeam ? 2 : 3;
    // No table outside a league: a league's rows come with the competitions.
    for (CmtTableRow& r : c->rows) r = CmtTableRow{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};
    c->sideRows[0] = c->sideRows[1] = c->rows[0];
    c->kind1Count = kind1Count + (c->kind == CMT_CTX_FRIENDLY ? 1 : 0);
    c->prevRule = prevRule;
    c->rule = matchRuleSetting < 3 ? uint8_t(matchRuleSetting + 1) : 0;
    c->extraRule = kExtraNone;
    for (int side = 0; side < 2; side++) c->strength[side] = cmtContextStrengthOf(0.0f, 0.0f);
    c->cfgTop = uint8_t(mtCfgGetSide0Top2());
    for (int side = 0; side < 2; side++) c->sideStatus[side] = cmtContextSideStatus(side, c->leg);
    c->stageFlag = 0;
    return 0;
}
