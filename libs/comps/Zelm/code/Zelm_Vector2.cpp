#include "Zelm_Vector2.h"

#include <cmath>

const Zelm_Vector2 Zelm_Vector2::ZERO(0.0f, 0.0f);
const Zelm_Vector2 Zelm_Vector2::UNIT_X(1.0f, 0.0f);
const Zelm_Vector2 Zelm_Vector2::UNIT_Y(0.0f, 1.0f);

// The constants are constant-initialised, so they already hold their values
// before any code of the library runs; the hook keeps the start-up order
// explicit for the library object.
void Zelm_Vector2::InitGlobals() {}

Zelm_Vector2 Zelm_Vector2::operator/(Zov_Float fScalar) const {
  const Zov_Float fInv = 1.0f / fScalar;
  return Zelm_Vector2(x * fInv, y * fInv);
}

Zov_Float Zelm_Vector2::Length() const { return std::sqrt(x * x + y * y); }

Zelm_Vector2 Zelm_Vector2::Unitize(Zov_Float fTolerance) const {
  const Zov_Float fLength = Length();
  if (fTolerance < fLength) {
    return Zelm_Vector2(x / fLength, y / fLength);
  }
  return UNIT_X;
}
