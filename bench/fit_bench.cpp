// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the schedule to a year of a learner's answers: 10,000 words, about 100,000 reviews,
// on one core (the fit runs on one thread), the best of three.
#include "memory/Fit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int main()
{
    using namespace memory;
    const std::vector<History> h = histories(syntheticAnswers(2, 10000, false, kSyntheticTruth));
    size_t reviews = 0;
    for (const History &w : h)
        reviews += w.size();
    double best = 1e18;
    Fit fit;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fit = memory::fit(h);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("fit of %zu words, %zu reviews: %.0f ms, target 2000 ms: %s (log loss %.4f -> %.4f)\n", h.size(), reviews, best,
                best <= 2000 ? "pass" : "FAIL", fit.current.logLoss, fit.fitted.logLoss);
    return best <= 2000 ? 0 : 2;
}
