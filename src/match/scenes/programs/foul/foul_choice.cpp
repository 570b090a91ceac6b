/*
 * Decides how a foul stoppage plays out and leaves the result in the shared FoulSceneState.
 * scrFoulRollReaction draws against the percentages of scrFoulReactionChances and may set a
 * reaction bit in flags. scrFoulChooseKind then hands over by foulClass to one chooser, which
 * weighs penalty, injury, the victim's motion and those bits into kind and joinBits. The roll
 * therefore has to run before the choice. Online, the draws use the shared seed or the
 * synchronised source, so their number and order matter.
 */
#include "match/scenes/programs/foul/foul_choice.h"

#include "match/camera/records/records.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {

constexpr uint8_t FOUL_FIRST_REACTION = 0x10, FOUL_SECOND_REACTION = 0x20;
constexpr MotionId kLyingAfterFall = 1105, kFallFlat = 901, kPenaltyProtest = 1172;

PersonRecord& offender() { return mtPersons[scrScenePersonIndex(SetPieceKicker)]; }
PersonRecord& victim() { return mtPersons[scrScenePersonIndex(SetPiecePartner)]; }
bool injuryOccurred() { return taiIncidentA.active != 0; }

int motionOf(const PersonRecord& p) { return p.motion ? p.motion->motionId : -1; }

// A player without a squad record counts as 0 yellows, which chooseClass3 treats like any count
// other than 1.
uint8_t yellowsOf(const PersonRecord& p) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? sq->yellowCards : 0;
}

// Teams are compared by their lowest bit. The loop starts at 1 because person 0 is the referee.
bool teamHasUnavailable(int team) {
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(&p);
        if ((p.team & 1) == (team & 1) && sq && sq->unavailable) return true;
    }
    return false;
}

// Goals of the offender's side less the other side's.
int offenderLead() {
    const int t = offender().team & 1;
    return int(recGetTeamScore(t, 0) - recGetTeamScore(t ^ 1, 0));
}

bool victimQuickToReact() {
    const SquadParamRecord* sq = mtPersonSquad(&victim());
    return sq && mtAbilityBits(sq->ability, ABIL_J0_FLAG);
}

// The lying victim's chance of the fall scene: 2 in 10 offline, 6 in 100 online.
bool fallSceneChance() {
    if (netIsActive()) return netSyncRandom(100) <= 5;
    return mtRandom(10) <= 1;
}

// The draws the peers must agree on: the shared source online.
int32_t sceneDraw(int32_t n) { return netIsActive() ? int32_t(netSyncRandom(uint32_t(n))) : mtRandom(n); }

bool victimLyingAfterFall() {
    const int m = motionOf(victim());
    return m == kLyingAfterFall || m == kFallFlat;
}

// The order of the tests is the priority: penalty, injury, fall scene, first reaction, second
// reaction, plain kind 0. fallSceneChance stands last in its condition, so a draw is taken only
// when the victim lies in one of the two motions and the long settle is off.
void chooseClass1(FoulSceneStateRecord& s, bool penalty) {
    if (penalty) {
        s.kind = 3;
        s.flags |= FOUL_END_ARMED;
    } else if (scrFoulVictimInjured()) {
        s.kind = 4;
        s.flags |= FOUL_END_ARMED;
        scrFoulVictimQuadrant();
    } else if (victimLyingAfterFall() && !(s.flags & FOUL_LONG_SETTLE) && fallSceneChance()) {
        s.kind = 7;
        scrFoulVictimQuadrant();
        // One of three neighbouring bits: a draw of 0, 1 or 2 gives 0x8, 0x10 or 0x20.
        s.joinBits |= uint16_t(0x8u << sceneDraw(3));
    } else if (s.flags & FOUL_FIRST_REACTION) {
        s.kind = 8;
        s.flags |= FOUL_END_ARMED;
        scrFoulVictimQuadrant();
    } else if (s.flags & FOUL_SECOND_REACTION) {
        s.kind = 9;
        scrFoulVictimQuadrant();
    } else {
        s.kind = 0;
    }
}

