// The lines the referee and the offside watch read: per pitch group, the x
// of its rearmost outfield player (the line an attacker must stay behind),
// that player (the group's marker) and whether an opponent stands beyond it.
#include "match/teamai/refcalls.h"

#include "match/core/person.h"
#include "match/core/persontest.h"

float DirectionLine[2];
uint8_t LineBeatenFlag[2];
uint8_t DirectionMarker[2] = {255, 255};

namespace {
constexpr int kFirstOfGroup[2] = {1, 12};  // the group's keeper; its outfield players follow
constexpr int kGroupSize = 11;

// Group 0 defends the goal at -x: "deeper" is smaller x for it.
float depthSign(int group) { return group ? -1.0f : 1.0f; }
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
    }
}

// A stoppage freezes the players where they stand: the lines are taken there.
void taiNotifyStoppage(int, int) { taiUpdateDirectionLines(); }

void taiDirectionLinesReset() {
    DirectionLine[0] = DirectionLine[1] = 0.0f;
    LineBeatenFlag[0] = LineBeatenFlag[1] = 0;
    DirectionMarker[0] = DirectionMarker[1] = 255;
}
