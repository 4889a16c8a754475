/*
 * Checks the engine's math value types and helpers: zero defaults, comparison within a tolerance,
 * vector and colour arithmetic, Matrix4 builders and products, quaternion products and their
 * matrices, and interpolation. Matrices are stored row by row in m[16], with translation in m[3],
 * m[7] and m[11], and points are transformed as columns. Many checks use == on values computed in
 * float, such as rotations by kPi / 2, and these pass only because equality allows a tolerance
 * that the comparison tests pin at 0.0001. Counting, MakeIdentity, Hamilton and CheckTolerance
 * build inputs and reference results.
 */
#include "engine/core/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using QuenzaEngine::Color;
using QuenzaEngine::Lerp;
using QuenzaEngine::Matrix4;
using QuenzaEngine::QuadraticBezier;
using QuenzaEngine::Quaternion;
using QuenzaEngine::Vector2;
using QuenzaEngine::Vector3;

// A float pi keeps angle arguments in the same precision as the engine's float trigonometry.
constexpr float kPi = std::numbers::pi_v<float>;

// Gives every element a distinct value (m[i] = first + i), so an index mix-up shows. Counting(7)
// also serves as leftover data that builders must overwrite.
Matrix4 Counting(float first) {
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) {
        matrix.m[i] = first + static_cast<float>(i);
    }
    return matrix;
}

Matrix4 MakeIdentity() {
    Matrix4 matrix;
    // Identity() changes the matrix in place, so a value-returning wrapper is needed for const
    // locals and expressions.
    matrix.Identity();
    return matrix;
}

// Compares each component separately. A tolerance of 0 is used where the product must be exact.
void ExpectQuaternionNear(const Quaternion& actual, const Quaternion& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// --- Defaults and comparisons -------------------------------------------------------------

TEST(MathTypesTest, DefaultConstructedValuesAreZero) {
    Vector2 v2;
    Vector3 v3;
    Color color;
    Matrix4 matrix;
    Quaternion q;
    EXPECT_EQ(v2.x + v2.y, 0.0f);
    EXPECT_EQ(v3.x + v3.y + v3.z, 0.0f);
    EXPECT_EQ(color.r + color.g + color.b + color.a, 0.0f);
    for (float element : matrix.m) {
        EXPECT_EQ(element, 0.0f);
    }
    // A quaternion has no per-component sum check here. A zero LengthSquared shows that all four
    // components are zero.
    EXPECT_EQ(q.LengthSquared(), 0.0f);
}

TEST(MathTypesTest, ConstructorsFillComponents) {
    Vector3 same(2.5f);
    EXPECT_EQ(same.x, 2.5f);
    EXPECT_EQ(same.y, 2.5f);
    EXPECT_EQ(same.z, 2.5f);
    // The two-argument Color puts the first value into r, g and b and the second into alpha.
    Color grey(0.25f, 0.5f);
    EXPECT_EQ(grey.r, 0.25f);
    EXPECT_EQ(grey.g, 0.25f);
    EXPECT_EQ(grey.b, 0.25f);
    EXPECT_EQ(grey.a, 0.5f);
}

// Moves one component of a copy by delta and checks both operators against the expectation.
template <typename T, typename Member>
void CheckTolerance(const T& base, Member member, float delta, bool expectDiffer) {
    // A pointer to member lets one helper move any single component of any type. The three checks
    // keep != symmetric and == its exact opposite.
    T moved = base;
    moved.*member += delta;
    EXPECT_EQ(base != moved, expectDiffer) << "delta " << delta;
    EXPECT_EQ(moved != base, expectDiffer) << "delta " << delta;
    EXPECT_EQ(base == moved, !expectDiffer) << "delta " << delta;
}

TEST(MathTypesTest, Vector2ComparesWithTolerance) {
    // 0.00005 lies inside the tolerance and 0.0002 outside it.
    EXPECT_FALSE(Vector2(1.0f, 1.0f) != Vector2(1.00005f, 1.0f));
    EXPECT_TRUE(Vector2(1.0f, 1.0f) != Vector2(1.0002f, 1.0f));
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.00005f, 1.0f));
    for (auto member : {&Vector2::x, &Vector2::y}) {
        CheckTolerance(Vector2(1.0f, 1.0f), member, 0.00005f, false);
        CheckTolerance(Vector2(1.0f, 1.0f), member, -0.0002f, true);
    }
}

