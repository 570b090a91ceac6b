// A clearance near the own goal turns away from it: within 4096 of the goal,
// with the kick or the facing within 48/256 of the goal's direction, the
// facing turns by at most 8192 toward the nearer touch line's direction.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/camera/records/evade.h"
#include "match/core/person.h"

namespace {

constexpr uint32_t kNear = 4096u * 4096u;
constexpr uint16_t kGoal = 32768;        // team 0's own goal lies along -x
constexpr uint16_t kEdge = kGoal + 12543;  // the last angle within 48/256 of it

TEST(RecordsEvade, ClearanceTurnsAwayFromTheOwnGoal) {
    struct Case { const char* what; uint32_t dist2; uint16_t facing; uint32_t angle; uint32_t expect; };
    const Case cases[] = {
        {"just beyond the goal's reach: the kick as given", kNear + 1, 20000, kGoal, kGoal},
        {"at the reach, kick at the goal, facing below a half turn: toward 16384", kNear, 20000, kGoal, 16384},
        {"facing at a half turn: toward 49152 by 8192", kNear, 32768, kGoal, 40960},
        {"facing just below a half turn: toward 16384 by 8192", kNear, 32767, kGoal, 24575},
        {"facing far from 16384: a turn of 8192 only", kNear, 0, kEdge, 8192},
        {"kick away, facing at the goal's edge: the facing decides", kNear, kEdge, 0, 49152},
        {"kick and facing both past the edge: the kick as given", kNear, uint16_t(kEdge + 1), 1000, 1000},
        {"kick just past the edge, facing away: the kick as given", kNear, 0, kEdge + 1, kEdge + 1},
        {"kick on the other side of the goal, within the edge", kNear, 60000, kGoal - 12543, 51808},
    };
    PersonRecord* p = mtPerson(5);
    const PersonRecord saved = *p;
    for (const Case& c : cases) {
        p->ownGoalDist2 = c.dist2;
        p->ownGoalDir = kGoal;
        p->facing = c.facing;
        EXPECT_EQ(recEvadeAngle(5, c.angle), c.expect) << c.what;
    }
    *p = saved;
}

}  // namespace
