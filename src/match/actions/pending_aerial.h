// The one-touch strike routines the volley and the aerial starters ask for:
// the aim, the contact, the meeting test and the air-strike planner.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchplan.h"
