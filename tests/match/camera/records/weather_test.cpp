// The match weather: a private generator, one climate, one seed, one day.
#include <gtest/gtest.h>

#include <cmath>

#include "database/database.h"
#include "match/camera/records/weather.h"
#include "match/teamai/environment.h"

namespace {

struct Weather : ::testing::Test {
    void SetUp() override { wxResetConditions(); }
    void TearDown() override { wxResetConditions(); }
    static WeatherRequest request(uint8_t kind, uint8_t month, uint8_t seed, uint8_t calendar = 0, uint8_t blend = 0) {
        return WeatherRequest{0, kind, month, 7, seed, calendar, blend};
    }
    static MatchEnvironmentBlock run(const WeatherRequest& r, const StadiumClimate& c) {
        MatchEnvironmentBlock b{};
        EXPECT_EQ(wxComputeClimate(&b, &r, c), 1);
        return b;
    }
};

// The request's draw comes from the generator seeded with seed x 3 mod 255:
// seed 1 gives 3, one step x ^= x<<5, x ^= x>>3, x ^= x<<5 gives 143, and
// r x 255 = 142 x 255 / 254 = 142.56.
TEST_F(Weather, TheRequestsDrawIsTheEightBitShiftOfThreeTimesTheSeed) {
    WeatherRequest r{};
    uint8_t settings[7] = {0, 0, 142, 1, 2, 1, 0};
    wxSetRequest(&r, settings, 0);
    EXPECT_EQ(r.kind, 3) << "142 is below 142.56";
    settings[2] = 143;
    wxSetRequest(&r, settings, 0);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(wxRandom(), -1.0f / 254.0f) << "the request leaves the generator cleared, and zero stays zero";
}

TEST_F(Weather, TheRequestHalvesTheHourAndAVariabilityBelowTheDrawMakesTheDayVariable) {
    WeatherRequest r{};
    const uint8_t steady[7] = {4, 1, 255, 6, 21, 40, 9};
    wxSetRequest(&r, steady, 5);
    EXPECT_EQ(r.stadium, 4);
    EXPECT_EQ(r.kind, 1) << "no draw reaches 255";
    EXPECT_EQ(r.month, 6);
    EXPECT_EQ(r.hourStep, 10);
    EXPECT_EQ(r.seed, 40);
    EXPECT_EQ(r.calendar, 5);
    EXPECT_EQ(r.blend, 9);
    const uint8_t fickle[7] = {4, 1, 0, 6, 21, 40, 9};
    wxSetRequest(&r, fickle, 5);
    EXPECT_EQ(r.kind, 3) << "a variability of 0 is below any draw above 0";
    // Seed 52 starts the generator at 156, whose step is 255: r = 1 exactly,
    // and 255 is not below 255.
    const uint8_t full[7] = {4, 1, 255, 6, 21, 52, 9};
    wxSetRequest(&r, full, 5);
    EXPECT_EQ(r.kind, 1);
}

TEST_F(Weather, TheSameRequestGivesTheSameDay) {
    const StadiumClimate c{4, 3, 1500, 0, 0};
    for (int seed = 1; seed < 255; seed += 17) {
        const WeatherRequest r = request(3, 11, uint8_t(seed));
        const MatchEnvironmentBlock a = run(r, c);
        const MatchConditions first = wxConditions;
        const MatchEnvironmentBlock b = run(r, c);
        EXPECT_EQ(a.temperature, b.temperature);
        EXPECT_EQ(a.value2, b.value2);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.windStrength, b.windStrength);
        EXPECT_EQ(a.windX, b.windX);
        EXPECT_EQ(first.pressure, wxConditions.pressure);
        EXPECT_EQ(a.temperature, wxConditions.temperature) << "the block carries the conditions";
        EXPECT_EQ(a.windZ, wxConditions.windCos);
    }
}

