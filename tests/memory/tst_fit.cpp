// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule fitted to a learner's answers: against the FSRS project's optimiser on synthetic
// logs, how much of it moves with how much history, and the command that runs it.
#include "memory/Fit.h"
#include "store/Dictionary.h"
#include "store/WordMemory.h"
#include "support/Fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace memory;

namespace {

std::array<double, 21> parametersOf(const QString &list)
{
    std::array<double, 21> w{};
    const QStringList f = list.split(QLatin1Char(','));
    for (int i = 0; i < 21 && i < f.size(); ++i)
        w[size_t(i)] = f[i].toDouble();
    return w;
}

// What one run of the command left behind. The code is -1 when the process did not end normally,
// and lines holds standard output without its empty lines.
struct Run {
    int code;
    QStringList lines;
    QString error;
};

// Runs the program whose path the build gives in LEXMIRA_FIT and waits up to two minutes for it.
// The two streams are read after the wait, when a finished command has written all of its output.
Run fitCommand(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(LEXMIRA_FIT), args);
    p.waitForFinished(120000);
    // An exit code has a meaning only after a normal exit, so a crash becomes -1, which matches
    // neither the 0 nor the 1 the tests ask for. Skipping empty parts drops the piece behind the
    // final newline, so five printed lines count as 5.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void asTheReferenceFits_data();
    void asTheReferenceFits();
    void historyDecidesWhatMoves_data();
    void historyDecidesWhatMoves();
    void daysBeginAtFour();
    void sameSeedSameAnswers();
    void commandOnFileAndDictionary();
    void commandRefusesBadInput_data();
    void commandRefusesBadInput();
};

void TestFit::asTheReferenceFits_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("allGrades");
    QTest::addColumn<QString>("theirs");
    QFile file(QStringLiteral(LEXMIRA_FIT_REFERENCE));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // The columns are row name, seed, number of words, grades and the reference's 21
        // parameters. The word "all" asks for a four-grade log; another value gives a log of Again
        // and Good alone.
        QTest::newRow(qPrintable(f[0])) << f[1].toULongLong() << f[2].toInt() << (f[3] == QLatin1String("all")) << f[4];
    }
}

// The log is made again from the row's seed rather than stored, fitted here, and judged by how
// well it predicts. The 21 values are not compared with the reference's one by one.
void TestFit::asTheReferenceFits()
{
    QFETCH(quint64, seed);
    QFETCH(int, words);
    QFETCH(bool, allGrades);
    QFETCH(QString, theirs);
    const std::vector<History> h = histories(syntheticAnswers(seed, words, allGrades, kSyntheticTruth));
    const Fit fit = memory::fit(h);
    // The margins below are meant for a fit of all the parameters, so a row with too few words for
    // that fails here first.
    QCOMPARE(fit.extent, Fit::Extent::All);
    QVERIFY(fit.better());
    // Both parameter sets judged by one evaluation, on the learner's own answers.
    const Figures reference = evaluate(h, parametersOf(theirs));
    // A one-sided margin: with a reference of 0.350 a fit up to 0.352 passes, and a lower loss
    // passes however far it lies below.
    QVERIFY2(fit.fitted.logLoss <= reference.logLoss + 0.002,
             qPrintable(QStringLiteral("log loss %1, the reference's %2").arg(fit.fitted.logLoss).arg(reference.logLoss)));
    QVERIFY2(fit.fitted.rmseBins <= reference.rmseBins + 0.005,
             qPrintable(QStringLiteral("RMSE (bins) %1, the reference's %2").arg(fit.fitted.rmseBins).arg(reference.rmseBins)));
    for (size_t k = 0; k < 21; ++k)
        QVERIFY(fit.w[k] >= kBounds[k][0] && fit.w[k] <= kBounds[k][1]);
}

