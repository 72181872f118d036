// Basic scalar types of the core library, shared by every library above it.
#ifndef ZOV_TYPES_H
#define ZOV_TYPES_H

#include <cstddef>
#include <cstdint>

typedef int32_t Zov_Int;      // signed 32-bit integer
typedef uint32_t Zov_UInt;    // unsigned 32-bit integer
typedef uint8_t Zov_UByte;    // unsigned 8-bit integer
typedef bool Zov_Bool;        // one-byte boolean
typedef uint32_t Zov_Flag;    // unsigned 32-bit flag word
typedef float Zov_Float;      // the library's scalar
typedef float Zov_Value;
typedef int32_t Zov_Fixed;    // signed 16.16 fixed point, 0x10000 is 1.0

static_assert(sizeof(Zov_Bool) == 1, "Zov_Bool must be one byte");

// A render-state value: one 32-bit word seen as any of the library's scalars.
// The pointer member widens it to pointer size on a 64-bit host.
union Zov_MixedType {
  Zov_UInt uiValue;
  Zov_Int iValue;
  Zov_Float vValue;
  Zov_Fixed fxValue;
  Zov_UInt kValue;
  Zov_Bool bValue;
  void* pvValue;
};

#endif
