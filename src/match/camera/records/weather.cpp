/*
 * Works out one match's weather from a seed, a stadium climate and a few settings. wxSetRequest
 * packs the settings into a request; wxCompute looks up the stadium's climate and hands both to
 * wxComputeClimate, which fills wxConditions and copies most of it into the environment block. The
 * random draws share gState, reseeded from the request, so adding, dropping or reordering a draw
 * changes what later steps produce for the same seed.
 */
#include "match/camera/records/weather.h"

#include <algorithm>
#include <cmath>

#include "database/database.h"
#include "match/teamai/environment.h"

namespace {

constexpr float kPi = 3.14159265f;

// seasonal and daily are swings in degrees around the stadium's base temperature, humidity is a
// seasonal swing around baseHumidity, and south turns the seasons by half a year.
struct ClimateZone {
    uint8_t seasonal, daily, humidity, baseHumidity;
    bool south;
};
const ClimateZone kZones[WX_ZONES] = {
    {2, 6, 3, 70, true},    {3, 3, 15, 60, true},   {2, 3, 0, 50, false},   {9, 2, 12, 60, false},
    {10, 5, 10, 60, false}, {8, 2, 3, 65, false},   {6, 2, 15, 55, false},  {7, 5, 5, 65, false},
    {8, 5, 18, 65, false},  {8, 8, 13, 35, false},  {11, 4, 12, 60, true},  {4, 2, 5, 60, true},
    {10, 2, 3, 65, true},   {6, 2, 15, 60, true},   {6, 10, 13, 35, true},  {15, 15, 25, 50, false},
    {13, 2, 12, 65, false}, {9, 2, 12, 55, false},
};

// The rain chance of a variable day by humidity, from the highest step down.
struct RainStep {
    float fromHumidity, chance;
};
const RainStep kRainSteps[] = {{80.0f, 0.63f}, {70.0f, 0.6f}, {60.0f, 0.56f}, {50.0f, 0.52f}};
// Rain classes 1..3 replace the chance.
const float kRainClassChance[4] = {0.0f, 1.0f, 0.54f, 0.74f};

constexpr uint16_t kSeaLevelPressure = 1000;
constexpr int kPressurePerStep = 5;
constexpr float kWindScale = 18000.0f;
constexpr uint8_t kStrongWindClass = 4, kOwnAngleWindClass = 3, kSeasonWindClass = 2;
constexpr int kStrongWindExtra = 3;
constexpr float kSeasonWindSpread = 0.7f;
constexpr int kSummerFirst = 4, kSummerLast = 10;        // winter flag and indoor targets
constexpr int kSeasonWindFirst = 4, kSeasonWindLast = 9;  // wind class 2's season

// The wind vector's rest value is the environment block's own, (1, 0).
constexpr MatchConditions kMildDay{20.0f, 50.0f, 0, kSeaLevelPressure, 0, 1.0f, 0.0f, 0};

// Zero is a fixed point of the shifts: from there wxRandom keeps returning -1/254, while a nonzero
// state never reaches zero and gives 0..1.
uint8_t gState;  // the generator
WeatherRequest gRequest;

bool northernCalendar(uint8_t calendar) { return calendar == 0 || calendar == 7; }

// The first step reached wins, so the table must run downwards: humidity 72 gives 0.6. A rain
// class replaces that chance, and the covered zone comes last so that it overrides both.
float rainChance(const StadiumClimate& c, float humidity) {
    float chance = 0.0f;
    for (const RainStep& s : kRainSteps)
        if (humidity >= s.fromHumidity) {
            chance = s.chance;
            break;
        }
    if (c.rainClass >= 1 && c.rainClass <= 3) chance = kRainClassChance[c.rainClass];
    if (c.zone == WX_COVERED_ZONE) chance = 0.0f;
    return chance;
}

void publish(MatchEnvironmentBlock* block) {
    if (!block) return;
    block->temperature = wxConditions.temperature;
    block->value2 = wxConditions.humidity;
    block->kind = wxConditions.state;
    block->windStrength = wxConditions.windStrength;
    block->windX = wxConditions.windSin;
    block->windZ = wxConditions.windCos;
}

}  // namespace

// Until a computation the match is played on a mild dry day: a stadium
// without a climate zone keeps these rather than values never computed.
MatchConditions wxConditions = kMildDay;

float wxRandom() {
    gState = uint8_t(gState ^ (gState << 5));
    gState = uint8_t(gState ^ (gState >> 3));
    gState = uint8_t(gState ^ (gState << 5));
    return float(int(gState) - 1) / 254.0f;
}

void wxResetConditions() { wxConditions = kMildDay; }

int wxStadiumClimate(int n, StadiumClimate* out) {
    const uint8_t* records = dbSceneRecords();
    if (!records || !out || n < 0 || n >= WX_STADIUM_RECORDS) return 0;
    const uint8_t* r = records + 8 * n;
    out->zone = r[0];
    out->altitude = r[1];
    // Joined as unsigned first so that negative temperatures survive: bytes 0x38, 0xFF give -200,
    // two degrees below zero.
    out->baseTemp = int16_t(uint16_t(r[2] | r[3] << 8));
    out->windClass = uint16_t(r[4] | r[5] << 8);
    out->rainClass = uint16_t(r[6] | r[7] << 8);
    return 1;
}

WeatherRequest* wxGetRequest() { return &gRequest; }

