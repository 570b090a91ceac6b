// The match records' running state in a match snapshot: what the event walker
// has yet to read, the statistics and status bytes it has built so far, the
// players' records and index tables and each person's wear and condition.
// The report and the play lists only ever grow, so their lengths stand for
// them; the territory grid and the line sums are read by the result screens
// only and stay as they are, like the highlights.
#pragma once
#include <cstdint>

constexpr uint32_t REC_SNAPSHOT_BYTES = 6958;

// Writes the image into out (REC_SNAPSHOT_BYTES) and reads it back.
void recSnapshotSave(uint8_t* out);
void recSnapshotRestore(const uint8_t* in);
// After a restore: clears what lies past the restored lengths of the report
// and the play lists, and links each person and his record again.
void recRefreshStatsLink();
// Points the person's match record at the record of his team and roster slot
// and binds that slot, and only that one, to him (a substitution scene moves
// a person to another slot and back).
void recLinkPersonRecord(int person);
