// The match temperature and the weather rules the kit reads.
#include <gtest/gtest.h>

#include "match/teamai/environment.h"
#include "match/teamai/teamai.h"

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

}  // namespace
