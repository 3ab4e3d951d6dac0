// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"
#include "quiz/ResultsChart.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "store/WordHistory.h"
#include "quiz/UResults.h"
#include "platform/IniFile.h"
#include "ui/Gauge.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QScrollBar>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace testing;

namespace {

// Words w1..wn with short definitions d1..dn, in this natural order.
QList<WordRow> numberedWords(int n)
{
    QList<WordRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QString(), QString()});
    return rows;
}

void chooseCount(int n)
{
    FTest->ComboBoxQuestionCount->setCurrentText(QString::number(n));
}

QString editText(int slot) { return FTest->Edit[slot]->text(); }

bool panelShown() { return !FTest->pnlStartTest->isHidden(); }

// Opens another dictionary as the user does it, through the Open window.
void openFromOpenWindow(const QString &name)
{
    FOpenFile->show();
    FOpenFile->TreeViewFiles->setCurrentItem(FOpenFile->TreeViewFiles->findItems(name, Qt::MatchExactly).value(0));
    FOpenFile->SpeedButtonOKClick();
}

void answer(bool right)
{
    const int slot = testState().CorrectSlot;
    FTest->selectChoice(right ? slot : (slot + 1) % 5);
    FTest->SpeedButtonOK->click();
    // A mistake waits with the right choice shown until Next.
    if (!right && FTest->SpeedButtonNext->isEnabled())
        FTest->SpeedButtonNext->click();
}

QString testSetting(const QString &key)
{
    return IniFile(QStringLiteral("Database/Start.ini")).readString(QStringLiteral("Test"), key, QStringLiteral("absent"));
}

QString askedText() { return FTest->EditQuestionWord->text().mid(1); } // shown after one blank

bool hasTable(const QString &path, const QString &name)
{
    return !tableRows(path, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'").isEmpty();
}

// The record numbers of the choices but the right one ("w7" or "d7" gives 7), distinct.
QSet<int> otherChoices(const QString &prefix)
{
    QSet<int> others;
    for (int slot = 0; slot < 5; ++slot)
        if (slot != testState().CorrectSlot)
            others.insert(FTest->Edit[slot]->text().mid(prefix.size()).toInt());
    others.remove(testState().QuestionRecNos[size_t(testState().QuestionNumber)]);
    return others;
}

// True when the other choices are the askable records after the asked one, as the classic
// test offers them; `unaskable` has no short definition.
bool choicesFollow(const QString &prefix, int words, int unaskable)
{
    int next = testState().QuestionRecNos[size_t(testState().QuestionNumber)];
    QSet<int> following;
    while (following.size() < 4)
        if ((next = next % words + 1) != unaskable)
            following.insert(next);
    return otherChoices(prefix) == following;
}

void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

class TestSelfTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawsAreDistinctAndInRange_data();
    void drawsAreDistinctAndInRange();
    void drawIsUniform();
    void startWithoutCount();
    void tooFewWords_data();
    void tooFewWords();
    void largeDictionaryAsksWholeRange();
    void choicesFollowTheTable();
    void scoringAndSave();
    void answerNoStoresNothing();
    void okWithoutChoice();
    void clickingChoiceTextSelectsIt();
    void nullShortDefinition();
    void wordsWithoutShortDefinitionLeftOut_data();
    void wordsWithoutShortDefinitionLeftOut();
    void showAndCloseResetTheWindow();
    void dictionaryReplacedDuringTest();
    void dictionaryReplacedAfterClosedTest();
    void windowSizeAndPieReachable();
    void dragOnlyByBackground();
    void resultsWindow();
    void resultsChartPoints();
    void resultsChartFollowsTheTable();
    void gaugePercent_data();
    void gaugePercent();
    void gaugeMenu();
    void reverseDirection();
    void missedAgainRound();
    void typedAnswerOnItsOwn();
    void choicesAtRandomBeyondClassic_data();
    void choicesAtRandomBeyondClassic();
    void missedAgainOffNothingMore();
    void preferringDrawFavoursWanted();
    void notAskedLatelyFirst();
    void historyPriority();
    void foreignHistoryTable();

private:
    // Dictionary.mdb of words w1..wn, the window set, and a test of that many questions started.
    void startTest(int words, int questions)
    {
        f->folder.makeDictionary("Dictionary.mdb", numberedWords(words));
        f->createWindows();
        FTest->show();
        chooseCount(questions);
        FTest->ButtonStart->click();
    }
    std::unique_ptr<AppFixture> f;
};

void TestSelfTest::init()
{
    f = std::make_unique<AppFixture>();
    TestRandom::fixSeed(20261215);
}

void TestSelfTest::cleanup()
{
    TestRandom::releaseSeed();
    f.reset();
}

void TestSelfTest::drawsAreDistinctAndInRange_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::newRow("5 of 5") << 5 << 5;
    QTest::newRow("30 of 30") << 30 << 30;
    QTest::newRow("10 of 1000") << 10 << 1000;
    QTest::newRow("30 of 99999") << 30 << 99999;
}

void TestSelfTest::drawsAreDistinctAndInRange()
{
    QFETCH(int, n);
    QFETCH(int, m);
    TestState state;
    for (int round = 0; round < 50; ++round) {
        TestRandom::seedFromClock();
        drawQuestions(state, n, m);
        QSet<int> seen;
        for (int k = 1; k <= n; ++k) {
            const int r = state.QuestionRecNos[size_t(k)];
            QVERIFY(r >= 1 && r <= m);
            seen.insert(r);
        }
        QCOMPARE(seen.size(), n);
    }
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, drawQuestions(state, n, n - 1));
}