void chooseClass2(FoulSceneStateRecord& s, bool penalty) {
    if (penalty) {
        s.kind = 3;
        s.flags |= FOUL_END_ARMED;
        return;
    }
    if (scrFoulVictimInjured()) {
        s.kind = 4;
        s.flags |= FOUL_END_ARMED;
        scrFoulVictimQuadrant();
        return;
    }
    s.kind = 6;
    // Online the two low bits of the shared seed decide, without using up a draw. A d of 1 sets
    // 0x1000, the bit walkUp in the offender's state looks for in kind 6.
    const uint32_t d = netIsActive() ? (NetSharedSeed & 3u) : uint32_t(mtRandom(4));
    s.joinBits |= uint16_t(0x800u << d);
    if (d == 0) s.flags |= FOUL_END_ARMED;
    scrFoulVictimQuadrant();
}

void chooseClass3(FoulSceneStateRecord& s, bool penalty) {
    PersonRecord& o = offender();
    const uint8_t yellows = yellowsOf(o);
    // A penalty gets kind 3 here only while the offender is in the protest motion on his first
    // yellow; otherwise it falls through to the tests below.
    if (penalty && yellows == 1 && o.formationPos && motionOf(o) == kPenaltyProtest) {
        s.kind = 3;
        return;
    }
    if (yellows == 1 && scrFoulVictimInjured()) {
        s.kind = 5;
        const bool standing = netIsActive() ? (NetSharedSeed & 1u) != 0 : mtRandom(2) == 0;
        // scrFoulJoinKind5 reads this bit: set, one team-mate of the victim joins; clear, two do.
        if (standing) s.joinBits |= 0x8000;
        scrFoulVictimQuadrant();
        return;
    }
    if (yellows != 1) {  // the second yellow sends him off
        if (s.flags & FOUL_FIRST_REACTION) {
            s.kind = 8;
            s.joinBits |= 0x100;
            scrFoulVictimQuadrant();
        } else {
            s.kind = 2;
        }
        return;
    }
    if (victimLyingAfterFall() && !penalty && fallSceneChance()) {
        s.kind = 7;
        scrFoulVictimQuadrant();
        const uint32_t d = netIsActive() ? NetSharedSeed % 6u : uint32_t(mtRandom(6));
        // The cap at 3 gives the last bit half the weight: d of 0, 1 and 2 set 0x8, 0x10 and 0x20,
        // while 3, 4 and 5 all set 0x40.
        s.joinBits |= uint16_t(0x8u << (d < 3 ? d : 3));
        return;
    }
    s.kind = 1;
}

// No injury test is needed for the reaction branch, since scrFoulRollReaction sets no bit when
// there is a penalty or an injury. Bit 0x80 marks the red card for scrFoulJoinKind8, which then
// places its players without the quadrant mirror.
void chooseClass4(FoulSceneStateRecord& s, bool penalty) {
    const PersonRecord& o = offender();
    if (penalty && o.motion && o.motion->active && motionOf(o) == kPenaltyProtest) {
        s.kind = 3;
        return;
    }
    if (s.flags & FOUL_FIRST_REACTION) {
        s.kind = 8;
        s.joinBits |= 0x80;
    } else {
        s.kind = 2;
    }
}

}  // namespace

int scrFoulTeamYellows() {
    int n = 0;
    for (int i = 1; i <= 22; i++) n += yellowsOf(mtPersons[i]);
    return n;
}

void scrFoulVictimQuadrant() {
    const PersonRecord& v = victim();
    // The extras use this value as the mirror flag of players they bring in.
    FoulSceneState.quadrant = ((v.pos[0] < 0.0f) != (v.pos[2] < 0.0f)) ? 1 : 0;
}

int scrFoulVictimAwayFromNearLine() { return victim().pos[2] > -8729.0f / 3.0f ? 1 : 0; }

int scrFoulVictimInjured() {
    if (!injuryOccurred()) return 0;
    const PersonRecord& v = victim();
    if (scrScenePersonIndex(taiIncidentA.person) != scrScenePersonIndex(SetPiecePartner)) return 0;
    // Any injury class is enough while nobody in the victim's team is unavailable; once somebody
    // is, only class 2 from the squad record counts.
    if (FoulSceneState.injuryClass != 0 && !teamHasUnavailable(v.team)) return 1;
    const SquadParamRecord* sq = mtPersonSquad(&v);
    return sq && taiGetInjuryClass(sq, 1) == 2 ? 1 : 0;
}

