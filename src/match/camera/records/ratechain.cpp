// The ratings' chain analysis, the walker's fourth stage: once a play chain
// is staged, every player it involved is credited or charged for what the
// chain did (build-up, passes into danger, shots and goals with their
// assists, ball wins, clearances, the defending of the other side), less a
// decay for the minutes it took. The points gather in an adjustment buffer
// and reach the status bytes of the persons on the pitch at the end; the
// comment tags the chain earned gather beside them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/walker.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/reads.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

constexpr int kRing = REC_EVENTS;
constexpr int kKindFollowUp = 49;
constexpr float kMetre = float(MT_UNITS_PER_METRE);
constexpr float kStatusScale = 0.48f;
// A flank: a quarter of the pitch's width or more off the centre line.
constexpr float kFlankZ = 2909.6667f;
// The point five metres out in front of the goal the shots and passes are judged from.
constexpr float kDangerX = 12197.8f;
constexpr float kShotDistanceMax = 10772.0f;    // the shots' distance is capped here
constexpr float kCarryNearX = 5386.0f;          // a carry between these two x ...
constexpr float kCarryFarX = 10772.0f;          // ... is one into the attacking third
constexpr float kAttackPassNearX = 6732.5f;     // half of the half length
constexpr float kAttackPassFarX = 11220.833f;
constexpr float kLongShot = 4488.3335f;
constexpr float kLongRun = 6732.5f;
constexpr float kRunAcross = 5819.3335f;
constexpr float kForwardPassScale = 7.4266616e-5f;
constexpr float kSquarePassScale = 0.029327529f;
constexpr float kKeeperConcedeScale = 0.0092833275f;
constexpr float kDefenceConcedeScale = 0.0027849982f;
constexpr float kNoTimeSpeed = 10000.0f;        // metres a second of a pass with no time between stamps
constexpr int kWalkSteps = 5;

float gAdjust[2][32];
uint8_t gChainTag[2][32];

int wrap(int i) { return ((i % kRing) + kRing) % kRing; }

// The staged range, its events by position 0..count-1; position count is
// the record that closed the chain, which the ring always holds.
struct Chain {
    int from = 0, count = 0;
    const MatchEventRecord* at(int k) const {
        return k < 0 || k > count ? nullptr : &recRing.rec[wrap(from + k)];
    }
};

bool inList(int v, std::initializer_list<int> l) {
    for (int x : l)
        if (x == v) return true;
    return false;
}
int teamOf(const MatchEventRecord& e) { return e.team & 1; }
int slotOf(const MatchEventRecord& e) { return e.slot & 31; }
bool samePlayer(const MatchEventRecord& a, const MatchEventRecord& b) {
    return teamOf(a) == teamOf(b) && slotOf(a) == slotOf(b);
}
void add(int team, int slot, float v) { gAdjust[team & 1][slot & 31] += v; }
void add(const MatchEventRecord& e, float v) { add(teamOf(e), slotOf(e), v); }
void raiseTag(int team, int slot, int c) {
    uint8_t& t = gChainTag[team & 1][slot & 31];
    t = uint8_t(std::max<int>(t, c));
}
void raiseTag(const MatchEventRecord& e, int c) { raiseTag(teamOf(e), slotOf(e), c); }
int storedTag(const MatchEventRecord& e) { return recGetTag(teamOf(e), slotOf(e)); }

bool onPitch(const PersonRecord& p) { return p.motion && p.motion->active; }
// The person a player is on the pitch as, 0 for none.
int personOf(int team, int slot) {
    const int i = recGetSlotPerson(team, slot);
    return i >= 1 && i < REC_PERSONS ? i : 0;
}
// The code of his place in the formation; 255 for a player off the pitch.
int positionCode(int team, int slot) {
    const int i = personOf(team, slot);
    return i ? mtPersons[i].formationPos : 255;
}
int positionCode(const MatchEventRecord& e) { return positionCode(teamOf(e), slotOf(e)); }
// The line-up place 1..11 of a person in his team (1 the keeper).
int lineupPlace(int person) { return (person - 1) % 11 + 1; }

