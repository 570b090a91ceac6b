// The match temperature and the weather rules the kit reads.
#include <gtest/gtest.h>

#include "match/camera/records/weather.h"
#include "match/teamai/environment.h"
#include "match/teamai/teamai.h"
#include "support/reset.h"

namespace {

TEST(MatchWeather, ColdAndVeryColdIncludeTheirBounds) {
    struct Case {
        float t;
        int cold, veryCold;
    };
    const Case cases[] = {{20.0f, 0, 0}, {15.01f, 0, 0}, {15.0f, 1, 0}, {5.01f, 1, 0}, {5.0f, 1, 1}, {-3.0f, 1, 1}};
    for (const Case& c : cases) {
        taiSetTemperature(c.t);
        EXPECT_FLOAT_EQ(taiGetTemperature(), c.t);
        EXPECT_EQ(taiIsColdWeather(), c.cold) << c.t;
        EXPECT_EQ(taiIsVeryCold(), c.veryCold) << c.t;
    }
    taiSetTemperature(20.0f);
}

TEST(MatchWeather, SecondValueReadsAsAWholeNumber) {
    MatchHumidity = 64.6f;
    EXPECT_FLOAT_EQ(taiGetEnvironmentValue2(), 65.0f);
    MatchHumidity = 64.4f;
    EXPECT_FLOAT_EQ(taiGetEnvironmentValue2(), 64.0f);
    MatchHumidity = 50.0f;
}

// Each sector holds 45 degrees around its axis (sin 67.5 = 0.9239 off the
// other axis); between the axes the quadrant decides.
TEST(MatchWeather, WindSectors) {
    struct Case {
        float x, y;
        int sector;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0},     {0.3f, 0.95f, 0},   {0.0f, -1.0f, 4},  {-0.3f, -0.95f, 4}, {1.0f, 0.0f, 2},
        {0.95f, 0.3f, 2},    {-1.0f, 0.0f, 6},   {-0.95f, -0.3f, 6}, {0.7f, 0.7f, 3},   {-0.7f, 0.7f, 5},
        {0.7f, -0.7f, 1},    {-0.7f, -0.7f, 7},  {0.0f, 0.0f, 8},   {0.5f, 0.0f, 8},   {0.0f, -0.9f, 8},
        {0.38f, 0.9239f, 3}, {0.38f, 0.924f, 0},
    };
    for (const Case& c : cases) {
        const float v[2] = {c.x, c.y};
        EXPECT_EQ(taiWindSector(v), c.sector) << c.x << ", " << c.y;
    }
    EXPECT_EQ(taiWindSector(nullptr), 8);
}

TEST(MatchWeather, TheEnvironmentBlockAndItsAccessors) {
    const MatchEnvironmentBlock saved = MatchEnvironment;
    MatchEnvironmentBlock* e = taiGetEnvironment();
    ASSERT_EQ(e, &MatchEnvironment);
    e->kind = 3;
    e->windStrength = 10;
    e->windX = 0.0f;
    e->windZ = -1.0f;
    EXPECT_EQ(taiGetEnvironmentKind(), 3);
    EXPECT_FLOAT_EQ(taiGetWindStrength(), 3.0f) << "the byte x 0.3";
    EXPECT_EQ(taiGetWindVector(), &e->windX);
    EXPECT_FLOAT_EQ(taiGetWindVector()[1], -1.0f);
    EXPECT_EQ(taiGetWindDir(), 16384u) << "towards -z";
    MatchTemperature = 4.0f;
    EXPECT_EQ(taiIsVeryCold(), 1) << "the temperature is the block's";
    MatchEnvironment = saved;
}

// The vector's coordinates are truncated before its angle is taken.
TEST(MatchWeather, VectorAngles) {
    struct Case {
        float x, z;
        uint32_t angle;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 0}, {0.0f, -100.0f, 16384}, {-100.0f, 0.0f, 32768}, {0.0f, 100.0f, 49152},
        {100.0f, -100.0f, 8192}, {0.9f, -5.0f, 16384},
    };
    for (const Case& c : cases) {
        const float v[2] = {c.x, c.z};
        EXPECT_EQ(taiVectorAngle(v), c.angle) << c.x << ", " << c.z;
        EXPECT_NEAR(taiVectorAngleRadians(v), float(c.angle) * 6.2831853f / 65536.0f, 1e-5f) << c.x << ", " << c.z;
    }
    EXPECT_EQ(taiVectorAngle(nullptr), 0u);
}

// The settings reach the weather request within its tables; bytes 0, 2 and 6
// pass as they are.
TEST(MatchWeather, EnvironmentSettingsAreLimited) {
    struct Case {
        uint8_t in[TAI_ENVIRONMENT_SETTINGS];
        uint8_t out[TAI_ENVIRONMENT_SETTINGS];
    };
    static constexpr Case kCases[] = {
        {{7, 3, 200, 12, 24, 1, 9}, {7, 3, 200, 12, 24, 1, 9}},  // all at their top or bottom already
        {{7, 4, 0, 13, 25, 0, 0}, {7, 3, 0, 12, 24, 1, 0}},
        {{0, 255, 1, 0, 0, 255, 255}, {0, 3, 1, 1, 1, 255, 255}},
        {{35, 0, 9, 1, 1, 2, 3}, {35, 0, 9, 1, 1, 2, 3}},
        {{1, 2, 3, 6, 13, 77, 4}, {1, 2, 3, 6, 13, 77, 4}},
    };
    for (const Case& c : kCases) {
        taiSetEnvironment(c.in, 0);
        for (int i = 0; i < TAI_ENVIRONMENT_SETTINGS; ++i)
            EXPECT_EQ(taiEnvironment[i], c.out[i]) << "row " << (&c - kCases) << " byte " << i;
    }
    // No settings: the last ones stay.
    taiSetEnvironment(nullptr, 0);
    EXPECT_EQ(taiEnvironment[4], 13);
}

// A test that sets the weather (a warm windy day, its settings and
// conditions) leaves nothing for the next one: the reset every test starts
// from brings back the mild still day a fresh start plays, or the next
// match in the same program would be played in that wind.
TEST(MatchWeather, TheResetBringsBackTheMildStillDay) {
    static constexpr uint8_t kSettings[TAI_ENVIRONMENT_SETTINGS] = {7, 1, 2, 6, 13, 77, 4};
    taiSetEnvironment(kSettings, 0);
    MatchEnvironment = MatchEnvironmentBlock{21.0f, 64.0f, 1, 40, 0.0f, -1.0f};
    wxConditions.temperature = 31.0f;
    wxConditions.windStrength = 9;
    wxConditions.pressure = 900;
    c9Reset();
    EXPECT_FLOAT_EQ(taiGetTemperature(), 20.0f);
    EXPECT_FLOAT_EQ(taiGetEnvironmentValue2(), 50.0f);
    EXPECT_EQ(taiGetEnvironmentKind(), 0);
    EXPECT_FLOAT_EQ(taiGetWindStrength(), 0.0f) << "no wind";
    EXPECT_FLOAT_EQ(taiGetWindVector()[0], 1.0f) << "the wind vector at its rest value";
    EXPECT_FLOAT_EQ(taiGetWindVector()[1], 0.0f);
    for (int i = 0; i < TAI_ENVIRONMENT_SETTINGS; ++i) EXPECT_EQ(taiEnvironment[i], 0) << "settings byte " << i;
    EXPECT_FLOAT_EQ(wxConditions.temperature, 20.0f) << "the weather's conditions at rest too";
    EXPECT_EQ(wxConditions.windStrength, 0);
    EXPECT_NE(wxConditions.pressure, 900);
}

}  // namespace
