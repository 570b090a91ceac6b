// The one table of data ids the generators write into the default data
// folder: each family of ids with its one writer. c9mkdata refuses a file
// whose id no row names or whose row names another writer, and the table
// itself refuses two rows over one id.
#pragma once
#include <cstdint>
#include <string>

struct DataIdRow {
    uint32_t first;      ///< first file id of the family (volume in bits 16-18)
    uint32_t count;      ///< ids first .. first + count - 1
    const char* writer;  ///< the generator that writes them
    const char* kind;    ///< what the files hold
};

extern const DataIdRow dataIdRows[];
extern const int dataIdRowCount;

// The row holding an id, or null.
const DataIdRow* dataIdFind(uint32_t id);
// Empty when no two rows share an id; else a line naming both rows.
std::string dataIdOverlap(const DataIdRow* rows, int count);
