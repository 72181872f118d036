// 2x2 float matrix, row-major, acting on column vectors (rotations and scales
// of 2D primitives).
#ifndef ZELM_MATRIX2_H
#define ZELM_MATRIX2_H

#include "Zelm_Vector2.h"

class Zelm_Matrix2 {
 public:
  Zov_Float m_aafEntry[2][2];

  // Zero matrix, or the identity when bIdentity is set.
  explicit Zelm_Matrix2(bool bIdentity = false);
  constexpr Zelm_Matrix2(Zov_Float f00, Zov_Float f01, Zov_Float f10, Zov_Float f11)
      : m_aafEntry{{f00, f01}, {f10, f11}} {}
  // Rotation by fAngle radians (counter-clockwise for y upwards).
  static Zelm_Matrix2 Rotation(Zov_Float fAngle);

  Zov_Float* operator[](int iRow) { return m_aafEntry[iRow]; }
  const Zov_Float* operator[](int iRow) const { return m_aafEntry[iRow]; }
  Zov_Float operator()(int iRow, int iCol) const { return m_aafEntry[iRow][iCol]; }
  Zov_Float& operator()(int iRow, int iCol) { return m_aafEntry[iRow][iCol]; }

  Zelm_Vector2 GetRow(int iRow) const { return Zelm_Vector2(m_aafEntry[iRow][0], m_aafEntry[iRow][1]); }
  Zelm_Vector2 GetColumn(int iCol) const { return Zelm_Vector2(m_aafEntry[0][iCol], m_aafEntry[1][iCol]); }

  bool operator==(const Zelm_Matrix2& rkM) const;
  bool operator!=(const Zelm_Matrix2& rkM) const { return !(*this == rkM); }

  Zelm_Matrix2 operator+(const Zelm_Matrix2& rkM) const;
  Zelm_Matrix2 operator-(const Zelm_Matrix2& rkM) const;
  Zelm_Matrix2 operator*(const Zelm_Matrix2& rkM) const;
  Zelm_Matrix2 operator*(Zov_Float fScalar) const;
  Zelm_Matrix2 operator/(Zov_Float fScalar) const;
  Zelm_Matrix2 operator-() const;
  Zelm_Vector2 operator*(const Zelm_Vector2& rkV) const {
    return Zelm_Vector2(m_aafEntry[0][0] * rkV.x + m_aafEntry[0][1] * rkV.y,
                        m_aafEntry[1][0] * rkV.x + m_aafEntry[1][1] * rkV.y);
  }

  Zelm_Matrix2 Transpose() const;
  Zov_Float Determinant() const;
  // Inverse; false (and rkInverse the zero matrix) when |determinant| <= EPSILON.
  bool Inverse(Zelm_Matrix2& rkInverse) const;
  // Inverse, or the zero matrix for a singular matrix.
  Zelm_Matrix2 Inverse() const;

  // Rotation angle of a rotation matrix, and the matrix of a rotation.
  Zov_Float ToAngle() const;
  void FromAngle(Zov_Float fAngle);

  static void InitGlobals();

  static const Zov_Float EPSILON;
  static const Zelm_Matrix2 ZERO;
  static const Zelm_Matrix2 IDENTITY;
};

inline Zelm_Matrix2 operator*(Zov_Float fScalar, const Zelm_Matrix2& rkM) { return rkM * fScalar; }
// Row vector times matrix.
Zelm_Vector2 operator*(const Zelm_Vector2& rkV, const Zelm_Matrix2& rkM);

#endif