void TestSelfTest::drawIsUniform()
{
    // 5 of 10, 4000 times: each number is drawn about 2000 times.
    TestState state;
    QList<int> counts(11, 0);
    for (int round = 0; round < 4000; ++round) {
        TestRandom::seedFromClock();
        drawQuestions(state, 5, 10);
        for (int k = 1; k <= 5; ++k)
            ++counts[state.QuestionRecNos[size_t(k)]];
    }
    for (int r = 1; r <= 10; ++r)
        QVERIFY2(counts[r] > 1800 && counts[r] < 2200, qPrintable(QString::number(counts[r])));
}

void TestSelfTest::startWithoutCount()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(10));
    f->createWindows();
    FTest->show();
    FTest->ButtonStart->click();
    QVERIFY(panelShown());
    QVERIFY(!FTest->ADOTableForTest.isActive());
    QVERIFY(f->dialogs.shown.isEmpty());
    QCOMPARE(testState().QuestionNumber, 0);
}

void TestSelfTest::tooFewWords_data()
{
    QTest::addColumn<int>("words");
    QTest::newRow("empty") << 0;
    QTest::newRow("exactly N") << 5;
}

void TestSelfTest::tooFewWords()
{
    QFETCH(int, words);
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(words));
    f->createWindows();
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    QCOMPARE(f->dialogs.texts(),
             QStringList{QStringLiteral("A test of 5 questions needs at least 6 words in the dictionary; this one has %1.").arg(words)});
    QVERIFY(panelShown());
}

void TestSelfTest::largeDictionaryAsksWholeRange()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(600));
    f->createWindows();
    FTest->show();
    chooseCount(30);
    int above255 = 0;
    for (int round = 0; round < 5; ++round) {
        FTest->ButtonStart->click();
        for (int k = 1; k <= 30; ++k)
            above255 += testState().QuestionRecNos[size_t(k)] > 255;
        // The word on screen is the drawn row, beyond 255 too.
        QCOMPARE(FTest->EditQuestionWord->text(), QStringLiteral(" w%1").arg(testState().QuestionRecNos[1]));
    }
    QVERIFY(above255 > 0);
}

void TestSelfTest::choicesFollowTheTable()
{
    // Six words and a five-question test: every row but the last is asked once.
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(6));
    f->createWindows();
    FTest->show();
    chooseCount(5);
    QSet<int> slotsSeen;
    for (int round = 0; round < 12; ++round) {
        FTest->ButtonStart->click();
        QVERIFY(!panelShown());
        QSet<int> asked;
        for (int q = 1; q <= 5; ++q) {
            const TestState &s = testState();
            QCOMPARE(s.QuestionNumber, q);
            QCOMPARE(FTest->LabelQuestionNumber->text(), QStringLiteral("Question Number : %1").arg(q));
            const int r = s.QuestionRecNos[size_t(q)];
            asked.insert(r);
            QCOMPARE(FTest->EditQuestionWord->text(), QStringLiteral(" w%1").arg(r));
            slotsSeen.insert(s.CorrectSlot);
            // The right one in its slot; the four following rows, wrapping, fill the rest in order.
            int k = 0;
            for (int slot = 0; slot < 5; ++slot) {
                if (slot == s.CorrectSlot) {
                    QCOMPARE(editText(slot), QStringLiteral("d%1").arg(r));
                    continue;
                }
                ++k;
                QCOMPARE(editText(slot), QStringLiteral("d%1").arg((r - 1 + k) % 6 + 1));
            }
            QVERIFY(!FTest->SpeedButtonNext->isEnabled());
            QVERIFY(FTest->SpeedButtonOK->isEnabled());
            answer(true);
        }
        QCOMPARE(asked, (QSet<int>{1, 2, 3, 4, 5})); // the last row is never asked
        QVERIFY(panelShown());
    }
    QCOMPARE(slotsSeen, (QSet<int>{0, 1, 2, 3, 4}));
}

void TestSelfTest::scoringAndSave()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(1)); // the default, opened first
    const QString path = f->folder.makeDictionary("My Words.mdb", numberedWords(12));
    f->folder.writeFile("Database/Start.ini", "[StartUp File]\nFileName=My Words.mdb\n");
    f->createWindows();
    FTest->show();
    chooseCount(10);
    FTest->ButtonStart->click();
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True :0"));
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False :0"));
    QCOMPARE(FTest->windowTitle(), QStringLiteral("Test"));

    answer(true);
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True : 1"));
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False :0"));
    QCOMPARE(FTest->GaugeTestState->percentDone(), 100);
    QCOMPARE(FTest->Result->text(), QString()); // cleared by the next question
    answer(false);
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False : 1"));
    QCOMPARE(FTest->GaugeTestState->maxValue(), 2);
    QCOMPARE(FTest->GaugeTestState->percentDone(), 50);
    // 7 right of 10 in all.
    f->dialogs.setNextAnswer(ui::Button::Yes);
    for (bool right : {true, true, false, true, true, false, true, true})
        answer(right);
    QCOMPARE(f->dialogs.shown.size(), 1);
    QCOMPARE(f->dialogs.shown[0].text, QStringLiteral("Test bitti! Sonucu kaydetmek istiyor musunuz?"));
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::Question);
    QCOMPARE(f->dialogs.shown[0].buttons, ui::Buttons(ui::Button::Yes | ui::Button::No));
    QCOMPARE(testState().TrueCount, 7);
    QCOMPARE(FTest->Result->text(), QStringLiteral("True"));
    QCOMPARE(FTest->GaugeTestState->percentDone(), 70);
    QVERIFY(panelShown());
    QVERIFY(!FTest->SpeedButtonOK->isEnabled());
    QVERIFY(!FTest->SpeedButtonNext->isEnabled());
    QCOMPARE(FTest->windowTitle(), QStringLiteral("Results were saved successfully"));
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\", TestDate, TestName FROM Results"),
             QStringList{"10|7|" + QDate::currentDate().toString(Qt::ISODate) + "|My Words"});
}