// Outside period 0 the bonuses add up. With a lead of 1, five yellows, a quick victim and no side
// setting that counts, A is 5 + 10 + 10 = 25 and B is 20 + 15 = 35.
void scrFoulReactionChances(int* a, int* b) {
    int A, B;
    const int lead = offenderLead();
    if (mtPeriod != 0) {
        B = 10;
        A = lead > 0 ? 5 : 0;
        if (scrFoulTeamYellows() >= 5) {
            A += 10;
            // Five yellows replace B's starting 10 with 20 instead of adding to it, so this must
            // come before the additions.
            B = 20;
        }
        if (mtCfgSide0TopSet()) {
            A += 5;
            B += 10;
        }
        if (mtCfgGetSideLevel(offender().team & 1) == 0 || mtCfgGetSideLevel(victim().team & 1) == 0) {
            A += 5;
            B += 10;
        }
        if (victimQuickToReact()) {
            if (lead == 1) {
                A += 10;
                B += 15;
            } else if (lead == 2) {
                A += 15;
                B += 20;
            } else if (lead >= 3) {
                A += 20;
                B += 25;
            } else {
                A += 5;
                B += 10;
            }
        }
    } else {
        A = 0;
        B = 5;
        if (victimQuickToReact()) {
            if (lead > 0) A = 5;
            B = 15;
        }
    }
    *a = A;
    *b = B;
}

void scrFoulRollReaction() {
    FoulSceneStateRecord& s = FoulSceneState;
    int A, B;
    scrFoulReactionChances(&A, &B);
    // Seeding from the shared value makes the plain mtRandom draws below come out alike for the
    // peers.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    const bool quiet = scrFoulIsPenalty() || injuryOccurred();
    bool rolled = false;
    switch (s.foulClass) {
    case 1:
        if (quiet) return;
        // The + 1 shifts the draw to 1..100, so an A of 0 can never succeed. The tests against B
        // lack it: a B of 5 passes for 0 to 5, six in a hundred.
        if (mtRandom(100) + 1 <= A) {
            s.flags |= FOUL_FIRST_REACTION;
            return;
        }
        if (mtRandom(100) < 5) s.flags |= FOUL_SECOND_REACTION;
        return;
    // The yellow card must already be counted in the squad record when this runs. The draw is
    // taken only after the other two tests pass.
    case 3: rolled = !quiet && yellowsOf(offender()) == 2 && mtRandom(100) <= B; break;
    case 4:
        // The draw comes first here: it is taken for every red card.
        rolled = mtRandom(100) <= B && scrFoulVictimAwayFromNearLine() && !quiet;
        break;
    default: return;
    }
    if (rolled && !teamHasUnavailable(0) && !teamHasUnavailable(1) && !taiHasHeldRestart())
        s.flags |= FOUL_FIRST_REACTION;
}

void scrFoulChooseKind() {
    FoulSceneStateRecord& s = FoulSceneState;
    if (netIsActive()) {
        // The event byte collects what the foul led to: injury class 1 with foul class 3 gives 0x2
        // | 0x4 = 6.
        uint8_t v = 0;
        const SquadParamRecord* hurt = injuryOccurred() ? mtPersonSquad(&mtPersons[scrScenePersonIndex(taiIncidentA.person)]) : nullptr;
        if (s.injuryClass == 1) v |= 0x2;
        if (s.injuryClass == 2 && hurt && taiGetInjuryClassFull(hurt) == 2) v |= 0x1;
        if (s.foulClass == 3) v |= 0x4;
        if (s.foulClass == 4) v |= 0x8;
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 13, 0, v);
    }
    const bool penalty = scrFoulIsPenalty() != 0;
    switch (s.foulClass) {
    case 1: chooseClass1(s, penalty); break;
    case 2: chooseClass2(s, penalty); break;
    case 3: chooseClass3(s, penalty); break;
    case 4: chooseClass4(s, penalty); break;
    default: s.kind = 0; break;
    }
}