TEST(MathTypesTest, Vector3AndColorCompareWithToleranceOnEveryComponent) {
    for (auto member : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        CheckTolerance(Vector3(1.0f, 2.0f, 3.0f), member, 0.00005f, false);
        CheckTolerance(Vector3(1.0f, 2.0f, 3.0f), member, 0.0002f, true);
    }
    for (auto member : {&Color::r, &Color::g, &Color::b, &Color::a}) {
        CheckTolerance(Color(0.1f, 0.2f, 0.3f, 1.0f), member, 0.00005f, false);
        CheckTolerance(Color(0.1f, 0.2f, 0.3f, 1.0f), member, -0.0002f, true);
    }
}

TEST(MathTypesTest, Matrix4ComparesEveryElementWithTolerance) {
    const Matrix4 identity = MakeIdentity();
    Matrix4 within = identity;
    within.m[1] = 0.0001f;  // exactly at the tolerance: not more than it
    EXPECT_TRUE(identity == within);
    EXPECT_FALSE(identity != within);
    // Each of the 16 elements moved by 0.0002 must break equality on its own, so no element is
    // skipped by the comparison.
    for (int i = 0; i < 16; ++i) {
        Matrix4 beyond = identity;
        beyond.m[i] += 0.0002f;
        EXPECT_FALSE(identity == beyond) << "element " << i;
        EXPECT_TRUE(identity != beyond) << "element " << i;
    }
}

// --- Vectors and colours ------------------------------------------------------------------

TEST(MathTypesTest, Vector2AddsAndMeasures) {
    Vector2 v(3.0f, 1.0f);
    // += returns the left operand itself, not a copy.
    Vector2& same = (v += Vector2(0.0f, 3.0f));
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    // (3, 4) is a 3-4-5 triangle, so the length is exact.
    EXPECT_EQ(v.Length(), 5.0f);
}

TEST(MathTypesTest, Vector3Arithmetic) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(a + b, Vector3(5.0f, 7.0f, 9.0f));
    EXPECT_EQ(a - b, Vector3(-3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(b / 2.0f, Vector3(2.0f, 2.5f, 3.0f));
    Vector3 c = a;
    c += b;
    c /= 2.0f;
    EXPECT_EQ(c, Vector3(2.5f, 3.5f, 4.5f));
    // 1·4 + 2·5 + 3·6 = 32.
    EXPECT_EQ(a.Dot(b), 32.0f);
    EXPECT_EQ(Vector3(2.0f, 3.0f, 6.0f).Length(), 7.0f);
}

TEST(MathTypesTest, CrossIsThisTimesOther) {
    // The cross product follows the right-hand rule: x × y = z, and reversing the order negates
    // it.
    EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f).Cross(Vector3(0.0f, 1.0f, 0.0f)),
              Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3(0.0f, 1.0f, 0.0f).Cross(Vector3(1.0f, 0.0f, 0.0f)),
              Vector3(0.0f, 0.0f, -1.0f));
    // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3).
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).Cross(Vector3(4.0f, 5.0f, 6.0f)),
              Vector3(-3.0f, 6.0f, -3.0f));
}

TEST(MathTypesTest, SetLength) {
    struct Case {
        Vector3 start;
        float length;
        Vector3 expected;
    };
    // The result keeps the direction and scales to the new length. For example, (0, −8, 6) has
    // length 10, so asking for 5 halves it.
    const Case cases[] = {
        {Vector3(3.0f, 4.0f, 0.0f), 1.0f, Vector3(0.6f, 0.8f, 0.0f)},
        {Vector3(0.0f, 0.0f, 1.0f), 2.0f, Vector3(0.0f, 0.0f, 2.0f)},
        {Vector3(0.0f, -8.0f, 6.0f), 5.0f, Vector3(0.0f, -4.0f, 3.0f)},
        // Too short to have a direction: left as it is.
        {Vector3(0.0f), 1.0f, Vector3(0.0f)},
        {Vector3(0.00005f, 0.0f, 0.0f), 1.0f, Vector3(0.00005f, 0.0f, 0.0f)},
        {Vector3(0.0f), 0.0f, Vector3(0.0f)},
        // A negative length turns the vector round.
        {Vector3(3.0f, 4.0f, 0.0f), -1.0f, Vector3(-0.6f, -0.8f, 0.0f)},
    };
    for (const Case& c : cases) {
        Vector3 v = c.start;
        v.SetLength(c.length);
        // A vector too short to have a direction must come back unchanged, never as NaN from
        // dividing by its length.
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
        EXPECT_EQ(v, c.expected) << "(" << c.start.x << ", " << c.start.y << ", " << c.start.z
                                 << ") to " << c.length << " gave (" << v.x << ", " << v.y << ", "
                                 << v.z << ")";
    }
    // The tiny vector is kept bit for bit, not just within the tolerance.
    Vector3 tiny(0.00005f, 0.0f, 0.0f);
    tiny.SetLength(1.0f);
    EXPECT_EQ(tiny.x, 0.00005f);
}

