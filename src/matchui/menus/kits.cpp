// The match kits: the clash score of two outfield kits, the kit pairing that
// tells the sides apart, the goalkeepers' and officials' kits and the
// overlay's colours of the sides, all read from the two teams' kit colours.
#include "matchui/menus/kits.h"

#include <cmath>

#include "database/team.h"
#include "match/core/kitpreview.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "matchui/menus/kitcolour.h"
#include "modes/competition/competition.h"

// A reference and not a copy: each write here, mmKitsReset's included, lands at once in the
// match's own bytes.
uint8_t (&KitSelection)[2] = mtSideKitByte;
uint8_t kitVariantFlag;
uint32_t sideDisplayColour[2];
uint8_t officialsKit;
uint32_t mmKitSideWord[2];

namespace {
// The outfield and goalkeeper kit records of a team.
constexpr int kKeeperKit[2] = {0, 2}, kOutfieldKit[2] = {1, 3};
// The competition modes, in which the set-up itself checks the kits.
constexpr uint32_t kCompetitionModes[] = {1, 2, 4, 14};
constexpr uint32_t kModeKeepKeepers = 10;  // the keepers' bits stay as set
constexpr int kKeeperSwitchBelow = 20;     // a first keeper kit scoring this much stays
// Club ids whose officials wear the club game's kits (+4) and a paler yellow.
constexpr uint32_t kClubFirst = 64, kClubLast = 201;
// The officials' kits by the colour they stand out in.
enum : int { OFF_KIT_YELLOW = 0, OFF_KIT_GREEN = 1, OFF_KIT_BLACK = 2, OFF_KIT_RED = 3, OFF_KIT_CLUB = 4 };
// mmKitColourClass never returns 4, as black shirts are class 3; the number only picks the clash
// row that the black officials' kit is tested with.
constexpr int kBlackClass = 4;

struct Query {
    int8_t slot, cls;
};

uint32_t rgba(const uint8_t c[4]) { return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24; }
uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xffu << 24; }

int query(uint32_t team, int kit, Query q, uint32_t* out) {
    uint8_t c[4];
    if (!mtKitColourMatch(c, team, kit, q.slot, q.cls)) return 0;
    *out = rgba(c);
    return 1;
}

// The primary colour of a kit and the slot it came from (-1 none).
uint32_t primaryColour(uint32_t team, int kit, int* slotOut) {
    uint32_t c = 0, spare = 0;
    int slot = -1;
    // The first hit wins. {3, 1} stands twice: it comes before slot 0 only if slot 4 answers {4,
    // 1} as well, otherwise slot 0 is preferred. A half-met test may leave a colour in c, which
    // the next hit overwrites.
    if (query(team, kit, {3, 2}, &c)) slot = 3;
    else if (query(team, kit, {4, 2}, &c)) slot = 4;
    else if (query(team, kit, {3, 1}, &c) && query(team, kit, {4, 1}, &spare)) slot = 3;
    else if (query(team, kit, {0, 0}, &c)) slot = 0;
    else if (query(team, kit, {3, 1}, &c)) slot = 3;
    else if (query(team, kit, {4, 1}, &c)) slot = 4;
    if (slotOut) *slotOut = slot;
    return slot < 0 ? 0 : c;
}

uint32_t secondaryColour(uint32_t team, int kit) {
    static constexpr Query kOrder[] = {{3, 2}, {4, 2}, {0, 0}, {3, 0}, {4, 0}, {2, 0}};
    int primary = -1;
    primaryColour(team, kit, &primary);
    uint32_t c = 0;
    for (const Query& q : kOrder)
        if (q.slot != primary && query(team, kit, q, &c)) return c;
    // Finds a colour only when slot 0 was the primary and so was skipped above: a kit with no
    // other colour has its primary as its secondary too.
    return query(team, kit, {0, 0}, &c) ? c : 0;
}

