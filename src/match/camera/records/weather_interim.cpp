// Least bodies until the weather is worked out: the request stays blank and
// the environment block keeps its values.
#include "match/camera/records/weather.h"

namespace {
WeatherRequest blankRequest;
}

void wxSetRequest(WeatherRequest*, const uint8_t*, uint32_t) {}
WeatherRequest* wxGetRequest() { return &blankRequest; }
int wxCompute(MatchEnvironmentBlock*, const WeatherRequest*) { return 1; }