// 1000 - 5 x step is 0 at step 200 and wraps below it: the air is never
// thinner than 1, and the wind it blows stays within its byte.
TEST_F(Weather, PressureFallsWithAltitudeToOneAndTheWindStaysInItsByte) {
    const struct {
        uint8_t altitude;
        uint16_t pressure;
    } kCases[] = {{0, 1000}, {1, 995}, {199, 5}, {200, 1}, {201, 1}, {255, 1}};
    for (const auto& k : kCases) {
        run(request(0, 5, 99), StadiumClimate{4, k.altitude, 1500, 0, 0});
        EXPECT_EQ(wxConditions.pressure, k.pressure) << "step " << int(k.altitude);
    }
    int strongest = 0;
    for (int seed = 1; seed < 255; seed++) {
        const MatchEnvironmentBlock b = run(request(0, 5, uint8_t(seed)), StadiumClimate{4, 0, 1500, 4, 0});
        EXPECT_GE(b.windStrength, 3) << "wind class 4 blows 3 harder";
        EXPECT_LE(b.windStrength, 21) << "18000 / 1000 at most, plus 3";
        strongest = std::max<int>(strongest, b.windStrength);
        const MatchEnvironmentBlock thin = run(request(0, 5, uint8_t(seed)), StadiumClimate{4, 230, 1500, 0, 0});
        EXPECT_LE(thin.windStrength, 255);
    }
    EXPECT_GE(strongest, 19);
    int saturated = 0;
    for (int seed = 1; seed < 255; seed++)
        saturated += run(request(0, 5, uint8_t(seed)), StadiumClimate{4, 230, 1500, 0, 0}).windStrength == 255;
    EXPECT_GT(saturated, 200) << "at pressure 1 nearly every draw is past the byte";
}

TEST_F(Weather, ACoveredGroundHasNoWindAndNoRainOfItsOwn) {
    for (int seed = 1; seed < 255; seed++) {
        const MatchEnvironmentBlock b = run(request(3, 1, uint8_t(seed)), StadiumClimate{2, 0, 2000, 4, 1});
        EXPECT_EQ(b.windStrength, 0) << seed;
        EXPECT_NE(b.kind, 1) << "seed " << seed << ": the chance is 0 under a roof";
    }
}

// Wind class 3 takes its angle in radians; class 2 keeps a season's quarter
// (and in April-September its direction is set from that angle too).
TEST_F(Weather, WindClassesBendTheDirection) {
    struct Case {
        uint16_t windClass;
        uint8_t month;
        float lo, hi;  // the angle's range
    } kCases[] = {
        {3, 1, 0.0f, 1.0f},
        {2, 4, 0.0f, 0.7f},
        {2, 9, 0.0f, 0.7f},
        {2, 3, 3.1415927f, 3.1415927f + 0.7f},
        {2, 10, 3.1415927f, 3.1415927f + 0.7f},
        {0, 6, 0.0f, 6.2831854f},
    };
    for (const Case& k : kCases) {
        for (int seed = 1; seed < 255; seed += 3) {
            wxConditions.windSin = wxConditions.windCos = 5.0f;  // no direction would leave these
            const MatchEnvironmentBlock b = run(request(0, k.month, uint8_t(seed)), StadiumClimate{4, 0, 1500, k.windClass, 0});
            ASSERT_NEAR(b.windX * b.windX + b.windZ * b.windZ, 1.0f, 1e-5f) << k.windClass << "/" << int(k.month);
            float a = std::atan2(b.windX, b.windZ);
            if (a < k.lo - 1e-4f) a += 6.2831854f;
            EXPECT_GE(a, k.lo - 1e-4f) << "class " << k.windClass << " month " << int(k.month) << " seed " << seed;
            EXPECT_LE(a, k.hi + 1e-4f) << "class " << k.windClass << " month " << int(k.month) << " seed " << seed;
        }
    }
}

TEST_F(Weather, FixedKindsKeepTheirStateAndSnowKeepsTheZonesHumidity) {
    for (int seed = 1; seed < 255; seed += 5) {
        const MatchEnvironmentBlock dry = run(request(0, 7, uint8_t(seed)), StadiumClimate{5, 0, 1800, 0, 1});
        EXPECT_EQ(dry.kind, 0);
        const MatchEnvironmentBlock rain = run(request(1, 7, uint8_t(seed)), StadiumClimate{5, 0, 1800, 0, 0});
        EXPECT_EQ(rain.kind, 1);
        EXPECT_GE(rain.value2, 75.0f);
        EXPECT_LE(rain.value2, 88.0f);
        const MatchEnvironmentBlock snow = run(request(2, 7, uint8_t(seed)), StadiumClimate{5, 0, 1800, 0, 0});
        EXPECT_EQ(snow.kind, 2);
        EXPECT_EQ(snow.value2, 65.0f) << "zone 5's base humidity";
        EXPECT_GE(snow.temperature, -5.0f);
        EXPECT_LE(snow.temperature, 1.0f);
    }
}

