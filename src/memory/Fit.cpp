// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fit.h"
#include "Formulas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace memory {

using formulas::Dual;
using formulas::Model;

// Fits the 21 parameters of a memory model to a learner's own answers and measures how well a set
// of parameters predicts recall. Raw answers are grouped by histories() into one day-spaced
// sequence per word, which evaluate() replays through the model and fit() learns from. fit()
// searches the four first stabilities directly, then, given enough words, tunes the other
// seventeen by gradient descent with those four held fixed. The table here gives the lowest and
// highest value of each parameter, and both stages clamp to it. syntheticAnswers() goes the other
// way and draws answers from known parameters.
const std::array<std::array<double, 2>, 21> kBounds = {{{0.001, 100},  {0.001, 100}, {0.001, 100}, {0.001, 100}, {1, 10},
                                                         {0.001, 4},    {0.001, 4},   {0.001, 0.75}, {0, 4.5},    {0, 0.8},
                                                         {0.001, 3.5},  {0.001, 5},   {0.001, 0.25}, {0.001, 0.9}, {0, 4},
                                                         {0, 1},        {1, 6},       {0, 2},        {0, 2},       {0, 0.8},
                                                         {0.1, 0.8}}};

// Numbers the learner's days, which begin at dayStartHour rather than at midnight.
std::int64_t dayOf(std::int64_t milliseconds, int dayStartHour)
{
    const std::int64_t shifted = milliseconds - std::int64_t(dayStartHour) * 3600000;
    // Division truncates toward zero, so negative times are rounded down by hand; otherwise the
    // days on both sides of zero would merge into day 0. With a start hour of 4, a time of 3 h
    // gives -3600000 shifted and so day -1, while 5 h gives day 0.
    return shifted >= 0 ? shifted / 86400000 : -((-shifted + 86399999) / 86400000);
}

std::vector<History> histories(std::vector<Answer> answers)
{
    // The model is fed grades 1 to 4 only, and firstStabilities() uses grade - 1 as an array
    // index, so other grades must go before anything else sees them.
    answers.erase(std::remove_if(answers.begin(), answers.end(), [](const Answer &a) { return a.grade < 1 || a.grade > 4; }),
                  answers.end());
    // Sorting puts a word's answers side by side in time order, which the loop below relies on to
    // find where a word starts. Being stable, it keeps the input order of answers equal in all
    // three keys.
    std::stable_sort(answers.begin(), answers.end(), [](const Answer &a, const Answer &b) {
        return std::tie(a.word, a.day, a.order) < std::tie(b.word, b.day, b.order);
    });
    std::vector<History> out;
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i == 0 || answers[i].word != answers[i - 1].word)
            out.emplace_back();
        // The gap is counted from the word's previous answer and is 0 for its first. Answers on
        // days 10, 10 and 13 get 0, 0 and 3; a gap of 0 later marks an answer that is not scored.
        const std::int64_t days = out.back().empty() ? 0 : answers[i].day - answers[i - 1].day;
        out.back().push_back(Step{answers[i].grade, int(std::clamp<std::int64_t>(days, 0, 1000000)), answers[i].day});
    }
    return out;
}

namespace {

// The bins of RMSE (bins): interval, reviews so far and lapses, each on a geometric scale.
double binned(double x, double scale, double base, int digits)
{
    // Rounds x down to a power of the base, then scales it. An interval of 5 with scale 2.48 and
    // base 3.62 gives 2.48 * 3.62 = 8.98, as does every interval from 4 to 13. x must be above 0
    // for the logarithm, so the caller handles zero lapses itself.
    const double v = scale * std::pow(base, std::floor(std::log(x) / std::log(base)));
    const double unit = std::pow(10.0, digits);
    // Rounding to fixed decimals also gives members of a bin the very same double, which its use
    // as a map key needs.
    return std::round(v * unit) / unit;
}

constexpr double kTiny = 1e-7; // a prediction of 0 or 1 would make the loss infinite

double crossEntropy(double p, bool recalled)
{
    // A certain prediction that proves wrong thus costs about 16.1, not infinity.
    p = std::clamp(p, kTiny, 1.0 - kTiny);
    return recalled ? -std::log(p) : -std::log(1.0 - p);
}

} // namespace

