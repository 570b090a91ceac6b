// Match-core bookkeeping the receive state calls, not built yet.
#pragma once

void mtNoteBallPlayed();  // match bookkeeping after the ball was played
