// The online pause's messages between two peers: the pause request, the
// match events of the pause (3, 4, 7 and 8), the situation each peer stands
// in and the line-up exchange, carried over a loopback end (two instances
// on one machine) until the online services keep their own connection.
#pragma once
#include <cstdint>

#include "net/online/online.h"

enum : uint8_t {
    ONL_LINK_STATE = 1,        ///< OnlPauseMessage, once a frame
    ONL_LINK_LINEUP = 2,       ///< the header, then the line-up packet
    ONL_LINK_LINEUP_ACK = 3,   ///< the header alone: the peer holds the line-up
    ONL_LINK_BYE = 4,          ///< the header alone: the sender's run is over (frame: its last)
};
// Every message opens with this header. A message is taken in on the frame
// after the one it was sent in, so two instances in step see each other's
// words on the same frame. A message belongs to the frame of the next state
// message its sender sends; the state message goes last, so a peer's frame
// is whole once its state message is in.
struct OnlLinkHeader {
    uint8_t kind;
    uint8_t side;      ///< the sender's match side
    uint8_t length;    ///< payload bytes after the header
    uint8_t pad;
    uint16_t frame;    ///< the sender's frame the message belongs to
    uint16_t pad2;
};
static_assert(sizeof(OnlLinkHeader) == 8);
struct OnlPauseMessage {
    OnlLinkHeader head;
    uint32_t events;    ///< the pause events (bits 3, 4, 7, 8) the sender raised since its last message
    uint8_t situation;  ///< the sender's play situation
    uint8_t requests;   ///< pause requests the sender has made: a change is a new request
    uint8_t exchanged;  ///< 1: the sender holds the peer's line-up and has its own acknowledged
    uint8_t pad;
};
static_assert(sizeof(OnlPauseMessage) == 16);
constexpr uint32_t ONL_PAUSE_EVENTS = 1u << 3 | 1u << 4 | 1u << 7 | 1u << 8;

void onlInterimPauseRequestSent();  // the own request goes out with the next state message
// The loopback end the messages go through (-1: none, nothing is carried).
void onlInterimPauseLinkOpen(int end);
// One frame of the link, after the frame's tasks: the peer's messages of
// earlier frames are taken in, then the own state goes out. 0 when the peer
// has gone.
int onlInterimPauseLinkStep();
// Keeps two instances in step: waits (at most ms for each message) until
// the peer's state message of the frame this side last sent is in. 0 on
// time-out or when the peer went before it.
int onlInterimPauseLinkWait(int ms);
// The end of the own run: says so, then keeps answering each frame the peer
// still plays until the peer says its run is over too, so the last frame of
// either never fails for the other's leaving. 0 on time-out (ms for each
// message) or when the peer went without saying so.
int onlInterimPauseLinkFinish(int ms);
uint16_t onlInterimPeerFrame();      // the newest frame whose state message is in
uint8_t onlInterimPeerSituation();   // the peer's situation, as last taken in
int onlInterimPeerLineupBytes();     // the length of the peer's last line-up packet (0: none)
void onlInterimPauseLinkReset();