TEST(MathTypesTest, ColorArithmetic) {
    const Color c(0.5f, 0.25f, 1.0f, 0.8f);
    EXPECT_EQ(c + Color(0.5f, 0.5f, 0.0f, 0.2f), Color(1.0f, 0.75f, 1.0f, 1.0f));
    // Colour times colour multiplies channel by channel, alpha included.
    EXPECT_EQ(c * Color(0.5f, 2.0f, 0.0f, 1.0f), Color(0.25f, 0.5f, 0.0f, 0.8f));
    EXPECT_EQ(c / Color(0.5f, 0.25f, 4.0f, 0.8f), Color(1.0f, 1.0f, 0.25f, 1.0f));
    EXPECT_EQ(c * 0.5f, Color(0.25f, 0.125f, 0.5f, 0.4f));
    // An int scalar is accepted, and 0.8 · 3 gives an alpha of 2.4, so results are not clamped to
    // 1.
    EXPECT_EQ(c * 3, Color(1.5f, 0.75f, 3.0f, 2.4f));
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f, 1.0f).Dot(Color(0.222f, 0.707f, 0.071f, 0.0f)), 1.0f);
    // The dot product includes alpha: 0.5·1 + 0.25·2 + 1·3 + 0.8·4.
    EXPECT_FLOAT_EQ(c.Dot(Color(1.0f, 2.0f, 3.0f, 4.0f)), 0.5f + 0.5f + 3.0f + 3.2f);
}

// --- Matrices -----------------------------------------------------------------------------

TEST(MathTypesTest, MatrixBuilders) {
    const Matrix4 identity = MakeIdentity();
    for (int i = 0; i < 16; ++i) {
        // The identity has ones at indices 0, 5, 10 and 15, the diagonal of the row-major layout.
        EXPECT_EQ(identity.m[i], (i == 0 || i == 5 || i == 10 || i == 15) ? 1.0f : 0.0f);
    }

    Matrix4 translation = Counting(7.0f);  // builders overwrite whatever was there
    // The offsets land in the last column (m[3], m[7], m[11]), so the matrix acts on column
    // vectors.
    translation.Translation(Vector3(1.0f, 2.0f, 3.0f));
    Matrix4 expected = identity;
    expected.m[3] = 1.0f;
    expected.m[7] = 2.0f;
    expected.m[11] = 3.0f;
    EXPECT_EQ(translation, expected);

    Matrix4 scaling = Counting(7.0f);
    scaling.MakeScaling(Vector3(2.0f, 3.0f, 4.0f));
    expected = Matrix4();
    expected.m[0] = 2.0f;
    expected.m[5] = 3.0f;
    expected.m[10] = 4.0f;
    expected.m[15] = 1.0f;
    EXPECT_EQ(scaling, expected);
    // The static Scaling and the in-place MakeScaling build the same matrix.
    EXPECT_EQ(Matrix4::Scaling(Vector3(2.0f, 3.0f, 4.0f)), expected);
}

TEST(MathTypesTest, ProductIsRowsTimesColumns) {
    const float expected[16] = {250, 260,  270,  280,  618,  644,  670,  696,
                                986, 1028, 1070, 1112, 1354, 1412, 1470, 1528};
    // Element (r, c) is row r of the left matrix times column c of the right one. For m[0], row
    // (1, 2, 3, 4) times column (17, 21, 25, 29) gives 17 + 42 + 75 + 116 = 250.
    const Matrix4 product = Counting(1.0f) * Counting(17.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(product.m[i], expected[i]) << "element " << i;
    }
}

