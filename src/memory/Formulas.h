// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// FSRS-6's formulas, written once for any number type: plain numbers schedule the words, numbers
// that carry their derivatives fit the parameters. Internal to the memory library.
#include "Fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace memory::formulas {

// A number with its derivatives by the 21 parameters (forward-mode differentiation).
struct Dual {
    double v = 0;
    std::array<double, 21> d{};
    Dual() = default;
    Dual(double value) : v(value) {} // a constant
    static Dual parameter(double value, int index)
    {
        Dual x(value);
        x.d[size_t(index)] = 1;
        return x;
    }
};

inline double value(double x) { return x; }
inline double value(const Dual &x) { return x.v; }

inline Dual operator+(const Dual &a, const Dual &b)
{
    Dual r(a.v + b.v);
    for (size_t i = 0; i < 21; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
inline Dual operator-(const Dual &a, const Dual &b)
{
    Dual r(a.v - b.v);
    for (size_t i = 0; i < 21; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
inline Dual operator-(const Dual &a) { return Dual(0) - a; }
inline Dual operator*(const Dual &a, const Dual &b)
{
    Dual r(a.v * b.v);
    for (size_t i = 0; i < 21; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
inline Dual operator/(const Dual &a, const Dual &b)
{
    Dual r(a.v / b.v);
    const double inv = 1.0 / (b.v * b.v);
    for (size_t i = 0; i < 21; ++i)
        r.d[i] = (a.d[i] * b.v - a.v * b.d[i]) * inv;
    return r;
}
inline Dual scaled(const Dual &a, double value, double derivative)
{
    Dual r(value);
    for (size_t i = 0; i < 21; ++i)
        r.d[i] = a.d[i] * derivative;
    return r;
}
inline Dual exp(const Dual &a)
{
    const double e = std::exp(a.v);
    return scaled(a, e, e);
}
inline Dual log(const Dual &a) { return scaled(a, std::log(a.v), 1.0 / a.v); }
// a^b for a > 0.
inline Dual pow(const Dual &a, const Dual &b) { return exp(b * log(a)); }
inline double pow(double a, double b) { return std::pow(a, b); }
using std::exp;
using std::log;

// The bounds of a value pass no derivative on: a clamped value is a constant.
template <class T> T clamp(const T &x, double low, double high)
{
    if (value(x) < low)
        return T(low);
    if (value(x) > high)
        return T(high);
    return x;
}
template <class T> T smaller(const T &a, const T &b) { return value(a) <= value(b) ? a : b; }

template <class T> struct Model {
    const std::array<T, 21> &w;

    T decay() const { return -w[20]; }
    T factor() const { return pow(T(0.9), T(1.0) / decay()) - T(1.0); }
    T retrievability(double days, const T &s) const { return pow(T(1.0) + factor() * T(std::max(0.0, days)) / s, decay()); }
    T initialDifficulty(int grade) const { return w[4] - exp(w[5] * T(double(grade - 1))) + T(1.0); }
    T nextDifficulty(const T &d, int grade) const
    {
        const T delta = -w[6] * T(double(grade - 3));
        const T damped = d + delta * (T(10.0) - d) / T(9.0); // smaller steps near the top
        // Drawn back a little toward the difficulty of a word first answered Easy.
        const T reverted = w[7] * initialDifficulty(4) + (T(1.0) - w[7]) * damped;
        return clamp(reverted, 1.0, 10.0);
    }
    T recallStability(const T &d, const T &s, const T &r, int grade) const
    {
        const T hard = grade == 2 ? w[15] : T(1.0);
        const T easy = grade == 4 ? w[16] : T(1.0);
        const T growth = exp(w[8]) * (T(11.0) - d) * pow(s, -w[9]) * (exp((T(1.0) - r) * w[10]) - T(1.0));
        return clamp(s * (T(1.0) + growth * hard * easy), kMinStability, kMaxStability);
    }
    T forgetStability(const T &d, const T &s, const T &r) const
    {
        const T after = w[11] * pow(d, -w[12]) * (pow(s + T(1.0), w[13]) - T(1.0)) * exp((T(1.0) - r) * w[14]);
        // A word forgotten is held a little shorter than before it was, at the longest.
        return clamp(smaller(after, s / exp(w[17] * w[18])), kMinStability, kMaxStability);
    }
    // The state after the first answer.
    void first(int grade, T &s, T &d) const
    {
        s = clamp(w[size_t(grade - 1)], kMinStability, kMaxStability);
        d = clamp(initialDifficulty(grade), 1.0, 10.0);
    }
    // The state after a later answer, so many days after the one before.
    void next(int grade, double days, T &s, T &d) const
    {
        const T r = retrievability(days, s);
        const T stability = grade == 1 ? forgetStability(d, s, r) : recallStability(d, s, r, grade);
        d = nextDifficulty(d, grade);
        s = stability;
    }
};

} // namespace memory::formulas
