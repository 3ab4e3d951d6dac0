// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fsrs.h"
#include "Formulas.h"

#include <algorithm>
#include <cmath>

namespace memory {

// Runs the shared formulas on plain numbers, keeping nothing between calls: the State that review
// returns is the caller's to pass in next time.
double retrievability(double elapsedDays, double stability, const Parameters &p)
{
    // A new word has stability 0, which the formula would divide by.
    if (stability <= 0)
        return 0;
    return formulas::Model<double>{p.w}.retrievability(elapsedDays, stability);
}

int interval(double stability, const Parameters &p)
{
    const formulas::Model<double> model{p.w};
    // The forgetting curve solved for days; at a retention of 0.9 the bracket equals factor(), so
    // days is the stability itself.
    const double days = stability / model.factor() * (std::pow(p.desiredRetention, 1.0 / model.decay()) - 1.0);
    // Clamping needs maximumInterval to be at least 1; 0.3 days rounds to 0 and becomes 1.
    return int(std::clamp(std::round(days), 1.0, double(p.maximumInterval)));
}

State review(const State &state, Grade grade, double elapsedDays, const Parameters &p)
{
    const formulas::Model<double> model{p.w};
    State next = state;
    // A first answer ignores elapsedDays.
    if (state.isNew())
        model.first(int(grade), next.stability, next.difficulty);
    else
        model.next(int(grade), elapsedDays, next.stability, next.difficulty);
    return next;
}

} // namespace memory