uint32_t thirdColour(uint32_t team, int kit) {
    uint32_t c = 0;
    return query(team, kit, {5, 0}, &c) ? c : 0;
}

float score(uint32_t a, uint32_t b) { return mmKitColourDistance(a, b, 0); }
int cls(uint32_t colour) { return mmKitColourClass(colour); }
uint32_t team(int side) { return mtMatchSetup.teamId[side]; }
int sameBaseTeam() { return dbResolveTeamId(team(0)) == dbResolveTeamId(team(1)); }
int bothClubs() {
    for (int side = 0; side < 2; side++) {
        const uint32_t id = dbResolveTeamId(team(side));
        if (id < kClubFirst || id > kClubLast) return 0;
    }
    return 1;
}
int isCompetitionMode() {
    for (uint32_t m : kCompetitionModes)
        if (mtGameModeWord == m) return 1;
    return 0;
}
}  // namespace

void mmKitResetSideWord(int side) {
    if (side == 0 || side == 1) mmKitSideWord[side] = 0;
}
void mmKitResetSideWords() { mmKitSideWord[0] = mmKitSideWord[1] = 0; }
int mmKitResetExitJob() {
    mmKitResetSideWords();
    return 1;
}

// A missing colour comes back as 0, and since distances ignore alpha, scores and classes then
// treat it as black.
uint32_t mmKitMainColour(int choice, uint32_t t, int mode) {
    const int outfield = kOutfieldKit[choice ? 1 : 0];
    switch (mode) {
        case 0: return primaryColour(t, outfield, nullptr);
        case 1: return secondaryColour(t, outfield);
        case 2: return thirdColour(t, outfield);
        case 3: return secondaryColour(t, kKeeperKit[choice ? 1 : 0]);
        default: return 0;
    }
}

int mmKitClashScore(int choice0, int choice1) {
    const uint32_t p0 = mmKitMainColour(choice0, team(0), 0), q0 = mmKitMainColour(choice0, team(0), 1);
    const uint32_t t0 = mmKitMainColour(choice0, team(0), 2);
    const uint32_t p1 = mmKitMainColour(choice1, team(1), 0), q1 = mmKitMainColour(choice1, team(1), 1);
    const uint32_t t1 = mmKitMainColour(choice1, team(1), 2);
    // Each running sum is cut to a whole number, so folding the steps into one expression can
    // change a score.
    const float s0 = std::trunc(std::trunc(std::trunc(0.6f * score(p0, p1)) + 0.2f * score(p0, q1)) + 0.2f * score(p0, t1));
    const float s1 = std::trunc(std::trunc(std::trunc(0.6f * score(q0, p1)) + 0.2f * score(q0, q1)) + 0.2f * score(q0, t1));
    const float s2 = std::trunc(std::trunc(std::trunc(0.4f * score(t0, p1)) + 0.2f * score(t0, q1)) + 0.4f * score(t0, t1));
    int s = int(0.15f * s2 + 0.25f * s1 + 0.6f * s0);
    // Alike primaries cost 31 to 40 points, distinct ones earn 10 to 20: k = 5 takes 35 off, 45
    // adds 15, 80 is capped at 50 and adds 20. From 10 to 39 nothing changes.
    const int k = int(score(p0, p1));
    if (k < 10) s += k - 40;
    else if (k >= 40) s += (k < 50 ? k : 50) - 30;
    if (score(p0, q1) < 10.0f) s -= 20;
    if (score(q0, p1) < 10.0f) s -= 20;
    const int m = int(score(t0, t1));
    if (m <= 5) s -= 10;
    else if (m >= 40) s += (m < 50 ? m : 50) - 45;
    if (score(p0, t1) < 10.0f) s -= 5;
    if (score(t0, p1) < 10.0f) s -= 5;
    // Two kits whose colours all score 0 arrive here with -40 - 20 - 20 - 10 - 5 - 5 = -100, which
    // becomes 0.
    return s < 0 ? 0 : s > 100 ? 100 : s;
}