TEST(MathTypesTest, TranslateAppliesBeforeTheMatrix) {
    Matrix4 fromIdentity = MakeIdentity();
    fromIdentity.Translate(Vector3(1.0f, 2.0f, 3.0f));
    Matrix4 translation;
    translation.Translation(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(fromIdentity, translation);

    // Translate multiplies the translation on the right, so the offset passes through the existing
    // scale: 2 × (1, 2, 3) = (2, 4, 6). The scale itself is left alone.
    Matrix4 scaled = Matrix4::Scaling(Vector3(2.0f));
    scaled.Translate(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scaled.m[3], 2.0f);
    EXPECT_EQ(scaled.m[7], 4.0f);
    EXPECT_EQ(scaled.m[11], 6.0f);
    EXPECT_EQ(scaled.m[0], 2.0f);
    EXPECT_EQ(scaled.TransformPoint(Vector3(0.0f)), Vector3(2.0f, 4.0f, 6.0f));
}

TEST(MathTypesTest, TransformPointUsesUpperRowsOnly) {
    Matrix4 matrix = Counting(1.0f);
    matrix.m[12] = 100.0f;  // row 3 plays no part: no perspective division
    const Vector3 p(1.0f, -1.0f, 2.0f);
    // Only rows 0 to 2 are used, with w = 1. Row 0 (1, 2, 3, 4) gives 1·1 + 2·(−1) + 3·2 + 4 = 9.
    const Vector3 expected(1 - 2 + 6 + 4, 5 - 6 + 14 + 8, 9 - 10 + 22 + 12);
    EXPECT_EQ(matrix.TransformPoint(p), expected);
    Vector3 out;
    matrix.TransformPointInto(p, out);
    EXPECT_EQ(out, expected);
}

TEST(MathTypesTest, RotationZTurnsXTowardsY) {
    // Starting from Counting(5) shows that RotationZ rewrites all 16 elements, including
    // translation and the bottom row.
    Matrix4 rotation = Counting(5.0f);
    rotation.RotationZ(kPi / 2.0f);
    EXPECT_EQ(rotation.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rotation.TransformPoint(Vector3(0.0f, 1.0f, 5.0f)), Vector3(-1.0f, 0.0f, 5.0f));
    // m[1] holds −sin and m[4] holds +sin, so a positive angle turns counter-clockwise when seen
    // from +z.
    EXPECT_EQ(rotation.m[1], -1.0f);
    EXPECT_EQ(rotation.m[4], 1.0f);
    EXPECT_EQ(rotation.m[15], 1.0f);
    EXPECT_EQ(rotation.m[3], 0.0f);
}

TEST(MathTypesTest, RotationAxisNormalisesTheAxis) {
    Matrix4 aboutZ = Counting(5.0f);
    // An axis of length 7 gives the same matrix as RotationZ, so the axis is normalised before
    // use.
    aboutZ.RotationAxis(Vector3(0.0f, 0.0f, 7.0f), kPi / 2.0f);
    Matrix4 rotationZ;
    rotationZ.RotationZ(kPi / 2.0f);
    EXPECT_EQ(aboutZ, rotationZ);

    // A third of a turn about the diagonal cycles the axes x -> y -> z -> x.
    Matrix4 diagonal;
    diagonal.RotationAxis(Vector3(2.0f, 2.0f, 2.0f), 2.0f * kPi / 3.0f);
    EXPECT_EQ(diagonal.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(diagonal.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(diagonal.TransformPoint(Vector3(0.0f, 0.0f, 1.0f)), Vector3(1.0f, 0.0f, 0.0f));
    // The translation elements and the first three of the bottom row must be zero.
    for (int i : {3, 7, 11, 12, 13, 14}) {
        EXPECT_EQ(diagonal.m[i], 0.0f) << "element " << i;
    }
    EXPECT_EQ(diagonal.m[15], 1.0f);
}

TEST(MathTypesTest, SwapElementsAndTranspose) {
    Matrix4 matrix = Counting(0.0f);
    // SwapElements(1, 3) exchanges (row 1, column 3) with (row 3, column 1), that is m[7] and
    // m[13].
    matrix.SwapElements(1, 3);
    EXPECT_EQ(matrix.m[7], 13.0f);
    EXPECT_EQ(matrix.m[13], 7.0f);

    Matrix4 transposed = Counting(0.0f);
    transposed.Transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(transposed.m[4 * row + column], static_cast<float>(4 * column + row));
        }
    }
    // A second Transpose must bring back the starting matrix.
    transposed.Transpose();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(transposed.m[i], static_cast<float>(i));
    }
}

