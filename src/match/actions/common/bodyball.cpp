// The ball off the body: the 24 body points of the skeleton are measured
// against the ball's path of this frame, the nearest within its reach takes
// the ball to its rim and plays it on by the point, the ball's speed and
// height, the wanted direction and the person's run.
#include "match/actions/common/bodyball.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/goalpoint.h"

using namespace falls;

uint8_t ContactJoint = 255;

namespace {

constexpr int kRows = 24;
constexpr int kNoRow = -1;
// A row is a joint (with a fixed offset in the joint's frame, x 160) or the
// midpoint of two earlier rows.
struct BodyRow {
    // Read just for rows measured directly. A midpoint row reports the joint of its midA row
    // instead, so row 5, listed with joint 12, counts as joint 4 through row 2.
    int8_t joint;
    // Both must name rows earlier in the table, because bodyPoints fills the points in one
    // ascending pass and averages what it has already stored.
    int8_t midA, midB;   // kNoRow unless a midpoint
    float offset[3];
    bool hasOffset;
    int16_t radius;
};
constexpr BodyRow kBody[kRows] = {
    {0, -1, -1, {0, 0, 0}, false, 64},     {2, -1, -1, {0, 0, 0}, false, 64},
    {4, -1, -1, {0, 0, 0}, false, 48},     {4, 2, 1, {0, 0, 0}, false, 68},
    {12, -1, -1, {0, 0, 0}, false, 56},    {12, 2, 4, {0, 0, 0}, false, 56},
    {3, -1, -1, {0, 0, 0}, false, 64},     {5, -1, -1, {0, 0, 0}, false, 48},
    {5, 7, 6, {0, 0, 0}, false, 68},       {13, -1, -1, {0, 0, 0}, false, 56},
    {13, 7, 9, {0, 0, 0}, false, 56},      {6, -1, -1, {0, 0, 0}, false, 68},
    {16, -1, -1, {0, -0.3f, 0}, true, 58}, {10, -1, -1, {0, 0, 0}, false, 56},
    {15, -1, -1, {0, 0, 0}, false, 48},    {15, 14, 13, {0, 0, 0}, false, 48},
    {18, -1, -1, {0.3f, 0, 0}, true, 50},  {18, 14, 16, {0, 0, 0}, false, 56},
    {9, -1, -1, {0, 0, 0}, false, 56},     {14, -1, -1, {0, 0, 0}, false, 48},
    {14, 19, 18, {0, 0, 0}, false, 48},    {17, -1, -1, {0.3f, 0, 0}, true, 50},
    {17, 19, 21, {0, 0, 0}, false, 56},    {11, -1, -1, {0, 0, 0}, false, 48},
};

// The joint byte of a midpoint row is the first named row's joint.
uint8_t rowJoint(int row) {
    const BodyRow& r = kBody[row];
    return uint8_t(r.midA == kNoRow ? r.joint : kBody[r.midA].joint);
}

// Kind 18 leaves a single row: 9 for a mirrored person, whose rows 1 to 5 are barred, and 4
// otherwise, with rows 6 to 10 barred. A kind without a case, such as 24, may use the whole table.
bool rowAllowed(const PersonRecord* p, int kind, int row) {
    auto among = [row](std::initializer_list<int> rows) {
        for (int r : rows)
            if (r == row) return true;
        return false;
    };
    switch (kind) {
    case 18:
        if (row != 4 && row != 9) return false;
        return mirrorOf(p) ? !(row >= 1 && row <= 5) : !(row >= 6 && row <= 10);
    case 19:
        return !among({2, 7, 16, 17, 21, 22});
    case 20:
    case 22:
        return !among({16, 17, 21, 22});
    case 21:
        return !among({4, 9});
    case 23:
        return !among({12, 16, 21});
    default:
        return true;
    }
}

// Clamps a step count to the stored path: with 10 points, 12 becomes 9. An empty path makes last
// -1 and still gives index 0.
int predAt(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}

// World position with y negative upward, so a smaller y is higher.
struct Point {
    float x, y, z;
};

// The body points in the pose of this frame, a step ahead unless present.
// A joint the display cannot give (no posed object, no such joint) leaves
// its row out rather than reading a stale point; false when no row is left.
bool bodyPoints(const PersonRecord* p, int presentOnly, Point out[kRows], bool have[kRows]) {
    const float vx = presentOnly ? 0.0f : p->vel[0], vz = presentOnly ? 0.0f : p->vel[1];
    // The joint reads go through the shared body point: the caller's point
    // (a tackle's contact point, say) is put back after them.
    const float keep[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    bool any = false;
    for (int i = 0; i < kRows; i++) {
        const BodyRow& r = kBody[i];
        if (r.midA != kNoRow) {
            // A midpoint exists only if both ends do. The ends already carry the velocity step, so
            // it is not added again here.
            have[i] = have[r.midA] && have[r.midB];
            const Point& a = out[r.midA];
            const Point& b = out[r.midB];
            out[i] = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
            continue;
        }
        // NAN marks the shared point as unwritten before the read. If the read leaves it alone,
        // the row is recorded as missing instead of inheriting the previous joint's position.
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = NAN;
        if (r.hasOffset)
            actJointLocalPointWorldPos(p->index, r.joint, r.offset);
        else
            actBoneWorldPos(p->index, r.joint);
        have[i] = !std::isnan(BodyPoint[0]);
        any = any || have[i];
        out[i] = {BodyPoint[0] + vx, BodyPoint[1], BodyPoint[2] + vz};
    }
    BodyPoint[0] = keep[0];
    BodyPoint[1] = keep[1];
    BodyPoint[2] = keep[2];
    return any;
}

// The ground differences are cut to whole units before squaring, the height is not: dx 3.9 and dz
// 4.2 at equal height give exactly 5. Rows without a point must be skipped by the caller, as a NAN
// cannot be converted to an integer.
float distTo(const Point& pt, const Point& s) {
    const int64_t dx = int64_t(s.x - pt.x), dz = int64_t(s.z - pt.z);
    const double dy = double(s.y) - double(pt.y);
    return float(std::sqrt(double(dx * dx + dz * dz) + dy * dy));
}

// Used as a divisor for the speed limits below, so a step of zero or less is replaced by 1.
float frameStep() {
    const float s = sysMotionBaseStep();
    return s > 0.0f ? s : 1.0f;
}
// Directions are 16-bit with 65536 to the full turn, and the mask wraps both ways: 1000 less 4096
// becomes 62440.
uint32_t plus(uint32_t a, int32_t d) { return (a + uint32_t(d)) & 0xFFFFu; }
// The ball's direction turned a sixteenth of a turn to r's side.
uint32_t sideOf(uint32_t bd, uint32_t r) { return plus(bd, mtAngleAhead(r, bd) ? 4096 : -4096); }

// The reverse of the ball turned toward r's side by up to about 104/256.
uint32_t ruleReverse(uint32_t r) {
    const uint32_t bd = mtBall->dir;
    // The distance of r from the straight rebound, capped at 52, sets the size of the turn: 20
    // gives a step of 30 to 40, the cap 78 to 104, and a square hit 0. These are 256ths of a turn,
    // hence the factor 256 in the step.
    const int32_t c = int32_t(mtAngleDiffAbs(mtAngleReverse(bd), r) < 52 ? mtAngleDiffAbs(mtAngleReverse(bd), r) : 52);
    const int32_t m = ((mtRandom(6) + 15) * c) / 10;
    return mtAngleStepToward(sideOf(bd, r), mtAngleReverse(bd), uint32_t(m * 256));
}

uint32_t ruleBody(const PersonRecord* p, int row, uint32_t out, uint32_t r) {
    const BallRecord& b = *mtBall;
    const bool hand = row == 16 || row == 21;
    // A slow ball, or a wish almost opposite to the contact direction, leaves straight off the
    // point.
    if (b.speed < 4096 || mtAngleDiffAbs(out, r) >= 112) return r;
    // The limit is tight when the ball lies beyond the point along its own path, and wide for the
    // hand rows or a ball that meets the point from the front. The equality test below lets a body
    // save widen only the wide limit.
    int32_t lim = !hand && mtAngleDiffAbs(r, b.dir) < 56 ? 6144 : 19456;
    if (lim == 19456 && p->actionState == GK_137_BODY_SAVE &&
        b.speed > (int32_t(plRescalePercent(abilityField(p, 6, 21), 20)) + 576) * 32)
        lim = 24576;
    const uint32_t wide = hand ? 22528 : 20480;
    // The 16-bit difference halves the shorter way round, even across zero: out 60000 and r 5000
    // differ by 10536, so mid is 65268.
    const int16_t half = int16_t(uint16_t(r - out)) / 2;
    const uint32_t mid = plus(out, half);
    // When the middle direction lies more than a quarter turn off his facing, the ball's own
    // direction, shifted to r's side, replaces the wish.
    if (mtAngleDiff(out, r) > wide && mtAngleDiffAbs(mid, p->facing) > 64) return mtAngleStepToward(r, sideOf(b.dir, r), uint32_t(lim));
    return mtAngleStepToward(r, out, uint32_t(lim));
}

void bothEnds(const PersonRecord* p) {
    mtBall->state = BALL_RELEASED;
    if (p->touchMode != 8) ballNoteToucher(11);
    // At a restart the side is marked only once the restart has been touched. In other situations
    // the mark is set at once.
    if (!taiIsRestartSituation() || RestartTouched) SideOutOfPossession[p->team & 1] = 1;
}

// A fast high ball met by a motion made for it is taken down off the point.
void cushion(const PersonRecord* p, const Point& pt, int32_t radius, uint32_t out) {
    BallRecord& b = *mtBall;
    const int k = predAt(T(0));
    const uint32_t bd = b.dir;
    const int32_t s = mtAngleAhead(mtAngleTo(b.predX[k], b.predZ[k], p->pos[0], p->pos[2]), bd) ? 1 : -1;
    const uint32_t d0 = plus(bd, s * mtRandomSpread(2048));
    b.pos[0] = b.predX[k];
    b.pos[2] = b.predZ[k];
    const float y = pt.y - float(radius);
    // The ball is set one radius above the point, and the cap keeps it from going below its
    // resting height when the point is low.
    b.pos[1] = y > MT_BALL_REST_Y ? MT_BALL_REST_Y : y;
    uint32_t fin;
    if (mtAngleDiffAbs(d0, bd) > 64)
        fin = mtAngleStepToward(out, bd, uint32_t(8192 + mtRandomSpread(4096)));
    else
        fin = plus(d0, s * mtRandomSpread(8192));
    int32_t v = (192 - int32_t(mtAngleDiffAbs(fin, bd))) * (mtRandom(31) + 50) / 192;
    if (v > 8192) v = 8192;
    const int32_t inSpeed = b.speed;
    const int32_t rest = inSpeed - (v - 4096) > 0 ? inSpeed - (v - 4096) : 0;
    int32_t lift = rest / (mtRandom(3) + 3) / 188;
    lift += mtRandom(inSpeed / 1024);
    // Lift counts upward in units of 188 while vertSpeed is negative upward, so a falling ball
    // loses lift: a vertSpeed of 1880 takes off 10.
    lift += inSpeed / 1024 - int32_t(b.vertSpeed / 188.0f);
    actDeflectBall(p->index, fin, lift, v - 4096, ContactJoint);
    plRefCaseNoteContact(p->index, inSpeed);
    BallTouchTimer = -float(T(2));
    // While either countdown runs, actBallToContactPoint turns the last toucher away unless the
    // touch kind is 13, so the ball just taken down does not strike him again at once.
    b.reachCountdown = T(8);
    b.contactCountdown = T(1);
}

// The ball's samples of this frame: the middle of its step (searched for
// fast balls only), a third of the way, and where it is next (the present
// and previous points when only the present counts).
void ballSamples(int presentOnly, Point out[3]) {
    const BallRecord& b = *mtBall;
    const int k0 = predAt(T(0));
    const Point now = {b.pos[0], b.pos[1], b.pos[2]};
    const Point next = presentOnly ? Point{b.prevPos[0], b.prevPos[1], b.prevPos[2]}
                                   : Point{b.predX[k0], b.predY[k0], b.predZ[k0]};
    // With the ball at x 0 now and 30 next, the samples are 15, 10 and 30. The contact search
    // takes them in this order and stops at the first that hits, so the order is also a priority.
    out[0] = {(now.x + next.x) * 0.5f, (now.y + next.y) * 0.5f, (now.z + next.z) * 0.5f};
    out[1] = {now.x + (next.x - now.x) / 3.0f, now.y + (next.y - now.y) / 3.0f, now.z + (next.z - now.z) / 3.0f};
    out[2] = presentOnly ? now : next;
}

// A row's reach: its radius, the kind's extra reach, and 8 more for the head
// rows in the long-reach motion 733.
int32_t rowReach(const PersonRecord* p, int row, int32_t bias) {
    const bool longReach = (row == 12 || row == 13) && mtMotionIdOf(p) == 733;
    return kBody[row].radius + bias + (longReach ? 8 : 0);
}

}  // namespace

int actNearestBodyRow(int person, int kind, float* gap, float* height) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (!p) return kNoRow;
    Point samples[3];
    ballSamples(0, samples);
    Point body[kRows];
    bool have[kRows];
    if (!bodyPoints(p, 0, body, have)) return kNoRow;
    const int32_t bias = actContactFrameBias(person, kind);
    int row = kNoRow;
    // Unlike the contact search, this goes through the remaining samples even after one lies
    // within reach, and compares gaps instead of plain distances. It also leaves out the goal
    // frame test.
    for (int si = b.speed >= 20480 ? 0 : 1; si < 3; si++) {
        for (int i = 0; i < kRows; i++) {
            if (!have[i] || !rowAllowed(p, kind, i)) continue;
            const float g = distTo(body[i], samples[si]) - float(rowReach(p, i, bias));
            // The row test comes first because the caller's gap may be unset until the first
            // candidate is stored. If no row qualifies, both outputs stay unwritten.
            if (row == kNoRow || g < *gap) {
                row = i;
                *gap = g;
                *height = -samples[si].y;
            }
        }
    }
    return row;
}

