// The lines the referee and the offside watch read: per pitch group, the x
// of its rearmost outfield player (the line an attacker must stay behind),
// that player (the group's marker) and whether an opponent stands beyond it.
#include "match/teamai/refcalls.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/pitch.h"

float DirectionLine[2];
uint8_t KeeperLastMan[2];
uint8_t LineBeatenFlag[2];
uint8_t DirectionMarker[2] = {255, 255};

namespace {
constexpr int kFirstOfGroup[2] = {1, 12};  // the group's keeper; its outfield players follow
constexpr int kGroupSize = 11;

// Group 0 defends the goal at -x: "deeper" is smaller x for it.
float depthSign(int group) { return group ? -1.0f : 1.0f; }

constexpr uint32_t kLastManCone = 16;  // half width of the cone from the ball to the goal (n/256)

// 1 when none of the group's outfield players stands in the narrow cone from
// the ball to the group's own goal, nearer that goal than the ball is.
uint8_t lastManOnly(int d) {
    const BallRecord& b = *mtBall;
    const float gx = -depthSign(d) * MT_HALF_LENGTH;
    const uint32_t toGoal = mtAngleTo(b.pos[0], b.pos[2], gx, 0.0f);
    const double gdx = double(gx) - b.pos[0], gdz = -double(b.pos[2]);
    const double goal2 = gdx * gdx + gdz * gdz;
    for (int i = kFirstOfGroup[d] + 1; i < kFirstOfGroup[d] + kGroupSize; i++) {
        const PersonRecord& p = mtPersons[i];
        if (!mtPersonIsActive(&p)) continue;
        const double dx = double(p.pos[0]) - b.pos[0], dz = double(p.pos[2]) - b.pos[2];
        if (dx * dx + dz * dz >= goal2) continue;  // level with the goal or beyond: not between
        if (mtAngleDiffAbs(mtAngleTo(b.pos[0], b.pos[2], p.pos[0], p.pos[2]), toGoal) <= kLastManCone) return 0;
    }
    return 1;
}
}  // namespace

void taiUpdateDirectionLines() {
    for (int d = 0; d < 2; d++) {
        const float s = depthSign(d);
        int marker = 255;
        for (int i = kFirstOfGroup[d] + 1; i < kFirstOfGroup[d] + kGroupSize; i++) {
            const PersonRecord& p = mtPersons[i];
            if (!mtPersonIsActive(&p)) continue;
            if (marker == 255 || s * p.pos[0] < s * mtPersons[marker].pos[0]) marker = i;
        }
        DirectionMarker[d] = uint8_t(marker);
        // With nobody back the line is the group's own goal line.
        DirectionLine[d] = marker == 255 ? -s * MT_HALF_LENGTH : mtPersons[marker].pos[0];
        uint8_t beaten = 0;
        const int o = kFirstOfGroup[d ^ 1];
        for (int i = o + 1; i < o + kGroupSize; i++) {
            const PersonRecord& q = mtPersons[i];
            if (mtPersonIsActive(&q) && s * q.pos[0] < s * DirectionLine[d]) beaten = 1;
        }
        LineBeatenFlag[d] = beaten;
        KeeperLastMan[d] = lastManOnly(d);
    }
}

// A stoppage freezes the players where they stand: the lines are taken there.
void taiNotifyStoppage(int, int) { taiUpdateDirectionLines(); }

void taiDirectionLinesReset() {
    DirectionLine[0] = DirectionLine[1] = 0.0f;
    LineBeatenFlag[0] = LineBeatenFlag[1] = 0;
    DirectionMarker[0] = DirectionMarker[1] = 255;
    KeeperLastMan[0] = KeeperLastMan[1] = 0;
}
