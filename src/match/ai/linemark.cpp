/*
 * Moves one defender's shape point onto the holding line and toward an attacker in his share of
 * the pitch width. A call collects the threatening attackers and the side's line members, sorts
 * both from the same touch line and cuts the width into one band for each member. The person's own
 * band yields his attacker, whose index is kept in his plan word for the next call. The point
 * enters and leaves through aiPointX and aiPointZ, so these must hold the unadjusted shape point
 * before the call.
 */
#include "match/ai/linemark.h"

#include <cmath>
#include <cstdlib>

#include "match/ai/behaviour.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/formplace.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/teamai.h"

LineBand LineBandTable[LINE_BANDS];

namespace {

constexpr int kMaxThreats = 10;
constexpr int32_t kTouchZ = 8729;    // the width the line covers, either side
constexpr int32_t kMinWindow = 2344; // the z window spans at least this far each side
constexpr int16_t kEmptyZ = 32767;

// The modulo wraps an index beyond the person table back into it.
PersonRecord& P(int i) { return *mtPerson(uint32_t(i) % MT_PERSONS); }
int32_t whole(float v) { return int32_t(v); }
int firstOf(int side) { return side ? 12 : 1; }
bool outfieldActive(const PersonRecord& q) { return q.index != firstOf(q.side & 1) && mtPersonIsActive(&q); }

// Stable order by distance from the reference touch line (ties keep the
// earlier entry).
void orderFrom(uint8_t* list, int n, int32_t ref) {
    for (int i = 1; i < n; i++) {
        const uint8_t v = list[i];
        const int32_t d = std::abs(whole(P(v).pos[2]) - ref);
        int j = i;
        while (j > 0 && std::abs(whole(P(list[j - 1]).pos[2]) - ref) > d) {
            list[j] = list[j - 1];
            j--;
        }
        list[j] = v;
    }
}

}  // namespace