// Metres from a to b, b turned into a's attack direction.
float metresBetween(const MatchEventRecord& a, const MatchEventRecord& b) {
    const float s = teamOf(a) == teamOf(b) ? 1.0f : -1.0f;
    const float dx = a.x - s * b.x, dz = a.z - s * b.z;
    return std::sqrt(dx * dx + dz * dz) / kMetre;
}
float metresFromDanger(float x, float z) {
    const float dx = x - kDangerX;
    return std::sqrt(dx * dx + z * z) / kMetre;
}
// Metres a second from a to b: the stamps are frames.
float speedBetween(const MatchEventRecord& a, const MatchEventRecord& b) {
    const int32_t frames = int32_t(b.stamp - a.stamp);
    if (frames <= 0) return kNoTimeSpeed;
    return metresBetween(a, b) / (float(frames) / float(mtFpsOr60()));
}

// Every person on the pitch whose player has a statistics index.
template <typename F>
void forEachRatedPerson(F f) {
    for (int i = 1; i < REC_PERSONS; ++i) {
        const PersonRecord& p = mtPersons[i];
        if (!onPitch(p) || recStatsIndex(p.team & 1, p.squadSlot) < 0) continue;
        f(i, p.team & 1, int(p.squadSlot));
    }
}

// The minutes' decay, by the match-length setting and the player's place:
// a forward's rating sinks fastest when nothing happens.
constexpr float kLengthDecay[6] = {0.8f, 1.0f, 1.15f, 1.25f, 1.3f, 1.3f};
float decayWeight(int code) {
    if (code == 0) return 0.78779995f;
    if (code <= 7) return 1.6564f;
    if (code <= 28) return 1.7978f;
    if (code <= 35) return 1.8079f;
    return 1.818f;
}

void decay(const Chain& c) {
    const int m = (c.at(c.count - 1)->minute & 127) - (c.at(0)->minute & 127);
    if (m <= 0) return;
    const int k = std::clamp<int>(mtMatchLength, 0, 5);
    const float d = float(m) * kLengthDecay[k] * (float(k) + 1.3f) * 0.25f;
    forEachRatedPerson([d](int i, int team, int slot) { add(team, slot, -d * decayWeight(mtPersons[i].formationPos)); });
}

// The stored tag's own higher code when the chain gives it again.
int repeatTag(const MatchEventRecord& e, int c, int again) { return storedTag(e) == c ? again : c; }

bool teamAhead(const MatchEventRecord& e) {
    return teamOf(e) == 0 ? e.goals0 > e.goals1 : e.goals1 > e.goals0;
}

// A pass (or class 16) e: what its next record made of it; a carry before it
// into the attacking third, on a flank or through the middle, earns a tag.
void passRule(const MatchEventRecord& e, const MatchEventRecord* p, const MatchEventRecord* n) {
    if (!n) {
        add(e, -5.0f);
    } else if (teamOf(*n) != teamOf(e)) {
        add(e, -5.0f);
        add(*n, 5.0f);
    } else if (samePlayer(*n, e)) {
        if (inList(n->kind, {19, 20, 21, 22, 23, 37, 38, 39, 41, 42, 43, 44, 45, 48, 49})) add(e, -3.0f);
        else if (n->kind == 34) add(e, -9.0f);
    } else {
        const float dx = n->x - e.x;
        const float dz = std::fabs(n->z - e.z) / kMetre;
        if (dx <= 0.0f) {
            if (!teamAhead(e)) add(e, -3.0f);
        } else {
            add(e, 9.5f * dx * kForwardPassScale);
            add(*n, 7.3f * dx * kForwardPassScale);
        }
        if (dz < 10.0f) {
            const float v = 4.0f * dz * kSquarePassScale;
            add(e, v);
            add(*n, 3.0f * v);
        }
        if (n->eventClass == 8) add(*n, -3.0f);
    }
    if (!p || p->eventClass != 13 || !samePlayer(*p, e)) return;
    const float s = e.x < 0.0f ? -1.0f : 1.0f;  // both mirrored with e's x
    const float ex = s * e.x, px = s * p->x, z = s * e.z;
    if (ex < kCarryNearX || ex > kCarryFarX || ex <= px) return;
    add(e, 3.0f);
    if (z < -kFlankZ) raiseTag(e, repeatTag(e, 6, 24));
    else if (z >= kFlankZ) raiseTag(e, repeatTag(e, 7, 25));
    else raiseTag(e, repeatTag(e, 8, 26));
}

