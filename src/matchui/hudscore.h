// The overlay's score snapshot, taken by the goal scene.
#pragma once
#include "matchui/overlay/scorepopup.h"
