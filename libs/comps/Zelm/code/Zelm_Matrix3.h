// 3x3 float matrix, row-major, acting on column vectors: rotations of 3D
// primitives and the perspective (prescale) matrix of every bitmap.
#ifndef ZELM_MATRIX3_H
#define ZELM_MATRIX3_H

#include "Zelm_Vector3.h"

class Zelm_Matrix3 {
 public:
  Zov_Float m_aafEntry[3][3];

  // Zero matrix, or the identity when bIdentity is set.
  explicit Zelm_Matrix3(bool bIdentity = false);
  constexpr Zelm_Matrix3(Zov_Float f00, Zov_Float f01, Zov_Float f02, Zov_Float f10, Zov_Float f11, Zov_Float f12,
                         Zov_Float f20, Zov_Float f21, Zov_Float f22)
      : m_aafEntry{{f00, f01, f02}, {f10, f11, f12}, {f20, f21, f22}} {}

  Zov_Float* operator[](int iRow) { return m_aafEntry[iRow]; }
  const Zov_Float* operator[](int iRow) const { return m_aafEntry[iRow]; }
  Zov_Float operator()(int iRow, int iCol) const { return m_aafEntry[iRow][iCol]; }
  Zov_Float& operator()(int iRow, int iCol) { return m_aafEntry[iRow][iCol]; }

  Zelm_Vector3 GetRow(int iRow) const;
  Zelm_Vector3 GetColumn(int iCol) const;
  void SetColumn(int iCol, const Zelm_Vector3& rkV);

  bool operator==(const Zelm_Matrix3& rkM) const;
  bool operator!=(const Zelm_Matrix3& rkM) const { return !(*this == rkM); }

  Zelm_Matrix3 operator+(const Zelm_Matrix3& rkM) const;
  Zelm_Matrix3 operator-(const Zelm_Matrix3& rkM) const;
  Zelm_Matrix3 operator*(const Zelm_Matrix3& rkM) const;
  Zelm_Matrix3 operator*(Zov_Float fScalar) const;
  Zelm_Matrix3 operator/(Zov_Float fScalar) const;
  Zelm_Matrix3 operator-() const;
  Zelm_Vector3 operator*(const Zelm_Vector3& rkV) const;

  Zelm_Matrix3 Transpose() const;
  Zov_Float Determinant() const;
  // Inverse; false (and rkInverse the zero matrix) when |determinant| <= EPSILON.
  bool Inverse(Zelm_Matrix3& rkInverse) const;
  // Inverse, or the zero matrix for a singular matrix.
  Zelm_Matrix3 Inverse() const;

  // Rotation about a unit axis by fAngle radians, and back (angle in [0, pi]).
  void FromAxisAngle(const Zelm_Vector3& rkAxis, Zov_Float fAngle);
  void ToAxisAngle(Zelm_Vector3& rkAxis, Zov_Float& rfAngle) const;

  // Euler angles in radians. FromEulerAnglesXYZ(a, b, c) is Rx(a) * Ry(b) *
  // Rz(c), the other orders likewise with the factors in the order of the
  // name. The To forms recover the angles of a rotation; they return false at
  // the gimbal lock (middle angle +-pi/2), where the last angle is set to 0.
  void FromEulerAnglesXYZ(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  void FromEulerAnglesXZY(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  void FromEulerAnglesYXZ(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  void FromEulerAnglesYZX(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  void FromEulerAnglesZXY(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  void FromEulerAnglesZYX(Zov_Float fYAngle, Zov_Float fPAngle, Zov_Float fRAngle);
  bool ToEulerAnglesXYZ(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;
  bool ToEulerAnglesXZY(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;
  bool ToEulerAnglesYXZ(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;
  bool ToEulerAnglesYZX(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;
  bool ToEulerAnglesZXY(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;
  bool ToEulerAnglesZYX(Zov_Float& rfYAngle, Zov_Float& rfPAngle, Zov_Float& rfRAngle) const;

  static void InitGlobals();

  static const Zov_Float EPSILON;
  static const Zelm_Matrix3 ZERO;
  static const Zelm_Matrix3 IDENTITY;

 private:
  void FromEuler(int iFirst, int iSecond, int iThird, Zov_Float fA, Zov_Float fB, Zov_Float fC);
  bool ToEuler(int iFirst, int iSecond, int iThird, Zov_Float& rfA, Zov_Float& rfB, Zov_Float& rfC) const;
};

inline Zelm_Matrix3 operator*(Zov_Float fScalar, const Zelm_Matrix3& rkM) { return rkM * fScalar; }
// Row vector times matrix.
Zelm_Vector3 operator*(const Zelm_Vector3& rkV, const Zelm_Matrix3& rkM);

#endif
