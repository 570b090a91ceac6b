// The match core's back-line test the ball holder's plans ask.
#pragma once

int mtBackLineTest(int person);  // nonzero: the holder may not use his hold-up rules here
extern int mtInterimBackLineAnswer;  // tests: what the least body answers
