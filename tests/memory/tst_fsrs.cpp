// SPDX-License-Identifier: GPL-3.0-or-later
// The memory model against the reference implementation's own figures (fixtures/, made by
// make_fsrs_table.js from ts-fsrs 5.4.2, FSRS-6): every stability, difficulty and interval of
// 240 review sequences, lapses and same-day repeats among them.
#include "memory/Fsrs.h"

#include <QFile>
#include <QTest>

#include <cmath>

using namespace memory;

class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    void curve();
    void againstTheReference();
};

void TestFsrs::curve()
{
    const Parameters p;
    QCOMPARE(retrievability(0, 5, p), 1.0);
    QVERIFY(std::abs(retrievability(5, 5, p) - 0.9) < 1e-12); // stability: the days to 90 %
    QVERIFY(retrievability(50, 5, p) < retrievability(10, 5, p));
    QCOMPARE(interval(5, p), 5); // at 90 % retention the interval is the stability
    Parameters keen = p;
    keen.desiredRetention = 0.97;
    QVERIFY(interval(5, keen) < interval(5, p));
    QCOMPARE(interval(0.01, p), 1);
    QCOMPARE(interval(1e9, p), p.maximumInterval);
}

void TestFsrs::againstTheReference()
{
    QFile file(QStringLiteral(LEXMIRA_FSRS_TABLE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int rows = 0, sequences = 0, lapses = 0, sameDay = 0, kept = 0;
    int current = -1;
    State state;
    auto close = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        QCOMPARE(f.size(), 9);
        const int sequence = f[0].toInt();
        if (sequence != current) {
            current = sequence;
            state = State();
            ++sequences;
        }
        const double elapsed = f[2].toDouble();
        const Grade grade = Grade(f[3].toInt());
        state = review(state, grade, elapsed);
        const double stability = f[4].toDouble(), difficulty = f[5].toDouble();
        if (!close(state.stability, stability) || !close(state.difficulty, difficulty))
            QFAIL(qPrintable(QStringLiteral("sequence %1 step %2: S %3 D %4, the reference S %5 D %6")
                                 .arg(sequence).arg(f[1].constData()).arg(state.stability, 0, 'g', 12)
                                 .arg(state.difficulty, 0, 'g', 12).arg(stability, 0, 'g', 12).arg(difficulty, 0, 'g', 12)));
        // The interval is the formula's; the reference raises Good's above Hard's, for its four
        // buttons, where the last column says so.
        QCOMPARE(interval(state.stability), f[7].toInt());
        if (f[8] == "0")
            QCOMPARE(interval(state.stability), f[6].toInt());
        ++rows;
        lapses += grade == Grade::Again && f[1] != "0" ? 1 : 0;
        sameDay += elapsed == 0 && f[1] != "0" ? 1 : 0;
        kept += f[8] == "1" ? 1 : 0;
    }
    QVERIFY(sequences >= 200);
    QVERIFY(lapses > 100 && sameDay > 100);
    qInfo("%d reviews in %d sequences: %d lapses, %d same-day repeats, %d intervals raised by the reference", rows,
          sequences, lapses, sameDay, kept);
}

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