// --- Quaternions --------------------------------------------------------------------------

// The Hamilton product p (x) q written out in full.
Quaternion Hamilton(const Quaternion& p, const Quaternion& q) {
    // The standard Hamilton product with w stored last, used as the reference result.
    Quaternion r;
    r.w = p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z;
    r.x = p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y;
    r.y = p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x;
    r.z = p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w;
    return r;
}

TEST(MathTypesTest, QuaternionProductIsSecondTimesFirst) {
    const Quaternion x{1.0f, 0.0f, 0.0f, 0.0f};
    const Quaternion y{0.0f, 1.0f, 0.0f, 0.0f};
    // x * y gives −z, the reverse of the Hamilton order, so a * b equals Hamilton(b, a).
    ExpectQuaternionNear(x * y, Quaternion{0.0f, 0.0f, -1.0f, 0.0f}, 0.0f);
    ExpectQuaternionNear(y * x, Quaternion{0.0f, 0.0f, 1.0f, 0.0f}, 0.0f);

    // The fixed seed makes the 1000 random pairs the same on every run. The loop stops at the
    // first failure so it does not flood the output.
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> component(-2.0f, 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const Quaternion a{component(generator), component(generator), component(generator),
                           component(generator)};
        const Quaternion b{component(generator), component(generator), component(generator),
                           component(generator)};
        ExpectQuaternionNear(a * b, Hamilton(b, a), 1e-4f);
        if (HasFailure()) {
            break;
        }
    }
}

TEST(MathTypesTest, QuaternionProductComposesRotationsInOrder) {
    // Since sin(π/4) = cos(π/4), {h, 0, 0, h} is a quarter turn about x.
    const float h = std::sin(kPi / 4.0f);
    const Quaternion aboutX{h, 0.0f, 0.0f, h};
    const Quaternion aboutZ{0.0f, 0.0f, h, h};
    // aboutX * aboutZ turns about x first, then about z.
    EXPECT_EQ((aboutX * aboutZ).ToMatrix(), aboutZ.ToMatrix() * aboutX.ToMatrix());
    EXPECT_EQ((aboutX * aboutZ).ToMatrix().TransformPoint(Vector3(0.0f, 1.0f, 0.0f)),
              Vector3(0.0f, 0.0f, 1.0f));
}

TEST(MathTypesTest, ToMatrix) {
    // ToMatrix normalises first, so {0, 0, 0, 2} gives the identity rather than a scaled matrix.
    EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 2.0f}).ToMatrix(), MakeIdentity());
    // 1 + 4 + 9 + 16 = 30.
    EXPECT_EQ((Quaternion{1.0f, 2.0f, 3.0f, 4.0f}).LengthSquared(), 30.0f);

    const float h = std::sin(kPi / 4.0f);
    const Matrix4 quarterZ = (Quaternion{0.0f, 0.0f, h, std::cos(kPi / 4.0f)}).ToMatrix();
    EXPECT_NEAR(quarterZ.m[1], -1.0f, 1e-6f);
    EXPECT_NEAR(quarterZ.m[4], 1.0f, 1e-6f);
    Matrix4 rotationZ;
    rotationZ.RotationZ(kPi / 2.0f);
    EXPECT_EQ(quarterZ, rotationZ);

    // Same rotation, any scale: a third of a turn about the diagonal, times three.
    const float angle = 2.0f * kPi / 3.0f;
    // sin(angle / 2) / √3 is the component of the unit diagonal axis. Multiplying by 3 scales the
    // whole quaternion, yet it must give the same matrix as RotationAxis.
    const float s = 3.0f * std::sin(angle / 2.0f) / std::sqrt(3.0f);
    const Quaternion diagonal{s, s, s, 3.0f * std::cos(angle / 2.0f)};
    Matrix4 axis;
    axis.RotationAxis(Vector3(1.0f), angle);
    EXPECT_EQ(diagonal.ToMatrix(), axis);
}