void mmCheckKitClash() {
    KitSelection[0] = KitSelection[1] = MM_KIT_FIRST;
    const int s00 = mmKitClashScore(0, 0), s01 = mmKitClashScore(0, 1);
    const int s10 = mmKitClashScore(1, 0), s11 = mmKitClashScore(1, 1);
    // Side 0 keeps its first kit if that reaches 10 against either kit of side 1. Side 1 then
    // changes only if its second kit scores higher and its first at most 35: 30 against 60
    // changes, 40 against 90 does not. Side 0's second kit has to score above 10, so an exact 10
    // falls through to the last branch.
    if (s00 >= 10 || s01 >= 10) {
        KitSelection[1] = s00 < s01 && s00 <= 35 ? MM_KIT_SECOND : MM_KIT_FIRST;
    } else if (s10 >= s11 && s10 > 10) {
        KitSelection[0] = MM_KIT_SECOND;
    } else if (s10 < s11 && s11 > 10) {
        KitSelection[0] = KitSelection[1] = MM_KIT_SECOND;
    } else {
        // Nothing tells the pairings apart: side 1 takes the kit whose shirt
        // differs more from side 0's first.
        const uint32_t p0 = mmKitMainColour(0, team(0), 0);
        const int e0 = int(score(p0, mmKitMainColour(0, team(1), 0)));
        const int e1 = int(score(p0, mmKitMainColour(1, team(1), 0)));
        KitSelection[1] = e0 < e1 ? MM_KIT_SECOND : MM_KIT_FIRST;
    }
    // Comes last to override the scores: a team against itself wears first against second.
    if (sameBaseTeam()) {
        KitSelection[0] = MM_KIT_FIRST;
        KitSelection[1] = MM_KIT_SECOND;
    }
}

void mmChooseSideColours() {
    int p[2], s[2], t[2];
    for (int side = 0; side < 2; side++) {
        const uint8_t sel = KitSelection[side];
        p[side] = cls(mmKitMainColour(sel & 1, team(side), 0));
        // Taken from the first kit whatever is selected, unlike the two colours around it, which
        // follow the shirt and shorts bits.
        s[side] = cls(mmKitMainColour(0, team(side), 1));
        t[side] = cls(mmKitMainColour((sel >> 1) & 1, team(side), 2));
    }
    int c0 = p[0], c1 = p[1];
    const int x = mmKitConflictReplace(p[0], p[1], s[1], t[1], 1);
    // A changed result means a clash. As the clash table is not symmetric, a colour is replaced
    // only when both sides' rows report one.
    if (x != p[1] && mmKitConflictReplace(p[1], p[0], s[0], t[0], 1) != p[0]) {
        // Side 0 gives way if its secondary does not clash with side 1's primary: classes 36 and
        // 37 with s[0] = 0 become 0 and 37. Otherwise side 1 takes x, which is its third colour,
        // its secondary or the table's replacement.
        if (mmKitConflictReplace(p[1], s[0], p[0], t[0], 0) == s[0]) c0 = s[0];
        else c1 = x;
    }
    // The overlay gets the class's palette colour, not the kit's own: a shirt nearest entry 38 is
    // class 37 and shows as 190, 0, 0.
    sideDisplayColour[0] = mmKitPaletteColour(c0);
    sideDisplayColour[1] = mmKitPaletteColour(c1);
}

void mmChooseKeeperKits(uint8_t keeperBits[2]) {
    for (int side = 0; side < 2; side++) {
        const int other = 1 - side;
        // Reads the other side's shirt bit, so the outfield kits must be settled before this runs.
        const uint32_t shirts = mmKitMainColour(KitSelection[other] & 1, team(other), 0);
        const int g0 = int(score(mmKitMainColour(0, team(side), 3), shirts));
        const int g1 = int(score(mmKitMainColour(1, team(side), 3), shirts));
        // Scores of 15 and 40 switch to the second kit; 25 and 90 do not, as the first is not
        // below 20.
        keeperBits[side] = g0 < g1 && g0 < kKeeperSwitchBelow ? MM_KIT_KEEPER_SECOND : 0;
    }
    if (sameBaseTeam()) {
        keeperBits[0] = 0;
        keeperBits[1] = MM_KIT_KEEPER_SECOND;
    }
}

