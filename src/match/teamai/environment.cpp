#include "match/teamai/environment.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/records/weather.h"
#include "match/core/angles.h"

namespace {
constexpr float kWindScale = 0.3f;
constexpr float kSectorEdge = 0.9239f;  // sin(3 pi / 8): half a sector off an axis
constexpr float kTwoPi = 6.2831853f;
}  // namespace

// The set-up and tests set other values than the fresh ones.
MatchEnvironmentBlock MatchEnvironment = kMatchEnvironmentFresh;
float& MatchTemperature = MatchEnvironment.temperature;
float& MatchHumidity = MatchEnvironment.value2;

MatchEnvironmentBlock* taiGetEnvironment() { return &MatchEnvironment; }
float taiGetTemperature() { return MatchEnvironment.temperature; }
void taiSetTemperature(float degrees) { MatchEnvironment.temperature = degrees; }
float taiGetEnvironmentValue2() { return std::nearbyint(MatchEnvironment.value2); }
uint8_t taiGetEnvironmentKind() { return MatchEnvironment.kind; }
float taiGetWindStrength() { return float(MatchEnvironment.windStrength) * kWindScale; }
const float* taiGetWindVector() { return &MatchEnvironment.windX; }

uint32_t taiVectorAngle(const float* v) { return v ? mtAngleTo(0.0f, 0.0f, v[0], v[1]) & 0xffffu : 0; }
float taiVectorAngleRadians(const float* v) { return float(taiVectorAngle(v)) * kTwoPi / 65536.0f; }
uint32_t taiGetWindDir() { return taiVectorAngle(taiGetWindVector()); }

int taiWindSector(const float* v) {
    if (!v) return 8;
    const float x = v[0], y = v[1];
    if (y < -kSectorEdge) return 4;
    if (y > kSectorEdge) return 0;
    if (x > kSectorEdge) return 2;
    if (x < -kSectorEdge) return 6;
    if (y > 0.0f && x > 0.0f) return 3;
    if (y > 0.0f && x < 0.0f) return 5;
    if (y < 0.0f && x > 0.0f) return 1;
    if (y < 0.0f && x < 0.0f) return 7;
    return 8;
}

// Long sleeves from 15 degrees down, the 15 itself included.
int taiIsColdWeather() { return MatchEnvironment.temperature <= 15.0f ? 1 : 0; }
int taiIsVeryCold() { return MatchEnvironment.temperature <= 5.0f ? 1 : 0; }

uint8_t taiEnvironment[TAI_ENVIRONMENT_SETTINGS];

// The weather is worked out from settings within its tables: a weather kind
// at most 3, a month 1..12, an hour 1..24 and a seed that is never 0.
void taiSetEnvironment(const uint8_t* settings, uint32_t arg) {
    if (!settings) return;
    std::memcpy(taiEnvironment, settings, sizeof taiEnvironment);
    taiEnvironment[1] = std::min<uint8_t>(taiEnvironment[1], 3);
    taiEnvironment[3] = std::clamp<uint8_t>(taiEnvironment[3], 1, 12);
    taiEnvironment[4] = std::clamp<uint8_t>(taiEnvironment[4], 1, 24);
    taiEnvironment[5] = std::max<uint8_t>(taiEnvironment[5], 1);
    wxSetRequest(wxGetRequest(), taiEnvironment, arg);
}

void taiUpdateEnvironment() { wxCompute(&MatchEnvironment, wxGetRequest()); }

void taiEnvironmentReset() {
    MatchEnvironment = kMatchEnvironmentFresh;
    std::memset(taiEnvironment, 0, sizeof taiEnvironment);
    wxResetConditions();
}
