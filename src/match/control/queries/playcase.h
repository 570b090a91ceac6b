// Codes of the current play case that the action states set.
#pragma once

// The current play case becomes code 6: the ball was lost.
void plCaseSet6();