float winnerFactor(int code) {
    if (code <= 7) return 2.0f;
    if (code <= 16) return 1.7f;
    if (code <= 28) return 1.5f;
    return 1.0f;
}
float loserFactor(int code) {
    if (code == 0) return 2.5f;
    if (code <= 7) return 2.0f;
    if (code <= 9) return 2.2f;
    if (code <= 28) return 2.6f;
    if (code <= 35) return 1.8f;
    return 1.3f;
}

// A ball won (kinds 7 to 11) from the other side's pass beside it.
void turnoverRule(const MatchEventRecord& e, const MatchEventRecord* p, const MatchEventRecord* n) {
    const MatchEventRecord* loser = nullptr;
    if (p && teamOf(*p) != teamOf(e) && recIsPassClass(p)) loser = p;
    else if (n && teamOf(*n) != teamOf(e) && recIsPassClass(n)) loser = n;
    const float f = winnerFactor(positionCode(e));
    const float g = loser ? loserFactor(positionCode(*loser)) : 0.0f;
    auto both = [&](float win, float lose) {
        add(e, win);
        if (loser) add(*loser, -lose);
    };
    if (e.x <= 0.0f) {
        both(5.0f * f, 5.0f * g);
        raiseTag(e, repeatTag(e, 1, 11));
    }
    if (e.z < -kFlankZ) {
        both(3.0f, 3.0f);
        raiseTag(e, repeatTag(e, 4, 16));
    } else if (e.z >= kFlankZ) {
        both(3.0f, 3.0f);
        raiseTag(e, repeatTag(e, 3, 15));
    }
}

// A clearance (kinds 4, 5) that the own side kept: out of the own half and
// off the flanks; keepers and forwards take the points without a tag.
void clearanceRule(const MatchEventRecord& e, const MatchEventRecord* n) {
    if (n && teamOf(*n) != teamOf(e)) return;
    const int code = positionCode(e);
    const bool tagged = code != 0 && code <= 28;
    if (e.x < 0.0f) {
        add(e, storedTag(e) == 2 ? 5.0f : 2.5f);
        if (tagged) raiseTag(e, repeatTag(e, 2, 12));
    }
    if (e.z < -kFlankZ) {
        add(e, 3.0f);
        if (tagged) raiseTag(e, repeatTag(e, 4, 16));
    } else if (e.z >= kFlankZ) {
        add(e, 3.0f);
        if (tagged) raiseTag(e, repeatTag(e, 3, 15));
    }
}

// An offside call: the defending side's back places share the credit, more
// for a defender who plays the trap.
constexpr AbilityField kOffsideTrap = {7, 28, 1};
void offsideRule(const MatchEventRecord& e) {
    const int other = teamOf(e) ^ 1;
    for (int i = 1; i < REC_PERSONS; ++i) {
        const PersonRecord& p = mtPersons[i];
        if (!onPitch(p) || (p.team & 1) != other) continue;
        const int place = lineupPlace(i);
        float v = 0.0f;
        if (place <= 3) {
            const SquadParamRecord* sq = mtSquadRecord(uint32_t(other), p.squadSlot);
            v = sq && mtAbilityBits(sq->ability, kOffsideTrap) ? 11.0f : 8.0f;
        } else if (place <= 5) {
            v = 4.0f;
        } else if (place <= 8) {
            v = 1.0f;
        }
        add(other, p.squadSlot, v);
    }
}

// The share of a goal each defender's line-up place carries.
float concedeShare(int place) {
    if (place <= 2) return 1.0f;
    if (place == 6) return 0.85f;
    if (place <= 8) return 0.65f;
    return 0.3f;
}

float shotDistance(const MatchEventRecord& s) {
    const float dx = MT_HALF_LENGTH - s.x;
    return std::min(kShotDistanceMax, std::sqrt(dx * dx + s.z * s.z));
}