void aiLineMarkAdjust(int person) {
    PersonRecord& p = P(person);
    const int side = p.side & 1, opp = side ^ 1;
    const float s = side ? -1.0f : 1.0f;
    const int duty = plGetFieldZone(p.index);
    const int oppFirst = taiSideActivePair[opp][0];
    const float ballX = mtBall->pos[0], absBallX = std::fabs(ballX);

    for (LineBand& b : LineBandTable) b = LineBand{0, kEmptyZ, kEmptyZ};
    // Only the ball's distance past 9241 counts, and it widens the depth margin below: at 12241, e
    // is 3000 and the margin becomes 1280 + 2000 = 3280.
    const int32_t e = absBallX > 9241.0f ? whole(absBallX - 9241.0f) : 0;

    // The attackers threatening the line: near the opponents' front man and
    // inside a width that narrows as the ball nears a goal line.
    uint8_t threats[kMaxThreats];
    int nThreats = 0;
    const float front = s * TeamLines[opp].foreLine;
    // The width limit falls from 8729 with the ball on the halfway line to 2585 with it at 13465.
    const float zLimit = float(kTouchZ) - 6144.0f * absBallX / 13465.0f;
    for (int i = firstOf(opp); i < firstOf(opp) + 11 && nThreats < kMaxThreats; i++) {
        const PersonRecord& q = P(i);
        if (!outfieldActive(q) || i == oppFirst) continue;
        const float v = s * q.pos[0];
        // An attacker between the ball and this side's goal gets the larger margin of 2560; one
        // level with the ball or farther out gets the smaller, e-dependent one.
        const int32_t m = s * ballX <= v ? 1280 + 2 * e / 3 : 2560;
        if (v - float(m) <= front && std::fabs(q.pos[2]) <= zLimit && q.aiThreatMask == 0) threats[nThreats++] = uint8_t(i);
    }

    // The line: the side's players in this behaviour, in person order.
    uint8_t members[LINE_BANDS];
    int nMembers = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11 && nMembers < LINE_BANDS; i++) {
        const PersonRecord& q = P(i);
        if (outfieldActive(q) && q.behaviour == BEH_43_LINE_HOLD) members[nMembers++] = uint8_t(i);
    }
    // The opponents' first active man, skipped above, joins the threats only in zone 5 and only
    // when a line member is left over for him.
    if (duty == 5 && nThreats < nMembers && nThreats < kMaxThreats && oppFirst >= 1 && oppFirst <= 22)
        threats[nThreats++] = uint8_t(oppFirst);

    // The extremes start reversed so that the first threat sets both. With no threats the widening
    // below still leaves a valid window from -2344 to 2344.
    int32_t zMax = -kTouchZ, zMin = kTouchZ;
    for (int i = 0; i < nThreats; i++) {
        const int32_t z = whole(P(threats[i]).pos[2]);
        if (z > zMax) zMax = z;
        if (z < zMin) zMin = z;
    }
    // Bands run from the touch line on the ball focus's side across.
    const int32_t ref = sideFocus[side][1] >= 0.0f ? kTouchZ : -kTouchZ;
    orderFrom(threats, nThreats, ref);
    // Both lists must be sorted before the bands are cut, as borders are midpoints between
    // neighbours in the list.
    orderFrom(members, nMembers, ref);
    if (zMax < kMinWindow) zMax = kMinWindow;
    if (zMin > -kMinWindow) zMin = -kMinWindow;

    float x = mtLerp100(aiPointX, float(SideHoldLineX[side]), 100.0f);
    if (ShapeAlertFlag) x -= 768.0f * s;
    float z = aiPointZ;

    int own = -1;
    for (int i = 0; i < nMembers; i++) {
        LineBand& b = LineBandTable[i];
        b.person = members[i];
        // Members at z 6000, 2000 and -3000 with ref 8729 get borders at 8729, 4000, -500 and
        // -8729. With a positive ref zLow is the larger number, so readers must take the minimum
        // and maximum.
        b.zLow = int16_t(i == 0 ? ref : LineBandTable[i - 1].zHigh);
        b.zHigh = int16_t(i + 1 == nMembers ? -ref
                                            : (whole(P(members[i]).pos[2]) + whole(P(members[i + 1]).pos[2])) / 2);
        if (members[i] == p.index) own = i;
    }

    int cand = 0;
    if (own >= 0) {
        const int32_t lo = std::min(LineBandTable[own].zLow, LineBandTable[own].zHigh);
        const int32_t hi = std::max(LineBandTable[own].zLow, LineBandTable[own].zHigh);
        // The first threat from the reference touch line wins. The bounds are strict, so an
        // attacker exactly on a border belongs to neither band.
        for (int i = 0; i < nThreats && !cand; i++) {
            const float tz = P(threats[i]).pos[2];
            if (tz > float(lo) && tz < float(hi)) cand = threats[i];
        }
    }

    if (plFocusInOwnHalf(p.index)) {
        // Toward two thirds of the focus's z, harder the wider the point.
        const float a = z, b = sideFocus[side][1] * 2.0f / 3.0f;
        // The weight is a percentage: z 4096 gives 16, while z 7168 with a target of 3072 gives
        // 10240 / 512 + 20 = 40.
        const float w = std::fabs(a) < 6169.0f ? std::fabs(a) / 256.0f : (std::fabs(a) + std::fabs(b)) / 512.0f + 20.0f;
        z = mtLerp100(a, b, w);
        if (z > float(zMax)) z = float(zMax);
        if (z < float(zMin)) z = float(zMin);
    }

    bool marking = true;
    if (!cand) {
        // An empty band keeps the old mark only while nobody holds the ball and that mark is the
        // opponents' first active man. Otherwise the mark is cleared and the point moves 256
        // upfield.
        if (BallHolder != 0 || p.plan != oppFirst || p.plan == 0) {
            x += 256.0f * s;
            p.plan = 0;
            marking = false;
        } else {
            cand = p.plan;
        }
    }
    if (marking) {
        p.plan = uint16_t(cand);
        const PersonRecord& c = P(cand);
        const float cz = c.pos[2], cx = c.pos[0];
        int32_t w = 40;
        // In the defender's half the point is first brought within 2048 of the attacker, and the
        // pull grows toward goal: at 5120 from halfway it is 20 + 40 = 60.
        if (s * cx <= 0.0f) {
            if (std::fabs(z - cz) > 2048.0f) z = z > cz ? cz + 2048.0f : cz - 2048.0f;
            w = whole(std::fabs(cx)) / 256 + 40;
        }
        z = mtLerp100(z, (cz + c.targetZ) / 2.0f, float(w));
        if (plInDefendedPenaltyArea(p.index) && plInAttackedPenaltyArea(c.index)) {
            z = mtLerp10(z, cz, 5);
            // In the area the point sits on the goal side of the attacker by the present gap plus
            // 256, at most 768. A gap of 300 gives 556.
            const float r = std::min(std::fabs(p.pos[0] - cx) + 256.0f, 768.0f);
            const float aim = s * cx <= s * c.targetX ? cx : (cx + c.targetX) / 2.0f;
            x = mtLerp10(x, aim - r * s, 5);
        }
    }

    // Keep clear of the members placed before this one.
    const float g = duty == 3 ? 1536.0f : (duty == 4 || duty == 5) ? 1024.0f : 2048.0f;
    // Spacing looks only at members earlier in the order, so neighbours do not push each other
    // back and forth. With g 2048, a point nearer than that is set 1792 away.
    for (int i = 0; i < own; i++) {
        const float mz = P(LineBandTable[i].person).pos[2];
        if (std::fabs(mz - z) < g) z = z >= mz ? mz + (g - 256.0f) : mz - (g - 256.0f);
    }
    // The line does not pass the halfway line, whatever was added above.
    if (s * x > 0.0f) x = 0.0f;
    aiPointX = x;
    aiPointZ = z;
}
