#include "Zov_Math.h"

// The graphics library's math is floating point and 16.16 fixed point: there
// is no table to prepare.
void Zov_MathInitTable() {}
