#include "match/actions/basic/geometry.h"
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/ballcontact.h"
#include "match/ai/services.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

uint8_t SideBallOrder[2][11];

namespace {

constexpr float kGoalLineX = 13465.0f;     // centre of a goal line
constexpr uint8_t kRequestFrames = 160;    // an unanswered call ends after this
constexpr uint32_t kCallBit = 0x200;       // the kick command's call for the ball
constexpr uint32_t kDirectionsOnly = PAD_MODIFIER;

// A person byte: 255 reads as person 1, anything else modulo 23.
int personIndex(uint32_t n) { return n == 255 ? 1 : int(n % 23); }

uint32_t clampSq(int64_t v) { return v > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(v); }

// Squared distance with each coordinate difference cut to whole units.
uint32_t wholeDistSq(float x0, float z0, float x1, float z1) {
    return clampSq(mtDistSqInt(x1, z1, x0, z0));  // far points pass 32 bits
}

// Nearest first; equal keys keep their list order (what ten bubble passes
// with a strict compare give). A 255 ends the list. Each entry's key carries
// its list place below the distance, so no two are equal and an entry's rank
// is the count of smaller keys: no data-dependent branch in the hot loop.
template <typename Key>
void sortNearestFirst(uint8_t* list, Key key) {
    uint64_t k[11];
    int n = 0;
    for (; n < 11 && list[n] != 255; n++) k[n] = uint64_t(key(personIndex(list[n]))) << 4 | uint64_t(n);
    uint8_t out[11];
    for (int i = 0; i < n; i++) {
        int rank = 0;
        for (int j = 0; j < n; j++) rank += k[j] < k[i];
        out[rank] = list[i];
    }
    std::copy(out, out + n, list);
}

bool onPitch(int q) { return mtPersonIsAvailable(&mtPersons[q]) != 0; }

bool recordActive(const PadControlRecord& r) { return r.padSlot < PAD_SLOT_COMPUTER; }

bool isActivePerson(int person) {
    const uint8_t* pair = taiSideActivePair[mtPersons[person].side & 1];
    return pair[0] == person || pair[1] == person;
}

}  // namespace

float mtDistSqF(float x0, float z0, float x1, float z1) {
    const float dx = x0 - x1, dz = z0 - z1;
    return dx * dx + dz * dz;
}

void plRefreshPersonGeometry(int person, int force) {
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord* p = &mtPersons[person];
    const BallRecord& ball = *mtBall;
    // The ball's present point: index 0 of the prediction is the ball itself.
    p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], ball.pos[0], ball.pos[2]));
    p->distSqToBall = wholeDistSq(p->pos[0], p->pos[2], ball.pos[0], ball.pos[2]);
    p->ballDist = uint32_t(std::sqrt(double(p->distSqToBall)));
    if (!force && (mtFrameCounter & 1u) != (uint32_t(person) & 1u) && !isActivePerson(person)) return;

    const float own = p->side ? kGoalLineX : -kGoalLineX;  // side 0 defends -x
    p->ownGoalDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], own, 0.0f));
    p->ownGoalDist2 = wholeDistSq(p->pos[0], p->pos[2], own, 0.0f);
    p->oppGoalDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], -own, 0.0f));
    p->oppGoalDist2 = wholeDistSq(p->pos[0], p->pos[2], -own, 0.0f);

    // Every person's angle and distance are kept (those off the pitch too:
    // callers that look a person up by index never read a stale entry).
    for (int q = 0; q < MT_PERSONS; q++) {
        const PersonRecord& o = mtPersons[q];
        p->angleTo[q] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o.pos[0], o.pos[2]));
        p->distTo[q] = wholeDistSq(p->pos[0], p->pos[2], o.pos[0], o.pos[2]);
    }
    for (int side = 0; side < 2; side++) {
        uint8_t* list = p->nearest[side];
        int n = 0;
        for (int q = 1 + 11 * side; q <= 11 + 11 * side; q++)
            if (q != person && onPitch(q)) list[n++] = uint8_t(q);
        std::fill(list + n, list + 11, uint8_t(255));
        sortNearestFirst(list, [p](int q) { return p->distTo[q]; });
    }
}