// Replays each history and scores every answer given at least a day after the one before. A word's
// first answer only sets the state, as nothing precedes it to predict from.
Figures evaluate(const std::vector<History> &histories, const std::array<double, 21> &w)
{
    const Model<double> model{w};
    struct Bin {
        double predicted = 0, actual = 0;
        std::int64_t n = 0;
    };
    std::map<std::tuple<double, double, double>, Bin> bins;
    double loss = 0;
    std::int64_t n = 0;
    for (const History &h : histories) {
        if (h.empty())
            continue;
        double s = 0, d = 0;
        model.first(h[0].grade, s, d);
        int lapses = 0;
        for (size_t i = 1; i < h.size(); ++i) {
            const Step &step = h[i];
            if (step.days > 0) {
                // The prediction must come from the state before this answer; model.next() below
                // then takes the answer in.
                const double p = model.retrievability(step.days, s);
                const bool recalled = step.grade > 1;
                loss += crossEntropy(p, recalled);
                ++n;
                // The bin is chosen by the lapses before this answer, so the count is raised only
                // after it is filed. A forgotten answer on the same day is not counted as a lapse.
                Bin &bin = bins[{binned(step.days, 2.48, 3.62, 2), binned(double(i + 1), 1.99, 1.89, 0),
                                 lapses == 0 ? 0.0 : binned(lapses, 1.65, 1.73, 0)}];
                bin.predicted += p;
                bin.actual += recalled ? 1 : 0;
                ++bin.n;
                lapses += recalled ? 0 : 1;
            }
            // Same-day answers run through here too: they are not scored, but they still change
            // stability and difficulty for later predictions.
            model.next(step.grade, step.days, s, d);
        }
    }
    Figures f;
    f.predictions = n;
    // Without predictions the divisions below would be by zero.
    if (n == 0)
        return f;
    f.logLoss = loss / double(n);
    double squares = 0;
    for (const auto &[key, bin] : bins) {
        // The gap between the share recalled and the mean prediction, weighted below by the bin's
        // size. Errors in opposite directions within one bin cancel, so this measures calibration,
        // not single answers.
        const double gap = bin.actual / double(bin.n) - bin.predicted / double(bin.n);
        squares += gap * gap * double(bin.n);
    }
    f.rmseBins = std::sqrt(squares / double(n));
    return f;
}

namespace {

// The first stabilities from the words' second answers: for each first grade, the stability
// whose forgetting curve best predicts recall at the second answer.
std::array<double, 4> firstStabilities(const std::vector<History> &histories, const std::array<double, 21> &start)
{
    std::array<std::map<int, std::pair<double, double>>, 4> seen; // days -> (answers, recalled)
    for (const History &h : histories)
        if (h.size() >= 2 && h[1].days > 0) {
            // Equal first grades and gaps are pooled, so the search below costs one curve value
            // per distinct gap instead of one per answer.
            auto &at = seen[size_t(h[0].grade - 1)][h[1].days];
            at.first += 1;
            at.second += h[1].grade > 1 ? 1 : 0;
        }
    const Model<double> model{start};
    std::array<double, 4> s{};
    std::array<bool, 4> found{};
    for (size_t g = 0; g < 4; ++g) {
        if (seen[g].empty())
            continue;
        // Cross-entropy of the pooled counts: 10 answers at one gap with 8 recalled add -(8 log p
        // + 2 log(1 - p)).
        auto loss = [&](double logS) {
            const double stability = std::exp(logS);
            double sum = 0;
            for (const auto &[days, counts] : seen[g]) {
                const double p = std::clamp(model.retrievability(days, stability), kTiny, 1.0 - kTiny);
                sum -= counts.second * std::log(p) + (counts.first - counts.second) * std::log(1.0 - p);
            }
            // A little pull toward the stability given, for grades seldom seen.
            return sum + std::abs(stability - start[g]) / 16.0;
        };
        // The loss has one valley along the logarithm of the stability: a golden-section search.
        double a = std::log(kBounds[g][0]), b = std::log(kBounds[g][1]);
        // With this ratio one of the two inner points can be reused after each cut, so a round
        // needs a single new loss. Eighty rounds shrink the interval to about the precision of a
        // double.
        const double ratio = (std::sqrt(5.0) - 1) / 2;
        double c = b - ratio * (b - a), e = a + ratio * (b - a);
        double fc = loss(c), fe = loss(e);
        for (int i = 0; i < 80; ++i) {
            // The lower point lies in the part kept: if c is lower, the valley cannot be right of
            // e, so e becomes the new end and c the new right-hand point.
            if (fc < fe) {
                b = e;
                e = c;
                fe = fc;
                c = b - ratio * (b - a);
                fc = loss(c);
            } else {
                a = c;
                c = e;
                fc = fe;
                e = a + ratio * (b - a);
                fe = loss(e);
            }
        }
        s[g] = std::exp((a + b) / 2);
        found[g] = true;
    }
    // Grades never given first take the stability of those that were, in the ratios of the
    // parameters given; the four then rise with the grade.
    auto from = [&](size_t g) {
        // The first fitted grade in the order 3, 2, 4, 1 serves as reference. If it has 6 where
        // the start has 3, a grade starting at 0.5 gets 1.
        for (size_t k : {size_t(2), size_t(1), size_t(3), size_t(0)})
            if (found[k])
                return s[k] * start[g] / start[k];
        return start[g];
    };
    for (size_t g = 0; g < 4; ++g)
        if (!found[g])
            s[g] = from(g);
    // A running maximum: 2, 1, 3, 8 becomes 2, 2, 3, 8. The clamp after it keeps the order, since
    // the four share the same bounds.
    for (size_t g = 1; g < 4; ++g)
        s[g] = std::max(s[g], s[g - 1]);
    for (size_t g = 0; g < 4; ++g)
        s[g] = std::clamp(s[g], kBounds[g][0], kBounds[g][1]);
    return s;
}

// A small generator that gives the same numbers on every machine.
struct SplitMix {
    // Unsigned, so the sums and products in next() wrap around in a defined way and any seed will
    // do.
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // The upper 53 bits, as many as a double holds exactly, scaled to 0 up to but not including 1.
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
};

} // namespace

