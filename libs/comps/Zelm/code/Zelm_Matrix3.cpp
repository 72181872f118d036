/*
 * Implements the 3x3 float matrix: element-wise arithmetic, products with matrices and vectors,
 * determinant and adjugate-based inverse, and conversions between rotation matrices and axis-angle
 * or Euler-angle forms. Entries are row-major and act on column vectors. The twelve Euler wrappers
 * all route through FromEuler and ToEuler with an axis permutation, and FromEuler builds on the
 * file-local AxisRotation. ToEuler inverts FromEuler for the same permutation and reports false
 * when the middle angle sits at plus or minus pi/2.
 */
#include "Zelm_Matrix3.h"

#include <cmath>

#include "Zov_Math.h"

const Zov_Float Zelm_Matrix3::EPSILON = 1e-06f;
const Zelm_Matrix3 Zelm_Matrix3::ZERO(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
const Zelm_Matrix3 Zelm_Matrix3::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

// Constant-initialised; kept as a start-up hook of the library object.
void Zelm_Matrix3::InitGlobals() {}

// Zero matrix, with ones on the diagonal when bIdentity is set.
Zelm_Matrix3::Zelm_Matrix3(bool bIdentity) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_aafEntry[r][c] = (bIdentity && r == c) ? 1.0f : 0.0f;
}

Zelm_Vector3 Zelm_Matrix3::GetRow(int iRow) const {
  return Zelm_Vector3(m_aafEntry[iRow][0], m_aafEntry[iRow][1], m_aafEntry[iRow][2]);
}

Zelm_Vector3 Zelm_Matrix3::GetColumn(int iCol) const {
  return Zelm_Vector3(m_aafEntry[0][iCol], m_aafEntry[1][iCol], m_aafEntry[2][iCol]);
}

void Zelm_Matrix3::SetColumn(int iCol, const Zelm_Vector3& rkV) {
  m_aafEntry[0][iCol] = rkV.x;
  m_aafEntry[1][iCol] = rkV.y;
  m_aafEntry[2][iCol] = rkV.z;
}

bool Zelm_Matrix3::operator==(const Zelm_Matrix3& rkM) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m_aafEntry[r][c] != rkM.m_aafEntry[r][c]) return false;
  return true;
}

Zelm_Matrix3 Zelm_Matrix3::operator+(const Zelm_Matrix3& rkM) const {
  Zelm_Matrix3 kSum;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) kSum.m_aafEntry[r][c] = m_aafEntry[r][c] + rkM.m_aafEntry[r][c];
  return kSum;
}

Zelm_Matrix3 Zelm_Matrix3::operator-(const Zelm_Matrix3& rkM) const {
  Zelm_Matrix3 kDiff;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) kDiff.m_aafEntry[r][c] = m_aafEntry[r][c] - rkM.m_aafEntry[r][c];
  return kDiff;
}

Zelm_Matrix3 Zelm_Matrix3::operator*(const Zelm_Matrix3& rkM) const {
  Zelm_Matrix3 kProd;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      kProd.m_aafEntry[r][c] = m_aafEntry[r][0] * rkM.m_aafEntry[0][c] + m_aafEntry[r][1] * rkM.m_aafEntry[1][c] +
                               m_aafEntry[r][2] * rkM.m_aafEntry[2][c];
  return kProd;
}

Zelm_Matrix3 Zelm_Matrix3::operator*(Zov_Float fScalar) const {
  Zelm_Matrix3 kProd;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) kProd.m_aafEntry[r][c] = m_aafEntry[r][c] * fScalar;
  return kProd;
}

Zelm_Matrix3 Zelm_Matrix3::operator/(Zov_Float fScalar) const { return *this * (1.0f / fScalar); }

Zelm_Matrix3 Zelm_Matrix3::operator-() const { return *this * -1.0f; }

Zelm_Vector3 Zelm_Matrix3::operator*(const Zelm_Vector3& rkV) const {
  Zelm_Vector3 kProd;
  for (int r = 0; r < 3; ++r)
    kProd[r] = m_aafEntry[r][0] * rkV.x + m_aafEntry[r][1] * rkV.y + m_aafEntry[r][2] * rkV.z;
  return kProd;
}

// Row vector times matrix, which equals the transpose of the matrix applied to rkV as a column.
Zelm_Vector3 operator*(const Zelm_Vector3& rkV, const Zelm_Matrix3& rkM) {
  Zelm_Vector3 kProd;
  for (int c = 0; c < 3; ++c)
    kProd[c] = rkV.x * rkM.m_aafEntry[0][c] + rkV.y * rkM.m_aafEntry[1][c] + rkV.z * rkM.m_aafEntry[2][c];
  return kProd;
}

Zelm_Matrix3 Zelm_Matrix3::Transpose() const {
  Zelm_Matrix3 kT;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) kT.m_aafEntry[r][c] = m_aafEntry[c][r];
  return kT;
}

