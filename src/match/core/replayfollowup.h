// The match core's follow-up at the end of a stored scene's replay (kind 10).
#pragma once

void mtReplayFollowUp();
