// The challenge's contact tests: the body of the challenged person and the
// ball against the challenge motion's contact point, the body meeting's
// outcome, and the ball knocked away from its holder.
#include <algorithm>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cmath>
#include <cstdlib>

#include "match/actions/common/bodyball.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/tackle_kit.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/common/joints.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/fall/specialfalls.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/modefiverules.h"
#include "match/core/reception.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/match.h"
#include "match/control/queries/areas.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/bodytouch.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"

using namespace tackle;

namespace {

// The motion's contact point at a frame, optionally moved by one frame of the
// challenger's velocity, and its squared distances to t and to the ball.
struct Contact {
    float x, z;
    uint32_t q, e;
};

// Coordinates are cut to whole units first. The cap keeps a far point far: 70000 units apart would
// wrap to a small number in 32 bits and pass for a contact.
uint32_t sq2(float ax, float az, float bx, float bz) {
    const int64_t dx = int64_t(ax) - int64_t(bx), dz = int64_t(az) - int64_t(bz);
    const int64_t d = dx * dx + dz * dz;  // far points pass 32 bits
    return d > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d);
}

Contact contactAt(const PersonRecord* p, const PersonRecord* t, float frame, bool moved) {
    // The result arrives in the shared BodyPoint, which other bone queries overwrite, so it is
    // copied at once.
    mtMotionContactPointAt(p, int(mtMotionIdOf(p)), frame, p->facing, mirrorOf(p));
    Contact c{BodyPoint[0], BodyPoint[2], 0, 0};
    if (moved) {
        c.x += p->vel[0];
        c.z += p->vel[1];
    }
    c.q = sq2(t->pos[0], t->pos[2], c.x, c.z);
    c.e = sq2(c.x, c.z, mtBall->predX[0], mtBall->predZ[0]);
    return c;
}

uint32_t ballDistSq(const PersonRecord* p) { return sq2(p->pos[0], p->pos[2], mtBall->predX[0], mtBall->predZ[0]); }

// The ball's point 0 set 40 units from C toward where the ball lies now.
void pushOut(const Contact& c) {
    // The 40 units match the square root of the 1600 limit in kinds 0 and 3, so the ball ends on
    // the edge of the contact circle. Sine is subtracted because angles run toward negative z.
    const uint32_t a = mtAngleTo(c.x, c.z, mtBall->pos[0], mtBall->pos[2]);
    const float r = float(a) * 6.2831853f / 65536.0f;
    mtBall->predX[0] = c.x + 40.0f * std::cos(r);
    mtBall->predZ[0] = c.z - 40.0f * std::sin(r);
}

void win(PersonRecord* p, int flag) {
    // With stateWordB at 0 actTackleContact returns at once, so a challenge wins the ball through
    // here once.
    p->stateWordB = 0;
    actTackleWinBall(p->index, targetOf(p), flag);
}

// The body meeting of a kind: 1 when it was resolved (the caller stops).
bool bodyMeeting(PersonRecord* p, const Contact& c, uint32_t limit, int flag) {
    // stateWordD is set when the opponent got away from an earlier meeting, which ends body tests
    // for this challenge. A false result lets the caller go on to the ball.
    if (p->stateWordD != 0 || c.q >= limit) return false;
    return actTackleBodyContact(p->index, targetOf(p), c.q, flag) != 0;
}

void kind0(PersonRecord* p, PersonRecord* t) {
    if (!ballLow(p)) {
        p->touchMode = 3;
        return;
    }
    // At the whole frame the motion's frame plus 0.4 truncates to: the
    // table's own point there, never one blended toward the next frame.
    const Contact c = contactAt(p, t, std::trunc(mtMotionFrameOf(p) + 0.4f), true);
    // Limits are squared: 6400 is 80 units. The body comes before the ball, so a resolved meeting
    // leaves the ball unplayed.
    if (bodyMeeting(p, c, 6400, 0)) return;
    if (c.e < 1600) {
        // A ball within 64 units of the challenger himself is left alone, even though the contact
        // point reaches it.
        if (ballDistSq(p) < 4096) return;
        pushOut(c);
        win(p, 1);
        p->kickDir = p->wantDir;
        return;
    }
    // A near miss, under 128 units with aerialFlag clear, keeps touchMode 0; otherwise it becomes
    // 3. Touching bodies can still knock the opponent down without a meeting.
    p->touchMode = (c.e < 16384 && p->aerialFlag == 0) ? 0 : 3;
    if (!taiIsPersonBusy(t->index) && taiBodyPartsTouch(p->index, t->index, 0)) actKnockDown(p->index, t->index, 0);
}