void TestSelfTest::answerNoStoresNothing()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    FTest->show();
    chooseCount(5);
    for (const ui::Button reply : {ui::Button::No, ui::Button::Yes, ui::Button::Yes}) {
        FTest->ButtonStart->click();
        for (int q = 0; q < 5; ++q) {
            if (q == 4)
                f->dialogs.setNextAnswer(reply);
            answer(q % 2 == 0);
        }
        QCOMPARE(FTest->windowTitle(), reply == ui::Button::Yes ? QStringLiteral("Results were saved successfully")
                                                                : QStringLiteral("Test"));
    }
    // Two tests stored the same day, none for the No; the name is the default less ".mdb".
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\", TestDate, TestName FROM Results"),
             (QStringList{"5|3|" + today + "|Dictionary", "5|3|" + today + "|Dictionary"}));
    QVERIFY(!FTest->ADOTableResults.isActive());
    // A new Start after a stored result brings the caption back.
    FTest->ButtonStart->click();
    QCOMPARE(FTest->windowTitle(), QStringLiteral("Test"));
    QCOMPARE(FTest->GaugeTestState->progress(), 0);
}

void TestSelfTest::okWithoutChoice()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    FTest->show();
    // The button is enabled before any test: only the message.
    FTest->SpeedButtonOK->click();
    QCOMPARE(f->dialogs.texts(), QStringList{"You should select one of the answers."});
    chooseCount(5);
    FTest->ButtonStart->click();
    FTest->SpeedButtonOK->click();
    QCOMPARE(f->dialogs.shown.size(), 2);
    QCOMPARE(testState().QuestionNumber, 1);
    QVERIFY(FTest->SpeedButtonOK->isEnabled());
    QVERIFY(!FTest->SpeedButtonNext->isEnabled());
    answer(true); // the same question is scored once
    QCOMPARE(testState().QuestionNumber, 2);
    QCOMPARE(testState().TrueCount, 1);
}

void TestSelfTest::clickingChoiceTextSelectsIt()
{
    startTest(8, 5);
    const int right = testState().CorrectSlot;
    QTest::mouseClick(FTest->Edit[right], Qt::LeftButton);
    QCOMPARE(FTest->selectedChoice(), right);
    FTest->SpeedButtonOK->click();
    QCOMPARE(testState().TrueCount, 1);
}

void TestSelfTest::nullShortDefinition()
{
    QList<WordRow> rows = numberedWords(8);
    for (WordRow &r : rows)
        r.defForTest = QString(); // every short definition is null
    rows[3].defForTest = "d4";
    f->folder.makeDictionary("Dictionary.mdb", rows);
    f->createWindows();
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    // Said before the test starts, not in its middle.
    QCOMPARE(f->dialogs.texts(), QStringList{"A test of 5 questions needs at least 6 words with a short definition; "
                                             "this dictionary has 1 of them."});
    QVERIFY(panelShown());
    QCOMPARE(testState().QuestionNumber, 0);
}

void TestSelfTest::wordsWithoutShortDefinitionLeftOut_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::newRow("word asked") << false;
    QTest::newRow("short definition asked") << true;
}

// Harvested words without a short definition (null, empty or blanks) between the others are
// never asked nor offered, in either direction; the test runs to its end.
void TestSelfTest::wordsWithoutShortDefinitionLeftOut()
{
    QFETCH(bool, reverse);
    QList<WordRow> rows = numberedWords(6);
    rows.insert(1, {"bare1", QString(), QString(), QString()});
    rows.insert(3, {"bare2", "", QString(), QString()});
    rows.insert(5, {"bare3", " \t ", QString(), QString()});
    rows.append({"bare4", QString(), QString(), QString()});
    f->folder.makeDictionary("Dictionary.mdb", rows);
    f->createWindows();
    FTest->show();
    if (reverse) {
        FTest->ComboBoxDirection->setFocus();
        QTest::keyClick(FTest->ComboBoxDirection, Qt::Key_Down);
    }
    QCOMPARE(FTest->reverseDirection(), reverse);
    chooseCount(5);
    FTest->ButtonStart->click();
    for (int q = 1; q <= 5; ++q) {
        QCOMPARE(testState().QuestionNumber, q);
        QVERIFY2(!askedText().trimmed().isEmpty() && !askedText().startsWith("bare"), qPrintable(askedText()));
        for (int slot = 0; slot < 5; ++slot)
            QVERIFY2(!editText(slot).trimmed().isEmpty() && !editText(slot).startsWith("bare"), qPrintable(editText(slot)));
        answer(true);
    }
    QCOMPARE(testState().TrueCount, 5);
    QVERIFY(f->dialogs.texts().filter("Problem var").isEmpty());
}