void plSortSidesByBallDist() {
    for (int side = 0; side < 2; side++) {
        uint8_t* list = SideBallOrder[side];
        int n = 0;
        for (int q = 1 + 11 * side; q <= 11 + 11 * side; q++)
            if (onPitch(q)) list[n++] = uint8_t(q);
        std::fill(list + n, list + 11, uint8_t(255));
        sortNearestFirst(list, [](int q) { return mtPersons[q].distSqToBall; });
    }
}

int plCountRequestFrames(int person) {
    if (person < 1 || person > 22) return 0;
    PersonRecord* p = &mtPersons[person];
    uint8_t steered[PAD_CONTROL_RECORDS];
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
        steered[k] = recordActive(PadControlRecords[k]) ? PadControlRecords[k].person : uint8_t(255);
    const uint16_t kind = mtBall->touchKind;
    const bool passPlayed = kind == 1 || kind == 2 || kind == 3 || kind == 8;
    const PersonRecord* toucher = mtPerson(LastToucherHistory[0]);
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        const PadControlRecord& r = PadControlRecords[k];
        if (!recordActive(r)) continue;
        const bool eligible = person != BallHolder && person != BallOwner &&
                              SideOutOfPossession[p->team & 1] == 0 &&
                              taiSideActivePair[p->side & 1][0] != person && r.person == person &&
                              mtPersonIsAvailable(p) && p->actionState != ACT_255_INACTIVE &&
                              !(passPlayed && (personIndex(toucher->passTarget) == person));
        if (eligible) {
            if (p->requestFrames == 0) p->requestTimer = kRequestFrames;
            if (p->requestTimer) p->requestTimer--;
            if (p->requestTimer == 0) {
                p->requestFrames = 0;
                p->requestTimer = 0;
            } else if ((p->kickRequest & kCallBit) && !(MatchInputBlock[r.padSlot].held & kDirectionsOnly)) {
                p->requestFrames++;
                return 1;
            }
        } else {
            bool named = false;
            for (int j = 0; j < PAD_CONTROL_RECORDS; j++)
                if (j != k && steered[j] == person) named = true;
            if (!named) p->requestFrames = p->requestTimer = 0;
        }
    }
    return 0;
}

void plUpdateRequestMarkers() {
    bool noted[MT_PERSONS] = {};
    bool any = false;
    for (const PadControlRecord& r : PadControlRecords) {
        if (!recordActive(r)) continue;
        any = true;
        for (int q = 1; q <= 22; q++) {
            PersonRecord& o = mtPersons[q];
            if (r.person == q) {
                const uint32_t f = o.requestFrames;
                o.requestLevel = f == 0 ? 0 : f <= 5 ? 1 : f <= 10 ? 2 : 3;
                noted[q] = true;
            } else if (!noted[q]) {
                o.requestLevel = 0;  // an earlier record's person keeps his level
            }
        }
    }
    if (!any)
        for (int q = 0; q < MT_PERSONS; q++) {
            mtPersons[q].requestFrames = 0;
            mtPersons[q].requestTimer = mtPersons[q].requestLevel = 0;
        }
    for (int caller = 1; caller <= 11; caller++) {
        if (mtPersons[caller].requestLevel) continue;
        for (int q = 1; q <= 11; q++)
            for (int s = 0; s < 2; s++) {
                uint8_t* slot = &mtPersons[q].requestSlots[3 * s];
                if (slot[1] == caller) slot[0] = slot[1] = slot[2] = 0;
            }
    }
}

uint8_t plRequestLevelOfPad(uint32_t padSlot) {
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot != padSlot) continue;
        if (!recordActive(r)) return 0;
        // The record's person byte may be 255 (none yet): read as person 1.
        return mtPersons[personIndex(r.person)].requestLevel;
    }
    return 0;
}

int plUpdateCurrentRating(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t ability = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_H0)) : 0;
    p->currentRating = uint8_t(std::min<int32_t>(99, ability * aiConditionLevel(p) / 9));
    return p->currentRating;
}

void plUpdateAllRatings() {
    for (int i = 1; i <= 22; i++) plUpdateCurrentRating(i);
}
