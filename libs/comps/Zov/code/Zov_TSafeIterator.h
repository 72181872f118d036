// The safe list iterator lives beside the double-linked list that repairs it.
#ifndef ZOV_TSAFEITERATOR_H
#define ZOV_TSAFEITERATOR_H

#include "Zov_TListDoubleLinked.h"

#endif