struct ShotLookups {
    int start = -1;      // the move's first event of the shooter's team
    int attackPass = -1; // its latest pass from the attacking half into the last third
    int lastPass = -1;   // the latest pass by a team-mate within three events
};
ShotLookups lookUp(const Chain& c, int k) {
    ShotLookups l;
    const MatchEventRecord& s = *c.at(k);
    for (int j = k - 1; j >= 0; --j) {
        const MatchEventRecord& e = *c.at(j);
        if (e.kind == kKindFollowUp || teamOf(e) != teamOf(s)) break;
        l.start = j;
        if (l.attackPass < 0 && inList(e.eventClass, {1, 2, 14}) && (e.kind == 0 || e.kind == 1) &&
            e.x >= kAttackPassNearX && e.x <= kAttackPassFarX)
            l.attackPass = j;
    }
    for (int j = k - 1; j >= 0 && j >= k - 3; --j) {
        const MatchEventRecord& e = *c.at(j);
        if (teamOf(e) == teamOf(s) && !samePlayer(e, s) && inList(e.eventClass, {1, 2, 14})) {
            l.lastPass = j;
            break;
        }
    }
    return l;
}

// The last pass before a shot, by its speed and where it was received.
void creditLastPass(const Chain& c, int j) {
    const MatchEventRecord& e = *c.at(j);
    const MatchEventRecord* r = c.at(j + 1);
    if (!r || teamOf(*r) != teamOf(e) || r->kind == 23) return;
    const float v = speedBetween(e, *r);
    const float d = metresFromDanger(r->x, r->z);
    float q = d < 20.0f ? 3.0f - 0.1f * d : 1.0f;
    const float length = metresBetween(e, *r);
    const float gain = (r->x - e.x) / kMetre;
    if (length > 20.0f) q *= std::sqrt(length / 20.0f);
    if (gain > 20.0f) q *= std::sqrt(gain / 20.0f);
    add(e, 3.5f * std::sqrt(std::min(50.0f, std::fabs(q * v / 12.0f))));
}

// The move's start and its attacking pass, more when they did it before.
void creditBuildUp(const Chain& c, const ShotLookups& l) {
    if (l.start >= 0) {
        const MatchEventRecord& e = *c.at(l.start);
        const bool again = storedTag(e) == 9;
        add(e, again ? 6.0f : 3.0f);
        raiseTag(e, again ? 23 : 9);
    }
    if (l.attackPass >= 0) {
        const MatchEventRecord& e = *c.at(l.attackPass);
        const bool again = storedTag(e) == 10;
        add(e, again ? 8.0f : 4.0f);
        raiseTag(e, again ? 22 : 10);
    }
}

// A shot that was not the chain's goal: off target it costs the shooter a
// good chance wasted; on target what came of it credits the move, whoever
// stopped it and the keeper who saved it. The walk weight it gives.
float shotNotScored(const Chain& c, int k, const ShotLookups& l) {
    const MatchEventRecord& s = *c.at(k);
    const MatchEventRecord* n = c.at(k + 1);
    if (!recIsOnTargetClass(&s)) {
        const float d = metresFromDanger(s.x, s.z);
        if (d < 25.0f) add(s, -(25.0f - d) * 0.17f);
        if (n && n->kind >= 19 && n->kind <= 22) {
            const float wide = std::fabs(n->z) / kMetre - 3.7148438f;
            if (wide > 0.0f) add(s, -1.4f * std::sqrt(std::min(10.0f, wide)));
            const float far = float(n->detail) - 2.5f;
            if (far > 0.0f) add(s, -1.25f * std::sqrt(std::min(10.0f, far)));
        }
        return 0.6f;
    }
    if (!n) return 0.0f;
    creditBuildUp(c, l);
    const float f = teamOf(*n) == teamOf(s) ? -0.7f : 1.0f;
    float weight = 1.0f;
    float gain = 0.0f;
    switch (n->kind) {
    case 2: case 14: gain = 7.0f; break;
    case 3: case 15: gain = 12.0f; break;
    case 12: case 17: gain = 8.0f; break;
    case 19: case 20: case 21: break;
    case 23: weight = 1.5f; break;
    default:
        if (recIsShotClass(n)) weight = 0.7f;
        else if (n->eventClass == 8 || n->eventClass == 9) gain = 5.0f;
        else if (n->eventClass == 10 || n->eventClass == 11) gain = 10.0f;
        else if (n->eventClass == 12) gain = 9.0f;
        break;
    }
    add(*n, gain * f);
    const int person = personOf(teamOf(*n), slotOf(*n));
    if (teamOf(*n) != teamOf(s) && person) {
        if (mtPersons[person].formationPos == 0) {
            if (s.kind == 29) {
                add(*n, 25.0f);
                raiseTag(*n, 37);
            } else {
                // The closer the shot, the more the save is worth: 28 less
                // its distance in metres, at most 25.
                const float metres = shotDistance(s) / kMetre;
                if (metres * metres < 784.0f) add(*n, std::min(25.0f, 28.0f - metres));
            }
        }
        const float w = speedBetween(s, *n);
        if (w > 0.0f && w < 20.0f) add(s, -(22.0f - w) * 0.5f * (positionCode(s) >= 24 ? 1.5f : 1.0f));
    }
    return weight;
}

