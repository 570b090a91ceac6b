// The match weather the records code works out before a match: the request
// built from the limited match-environment settings, and the conditions
// computed from it into the match environment block.
#pragma once
#include <cstdint>

struct MatchEnvironmentBlock;

struct WeatherRequest {
    uint8_t stadium;
    uint8_t kind;      // 0 dry, 1 rain, 2 snow, 3 variable
    uint8_t month;     // 1..12
    uint8_t hourStep;  // the kick-off hour halved
    uint8_t seed;
    uint8_t calendar;  // the game mode of the match
    uint8_t blend;     // weight of the indoor adjustment
};

// settings: stadium, weather kind, variability, month, hour, seed, blend,
// already limited by the team AI.
void wxSetRequest(WeatherRequest* request, const uint8_t* settings, uint32_t calendar);
WeatherRequest* wxGetRequest();
int wxCompute(MatchEnvironmentBlock* conditions, const WeatherRequest* request);
