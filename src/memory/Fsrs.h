// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The memory model that schedules the words: FSRS-6, written from its published formulas.
// Pure functions over (state, grade, days elapsed); days are the unit, so reviews on the same
// day count as zero days apart and there are no steps of minutes.
namespace memory {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct Parameters {
    // The published default parameters of FSRS-6.
    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                             1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double desiredRetention = 0.9; // the chance of recalling a word on the day it is due
    int maximumInterval = 36500;
};

// What the model knows of a word: stability (the days until recall falls to 90 %) and
// difficulty (1 to 10). A word never reviewed has neither.
struct State {
    double stability = 0;
    double difficulty = 0;
    bool isNew() const { return stability <= 0; }
};

inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36500;

// The chance of recalling a word with this stability after so many days.
double retrievability(double elapsedDays, double stability, const Parameters &p = {});
// The days until recall falls to the desired retention, whole, from 1 to the maximum.
int interval(double stability, const Parameters &p = {});
// The state after a review with this grade, so many days after the last one.
State review(const State &state, Grade grade, double elapsedDays, const Parameters &p = {});

} // namespace memory
