// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fsrs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The parameters of FSRS-6 fitted to one learner's answers, as the FSRS project's optimiser fits
// them: the first stabilities from the first answers, then every parameter by Adam on the weighted
// binary cross-entropy of recall, with cosine annealing and the parameters clamped to their range.
namespace memory {

// One answer as a log or a file of answers has it.
struct Answer {
    std::int64_t word = 0;  // which word (any number that tells words apart)
    std::int64_t day = 0;   // the day it was given on, as whole days
    std::int64_t order = 0; // its place among the word's answers of one day
    int grade = 3;          // 1 Again to 4 Easy
};

// One answer as the model reads it: the grade and the whole days since the answer before (0
// for the first).
struct Step {
    int grade = 3;
    int days = 0;
    std::int64_t day = 0; // the day it was given on
};
using History = std::vector<Step>;

// Every word's answers in order. Answers with a grade outside 1 to 4 are left out.
std::vector<History> histories(std::vector<Answer> answers);
// The day of a time in milliseconds since 1970, a day beginning at `dayStartHour` UTC.
std::int64_t dayOf(std::int64_t milliseconds, int dayStartHour = 4);

// How well parameters predict the answers: each answer a day or more after the one before
// predicted from those before it. Log loss is the mean binary cross-entropy; RMSE (bins) the
// root of the squared differences between predicted and actual recall within bins of interval,
// reviews so far and lapses, weighted by their sizes.
struct Figures {
    double logLoss = 0;
    double rmseBins = 0;
    std::int64_t predictions = 0;
};
Figures evaluate(const std::vector<History> &histories, const std::array<double, 21> &w);

struct Fit {
    enum class Extent { None, FirstStabilities, All };
    Extent extent = Extent::None;
    std::array<double, 21> w{};
    Figures current, fitted; // the parameters given and the fitted ones, on the same answers
    int words = 0;           // words with a review after their first answer
    bool better() const { return fitted.logLoss < current.logLoss; }
};
// Fewer than 8 words of history leave the parameters as given; fewer than 64 move only the first
// stabilities.
inline constexpr int kFitFromWords = 8;
inline constexpr int kFitAllFromWords = 64;
Fit fit(const std::vector<History> &histories, const std::array<double, 21> &start = Parameters().w);

// The parameters' range while fitting.
extern const std::array<std::array<double, 2>, 21> kBounds;

// Answers a learner of known memory would give: each word first seen on one of the first 60
// days, then reviewed when a schedule at 90 % would have it (drawn between half and one and a
// half of that interval) for `days` days, recalled with the chance `truth` gives. With
// `allGrades` a recall is Hard, Good or Easy (15, 70, 15 %), else Good, as in multiple choice.
// The same seed gives the same answers on every machine.
// The learner of the synthetic answers: a memory unlike the default's.
inline constexpr std::array<double, 21> kSyntheticTruth{0.4,  1.6,  3.5,  12.0, 6.0,  0.6,  2.2,  0.01, 1.6, 0.25, 1.1,
                                                        1.8,  0.08, 0.35, 1.4,  0.5,  2.0,  0.5,  0.5, 0.1,  0.3};
std::vector<Answer> syntheticAnswers(std::uint64_t seed, int words, bool allGrades, const std::array<double, 21> &truth,
                                     int days = 365);

} // namespace memory
