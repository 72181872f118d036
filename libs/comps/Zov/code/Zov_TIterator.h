// The plain list iterator lives beside the double-linked list it walks.
#ifndef ZOV_TITERATOR_H
#define ZOV_TITERATOR_H

#include "Zov_TListDoubleLinked.h"

#endif
