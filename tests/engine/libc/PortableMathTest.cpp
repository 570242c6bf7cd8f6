/*
 * Measures the portable math functions against the long double C library and pins down their
 * special values. The sweeps round each result to float and express its error in float steps,
 * allowing at most one. Later tests ask for exact equality, first between calls that mean the same
 * thing and then between the standard names and the portable functions, where float results are
 * compared by their bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/libc/PortableMath.h"

namespace {

using engine::portable::Acos;
using engine::portable::Asin;
using engine::portable::Atan;
using engine::portable::Atan2;
using engine::portable::Cos;
using engine::portable::Exp;
using engine::portable::Exp2;
using engine::portable::Hypot;
using engine::portable::Log;
using engine::portable::Log2;
using engine::portable::Pow;
using engine::portable::Sin;
using engine::portable::Tan;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Distance in representable floats between a float result and the true value.
double FloatUlps(float got, long double exact) {
    // The unit is the gap from the nearest float up to the next one. Around 1.0 that gap is 2^-23,
    // so an error of 2^-24 scores 0.5. For a true value of 0 the gap is the smallest denormal, so
    // even a tiny nonzero result scores very high.
    const float nearest = static_cast<float>(exact);
    const float next = std::nextafter(nearest, std::numeric_limits<float>::infinity());
    const long double ulp = static_cast<long double>(next) - static_cast<long double>(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

struct UnaryCase {
    std::string name;
    std::function<double(double)> ours;
    std::function<long double(long double)> reference;  // glibc's long double, not ours
    double from;
    double to;
};

// Every float result within one float ulp of the true value over the ranges the game uses.
TEST(PortableMath, FloatResultsAreWithinAnUlp) {
    // The ranges keep results finite and in normal float range: tan stops short of its pole near
    // 1.5708, exp stays below the float overflow near 88.7, exp2 stays between 2^-126 and 2^128,
    // and the logarithms start above 0.
    const std::vector<UnaryCase> cases = {
        {"sin", Sin, [](long double x) { return sinl(x); }, -100.0, 100.0},
        {"cos", Cos, [](long double x) { return cosl(x); }, -100.0, 100.0},
        {"tan", Tan, [](long double x) { return tanl(x); }, -1.5, 1.5},
        {"asin", Asin, [](long double x) { return asinl(x); }, -1.0, 1.0},
        {"acos", Acos, [](long double x) { return acosl(x); }, -1.0, 1.0},
        {"atan", Atan, [](long double x) { return atanl(x); }, -50.0, 50.0},
        {"exp", Exp, [](long double x) { return expl(x); }, -80.0, 80.0},
        {"exp2", Exp2, [](long double x) { return exp2l(x); }, -120.0, 120.0},
        {"log", Log, [](long double x) { return logl(x); }, 1e-6, 1e6},
        {"log2", Log2, [](long double x) { return log2l(x); }, 1e-6, 1e6},
    };
    // With an odd number of steps the symmetric ranges never land on exactly 0; the edge value
    // test covers zeros.
    constexpr int kSteps = 20011;
    for (const UnaryCase& c : cases) {
        double worst = 0.0;
        for (int i = 0; i <= kSteps; ++i) {
            // The input is rounded to float before both calls, so its own rounding does not count
            // as an error of the function.
            const float x = static_cast<float>(c.from + (c.to - c.from) * i / kSteps);
            const float got = static_cast<float>(c.ours(x));
            worst = std::max(worst, FloatUlps(got, c.reference(x)));
        }
        EXPECT_LE(worst, 1.0) << c.name;
    }
}

TEST(PortableMath, TwoArgumentFunctionsMatchTheTrueValue) {
    for (int i = -40; i <= 40; ++i) {
        for (int j = -40; j <= 40; ++j) {
            const float y = static_cast<float>(i) * 0.37f;
            const float x = static_cast<float>(j) * 0.41f;
            EXPECT_LE(FloatUlps(static_cast<float>(Atan2(y, x)), atan2l(y, x)), 1.0)
                << y << "," << x;
            EXPECT_LE(FloatUlps(static_cast<float>(Hypot(y, x)), hypotl(y, x)), 1.0)
                << y << "," << x;
            // A negative base with a fractional exponent has no real result, so Pow is swept over
            // positive bases.
            if (x > 0.0f) {
                EXPECT_LE(FloatUlps(static_cast<float>(Pow(x, y)), powl(x, y)), 1.0)
                    << x << "^" << y;
            }
        }
    }
}

TEST(PortableMath, EdgeValuesFollowTheCLibrary) {
    EXPECT_TRUE(std::isnan(Sin(kInf)));
    EXPECT_TRUE(std::isnan(Cos(kNaN)));
    EXPECT_TRUE(std::isnan(Asin(1.5)));
    EXPECT_TRUE(std::isnan(Log(-1.0)));
    EXPECT_TRUE(std::isnan(Pow(-2.0, 0.5)));
    EXPECT_EQ(Log(0.0), -kInf);
    // e^-1000 is below the smallest double and e^1000 above the largest, giving 0 and infinity.
    EXPECT_EQ(Exp(-1000.0), 0.0);
    EXPECT_EQ(Exp(1000.0), kInf);
    EXPECT_EQ(Exp(0.0), 1.0);
    // Whole powers of two must come out exact, hence no tolerance here.
    EXPECT_EQ(Exp2(10.0), 1024.0);
    EXPECT_EQ(Exp2(-3.0), 0.125);
    EXPECT_EQ(Log2(8.0), 3.0);
    EXPECT_EQ(Atan(kInf), Atan2(1.0, 0.0));
    EXPECT_EQ(Acos(1.0), 0.0);
    EXPECT_EQ(Asin(0.0), 0.0);
    // -0.0 == 0.0 is true, so only the sign bit can show that the zero kept its sign.
    EXPECT_TRUE(std::signbit(Sin(-0.0)));
    EXPECT_TRUE(std::signbit(Atan2(-0.0, 1.0)));
    EXPECT_DOUBLE_EQ(Atan2(0.0, -1.0), M_PI);
    // Both signs matter: y / x alone is 1, which would give pi / 4 in place of -3 pi / 4.
    EXPECT_DOUBLE_EQ(Atan2(-1.0, -1.0), -3.0 * M_PI / 4.0);
    EXPECT_DOUBLE_EQ(Atan2(kInf, -kInf), 3.0 * M_PI / 4.0);
    EXPECT_DOUBLE_EQ(Acos(-1.0), M_PI);
    EXPECT_EQ(Pow(-2.0, 3.0), -8.0);
    EXPECT_EQ(Pow(0.0, -1.0), kInf);
    // An odd whole exponent carries the sign of the negative zero into the infinity.
    EXPECT_EQ(Pow(-0.0, -3.0), -kInf);
    EXPECT_EQ(Pow(kNaN, 0.0), 1.0);
    EXPECT_EQ(Pow(0.5, kInf), 0.0);
    EXPECT_EQ(Hypot(kNaN, kInf), kInf);
    EXPECT_EQ(Hypot(3.0, 4.0), 5.0);
}

// The spellings a compiler may rewrite into one another give the same bits.
TEST(PortableMath, RewrittenCallsAgree) {
    for (double y = -30.0; y <= 30.0; y += 0.173) {
        EXPECT_EQ(Pow(2.0, y), Exp2(y));
    }
    // The sweep includes negative bases, which must work for whole exponents.
    for (double x = -7.0; x <= 7.0; x += 0.31) {
        EXPECT_EQ(Pow(x, 2.0), x * x);
        EXPECT_EQ(Pow(x, 1.0), x);
    }
}

std::uint32_t Bits(float x) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The program's own calls of the C library's names reach these implementations.
TEST(PortableMath, StandardNamesCallThePortableFunctions) {
    // Reading through a volatile stops the compiler from working out the calls at compile time,
    // which would bypass the functions under test.
    volatile float input = 0.7f;
    const float x = input;
    EXPECT_EQ(Bits(std::sin(x)), Bits(static_cast<float>(Sin(x))));
    EXPECT_EQ(Bits(std::cos(x)), Bits(static_cast<float>(Cos(x))));
    EXPECT_EQ(Bits(std::atan2(x, 0.3f)), Bits(static_cast<float>(Atan2(x, 0.3f))));
    EXPECT_EQ(Bits(std::exp(x)), Bits(static_cast<float>(Exp(x))));
    EXPECT_EQ(Bits(std::pow(x, 3.1f)), Bits(static_cast<float>(Pow(x, 3.1f))));
    volatile double wide = 1.3;
    EXPECT_EQ(std::sin(wide), Sin(wide));
}

}  // namespace
