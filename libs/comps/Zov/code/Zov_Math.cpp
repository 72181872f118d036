#include "Zov_Math.h"

void Zov_MathInitTable() {}
