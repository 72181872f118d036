/* Board-kit stand-in: the kit's integer type names. */
#ifndef R_TYPEDEFS_H
#define R_TYPEDEFS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

typedef int int_t;
typedef unsigned int uint_t;

#endif