int mmOfficialsKitFromColours(uint32_t aPrimary, uint32_t aSecondary, uint32_t, uint32_t bPrimary, uint32_t bSecondary,
                              uint32_t) {
    const uint32_t tests[4] = {aPrimary, bPrimary, aSecondary, bSecondary};
    const int clubs = bothClubs();
    const uint32_t red = rgb(248, 0, 0), yellow = clubs ? rgb(248, 248, 80) : rgb(248, 248, 0), green = rgb(0, 248, 0);
    auto clear = [&](int own) {
        for (uint32_t c : tests)
            if (mmKitClassesConflict(own, cls(c))) return false;
        return true;
    };
    int kit;
    // The first kit whose clash row lists none of the four colours' classes wins, so the order of
    // these tests is the order of preference. The third colours play no part.
    if (clear(kBlackClass)) kit = OFF_KIT_BLACK;
    else if (clear(cls(red))) kit = OFF_KIT_RED;
    else if (clear(cls(yellow))) kit = OFF_KIT_YELLOW;
    else if (clear(cls(green))) kit = OFF_KIT_GREEN;
    else {
        float sr = 0, sy = 0, sg = 0;
        for (uint32_t c : tests) {
            sr += score(c, red);
            sy += score(c, yellow);
            sg += score(c, green);
        }
        // With no kit free of clashes the largest sum wins, black left out. Ties favour green,
        // then yellow: red 210, yellow 180, green 210 gives green.
        if (sr > sy) kit = sr > sg ? OFF_KIT_RED : OFF_KIT_GREEN;
        else kit = sy > sg ? OFF_KIT_YELLOW : OFF_KIT_GREEN;
    }
    return clubs ? kit + OFF_KIT_CLUB : kit;
}

int mmChooseOfficialsKit() {
    uint32_t c[2][3];
    for (int side = 0; side < 2; side++) {
        const uint8_t sel = KitSelection[side];
        c[side][0] = mmKitMainColour(sel & 1, team(side), 0);
        c[side][1] = mmKitMainColour(0, team(side), 1);
        c[side][2] = mmKitMainColour((sel >> 1) & 1, team(side), 2);
    }
    return mmOfficialsKitFromColours(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2]);
}

void mmSetupMatchKits() {
    kitVariantFlag = mtMatchSetup.winterMonth == 1;
    // In other modes, or with the rule bit set, the choice already in KitSelection stands.
    if (isCompetitionMode() && !cmpGetRuleBit12()) mmCheckKitClash();
    const uint8_t outfield[2] = {uint8_t(KitSelection[0] & MM_KIT_OUTFIELD_BITS),
                                 uint8_t(KitSelection[1] & MM_KIT_OUTFIELD_BITS)};
    // This and the next two choices read the shirt and shorts bits, so they must follow the clash
    // check; old keeper bits do not affect them.
    mmChooseSideColours();
    uint8_t keepers[2];
    mmChooseKeeperKits(keepers);
    officialsKit = uint8_t(mmChooseOfficialsKit());
    // Old keeper bits are dropped and the new ones merged in: 0x3f with the first keeper kit
    // becomes 0x07. In mode 10 the keeper choice is worked out but not stored.
    if (mtGameModeWord != kModeKeepKeepers)
        for (int side = 0; side < 2; side++) KitSelection[side] = outfield[side] | keepers[side];
}

void mmKitsReset() {
    KitSelection[0] = KitSelection[1] = 0;
    kitVariantFlag = 0;
    sideDisplayColour[0] = sideDisplayColour[1] = 0;
    officialsKit = 0;
    mmKitResetSideWords();
}
