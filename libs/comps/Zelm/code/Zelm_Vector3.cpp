/*
 * Defines the out-of-line members of the 3D vector: the four constant vectors, an empty start-up
 * hook, division through one reciprocal, the Euclidean length, and a unit vector that falls back
 * to UNIT_X.
 */
#include "Zelm_Vector3.h"

#include <cmath>

const Zelm_Vector3 Zelm_Vector3::ZERO(0.0f, 0.0f, 0.0f);
const Zelm_Vector3 Zelm_Vector3::UNIT_X(1.0f, 0.0f, 0.0f);
const Zelm_Vector3 Zelm_Vector3::UNIT_Y(0.0f, 1.0f, 0.0f);
const Zelm_Vector3 Zelm_Vector3::UNIT_Z(0.0f, 0.0f, 1.0f);

// Constant-initialised like the 2D constants; kept as a start-up hook.
void Zelm_Vector3::InitGlobals() {}

Zelm_Vector3 Zelm_Vector3::operator/(Zov_Float fScalar) const {
  const Zov_Float fInv = 1.0f / fScalar;
  return Zelm_Vector3(x * fInv, y * fInv, z * fInv);
}

Zov_Float Zelm_Vector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

Zelm_Vector3 Zelm_Vector3::Unitize(Zov_Float fTolerance) const {
  const Zov_Float fLength = Length();
  // A zero or NaN length fails this test, so such vectors give UNIT_X; for example (0, 0, 0)
  // becomes (1, 0, 0).
  if (fTolerance < fLength) {
    return Zelm_Vector3(x / fLength, y / fLength, z / fLength);
  }
  return UNIT_X;
}
