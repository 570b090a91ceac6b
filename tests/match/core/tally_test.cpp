// The tally of crosses, clearance kicks and headers: each play counts once
// for the team of the person who made it (the teams change person blocks at
// half time), and a header made inside the area his side attacks counts as
// one in the box as well.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/person.h"
#include "match/core/tally.h"

namespace {

struct TallyCase {
    const char* what;
    int person;
    MtTallyKind kind;
    uint8_t side;      // the person's attack-direction flag
    float x, z;        // where he stands
    int group;         // his team, -1: counted nowhere
    bool inBox;
};

TEST(MatchTally, EachPlayCountsForThePersonsTeam) {
    const TallyCase cases[] = {
        {"a cross by person 7", 7, TALLY_CROSS, 0, 3000.0f, 6000.0f, 0, false},
        {"a clearance by person 12, the second group's first", 12, TALLY_CLEARANCE, 1, -11000.0f, 0.0f, 1, false},
        {"the last person of the first group", 11, TALLY_CROSS, 0, 0.0f, 0.0f, 0, false},
        {"a header in the box toward +x", 9, TALLY_HEADER, 0, 11000.0f, 1000.0f, 0, true},
        {"a header in the box toward -x", 20, TALLY_HEADER, 1, -11000.0f, -1000.0f, 1, true},
        {"a header in his own box is no header in the box", 4, TALLY_HEADER, 0, -11000.0f, 0.0f, 0, false},
        {"a header outside the area's width", 9, TALLY_HEADER, 0, 11000.0f, 5400.0f, 0, false},
        {"a header short of the area", 20, TALLY_HEADER, 1, -9000.0f, 0.0f, 1, false},
        {"after half time person 3 plays for the second team", 3, TALLY_CROSS, 1, 0.0f, 0.0f, 1, false},
        {"and person 15 for the first", 15, TALLY_HEADER, 0, 11000.0f, 0.0f, 0, true},
        {"the referee counts nowhere", 0, TALLY_CROSS, 0, 0.0f, 0.0f, -1, false},
        {"nor a person past the players", 23, TALLY_HEADER, 0, 11000.0f, 0.0f, -1, false},
        {"nor a negative one", -1, TALLY_CLEARANCE, 0, 0.0f, 0.0f, -1, false},
    };
    for (const TallyCase& c : cases) {
        std::memset(&mtTally, 0, sizeof mtTally);
        if (c.person >= 0 && c.person < MT_PERSONS) {
            mtPersons[c.person].side = c.side;
            mtPersons[c.person].team = uint8_t(c.group < 0 ? 0 : c.group);
            mtPersons[c.person].pos[0] = c.x;
            mtPersons[c.person].pos[2] = c.z;
        }
        mtTallyPlay(c.person, c.kind);
        mtTallyPlay(c.person, c.kind);
        for (int k = 0; k < TALLY_KINDS; k++)
            for (int g = 0; g < 2; g++)
                EXPECT_EQ(mtTally.count[k][g], k == c.kind && g == c.group ? 2u : 0u) << c.what << " kind " << k << " group " << g;
        for (int g = 0; g < 2; g++)
            EXPECT_EQ(mtTally.headersInBox[g], c.inBox && g == c.group ? 2u : 0u) << c.what << " group " << g;
    }
    std::memset(&mtTally, 0, sizeof mtTally);
}

}  // namespace