// One seed draws the same numbers whatever the month and hour of a dry day
// (the draws do not depend on them), so the differences of the temperature
// give the zone's amplitudes: May against August the seasonal one (sin 0 and
// 1; turned for a southern zone on the southern calendar), an hour step of 3
// against 6 the daily one. Snow keeps the zone's base humidity.
TEST_F(Weather, TheClimateZonesTable) {
    const struct {
        float seasonal, daily, baseHumidity;
        bool south;
    } kZones[WX_ZONES] = {
        {2, 6, 70, true},   {3, 3, 60, true},   {2, 3, 50, false},  {9, 2, 60, false},  {10, 5, 60, false},
        {8, 2, 65, false},  {6, 2, 55, false},  {7, 5, 65, false},  {8, 5, 65, false},  {8, 8, 35, false},
        {11, 4, 60, true},  {4, 2, 60, true},   {10, 2, 65, true},  {6, 2, 60, true},   {6, 10, 35, true},
        {15, 15, 50, false}, {13, 2, 65, false}, {9, 2, 55, false},
    };
    for (uint8_t zone = 0; zone < WX_ZONES; zone++) {
        const StadiumClimate c{zone, 0, 1500, 0, 0};
        WeatherRequest may = request(0, 5, 77, 1), august = request(0, 8, 77, 1);
        may.hourStep = august.hourStep = 3;
        const float seasonal = run(august, c).temperature - run(may, c).temperature;
        EXPECT_NEAR(seasonal, kZones[zone].south ? -kZones[zone].seasonal : kZones[zone].seasonal, 1e-3f) << "zone " << int(zone);
        WeatherRequest noon = may;
        noon.hourStep = 6;
        EXPECT_NEAR(run(noon, c).temperature - run(may, c).temperature, kZones[zone].daily, 1e-3f) << "zone " << int(zone);
        EXPECT_EQ(run(request(2, 5, 77, 1), c).value2, kZones[zone].baseHumidity) << "zone " << int(zone);
    }
}

// A dry day's humidity follows the zone: zone 15's February (its seasonal
// humidity at the full 25 above a base of 50) is a humid one.
TEST_F(Weather, ADryDaysHumidityComesFromTheZone) {
    int dryDays = 0;
    for (int seed = 1; seed < 255; seed += 11) {
        const float h = run(request(0, 2, uint8_t(seed)), StadiumClimate{15, 0, 1500, 0, 0}).value2;
        EXPECT_GE(h, 70.0f) << seed;
        EXPECT_LE(h, 100.0f) << seed;
        // A variable day works its humidity out the same way before it
        // decides on rain.
        const MatchEnvironmentBlock v = run(request(3, 2, uint8_t(seed)), StadiumClimate{15, 0, 1500, 0, 0});
        if (v.kind == 0) {
            dryDays++;
            EXPECT_GE(v.value2, 70.0f) << seed;
        }
    }
    EXPECT_GT(dryDays, 0);
}

// A dry zone (base humidity 35) never rains by its humidity; the stadium's
// rain class sets the chance instead: 1 the surest, then 3, then 2.
TEST_F(Weather, TheRainClassSetsTheChance) {
    int rains[4] = {};
    for (uint16_t cls = 0; cls < 4; cls++)
        for (int seed = 1; seed < 255; seed++)
            rains[cls] += run(request(3, 7, uint8_t(seed)), StadiumClimate{9, 0, 2500, 0, cls}).kind == 1;
    EXPECT_EQ(rains[0], 0);
    EXPECT_GT(rains[1], rains[3]);
    EXPECT_GT(rains[3], rains[2]);
    EXPECT_GT(rains[2], 0);
}

// Rain class 1 makes every draw from 0.5 up rain; on a day of 3 degrees or
// less after the rain's cooling it is snow, redrawn between -5 and 1.
TEST_F(Weather, AVariableDayRainsFromTheHalfDrawAndSnowsWhenCold) {
    int rained = 0, snowed = 0, dry = 0;
    for (int seed = 1; seed < 255; seed++) {
        const MatchEnvironmentBlock warm = run(request(3, 7, uint8_t(seed)), StadiumClimate{5, 0, 2500, 0, 1});
        rained += warm.kind == 1;
        dry += warm.kind == 0;
        for (int16_t base : {300, 500, 700, 900, 1100}) {
            const MatchEnvironmentBlock cold = run(request(3, 1, uint8_t(seed)), StadiumClimate{5, 0, base, 0, 1});
            if (cold.kind == 1) {
                EXPECT_GT(cold.temperature, 3.0f) << "seed " << seed << ": no rain at 3 degrees or less";
            }
            if (cold.kind == 2) {
                snowed++;
                EXPECT_GE(cold.temperature, -5.0f);
                EXPECT_LE(cold.temperature, 1.0f);
            }
        }
    }
    EXPECT_GT(rained, 80);
    EXPECT_GT(dry, 80);
    EXPECT_EQ(rained + dry, 254) << "a warm day is never snow";
    EXPECT_GT(snowed, 80);
}

