// The play case block exchange of a network match, until the transport builds it.
#pragma once
#include <cstdint>

struct PlayCaseBlock;
int netCaseBlockReceive(PlayCaseBlock* block);     // 1 when a peer's case replaced the block
void netCaseBlockSend(const PlayCaseBlock* block);  // the formed case, whole
void netCaseBlockNotify();                          // the history moved on
