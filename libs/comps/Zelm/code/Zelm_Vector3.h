// Three-dimensional float vector of the graphics library (views, primitives,
// clipping of 3D outlines).
#ifndef ZELM_VECTOR3_H
#define ZELM_VECTOR3_H

#include "Zov_Types.h"

class Zelm_Vector3 {
 public:
  Zov_Float x;
  Zov_Float y;
  Zov_Float z;

  constexpr Zelm_Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
  constexpr Zelm_Vector3(Zov_Float fX, Zov_Float fY, Zov_Float fZ) : x(fX), y(fY), z(fZ) {}

  // Component access by index: 0 is x, 1 is y, 2 is z.
  Zov_Float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  Zov_Float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  bool operator==(const Zelm_Vector3& rkV) const { return x == rkV.x && y == rkV.y && z == rkV.z; }
  bool operator!=(const Zelm_Vector3& rkV) const { return !(*this == rkV); }

  Zelm_Vector3 operator+(const Zelm_Vector3& rkV) const { return Zelm_Vector3(x + rkV.x, y + rkV.y, z + rkV.z); }
  Zelm_Vector3 operator-(const Zelm_Vector3& rkV) const { return Zelm_Vector3(x - rkV.x, y - rkV.y, z - rkV.z); }
  Zelm_Vector3 operator*(Zov_Float fScalar) const { return Zelm_Vector3(x * fScalar, y * fScalar, z * fScalar); }
  Zelm_Vector3 operator/(Zov_Float fScalar) const;
  Zelm_Vector3 operator-() const { return Zelm_Vector3(-x, -y, -z); }

  Zelm_Vector3& operator+=(const Zelm_Vector3& rkV) { x += rkV.x; y += rkV.y; z += rkV.z; return *this; }
  Zelm_Vector3& operator-=(const Zelm_Vector3& rkV) { x -= rkV.x; y -= rkV.y; z -= rkV.z; return *this; }
  Zelm_Vector3& operator*=(Zov_Float fScalar) { x *= fScalar; y *= fScalar; z *= fScalar; return *this; }
  Zelm_Vector3& operator/=(Zov_Float fScalar) { return *this = *this / fScalar; }

  Zov_Float Length() const;
  Zov_Float SquaredLength() const { return x * x + y * y + z * z; }
  Zov_Float Dot(const Zelm_Vector3& rkV) const { return x * rkV.x + y * rkV.y + z * rkV.z; }
  Zelm_Vector3 Cross(const Zelm_Vector3& rkV) const {
    return Zelm_Vector3(y * rkV.z - z * rkV.y, z * rkV.x - x * rkV.z, x * rkV.y - y * rkV.x);
  }
  // Cross product scaled to unit length (UNIT_X when the vectors are parallel).
  Zelm_Vector3 UnitCross(const Zelm_Vector3& rkV) const { return Cross(rkV).Unitize(); }

  // Unit vector in the same direction; UNIT_X when the length does not exceed
  // fTolerance. The vector itself is unchanged.
  Zelm_Vector3 Unitize(Zov_Float fTolerance = 1e-06f) const;

  static void InitGlobals();

  static const Zelm_Vector3 ZERO;
  static const Zelm_Vector3 UNIT_X;
  static const Zelm_Vector3 UNIT_Y;
  static const Zelm_Vector3 UNIT_Z;
};

inline Zelm_Vector3 operator*(Zov_Float fScalar, const Zelm_Vector3& rkV) { return rkV * fScalar; }

// Plain 3D vertex record (12 bytes) of primitive and polygon buffers.
struct Zelm_Coord3D {
  Zov_Float x;
  Zov_Float y;
  Zov_Float z;
};

#endif