void kind1(PersonRecord* p, PersonRecord* t) {
    // Here the ball comes first, and winning it does not end the call: the body meeting below can
    // still follow in the same step.
    if ((ballLow(p) && ballDistSq(p) < 4096) || actBallToContactPoint(p->index, 24, p->facing, 0, 0, 255, 0)) {
        actTackleWinBall(p->index, t->index, 1);
        mtCheckBodyDeflection(p->index);
        p->stateWordB = 0;
    }
    if (p->stateWordD == 0) {
        const Contact c = contactAt(p, t, mtMotionFrameOf(p), false);
        if (bodyMeeting(p, c, 16384, 0)) return;
        // A flag already raised, such as the 8 left by an escape just now, is turned into 4.
        if (t->contactFlag) t->contactFlag = 4;
    } else if (t->actionState != ACT_16_KNOCKED_DOWN) {
        const float f = mtMotionFrameOf(p);
        // After an escape the two lean on each other during these frames. Balance 80 against 40
        // shifts the opponent 2 units a call, a gap under 20 shifts nothing, and a weaker
        // challenger shifts him the opposite way.
        if (f >= 7.0f && f <= 29.0f) {
            const int32_t bp = balance(p), bt = balance(t);
            const int32_t k = (bp - bt) / 20;
            const uint32_t away = (uint32_t(t->moveDir) + 32768u) & 0xFFFFu;
            const uint32_t dir = mtAngleApproach(away, p->angleTo[t->index], 16384);
            const float r = float(dir) * 6.2831853f / 65536.0f;
            t->pos[0] += float(k) * std::cos(r);
            t->pos[2] -= float(k) * std::sin(r);
            // The challenger risks falling only while the opponent is at least as near the ball.
            // Better balance makes it rarer: equal men draw from 128, and the stagger below from
            // 320.
            if (ballDistSq(t) <= ballDistSq(p)) {
                if (!mtChance(int16_t(bp - 20)) && mtRandom(128 - bt + bp) == 0) {
                    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 0);
                    return;
                }
                if (BallHolder && p->runSpeed > mtTiredSpeed(p, 5888) && !mtChance(int16_t(bp)) &&
                    mtRandom((160 - bt + bp) * 2) == 0) {
                    actStagger386(p->index);
                    if (p->motion) p->motion->mirror ^= 1u;
                    return;
                }
            }
            // The stronger the challenger, the likelier the opponent falls: the draw is from 32 at
            // equal balance and from 28 with a lead of 40. His skill must then beat the opponent's
            // aerialSkill by more than 20 to have a chance.
            if (!taiIsPersonLocked(t->index) && mtRandom(32 - (bp - bt) / 10) == 0 &&
                mtChance(int16_t(int32_t(p->aiSkill) - int32_t(t->aerialSkill) - 20))) {
                start(t, 923, 4.0f);
                t->motionSpeed = t->runSpeed;
                blend(t, 4);
                actNoteStriker(t->index, p->index);
                actFallSide(p->index);
                mtSetActionState(t, ACT_16_KNOCKED_DOWN, 51);
            }
        }
    }
    actBoneWorldPos(p->index, mirrorOf(p) ? 15 : 14);
}

