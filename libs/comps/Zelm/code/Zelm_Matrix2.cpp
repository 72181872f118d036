/*
 * Implements the 2x2 float matrix: entry-wise sums and scalings, the row-by-column product,
 * transpose, determinant, an inverse that reports singularity, and conversion between an angle and
 * a rotation matrix. Entries are stored row-major and matrices act on column vectors, so M * v
 * applies the matrix while v * M applies its transpose; for a rotation that is the opposite turn.
 */
#include "Zelm_Matrix2.h"

#include <cmath>

const Zov_Float Zelm_Matrix2::EPSILON = 1e-06f;
const Zelm_Matrix2 Zelm_Matrix2::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const Zelm_Matrix2 Zelm_Matrix2::IDENTITY(1.0f, 0.0f, 0.0f, 1.0f);

// Constant-initialised; kept as a start-up hook of the library object.
void Zelm_Matrix2::InitGlobals() {}

Zelm_Matrix2::Zelm_Matrix2(bool bIdentity) {
  const Zov_Float fDiag = bIdentity ? 1.0f : 0.0f;
  m_aafEntry[0][0] = fDiag;
  m_aafEntry[0][1] = 0.0f;
  m_aafEntry[1][0] = 0.0f;
  m_aafEntry[1][1] = fDiag;
}

// The default constructor zeroes the matrix, and FromAngle then overwrites all four entries.
Zelm_Matrix2 Zelm_Matrix2::Rotation(Zov_Float fAngle) {
  Zelm_Matrix2 kM;
  kM.FromAngle(fAngle);
  return kM;
}

bool Zelm_Matrix2::operator==(const Zelm_Matrix2& rkM) const {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      if (m_aafEntry[r][c] != rkM.m_aafEntry[r][c]) return false;
  return true;
}

Zelm_Matrix2 Zelm_Matrix2::operator+(const Zelm_Matrix2& rkM) const {
  Zelm_Matrix2 kSum;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) kSum.m_aafEntry[r][c] = m_aafEntry[r][c] + rkM.m_aafEntry[r][c];
  return kSum;
}

Zelm_Matrix2 Zelm_Matrix2::operator-(const Zelm_Matrix2& rkM) const {
  Zelm_Matrix2 kDiff;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) kDiff.m_aafEntry[r][c] = m_aafEntry[r][c] - rkM.m_aafEntry[r][c];
  return kDiff;
}

Zelm_Matrix2 Zelm_Matrix2::operator*(const Zelm_Matrix2& rkM) const {
  Zelm_Matrix2 kProd;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      kProd.m_aafEntry[r][c] = m_aafEntry[r][0] * rkM.m_aafEntry[0][c] + m_aafEntry[r][1] * rkM.m_aafEntry[1][c];
  return kProd;
}

Zelm_Matrix2 Zelm_Matrix2::operator*(Zov_Float fScalar) const {
  Zelm_Matrix2 kProd;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) kProd.m_aafEntry[r][c] = m_aafEntry[r][c] * fScalar;
  return kProd;
}

// Multiplies by the reciprocal, so one division serves all four entries.
Zelm_Matrix2 Zelm_Matrix2::operator/(Zov_Float fScalar) const { return *this * (1.0f / fScalar); }

Zelm_Matrix2 Zelm_Matrix2::operator-() const { return *this * -1.0f; }

Zelm_Vector2 operator*(const Zelm_Vector2& rkV, const Zelm_Matrix2& rkM) {
  return Zelm_Vector2(rkV.x * rkM.m_aafEntry[0][0] + rkV.y * rkM.m_aafEntry[1][0],
                      rkV.x * rkM.m_aafEntry[0][1] + rkV.y * rkM.m_aafEntry[1][1]);
}

Zelm_Matrix2 Zelm_Matrix2::Transpose() const {
  return Zelm_Matrix2(m_aafEntry[0][0], m_aafEntry[1][0], m_aafEntry[0][1], m_aafEntry[1][1]);
}

Zov_Float Zelm_Matrix2::Determinant() const {
  return m_aafEntry[0][0] * m_aafEntry[1][1] - m_aafEntry[0][1] * m_aafEntry[1][0];
}

// Closed-form 2x2 inverse: swap the diagonal, negate the off-diagonal, divide by the determinant;
// for [[2,0],[0,4]] the determinant is 8 and the result is [[0.5,0],[0,0.25]].
bool Zelm_Matrix2::Inverse(Zelm_Matrix2& rkInverse) const {
  const Zov_Float fDet = Determinant();
  if (std::fabs(fDet) <= EPSILON) {
    rkInverse = ZERO;
    return false;
  }
  const Zov_Float fInv = 1.0f / fDet;
  rkInverse = Zelm_Matrix2(m_aafEntry[1][1] * fInv, -m_aafEntry[0][1] * fInv, -m_aafEntry[1][0] * fInv,
                           m_aafEntry[0][0] * fInv);
  return true;
}

// The success flag is dropped, so a singular matrix yields ZERO with no other sign.
Zelm_Matrix2 Zelm_Matrix2::Inverse() const {
  Zelm_Matrix2 kInverse;
  Inverse(kInverse);
  return kInverse;
}

// Reads the angle back from the first column as atan2(sin, cos), in (-pi, pi]; after
// FromAngle(pi/2) the column is about (0, 1) and the result is pi/2.
Zov_Float Zelm_Matrix2::ToAngle() const { return std::atan2(m_aafEntry[1][0], m_aafEntry[0][0]); }

void Zelm_Matrix2::FromAngle(Zov_Float fAngle) {
  const Zov_Float fCos = std::cos(fAngle);
  const Zov_Float fSin = std::sin(fAngle);
  m_aafEntry[0][0] = fCos;
  m_aafEntry[0][1] = -fSin;
  m_aafEntry[1][0] = fSin;
  m_aafEntry[1][1] = fCos;
}