void TestSelfTest::showAndCloseResetTheWindow()
{
    startTest(8, 5);
    answer(true);
    FTest->close();
    QVERIFY(!FTest->ADOTableForTest.isActive());
    FTest->show();
    QVERIFY(panelShown());
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True :"));
    QCOMPARE(FTest->EditQuestionWord->text(), QString());
    QCOMPARE(FTest->selectedChoice(), -1);
    QCOMPARE(FTest->ComboBoxQuestionCount->currentText(), QStringLiteral("5")); // kept
    FTest->ButtonStart->click();
    QCOMPARE(testState().QuestionNumber, 1);
    answer(false);
    QCOMPARE(testState().TrueCount, 0); // the abandoned test left no trace
    QCOMPARE(testState().FalseCount, 1);
}

void TestSelfTest::dictionaryReplacedDuringTest()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->folder.makeDictionary("Other.mdb", numberedWords(3));
    f->createWindows();
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    openFromOpenWindow("Other.mdb");
    QCOMPARE(f->dialogs.texts(), QStringList{"Another dictionary was opened, so the running test has ended."});
    QVERIFY(panelShown());
    QVERIFY(!FTest->ADOTableForTest.isActive());
    FTest->SpeedButtonOK->click(); // nothing selected: only the usual message, no error
    QCOMPARE(f->dialogs.shown.size(), 2);
}

// The user closed the test window in the middle of a test: no test is running any more,
// so another dictionary ends nothing and says nothing; the window starts afresh.
void TestSelfTest::dictionaryReplacedAfterClosedTest()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->folder.makeDictionary("Other.mdb", numberedWords(8));
    f->createWindows();
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    QVERIFY(FTest->testRunning());
    FTest->close();
    QVERIFY(!FTest->testRunning());
    openFromOpenWindow("Other.mdb");
    QVERIFY(f->dialogs.shown.isEmpty());
    FTest->show();
    QVERIFY(panelShown());
    chooseCount(5);
    FTest->ButtonStart->click();
    QVERIFY(FTest->testRunning());
    QVERIFY(f->dialogs.shown.isEmpty());
}

// The client area is the laid-out one, and the pie moved below the area can be scrolled to.
void TestSelfTest::windowSizeAndPieReachable()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    FTest->show();
    QVERIFY(QTest::qWaitForWindowExposed(FTest));
    QCOMPARE(FTest->size(), QSize(597, 392));
    FTest->PieStyle1->trigger();
    QApplication::processEvents();
    ui::Gauge *g = FTest->GaugeTestState;
    QScrollBar *bar = FTest->ScrollBox1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QCOMPARE(g->visibleRegion().boundingRect(), QRect(QPoint(0, 0), g->size())); // the whole pie on view
    // Back to the bar, which fits: nothing needs scrolling any more.
    FTest->BarStyle1->trigger();
    QTRY_COMPARE(bar->maximum(), 0);
}

// Only a drag that starts on the bare background moves the window; one that starts on a
// label, the gauge or a field does not.
void TestSelfTest::dragOnlyByBackground()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    FTest->show();
    QVERIFY(QTest::qWaitForWindowExposed(FTest));
    chooseCount(5);
    FTest->ButtonStart->click();
    QApplication::processEvents();
    const QList<QWidget *> controls = {FTest->LabelTrue, FTest->LabelQuestionNumber, FTest->GaugeTestState, FTest->EditQuestionWord};
    for (QWidget *w : controls) {
        const QPoint at = w->rect().center();
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseMove(w, at + QPoint(12, 8));
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(12, 8));
        QVERIFY2(FTest->mouseMovesStarted() == 0, qPrintable(w->objectName()));
    }
    QWidget *area = FTest->ScrollBox1->widget();
    QPoint bare(575, 375);
    QVERIFY(!area->childAt(bare));
    QTest::mousePress(area, Qt::LeftButton, {}, bare);
    QTest::mouseMove(area, bare + QPoint(5, 5));
    QTest::mouseRelease(area, Qt::LeftButton, {}, bare + QPoint(5, 5));
    QCOMPARE(FTest->mouseMovesStarted(), 1);
    // Moving without the button moves nothing.
    QTest::mouseMove(area, bare);
    QCOMPARE(FTest->mouseMovesStarted(), 1);
}

void TestSelfTest::resultsWindow()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    FResults->show();
    QVERIFY(FTest->ADOTableResults.isActive());
    QCOMPARE(FResults->DBGrid1->model()->columnCount(), 4);
    QCOMPARE(FResults->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("True"));
    QCOMPARE(FResults->DBGrid1->model()->rowCount(), 0);
    // A save while the window is open shows the new row there.
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    for (int q = 0; q < 5; ++q) {
        if (q == 4)
            f->dialogs.setNextAnswer(ui::Button::Yes);
        answer(true);
    }
    QVERIFY(FTest->ADOTableResults.isActive());
    QCOMPARE(FResults->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(FResults->DBGrid1->model()->index(0, 0).data().toInt(), 5);
    // The grid edits the stored results.
    QVERIFY(FResults->DBGrid1->model()->setData(FResults->DBGrid1->model()->index(0, 3), "Renamed"));
    FTest->ADOTableResults.post();
    QCOMPARE(tableRows(path, "SELECT TestName FROM Results"), QStringList{"Renamed"});
    FResults->close();
    QVERIFY(!FTest->ADOTableResults.isActive());
}