void kind2(PersonRecord* p, PersonRecord* t) {
    // His own fresh touch must not count as a new contact.
    if (p->index == mtLastToucher() && BallTouchTimer <= float(T(16))) return;
    const Contact c = contactAt(p, t, mtMotionFrameOf(p), true);
    if (bodyMeeting(p, c, 4096, 0)) return;
    const int w = actBallToContactPoint(p->index, 24, 0, 0, 0, 254, 0);
    // A high ball, or one 16 units or more from the contact point, needs the swept test w to
    // succeed. A closer low ball counts anyway, and is pushed out first if w failed.
    if (!ballLow(p) || c.e >= 256) {
        if (!w) return;
    } else if (!w) {
        pushOut(c);
    }
    win(p, 1);
    mtCheckBodyDeflection(p->index);
    p->touchMode = 3;
}

void kind3(PersonRecord* p, PersonRecord* t) {
    const Contact c = contactAt(p, t, mtMotionFrameOf(p), true);
    // Flag 1 makes a meeting within 64 units a contact without a draw, unless the opponent is busy
    // or the rules of mode 5 forbid it.
    if (bodyMeeting(p, c, 4096, 1)) return;
    if (ballLow(p) && c.e < 1600) {
        const uint32_t a = add(mtAngleTo(c.x, c.z, mtBall->predX[0], mtBall->predZ[0]), mtRandomSpread(4096));
        const uint32_t side = add(p->facing, -mirrorSign(p) * 16384);
        // ContactDir must be set before win, because flag 0 sends the ball along it. It joins the
        // side of the challenging leg with the slightly scattered direction from contact point to
        // ball.
        ContactDir = uint16_t(mtAngleApproach(side, a, 6144));
        win(p, 0);
        return;
    }
    if (actBallToContactPoint(p->index, 24, 0, 0, 0, 255, 0)) {
        win(p, 0);
        mtCheckBodyDeflection(p->index);
    }
    // Late in this motion the holder himself can be tripped, whoever the target is. The bone query
    // overwrites BodyPoint, but c still has the challenger's contact point; within 48 units, and
    // with the holder facing much that way, he goes down in state 16 or 20 at even odds.
    if (mtMotionIdOf(p) == 753 && mtMotionFrameOf(p) >= 12.0f && BallHolder) {
        PersonRecord* h = mtPerson(BallHolder);
        actBoneWorldPos(h->index, mirrorOf(p) ? 12 : 13);
        const float px = BodyPoint[0], pz = BodyPoint[2];
        if (mtAngleDiffAbs(h->facing, mtAngleTo(px, pz, c.x, c.z)) <= 48 && sq2(px, pz, c.x, c.z) <= 2304) {
            actNoteStriker(h->index, p->index);
            mtSetActionState(h, mtRandom(100) < 50 ? 16 : 20, 0);
        }
    }
}

void kind4(PersonRecord* p, PersonRecord* t) {
    const int ev = eventFrame(mtMotionIdOf(p));
    // The test runs within three frames either side of the motion's event frame.
    if (std::fabs(mtMotionFrameOf(p) - float(ev)) > 3.0f) return;
    if (!ballLow(p)) {
        p->touchMode = 3;
        return;
    }
    const Contact c = contactAt(p, t, mtMotionFrameOf(p), true);
    if (bodyMeeting(p, c, 16384, 0)) return;
    if (c.e >= 2304) return;
    // Cleared before the dodge, so the challenge is spent whether or not the ball is won. A dodge
    // needs motion 111 and a chance from the skill gap, 20 for 70 against 50, and uses up the
    // opponent's aerialSkill.
    p->stateWordB = 0;
    if (t->aerialSkill != 0 && mtChance(int16_t(int32_t(t->aerialSkill) - int32_t(p->aiSkill))) && mtMotionIdOf(t) == 111) {
        t->aerialSkill = 0;
        return;
    }
    actTackleWinBall(p->index, t->index, 1);
}

void kind6(PersonRecord* p, PersonRecord* t) {
    const Contact c = contactAt(p, t, mtMotionFrameOf(p), true);
    if (bodyMeeting(p, c, 4096, 0)) return;
    // The ball can be won at frame 10 alone, within 64 units.
    if (p->motion && sysMotionIsAtFrame(p->motion, 10.0f) && ballLow(p) && c.e < 4096) {
        win(p, 1);
        p->touchMode = 3;
    }
}

}  // namespace

