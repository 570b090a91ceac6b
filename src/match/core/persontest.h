// Availability tests of a match person.
#pragma once

struct PersonRecord;

int mtPersonIsActive(const PersonRecord* p);     // in play, usable, not unavailable, has an action state
int mtPersonIsAvailable(const PersonRecord* p);  // the same without the action-state test
