/*
 * Implements 2D and 3D vectors, RGBA colours, row-major 4 x 4 matrices, quaternions and
 * interpolation helpers. Vectors and colours test != with one tolerance and negate it for ==,
 * while Matrix4 loops in == and negates that for !=. Matrices treat points as column vectors, so
 * in A * B the matrix B acts on a point first; Translate and TransformPoint rely on that order.
 * Quaternions become matrices through ToMatrix, which divides out their length, and Lerp blends
 * them without renormalising.
 */
#include "engine/core/MathTypes.h"

#include <cmath>
#include <utility>

namespace QuenzaEngine {

namespace {

// The tolerance is absolute, not relative, so two small distinct values such as 0.00001 and
// 0.00009 count as equal.
constexpr float kTolerance = 0.0001f;

// The comparison is strict, so a difference of exactly kTolerance still counts as equal.
bool Differ(float a, float b) {
    return std::fabs(a - b) > kTolerance;
}

}  // namespace

// Vector2

Vector2& Vector2::operator+=(const Vector2& other) {
    x += other.x;
    y += other.y;
    return *this;
}

bool Vector2::operator==(const Vector2& other) const {
    return !(*this != other);
}

bool Vector2::operator!=(const Vector2& other) const {
    return Differ(x, other.x) || Differ(y, other.y);
}

float Vector2::Length() const {
    return std::sqrt(x * x + y * y);
}

// Vector3

Vector3 Vector3::operator+(const Vector3& other) const {
    return Vector3(x + other.x, y + other.y, z + other.z);
}

Vector3 Vector3::operator-(const Vector3& other) const {
    return Vector3(x - other.x, y - other.y, z - other.z);
}

Vector3& Vector3::operator+=(const Vector3& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vector3 Vector3::operator*(float s) const {
    return Vector3(x * s, y * s, z * s);
}

Vector3 Vector3::operator/(float s) const {
    return Vector3(x / s, y / s, z / s);
}

Vector3& Vector3::operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

float Vector3::Dot(const Vector3& other) const {
    return x * other.x + y * other.y + z * other.z;
}

Vector3 Vector3::Cross(const Vector3& other) const {
    // For example, (1,0,0) x (0,1,0) gives (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0,0,1).
    return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
}

float Vector3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

// Divides by the ratio of the current length to the wanted one, so there is no separate
// normalising step. (3,4,0) has length 5, and SetLength(10) gives q = 0.5, making the vector
// (6,8,0).
void Vector3::SetLength(float length) {
    const float q = Length() / length;
    // Written so that a NaN ratio (a zero vector asked for length 0) also keeps the vector.
    if (!(std::fabs(q) >= kTolerance)) {
        return;
    }
    *this /= q;
}

bool Vector3::operator==(const Vector3& other) const {
    return !(*this != other);
}

bool Vector3::operator!=(const Vector3& other) const {
    return Differ(x, other.x) || Differ(y, other.y) || Differ(z, other.z);
}

// Color

Color Color::operator+(const Color& other) const {
    return Color(r + other.r, g + other.g, b + other.b, a + other.a);
}

Color Color::operator*(const Color& other) const {
    return Color(r * other.r, g * other.g, b * other.b, a * other.a);
}

Color Color::operator/(const Color& other) const {
    return Color(r / other.r, g / other.g, b / other.b, a / other.a);
}

Color Color::operator*(float s) const {
    return Color(r * s, g * s, b * s, a * s);
}

Color Color::operator*(int n) const {
    return *this * static_cast<float>(n);
}

float Color::Dot(const Color& other) const {
    return r * other.r + g * other.g + b * other.b + a * other.a;
}

bool Color::operator==(const Color& other) const {
    return !(*this != other);
}

bool Color::operator!=(const Color& other) const {
    return Differ(r, other.r) || Differ(g, other.g) || Differ(b, other.b) || Differ(a, other.a);
}

// Matrix4

void Matrix4::Identity() {
    // The only multiples of 5 below 16 are 0, 5, 10 and 15, which are exactly the diagonal
    // elements 4 * i + i.
    for (int i = 0; i < 16; ++i) {
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

// Starting from the identity clears the rotation part; the offset goes in the last column, which
// TransformPoint adds to each output row.
void Matrix4::Translation(const Vector3& t) {
    Identity();
    m[3] = t.x;
    m[7] = t.y;
    m[11] = t.z;
}

void Matrix4::MakeScaling(const Vector3& s) {
    for (float& element : m) {
        element = 0.0f;
    }
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    m[15] = 1.0f;
}

Matrix4 Matrix4::Scaling(const Vector3& s) {
    Matrix4 result;
    result.MakeScaling(s);
    return result;
}

// With column vectors a positive angle turns x toward y. For pi/2, c = 0 and s = 1, so
// TransformPoint maps (1,0,0) to (m[0], m[4], m[8]) = (0,1,0).
void Matrix4::RotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Identity();
    m[0] = c;
    m[1] = -s;
    m[4] = s;
    m[5] = c;
}

void Matrix4::RotationAxis(const Vector3& axis, float angle) {
    Identity();
    // The formula below assumes a unit axis, so the axis length has no effect on the rotation.
    Vector3 n = axis;
    n.SetLength(1.0f);
    const float x = n.x, y = n.y, z = n.z;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    m[0] = t * x * x + c;
    m[1] = t * x * y - s * z;
    m[2] = t * x * z + s * y;
    m[4] = t * x * y + s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z - s * x;
    m[8] = t * x * z - s * y;
    m[9] = t * y * z + s * x;
    m[10] = t * z * z + c;
}

// Element [row][column] is this matrix's row times the other matrix's column, so the product
// applies the other matrix to a point before this one.
Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m[4 * row + k] * other.m[4 * k + column];
            }
            result.m[4 * row + column] = sum;
        }
    }
    return result;
}