// Two tests on one day are two points, a row without questions is skipped, the average is
// of the last five; the widget places the points by their scores and names them on hover.
void TestSelfTest::resultsChartPoints()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    runSql(path, "INSERT INTO Results VALUES (10, 7, '2026-12-01', 'a'), (10, 9, '2026-12-01', 'a'), "
                 "(0, 0, '2026-12-02', 'empty'), (NULL, 3, '2026-12-02', 'no count'), (20, 5, '2026-12-03', 'a'), "
                 "(5, 5, '2026-12-04', 'a'), (5, 0, '2026-12-05', 'a'), (10, 10, '2026-12-06', 'a')");
    f->createWindows();
    FResults->show();
    const QList<ResultPoint> points = FResults->Chart->points();
    QCOMPARE(points.size(), 6);
    const QStringList labels = {"01.12.2026", "01.12.2026", "03.12.2026", "04.12.2026", "05.12.2026", "06.12.2026"};
    const QList<double> percents = {70, 90, 25, 100, 0, 100};
    const QList<int> rows = {0, 1, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(points[i].label, labels[i]);
        QCOMPARE(points[i].percent, percents[i]);
        QCOMPARE(points[i].row, rows[i]);
    }
    QCOMPARE(points[0].average, 70.0);
    QCOMPARE(points[2].average, (70 + 90 + 25) / 3.0);
    QCOMPARE(points[5].average, (90 + 25 + 100 + 0 + 100) / 5.0); // the first test has left the window
    QVERIFY(QTest::qWaitForWindowExposed(FResults));
    ResultsChart *chart = FResults->Chart;
    QCOMPARE(chart->objectName(), QStringLiteral("ResultsChart"));
    QVERIFY(chart->position(3).y() < chart->position(0).y()); // 100 % above 70 %
    QCOMPARE(chart->position(3).y(), chart->position(5).y());
    QVERIFY(chart->position(4).y() > chart->position(2).y());  // 0 % below 25 %
    QCOMPARE(chart->pointAt(chart->position(2).toPoint()), 2);
    QCOMPARE(chart->pointAt(QPoint(1, 1)), -1);
    QCOMPARE(chart->toolTipFor(2), QStringLiteral("03.12.2026: 25 % (5 of 20); average of the last five 62 %"));
    if (!qEnvironmentVariableIsEmpty("LEXMIRA_SAVE_CHART"))
        chart->grab().save(qEnvironmentVariable("LEXMIRA_SAVE_CHART"));
}

// The chart redraws after a save, an edit in the grid and another dictionary; empty, it says so.
void TestSelfTest::resultsChartFollowsTheTable()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->folder.makeDictionary("Other.mdb", numberedWords(8));
    runSql(f->folder.file("Other.mdb"), "INSERT INTO Results VALUES (10, 4, '2026-11-30', 'Other')");
    f->createWindows();
    FResults->show();
    QVERIFY(FResults->Chart->points().isEmpty());
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    for (int q = 0; q < 5; ++q) {
        if (q == 4)
            f->dialogs.setNextAnswer(ui::Button::Yes);
        answer(q != 0);
    }
    QCOMPARE(FResults->Chart->points().size(), 1);
    QCOMPARE(FResults->Chart->points().first().percent, 80.0);
    QCOMPARE(FResults->Chart->points().first().label, QDate::currentDate().toString("dd.MM.yyyy"));
    // An edit in the grid, stored.
    QVERIFY(FResults->DBGrid1->model()->setData(FResults->DBGrid1->model()->index(0, 1), 2));
    FTest->ADOTableResults.post();
    QCOMPARE(FResults->Chart->points().first().percent, 40.0);
    // Another dictionary: its own results.
    openFromOpenWindow("Other.mdb");
    QCOMPARE(FResults->Chart->points().size(), 1);
    QCOMPARE(FResults->Chart->points().first().label, QStringLiteral("30.11.2026"));
    QCOMPARE(FResults->Chart->points().first().percent, 40.0);
    QCOMPARE(tableRows(path, "SELECT \"True\" FROM Results"), QStringList{"2"});
}

void TestSelfTest::gaugePercent_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("7 questions, 3 right") << 7 << 3 << 42;
    QTest::newRow("all right") << 1 << 1 << 100;
    QTest::newRow("none right") << 1 << 0 << 0;
    QTest::newRow("2 of 3") << 3 << 2 << 66;
    QTest::newRow("maximum 0") << 0 << 0 << 0;
    QTest::newRow("clamped to the maximum") << 4 << 9 << 100;
}

