// The Latin fonts' kerning tables made from the source fonts.
#include "kerngen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {
// Builds the kerning tables from the installed fonts once for the whole suite and checks them from
// several sides: which fonts have tables, the value and order of the pairs, the source text
// generated from them, and that text against the program's data file. The tests share the one set
// of tables through a static pointer and only read it, so they can run in any order. The slot test
// needs no tables and stands outside the fixture.
class Kerning : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables_ = new std::vector<KernTable>;
        std::string err;
        ASSERT_TRUE(kernBuild("/usr/share/fonts/truetype", *tables_, err)) << err;
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // Searches by font number, since a table's place in the vector is not its number. The pointer
    // leads into the shared vector, and null means the font has no table.
    static const KernTable* font(int n) {
        for (const KernTable& t : *tables_)
            if (t.font == n) return &t;
        return nullptr;
    }
    static std::vector<KernTable>* tables_;
};
std::vector<KernTable>* Kerning::tables_ = nullptr;

TEST_F(Kerning, NineFontsEachWithListsInManySlots) {
    ASSERT_EQ(tables_->size(), 9u);
    for (int n : {10, 11, 12, 15, 16, 21, 22, 23, 24}) {
        const KernTable* t = font(n);
        // Fatal, because the lines below read through t.
        ASSERT_NE(t, nullptr) << "font " << n;
        const int lists = static_cast<int>(std::count_if(std::begin(t->slots), std::end(t->slots),
                                                         [](const std::vector<KernPair>& s) { return !s.empty(); }));
        EXPECT_GE(lists, 10) << "font " << n;
        EXPECT_LE(lists, 25) << "font " << n;
    }
    EXPECT_EQ(font(13), nullptr) << "a font without kerning";
}

TEST_F(Kerning, Font23KernsATByTwoPixels) {
    // Slot 0 is the list for 'A', as the slot test below pins down.
    const std::vector<KernPair>& a = font(23)->slots[0];
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a[0].next, uint32_t('T'));
    EXPECT_EQ(a[0].amount, -2);
}

TEST_F(Kerning, AmountsAreWholePixelsInRangeStrongestFirst) {
    int pairs = 0;
    for (const KernTable& t : *tables_)
        for (int s = 0; s < KERN_SLOTS; s++)
            for (size_t i = 0; i < t.slots[s].size(); i++) {
                const KernPair& p = t.slots[s][i];
                pairs++;
                EXPECT_GE(p.amount, -7) << "font " << t.font << " slot " << s;
                EXPECT_LE(p.amount, 2) << "font " << t.font << " slot " << s;
                EXPECT_NE(p.amount, 0) << "font " << t.font << " slot " << s << ": a pair that moves nothing";
                // The first pair has no predecessor, and i - 1 would wrap round at zero.
                if (i) {
                    const KernPair& q = t.slots[s][i - 1];
                    // Amounts rise from the most negative, so -3 comes before -1; equal amounts go
                    // by rising character code. The comparison is strict, so the same pair twice
                    // in a row fails.
                    EXPECT_TRUE(q.amount < p.amount || (q.amount == p.amount && q.next < p.next))
                        << "font " << t.font << " slot " << s << " out of order at " << i;
                }
            }
    EXPECT_GT(pairs, 300);
    EXPECT_LT(pairs, 800);
}

TEST(KernSlots, EachSlotHasItsCharacter) {
    struct Case {
        int slot;
        uint32_t code;
    } const kCases[] = {{0, 'A'}, {25, 'Z'}, {26, 'a'}, {51, 'z'}, {52, '"'}, {53, '\''},
                        {54, ','}, {55, '.'}, {56, '?'}, {57, 0xC2BF}, {58, 0}};
    for (const Case& c : kCases) EXPECT_EQ(kernSlotCode(c.slot), c.code) << "slot " << c.slot;
}

TEST_F(Kerning, SourceHoldsEveryListEndedAndEveryTable) {
    const std::string src = kernSource(*tables_);
    for (int n : {10, 11, 12, 15, 16, 21, 22, 23, 24})
        EXPECT_NE(src.find("sprKernFont" + std::to_string(n) + "[58]"), std::string::npos) << n;
    // The A-T pair of font 23 again, now as text: 'T' is 0x54 and -2 is written as -2.0f.
    EXPECT_NE(src.find("kFont23Slot0[] = {{0x54, -2.0f},"), std::string::npos);
    size_t lists = 0;
    for (const KernTable& t : *tables_)
        for (const std::vector<KernPair>& s : t.slots) lists += !s.empty();
    size_t ends = 0;
    // Restarting one past each match moves the search on. The count equals the non-empty slots
    // only if an empty slot writes no list.
    for (size_t at = src.find("{0xFFFFFFFE, 0.0f}}"); at != std::string::npos; at = src.find("{0xFFFFFFFE, 0.0f}}", at + 1)) ends++;
    EXPECT_EQ(ends, lists);
    EXPECT_NE(src.find("0xC2BF"), std::string::npos) << "the slot-57 key";
    // A second build from the same fonts must give the same text, or the comparison with the
    // stored file below could not hold.
    std::vector<KernTable> again;
    std::string err;
    ASSERT_TRUE(kernBuild("/usr/share/fonts/truetype", again, err));
    EXPECT_EQ(kernSource(again), src);
}

// The program's kerning data is the tool's output over the same fonts: a
// change of either shows here (rerun c9kerning src/ui/kerndata.cpp).
TEST_F(Kerning, TheProgramsDataIsTheToolsOutput) {
    // From the build's own source path: the compiler cache writes __FILE__ relative.
    const std::string path = C9_KERN_DATA_PATH;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::string data;
    char buf[4096];
    // The last block is usually short, so only the n bytes read are appended.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
    std::fclose(f);
    EXPECT_EQ(data, kernSource(*tables_));
}
}  // namespace
