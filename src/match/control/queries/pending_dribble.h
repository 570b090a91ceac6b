// Play case notes the clearance needs before they land.
#pragma once

void plRefCaseNoteCode2(int person, int kind);