void TestSelfTest::gaugePercent()
{
    QFETCH(int, max);
    QFETCH(int, progress);
    QFETCH(int, percent);
    ui::Gauge g;
    g.setMaxValue(max);
    g.setProgress(progress);
    QCOMPARE(g.percentDone(), percent);
    QVERIFY(g.progress() <= g.maxValue());
    // Lowering the maximum below the position lowers the position.
    g.setMaxValue(100);
    g.setProgress(80);
    g.setMaxValue(50);
    QCOMPARE(g.progress(), 50);
    QImage image(120, 60, QImage::Format_ARGB32);
    g.resize(120, 60);
    g.render(&image); // both kinds draw without trouble
    g.setKind(ui::Gauge::Kind::Pie);
    g.render(&image);
    // Colours not set follow the style: in a dark one the empty pie is the dark field colour.
    QPalette dark = g.palette();
    dark.setColor(QPalette::Base, QColor(0x1f, 0x22, 0x26));
    g.setPalette(dark);
    g.setProgress(0);
    g.setShowText(false);
    image.fill(Qt::transparent);
    g.render(&image);
    QCOMPARE(image.pixelColor(60, 30), QColor(0x1f, 0x22, 0x26));
}

void TestSelfTest::gaugeMenu()
{
    f->folder.makeDictionary("Dictionary.mdb", numberedWords(8));
    f->createWindows();
    ui::Gauge *g = FTest->GaugeTestState;
    QCOMPARE(g->kind(), ui::Gauge::Kind::Pie);
    QCOMPARE(g->borderStyle(), ui::Gauge::Border::None);
    QCOMPARE(g->geometry(), QRect(496, 4, 79, 79));
    QCOMPARE(g->toolTip(), QStringLiteral("Right click to see options"));
    QCOMPARE(FTest->GaugePopupMenu->actions().size(), 3);
    FTest->BarStyle1->trigger();
    QCOMPARE(g->kind(), ui::Gauge::Kind::HorizontalBar);
    QCOMPARE(g->borderStyle(), ui::Gauge::Border::Single);
    QCOMPARE(g->geometry(), QRect(260, 300, 300, 30));
    FTest->PieStyle1->trigger();
    QCOMPARE(g->kind(), ui::Gauge::Kind::Pie);
    QCOMPARE(g->borderStyle(), ui::Gauge::Border::None);
    QCOMPARE(g->geometry(), QRect(450, 315, 100, 100));
    QVERIFY(g->showText());
    FTest->ShowText1->trigger();
    QVERIFY(!FTest->ShowText1->isChecked());
    QVERIFY(!g->showText());
    FTest->ShowText1->trigger();
    QVERIFY(g->showText());
    // Dragging by the background needs the left button.
    QVERIFY(!FTest->FormMouseMove(Qt::NoButton));
    QVERIFY(FTest->FormMouseMove(Qt::LeftButton));
}

QTEST_MAIN(TestSelfTest)
#include "tst_selftest.moc"

// The short definition is asked and words are offered, drawn by the same rule: the asked
// row's word in the right slot, the rows after it in the others.
void TestSelfTest::reverseDirection()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(12));
    f->createWindows();
    FTest->show();
    QCOMPARE(FTest->ComboBoxDirection->currentIndex(), 0); // the classic test by default
    QCOMPARE(testSetting("Direction"), QStringLiteral("absent"));
    FTest->ComboBoxDirection->setFocus();
    QTest::keyClick(FTest->ComboBoxDirection, Qt::Key_Down);
    QVERIFY(FTest->reverseDirection());
    QCOMPARE(testSetting("Direction"), QStringLiteral("1"));

    chooseCount(5);
    FTest->ButtonStart->click();
    int right = 0;
    for (int q = 1; q <= 5; ++q) {
        const int asked = testState().QuestionRecNos[size_t(q)];
        QCOMPARE(askedText(), QStringLiteral("d%1").arg(asked));
        const int correct = testState().CorrectSlot;
        QCOMPARE(editText(correct), QStringLiteral("w%1").arg(asked));
        QCOMPARE(otherChoices(QStringLiteral("w")).size(), 4); // distinct words, the asked one not among them
        if (q == 5)
            f->dialogs.setNextAnswer(ui::Button::Yes);
        const bool answerRight = q % 2 == 1;
        answer(answerRight);
        right += answerRight ? 1 : 0;
    }
    QCOMPARE(testState().TrueCount, right);
    QCOMPARE(FTest->GaugeTestState->percentDone(), 60);
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\" FROM Results"), QStringList{"5|3"});

    // Kept for the next showing.
    FTest->close();
    FTest->show();
    QVERIFY(FTest->reverseDirection());
}

void TestSelfTest::typedAnswerOnItsOwn()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(12));
    f->createWindows();
    FTest->show();
    QCOMPARE(testSetting("TypedAnswer"), QStringLiteral("absent"));
    tick(FTest->CheckTypedAnswer);
    QCOMPARE(testSetting("TypedAnswer"), QStringLiteral("1"));
    chooseCount(5);
    FTest->ButtonStart->click();
    for (int q = 1; q <= 5; ++q) {
        const int asked = testState().QuestionRecNos[size_t(q)];
        QCOMPARE(askedText(), QStringLiteral("d%1").arg(asked));
        QVERIFY(FTest->EditTypedAnswer->text().isEmpty());
        QTest::keyClicks(FTest->EditTypedAnswer, q == 2 ? QStringLiteral("W99") : QStringLiteral("W%1").arg(asked));
        QTest::keyClick(FTest->EditTypedAnswer, Qt::Key_Return);
        QCOMPARE(FTest->LabelTypedRight->accessibleName(),
                 (q == 2 ? QStringLiteral("The word is “w%1”.") : QStringLiteral("Right: “w%1”.")).arg(asked));
        // Typing goes nowhere once answered; Next goes on (and ends the test after the last).
        QTest::keyClicks(FTest->EditTypedAnswer, QStringLiteral("x"));
        QVERIFY(!FTest->EditTypedAnswer->text().endsWith('x'));
        QVERIFY(FTest->SpeedButtonNext->isEnabled());
        if (q == 5)
            f->dialogs.setNextAnswer(ui::Button::Yes);
        FTest->SpeedButtonNext->click();
    }
    QVERIFY(panelShown());
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\" FROM Results"), QStringList{"5|4"});
    // Without the schedule nothing but the result is written.
    QVERIFY(!hasTable(path, "WordMemory"));
    QVERIFY(!hasTable(path, "ReviewLog"));
    // Off again, the classic test is back: choices, a word asked.
    tick(FTest->CheckTypedAnswer);
    FTest->ButtonStart->click();
    QVERIFY(FTest->RadioGroup1->isVisible());
    QVERIFY(!FTest->PanelTyped->isVisible());
    QCOMPARE(askedText(), QStringLiteral("w%1").arg(testState().QuestionRecNos[1]));
}

