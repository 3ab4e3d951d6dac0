// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fsrs.h"

#include <algorithm>
#include <cmath>

namespace memory {

namespace {

// The forgetting curve's decay is a parameter of FSRS-6 (w20); the factor makes recall 90 %
// after exactly `stability` days.
double decay(const Parameters &p) { return -p.w[20]; }
double factor(const Parameters &p) { return std::pow(0.9, 1.0 / decay(p)) - 1.0; }

double initialDifficulty(Grade g, const Parameters &p)
{
    return p.w[4] - std::exp(p.w[5] * (int(g) - 1)) + 1.0;
}

double nextDifficulty(double d, Grade g, const Parameters &p)
{
    const double delta = -p.w[6] * (int(g) - 3);
    const double damped = d + delta * (10.0 - d) / 9.0; // smaller steps near the top
    // Drawn back a little toward the difficulty of a word first answered Easy.
    const double reverted = p.w[7] * initialDifficulty(Grade::Easy, p) + (1.0 - p.w[7]) * damped;
    return std::clamp(reverted, 1.0, 10.0);
}

double recallStability(double d, double s, double r, Grade g, const Parameters &p)
{
    const double hard = g == Grade::Hard ? p.w[15] : 1.0;
    const double easy = g == Grade::Easy ? p.w[16] : 1.0;
    const double growth = std::exp(p.w[8]) * (11.0 - d) * std::pow(s, -p.w[9]) * (std::exp((1.0 - r) * p.w[10]) - 1.0);
    return std::clamp(s * (1.0 + growth * hard * easy), kMinStability, kMaxStability);
}

double forgetStability(double d, double s, double r, const Parameters &p)
{
    const double after = p.w[11] * std::pow(d, -p.w[12]) * (std::pow(s + 1.0, p.w[13]) - 1.0) * std::exp((1.0 - r) * p.w[14]);
    // A word forgotten is never held longer than before it was.
    return std::clamp(std::min(after, s), kMinStability, kMaxStability);
}

} // namespace

double retrievability(double elapsedDays, double stability, const Parameters &p)
{
    if (stability <= 0)
        return 0;
    return std::pow(1.0 + factor(p) * std::max(0.0, elapsedDays) / stability, decay(p));
}

int interval(double stability, const Parameters &p)
{
    const double days = stability / factor(p) * (std::pow(p.desiredRetention, 1.0 / decay(p)) - 1.0);
    return int(std::clamp(std::round(days), 1.0, double(p.maximumInterval)));
}

State review(const State &state, Grade grade, double elapsedDays, const Parameters &p)
{
    if (state.isNew())
        return State{std::clamp(p.w[int(grade) - 1], kMinStability, kMaxStability),
                     std::clamp(initialDifficulty(grade, p), 1.0, 10.0)};
    const double r = retrievability(elapsedDays, state.stability, p);
    const double stability = grade == Grade::Again ? forgetStability(state.difficulty, state.stability, r, p)
                                                   : recallStability(state.difficulty, state.stability, r, grade, p);
    return State{stability, nextDifficulty(state.difficulty, grade, p)};
}

} // namespace memory
