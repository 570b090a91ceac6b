// Least body until the transport is built: no network match runs unless a
// test says so.
#include "net/transport/transport.h"

namespace {
int gActive;
}
int netIsActive() { return gActive; }
void netInterimSetActive(int on) { gActive = on; }

uint8_t netLinkState;
uint8_t netClientFrozen;
uint16_t netPeerFrame;
uint16_t netResendTimer;
float netLinkDelay;

int netIsHost() { return 0; }
int netIsClient() { return 0; }
void netChangeSituation(uint8_t) {}
int netMatchFrameGate() { return 0; }
void netTrackAgreement() {}
void netClientWaitStep() {}
void netResetFrameCounters() {}
void netMatchSendStep() {}
void netSyncFrameHost() {}
void netSyncFrame() {}
void netLinkTimerStep() {}
void netStateExchangeStep(int) {}
float netFrameScale(int) { return 1.0f; }
uint8_t netSyncByte;
void netQueuePacketBuilder(NetPacketBuilder, NetPacketReady, int) {}
void netFillBlock32(uint8_t*) {}
void netStoreSeedPair(uint16_t, uint16_t) {}
void netOnSituationStart() {}
