// Two-dimensional float vector of the graphics library (pixel units, x to the
// right, y downwards).
#ifndef ZELM_VECTOR2_H
#define ZELM_VECTOR2_H

#include "Zov_Types.h"

class Zelm_Vector2 {
 public:
  Zov_Float x;
  Zov_Float y;

  constexpr Zelm_Vector2() : x(0.0f), y(0.0f) {}
  constexpr Zelm_Vector2(Zov_Float fX, Zov_Float fY) : x(fX), y(fY) {}

  // Component access by index: 0 is x, 1 is y.
  Zov_Float& operator[](int i) { return i == 0 ? x : y; }
  Zov_Float operator[](int i) const { return i == 0 ? x : y; }

  bool operator==(const Zelm_Vector2& rkV) const { return x == rkV.x && y == rkV.y; }
  bool operator!=(const Zelm_Vector2& rkV) const { return !(*this == rkV); }

  Zelm_Vector2 operator+(const Zelm_Vector2& rkV) const { return Zelm_Vector2(x + rkV.x, y + rkV.y); }
  Zelm_Vector2 operator-(const Zelm_Vector2& rkV) const { return Zelm_Vector2(x - rkV.x, y - rkV.y); }
  Zelm_Vector2 operator*(Zov_Float fScalar) const { return Zelm_Vector2(x * fScalar, y * fScalar); }
  Zelm_Vector2 operator/(Zov_Float fScalar) const;
  Zelm_Vector2 operator-() const { return Zelm_Vector2(-x, -y); }

  Zelm_Vector2& operator+=(const Zelm_Vector2& rkV) { x += rkV.x; y += rkV.y; return *this; }
  Zelm_Vector2& operator-=(const Zelm_Vector2& rkV) { x -= rkV.x; y -= rkV.y; return *this; }
  Zelm_Vector2& operator*=(Zov_Float fScalar) { x *= fScalar; y *= fScalar; return *this; }
  Zelm_Vector2& operator/=(Zov_Float fScalar) { return *this = *this / fScalar; }

  Zov_Float Length() const;
  Zov_Float SquaredLength() const { return x * x + y * y; }
  Zov_Float Dot(const Zelm_Vector2& rkV) const { return x * rkV.x + y * rkV.y; }
  // z component of the 3D cross product of (x, y, 0) and (v.x, v.y, 0).
  Zov_Float Cross(const Zelm_Vector2& rkV) const { return x * rkV.y - y * rkV.x; }
  // The vector turned by +90 degrees: (y, -x).
  Zelm_Vector2 Orthogonal() const { return Zelm_Vector2(y, -x); }

  // Unit vector in the same direction; UNIT_X when the length does not exceed
  // fTolerance. The vector itself is unchanged.
  Zelm_Vector2 Unitize(Zov_Float fTolerance = 1e-06f) const;

  static void InitGlobals();

  static const Zelm_Vector2 ZERO;
  static const Zelm_Vector2 UNIT_X;
  static const Zelm_Vector2 UNIT_Y;
};

inline Zelm_Vector2 operator*(Zov_Float fScalar, const Zelm_Vector2& rkV) { return rkV * fScalar; }

// Plain vertex record of polygon and primitive buffers: every vertex list of
// the library starts each record with x and y as floats.
struct Zelm_Coord2D {
  Zov_Float x;
  Zov_Float y;
};

#endif
