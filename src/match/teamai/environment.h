// The match environment block (temperature, a second value, the kind, the
// wind) with its accessors, and the weather rules the kit reads.
#pragma once
#include <cstdint>

struct MatchEnvironmentBlock {
    float temperature;    // degrees
    float value2;         // read rounded to a whole number (the humidity, per cent)
    uint8_t kind;
    uint8_t windStrength; // read x 0.3
    float windX, windZ;   // the wind's direction
};
// Until the block is computed the match is played at a mild 20 degrees and
// 50 per cent humidity without wind (the wind vector's rest value is (1, 0)).
constexpr MatchEnvironmentBlock kMatchEnvironmentFresh{20.0f, 50.0f, 0, 0, 1.0f, 0.0f};
extern MatchEnvironmentBlock MatchEnvironment;
extern float& MatchTemperature;  // MatchEnvironment.temperature
extern float& MatchHumidity;     // MatchEnvironment.value2

MatchEnvironmentBlock* taiGetEnvironment();
void taiSetTemperature(float degrees);
float taiGetTemperature();
float taiGetEnvironmentValue2();  // the second value, a whole number
uint8_t taiGetEnvironmentKind();
float taiGetWindStrength();       // the stored byte x 0.3
const float* taiGetWindVector();  // {x, z}
// The u16 angle of the vector {x, z}, its coordinates truncated to integers,
// and the same angle in radians.
uint32_t taiVectorAngle(const float* v);
float taiVectorAngleRadians(const float* v);
uint32_t taiGetWindDir();         // the angle of the wind vector
// The sector of the vector {x, y}: 0 within 22.5 degrees of +y, 2 of +x,
// 4 of -y, 6 of -x; off the axes by quadrant, 3 for +x+y, 5 for -x+y, 1 for
// +x-y, 7 for -x-y; 8 for a zero component there.
int taiWindSector(const float* v);
int taiIsColdWeather();  // 1 at 15 degrees or colder: long sleeves
int taiIsVeryCold();     // 1 at 5 degrees or colder

// The match-environment settings: stadium, weather kind, variability, month,
// kick-off hour, seed, blend.
constexpr int TAI_ENVIRONMENT_SETTINGS = 7;
// Limits the settings, keeps them and builds the weather request from them
// (arg: the calendar, the match's game mode).
void taiSetEnvironment(const uint8_t* settings, uint32_t arg);
// Computes the environment block from the request.
void taiUpdateEnvironment();
extern uint8_t taiEnvironment[TAI_ENVIRONMENT_SETTINGS];  // the settings as last limited
// Back to a fresh start's environment: the mild still day, no settings kept
// and the weather's conditions at rest (a set block outlives its match).
void taiEnvironmentReset();