// Cofactor expansion along the first row.
Zov_Float Zelm_Matrix3::Determinant() const {
  const Zov_Float(&m)[3][3] = m_aafEntry;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool Zelm_Matrix3::Inverse(Zelm_Matrix3& rkInverse) const {
  const Zov_Float(&m)[3][3] = m_aafEntry;
  // Adjugate (transposed cofactors), then divide by the determinant.
  Zelm_Matrix3 kAdj(m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
                    m[0][1] * m[1][2] - m[0][2] * m[1][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
                    m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2],
                    m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
                    m[0][0] * m[1][1] - m[0][1] * m[1][0]);
  // The first column of the adjugate holds the cofactors of row 0, so this dot product is the
  // determinant without a second expansion.
  const Zov_Float fDet = m[0][0] * kAdj.m_aafEntry[0][0] + m[0][1] * kAdj.m_aafEntry[1][0] +
                         m[0][2] * kAdj.m_aafEntry[2][0];
  // At or below EPSILON the matrix counts as singular: the result is ZERO and false, and the
  // argument-less Inverse passes that ZERO on.
  if (std::fabs(fDet) <= EPSILON) {
    rkInverse = ZERO;
    return false;
  }
  rkInverse = kAdj * (1.0f / fDet);
  return true;
}

Zelm_Matrix3 Zelm_Matrix3::Inverse() const {
  Zelm_Matrix3 kInverse;
  Inverse(kInverse);
  return kInverse;
}

// Builds R = cos I + (1 - cos) a a^T + sin [a]x, where [a]x is the cross-product matrix; rkAxis is
// used as given, so the result is a rotation only for a unit axis.
void Zelm_Matrix3::FromAxisAngle(const Zelm_Vector3& rkAxis, Zov_Float fAngle) {
  const Zov_Float fCos = Zov_FltCos(fAngle);
  const Zov_Float fSin = Zov_FltSin(fAngle);
  const Zov_Float fOneMinusCos = 1.0f - fCos;
  const Zov_Float x = rkAxis.x, y = rkAxis.y, z = rkAxis.z;
  m_aafEntry[0][0] = x * x * fOneMinusCos + fCos;
  m_aafEntry[0][1] = x * y * fOneMinusCos - z * fSin;
  m_aafEntry[0][2] = x * z * fOneMinusCos + y * fSin;
  m_aafEntry[1][0] = x * y * fOneMinusCos + z * fSin;
  m_aafEntry[1][1] = y * y * fOneMinusCos + fCos;
  m_aafEntry[1][2] = y * z * fOneMinusCos - x * fSin;
  m_aafEntry[2][0] = x * z * fOneMinusCos - y * fSin;
  m_aafEntry[2][1] = y * z * fOneMinusCos + x * fSin;
  m_aafEntry[2][2] = z * z * fOneMinusCos + fCos;
}

void Zelm_Matrix3::ToAxisAngle(Zelm_Vector3& rkAxis, Zov_Float& rfAngle) const {
  const Zov_Float(&m)[3][3] = m_aafEntry;
  // The trace of a rotation is 1 + 2 cos(angle); rounding can push the quotient just past +-1,
  // where acos would return NaN, hence the clamp.
  Zov_Float fCos = 0.5f * (m[0][0] + m[1][1] + m[2][2] - 1.0f);
  if (fCos > 1.0f) fCos = 1.0f;
  if (fCos < -1.0f) fCos = -1.0f;
  rfAngle = std::acos(fCos);
  // The antisymmetric part equals 2 sin(angle) times the axis, so normalising it gives the axis
  // for angles away from 0 and pi.
  const Zelm_Vector3 kSkew(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]);
  const Zov_Float fSkewLength = kSkew.Length();
  if (fSkewLength > EPSILON) {
    rkAxis = kSkew / fSkewLength;
    return;
  }
  // Here sin(angle) is about zero, so the angle is near 0 or near pi; the 1-radian test only
  // separates those two cases.
  if (rfAngle < 1.0f) {
    // No rotation: any axis will do.
    rkAxis = Zelm_Vector3::UNIT_X;
    return;
  }
  // Half turn: the matrix is symmetric, 2 * a * a^T - I; take the axis from
  // the largest diagonal entry for accuracy.
  int i = 0;
  if (m[1][1] > m[i][i]) i = 1;
  if (m[2][2] > m[i][i]) i = 2;
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  Zelm_Vector3 kAxis;
  kAxis[i] = 0.5f * std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
  const Zov_Float fHalfInverse = 0.5f / kAxis[i];
  kAxis[j] = fHalfInverse * m[i][j];
  kAxis[k] = fHalfInverse * m[i][k];
  rkAxis = kAxis;
}

