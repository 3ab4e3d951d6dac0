/*
 * Holds the running test's state and draws its random numbers: the records to ask and the other
 * choices to offer. Both question draws fill slots 1 to n in order through drawOne(), which skips
 * numbers already in the earlier slots. The draws share one generator, so seedFromClock() has to
 * run before them for a varied or a repeatable sequence. The day and the seed can be fixed from
 * outside.
 */
#include "TestState.h"

#include <chrono>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {
std::mt19937_64 g_generator;
std::optional<std::uint64_t> g_fixedSeed;
}

TestState &testState()
{
    static TestState state;
    return state;
}

void TestRandom::seedFromClock()
{
    if (g_fixedSeed) {
        // A fixed seed gives a repeatable but still varied sequence across reseeds.
        g_generator.seed(*g_fixedSeed);
        *g_fixedSeed += 1;
        return;
    }
    g_generator.seed(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int TestRandom::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(g_generator);
}

// Only stores the seed; the generator changes at the next seedFromClock().
void TestRandom::fixSeed(std::uint64_t seed) { g_fixedSeed = seed; }
void TestRandom::releaseSeed() { g_fixedSeed.reset(); }

namespace {

// A number from 1 to m not yet drawn and askable, uniformly. Most words are askable, so a few
// draws at random find one; where few are, the askable ones left are counted out instead.
int drawOne(const TestState &state, int k, int m, const std::function<bool(int)> &askable)
{
    // Looks at slots 1 to k - 1 only: later slots may still hold an earlier round's numbers.
    auto free = [&](int r) {
        for (int j = 1; j < k; ++j)
            if (state.QuestionRecNos[size_t(j)] == r)
                return false;
        return !askable || askable(r);
    };
    // If half the numbers are free, all 64 draws miss once in 2^64 times.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int r = TestRandom::uniform(1, m);
        if (free(r))
            return r;
    }
    std::vector<int> left;
    for (int r = 1; r <= m; ++r)
        if (free(r))
            left.push_back(r);
    if (left.empty())
        throw std::invalid_argument("cannot draw that many distinct questions");
    return left[size_t(TestRandom::uniform(0, int(left.size()) - 1))];
}

} // namespace

void drawQuestions(TestState &state, int n, int m, const std::function<bool(int)> &askable)
{
    if (n < 1 || n > 30 || n > m)
        throw std::invalid_argument("cannot draw that many distinct questions");
    // A throw part way leaves the slots already drawn overwritten.
    for (int k = 1; k <= n; ++k)
        state.QuestionRecNos[size_t(k)] = drawOne(state, k, m, askable);
}

void drawQuestionsPreferring(TestState &state, int n, int m, const std::function<double(int number)> &priority,
                             const std::function<bool(int)> &askable)
{
    if (n < 1 || n > 30 || n > m)
        throw std::invalid_argument("cannot draw that many distinct questions");
    for (int k = 1; k <= n; ++k) {
        int best = 0;
        double bestPriority = 0;
        for (int sample = 0; sample < kPreferenceSample; ++sample) {
            const int r = drawOne(state, k, m, askable);
            const double p = priority(r);
            // Record numbers start at 1, so 0 means no sample yet and the first is taken whatever
            // its priority. Ties keep the earlier one.
            if (best == 0 || p > bestPriority) {
                best = r;
                bestPriority = p;
            }
        }
        state.QuestionRecNos[size_t(k)] = best;
    }
}

std::vector<int> drawOtherChoices(int n, int m, int right, const std::function<bool(int)> &askable)
{
    std::vector<int> drawn;
    // Unlike in drawOne(), askable must hold a function here.
    auto free = [&](int r) { return r != right && std::find(drawn.begin(), drawn.end(), r) == drawn.end() && askable(r); };
    // Most words are askable: a few draws find them. Where few are, they are counted out.
    for (int attempt = 0; attempt < 64 * n && int(drawn.size()) < n && m > 0; ++attempt)
        if (const int r = TestRandom::uniform(1, m); free(r))
            drawn.push_back(r);
    if (int(drawn.size()) < n) {
        std::vector<int> left;
        for (int r = 1; r <= m; ++r)
            if (free(r))
                left.push_back(r);
        while (int(drawn.size()) < n && !left.empty()) {
            const size_t k = size_t(TestRandom::uniform(0, int(left.size()) - 1));
            drawn.push_back(left[k]);
            // Taken out so that it cannot be drawn twice.
            left.erase(left.begin() + qsizetype(k));
        }
    }
    return drawn;
}

namespace {
QDate g_today;
}

QDate TestClock::today()
{
    // A default QDate is invalid, which stands for the real date.
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void TestClock::setToday(const QDate &day)
{
    g_today = day;
}

namespace {
// What counts as blank, both ways.
constexpr char16_t kBlanks[] = u" \t\n\r";
} // namespace

bool hasShortDefinition(const QVariant &value)
{
    if (value.isNull())
        return false;
    const QString text = value.toString();
    // Empty text has no character to find, so it counts as blank. The 4 leaves out the array's
    // closing zero.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return std::char_traits<char16_t>::find(kBlanks, 4, c.unicode()) == nullptr;
    });
}
