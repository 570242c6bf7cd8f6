#pragma once

// The elementary functions the simulation uses, computed the same way on every platform.
//
// The C libraries of the desktop (glibc) and the browser (musl) compute sin, exp, atan2
// and the rest with different algorithms, each within an ulp or so of the true value but
// not bit for bit alike; a clinic run, which feeds positions back into positions for
// hours, then drifts apart between platforms within a minute of game time. These
// implementations use only IEEE operations that are exact or correctly rounded everywhere
// (+, -, *, /, sqrt, scaling by powers of two) in a fixed order, so the same input gives
// the same bits on every platform.
//
// PortableMath.cpp also defines the C library's own names (sinf, cos, atan2f, ...) with
// these implementations, so that every call in the program takes them: the game's
// std::sin, GLM's rotations and the navigation library's sincosf alike. The float
// versions compute in double and round once, so they are correctly rounded in all but
// the rarest cases.
namespace engine::portable {

double Sin(double x);
double Cos(double x);
double Tan(double x);
// Sine and cosine of one angle, from one argument reduction.
void SinCos(double x, double& sine, double& cosine);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Exp2(double x);
double Log(double x);
double Log2(double x);
double Pow(double x, double y);
double Hypot(double x, double y);

}  // namespace engine::portable
