// The match environment's temperature and the weather rules the kit reads.
#pragma once

// MatchTemperature, taiGetTemperature and taiIsColdWeather are declared in teamai.h.
void taiSetTemperature(float degrees);
int taiIsVeryCold();  // 1 at 5 degrees or colder
