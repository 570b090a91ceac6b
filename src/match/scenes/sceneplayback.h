// The per-step motion playback of a person a scene drives.
#pragma once
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/playback.h"
