// SPDX-License-Identifier: GPL-3.0-or-later
// A word typed from memory: exact, almost (one letter off in a longer word) or wrong, and the
// letters of the right spelling that differ.
#include "quiz/TypedAnswer.h"

#include <QTest>

// Checks judgeTyped() as a pure function of the typed word and the right one. Qt Test runs judge()
// once for each row that judge_data() fills in, comparing the match and the marked letters;
// grades() then checks how a judgement turns into a review grade. Match is declared a metatype
// because it travels through a test column.
Q_DECLARE_METATYPE(TypedJudgement::Match)

using Match = TypedJudgement::Match;

class TestTypedAnswer : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void grades();
};

void TestTypedAnswer::judge_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("right");
    QTest::addColumn<Match>("match");
    // Zero-based positions in the right spelling, not in what was typed; empty for Exact and for
    // Wrong.
    QTest::addColumn<QList<qsizetype>>("marked");
    QTest::newRow("same") << "receive" << "receive" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("blanks at the ends, capitals") << "  RECEIVE\t" << " Receive" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("Turkish dotless capital") << "ılık" << "ILIK" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("Turkish dotted capital") << "izmir" << "İzmir" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("Turkish capitals typed") << "IŞIK" << "ışık" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("English capital I") << "internet" << "Internet" << Match::Exact << QList<qsizetype>{};
    // The bytes are u followed by a combining diaeresis (U+0308), so the typed text is one code
    // point longer than "gül" though it reads the same.
    QTest::newRow("composed the other way") << QString::fromUtf8("gu\xcc\x88l") << "gül" << Match::Exact << QList<qsizetype>{};
    QTest::newRow("two letters swapped") << "recieve" << "receive" << Match::Almost << QList<qsizetype>{3, 4};
    // "receve" lacks the i, which is letter 4 of r-e-c-e-i-v-e.
    QTest::newRow("a letter missing") << "receve" << "receive" << Match::Almost << QList<qsizetype>{4};
    QTest::newRow("a wrong letter") << "recxive" << "receive" << Match::Almost << QList<qsizetype>{3};
    // The surplus e has no place of its own in "receive", so the mark lands on the last letter, 6.
    QTest::newRow("a letter too many") << "receivee" << "receive" << Match::Almost << QList<qsizetype>{6};
    QTest::newRow("last letter missing") << "receiv" << "receive" << Match::Almost << QList<qsizetype>{6};
    QTest::newRow("five letters") << "hause" << "house" << Match::Almost << QList<qsizetype>{1};
    QTest::newRow("Turkish letter without its mark") << "gözluk" << "gözlük" << Match::Almost << QList<qsizetype>{4};
    QTest::newRow("almost, capitals aside") << "RECIEVE" << "receive" << Match::Almost << QList<qsizetype>{3, 4};
    // One wrong letter in so short a word is already Wrong, while "hause" for "house" still passes
    // as Almost.
    QTest::newRow("four letters, one off") << "cot" << "cat" << Match::Wrong << QList<qsizetype>{};
    QTest::newRow("two letters off") << "gozluk" << "gözlük" << Match::Wrong << QList<qsizetype>{};
    // A swap alone is forgiven; a second slip beside it is not.
    QTest::newRow("swap and a wrong letter") << "recievx" << "receive" << Match::Wrong << QList<qsizetype>{};
    QTest::newRow("nothing typed") << "   " << "receive" << Match::Wrong << QList<qsizetype>{};
    QTest::newRow("another word") << "accept" << "receive" << Match::Wrong << QList<qsizetype>{};
}

void TestTypedAnswer::judge()
{
    QFETCH(QString, typed);
    QFETCH(QString, right);
    QFETCH(Match, match);
    QFETCH(QList<qsizetype>, marked);
    const TypedJudgement j = judgeTyped(typed, right);
    // Cast to int so that a failure prints both values.
    QCOMPARE(int(j.match), int(match));
    QCOMPARE(QList<qsizetype>(j.marked.begin(), j.marked.end()), marked);
}

// One word for each outcome: exact gives Good, almost gives Hard, wrong gives Again.
void TestTypedAnswer::grades()
{
    QCOMPARE(judgeTyped("receive", "receive").grade(), memory::Grade::Good);
    QCOMPARE(judgeTyped("recieve", "receive").grade(), memory::Grade::Hard);
    QCOMPARE(judgeTyped("nothing", "receive").grade(), memory::Grade::Again);
}

QTEST_GUILESS_MAIN(TestTypedAnswer)
#include "tst_typedanswer.moc"
