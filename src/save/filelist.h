// The save data file list as the option screens and their loaders use it,
// the pad the save service works for and the saving indicator.
#pragma once
#include <cstdint>

using SvListScreen = uint32_t (*)();  // 0 while open, non-zero once closed
using SvListAbort = uint32_t (*)();
// The screens the list opens, by the save service's step table.
void svFileListSetScreen(SvListScreen step, SvListAbort abort);
void svFileListReset();
uint32_t svFileListScreen();  // 1 when the list has closed
int svFileListCover(int flag);  // 1 when covered
uint32_t svFileListGetFlag();
void svFileListClearFlag();
uint32_t svCurrentPad();
void svSavingIndicatorCreate();
void svSavingIndicatorShow(int on);
void svSavingIndicatorFree();
int svInterimSavingIndicatorShown();  // tests
void svInterimSetCurrentPad(uint32_t pad);  // tests
void svInterimFileListReset();  // tests