void wxSetRequest(WeatherRequest* request, const uint8_t* settings, uint32_t calendar) {
    if (!request || !settings) return;
    request->stadium = settings[0];
    request->kind = settings[1];
    gState = uint8_t(settings[5] * 3 % 255);
    // Seed 1 starts from state 3 and draws about 142.6 of 255, so settings[2] up to 142 makes the
    // kind 3 and 143 or more keeps it; 255 keeps it for every seed.
    if (float(settings[2]) < wxRandom() * 255.0f) request->kind = 3;
    request->month = settings[3];
    request->hourStep = uint8_t(settings[4] / 2);
    request->seed = settings[5];
    request->calendar = uint8_t(calendar);
    request->blend = settings[6];
    gState = 0;
}

int wxCompute(MatchEnvironmentBlock* block, const WeatherRequest* request) {
    StadiumClimate c{};
    // A null request or a failed lookup becomes a zone past the table, so wxComputeClimate
    // republishes the last conditions instead of computing.
    if (!request || !wxStadiumClimate(request->stadium, &c)) c.zone = WX_ZONES;
    return wxComputeClimate(block, request, c);
}

int wxComputeClimate(MatchEnvironmentBlock* block, const WeatherRequest* request, const StadiumClimate& c) {
    if (!request || c.zone >= WX_ZONES) {
        publish(block);
        return 1;
    }
    const ClimateZone& z = kZones[c.zone];
    const bool covered = c.zone == WX_COVERED_ZONE;
    MatchConditions& w = wxConditions;
    gState = request->seed;
    const uint8_t kind = std::min<uint8_t>(request->kind, 3);

    // Counting months from February puts the northern peak in August: month 8 gives m = 6 and
    // sin(pi / 2) = 1, while month 2 wraps to 12 and gives the low.
    int m = request->month - 2;
    if (m < 1) m += 12;
    const float season = float(m) * kPi / 6.0f;
    const float day = std::sin(float(request->hourStep * 2) * kPi / 12.0f - kPi / 2.0f);
    const bool south = z.south && !northernCalendar(request->calendar);
    const bool summer = request->month >= kSummerFirst && request->month <= kSummerLast;

    w.temperature = float(c.baseTemp) / 100.0f + float(z.seasonal) * std::sin(season + (south ? kPi : -kPi) / 2.0f) +
                    float(z.daily) * day + 2.0f * wxRandom();

    if (kind == 0 || kind == 3) {
        const float s = std::trunc(float(z.humidity) * std::sin(season + (south ? -kPi : kPi) / 2.0f) + float(z.baseHumidity));
        const float r1 = wxRandom(), r2 = wxRandom(), r3 = wxRandom();
        float v = float(z.daily) * day + std::trunc((1.0f + 0.1f * r1) * s);
        v = std::trunc(v) + 3.0f * r2;
        v = std::trunc(v) * (1.0f - 0.05f * r3);
        w.humidity = std::trunc(v);
    } else {
        // Rain sets its own humidity below; snow keeps the zone's base.
        wxRandom();
        w.humidity = float(z.baseHumidity);
    }

    // 200 steps and more would reach zero (and wrap): the thinnest air is 1.
    w.pressure = uint16_t(std::max(1, int(kSeaLevelPressure) - kPressurePerStep * c.altitude));

    if (covered) {
        w.windStrength = 0;
    } else {
        // Thinner air strengthens the wind: a draw of 0.5 gives 9 at pressure 1000 and 10 at 900,
        // so the pressure must be set first.
        int strength = int(wxRandom() * kWindScale / float(w.pressure));
        if (c.windClass == kStrongWindClass) strength += kStrongWindExtra;
        w.windStrength = uint8_t(std::clamp(strength, 0, 255));
    }
    float a = wxRandom() * 2.0f * kPi;
    if (c.windClass == kOwnAngleWindClass) {
        a = wxRandom();
    } else if (c.windClass == kSeasonWindClass) {
        // The season's wind: its direction is set from the angle drawn too.
        const bool season = request->month >= kSeasonWindFirst && request->month <= kSeasonWindLast;
        a = kSeasonWindSpread * wxRandom() + (season ? 0.0f : kPi);
    }
    w.windSin = std::sin(a);
    w.windCos = std::cos(a);

    // A requested 0..2 stands as it is. For kind 3 a chance of 0.6 needs a draw of about 0.83 or
    // more to bring rain, and a chance under 0.5 never does.
    if (kind <= 2) {
        w.state = kind;
    } else if (wxRandom() * rainChance(c, w.humidity) >= 0.5f) {
        w.state = w.temperature > 2.0f ? 1 : 2;
    } else {
        w.state = w.temperature < 5.0f && w.humidity < 40.0f ? 2 : 0;
    }

    if (northernCalendar(request->calendar))
        w.winter = !summer;
    else
        w.winter = summer ? z.south : !z.south;

    const float wt = float(request->blend) / 255.0f;
    const float r = wxRandom();
    const float target = summer ? (covered ? 2.0f * r + 17.0f : 10.0f * r + 20.0f) : (covered ? 2.0f * r + 12.0f : 5.0f * r);
    // With blend 51 the weight is 0.2, so 15 degrees and a target of 25 give 17; blend 0 keeps the
    // computed temperature and 255 takes the target alone.
    w.temperature = wt * target + (1.0f - wt) * w.temperature;

    if (w.state == 0) {
        w.temperature += 5.0f - 3.0f * wxRandom();
        w.humidity -= 5.0f - 2.0f * wxRandom();
    } else if (w.state == 1) {
        w.temperature -= 5.0f - 3.0f * wxRandom();
        w.humidity = 75.0f + 13.0f * wxRandom();
        // Only a variable day lets cold rain turn to snow; requested rain stays rain.
        if (kind == 3 && w.temperature <= 3.0f) w.state = 2;
    }
    // Tested apart from the chain above because rain may just have become 2; the old temperature
    // is replaced by one between about -5 and 1.
    if (w.state == 2) w.temperature = 6.0f * wxRandom() - 5.0f;

    publish(block);
    return 1;
}