int actBallToContactPoint(int person, int kind, uint32_t dir, int32_t speed, int32_t lift, int mode, int presentOnly) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    {
        const double dx = double(b.pos[0]) - p->pos[0], dz = double(b.pos[2]) - p->pos[2];
        if (dx * dx + dz * dz > 409600.0) return 0;  // 640 units: out of every reach
    }
    if (p->index == BallOwner || mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE || BallOwner == 1 || BallOwner == 12) return 0;
    // Keeps the person who just played the ball from meeting it again while a countdown runs.
    // Touch kind 13 is exempt.
    if (p->index == mtLastToucher() && b.touchKind != 13 && (b.reachCountdown || b.contactCountdown)) return 0;

    const int k0 = predAt(T(0));
    const Point now = {b.pos[0], b.pos[1], b.pos[2]};
    Point samples[3];
    ballSamples(presentOnly, samples);
    Point body[kRows];
    bool have[kRows];
    if (!bodyPoints(p, presentOnly, body, have)) return 0;  // no body shown: nothing to meet
    const int32_t bias = actContactFrameBias(person, kind);

    int row = kNoRow;
    float d = 0.0f;
    int32_t reach = 0;
    Point ballAt{};
    // The middle sample is searched from speed 20480 up, where a step is long enough to jump past
    // a body. A hit on an earlier sample wins even if a later one would lie closer.
    for (int si = b.speed >= 20480 ? 0 : 1; si < 3 && row == kNoRow; si++) {
        const Point& s = samples[si];
        const float ax = std::fabs(s.x), az = std::fabs(s.z);
        // A sample inside the goal frame cannot count as a body contact. The coordinate bounds
        // come first, so the frame test runs only near the goals.
        if (ax >= 13209.0f && az >= 427.0f && az <= 1195.0f && taiIsPointInGoalFrame(s.x, s.y, s.z)) continue;
        for (int i = 0; i < kRows; i++) {
            if (!have[i] || !rowAllowed(p, kind, i)) continue;
            const int32_t r = rowReach(p, i, bias);
            const float di = distTo(body[i], s);
            // Being within reach is judged by each row's own radius, but the choice among such
            // rows goes by plain distance. On a tie the lower row stays.
            if (di < float(r) && (row == kNoRow || di < d)) {
                row = i;
                d = di;
                reach = r;
                ballAt = s;
            }
        }
    }
    if (row == kNoRow) return 0;
    const Point& pt = body[row];
    const uint8_t joint = rowJoint(row);
    uint32_t r = mtAngleTo(pt.x, pt.z, ballAt.x, ballAt.z);
    // A test leaves the ball's position and motion alone but still records the direction, joint
    // and kick code.
    if (mode == ACT_CONTACT_TEST) {
        ContactDir = uint16_t(r);
        b.kickCode = ContactJoint = joint;
        return 1;
    }

    if (b.speed > 8192 && d <= 32.0f) speed += 1024;
    const bool flatter = float(b.speed) > std::fabs(b.vertSpeed);
    if (mode == ACT_CONTACT_PLACE) {
        // When r runs close to the ball's own direction, the ball is already past the point.
        // Placing it along r would set it down behind the body, so a direction is built from the
        // wish and the ball's reverse.
        if (flatter && float(b.speed) > 16384.0f / frameStep() && mtAngleDiffAbs(p->moveDir, b.dir) >= 32 &&
            mtAngleDiffAbs(r, b.dir) < 33)
            r = mtAngleStepToward(dir, mtAngleReverse(b.dir), 2048);
        // Reach 64 and distance 40 give 60, just inside the rim. At distance 62 the ball keeps its
        // 62, as the rim less 4 would pull it inward.
        const int32_t len = reach > int32_t(d) + 4 ? reach - 4 : int32_t(d);
        b.pos[0] = pt.x + float(mtCosMul(r, len));
        b.pos[2] = pt.z + float(mtNegSinMul(r, len));
        b.pos[1] = ballAt.y;
        // The path sample for this step gets the same point, so code reading the path agrees with
        // the placed position.
        b.predX[k0] = b.pos[0];
        b.predY[k0] = b.pos[1];
        b.predZ[k0] = b.pos[2];
        b.state = BALL_RELEASED;
        b.kickCode = ContactJoint = joint;
        ContactDir = uint16_t(r);
        return 1;
    }

    b.kickCode = ContactJoint = joint;
    uint32_t out = dir & 0xFFFFu;
    if (b.touchKind != 13 &&
        (float(b.speed) > 14336.0f / frameStep() || (BallTouchTimer <= float(T(3)) && b.speed >= 8193)) && flatter) {
        if (mtAngleDiffAbs(p->facing, b.dir) >= 32 && mtAngleDiffAbs(r, b.dir) < 57) {
            r = mtAngleStepToward(dir, mtAngleReverse(b.dir), 2048);
        } else if (mtAngleDiffAbs(r, dir) >= 112) {
            // Takes whichever of the two directions turns further from the ball's path and uses it
            // for both, so the departure rules no longer see a conflict between contact and wish.
            const uint32_t far = mtAngleDiffAbs(r, b.dir) >= mtAngleDiffAbs(dir, b.dir) ? r : (dir & 0xFFFFu);
            r = out = far;
        }
    }
    ContactDir = uint16_t(r);
    {
        // Here the ball goes out to the full rim, or 4 beyond where it was: reach 64 gives 64 for
        // distance 40 and 66 for distance 62.
        const int32_t len = reach > int32_t(d) + 4 ? reach : int32_t(d) + 4;
        b.pos[0] = pt.x + float(mtCosMul(r, len));
        b.pos[2] = pt.z + float(mtNegSinMul(r, len));
        b.pos[1] = b.predY[k0];
    }

    uint32_t fin;
    if (mode == ACT_CONTACT_SOFT) {
        // A ball climbing steeply with little ground speed keeps its climb instead of the caller's
        // lift: a vertSpeed of -9400 gives 50, plus a random part scaled by a third of that.
        if (b.vertSpeed < -6016.0f && b.speed < 4096) {
            const int32_t climb = int32_t(-b.vertSpeed / 188.0f);
            lift = climb + mtRandom(climb / 3);
        }
        fin = ruleReverse(r);
    } else if (mode != ACT_CONTACT_PLAY) {
        // Any mode other than the four named ones ends here, with the ball moved to the rim but
        // not deflected.
        return 1;
    } else {
        if (actHighBallMotionOk(person, row, pt.y) ||
            (b.vertSpeed < -6016.0f && b.pos[1] < -256.0f && mtAngleDiffAbs(r, b.dir) >= 96)) {
            // This path sets its own timer and countdowns, so it must return before the common
            // ones below overwrite them.
            cushion(p, pt, kBody[row].radius, out);
            bothEnds(p);
            return 1;
        }
        const float by = b.predY[k0];
        if (by < -128.0f && pt.y < by - 40.0f) {
            // A point well above a high ball sends it downward. With the ball at -200 and the
            // point at -300 the lift is -15; had the caller wished 5, the change of 20 costs 1880
            // speed.
            const int32_t nl = int32_t((by - 40.0f - pt.y) * -0.25f);
            speed -= std::abs(nl - lift) * 188 / 2;
            if (speed < 128) speed = 128;
            lift = nl;
        }
        const uint16_t fk = b.touchKind;
        // For these touch kinds, or a nearly still person who touched it last, the wish is dropped
        // and the contact direction counts alone.
        if (fk == 11 || fk == 13 || fk == 14 || (p->runSpeed < 2048 && p->index == mtLastToucher())) out = r;
        if (b.vertSpeed <= 0.0f || mtAngleDiffAbs(b.dir, out) > 48 || mtAngleDiffAbs(b.dir, r) > 56)
            fin = ruleBody(p, row, out, r);
        else if (b.speed < 4096 && p->index == mtLastToucher() && b.vertSpeed > 1504.0f)
            fin = plus(r, mtRandomSpread(4096));
        else
            fin = ruleReverse(r);
    }

    // A slow ball leaving nearly straight off the point gets back its own travel of this step: 50
    // units add 1600.
    if (b.speed < 4096 && mtAngleDiffAbs(fin, r) < 33) {
        const float dx = b.predX[k0] - now.x, dz = b.predZ[k0] - now.z, dy = b.predY[k0] - now.y;
        speed += 32 * int32_t(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    if (b.speed > 4096) {
        const int32_t c2 = int32_t(mtAngleDiffAbs(fin, p->moveDir));
        // The further the ball leaves from his line of movement, the slower it goes: a quarter
        // turn off halves the speed, the full reverse leaves a third.
        if (c2 >= 32) speed = speed * 64 / (c2 + 64);
    }
    // The runner's push, unless the ball is long free and goes on its way.
    const bool longFree = BallTouchTimer > float(T(8)) && (p->index != mtLastToucher() || BallTouchTimer > float(T(24)));
    if (!(longFree && mtAngleDiffAbs(fin, b.dir) < 64) && p->runSpeed >= 2561 && mtAngleDiffAbs(fin, p->moveDir) <= 40) {
        const int32_t run = p->runSpeed;
        if (b.speed >= 10240)
            speed += (mtRandom(48) + 48) * run / 256;
        else
            speed = (mtRandom(48) + 192) * run / 256;
        lift += mtRandom(run / 188 / 2 + 4);
        // Keeps the ball ahead of the runner: a run of 5120 gives at least 5888. The ball is then
        // also moved 46 units along its way.
        const int32_t floor = run * 110 / 100 + 256;
        if (speed < 2560) speed = 2560;
        if (speed < floor) speed = floor;
        b.pos[0] += float(mtCosMul(fin, speed / 128));
        b.pos[2] += float(mtNegSinMul(fin, speed / 128));
    }
    b.reachCountdown = T(1);
    if (!(p->index == mtLastToucher() && b.touchKind == 11)) {
        if (mode == ACT_CONTACT_SOFT) {
            // A soft touch may shorten the time since the last touch but not restart it; full play
            // sets it to zero.
            if (BallTouchTimer > float(T(3))) BallTouchTimer = float(T(3));
        } else {
            BallTouchTimer = float(T(0));
        }
    }
    speed += actTrapStandBonus(person, row);
    if (b.speed < 1024) speed += 1024;
    // The ball as it met the body, and whether he had touched it last.
    const bool wasLast = p->index == mtLastToucher();
    // Taken before the deflection changes the ball, since the tests after it ask how the ball
    // arrived.
    const int32_t inSpeed = b.speed;
    const float inFall = b.vertSpeed;
    actDeflectBall(person, fin, lift, speed, ContactJoint);
    // A slow, falling ball that he touched last has its reach countdown cleared again.
    if (wasLast && inSpeed <= 10240 && inFall > 6016.0f)
        b.reachCountdown = T(0);
    else if (inSpeed < 3072 && BallTouchTimer > float(T(8)))
        BallTouchTimer = float(T(8));
    if (b.pos[1] > -32.0f) {
        // Near the ground the vertical step is applied at once and stopped at the resting height,
        // so a downward deflection cannot push the ball through the pitch.
        b.pos[1] += b.vertSpeed / plSpeedScale();
        if (b.pos[1] > MT_BALL_REST_Y) b.pos[1] = MT_BALL_REST_Y;
    }
    bothEnds(p);
    return 1;
}
