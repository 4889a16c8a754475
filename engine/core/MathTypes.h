#pragma once

namespace QuenzaEngine {

// The float nearest to 4/3: the aspect the game is laid out for, against which
// wider and narrower screens are measured.
constexpr float kFourThirds = 1.3333334f;
static_assert(kFourThirds == 1.3333333730697632f);

// Two floats: a position or size on screen, a mouse position.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Zero vector.
    Vector2() = default;
    // Vector with the given components.
    Vector2(float x, float y) : x(x), y(y) {}

    // Adds the other vector per component.
    Vector2& operator+=(const Vector2& other);
    // True when every component agrees within 0.0001.
    bool operator==(const Vector2& other) const;
    // True when any component differs by more than 0.0001.
    bool operator!=(const Vector2& other) const;
    // Euclidean length.
    float Length() const;
};

// Three floats: a point, direction or scale in space.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Zero vector.
    Vector3() = default;
    // Vector with all three components set to the value.
    Vector3(float value) : x(value), y(value), z(value) {}
    // Vector with the given components.
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    // Per-component sum.
    Vector3 operator+(const Vector3& other) const;
    // Per-component difference.
    Vector3 operator-(const Vector3& other) const;
    // Adds the other vector per component.
    Vector3& operator+=(const Vector3& other);
    // Each component times s.
    Vector3 operator*(float s) const;
    // Each component divided by s.
    Vector3 operator/(float s) const;
    // Divides each component by s.
    Vector3& operator/=(float s);
    // Dot product.
    float Dot(const Vector3& other) const;
    // Cross product this x other.
    Vector3 Cross(const Vector3& other) const;
    // Euclidean length.
    float Length() const;
    // Scales the vector to the given length; a vector too short to have a direction is kept.
    void SetLength(float length);
    // True when every component agrees within 0.0001.
    bool operator==(const Vector3& other) const;
    // True when any component differs by more than 0.0001.
    bool operator!=(const Vector3& other) const;
};

// Red, green, blue and alpha as floats; 1 is full intensity or opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // All four channels zero.
    Color() = default;
    // Colour with the given channels.
    Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Grey of the given level with the given alpha.
    Color(float value, float alpha) : r(value), g(value), b(value), a(alpha) {}

    // Per-channel sum.
    Color operator+(const Color& other) const;
    // Per-channel product (tinting).
    Color operator*(const Color& other) const;
    // Per-channel quotient.
    Color operator/(const Color& other) const;
    // Each channel times s.
    Color operator*(float s) const;
    // Each channel times n.
    Color operator*(int n) const;
    // Weighted sum of the four channels.
    float Dot(const Color& other) const;
    // True when every channel agrees within 0.0001.
    bool operator==(const Color& other) const;
    // True when any channel differs by more than 0.0001.
    bool operator!=(const Color& other) const;
};

// 4 x 4 matrix stored row by row (element 4 * row + column); points are column vectors,
// so the translation is in elements 3, 7 and 11.
struct Matrix4 {
    float m[16] = {};

    // Sets the identity.
    void Identity();
    // Sets a translation by t.
    void Translation(const Vector3& t);
    // Sets a scaling by s.
    void MakeScaling(const Vector3& s);
    // A scaling by s.
    static Matrix4 Scaling(const Vector3& s);
    // Sets a rotation about the z axis by the angle in radians.
    void RotationZ(float angle);
    // Sets a rotation about the axis by the angle in radians.
    void RotationAxis(const Vector3& axis, float angle);
    // The product this x other.
    Matrix4 operator*(const Matrix4& other) const;
    // Appends a translation that applies to a point before this matrix.
    void Translate(const Vector3& t);
    // The point p transformed by the upper three rows (no perspective division).
    Vector3 TransformPoint(const Vector3& p) const;
    // Writes the point p transformed by the upper three rows into out.
    void TransformPointInto(const Vector3& p, Vector3& out) const;
    // Exchanges element [row][column] with element [column][row].
    void SwapElements(int row, int column);
    // Transposes the matrix in place.
    void Transpose();
    // True when all 16 elements agree within 0.0001.
    bool operator==(const Matrix4& other) const;
    // True when any element differs by more than 0.0001.
    bool operator!=(const Matrix4& other) const;
};

// Rotation as a quaternion; need not be normalised.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // For a * b, the Hamilton product b (x) a: the rotation a followed by b.
    Quaternion operator*(const Quaternion& b) const;
    // Sum of the squares of the four components.
    float LengthSquared() const;
    // The rotation matrix of this quaternion, whatever its length.
    Matrix4 ToMatrix() const;
};

// Linear interpolation from a (t = 0) to b (t = 1); t is not clamped.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
// Linear interpolation from a (t = 0) to b (t = 1); t is not clamped.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Per-component interpolation along the shorter way from a to b; the result is not normalised.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Quadratic Bezier curve through p0 (t = 0) and p2 (t = 1) with control point p1.
float QuadraticBezier(float p0, float p1, float p2, float t);
// Quadratic Bezier curve per channel through p0 (t = 0) and p2 (t = 1) with control point p1.
Color QuadraticBezier(const Color& p0, const Color& p1, const Color& p2, float t);

}  // namespace QuenzaEngine
