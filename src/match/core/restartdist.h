// The distance of the latest restart kick, pitch units: the records write it
// into a restart event's detail.
#pragma once

extern float mtRestartDistance;