void Matrix4::Translate(const Vector3& t) {
    // The translation is multiplied on the right, so it moves the point before the rest of the
    // transform; on the identity, Translate((1,2,3)) gives a pure translation.
    Matrix4 translation;
    translation.Translation(t);
    *this = *this * translation;
}

// Treats p as having w = 1, so elements 3, 7 and 11 are always added and the bottom row is
// ignored.
Vector3 Matrix4::TransformPoint(const Vector3& p) const {
    return Vector3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                   m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                   m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

void Matrix4::TransformPointInto(const Vector3& p, Vector3& out) const {
    out = TransformPoint(p);
}

void Matrix4::SwapElements(int row, int column) {
    std::swap(m[4 * row + column], m[4 * column + row]);
}

// Swaps each of the six pairs above the diagonal once, so a second call restores the matrix.
void Matrix4::Transpose() {
    SwapElements(0, 1);
    SwapElements(0, 2);
    SwapElements(0, 3);
    SwapElements(1, 2);
    SwapElements(1, 3);
    SwapElements(2, 3);
}

bool Matrix4::operator==(const Matrix4& other) const {
    for (int i = 0; i < 16; ++i) {
        if (Differ(m[i], other.m[i])) {
            return false;
        }
    }
    return true;
}

bool Matrix4::operator!=(const Matrix4& other) const {
    return !(*this == other);
}

// Quaternion

Quaternion Quaternion::operator*(const Quaternion& b) const {
    const float x1 = x, y1 = y, z1 = z, w1 = w;
    const float x2 = b.x, y2 = b.y, z2 = b.z, w2 = b.w;
    // Eight multiplications instead of sixteen.
    const float A = (w2 + x2) * (w1 + x1);
    const float B = (z2 - y2) * (y1 - z1);
    const float C = (x2 - w2) * (y1 + z1);
    const float D = (y2 + z2) * (x1 - w1);
    const float E = (x2 + z2) * (x1 + y1);
    const float F = (x2 - z2) * (x1 - y1);
    const float G = (w2 + y2) * (w1 - z1);
    const float H = (w2 - y2) * (w1 + z1);
    Quaternion result;
    result.x = A - (E + F + G + H) / 2.0f;
    result.y = -C + (E - F + G - H) / 2.0f;
    result.z = -D + (E - F - G + H) / 2.0f;
    result.w = B + (-E - F + G + H) / 2.0f;
    return result;
}

float Quaternion::LengthSquared() const {
    return x * x + y * y + z * z + w * w;
}

Matrix4 Quaternion::ToMatrix() const {
    // Scaling by 2 over the squared length divides out the quaternion's length, so q and any
    // non-zero multiple of q give the same matrix. For a unit quaternion, s is 2.
    const float s = 2.0f / LengthSquared();
    Matrix4 result;
    result.Identity();
    result.m[0] = 1.0f - s * (y * y + z * z);
    result.m[1] = s * (x * y - w * z);
    result.m[2] = s * (x * z + w * y);
    result.m[4] = s * (x * y + w * z);
    result.m[5] = 1.0f - s * (x * x + z * z);
    result.m[6] = s * (y * z - w * x);
    result.m[8] = s * (x * z - w * y);
    result.m[9] = s * (y * z + w * x);
    result.m[10] = 1.0f - s * (x * x + y * y);
    return result;
}

// Interpolation

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return Vector2(t * b.x + (1.0f - t) * a.x, t * b.y + (1.0f - t) * a.y);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0f - t) + b * t;
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    // q and -q are the same rotation, so a negative four-component dot flips b and the blend takes
    // the shorter way. For a = (0,0,0,1) and b = (0,0,0,-1), the target becomes a and every t
    // returns a.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) {
        to.x = -to.x;
        to.y = -to.y;
        to.z = -to.z;
        to.w = -to.w;
    }
    const float u = 1.0f - t;
    Quaternion result;
    result.x = t * to.x + u * a.x;
    result.y = t * to.y + u * a.y;
    result.z = t * to.z + u * a.z;
    result.w = t * to.w + u * a.w;
    return result;
}

float QuadraticBezier(float p0, float p1, float p2, float t) {
    const float u = 1.0f - t;
    // Uses the weights u*u, 2*u*t and t*t. For p0 = 0, p1 = 1, p2 = 0 and t = 0.5, the result is 0
    // + 0.5 + 0 = 0.5.
    return u * (u * p0) + u * (t * (2.0f * p1)) + t * (t * p2);
}

Color QuadraticBezier(const Color& p0, const Color& p1, const Color& p2, float t) {
    const float u = 1.0f - t;
    // p1 * 2 uses the int overload, which scales by 2.0.
    return p0 * u * u + p1 * 2 * t * u + p2 * t * t;
}

}  // namespace QuenzaEngine