Fit fit(const std::vector<History> &all, const std::array<double, 21> &start)
{
    Fit result;
    result.w = start;
    // Pointers into the caller's histories, limited to words with at least one scored answer; the
    // others would give no gradient.
    std::vector<const History *> words;
    for (const History &h : all)
        if (h.size() >= 2 && std::any_of(h.begin() + 1, h.end(), [](const Step &s) { return s.days > 0; }))
            words.push_back(&h);
    result.words = int(words.size());
    result.current = evaluate(all, start);
    // With too few words the parameters stay as given, and both sets of figures are the same.
    if (result.words < kFitFromWords) {
        result.fitted = result.current;
        return result;
    }
    const std::array<double, 4> s0 = firstStabilities(all, start);
    std::copy(s0.begin(), s0.end(), result.w.begin());
    result.extent = Fit::Extent::FirstStabilities;
    if (result.words >= kFitAllFromWords) {
        result.extent = Fit::Extent::All;
        // The predictions in the order they were made: later answers weigh more (0.25 to 1),
        // as the learner's memory now is what the schedule should follow.
        std::int64_t predictions = 0, firstDay = INT64_MAX, lastDay = INT64_MIN;
        for (const History *h : words)
            for (size_t i = 1; i < h->size(); ++i)
                if ((*h)[i].days > 0) {
                    ++predictions;
                    firstDay = std::min(firstDay, (*h)[i].day);
                    lastDay = std::max(lastDay, (*h)[i].day);
                }
        // At least 1, so that answers all made on one day do not divide by zero in the weight.
        const double span = double(std::max<std::int64_t>(1, lastDay - firstDay));
        constexpr int kEpochs = 5;
        constexpr std::int64_t kBatch = 512;
        constexpr double kRate = 0.04, kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-8, kGamma = 1.0;
        // Rounded up: 1300 predictions make 3 batches, so 15 steps in all. Batches take whole
        // words and may run past 512, so the real number of steps can be smaller but not larger.
        const std::int64_t batchesPerEpoch = std::max<std::int64_t>(1, (predictions + kBatch - 1) / kBatch);
        const std::int64_t totalSteps = batchesPerEpoch * kEpochs;
        std::array<double, 21> w = result.w, m{}, v{};
        // A fixed seed makes the same answers give the same fit each time.
        SplitMix random{20261218};
        std::vector<size_t> order(words.size());
        std::iota(order.begin(), order.end(), 0);
        std::int64_t step = 0;
        for (int epoch = 0; epoch < kEpochs; ++epoch) {
            // A Fisher-Yates shuffle written out, because std::shuffle does not promise the same
            // order with every standard library.
            for (size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[size_t(random.next() % i)]);
            size_t next = 0;
            while (next < order.size()) {
                // One batch: words until it holds a batch's predictions.
                std::array<Dual, 21> dw;
                for (size_t k = 0; k < 21; ++k)
                    dw[k] = k < 4 ? Dual(w[k]) : Dual::parameter(w[k], int(k)); // the first four were fitted above
                // Built anew for each batch, since w has moved. The Dual numbers carry derivatives
                // by the parameters along with each value, through the whole replay of a word.
                const Model<Dual> model{dw};
                std::array<double, 21> gradient{};
                double weightSum = 0;
                std::int64_t inBatch = 0;
                while (next < order.size() && inBatch < kBatch) {
                    // A word is never split between batches: each state depends on all the answers
                    // before it.
                    const History &h = *words[order[next++]];
                    Dual s, d;
                    model.first(h[0].grade, s, d);
                    for (size_t i = 1; i < h.size(); ++i) {
                        if (h[i].days > 0) {
                            const Dual p = model.retrievability(h[i].days, s);
                            const double pv = std::clamp(p.v, kTiny, 1.0 - kTiny);
                            const bool recalled = h[i].grade > 1;
                            // The first day weighs 0.25, the middle of the span 0.625 and the last
                            // day 1.
                            const double weight = 0.25 + 0.75 * double(h[i].day - firstDay) / span;
                            // The slope of the cross-entropy by p; times p.d[k] it gives, by the
                            // chain rule, the slope by parameter k.
                            const double dLoss = recalled ? -1.0 / pv : 1.0 / (1.0 - pv);
                            for (size_t k = 4; k < 21; ++k)
                                gradient[k] += weight * dLoss * p.d[k];
                            weightSum += weight;
                            ++inBatch;
                        }
                        model.next(h[i].grade, h[i].days, s, d);
                    }
                }
                if (inBatch == 0)
                    continue;
                // Counted before use: at step 0 the corrections below would divide by zero. The
                // rate takes step - 1, so it starts at the full 0.04 and falls along a half
                // cosine.
                ++step;
                const double rate = kRate * 0.5 * (1.0 + std::cos(M_PI * double(step - 1) / double(totalSteps)));
                for (size_t k = 4; k < 21; ++k) {
                    // The pull is measured against the width of the allowed range, so that wide
                    // and narrow parameters are held alike.
                    const double range = kBounds[k][1] - kBounds[k][0];
                    // Mean loss of the batch, and a pull toward the parameters given, as strong
                    // as the batch's share of all predictions.
                    const double g = gradient[k] / weightSum
                                     + kGamma * 2.0 * (w[k] - start[k]) / (range * range) * double(inBatch) / double(predictions);
                    m[k] = kBeta1 * m[k] + (1 - kBeta1) * g;
                    v[k] = kBeta2 * v[k] + (1 - kBeta2) * g * g;
                    // Adam's correction for averages that start at zero: after one step m is 0.1
                    // g, and dividing by 1 - 0.9 restores g.
                    const double mHat = m[k] / (1 - std::pow(kBeta1, double(step)));
                    const double vHat = v[k] / (1 - std::pow(kBeta2, double(step)));
                    w[k] = std::clamp(w[k] - rate * mHat / (std::sqrt(vHat) + kEpsilon), kBounds[k][0], kBounds[k][1]);
                }
            }
        }
        result.w = w;
    }
    // Measured on the same histories as the current figures and without the age weights, so the
    // two can be compared.
    result.fitted = evaluate(all, result.w);
    return result;
}