TEST_F(Weather, TheWinterFlagFollowsTheCalendarAndTheHemisphere) {
    struct Case {
        uint8_t zone, month, calendar, winter;
    } kCases[] = {
        {0, 1, 0, 1},  {0, 6, 0, 0},  {0, 3, 7, 1},  {0, 4, 7, 0}, {0, 10, 7, 0}, {0, 11, 7, 1},
        {0, 6, 1, 1},  {0, 1, 1, 0},  {4, 6, 1, 0},  {4, 1, 1, 1}, {4, 3, 2, 1},  {10, 4, 3, 1},
    };
    for (const Case& k : kCases) {
        run(request(0, k.month, 50, k.calendar), StadiumClimate{k.zone, 0, 1500, 0, 0});
        EXPECT_EQ(wxConditions.winter, k.winter) << "zone " << int(k.zone) << " month " << int(k.month) << " calendar "
                                                 << int(k.calendar);
    }
}

// Zone 0 is southern: on the southern calendar its January is its summer.
TEST_F(Weather, TheSouthernPhaseTurnsTheSeasons) {
    float north = 0, south = 0;
    for (int seed = 1; seed < 255; seed += 7) {
        north += run(request(0, 1, uint8_t(seed), 0), StadiumClimate{0, 0, 1500, 0, 0}).temperature;
        south += run(request(0, 1, uint8_t(seed), 1), StadiumClimate{0, 0, 1500, 0, 0}).temperature;
    }
    EXPECT_GT(south, north);
}

// A full indoor blend puts a covered ground's summer day at 17..19 before
// the dry day's warming of 2..5.
TEST_F(Weather, TheIndoorBlendSetsTheTemperature) {
    for (int seed = 1; seed < 255; seed += 3) {
        const float summer = run(request(0, 6, uint8_t(seed), 0, 255), StadiumClimate{2, 0, -3000, 0, 0}).temperature;
        EXPECT_GE(summer, 19.0f - 1e-4f);
        EXPECT_LE(summer, 24.0f + 1e-4f);
        const float winter = run(request(0, 12, uint8_t(seed), 0, 255), StadiumClimate{2, 0, 4000, 0, 0}).temperature;
        EXPECT_GE(winter, 14.0f - 1e-4f);
        EXPECT_LE(winter, 19.0f + 1e-4f);
    }
}

// A zone past the table keeps the last conditions; before any there are
// those of a mild dry day.
TEST_F(Weather, AnUnknownZoneKeepsTheLastDay) {
    const MatchEnvironmentBlock mild = run(request(1, 3, 9), StadiumClimate{18, 0, 1500, 0, 0});
    EXPECT_EQ(mild.temperature, 20.0f);
    EXPECT_EQ(mild.value2, 50.0f);
    EXPECT_EQ(mild.kind, 0);
    EXPECT_EQ(mild.windStrength, 0);
    EXPECT_EQ(wxConditions.pressure, 1000);
    const MatchEnvironmentBlock rain = run(request(1, 3, 9), StadiumClimate{7, 0, 1500, 0, 0});
    const MatchEnvironmentBlock kept = run(request(0, 8, 200), StadiumClimate{255, 0, 1500, 0, 0});
    EXPECT_EQ(kept.temperature, rain.temperature);
    EXPECT_EQ(kept.kind, 1);
    EXPECT_EQ(kept.value2, rain.value2);
}

TEST_F(Weather, TheClimateIsTheStadiumsSceneRecord) {
    StadiumClimate c{};
    EXPECT_EQ(wxStadiumClimate(-1, &c), 0);
    EXPECT_EQ(wxStadiumClimate(WX_STADIUM_RECORDS, &c), 0);
    EXPECT_EQ(wxStadiumClimate(0, nullptr), 0);
    dbRegisterSceneRecords();
    ASSERT_EQ(wxStadiumClimate(16, &c), 1);
    EXPECT_EQ(c.zone, 7);
    EXPECT_EQ(c.altitude, 4);
    EXPECT_EQ(c.baseTemp, 950);
    EXPECT_EQ(c.windClass, 4);
    EXPECT_EQ(c.rainClass, 0);
}

}  // namespace
