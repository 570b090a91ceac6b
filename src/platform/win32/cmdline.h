// The program's command line: --headless, --frames N, --data DIR, --script FILE,
// --record FILE, --shots DIR, --unpaced, --help.
#pragma once
#include <cstddef>

#include "platform/win32/winmain.h"

enum PcCmdResult { PC_CMD_RUN = 0, PC_CMD_HELP = 1, PC_CMD_BAD = 2 };

// Fills options from argv[1..argc-1]. A bad command line leaves a one-line
// reason naming the option in why; --help asks for the usage text.
PcCmdResult pcParseCommandLine(int argc, const char* const* argv, PcLaunchOptions* options, char* why, size_t whySize);

// What --help prints (several lines, ending with a newline).
extern const char* const pcUsageText;