// Simulates learners whose memory follows the given parameters exactly, so a fit to the answers
// can be held against a known truth. The same arguments repeat the same answers.
std::vector<Answer> syntheticAnswers(std::uint64_t seed, int words, bool allGrades, const std::array<double, 21> &truth, int days)
{
    SplitMix random{seed};
    Parameters schedule;
    schedule.w = truth;
    const Model<double> model{truth};
    std::vector<Answer> out;
    auto grade = [&](bool recalled) {
        if (!recalled)
            return 1;
        if (!allGrades)
            return 3;
        // Of the recalled answers 15% get grade 2, 70% grade 3 and 15% grade 4. The number is
        // drawn only here, so allGrades also shifts all later draws.
        const double u = random.uniform();
        return u < 0.15 ? 2 : u < 0.85 ? 3 : 4;
    };
    for (int word = 1; word <= words; ++word) {
        std::int64_t day = std::int64_t(random.uniform() * 60);
        // A new word: known already now and then.
        int g = grade(random.uniform() < 0.6);
        out.push_back(Answer{word, day, 0, g});
        double s = 0, d = 0;
        model.first(g, s, d);
        for (int n = 1; n < 30; ++n) {
            const int planned = interval(s, schedule);
            // Reviews come at half to one and a half times the planned interval: 10 days become 5
            // to 15. At least one day passes, so a word has no two answers on one day and the
            // order can stay 0.
            const int elapsed = std::max(1, int(std::lround(planned * (0.5 + random.uniform()))));
            day += elapsed;
            if (day >= days)
                break;
            // Recall is drawn with the model's own probability at this moment, before next()
            // updates the state with the outcome.
            g = grade(random.uniform() < model.retrievability(elapsed, s));
            out.push_back(Answer{word, day, 0, g});
            model.next(g, elapsed, s, d);
        }
    }
    return out;
}

} // namespace memory