// The rows stand in pairs on both sides of each limit, 7 and 8 words, then 63 and 64, so a limit
// shifted by one word fails a row.
void TestFit::historyDecidesWhatMoves_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<Fit::Extent>("extent");
    QTest::newRow("7 words: the defaults stay") << 7 << Fit::Extent::None;
    QTest::newRow("8 words: the first stabilities") << 8 << Fit::Extent::FirstStabilities;
    QTest::newRow("63 words: the first stabilities") << 63 << Fit::Extent::FirstStabilities;
    QTest::newRow("64 words: all") << 64 << Fit::Extent::All;
}

void TestFit::historyDecidesWhatMoves()
{
    QFETCH(int, words);
    QFETCH(Fit::Extent, extent);
    // The starting values are passed in and kept, so that a parameter left alone can be told from
    // one the fit moved.
    const std::array<double, 21> start = Parameters().w;
    const Fit fit = memory::fit(histories(syntheticAnswers(9, words, true, kSyntheticTruth)), start);
    QCOMPARE(fit.words, words);
    QCOMPARE(fit.extent, extent);
    // Looks at the half-open range from..to and counts a difference above 1e-9 as a move.
    const auto moved = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k)
            if (std::abs(fit.w[k] - start[k]) > 1e-9)
                return true;
        return false;
    };
    // Indices 0 to 3 are the first stabilities, 4 to 20 the rest. None expects neither range to
    // move, FirstStabilities the first alone, and All both.
    QCOMPARE(moved(0, 4), extent != Fit::Extent::None);
    QCOMPARE(moved(4, 21), extent == Fit::Extent::All);
    // The first stabilities rise with the grade.
    for (size_t g = 1; g < 4; ++g)
        QVERIFY(fit.w[g] >= fit.w[g - 1]);
}

void TestFit::daysBeginAtFour()
{
    const std::int64_t day = 20454LL * 86400000; // 2026-01-01 00:00 UTC
    // 03:59:59.999 still belongs to the day of 23:59:59.999 the evening before.
    QCOMPARE(dayOf(day + 3 * 3600000 + 3599999), dayOf(day - 1));
    // The day runs from 04:00 to one millisecond before 04:00 the next morning, which is 24 + 4 =
    // 28 hours after midnight.
    QCOMPARE(dayOf(day + 4 * 3600000), dayOf(day + 28 * 3600000 - 1));
    QCOMPARE(dayOf(day + 4 * 3600000) - dayOf(day + 3 * 3600000), 1);
    // Answers out of order, of two words, one with an unknown grade: in order, days apart.
    const std::vector<History> h = histories({{2, 10, 0, 3}, {1, 5, 0, 3}, {1, 2, 0, 1}, {1, 5, 1, 9}, {2, 10, 1, 4}, {1, 9, 0, 2}});
    // Word 1 comes first although word 2 opens the list. Its four answers become three, as the one
    // graded 9 is dropped, and the rest stand in the order of days 2, 5, 9.
    QCOMPARE(h.size(), size_t(2));
    QCOMPARE(h[0].size(), size_t(3));
    QCOMPARE(h[0][0].grade, 1);
    // The days since the word's previous answer: 5 - 2 = 3 here, and 9 - 5 = 4 below.
    QCOMPARE(h[0][1].days, 3);
    QCOMPARE(h[0][2].days, 4);
    QCOMPARE(h[1][1].days, 0); // the same day again
}

void TestFit::sameSeedSameAnswers()
{
    const auto a = syntheticAnswers(5, 50, true, kSyntheticTruth), b = syntheticAnswers(5, 50, true, kSyntheticTruth);
    QCOMPARE(a.size(), b.size());
    QVERIFY(std::equal(a.begin(), a.end(), b.begin(), [](const Answer &x, const Answer &y) {
        return x.word == y.word && x.day == y.day && x.grade == y.grade;
    }));
    // Another seed must differ in the number of answers or in the day of the sixth. Answers are
    // compared by index only when the sizes are equal.
    QVERIFY(syntheticAnswers(6, 50, true, kSyntheticTruth).size() != a.size() || syntheticAnswers(6, 50, true, kSyntheticTruth)[5].day != a[5].day);
    // Every grade in the four-grade log, only Again and Good in the other.
    std::array<int, 5> grades{};
    // Five slots let the grades 1 to 4 serve as their own index; slot 0 is not looked at.
    for (const Answer &x : syntheticAnswers(5, 300, true, kSyntheticTruth))
        ++grades[size_t(x.grade)];
    QVERIFY(grades[1] && grades[2] && grades[3] && grades[4]);
    for (const Answer &x : syntheticAnswers(5, 300, false, kSyntheticTruth))
        QVERIFY(x.grade == 1 || x.grade == 3);
}

