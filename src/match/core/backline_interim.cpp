// Least back-line test: answers what a test set (0: the plans keep their rules).
#include "match/core/backline.h"

int mtInterimBackLineAnswer;

int mtBackLineTest(int) { return mtInterimBackLineAnswer; }