// --- Interpolation ------------------------------------------------------------------------

TEST(MathTypesTest, LerpOfVectorsIsNotClamped) {
    const Vector2 a2(1.0f, 10.0f), b2(3.0f, 20.0f);
    const Vector3 a3(1.0f, 10.0f, -4.0f), b3(3.0f, 20.0f, 4.0f);
    struct Case {
        float t;
        Vector2 expected2;
        Vector3 expected3;
    };
    // Lerp is a + (b − a)·t with t unclamped. For t = −1 on z, −4 + 8·(−1) = −12.
    const Case cases[] = {
        {0.0f, a2, a3},
        {1.0f, b2, b3},
        {0.25f, Vector2(1.5f, 12.5f), Vector3(1.5f, 12.5f, -2.0f)},
        {2.0f, Vector2(5.0f, 30.0f), Vector3(5.0f, 30.0f, 12.0f)},
        {-1.0f, Vector2(-1.0f, 0.0f), Vector3(-1.0f, 0.0f, -12.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lerp(a2, b2, c.t), c.expected2) << "t = " << c.t;
        EXPECT_EQ(Lerp(a3, b3, c.t), c.expected3) << "t = " << c.t;
    }
}

TEST(MathTypesTest, LerpOfQuaternionsTakesTheShorterWay) {
    struct Case {
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    // When the dot product is negative, b is negated before blending. In the second case the dot
    // is −0.8, so b becomes (0, 0, −0.6, 0.8) and the midpoint is (0, 0, −0.3, 0.9).
    const Case cases[] = {
        // Opposite quaternions are the same rotation: the halfway point is that rotation.
        {{0.6f, 0.0f, 0.0f, 0.8f}, {-0.6f, 0.0f, 0.0f, -0.8f}, 0.5f, {0.6f, 0.0f, 0.0f, 0.8f}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.6f, -0.8f}, 0.5f, {0.0f, 0.0f, -0.3f, 0.9f}},
        // A dot product of exactly 0 keeps b; the result is not normalised.
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 0.5f, 0.5f}},
        {{1.0f, 2.0f, 3.0f, 4.0f}, {2.0f, 2.0f, 2.0f, 2.0f}, 0.25f, {1.25f, 2.0f, 2.75f, 3.5f}},
        {{1.0f, 2.0f, 3.0f, 4.0f}, {2.0f, 2.0f, 2.0f, 2.0f}, 2.0f, {3.0f, 2.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The last two cases have a positive dot of 20 and blend directly. At t = 0.25, x is 1 +
        // 0.25·1 = 1.25.
        ExpectQuaternionNear(Lerp(c.a, c.b, c.t), c.expected, 1e-6f);
    }
}

TEST(MathTypesTest, QuadraticBezier) {
    // The curve is (1−t)²p0 + 2t(1−t)p1 + t²p2. At t = 0.5 that is 0.5 + 5 − 1 = 4.5, matching (2
    // + 20 − 4) / 4.
    EXPECT_EQ(QuadraticBezier(2.0f, 10.0f, -4.0f, 0.0f), 2.0f);
    EXPECT_EQ(QuadraticBezier(2.0f, 10.0f, -4.0f, 1.0f), -4.0f);
    EXPECT_EQ(QuadraticBezier(2.0f, 10.0f, -4.0f, 0.5f), (2.0f + 20.0f - 4.0f) / 4.0f);
    EXPECT_EQ(QuadraticBezier(0.0f, 0.0f, 1.0f, 2.0f), 4.0f);  // t is not clamped

    const Color p0(0.0f, 1.0f, 0.2f, 1.0f), p1(1.0f, 0.0f, 0.6f, 0.5f), p2(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(QuadraticBezier(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(QuadraticBezier(p0, p1, p2, 1.0f), p2);
    // Colours go channel by channel. For r at t = 0.5: 0.25·0 + 0.5·1 + 0.25·0 = 0.5.
    EXPECT_EQ(QuadraticBezier(p0, p1, p2, 0.5f), Color(0.5f, 0.5f, 0.6f, 0.5f));
}

}  // namespace
