// The built-in texture names.
#include "ui/texnames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {
// The ids tried are both ends of the range and the first ones past them: 20000 and 20534 have
// names, while 19999 and 20535 give null.
TEST(TexNames, TheGivenNamesKeepTheirIds) {
    struct Case {
        uint32_t id;
        const char* name;
    } const kCases[] = {{20000, "common_wind"}, {20001, "position"}, {20002, "common_footer"}, {20003, "menu_20003"},
                        {20534, "menu_20534"}};
    for (const Case& c : kCases) EXPECT_STREQ(sprTexBuiltinName(c.id), c.name) << c.id;
    EXPECT_EQ(sprTexBuiltinName(19999), nullptr);
    EXPECT_EQ(sprTexBuiltinName(20535), nullptr);
}

TEST(TexNames, FiveHundredThirtyFivePairsInOrderEndedByAZeroPair) {
    std::set<std::string> names;
    for (int i = 0; i < SPR_TEX_NAME_COUNT; i++) {
        // Entry i must have id 20000 + i, so the last, entry 534, is 20534. The name is checked
        // for null before it goes into the set, since a std::string cannot be built from null, and
        // a repeated name would leave the set too small.
        EXPECT_EQ(sprTexBuiltinNames[i].id, 20000u + i);
        ASSERT_NE(sprTexBuiltinNames[i].name, nullptr) << i;
        names.insert(sprTexBuiltinNames[i].name);
    }
    EXPECT_EQ(names.size(), size_t(SPR_TEX_NAME_COUNT)) << "no name twice";
    EXPECT_EQ(sprTexBuiltinNames[SPR_TEX_NAME_COUNT].id, 0u);
    EXPECT_EQ(sprTexBuiltinNames[SPR_TEX_NAME_COUNT].name, nullptr);
}
}  // namespace
