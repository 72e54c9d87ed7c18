#include <gtest/gtest.h>

#include "platform/engine/Math.h"

using namespace mk;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerFollowsZxyOrderWithKnownValues) {
  struct Case {
    Vector3 euler;
    Vector3 forwardTo;
  } cases[] = {
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 90, 0}, {1, 0, 0}},
      {{0, 0, 90}, {0, 0, 1}},
      {{-90, 0, 0}, {0, 1, 0}},
      {{0, 180, 0}, {0, 0, -1}},
  };
  for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forwardTo);
  // Z first, then X, then Y: Euler(0,0,90) turns right to up; then yaw 90 keeps up.
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), {0, 1, 0});
  // Euler(30, 40, 0) on forward: pitch down by 30 then yaw 40.
  Vector3 f = Quaternion::Euler(30, 40, 0) * Vector3::forward();
  ExpectNear(f, {std::sin(40 * Mathf::Deg2Rad) * std::cos(30 * Mathf::Deg2Rad), -std::sin(30 * Mathf::Deg2Rad),
                 std::cos(40 * Mathf::Deg2Rad) * std::cos(30 * Mathf::Deg2Rad)});
}

TEST(Math, ProductAppliesRightFactorFirst) {
  Quaternion a = Quaternion::Euler(90, 0, 0), b = Quaternion::Euler(0, 90, 0);
  // b first: forward -> right; then a (about x) leaves right alone.
  ExpectNear((a * b) * Vector3::forward(), {1, 0, 0});
  // a first: forward -> down; then b (about y) leaves down alone.
  ExpectNear((b * a) * Vector3::forward(), {0, -1, 0});
}

TEST(Math, EulerAnglesRoundTrip) {
  Vector3 cases[] = {{10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 0, 0}, {80, 10, 5}};
  for (auto e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << ToString(e);
  }
}

TEST(Math, MatrixInverseAndLookRotation) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{0.5f, -1, 2};
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
  Quaternion l = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(l * Vector3::forward(), Vector3{1, 0, 1}.normalized());
  ExpectNear(l * Vector3::up(), {0, 1, 0});
}
