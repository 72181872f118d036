// Basic scalar types of the core library, shared by every library above it
#ifndef ZOV_TYPES_H
#define ZOV_TYPES_H

#include <cstddef>
#include <cstdint>
#include <limits>

// int and unsigned int, not int32_t and uint32_t: the board's C library
// defines those as long, which would make Zov_UInt* and unsigned int*
// different types and the number conversions of Zov_String ambiguous there.
typedef int Zov_Int;          // signed 32-bit integer
typedef unsigned int Zov_UInt;  // unsigned 32-bit integer
typedef uint8_t Zov_UByte;    // unsigned 8-bit integer
typedef bool Zov_Bool;        // one-byte boolean
typedef uint32_t Zov_Flag;    // unsigned 32-bit flag word
typedef float Zov_Float;      // single-precision float
typedef float Zov_Value;      // the library's scalar: a 32-bit float in this system
typedef int32_t Zov_Fixed;    // signed 16.16 fixed point, 0x10000 is 1.0

// One UTF-16 code unit, as strings and wide file names hold them.
typedef unsigned short Zov_WChar;

static_assert(sizeof(Zov_Int) == 4 && sizeof(Zov_UInt) == 4, "Zov_Int and Zov_UInt must be 32 bits wide");
static_assert(sizeof(Zov_Bool) == 1, "Zov_Bool must be one byte");
static_assert(sizeof(Zov_Float) == 4 && std::numeric_limits<Zov_Float>::is_iec559,
              "Zov_Float must be an IEEE 754 single");
static_assert(sizeof(Zov_Value) == 4, "Zov_Value must be a 32-bit float");

// A render-state value: one 32-bit word seen as any of the library's scalars.
// Every member starts at offset 0 (bValue is the first byte). The pointer
// member widens the union to pointer size on a 64-bit host; only that member
// uses the upper bytes.
union Zov_MixedType {
  Zov_UInt uiValue;
  Zov_Int iValue;
  Zov_Float vValue;
  Zov_Fixed fxValue;
  Zov_UInt kValue;  // colour
  Zov_Bool bValue;
  void* pvValue;
};

static_assert(sizeof(Zov_MixedType) == (sizeof(void*) > 4 ? sizeof(void*) : 4),
              "Zov_MixedType is one 32-bit word (pointer-sized on a 64-bit host)");

#endif
