// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer kept as a row of the review log, never changed; the words' memory follows from
// the log alone.
#include "db/DatabaseError.h"
#include "store/Dictionary.h"
#include "store/WordMemory.h"
#include "support/Fixture.h"

#include <QTest>
#include <random>

using namespace testing;
using memory::Grade;
using store::WordMemory;

namespace {

// The day is handed to record() beside the millisecond time and is not derived from it:
// 1767225600123 falls on 1 January 2026 UTC, yet its row is expected to hold Day 2026-03-01.
const QDate kFirstDay(2026, 3, 1);

} // namespace

// Each slot makes its own temporary folder and dictionary, so no rows carry over from one test to
// the next.
class TestReviewLog : public QObject {
    Q_OBJECT
private slots:
    void answerWritesOneLogRow();
    void memoryRebuiltFromLogAlone();
    void logBeginsBesideOlderMemory();
    void foreignLogLeftAlone();
};

// Records two answers to one word under two spellings, compares the raw rows in the file, then
// undoes both at once.
void TestReviewLog::answerWritesOneLogRow()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary(QStringLiteral("D.mdb"), QStringList{"ılık", "apple"});
    store::Dictionary d;
    d.open(QStringLiteral("D.mdb"));
    WordMemory memory(d);
    // Both record() calls add their edits to this one list, so a single undo() after pushStep()
    // takes back both answers.
    std::vector<store::TableEdits> step;
    memory.record(QStringLiteral("ılık"), {Grade::Hard, WordMemory::Kind::Typed, 2345, 1767225600123}, kFirstDay, {}, step);
    memory.record(QStringLiteral("ILIK"), {Grade::Again, WordMemory::Kind::ReverseChoice, 900, 1767225700000},
                  kFirstDay.addDays(2), {}, step);
    const QStringList log = tableRows(path, "SELECT Time, Word, Grade, Kind, AnswerMs, Day, Due FROM ReviewLog ORDER BY rowid");
    QCOMPARE(log.size(), 2);
    // Only the start of the row is compared, up to the bar before Due, so the test does not depend
    // on the day the scheduler picks. Grade::Hard is stored as the number 2.
    QVERIFY2(log[0].startsWith("1767225600123|ılık|2|typed|2345|2026-03-01|"), qPrintable(log[0]));
    // The same word as the dictionary compares words: the memory's name for it.
    QVERIFY2(log[1].startsWith("1767225700000|ılık|1|reverse choice|900|2026-03-03|"), qPrintable(log[1]));
    // The state after the answer, as the memory holds it.
    QCOMPARE(tableRows(path, "SELECT Stability, Difficulty, Due FROM ReviewLog ORDER BY rowid DESC LIMIT 1"),
             tableRows(path, "SELECT Stability, Difficulty, Due FROM WordMemory"));
    // Undone with its step: the rows go, the tables stay.
    d.pushStep(QStringLiteral("answers"), step);
    QString why;
    QVERIFY2(d.undo(why), qPrintable(why));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM ReviewLog"), QStringList{"0"});
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory"), QStringList{"0"});
}

