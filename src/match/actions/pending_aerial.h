// The strike routines the volley asks of the one-touch strike code that are
// not built yet: the meeting test and the air-strike planner.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchplan.h"

// What the strike starters' meeting answers until they use the real test.
uint8_t actMeetBallInterim(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq);