// Rotation about the coordinate axis iAxis (0 x, 1 y, 2 z).
static Zelm_Matrix3 AxisRotation(int iAxis, Zov_Float fAngle) {
  const Zov_Float c = Zov_FltCos(fAngle);
  const Zov_Float s = Zov_FltSin(fAngle);
  // Right-handed rotations: each case leaves its own axis fixed and turns the other two by fAngle;
  // any iAxis other than 0 or 1 selects z.
  switch (iAxis) {
    case 0:
      return Zelm_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c);
    case 1:
      return Zelm_Matrix3(c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c);
    default:
      return Zelm_Matrix3(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
  }
}

// M = Ri(a) Rj(b) Rk(c) applied to a column vector turns it about axis k first and about axis i
// last.
void Zelm_Matrix3::FromEuler(int iFirst, int iSecond, int iThird, Zov_Float fA, Zov_Float fB, Zov_Float fC) {
  *this = AxisRotation(iFirst, fA) * (AxisRotation(iSecond, fB) * AxisRotation(iThird, fC));
}

// For M = Ri(a) Rj(b) Rk(c) with (i, j, k) a permutation of the axes and s = +1
// for a cyclic order (XYZ, YZX, ZXY), -1 otherwise: M[i][k] = s sin b,
// a = atan2(-s M[j][k], M[k][k]) and c = atan2(-s M[i][j], M[i][i]). At b = +-pi/2
// only a combination of a and c is defined: with c taken as 0, a is
// +-atan2(M[j][i], M[j][j]) in every order.
bool Zelm_Matrix3::ToEuler(int i, int j, int k, Zov_Float& rfA, Zov_Float& rfB, Zov_Float& rfC) const {
  const Zov_Float(&m)[3][3] = m_aafEntry;
  // s is +1 when j follows i cyclically: XYZ has j = 1 = (0 + 1) % 3 and gets +1, XZY has j = 2
  // against 1 and gets -1.
  const Zov_Float s = (j == (i + 1) % 3) ? 1.0f : -1.0f;
  const Zov_Float fSinB = s * m[i][k];
  const Zov_Float fHalfPi = 1.5707963705062866f;
  // Only strictly inside (-1, 1) are a and c separable; true marks that unique case.
  if (fSinB < 1.0f) {
    if (fSinB > -1.0f) {
      rfA = std::atan2(-s * m[j][k], m[k][k]);
      rfB = std::asin(fSinB);
      rfC = std::atan2(-s * m[i][j], m[i][i]);
      return true;
    }
    // At sin b = -1 (and, below, at +1 or beyond it from rounding) the angles are one of many
    // equivalent triples and false is returned.
    rfA = -std::atan2(m[j][i], m[j][j]);
    rfB = -fHalfPi;
    rfC = 0.0f;
    return false;
  }
  rfA = std::atan2(m[j][i], m[j][j]);
  rfB = fHalfPi;
  rfC = 0.0f;
  return false;
}

// Each wrapper's letters give the axis order i, j, k, and its three angles go to a, b, c in that
// order.
void Zelm_Matrix3::FromEulerAnglesXYZ(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(0, 1, 2, fY, fP, fR); }
void Zelm_Matrix3::FromEulerAnglesXZY(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(0, 2, 1, fY, fP, fR); }
void Zelm_Matrix3::FromEulerAnglesYXZ(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(1, 0, 2, fY, fP, fR); }
void Zelm_Matrix3::FromEulerAnglesYZX(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(1, 2, 0, fY, fP, fR); }
void Zelm_Matrix3::FromEulerAnglesZXY(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(2, 0, 1, fY, fP, fR); }
void Zelm_Matrix3::FromEulerAnglesZYX(Zov_Float fY, Zov_Float fP, Zov_Float fR) { FromEuler(2, 1, 0, fY, fP, fR); }

// Uses the same permutation as the matching FromEulerAngles wrapper; on true the angles rebuild
// the matrix with b in [-pi/2, pi/2] and a, c in (-pi, pi], while false flags the pi/2 case.
bool Zelm_Matrix3::ToEulerAnglesXYZ(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(0, 1, 2, rfY, rfP, rfR);
}
bool Zelm_Matrix3::ToEulerAnglesXZY(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(0, 2, 1, rfY, rfP, rfR);
}
bool Zelm_Matrix3::ToEulerAnglesYXZ(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(1, 0, 2, rfY, rfP, rfR);
}
bool Zelm_Matrix3::ToEulerAnglesYZX(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(1, 2, 0, rfY, rfP, rfR);
}
bool Zelm_Matrix3::ToEulerAnglesZXY(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(2, 0, 1, rfY, rfP, rfR);
}
bool Zelm_Matrix3::ToEulerAnglesZYX(Zov_Float& rfY, Zov_Float& rfP, Zov_Float& rfR) const {
  return ToEuler(2, 1, 0, rfY, rfP, rfR);
}
