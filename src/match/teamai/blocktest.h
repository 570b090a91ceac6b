// The team AI's block test the keeper's hold rule asks.
#pragma once

// 1 when an outfield player stands in the free ball's way: within his
// blocking reach of a point of its path, low enough for him to block, before
// it crosses a goal line, over the look-ahead the keeper's hold rule uses.
int plBlockTest();
