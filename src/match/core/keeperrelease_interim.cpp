// Least body until the keeper's ball release is built: no release is running.
#include "match/core/keeperrelease.h"

uint8_t KeeperReleaseKind;