void actTackleContact(int person, int kind) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A ball up in the air is no challenge's to meet.
    if (p->stateWordB == 0 || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHighFlag) return;
    PersonRecord* t = target(p);
    switch (kind) {
        case 0: kind0(p, t); break;
        case 1: kind1(p, t); break;
        case 2: kind2(p, t); break;
        case 3: kind3(p, t); break;
        case 4: kind4(p, t); break;
        case 6: kind6(p, t); break;
        default: break;  // kind 5 tests nothing
    }
}

int actTackleBodyContact(int challenger, int opponent, uint32_t q, int flag) {
    PersonRecord* p = mtPerson(uint32_t(challenger));
    PersonRecord* o = mtPerson(uint32_t(opponent));
    // Returning here leaves stateWordD alone, so the meeting can be tried again on a later step.
    if (taiIsPersonBusy(o->index) || mtBall->touchKind == 4) return 0;
    const float sideX = (p->side ? -1.0f : 1.0f) * mtBall->pos[0];
    const bool ownZone = sideX < -8473.0f && std::fabs(mtBall->pos[2]) < 5416.0f;
    // A standing opponent, or a ball deep in front of the challenger's own goal, makes a contact
    // by chance much rarer. Within 48 units of an opponent running faster than 2048 it is certain.
    const int16_t k = (o->runSpeed == 0 || ownZone) ? 1 : 18;
    bool contact = mtChance(k) || flag || (q <= 2304 && o->runSpeed > 2048);
    // Comes last so that it overrides even a forced contact.
    if (contact && mtGameModeWord == 5 && !mtMode5FoulAllowed()) contact = false;
    if (!contact) {
        // The opponent got away: later body tests are shut off and the caller goes on to the ball.
        o->contactFlag = 8;
        p->stateWordD = 1;
        return 0;
    }
    bool fell = false;
    if (mtRandom(10) == 0 && !plPosInPenaltyArea(p->index, uint8_t(p->side ^ 1))) {
        // Setting the state puts the step at 0, so the fall's own step has to be written
        // afterwards. If the draws below start no fall motion, fell stays false and actBodyContact
        // still picks the reaction.
        mtSetActionState(o, ACT_16_KNOCKED_DOWN, 0);
        if (mtAngleDiffAbs(o->facing, o->moveDir) < 32) {
            if (mtRandom(3) == 0) {
                start(o, 923, 2.0f);
                blend(o, 4);
                o->motionSpeed = o->runSpeed;
                o->actionStep = 51;
                fell = true;
            }
        } else if (mtRandom(2) != 0) {
            start(o, 923, 0.0f);
            blend(o, 4);
            o->actionStep = 16;
            fell = true;
        }
    }
    if (!fell) actBodyContact(p->index, o->index, 0);
    taiJudgeFoul(p->index, o->index, 0, 1);
    // The motion number is read before start replaces it. After the foul is judged, a challenger
    // in one of these two motions goes into the offender's state, with the mirror flipped for 765
    // alone.
    const uint32_t m = mtMotionIdOf(p);
    if (m == 757 || m == 765) {
        if (m == 765 && p->motion) p->motion->mirror ^= 1u;
        start(p, mtRandom(2) == 0 ? 1106 : 1122, 6.0f);
        blend(p, 6);
        mtSetActionState(p, ACT_50_FOUL_OFFENDER, 0);
    }
    return 1;
}

int actIsDribbleStep(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // The step numbers below count in the first-touch state only; the same number in another state
    // answers 0.
    if (p->actionState != ACT_2_FIRST_TOUCH) return 0;
    static constexpr uint16_t kSteps[] = {8, 16, 24, 25, 40, 41, 44, 48, 49, 52, 57, 112, 116, 136, 152};
    for (uint16_t s : kSteps)
        if (p->actionStep == s) return 1;
    return 0;
}
