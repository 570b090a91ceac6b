// Network transport calls the database makes.
#pragma once

int netIsActive();  // 1 while a network match runs
void netInterimSetActive(int on);  // interim: pretend a network match runs (tests)

#include <cstdint>

int netIsHost();
int netIsClient();
void netChangeSituation(uint8_t code);
int netMatchFrameGate();       // nonzero: the online match frame does not run
void netTrackAgreement();      // counts frames the peers' situation and step agree
void netClientWaitStep();
void netResetFrameCounters();
void netMatchSendStep();
void netSyncFrameHost();       // the host's per-step sync send
void netSyncFrame();           // the client's per-step sync
// The online frame tail's link and state-exchange steps.
void netLinkTimerStep();
void netStateExchangeStep(int which);  // 0 and 1 before, 2 after the resend timer
extern uint8_t netLinkState;       // 227: the link is stalled
extern uint8_t netClientFrozen;
extern uint16_t netPeerFrame;
extern uint16_t netResendTimer;
extern float netLinkDelay;         // measured, in frames
// The client's time factor of an object (1 the ball).
float netFrameScale(int kind);
// Set while the network match is synchronised; while clear a client's ball
// runs on its time factor.
extern uint8_t netSyncByte;
// Peer packets built on demand: the builder runs once its ready check answers 1.
using NetPacketBuilder = int (*)(uint8_t* out, int cap);
using NetPacketReady = int (*)();
void netQueuePacketBuilder(NetPacketBuilder build, NetPacketReady ready, int slot);
// Blocks of the foul and offside packets the network code writes.
void netFillBlock32(uint8_t* out);          // 32 bytes
// The seed pair the next situation change loads into the match generator.
void netStoreSeedPair(uint16_t seed, uint16_t complement);
void netOnSituationStart();  // the network's set-up at the start of a situation
