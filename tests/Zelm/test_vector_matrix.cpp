/*
 * Checks the vector and matrix types against values worked out by hand and against axis rotations
 * built here from sines and cosines. Unitize must fall back to UNIT_X when the length is under the
 * tolerance. Each of the six Euler orders must build the product of its three axis rotations and
 * read its angles back; at the gimbal lock the read must report false yet return angles that
 * rebuild the matrix. Inverse must report a singular matrix with false and ZERO, and 2D angles and
 * 3D axis-angle pairs must round-trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Zelm_Matrix2.h"
#include "Zelm_Matrix3.h"
#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"

namespace {

// Pi as a float, used for quarter turns and the half-turn angle.
const float kVectorMatrixPi = 3.14159265358979f;

// Rotations about the axes, written out here rather than taken from the
// library.
Zelm_Matrix3 Rx(float a) { return Zelm_Matrix3(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)); }
Zelm_Matrix3 Ry(float a) { return Zelm_Matrix3(std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)); }
Zelm_Matrix3 Rz(float a) { return Zelm_Matrix3(std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1); }

// Compares all nine entries one by one, naming the case and the entry on failure.
void ExpectNear(const Zelm_Matrix3& a, const Zelm_Matrix3& b, float fTol, const std::string& kWhat) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[r][c], b[r][c], fTol) << kWhat << " [" << r << "][" << c << "]";
}

TEST(ZelmVector, UnitizeAndConstants) {
  // (3, 4) has length 5, giving (0.6, 0.8).
  const Zelm_Vector2 kUnit = Zelm_Vector2(3, 4).Unitize(0.001f);
  EXPECT_FLOAT_EQ(kUnit.x, 0.6f);
  EXPECT_FLOAT_EQ(kUnit.y, 0.8f);
  // A length under the tolerance, as at (0, 0) and at 0.0005 < 0.001, yields UNIT_X.
  EXPECT_EQ(Zelm_Vector2(0, 0).Unitize(0.001f), Zelm_Vector2(1, 0));
  EXPECT_EQ(Zelm_Vector2(0.0005f, 0).Unitize(0.001f), Zelm_Vector2::UNIT_X);
  const Zelm_Vector3 kUnit3 = Zelm_Vector3(0, 3, 4).Unitize();
  EXPECT_FLOAT_EQ(kUnit3.y, 0.6f);
  EXPECT_FLOAT_EQ(kUnit3.z, 0.8f);
  EXPECT_EQ(Zelm_Vector3::ZERO.Unitize(), Zelm_Vector3::UNIT_X);
  EXPECT_EQ(Zelm_Vector2::UNIT_Y, Zelm_Vector2(0, 1));
  EXPECT_EQ(Zelm_Vector3::UNIT_Z, Zelm_Vector3(0, 0, 1));
  EXPECT_EQ(Zelm_Vector3::UNIT_X.Cross(Zelm_Vector3::UNIT_Y), Zelm_Vector3::UNIT_Z);
  // 1 * 3 + 2 * 4 = 11, and the 2D cross product is 1 * 4 - 2 * 3 = -2.
  EXPECT_FLOAT_EQ(Zelm_Vector2(1, 2).Dot(Zelm_Vector2(3, 4)), 11.0f);
  EXPECT_FLOAT_EQ(Zelm_Vector2(1, 2).Cross(Zelm_Vector2(3, 4)), -2.0f);
  EXPECT_EQ(Zelm_Matrix3::IDENTITY * Zelm_Vector3(1, 2, 3), Zelm_Vector3(1, 2, 3));
  EXPECT_EQ(Zelm_Matrix2::ZERO, Zelm_Matrix2());
}

TEST(ZelmMatrix, EulerXYZIsRxRyRz) {
  Zelm_Matrix3 kM;
  // A quarter turn about z alone, so the expected matrix is Rz(pi / 2).
  kM.FromEulerAnglesXYZ(0, 0, kVectorMatrixPi / 2);
  ExpectNear(kM, Zelm_Matrix3(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-6f, "XYZ(0, 0, pi/2)");
}

TEST(ZelmMatrix, EulerFormsFollowTheirNamesAndRoundTrip) {
  // Member-function pointers let one loop run all six orders.
  typedef void (Zelm_Matrix3::*From)(float, float, float);
  typedef bool (Zelm_Matrix3::*To)(float&, float&, float&) const;
  typedef Zelm_Matrix3 (*Axis)(float);
  const struct {
    const char* acName;
    From pFrom;
    To pTo;
    Axis pA, pB, pC;
  } akOrders[] = {
      {"XYZ", &Zelm_Matrix3::FromEulerAnglesXYZ, &Zelm_Matrix3::ToEulerAnglesXYZ, Rx, Ry, Rz},
      {"XZY", &Zelm_Matrix3::FromEulerAnglesXZY, &Zelm_Matrix3::ToEulerAnglesXZY, Rx, Rz, Ry},
      {"YXZ", &Zelm_Matrix3::FromEulerAnglesYXZ, &Zelm_Matrix3::ToEulerAnglesYXZ, Ry, Rx, Rz},
      {"YZX", &Zelm_Matrix3::FromEulerAnglesYZX, &Zelm_Matrix3::ToEulerAnglesYZX, Ry, Rz, Rx},
      {"ZXY", &Zelm_Matrix3::FromEulerAnglesZXY, &Zelm_Matrix3::ToEulerAnglesZXY, Rz, Rx, Ry},
      {"ZYX", &Zelm_Matrix3::FromEulerAnglesZYX, &Zelm_Matrix3::ToEulerAnglesZYX, Rz, Ry, Rx},
  };
  std::mt19937 kRng(3);
  // The middle angle stays within 1.5 of zero, short of pi / 2, so the angles read back are unique
  // and the read must succeed.
  std::uniform_real_distribution<float> kOuter(-3.0f, 3.0f), kMiddle(-1.5f, 1.5f);
  for (const auto& o : akOrders) {
    for (int i = 0; i < 50; ++i) {
      const float a = kOuter(kRng), b = kMiddle(kRng), c = kOuter(kRng);
      Zelm_Matrix3 kM;
      (kM.*o.pFrom)(a, b, c);
      // The order named ABC must equal A(a) * B(b) * C(c).
      ExpectNear(kM, o.pA(a) * (o.pB(b) * o.pC(c)), 1e-5f, o.acName);
      float fA, fB, fC;
      EXPECT_TRUE((kM.*o.pTo)(fA, fB, fC)) << o.acName;
      EXPECT_NEAR(fA, a, 2e-3f) << o.acName;
      EXPECT_NEAR(fB, b, 2e-3f) << o.acName;
      EXPECT_NEAR(fC, c, 2e-3f) << o.acName;
    }
    // At the gimbal lock the angles are not unique, but they rebuild the
    // same matrix.
    for (float fMiddle : {kVectorMatrixPi / 2, -kVectorMatrixPi / 2}) {
      Zelm_Matrix3 kM, kBack;
      (kM.*o.pFrom)(0.4f, fMiddle, -0.7f);
      float fA, fB, fC;
      EXPECT_FALSE((kM.*o.pTo)(fA, fB, fC)) << o.acName;
      (kBack.*o.pFrom)(fA, fB, fC);
      ExpectNear(kBack, kM, 1e-5f, std::string(o.acName) + " gimbal");
    }
  }
}

TEST(ZelmMatrix, InverseAndSingularity) {
  const Zelm_Matrix3 kM(2, 1, 0, 0, 3, 1, 1, 0, 4);
  Zelm_Matrix3 kInv;
  ASSERT_TRUE(kM.Inverse(kInv));
  ExpectNear(kM * kInv, Zelm_Matrix3::IDENTITY, 1e-6f, "M * M^-1");
  // 2 * (3 * 4 - 1 * 0) - 1 * (0 * 4 - 1 * 1) = 24 + 1 = 25.
  EXPECT_FLOAT_EQ(kM.Determinant(), 25.0f);
  // The second row is twice the first, so the determinant is 0.
  const Zelm_Matrix3 kSingular(1, 2, 3, 2, 4, 6, 0, 1, 1);
  EXPECT_FALSE(kSingular.Inverse(kInv));
  // A failed Inverse leaves ZERO in its output.
  EXPECT_EQ(kInv, Zelm_Matrix3::ZERO);
  EXPECT_EQ(kSingular.Inverse(), Zelm_Matrix3::ZERO);
  ExpectNear(kM.Transpose().Transpose(), kM, 0, "transpose twice");

  const Zelm_Matrix2 kM2(4, 7, 2, 6);
  const Zelm_Matrix2 kProduct = kM2 * kM2.Inverse();
  EXPECT_NEAR(kProduct[0][0], 1.0f, 1e-6f);
  EXPECT_NEAR(kProduct[0][1], 0.0f, 1e-6f);
  EXPECT_NEAR(kProduct[1][1], 1.0f, 1e-6f);
  EXPECT_EQ(Zelm_Matrix2(1, 2, 2, 4).Inverse(), Zelm_Matrix2::ZERO);
}

TEST(ZelmMatrix, AngleAndAxisAngleRoundTrips) {
  // Angles lie inside (-pi, pi], so ToAngle must return them unchanged.
  for (float a : {-3.0f, -1.0f, 0.0f, 0.5f, 2.5f}) {
    EXPECT_NEAR(Zelm_Matrix2::Rotation(a).ToAngle(), a, 1e-6f);
    const Zelm_Vector2 kTurned = Zelm_Matrix2::Rotation(a) * Zelm_Vector2(1, 0);
    EXPECT_NEAR(kTurned.x, std::cos(a), 1e-6f);
    EXPECT_NEAR(kTurned.y, std::sin(a), 1e-6f);
  }
  // All are unit length: 0.36 + 0.64 = 1 and 0.2304 + 0.36 + 0.4096 = 1.
  const Zelm_Vector3 akAxes[] = {Zelm_Vector3(1, 0, 0), Zelm_Vector3(0, 0.6f, 0.8f),
                                 Zelm_Vector3(1, 1, 1).Unitize(), Zelm_Vector3(-0.48f, 0.6f, 0.64f)};
  for (const Zelm_Vector3& kAxis : akAxes) {
    // At pi, the axis and its negation give the same matrix, so the test compares the rebuilt
    // matrix rather than the axis.
    for (float fAngle : {0.3f, 1.7f, kVectorMatrixPi}) {
      Zelm_Matrix3 kM;
      kM.FromAxisAngle(kAxis, fAngle);
      Zelm_Vector3 kOutAxis;
      float fOutAngle;
      kM.ToAxisAngle(kOutAxis, fOutAngle);
      EXPECT_NEAR(fOutAngle, fAngle, 2e-3f);
      Zelm_Matrix3 kBack;
      kBack.FromAxisAngle(kOutAxis, fOutAngle);
      ExpectNear(kBack, kM, 2e-3f, "axis-angle");
      // The axis stays fixed under the rotation.
      const Zelm_Vector3 kFixed = kM * kAxis;
      EXPECT_NEAR((kFixed - kAxis).Length(), 0.0f, 1e-5f);
    }
  }
}

}  // namespace