// The chain's goal shot: the move, the goal's worth to the result, the
// keeper and the defence who let it in, and the assist. The walk weight.
float shotScored(const Chain& c, int k, const ShotLookups& l) {
    const MatchEventRecord& s = *c.at(k);
    const int team = teamOf(s), other = team ^ 1;
    creditBuildUp(c, l);
    const float dist = shotDistance(s);
    int goalAt = -1;
    for (int j = 0; j <= c.count && goalAt < 0; ++j)
        if (c.at(j)->kind == 33 && c.at(j)->detail != 255) goalAt = j;
    const MatchEventRecord* goal = c.at(goalAt);
    float g = goal ? 1.2f : 1.0f;
    if (k > 0 && teamOf(*c.at(k - 1)) != team) g += 0.3f;
    if (dist >= kLongShot) g += 0.3f;
    int runStart = k;
    while (runStart > 0 && samePlayer(*c.at(runStart - 1), s)) --runStart;
    const MatchEventRecord& r = *c.at(runStart);
    const float gained = s.x - r.x, across = std::fabs(s.z - r.z);
    if (gained >= kLongRun || (gained >= kLongShot && across >= kRunAcross)) g += 0.4f;

    const int effect = recGoalEffect(team, recQuarterOfMinute(s.minute) >= 6 ? 1 : 0);
    const float cl = float(3 - mtCfgGetSideLevel(team));
    float x;
    switch (effect) {
    case 1: x = 1.2f + 0.07f * cl; raiseTag(s, 73); break;
    case 2: x = 1.4f + 0.1f * cl; break;
    case 3: x = 0.6f + 0.03f * cl; break;
    case 4: x = 1.25f + 0.08f * cl; break;
    case 5: case 6:
        x = 1.3f + 0.09f * cl;
        raiseTag(s, 89);
        for (int slot = 0; slot < 32; ++slot)
            if (recGetTag(team, slot) == 73) recSetTag(team, slot, 74);
        break;
    default: x = 0.7f + 0.04f * cl; break;
    }
    if (g >= 1.3f) {
        uint8_t scores[4];
        for (int t = 0; t < 2; ++t) {
            scores[t] = uint8_t(recGetTeamScore(t, 0));
            scores[2 + t] = uint8_t(recGetPeriodScore(t, 2) + recGetPeriodScore(t, 3));
        }
        if (recWinnerOfScores(scores) == 2) raiseTag(s, 75);
        uint8_t& t = gChainTag[team][slotOf(s)];
        if (t == 89) t = 90;
    }
    if (inList(s.eventClass, {3, 18})) raiseTag(s, 63);
    else if (inList(s.eventClass, {4, 19})) raiseTag(s, 65);
    else if (inList(s.eventClass, {5, 20})) raiseTag(s, 67);
    if (s.detail != 255) add(other, s.detail & 31, -x * dist * kKeeperConcedeScale);
    for (int i = 1; i < REC_PERSONS; ++i) {
        const PersonRecord& p = mtPersons[i];
        if ((p.team & 1) != other) continue;
        add(other, p.squadSlot, -(kShotDistanceMax - dist) * x * kDefenceConcedeScale * concedeShare(lineupPlace(i)));
    }
    if (goal) {
        // The assister's pass to the scorer's last touch before the goal.
        const int scorerTeam = teamOf(*goal), assist = goal->detail & 31;
        const MatchEventRecord* touch = nullptr;
        const MatchEventRecord* pass = nullptr;
        for (int i = goalAt - 1; i >= 0 && !pass; --i) {
            const MatchEventRecord& e = *c.at(i);
            if (!touch) {
                if (teamOf(e) == scorerTeam && slotOf(e) == slotOf(*goal) && e.kind != 23) touch = &e;
            } else if (teamOf(e) == scorerTeam && slotOf(e) == assist) {
                pass = &e;
            }
        }
        if (!pass || !recEndsPlayChain(pass)) {
            add(scorerTeam, assist, 15.0f);
            int tag = 40;
            if (pass && touch) {
                const bool intoBox = touch->x > MT_PENALTY_AREA_X && std::fabs(touch->z) < MT_PENALTY_AREA_Z;
                if (pass->eventClass == 2 && intoBox) tag = pass->z >= touch->z ? 44 : 47;
                else if (std::fabs(touch->z - pass->z) <= 0.7f * std::fabs(touch->x - pass->x)) tag = 43;
            }
            raiseTag(scorerTeam, assist, tag);
        }
    }
    return x * g * 4.5f;
}

