// The keeper's ball-release kind: 0 while no release is running.
#include "match/core/keeperrelease.h"

uint8_t KeeperReleaseKind;
