// Upkeep of the eight in-match pad control records (which pad steers which
// person, which team has pads, the control byte each player gets from that)
// and the on-the-ball test the switching asks.
#pragma once

void taiBackupPadRecords();     // slot, team, controlled person and mode into the backup bytes
void taiRefreshControlBytes();  // controlByte of persons 1..22 from the records
void taiLinkPadRecords();       // each switching record's next of its team, cyclic by index
void taiFindFirstPadRecords();  // each team's first switching record, 255 none
void taiAssignPersonToPad(int index);  // bind to the team's first switching record, a pad before a slot-8 one
void plRefreshControllerSlots();       // the full upkeep of all eight
// 0 when no control record holds the person; else 1 when that record's assist
// setting is on, 2 when it is off.
int taiControllerKind(int person);
// taiIsOnBall is declared in switchcalls.h.
