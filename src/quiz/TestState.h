#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// The state of the running test, one copy for the program, outside the window.
struct TestState {
    // Slot k (1 to 30) holds the record number asked in question k. Held in full, so a
    // dictionary of any size is asked from its whole range.
    std::array<int, 31> QuestionRecNos{};
    int QuestionNumber = 0;
    int CorrectSlot = 0;
    int TrueCount = 0;
    int FalseCount = 0;
};

TestState &testState();

// The generator behind every draw; seeded from the clock unless a test fixes the seed.
class TestRandom {
public:
    static void seedFromClock();
    static int uniform(int low, int high); // inclusive
    static void fixSeed(std::uint64_t seed); // tests: every later reseed uses this seed
    static void releaseSeed();
};

// The day tests are taken on: today, unless a test of the schedule sets another.
class TestClock {
public:
    static QDate today();
    static void setToday(const QDate &day); // an invalid day: today again
};

// A word is asked, and offered as a choice, only with a short definition of more than blanks:
// one without would end a test in its middle.
bool hasShortDefinition(const QVariant &value);

// Draws n distinct numbers from 1 to m into slots 1..n, only numbers askable says may be asked
// (all without it). Throws std::invalid_argument when fewer than n can be.
void drawQuestions(TestState &state, int n, int m, const std::function<bool(int number)> &askable = {});

// Draws as drawQuestions does, but each question is the most wanted (highest priority) of
// kPreferenceSample numbers drawn at random: words wanted more come first, and every word
// can still be asked.
inline constexpr int kPreferenceSample = 32;
void drawQuestionsPreferring(TestState &state, int n, int m, const std::function<double(int number)> &priority,
                             const std::function<bool(int number)> &askable = {});

// The other choices of a question beyond the classic test: up to n distinct numbers from 1 to m
// at random, askable and none of them `right`, so the place of a word in the list gives no hint.
// Fewer when fewer are askable.
std::vector<int> drawOtherChoices(int n, int m, int right, const std::function<bool(int number)> &askable);