void TestSelfTest::choicesAtRandomBeyondClassic_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("again"); // the round of missed words, asked again
    QTest::newRow("classic") << QByteArray() << false;
    QTest::newRow("reverse") << QByteArray("Direction=1") << false;
    QTest::newRow("not asked lately") << QByteArray("NotAskedLatelyFirst=1") << false;
    QTest::newRow("due words") << QByteArray("DueWords=1") << false;
    QTest::newRow("missed again") << QByteArray("MissedAgain=1") << true;
}

void TestSelfTest::choicesAtRandomBeyondClassic()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, again);
    constexpr int kWords = 60;
    QList<WordRow> rows = numberedWords(kWords);
    rows[6].defForTest.clear(); // w7 has nothing to offer
    f->folder.makeDictionary("Dictionary.mdb", rows);
    f->folder.writeFile("Database/Start.ini", "[Test]\r\n" + settings + "\r\n");
    f->createWindows();
    FTest->show();
    chooseCount(10);
    FTest->ButtonStart->click();
    if (again) {
        f->dialogs.setNextAnswer(ui::Button::No);
        f->dialogs.setNextAnswer(ui::Button::Yes);
        for (int q = 1; q <= 10; ++q)
            answer(false);
        QCOMPARE(testState().QuestionNumber, 1);
    }
    const bool classic = settings.isEmpty();
    const QString prefix = settings.startsWith("Direction") ? QStringLiteral("w") : QStringLiteral("d");
    int following = 0;
    for (int q = 1; q <= 10; ++q) {
        const QSet<int> others = otherChoices(prefix);
        QCOMPARE(others.size(), 4);
        QVERIFY(!others.contains(7) && !others.contains(0));
        following += choicesFollow(prefix, kWords, 7) ? 1 : 0;
        answer(true);
    }
    // Ten questions whose four others all happen to follow the asked word: one chance in millions.
    QCOMPARE(following, classic ? 10 : 0);
}

void TestSelfTest::missedAgainRound()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(15));
    f->createWindows();
    FTest->show();
    QVERIFY(!FTest->CheckMissedAgain->isChecked());
    tick(FTest->CheckMissedAgain);
    QCOMPARE(testSetting("MissedAgain"), QStringLiteral("1"));
    chooseCount(10);
    FTest->ButtonStart->click();
    QStringList missed;
    for (int q = 1; q <= 10; ++q) {
        const bool right = q != 2 && q != 5 && q != 9;
        if (!right)
            missed << askedText();
        answer(right);
    }
    // The end box as always, then the offer; Yes asks exactly the missed words, in order.
    QCOMPARE(f->dialogs.texts(), (QStringList{"Test bitti! Sonucu kaydetmek istiyor musunuz?",
                                              "You missed 3 words. Ask them again now?"}));
    QCOMPARE(f->dialogs.shown[1].buttons, ui::Buttons(ui::Button::Yes | ui::Button::No));
    QVERIFY(tableRows(path, "SELECT * FROM Results").isEmpty()); // the first box was answered No
    // The offer was answered No by default: ask again and say Yes this time.
    f->dialogs.shown.clear();
    FTest->ButtonStart->click();
    missed.clear();
    for (int q = 1; q <= 10; ++q) {
        const bool right = q != 1 && q != 10;
        if (!right)
            missed << askedText();
        if (q == 10) {
            f->dialogs.setNextAnswer(ui::Button::No);
            f->dialogs.setNextAnswer(ui::Button::Yes);
        }
        answer(right);
    }
    QVERIFY(FTest->testRunning());
    QCOMPARE(FTest->LabelQuestionNumber->text(), QStringLiteral("Question Number : 1"));
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True :0"));
    QStringList asked;
    for (int q = 1; q <= 2; ++q) {
        asked << askedText();
        if (q == 2)
            f->dialogs.setNextAnswer(ui::Button::Yes); // this round's result is stored only when asked for
        answer(q == 1);
    }
    QCOMPARE(asked, missed);
    QCOMPARE(f->dialogs.texts().mid(2), (QStringList{"Test bitti! Sonucu kaydetmek istiyor musunuz?",
                                                     "You missed 1 word. Ask it again now?"}));
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\" FROM Results"), QStringList{"2|1"});
    QVERIFY(!FTest->testRunning());
    QVERIFY(!hasTable(path, "WordStats")); // no history without its option
}

