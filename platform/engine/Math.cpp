/*
 * Vector, quaternion, matrix and bounds arithmetic for the engine, with angles in degrees at the
 * interface and radians inside. Matrices are indexed row then column and multiply column vectors,
 * so translation sits in the last column and the right-hand factor of a product acts first.
 * Rotations pass between three forms: Euler angles and direction vectors become quaternions, and
 * quaternions become matrices, from which the angles are read back. Degenerate input such as a
 * zero-length axis or a singular matrix yields zero or identity instead of dividing by almost
 * nothing.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cstdio>

namespace mk {

namespace Mathf {
// Shortest signed turn, in degrees. From 350 to 10 the difference -340 wraps to 20; from 10 to 350
// it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
bool Approximately(float a, float b) {
  // The tolerance is relative, one part in a million of the larger value, with a tiny fixed floor
  // so that values next to zero can still match.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Flooring, unlike fmod, wraps negative input upwards: -30 with length 360 gives 330. The clamp
// absorbs rounding at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rises to length and falls back over a period of twice that: t = 5 with length 3 gives 3 - |5 -
// 3| = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
float SmoothStep(float a, float b, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return b * t + a * (1.0f - t);
}
}  // namespace Mathf

Vector3 Vector3::normalized() const {
  float m = magnitude();
  // Vectors too short to have a reliable direction become zero, which AngleAxis and LookRotation
  // test for.
  if (m > 1e-5f) return *this / m;
  return zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // Returning the target itself prevents overshoot. The separate zero test matters when maxDelta
  // is negative, where the division below would be 0 / 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, for which acos returns NaN.
  float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  auto axis = [](float deg, int i) {
    float h = deg * Mathf::Deg2Rad * 0.5f;
    Quaternion q{0, 0, 0, std::cos(h)};
    (i == 0 ? q.x : (i == 1 ? q.y : q.z)) = std::sin(h);
    return q;
  };
  // Turns about z first, then x, then y; eulerAngles assumes this same order when it reads the
  // angles back.
  return axis(yDeg, 1) * axis(xDeg, 0) * axis(zDeg, 2);
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// The axes must be unit length and mutually perpendicular. Each branch takes its root from a
// quaternion component that is well away from zero, because the other three are divided by it; s
// is four times that component. The identity basis has trace 3, so s = 4 and w = 1; a half turn
// about x has trace -1 and takes the second branch, giving x = 1.
static Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
  // Columns of the rotation matrix are x, y, z.
  float m00 = x.x, m01 = y.x, m02 = z.x;
  float m10 = x.y, m11 = y.y, m12 = z.y;
  float m20 = x.z, m21 = y.z, m22 = z.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 z = forward.normalized();
  if (z == Vector3::zero()) return identity();
  Vector3 x = Vector3::Cross(up, z).normalized();
  if (x == Vector3::zero()) {
    // Forward parallel to up: pick any perpendicular right vector.
    x = Vector3::Cross(std::fabs(z.y) < 0.99f ? Vector3::up() : Vector3::right(), z).normalized();
  }
  // Already unit length, since z and x are perpendicular unit vectors.
  Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions leave both the cross product and 1 + d near zero, so a half turn about
  // some perpendicular axis is used instead.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine halves the angle without trigonometry: from x to y this is (0, 0, 1,
  // 1), which normalises to 90 degrees about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value. Turns below roughly 0.16 degrees
  // come out as exactly 0, which RotateTowards tests before dividing.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // Negating one end keeps the rotation but takes the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches zero, and the straight blend is practically the
  // same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(d);
  float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
  return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The limit becomes a fraction of the whole turn: 30 degrees out of 90 is t = 1/3. Slerp clamps
  // a negative limit to 0, which stays at from.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // This short form holds only for a unit quaternion; other lengths would distort the vector.
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
  Matrix4x4 r = Matrix4x4::Rotate(*this);
  float m12 = r.m[1][2];
  float ex, ey, ez;
  // In the y, x, z order this matrix element is minus the sine of the x angle.
  ex = std::asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
  if (std::fabs(m12) < 0.9999f) {
    ey = std::atan2(r.m[0][2], r.m[2][2]);
    ez = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same line, so the whole turn is given to
    // y: Euler(90, 30, 10) reads back as about (90, 20, 0).
    ey = std::atan2(-r.m[2][0], r.m[0][0]);
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding just below a full turn would otherwise show as 360 instead of 0.
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  r.m[0][0] = 1 - 2 * (y * y + z * z); r.m[0][1] = 2 * (x * y - z * w);     r.m[0][2] = 2 * (x * z + y * w);
  r.m[1][0] = 2 * (x * y + z * w);     r.m[1][1] = 1 - 2 * (x * x + z * z); r.m[1][2] = 2 * (y * z - x * w);
  r.m[2][0] = 2 * (x * z - y * w);     r.m[2][1] = 2 * (y * z + x * w);     r.m[2][2] = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns equals Translate * Rotate * Scale without two full products.
  for (int i = 0; i < 3; ++i) { r.m[i][0] *= s.x; r.m[i][1] *= s.y; r.m[i][2] *= s.z; }
  r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
  return r;
}

// The view looks along +z and w receives the view depth, so after the divide depth n maps to -1
// and f to 1. n and f must differ, and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Matrix4x4 r;
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  r.m[2][2] = (f + n) / (f - n);
  r.m[2][3] = -2.0f * f * n / (f - n);
  r.m[3][2] = 1.0f;
  r.m[3][3] = 0.0f;
  return r;
}

// Maps each range linearly to -1..1, so the two limits of a pair must differ.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.m[0][0] = 2.0f / (rt - l); r.m[0][3] = -(rt + l) / (rt - l);
  r.m[1][1] = 2.0f / (t - b);  r.m[1][3] = -(t + b) / (t - b);
  r.m[2][2] = 2.0f / (f - n);  r.m[2][3] = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
          m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // A zero w means the point has no finite image; the divide is skipped to avoid infinities.
  float w = r.w == 0.0f ? 1.0f : r.w;
  return {r.x / w, r.y / w, r.z / w};
}

// Ignores the last row, so it suits transforms built by TRS but not a perspective projection.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out translation, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  float a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      a[i][j + 4] = (i == j) ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    // Bringing up the largest remaining entry avoids dividing by a zero or tiny diagonal, which
    // can occur even in an invertible matrix.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    if (std::fabs(a[p][c]) < 1e-20f) return Matrix4x4{};  // singular: identity as a safe answer
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    float inv = 1.0f / a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      if (f == 0.0f) continue;
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a[i][j + 4];
  return r;
}

void Bounds::Encapsulate(Vector3 p) {
  // Both corners are taken before center and extents change, because they are derived from them.
  Vector3 mn = Vector3::Min(min(), p), mx = Vector3::Max(max(), p);
  center = (mn + mx) * 0.5f;
  extents = (mx - mn) * 0.5f;
}

// Narrows the ray's interval to the part inside the box on each axis in turn. A ray from x = 0
// along +x meets a box spanning 4 to 6 at distance 4; a start inside the box gives 0. Distance is
// counted in lengths of the direction vector and is left untouched on a miss.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  float tmin = -INFINITY, tmax = INFINITY;
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // Parallel to these two faces, the ray can only hit if it starts between them; dividing would
    // give infinities or NaN.
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::fmax(tmin, t1);
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The box lies wholly behind the origin.
  if (tmax < 0) return false;
  distance = tmin < 0 ? 0.0f : tmin;
  return true;
}

std::string ToString(Vector3 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
  return b;
}

std::string ToString(Quaternion q) {
  char b[128];
  std::snprintf(b, sizeof b, "(%.4f, %.4f, %.4f, %.4f)", q.x, q.y, q.z, q.w);
  return b;
}

}  // namespace mk
