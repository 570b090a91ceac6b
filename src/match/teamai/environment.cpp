#include "match/teamai/environment.h"

#include <cmath>

#include "match/teamai/teamai.h"

// Until the environment block is computed the match is played at a mild 20
// degrees and 50 per cent humidity; the set-up and tests set other values.
float MatchTemperature = 20.0f;
float MatchHumidity = 50.0f;

float taiGetTemperature() { return MatchTemperature; }
void taiSetTemperature(float degrees) { MatchTemperature = degrees; }
// The second value is read as a whole number.
float taiGetEnvironmentValue2() { return std::nearbyint(MatchHumidity); }

// Long sleeves from 15 degrees down, the 15 itself included.
int taiIsColdWeather() { return MatchTemperature <= 15.0f ? 1 : 0; }
int taiIsVeryCold() { return MatchTemperature <= 5.0f ? 1 : 0; }