void TestSelfTest::missedAgainOffNothingMore()
{
    startTest(8, 5);
    for (int q = 1; q <= 5; ++q)
        answer(false);
    QCOMPARE(f->dialogs.texts(), QStringList{"Test bitti! Sonucu kaydetmek istiyor musunuz?"});
    QVERIFY(!FTest->testRunning());
}

void TestSelfTest::preferringDrawFavoursWanted()
{
    // One number in ten is wanted: with 32 drawn for each question about 94 % of the questions
    // are wanted ones (20 tests of 30 questions: about 567 of 600, where a uniform draw gives 60).
    TestState state;
    int wanted = 0;
    for (int round = 0; round < 20; ++round) {
        TestRandom::seedFromClock();
        drawQuestionsPreferring(state, 30, 1000, [](int r) { return r <= 100 ? 1.0 : 0.0; });
        QSet<int> seen;
        for (int k = 1; k <= 30; ++k) {
            const int r = state.QuestionRecNos[size_t(k)];
            QVERIFY(r >= 1 && r <= 1000);
            seen.insert(r);
            wanted += r <= 100 ? 1 : 0;
        }
        QCOMPARE(seen.size(), 30);
    }
    QVERIFY2(wanted >= 540, qPrintable(QString::number(wanted)));
    // Every number can still come: all of a small range is drawn, none twice.
    drawQuestionsPreferring(state, 5, 5, [](int r) { return double(r); });
    QCOMPARE((QSet<int>{state.QuestionRecNos[1], state.QuestionRecNos[2], state.QuestionRecNos[3],
                        state.QuestionRecNos[4], state.QuestionRecNos[5]}),
             (QSet<int>{1, 2, 3, 4, 5}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, drawQuestionsPreferring(state, 6, 5, [](int) { return 0.0; }));
}

// Words asked today (their history written in another letter case) give way to words never
// asked; the history grows with each answer, and Words and Results stay as they were.
void TestSelfTest::notAskedLatelyFirst()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(60));
    const QString today = QDateTime::currentDateTime().toString(Qt::ISODate);
    runSql(path, "CREATE TABLE WordStats (Word TEXT, Asked INTEGER, Wrong INTEGER, LastAsked TEXT)");
    for (int i = 1; i <= 40; ++i)
        runSql(path, QStringLiteral("INSERT INTO WordStats VALUES ('W%1', 2, 0, '%2')").arg(i).arg(today));
    f->folder.writeFile("Database/Start.ini", "[Test]\r\nNotAskedLatelyFirst=1\r\n");
    const QStringList wordsBefore = tableRows(path, "SELECT rowid, * FROM Words");
    f->createWindows();
    FTest->show();
    QVERIFY(FTest->CheckNotAskedLately->isChecked());
    chooseCount(10);
    FTest->ButtonStart->click();
    QStringList asked;
    int neverAsked = 0;
    for (int q = 1; q <= 10; ++q) {
        asked << askedText();
        neverAsked += asked.last().mid(1).toInt() > 40 ? 1 : 0;
        answer(q != 3);
    }
    QVERIFY2(neverAsked >= 9, qPrintable(asked.join(' ')));
    QCOMPARE(tableRows(path, "SELECT rowid, * FROM Words"), wordsBefore);
    QVERIFY(tableRows(path, "SELECT * FROM Results").isEmpty()); // the end box was answered No
    // One history row per word, matched as the dictionary matches words.
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordStats").value(0).toInt(), 40 + neverAsked);
    for (int q = 0; q < 10; ++q) {
        const int n = asked[q].mid(1).toInt();
        const QString expected = QStringLiteral("%1|%2").arg(n > 40 ? 1 : 3).arg(q == 2 ? 1 : 0);
        QCOMPARE(tableRows(path, QStringLiteral("SELECT Asked, Wrong FROM WordStats WHERE lower(Word) = 'w%1'").arg(n)),
                 QStringList{expected});
    }
}

void TestSelfTest::historyPriority()
{
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    const WordStat never;
    const WordStat yesterday{3, 0, now.addDays(-1)};
    const WordStat lastWeek{3, 0, now.addDays(-7)};
    const WordStat missedYesterday{3, 2, now.addDays(-1)};
    QVERIFY(WordHistory::priority(never, now) > WordHistory::priority(lastWeek, now));
    QVERIFY(WordHistory::priority(lastWeek, now) > WordHistory::priority(yesterday, now));
    QVERIFY(WordHistory::priority(missedYesterday, now) > WordHistory::priority(yesterday, now));
}

void TestSelfTest::foreignHistoryTable()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", numberedWords(10));
    runSql(path, "CREATE TABLE WordStats (Other TEXT); INSERT INTO WordStats VALUES ('x')");
    f->folder.writeFile("Database/Start.ini", "[Test]\r\nNotAskedLatelyFirst=1\r\n");
    f->createWindows();
    FTest->show();
    chooseCount(5);
    FTest->ButtonStart->click();
    QVERIFY(FTest->testRunning());
    QCOMPARE(f->dialogs.shown.size(), 1);
    QVERIFY2(f->dialogs.shown[0].text.startsWith("The history of asked words in this dictionary cannot be read"),
             qPrintable(f->dialogs.shown[0].text));
    for (int q = 1; q <= 5; ++q)
        answer(true);
    QCOMPARE(tableRows(path, "SELECT * FROM WordStats"), QStringList{"x"});
}