void TestFit::commandOnFileAndDictionary()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("answers.csv"));
    // The same seed, word count and grades as the log made in memory below, so the file and the
    // direct call must lead to the same figures.
    QCOMPARE(fitCommand({QStringLiteral("--synthetic"), QStringLiteral("3"), QStringLiteral("200"), QStringLiteral("all"), csv}).code, 0);
    const Run run = fitCommand({QStringLiteral("--csv"), csv});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.lines.size(), 5);
    QCOMPARE(run.lines[0].split(QLatin1Char(',')).size(), 21);
    const Fit fit = memory::fit(histories(syntheticAnswers(3, 200, true, kSyntheticTruth)));
    // The command's figures are compared at six decimals, so the directly computed one is rounded
    // first: 0.34567891 becomes 0.345679.
    QCOMPARE(run.lines[1].toDouble(), std::round(fit.current.logLoss * 1e6) / 1e6);
    QCOMPARE(run.lines[3].toDouble(), std::round(fit.fitted.logLoss * 1e6) / 1e6);

    // A dictionary's own log: answers over some days through the one writer.
    testing::TempDatabaseFolder folder;
    QStringList words;
    for (int i = 0; i < 20; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString path = folder.makeDictionary(QStringLiteral("D.mdb"), words);
    {
        // The block ends the WordMemory and then the Dictionary before another process opens the
        // same file.
        store::Dictionary d;
        d.open(QStringLiteral("D.mdb"));
        store::WordMemory memory(d);
        std::vector<store::TableEdits> step;
        // Days 0, 3 and so on to 39 make 14 days of 20 answers, 280 in all. The flag is false
        // where i + day divides by 5: four words a day, word0 on days 0, 15 and 30.
        for (int day = 0; day < 40; day += 3)
            for (int i = 0; i < 20; ++i)
                memory.record(words[i], (i + day) % 5 != 0, QDate(2026, 5, 1).addDays(day), {}, step);
    }
    const Run fromLog = fitCommand({path});
    QVERIFY2(fromLog.code == 0, qPrintable(fromLog.error));
    QCOMPARE(fromLog.lines.size(), 5);
    QVERIFY(fromLog.lines[1].toDouble() > 0);
}

void TestFit::commandRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("other columns") << QByteArray("id,time,grade\n1,2,3\n") << "has no columns card_id";
    QTest::newRow("not a number") << QByteArray("card_id,review_time,review_rating\n1,x,3\n") << "line 2";
    // The length is given because the bytes hold a NUL: 15 before it, the NUL itself and 7 after
    // make 23. Without it the array would end at the NUL.
    QTest::newRow("no dictionary") << QByteArray("SQLite format 3\0garbage", 23) << "no review log";
}

void TestFit::commandRefusesBadInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const bool dictionary = content.startsWith("SQLite");
    const QString path = dir.filePath(dictionary ? QStringLiteral("x.mdb") : QStringLiteral("x.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const Run run = fitCommand(dictionary ? QStringList{path} : QStringList{QStringLiteral("--csv"), path});
    // A refusal is exit code 1 with the reason on standard error and nothing on standard output,
    // where a reader would look for parameters.
    QCOMPARE(run.code, 1);
    QVERIFY2(run.error.contains(message), qPrintable(run.error));
    QVERIFY(run.lines.isEmpty());
    // A folder is no file of answers.
    QCOMPARE(fitCommand({QStringLiteral("--csv"), dir.path()}).code, 1);
}

QTEST_GUILESS_MAIN(TestFit)
#include "tst_fit.moc"
