#include "TestState.h"

#include <chrono>
#include <optional>
#include <stdexcept>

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

void TestRandom::fixSeed(std::uint64_t seed) { g_fixedSeed = seed; }
void TestRandom::releaseSeed() { g_fixedSeed.reset(); }

void drawQuestions(TestState &state, int n, int m)
{
    if (n < 1 || n > 30 || n > m)
        throw std::invalid_argument("cannot draw that many distinct questions");
    for (int k = 1; k <= n; ++k) {
        for (;;) {
            const int r = TestRandom::uniform(1, m);
            bool taken = false;
            for (int j = 1; j < k; ++j)
                taken = taken || state.QuestionRecNos[size_t(j)] == r;
            if (!taken) {
                state.QuestionRecNos[size_t(k)] = r;
                break;
            }
        }
    }
}

void drawQuestionsPreferring(TestState &state, int n, int m, const std::function<double(int number)> &priority)
{
    if (n < 1 || n > 30 || n > m)
        throw std::invalid_argument("cannot draw that many distinct questions");
    auto taken = [&state](int k, int r) {
        for (int j = 1; j < k; ++j)
            if (state.QuestionRecNos[size_t(j)] == r)
                return true;
        return false;
    };
    for (int k = 1; k <= n; ++k) {
        int best = 0;
        double bestPriority = 0;
        for (int sample = 0; sample < kPreferenceSample; ++sample) {
            int r;
            do
                r = TestRandom::uniform(1, m);
            while (taken(k, r));
            const double p = priority(r);
            if (best == 0 || p > bestPriority) {
                best = r;
                bestPriority = p;
            }
        }
        state.QuestionRecNos[size_t(k)] = best;
    }
}

namespace {
QDate g_today;
}

QDate TestClock::today()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void TestClock::setToday(const QDate &day)
{
    g_today = day;
}
