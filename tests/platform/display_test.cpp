/*
 * Checks how the display mode table is built from two listings, and how the chosen size,
 * brightness and other options reach the settings record. Most table tests fill gDesktop and
 * gAdapter, run pcEnumDisplayModesFrom over kFake, which reads those globals, and read the result
 * back by index. The globals outlive a test, so the fixture clears them each time. The tests of
 * the headless host list use its own script calls instead of the fakes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/display_modes.h"
#include "platform/win32/display.h"
#include "platform/win32/settings.h"
#include "support/reset.h"

// Both helpers stay outside the unnamed namespace so that argument-dependent lookup finds them
// from inside the test library and std::vector comparison. PrintTo makes a failed comparison show
// sizes such as 800x600.
static bool operator==(const DisplayModeSize& a, const DisplayModeSize& b) { return a.width == b.width && a.height == b.height; }
static void PrintTo(const DisplayModeSize& m, std::ostream* os) { *os << m.width << "x" << m.height; }

namespace {

struct AdapterMode {
    uint32_t width, height, format;
    bool fails;
};

std::vector<DisplayModeSize> gDesktop;
int gDesktopFailAt = -1;
std::vector<AdapterMode> gAdapter;

bool fakeDesktop(int i, uint32_t* w, uint32_t* h) {
    // A false return also marks the end of the list, since this listing has no count. The outputs
    // are left untouched then.
    if (i < 0 || i >= static_cast<int>(gDesktop.size()) || i == gDesktopFailAt) return false;
    *w = gDesktop[i].width;
    *h = gDesktop[i].height;
    return true;
}
int fakeAdapterCount() { return static_cast<int>(gAdapter.size()); }
int fakeAdapter(int i, uint32_t* w, uint32_t* h, uint32_t* format) {
    // An entry marked as failing is still included in fakeAdapterCount, so the failure is met
    // during the listing and not hidden by a shorter count.
    if (i < 0 || i >= static_cast<int>(gAdapter.size()) || gAdapter[i].fails) return 0;
    *w = gAdapter[i].width;
    *h = gAdapter[i].height;
    *format = gAdapter[i].format;
    return 1;
}
const DisplayModeSource kFake = {fakeDesktop, fakeAdapterCount, fakeAdapter};

std::vector<DisplayModeSize> table() {
    std::vector<DisplayModeSize> out;
    for (int i = 0; i < pcGetDisplayModeCount(); ++i) out.push_back(pcGetDisplayModeSize(i));
    return out;
}

// Offers each size from both listings in the usual 32-bit format.
void offer(const std::vector<DisplayModeSize>& sizes) {
    gDesktop = sizes;
    gAdapter.clear();
    for (const DisplayModeSize& s : sizes) gAdapter.push_back({s.width, s.height, PC_FMT_X8R8G8B8, false});
    pcEnumDisplayModesFrom(&kFake);
}

class Display : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        pcSettingsDefaults();
        gDesktop.clear();
        gAdapter.clear();
        gDesktopFailAt = -1;
    }
};

TEST_F(Display, TableIsOrderedWithoutRepeatsAcrossFormats) {
    // 800x600 repeats in the desktop list and, like 640x480 and 1024x768, appears in two adapter
    // formats, yet each size is kept once. Equal widths are ordered by height, so 960 comes before
    // 1024.
    gDesktop = {{1024, 768}, {800, 600}, {640, 480}, {800, 600}, {1280, 1024}, {1280, 960}};
    gAdapter = {
        {1280, 1024, PC_FMT_X8R8G8B8, false}, {800, 600, PC_FMT_R5G6B5, false},  {800, 600, PC_FMT_X8R8G8B8, false},
        {640, 480, PC_FMT_X1R5G5B5, false},   {1024, 768, PC_FMT_A8R8G8B8, false}, {1280, 960, PC_FMT_X4R4G4B4, false},
        {640, 480, PC_FMT_A4R4G4B4, false},   {1024, 768, PC_FMT_A1R5G5B5, false},
    };
    pcEnumDisplayModesFrom(&kFake);
    const std::vector<DisplayModeSize> want = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}};
    EXPECT_EQ(table(), want);
}

TEST_F(Display, TableRefusesModesOutsideItsLimits) {
    // A null reason means that the mode must be accepted. The limits are inclusive: 1280x1024
    // passes, while 1281 or 1025 on one side is refused.
    struct Case {
        AdapterMode mode;
        bool inDesktop;
        const char* why;
    };
    const Case cases[] = {
        {{800, 600, PC_FMT_X8R8G8B8, false}, true, nullptr},
        {{800, 600, 20, false}, true, "24-bit format"},
        {{800, 600, 0, false}, true, "unknown format"},
        {{800, 600, PC_FMT_X8R8G8B8, true}, true, "the listing call failed"},
        {{800, 600, PC_FMT_X8R8G8B8, false}, false, "not a desktop mode"},
        {{639, 480, PC_FMT_X8R8G8B8, false}, true, "narrower than 640"},
        {{1281, 1024, PC_FMT_X8R8G8B8, false}, true, "wider than 1280"},
        {{640, 479, PC_FMT_X8R8G8B8, false}, true, "lower than 480"},
        {{1280, 1025, PC_FMT_X8R8G8B8, false}, true, "higher than 1024"},
        {{1280, 1024, PC_FMT_R5G6B5, false}, true, nullptr},
    };
    for (const Case& c : cases) {
        gDesktop.clear();
        // Listing the same size on the desktop leaves the row's own flaw as the only cause of a
        // refusal; without it every row would fail for lack of a match.
        if (c.inDesktop) gDesktop.push_back({c.mode.width, c.mode.height});
        gAdapter = {c.mode};
        // Each run rebuilds the table; if it appended, the mode accepted in the first row would
        // still be counted in the next.
        pcEnumDisplayModesFrom(&kFake);
        EXPECT_EQ(pcGetDisplayModeCount(), c.why ? 0 : 1) << (c.why ? c.why : "accepted") << " " << c.mode.width << "x"
                                                           << c.mode.height;
    }
}

TEST_F(Display, DesktopListingStopsAtTheFirstFailure) {
    gDesktop = {{640, 480}, {800, 600}, {1024, 768}};
    gDesktopFailAt = 1;
    // The adapter offers all three sizes, so only the desktop listing can drop two of them.
    // 1024x768 goes too, because nothing after the failing index is read.
    for (const DisplayModeSize& s : gDesktop) gAdapter.push_back({s.width, s.height, PC_FMT_X8R8G8B8, false});
    pcEnumDisplayModesFrom(&kFake);
    const std::vector<DisplayModeSize> want = {{640, 480}};
    EXPECT_EQ(table(), want);
}

TEST_F(Display, SizesPastTheEndAreZero) {
    offer({{640, 480}, {800, 600}});
    const int n = pcGetDisplayModeCount();
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pcGetDisplayModeSize(n), (DisplayModeSize{0, 0}));
    EXPECT_EQ(pcGetDisplayModeSize(-1), (DisplayModeSize{0, 0}));
    // Starting from -1 shows that the call past the end writes zeros and does not merely leave the
    // outputs alone.
    float w = -1, h = -1;
    pcGetDisplayModeSizeF(1, &w, &h);
    EXPECT_EQ(w, 800.0f);
    EXPECT_EQ(h, 600.0f);
    pcGetDisplayModeSizeF(n, &w, &h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
    EXPECT_TRUE(pcHasDisplayMode(800, 600));
    EXPECT_FALSE(pcHasDisplayMode(600, 800));
}

// A size found in the table is stored as asked; otherwise 640x480 is taken if listed, and failing
// that the first entry. So 1280x1024 against {800x600, 1024x768} stores 800x600. The call returns
// 1 even when it falls back.
TEST_F(Display, SetModeFallsBackTo640x480ThenTheFirstMode) {
    struct Case {
        std::vector<DisplayModeSize> modes;
        int width, height;
        DisplayModeSize stored;
    };
    const Case cases[] = {
        {{{640, 480}, {1024, 768}}, 800, 600, {640, 480}},
        {{{640, 480}, {800, 600}}, 800, 600, {800, 600}},
        {{{800, 600}, {1024, 768}}, 1280, 1024, {800, 600}},
        {{}, 800, 600, {640, 480}},  // an empty table: the game's own size, never 0 x 0
        {{{1024, 768}}, -1, 65536, {1024, 768}},
    };
    for (const Case& c : cases) {
        offer(c.modes);
        EXPECT_EQ(pcSetDisplayMode(c.width, c.height), 1);
        EXPECT_EQ(pcSettingsRecord()->width, c.stored.width) << c.width << "x" << c.height;
        EXPECT_EQ(pcSettingsRecord()->height, c.stored.height) << c.width << "x" << c.height;
        float w = -1, h = -1;
        pcGetDisplaySize(&w, &h);
        EXPECT_EQ(w, static_cast<float>(c.stored.width));
        EXPECT_EQ(h, static_cast<float>(c.stored.height));
    }
}

TEST_F(Display, NoDesktopModesGiveAnEmptyTable) {
    // Failing at index 0 leaves no desktop size to match, so the table stays empty whatever the
    // adapter offers.
    hostHeadlessFailDisplayModesAt(0);
    pcEnumDisplayModes();
    EXPECT_EQ(pcGetDisplayModeCount(), 0);
    pcSetDisplayMode(800, 600);
    // The stored size and the back buffer stay usable: the picture is scaled to the screen.
    EXPECT_EQ(pcSettingsRecord()->width, 640);
    EXPECT_EQ(pcSettingsRecord()->height, 480);
}

// The rows fit 0.5 + level / 16: level 12 gives 1.25, and 1.25 x 128 = 160. These scales are exact
// in binary, so the cast to int loses nothing.
TEST_F(Display, BrightnessFactorPerLevel) {
    struct Case {
        int level;
        float scale;
        int factor;  // per channel, of 128 neutral
    };
    const Case cases[] = {{0, 0.5f, 64}, {8, 1.0f, 128}, {16, 1.5f, 192}, {4, 0.75f, 96}, {12, 1.25f, 160}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(pcBrightnessScale(c.level), c.scale) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(pcBrightnessScale(c.level) * 128.0f), c.factor) << "level " << c.level;
        pcSetBrightness(c.level);
        EXPECT_EQ(pcGetBrightness(), c.level);
        EXPECT_EQ(pcSettingsRecord()->brightness, c.level);
    }
}

TEST_F(Display, TextureSizeAndFullScreenOptionsLandInTheRecord) {
    for (int size : {0, 2, 1}) {
        pcSetTextureSize(size);
        EXPECT_EQ(pcGetTextureSize(), size);
        EXPECT_EQ(pcGetTextureSizeByte(), size);
    }
    struct Case {
        int full;
        uint8_t stored;
    };
    // Only 1 turns the option on; 2 and -1 are stored as 0. The 1 placed before -1 sets the flag
    // first, so the 0 read afterwards must come from that call.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{1, 1}, Case{-1, 0}}) {
        pcSetFullScreenOption(c.full);
        EXPECT_EQ(pcSettingsRecord()->fullScreen, c.stored) << "full " << c.full;
    }
}

TEST(HostDisplayModes, HeadlessListStopsWhereItFails) {
    c9Reset();
    const HostDisplayMode modes[] = {{640, 480}, {800, 600}, {1024, 768}};
    hostHeadlessSetDisplayModes(modes, 3);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(hostEnumDisplayMode(2, &w, &h));
    EXPECT_EQ(w, 1024u);
    EXPECT_EQ(h, 768u);
    EXPECT_FALSE(hostEnumDisplayMode(3, &w, &h));
    EXPECT_FALSE(hostEnumDisplayMode(-1, &w, &h));
    hostHeadlessFailDisplayModesAt(1);
    EXPECT_TRUE(hostEnumDisplayMode(0, &w, &h));
    EXPECT_FALSE(hostEnumDisplayMode(1, &w, &h));
    // Has to undo both the scripted sizes and the failure at index 1: with either left in place,
    // the count below could not pass 3.
    hostDisplayModesReset();
    int n = 0;
    while (hostEnumDisplayMode(n, &w, &h)) ++n;
    EXPECT_GT(n, 3) << "the default desktop list is back";
    ASSERT_TRUE(hostEnumDisplayMode(0, &w, &h));
    EXPECT_EQ(w, 640u);
}

}  // namespace