// From the shot back to the chain's start: each player in the move shares
// the shot's weight, the nearer to the shot the more; the other side's
// players lose by it.
void shotWalk(const Chain& c, int k, float weight) {
    int w = kWalkSteps;
    const MatchEventRecord* prev = nullptr;
    for (int j = k; j >= 0 && w >= 0; --j) {
        const MatchEventRecord& e = *c.at(j);
        if (e.kind == kKindFollowUp) continue;
        float v = float(w) * weight * 1.4f;
        if (j == k) v -= 8.0f;
        if (teamOf(e) != teamOf(*c.at(k))) v *= -1.2f;
        if (prev && samePlayer(*prev, e)) v *= 0.4f;
        else --w;
        add(e, v);
        prev = &e;
    }
}

}  // namespace


void recRateChain(int from, int to) {
    std::memset(gAdjust, 0, sizeof gAdjust);
    std::memset(gChainTag, 0, sizeof gChainTag);
    Chain c;
    c.from = wrap(from);
    c.count = wrap(to - from);
    if (c.count <= 0) return;
    decay(c);
    bool lastShot = true;
    for (int k = c.count - 1; k >= 0; --k) {
        const MatchEventRecord& e = *c.at(k);
        if (e.kind == kKindFollowUp) continue;
        const MatchEventRecord* p = c.at(k - 1);
        const MatchEventRecord* n = c.at(k + 1);
        if (recIsShotClass(&e)) {
            const ShotLookups l = lookUp(c, k);
            if (l.lastPass >= 0) creditLastPass(c, l.lastPass);
            // The latest shot is the chain's goal when the report found one.
            const bool scored = lastShot && recStats.reportFlag;
            shotWalk(c, k, scored ? shotScored(c, k, l) : shotNotScored(c, k, l));
            lastShot = false;
        } else if (e.kind == 34) {
            gChainTag[teamOf(e)][slotOf(e)] = 53;
        } else if (e.kind == 43) {
            offsideRule(e);
        } else {
            if (recIsPassClass(&e) || e.eventClass == 16) passRule(e, p, n);
            if (e.kind >= 7 && e.kind <= 11) turnoverRule(e, p, n);
            if (e.kind == 4 || e.kind == 5) clearanceRule(e, n);
        }
    }
    for (int t = 0; t < 2; ++t)
        for (int slot = 0; slot < 32; ++slot) {
            const int chain = gChainTag[t][slot];
            const int stored = recGetTag(t, slot);
            // A tag the chain gave replaces the stored one, unless that is a
            // stronger comment of its own.
            if (chain != 0 && !(stored >= 20 && stored > chain)) recSetTag(t, slot, uint8_t(chain));
        }
    forEachRatedPerson([](int, int team, int slot) {
        const float v = std::clamp(gAdjust[team][slot] * kStatusScale, -254.0f, 254.0f);
        const int step = int(std::floor(std::fabs(v) + 0.5f));
        recAddStatusByte(team, slot, v < 0.0f ? -step : step);
    });
}

const float (*recGetChainAdjustments())[32] { return gAdjust; }
const uint8_t (*recGetChainTags())[32] { return gChainTag; }
