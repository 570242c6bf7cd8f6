/*
 * Computes the elementary functions in double precision and exports them under the C math names.
 * The public functions sort out special inputs such as NaN, infinities and zeros first, then most
 * shrink the argument to a short interval where a fixed polynomial is accurate, and finally
 * restore the quadrant, exponent or sign. The order matters: the reductions convert to integers,
 * which is undefined for NaN or infinity. The float versions run the double code and round at the
 * end. Only constants are shared, so calls do not depend on each other.
 */
#include "engine/libc/PortableMath.h"

// No <cmath> here: this file defines the C library's math names itself (see the end), so
// it must not see their declarations. The exact operations come from compiler builtins.

namespace engine::portable {

namespace {

constexpr double kNaN = __builtin_nan("");
constexpr double kInfinity = __builtin_inf();

// Pi and its fractions, each as a double plus the part the double misses.
constexpr double kPi = 3.141592653589793;
// Too small to change kPi if added to it directly. Users of these low parts add them to the
// smaller operand first, where they still count.
constexpr double kPiLow = 1.2246467991473532e-16;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;
constexpr double kSixthPi = 0.5235987755982989;
constexpr double kSixthPiLow = -5.360408832255455e-17;
constexpr double kQuarterPi = 0.7853981633974483;
// Pi/2 in three parts of 26, 26 and 53 bits: k times the first two is exact for the k of
// every angle below kLargeAngle.
constexpr double kHalfPi1 = 1.5707963407039642;
constexpr double kHalfPi2 = -1.3909067675399456e-08;
constexpr double kHalfPi3 = 6.123233995736766e-17;
constexpr double kTwoOverPi = 0.6366197723675814;
// Up to here k stays below 1e8 * 0.6367, about 6.4e7, which is under 2^26. A 26-bit k times a
// 26-bit constant fits a double's 53 bits, so raising this limit breaks the exact products in
// Reduce.
constexpr double kLargeAngle = 1.0e8;
constexpr double kTwoPi = 6.283185307179586;

// ln 2 in a 32-bit head and a tail: k times the head is exact for every exponent k.
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn2High = 0.6931471806019545;
constexpr double kLn2Low = -4.2009150726810846e-11;
constexpr double kInvLn2 = 1.4426950408889634;

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTanTwelfthPi = 0.2679491924311228;
constexpr double kSqrtHalf = 0.7071067811865476;

// Only NaN differs from itself. This relies on IEEE comparisons; a build mode that assumes there
// are no NaNs may fold it to false.
bool IsNaN(double x) {
    return x != x;
}

bool IsInfinite(double x) {
    return x == kInfinity || x == -kInfinity;
}

double Abs(double x) {
    return __builtin_fabs(x);
}

double CopySign(double magnitude, double sign) {
    return __builtin_copysign(magnitude, sign);
}

// Round half away from zero; exact for every double.
double Nearest(double x) {
    // Negative input is mirrored so that halves go away from zero: -2.5 gives -floor(3.0) = -3,
    // while floor(-2.5 + 0.5) would give -2.
    return x >= 0.0 ? __builtin_floor(x + 0.5) : -__builtin_floor(-x + 0.5);
}

// Taylor series of sin r and cos r for |r| <= pi/4, to well below a double's ulp.
double SinPoly(double r) {
    const double z = r * r;
    const double tail =
        -0.16666666666666666 +
        z * (0.008333333333333333 +
             z * (-0.0001984126984126984 +
                  z * (2.7557319223985893e-06 +
                       z * (-2.505210838544172e-08 +
                            z * (1.6059043836821613e-10 +
                                 z * (-7.647163731819816e-13 + z * 2.8114572543455206e-15))))));
    // r is added last and on its own, so rounding in the series touches only the small correction.
    return r + r * z * tail;
}

double CosPoly(double r) {
    const double z = r * r;
    const double tail =
        0.041666666666666664 +
        z * (-0.001388888888888889 +
             z * (2.48015873015873e-05 +
                  z * (-2.755731922398589e-07 +
                       z * (2.08767569878681e-09 +
                            z * (-1.1470745597729725e-11 +
                                 z * (4.779477332387385e-14 + z * -1.5619206968586225e-16))))));
    return 1.0 - 0.5 * z + z * z * tail;
}

// x = quadrant * pi/2 + reduced, with |reduced| <= pi/4 (a little more for huge x).
struct Reduced {
    // Signed: x = 3 gives k = 2 and an angle of about -0.1416.
    double angle;
    int quadrant;  // 0..3
};

Reduced Reduce(double x) {
    if (Abs(x) > kLargeAngle) {
        // The remainder lies within one turn of zero, so k is in -4..4 and the integer conversion
        // below cannot overflow.
        x = __builtin_fmod(x, kTwoPi);  // exact
    }
    const double k = Nearest(x * kTwoOverPi);
    // The largest part goes first, cancelling the leading digits of x; the smaller parts then
    // correct what is left. Regrouping the subtractions would lose those digits.
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const long long whole = static_cast<long long>(k);
    // The mask also wraps negative k, which % would not: x = -1.5 has k = -1, and -1 & 3 is
    // quadrant 3.
    return {r, static_cast<int>(whole & 3)};
}

// e^r for |r| <= ln2/2 by its Taylor series.
double ExpPoly(double r) {
    // Nested up to r^12/12!. At the ends of the range the first term left out is about 1.7e-16.
    return 1.0 +
           r * (1.0 +
                r * (0.5 +
                     r * (0.16666666666666666 +
                          r * (0.041666666666666664 +
                               r * (0.008333333333333333 +
                                    r * (0.001388888888888889 +
                                         r * (0.0001984126984126984 +
                                              r * (2.48015873015873e-05 +
                                                   r * (2.7557319223985893e-06 +
                                                        r * (2.755731922398589e-07 +
                                                             r * (2.505210838544172e-08 +
                                                                  r * 2.08767569878681e-09)))))))))));
}

// atan u for |u| <= tan(pi/12) by its series.
double AtanPoly(double u) {
    const double z = u * u;
    double sum = 0.0;
    // Builds 1/3 - z/5 + z^2/7 - ... from the smallest term outwards; the subtraction produces the
    // alternating signs.
    for (int n = 15; n >= 1; --n) {
        sum = 1.0 / (2 * n + 1) - z * sum;
    }
    return u - u * z * sum;
}

// atan a for 0 <= a <= 1.
double AtanUnit(double a) {
    // Both branches stay within AtanPoly's range: in the second, a = 0.268 maps to about -0.268
    // and a = 1 to 0.732 / 2.732 = 0.268, giving pi/6 + pi/12 = pi/4.
    if (a <= kTanTwelfthPi) {
        return AtanPoly(a);
    }
    // atan a = pi/6 + atan((a*sqrt3 - 1) / (sqrt3 + a))
    return kSixthPi + (AtanPoly((a * kSqrt3 - 1.0) / (kSqrt3 + a)) + kSixthPiLow);
}

// log m for sqrt(1/2) <= m < sqrt(2): 2 atanh s with s = (m - 1) / (m + 1).
double LogPoly(double m) {
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double sum = 0.0;
    for (int n = 11; n >= 1; --n) {
        sum = 1.0 / (2 * n + 1) + z * sum;
    }
    return 2.0 * s + 2.0 * s * z * sum;
}

// x = m * 2^e with sqrt(1/2) <= m < sqrt(2), for finite x > 0.
double SplitLog(double x, int& exponent) {
    double m = __builtin_frexp(x, &exponent);  // exact, m in [0.5, 1)
    // Centres m around 1, so that x = 1 becomes m = 1, exponent 0 and its logarithm is exactly 0.
    // With m = 0.5, exponent 1, two nearly equal terms would have to cancel.
    if (m < kSqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    return m;
}

// x^n by squaring, for small whole powers: exact where the true power is representable.
double WholePower(double x, int n) {
    const bool invert = n < 0;
    // Each set bit multiplies in one repeated square: n = 5 is binary 101, so 3^5 = 3 * 81 = 243.
    // Pow keeps |n| within kMaxWholePower, so negating n cannot overflow.
    unsigned bits = static_cast<unsigned>(invert ? -n : n);
    double result = 1.0;
    double square = x;
    while (bits != 0) {
        if ((bits & 1u) != 0) {
            result *= square;
        }
        square *= square;
        bits >>= 1;
    }
    return invert ? 1.0 / result : result;
}

constexpr double kMaxWholePower = 64.0;

bool IsOddInteger(double y) {
    if (Abs(y) >= 9007199254740992.0) {  // 2^53: every such double is even
        return false;
    }
    // 3 halves to 1.5 and is odd, 4 halves to 2 and is not; 2.5 fails the first test. Infinite y
    // has already returned false above.
    const double half = y * 0.5;
    return __builtin_floor(y) == y && __builtin_floor(half) != half;
}

}  // namespace

double Sin(double x) {
    if (IsNaN(x) || IsInfinite(x)) {
        return kNaN;
    }
    if (x == 0.0) {
        return x;  // keeps the sign of zero
    }
    const Reduced reduced = Reduce(x);
    // Each quadrant shifts sine by a quarter turn. For x = 3, quadrant 2 gives -sin(-0.1416),
    // about 0.1411.
    switch (reduced.quadrant) {
        case 0:
            return SinPoly(reduced.angle);
        case 1:
            return CosPoly(reduced.angle);
        case 2:
            return -SinPoly(reduced.angle);
        default:
            return -CosPoly(reduced.angle);
    }
}

double Cos(double x) {
    if (IsNaN(x) || IsInfinite(x)) {
        return kNaN;
    }
    const Reduced reduced = Reduce(x);
    switch (reduced.quadrant) {
        case 0:
            return CosPoly(reduced.angle);
        case 1:
            return -SinPoly(reduced.angle);
        case 2:
            return -CosPoly(reduced.angle);
        default:
            return SinPoly(reduced.angle);
    }
}

void SinCos(double x, double& sine, double& cosine) {
    sine = Sin(x);
    cosine = Cos(x);
}

double Tan(double x) {
    if (IsNaN(x) || IsInfinite(x)) {
        return kNaN;
    }
    if (x == 0.0) {
        return x;
    }
    const Reduced reduced = Reduce(x);
    const double s = SinPoly(reduced.angle);
    const double c = CosPoly(reduced.angle);
    // Tangent repeats every half turn, so only the quadrant's parity matters. For x = 2, r is
    // about 0.4292 in quadrant 1 and the result is -0.9093 / 0.4161, about -2.185.
    return (reduced.quadrant & 1) == 0 ? s / c : -c / s;
}

double Atan(double x) {
    if (IsNaN(x)) {
        return x;
    }
    const double a = Abs(x);
    // Above 1 this uses atan a = pi/2 - atan(1/a). An infinite a needs no case of its own: 1/a is
    // 0 and the result is pi/2.
    const double angle = a <= 1.0 ? AtanUnit(a) : kHalfPi - (AtanUnit(1.0 / a) - kHalfPiLow);
    return CopySign(angle, x);
}

double Atan2(double y, double x) {
    if (IsNaN(x) || IsNaN(y)) {
        return kNaN;
    }
    // The sign bit, not x < 0, so that -0 counts as negative: y = 0 with x = -0 gives pi.
    const bool xNegative = __builtin_signbit(x);
    if (y == 0.0) {
        return xNegative ? CopySign(kPi, y) : y;
    }
    if (x == 0.0) {
        return CopySign(kHalfPi, y);
    }
    if (IsInfinite(x)) {
        // Handled apart because infinity / infinity would be NaN; the answer is the diagonal of
        // the quadrant.
        if (IsInfinite(y)) {
            return CopySign(xNegative ? 3.0 * kQuarterPi : kQuarterPi, y);
        }
        return xNegative ? CopySign(kPi, y) : CopySign(0.0, y);
    }
    if (IsInfinite(y)) {
        return CopySign(kHalfPi, y);
    }
    const double a = Atan(Abs(y / x));
    // The quotient's angle ignores signs, so they are restored here: y = 1, x = -1 has a = pi/4
    // and gives 3pi/4; y = -1 gives -3pi/4.
    return CopySign(xNegative ? kPi - (a - kPiLow) : a, y);
}

double Asin(double x) {
    if (IsNaN(x) || Abs(x) > 1.0) {
        return kNaN;
    }
    // (1 - x)(1 + x) keeps digits that 1 - x * x would lose near |x| = 1. At x = 1 or -1 the
    // division gives a signed infinity, which Atan turns into pi/2 or -pi/2.
    return Atan(x / __builtin_sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    if (IsNaN(x) || Abs(x) > 1.0) {
        return kNaN;
    }
    // Half-angle form, avoiding the cancellation of pi/2 - asin x near 1. x = -1 divides by zero,
    // and twice Atan(infinity) is pi.
    return 2.0 * Atan(__builtin_sqrt((1.0 - x) / (1.0 + x)));
}

double Exp(double x) {
    if (IsNaN(x)) {
        return x;
    }
    // The limits lie just outside the range of finite, nonzero results; they also keep k small
    // enough for int. Between them, ldexp does the final overflow or underflow.
    if (x > 709.8) {
        return kInfinity;
    }
    if (x < -745.2) {
        return 0.0;
    }
    // For x = 1, k = 1 and r is about 0.3069; e^r is about 1.3591, and doubling it gives 2.7183.
    const double k = Nearest(x * kInvLn2);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return __builtin_ldexp(ExpPoly(r), static_cast<int>(k));
}

double Exp2(double x) {
    if (IsNaN(x)) {
        return x;
    }
    if (x > 1024.0) {
        return kInfinity;
    }
    if (x < -1075.0) {
        return 0.0;
    }
    // x - k is exact, so a whole x leaves 0 and yields an exact power of two. For 2.5, k = 3 and
    // the result is 8 * 0.7071, about 5.657.
    const double k = Nearest(x);
    return __builtin_ldexp(ExpPoly((x - k) * kLn2), static_cast<int>(k));
}

double Log(double x) {
    if (IsNaN(x) || x < 0.0) {
        return kNaN;
    }
    if (x == 0.0) {
        return -kInfinity;
    }
    if (IsInfinite(x)) {
        return x;
    }
    int exponent = 0;
    const double m = SplitLog(x, exponent);
    const double e = exponent;
    // The small terms are summed before joining the large one. For x = 10, m = 1.25 and e = 3:
    // 2.0794 + 0.2231 = 2.3026.
    return e * kLn2High + (e * kLn2Low + LogPoly(m));
}

double Log2(double x) {
    if (IsNaN(x) || x < 0.0) {
        return kNaN;
    }
    if (x == 0.0) {
        return -kInfinity;
    }
    if (IsInfinite(x)) {
        return x;
    }
    int exponent = 0;
    const double m = SplitLog(x, exponent);
    // Powers of two come out exact: 8 splits into m = 1 and exponent 3, and LogPoly(1) is 0.
    return exponent + LogPoly(m) * kInvLn2;
}

double Pow(double x, double y) {
    // The cases compilers rewrite into plain arithmetic, so both spellings agree.
    if (y == 0.0 || x == 1.0) {
        return 1.0;
    }
    if (IsNaN(x) || IsNaN(y)) {
        return kNaN;
    }
    if (y == 1.0) {
        return x;
    }
    if (y == 2.0) {
        return x * x;
    }
    if (y == -1.0) {
        return 1.0 / x;
    }
    if (x == 2.0) {
        return Exp2(y);
    }
    const bool oddPower = IsOddInteger(y);
    if (x == 0.0) {
        const double magnitude = y < 0.0 ? kInfinity : 0.0;
        // Only odd powers keep the sign of zero: -0 to the power -3 is minus infinity, to the
        // power 4 it is +0.
        return oddPower ? CopySign(magnitude, x) : magnitude;
    }
    if (IsInfinite(y)) {
        if (x == -1.0) {
            return 1.0;
        }
        // Infinite when the magnitude grows: |x| > 1 with y positive, or |x| < 1 with y negative.
        // The base -1 does neither, hence its own case above.
        return (Abs(x) > 1.0) == (y > 0.0) ? kInfinity : 0.0;
    }
    if (IsInfinite(x)) {
        const double magnitude = y < 0.0 ? 0.0 : kInfinity;
        return x < 0.0 && oddPower ? -magnitude : magnitude;
    }
    // Comes before the negative-base branch, so (-2)^3 is multiplied out to -8 with its sign
    // arising naturally.
    if (__builtin_floor(y) == y && Abs(y) <= kMaxWholePower) {
        return WholePower(x, static_cast<int>(y));
    }
    if (x < 0.0) {
        if (__builtin_floor(y) != y) {
            return kNaN;
        }
        // A logarithm needs a positive argument, so the magnitude comes from -x and the sign from
        // whether y is odd.
        const double magnitude = Exp(y * Log(-x));
        return oddPower ? -magnitude : magnitude;
    }
    return Exp(y * Log(x));
}

double Hypot(double x, double y) {
    // Infinity is tested before NaN, so an infinite side wins even when the other is NaN.
    if (IsInfinite(x) || IsInfinite(y)) {
        return kInfinity;
    }
    if (IsNaN(x) || IsNaN(y)) {
        return kNaN;
    }
    double a = Abs(x);
    double b = Abs(y);
    if (a < b) {
        const double swap = a;
        a = b;
        b = swap;
    }
    if (a == 0.0) {
        return 0.0;
    }
    // With the larger side divided out, the ratio is at most 1 and its square cannot overflow:
    // 3e200 and 4e200 give 4e200 * sqrt(1.5625) = 5e200. The zero test above prevents 0 / 0.
    const double ratio = b / a;
    return a * __builtin_sqrt(1.0 + ratio * ratio);
}

}  // namespace engine::portable

// The C library's names, so every caller in the program gets the functions above.
namespace portable = engine::portable;

namespace {

float Narrow(double x) {
    return static_cast<float>(x);
}

}  // namespace

extern "C" {

// Do not add a name here whose builtin is used above, such as fmod or ldexp: the builtin may
// compile to a call of that name and recurse.
double sin(double x) {
    return portable::Sin(x);
}
double cos(double x) {
    return portable::Cos(x);
}
double tan(double x) {
    return portable::Tan(x);
}
// Not standard C, but compilers may emit it when they merge a sin and a cos of the same argument.
// Both pointers are written unconditionally and must not be null.
void sincos(double x, double* sine, double* cosine) {
    portable::SinCos(x, *sine, *cosine);
}
double asin(double x) {
    return portable::Asin(x);
}
double acos(double x) {
    return portable::Acos(x);
}
double atan(double x) {
    return portable::Atan(x);
}
double atan2(double y, double x) {
    return portable::Atan2(y, x);
}
double exp(double x) {
    return portable::Exp(x);
}
double exp2(double x) {
    return portable::Exp2(x);
}
double log(double x) {
    return portable::Log(x);
}
double log2(double x) {
    return portable::Log2(x);
}
double pow(double x, double y) {
    return portable::Pow(x, y);
}
double hypot(double x, double y) {
    return portable::Hypot(x, y);
}

float sinf(float x) {
    return Narrow(portable::Sin(x));
}
float cosf(float x) {
    return Narrow(portable::Cos(x));
}
float tanf(float x) {
    return Narrow(portable::Tan(x));
}
void sincosf(float x, float* sine, float* cosine) {
    // SinCos writes doubles, so the results pass through locals before being narrowed into the
    // caller's floats.
    double s = 0.0;
    double c = 0.0;
    portable::SinCos(x, s, c);
    *sine = Narrow(s);
    *cosine = Narrow(c);
}
float asinf(float x) {
    return Narrow(portable::Asin(x));
}
float acosf(float x) {
    return Narrow(portable::Acos(x));
}
float atanf(float x) {
    return Narrow(portable::Atan(x));
}
float atan2f(float y, float x) {
    return Narrow(portable::Atan2(y, x));
}
float expf(float x) {
    return Narrow(portable::Exp(x));
}
float exp2f(float x) {
    return Narrow(portable::Exp2(x));
}
float logf(float x) {
    return Narrow(portable::Log(x));
}
float log2f(float x) {
    return Narrow(portable::Log2(x));
}
float powf(float x, float y) {
    return Narrow(portable::Pow(x, y));
}
float hypotf(float x, float y) {
    return Narrow(portable::Hypot(x, y));
}

}  // extern "C"
