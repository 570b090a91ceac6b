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
float netGetBallTimeFactor(int object);  // the client time factor of an object (1 the ball)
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
// Roles for tests: 0 no network match, 1 host, 2 client.
void netInterimSetRole(int role);
void netInterimReset();  // tests: no match, no events, nothing ready
// Readiness of the peers' records: both cleared by a reset, then the host
// marks its own.
int netAllPeersReady();
void netResetPeerReady();
void netInterimSetPeerReady(int ready);  // tests: every record ready or not
// Exit jobs run when network play ends; the id cancels one.
using NetExitJob = int (*)();
int32_t netAddExitJob(NetExitJob routine);
int netCancelExitJob(int32_t id);
int netInterimRunExitJobs();  // tests: the connection ends; each job runs once; the number run
// The pad exchange with the peer and the match sync mode (0 none, 1 to 7).
void netSetPadExchange(int on);
uint32_t netSetSyncMode(uint8_t mode);
extern uint8_t netPadExchangeOn;
extern uint8_t netSyncModeByte;
// The match events of both players: an event is up while its raised and
// enabled bits are both set; the value byte is kept for the own player.
struct NetEventBlock {
    uint32_t raised[2], enabled[2], toSend[2];
    uint8_t value[32];
};
extern NetEventBlock netEvents;
uint32_t netRaiseEvent(NetEventBlock* block, int maskMode, int pid, uint32_t bit, int force, uint8_t value);
uint32_t netCheckEvent(NetEventBlock* block, int maskMode, int pid, uint32_t bit, int consume);
int netOwnPlayerId();  // 1 on the host, 2 on the client
int netOwnSide();      // 0 on the host, 1 on the client
extern uint32_t netInterimRaises[32];  // tests: successful raises of each event bit
// The shared generator both peers draw from in the same order.
uint32_t netSyncRandom(uint32_t n);
// Its state word, which the scenes re-seed the match generator from.
extern uint32_t NetSharedSeed;
// The set-piece reply's kick value and kick direction word.
extern uint32_t netKickValue;
extern uint16_t netKickDirWord;
// The automatic pad command a waiting person gets in a network match.
uint32_t netAutoCommand(int person);
// While readiness is awaited: the host's member list, the client's ready message.
int netSendMemberList();
void netSendReady();

// The entry of the local side's network player list for a player number; -1 when absent.
int netPlayerLookup(int player);
void netInterimSetLoopbackPeer(int on);  // tests: player 1 is in the list (its commands come as pad 1's)
