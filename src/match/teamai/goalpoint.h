// Team-AI services the body contact asks for.
#pragma once
#include "match/teamai/goalframe.h"  // taiIsPointInGoalFrame
