// The match weather the records code works out before a match: the request
// built from the limited match-environment settings, and the conditions
// computed from it into the match environment block. All its randomness comes
// from a private 8-bit generator, so one seed always gives the same weather.
#pragma once
#include <cstdint>

struct MatchEnvironmentBlock;

struct WeatherRequest {
    uint8_t stadium;   // the stadium's climate record
    uint8_t kind;      // 0 dry, 1 rain, 2 snow, 3 variable
    uint8_t month;     // 1..12
    uint8_t hourStep;  // the kick-off hour halved
    uint8_t seed;
    uint8_t calendar;  // the game mode of the match; 0 and 7 keep the northern calendar
    uint8_t blend;     // weight of the indoor adjustment
};
static_assert(sizeof(WeatherRequest) == 7);

// A stadium's climate: the 8-byte scene record of the stadium, read field by
// field (little-endian words).
struct StadiumClimate {
    uint8_t zone;         // 0..17; 2 is a covered ground
    uint8_t altitude;     // altitude step: 5 hectopascals each
    int16_t baseTemp;     // hundredths of a degree
    uint16_t windClass;   // 2, 3 and 4 change the wind
    uint16_t rainClass;   // 1, 2 and 3 change the rain chance
};
static_assert(sizeof(StadiumClimate) == 8);

constexpr int WX_ZONES = 18;
constexpr int WX_STADIUM_RECORDS = 19;
constexpr uint8_t WX_COVERED_ZONE = 2;

// The conditions of the last computation (pressure and the winter flag live
// only here; the rest is also written into the environment block).
struct MatchConditions {
    float temperature;  // degrees
    float humidity;     // per cent
    uint8_t state;      // 0 dry, 1 rain, 2 snow or frost
    uint16_t pressure;
    uint8_t windStrength;
    float windSin, windCos;
    uint8_t winter;
};
extern MatchConditions wxConditions;

// settings: stadium, weather kind, variability, month, hour, seed, blend,
// already limited by the team AI.
void wxSetRequest(WeatherRequest* request, const uint8_t* settings, uint32_t calendar);
WeatherRequest* wxGetRequest();
// Works out the conditions into wxConditions and the block; 1.
int wxCompute(MatchEnvironmentBlock* conditions, const WeatherRequest* request);
// The same for a given climate; a zone of 18 or more keeps the last conditions.
int wxComputeClimate(MatchEnvironmentBlock* conditions, const WeatherRequest* request, const StadiumClimate& climate);
float wxRandom();
// Stadium record n of the scene records, 0 when there is none.
int wxStadiumClimate(int n, StadiumClimate* out);
// A mild dry day without wind: the conditions before any computation.
void wxResetConditions();
