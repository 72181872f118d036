// Clipping as the line family sees it: the clipper's region codes, line
// clipping and overflow test.
#ifndef ZELM_CLIPPING_H
#define ZELM_CLIPPING_H

#include "Zelm_Clipper.h"

#endif
