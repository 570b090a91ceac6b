// The menu data files and the language data files of every language, all on
// the language text archive (volume 3): one table shared by the game and the
// data generators.
#pragma once
#include <cstdint>

#include "runtime/file.h"

constexpr int MN_MENU_FILE_ROWS = 276;  ///< menu data numbers 0..275
constexpr int MN_LANG_FILE_ROWS = 27;   ///< language data numbers 0..26
constexpr int MN_FILE_COLUMNS = 6;      ///< text languages 0..4 use columns 0..4; column 5 is never chosen
constexpr FileId MN_MENU_FILE_NONE = 7934;  ///< what a menu data number past the table gives

// Row n, column c of each table (0 outside it).
FileId mnMenuFileIdAt(int n, int column);
FileId mnLangFileIdAt(int n, int column);
// The column a text language reads: 0..4 for languages 0..4, 0 for the rest.
int mnFileColumn(uint32_t language);

FileId mnMenuFileId(int n);
FileId mnLangFileId(int n);