// Records a long run of answers, replays the log from nothing and compares the result with the
// memory that was updated answer by answer.
void TestReviewLog::memoryRebuiltFromLogAlone()
{
    TempDatabaseFolder folder;
    const QStringList words{"apple", "banana", "cherry", "damson", "elder", "fig", "Çay", "İzmir"};
    folder.makeDictionary(QStringLiteral("D.mdb"), words);
    store::Dictionary d;
    d.open(QStringLiteral("D.mdb"));
    WordMemory memory(d);
    memory::Parameters parameters;
    parameters.desiredRetention = 0.85;
    // Ninety days of answers, several a day, every grade, some words twice on a day.
    std::mt19937 random(7);
    std::vector<store::TableEdits> step;
    qint64 time = 1767225600000;
    // Moves on 1 to 4 days at a time and gives 1 to 6 answers on each, since n counts down from
    // 0..5 to 0 inclusive. By these bounds alone there could be as few as 23 answers (days 0, 4,
    // ... 88), but the fixed seed gives the same run every time.
    for (int day = 0; day < 90; day += 1 + int(random() % 4))
        for (int n = int(random() % 6); n >= 0; --n) {
            // Drawn in a statement of its own: inside the call below, the order of this draw and
            // the word's draw would be unspecified, and the run could differ between compilers.
            const Grade grade = Grade(1 + int(random() % 4));
            memory.record(words[qsizetype(random() % words.size())], {grade, WordMemory::Kind::Choice, 1000, time += 60000},
                          kFirstDay.addDays(day), parameters, step);
        }
    const std::vector<WordMemory::LogRow> log = memory.log();
    QVERIFY(log.size() > 50);
    // Replay needs the same parameters the answers were recorded with, here a retention of 0.85,
    // for the results to be comparable.
    const std::vector<WordMemory::Entry> rebuilt = WordMemory::replay(log, parameters);
    QCOMPARE(rebuilt.size(), memory.entries().size());
    // Entries are matched by word, so the order in which replay returns them does not matter; with
    // the equal sizes checked above, neither side may have a word too many. QCOMPARE allows
    // floating-point values a tiny relative difference.
    for (const WordMemory::Entry &e : rebuilt) {
        const WordMemory::Entry *kept = memory.find(e.word);
        QVERIFY2(kept, qPrintable(e.word));
        QCOMPARE(e.state.stability, kept->state.stability);
        QCOMPARE(e.state.difficulty, kept->state.difficulty);
        QCOMPARE(e.due, kept->due);
        QCOMPARE(e.lastReview, kept->lastReview);
        QCOMPARE(e.reps, kept->reps);
        QCOMPARE(e.lapses, kept->lapses);
    }
    // Rows of the log another program damaged are passed over, not replayed as grade 0.
    std::vector<WordMemory::LogRow> damaged = log;
    // Each damaged row fails in one way only: this one has a real day but grade 0, the next a real
    // grade but a null day.
    damaged.insert(damaged.begin(), WordMemory::LogRow{0, QStringLiteral("apple"), Grade(0), {}, 0, {}, {}, kFirstDay});
    damaged.insert(damaged.begin(), WordMemory::LogRow{0, QStringLiteral("apple"), Grade::Good, {}, 0, {}, {}, QDate()});
    QCOMPARE(WordMemory::replay(damaged, parameters).front().state.stability, rebuilt.front().state.stability);
}

void TestReviewLog::logBeginsBesideOlderMemory()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary(QStringLiteral("D.mdb"), QStringList{"apple", "banana"});
    // The table is made with plain SQL before the dictionary is opened, giving a file that has a
    // memory of its words but no log.
    runSql(path, "CREATE TABLE WordMemory (Word TEXT, Stability REAL, Difficulty REAL, Due TEXT, LastReview TEXT, "
                 "Reps INTEGER, Lapses INTEGER); INSERT INTO WordMemory VALUES ('apple', 4.0, 5.0, '2026-03-05', '2026-03-01', 2, 0)");
    store::Dictionary d;
    d.open(QStringLiteral("D.mdb"));
    WordMemory memory(d);
    QVERIFY(memory.log().empty());
    std::vector<store::TableEdits> step;
    // The short form of record() takes right or wrong only; true is logged as grade 3 of kind
    // choice.
    memory.record(QStringLiteral("apple"), true, kFirstDay.addDays(4), {}, step);
    QCOMPARE(tableRows(path, "SELECT Word, Grade, Kind FROM ReviewLog"), QStringList{"apple|3|choice"});
    // The count goes on from the stored 2 to 3, while the log holds just the new answer: the two
    // earlier ones are not made up afterwards.
    QCOMPARE(tableRows(path, "SELECT Reps FROM WordMemory"), QStringList{"3"});
}

// A table that has the log's name but other columns makes both load() and record() throw.
void TestReviewLog::foreignLogLeftAlone()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary(QStringLiteral("D.mdb"), QStringList{"apple", "banana"});
    runSql(path, "CREATE TABLE ReviewLog (Card INTEGER, Rating INTEGER); INSERT INTO ReviewLog VALUES (1, 3)");
    store::Dictionary d;
    d.open(QStringLiteral("D.mdb"));
    WordMemory memory(d);
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, memory.load());
    std::vector<store::TableEdits> step;
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, memory.record(QStringLiteral("apple"), true, kFirstDay, {}, step));
    QCOMPARE(tableRows(path, "SELECT * FROM ReviewLog"), QStringList{"1|3"});
    // The refused answer must not leave a memory table behind either, so the file is as it was
    // before.
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'WordMemory'"), QStringList{"0"});
}

QTEST_GUILESS_MAIN(TestReviewLog)
#include "tst_reviewlog.moc"
