// SPDX-License-Identifier: GPL-3.0-or-later
// A test of the words due: what it asks, what it writes, and where the schedule shows.
#include "platform/IniFile.h"
#include "memory/Fit.h"
#include "quiz/DueForecast.h"
#include "quiz/Review.h"
#include "settings/UOptions.h"
#include "store/WordMemory.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "quiz/UResults.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "support/AppFixture.h"
#include "ui/Language.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <numeric>

using namespace testing;

namespace {

const QDate kToday(2026, 12, 10);

QList<WordRow> numberedWords(int n)
{
    QList<WordRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QString(), QString()});
    return rows;
}

QString day(int offset)
{
    return kToday.addDays(offset).toString(Qt::ISODate);
}

// A memory row: the word, its stability, and when it was last reviewed and falls due, in days from today.
struct Remembered {
    const char *word;
    double stability;
    int last, due;
};

void writeMemory(const QString &path, const QList<Remembered> &rows)
{
    runSql(path, "CREATE TABLE WordMemory (Word TEXT, Stability REAL, Difficulty REAL, Due TEXT, LastReview TEXT, "
                 "Reps INTEGER, Lapses INTEGER)");
    for (const Remembered &r : rows)
        runSql(path, QStringLiteral("INSERT INTO WordMemory VALUES ('%1', %2, 5.0, '%3', '%4', 3, 0)")
                         .arg(QLatin1String(r.word))
                         .arg(r.stability)
                         .arg(day(r.due), day(r.last)));
}

QString askedText() { return FTest->EditQuestionWord->text().mid(1); }

void answer(bool right)
{
    const int slot = testState().CorrectSlot;
    FTest->selectChoice(right ? slot : (slot + 1) % 5);
    FTest->SpeedButtonOK->click();
    if (!right && FTest->SpeedButtonNext->isEnabled())
        FTest->SpeedButtonNext->click();
}

// Keys go where the user's keys go: to the widget with focus, and up from it.
void press(Qt::Key key)
{
    QWidget *w = FTest->focusWidget();
    QTest::keyClick(w && w->isVisible() ? w : static_cast<QWidget *>(FTest), key);
}

void startDueTest(int questions)
{
    FTest->show();
    if (!FTest->CheckDueWords->isChecked())
        QTest::mouseClick(FTest->CheckDueWords, Qt::LeftButton, {}, QPoint(8, FTest->CheckDueWords->height() / 2));
    FTest->ComboBoxQuestionCount->setCurrentText(QString::number(questions));
    QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
}

} // namespace

class TestReview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dueWordsFirstLeastRecalledFirst();
    void newWordLimitPerDay();
    void classicUseMakesNoMemory();
    void scheduleLeavesWordsAndResultsAlone();
    void undoTakesBackAnswersWithTheResult();
    void answersWithoutResultAreOneStep();
    void rightChoiceShownAfterMistake_data();
    void rightChoiceShownAfterMistake();
    void numberKeysAndEnter_data();
    void numberKeysAndEnter();
    void duePanelAndForecast();
    void noPanelWithoutMemory();
    void toolbarCaptionsWhole_data();
    void toolbarCaptionsWhole();
    void hostileMemoryValues();
    void reviewActionOpensDueTest();
    void deletedWordKeepsItsMemory();
    void typedAnswersGradedAndLogged();
    void fitScheduleFromOptions_data();
    void fitScheduleFromOptions();
    void foreignMemoryTable_data();
    void foreignMemoryTable();

private:
    QString dictionary(int words)
    {
        return f->folder.makeDictionary("Dictionary.mdb", numberedWords(words));
    }
    // Answers every question of the running test (right unless `wrong` says so) and the end
    // box with `store`; the words asked, in order.
    QStringList finishTest(int questions, ui::Button store, const QSet<int> &wrong = {})
    {
        QStringList asked;
        for (int q = 1; q <= questions; ++q) {
            asked << askedText();
            if (q == questions)
                f->dialogs.setNextAnswer(store);
            answer(!wrong.contains(q));
        }
        return asked;
    }
    std::unique_ptr<AppFixture> f;
};

void TestReview::init()
{
    f = std::make_unique<AppFixture>();
    TestRandom::fixSeed(20261210);
    TestClock::setToday(kToday);
}

void TestReview::cleanup()
{
    TestClock::setToday(QDate());
    TestRandom::releaseSeed();
    f.reset();
}

void TestReview::dueWordsFirstLeastRecalledFirst()
{
    const QString path = dictionary(20);
    // Elapsed days over stability: w3 10, w5 1.2, w7 1.1; w9 is not due, "gone" is no word of the list.
    writeMemory(path, {{"w7", 20, -22, -2}, {"W3", 1, -10, -9}, {"w9", 50, -1, 40}, {"w5", 5, -6, -1}, {"gone", 1, -30, -29}});
    f->folder.writeFile("Database/Start.ini", "[Schedule]\r\nNewWordsPerDay=2\r\n");
    f->createWindows();
    startDueTest(5);
    QVERIFY(FTest->testRunning());
    const QStringList asked = finishTest(5, ui::Button::No);
    QCOMPARE(asked.mid(0, 3), (QStringList{"w3", "w5", "w7"}));
    for (const QString &w : asked.mid(3))
        QVERIFY2(!QStringList({"w3", "w5", "w7", "w9"}).contains(w), qPrintable(asked.join(' ')));
    // Each answer moved its word's memory on: the due ones once more, the new ones begun.
    QCOMPARE(tableRows(path, "SELECT Reps, LastReview FROM WordMemory WHERE Word = 'W3'"), QStringList{"4|" + day(0)});
    QVERIFY(tableRows(path, "SELECT Due FROM WordMemory WHERE Word = 'W3'").value(0) > day(0));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("7"));
    QCOMPARE(tableRows(path, "SELECT Reps, Lapses FROM WordMemory WHERE Word = '" + asked[3] + "'"), QStringList{"1|0"});
}

void TestReview::newWordLimitPerDay()
{
    const QString path = dictionary(40);
    // Ten known words, none due for weeks.
    QList<Remembered> known;
    static const char *names[] = {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10"};
    for (const char *n : names)
        known.append({n, 60, -2, 50});
    writeMemory(path, known);
    f->folder.writeFile("Database/Start.ini", "[Schedule]\r\nNewWordsPerDay=3\r\n");
    f->createWindows();
    QSet<QString> remembered;
    for (const Remembered &r : known)
        remembered.insert(QLatin1String(r.word));
    // The limit, then nothing new the same day, then the limit again the next day.
    for (const auto &[today, expectedNew] : {std::pair{kToday, 3}, std::pair{kToday, 0}, std::pair{kToday.addDays(1), 3}}) {
        TestClock::setToday(today);
        startDueTest(5);
        QVERIFY2(FTest->testRunning(), qPrintable(f->dialogs.texts().join('\n')));
        const QStringList asked = finishTest(5, ui::Button::No);
        int newOnes = 0;
        for (const QString &w : asked)
            newOnes += remembered.contains(w) ? 0 : 1;
        QVERIFY2(newOnes == expectedNew, qPrintable(asked.join(' ')));
        for (const QString &w : asked)
            remembered.insert(w);
    }
    QCOMPARE(IniFile(QStringLiteral("Database/Start.ini")).readString("Schedule", "New Dictionary.mdb", QString()),
             kToday.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 3"));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("16"));
}

void TestReview::classicUseMakesNoMemory()
{
    const QString path = dictionary(12);
    f->createWindows();
    FTest->show();
    QVERIFY(!FTest->CheckDueWords->isChecked());
    FTest->ComboBoxQuestionCount->setCurrentText("5");
    QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
    finishTest(5, ui::Button::Yes, {2});
    QVERIFY(tableRows(path, "SELECT name FROM sqlite_master WHERE name = 'WordMemory'").isEmpty());
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Results").value(0), QStringLiteral("1"));
    // Nothing of the schedule in the settings either.
    QVERIFY(!f->folder.readFile("Database/Start.ini").contains("Schedule"));
    QVERIFY(!f->folder.readFile("Database/Start.ini").contains("DueWords"));
    QVERIFY(FMain->PanelDue->isHidden());
}

void TestReview::scheduleLeavesWordsAndResultsAlone()
{
    // The same answers stored by a classic test and by a test of the words due: Words as it
    // was and the same Results row.
    QStringList results;
    QStringList words;
    for (const bool due : {false, true}) {
        f.reset(); // one program folder at a time
        f = std::make_unique<AppFixture>();
        const QString path = dictionary(12);
        const QString wordsBefore = tableRows(path, "SELECT rowid, * FROM Words").join('\n');
        f->createWindows();
        FTest->show();
        if (due) {
            startDueTest(5);
        } else {
            FTest->ComboBoxQuestionCount->setCurrentText("5");
            QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
        }
        finishTest(5, ui::Button::Yes, {1, 4});
        f->destroyWindows();
        QCOMPARE(tableRows(path, "SELECT rowid, * FROM Words").join('\n'), wordsBefore);
        results << tableRows(path, "SELECT rowid, * FROM Results").join('\n');
        QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'WordMemory'").value(0),
                 due ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QCOMPARE(results[1], results[0]);
    QVERIFY(results[0].contains("|5|3|"));
}

void TestReview::undoTakesBackAnswersWithTheResult()
{
    const QString path = dictionary(12);
    writeMemory(path, {{"w4", 3, -5, -2}});
    const QStringList memoryBefore = tableRows(path, "SELECT * FROM WordMemory");
    f->createWindows();
    startDueTest(5);
    const QStringList asked = finishTest(5, ui::Button::Yes, {3});
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("5"));
    // One log row an answer, in the order asked, the third one wrong.
    QStringList logged;
    for (qsizetype i = 0; i < asked.size(); ++i)
        logged << QStringLiteral("%1|%2|choice|%3").arg(asked[i]).arg(i == 2 ? 1 : 3).arg(kToday.toString(Qt::ISODate));
    QCOMPARE(tableRows(path, "SELECT Word, Grade, Kind, Day FROM ReviewLog ORDER BY Time, rowid"), logged);
    QCOMPARE(FMain->ActionUndo->text(), QStringLiteral("Undo store a test result"));
    FMain->ActionUndo->trigger();
    QVERIFY(tableRows(path, "SELECT * FROM Results").isEmpty());
    QCOMPARE(tableRows(path, "SELECT * FROM WordMemory"), memoryBefore);
    QVERIFY(tableRows(path, "SELECT * FROM ReviewLog").isEmpty());
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 1"));
    FMain->ActionRedo->trigger();
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("5"));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Results").value(0), QStringLiteral("1"));
}

void TestReview::answersWithoutResultAreOneStep()
{
    const QString path = dictionary(12);
    f->createWindows();
    startDueTest(5);
    answer(true);
    answer(false);
    // Closed halfway: the two answers are kept, as one step that undoes both.
    FTest->close();
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("2"));
    QCOMPARE(FMain->ActionUndo->text(), QStringLiteral("Undo record a review's answers"));
    FMain->ActionUndo->trigger();
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("0"));
}

void TestReview::rightChoiceShownAfterMistake_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("due");
    QTest::newRow("word to definition") << 0 << false;
    QTest::newRow("definition to word") << 1 << false;
    QTest::newRow("words due") << 0 << true;
}

void TestReview::rightChoiceShownAfterMistake()
{
    QFETCH(int, direction);
    QFETCH(bool, due);
    const QString path = dictionary(12);
    f->createWindows();
    FTest->show();
    FTest->ComboBoxDirection->setCurrentIndex(direction);
    if (due) {
        startDueTest(5);
    } else {
        FTest->ComboBoxQuestionCount->setCurrentText("5");
        QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
    }
    const int right = testState().CorrectSlot;
    const int picked = (right + 2) % 5;
    const QString pickedText = FTest->Edit[picked]->text();
    const QString pickedNumber = pickedText.mid(1);
    QTest::mouseClick(FTest->Edit[picked], Qt::LeftButton);
    QTest::mouseClick(FTest->SpeedButtonOK, Qt::LeftButton);
    // The question stays, the right choice marked and the picked one named, until Next.
    QCOMPARE(testState().QuestionNumber, 1);
    QCOMPARE(FTest->Result->text(), QStringLiteral("False"));
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False : 1"));
    QVERIFY(FTest->Edit[right]->styleSheet().contains("background"));
    QVERIFY(FTest->Edit[picked]->styleSheet().contains("background"));
    QVERIFY(FTest->Edit[(right + 1) % 5]->styleSheet().isEmpty());
    QCOMPARE(FTest->Radio[right]->accessibleDescription(), QStringLiteral("The right answer"));
    const QString whose = direction == 0
                              ? QStringLiteral("“d%1” is the short definition of “w%1”.").arg(pickedNumber)
                              : QStringLiteral("“w%1” means “d%1”.").arg(pickedNumber);
    QCOMPARE(FTest->LabelFeedback->text(), QStringLiteral("Right: choice %1. ").arg(right + 1) + whose);
    QVERIFY(!FTest->SpeedButtonOK->isEnabled());
    QVERIFY(FTest->SpeedButtonNext->isEnabled());
    QTest::mouseClick(FTest->SpeedButtonNext, Qt::LeftButton);
    QCOMPARE(testState().QuestionNumber, 2);
    QVERIFY(FTest->LabelFeedback->text().isEmpty());
    for (QLineEdit *e : FTest->Edit)
        QVERIFY(e->styleSheet().isEmpty());
    // A right answer goes straight on, as it always did.
    answer(true);
    QCOMPARE(testState().QuestionNumber, 3);
    QVERIFY(FTest->LabelFeedback->text().isEmpty());
    QVERIFY(tableRows(path, "SELECT * FROM Results").isEmpty());
}

void TestReview::numberKeysAndEnter_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("word to definition") << 0;
    QTest::newRow("definition to word") << 1;
}

void TestReview::numberKeysAndEnter()
{
    QFETCH(int, direction);
    dictionary(12);
    f->createWindows();
    FTest->show();
    QVERIFY(QTest::qWaitForWindowExposed(FTest));
    FTest->ComboBoxDirection->setCurrentIndex(direction);
    FTest->ComboBoxQuestionCount->setCurrentText("5");
    QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
    // Right: the key of its place, then Enter.
    press(Qt::Key(Qt::Key_1 + testState().CorrectSlot));
    QCOMPARE(FTest->selectedChoice(), testState().CorrectSlot);
    press(Qt::Key_Return);
    QCOMPARE(testState().TrueCount, 1);
    QCOMPARE(testState().QuestionNumber, 2);
    // Wrong: Enter answers, number keys no longer change the answer, Enter again goes on.
    const int wrong = (testState().CorrectSlot + 1) % 5;
    press(Qt::Key(Qt::Key_1 + wrong));
    press(Qt::Key_Enter);
    QCOMPARE(testState().FalseCount, 1);
    QVERIFY(!FTest->LabelFeedback->text().isEmpty());
    press(Qt::Key(Qt::Key_1 + testState().CorrectSlot));
    QCOMPARE(FTest->selectedChoice(), wrong);
    QCOMPARE(testState().QuestionNumber, 2);
    press(Qt::Key_Return);
    QCOMPARE(testState().QuestionNumber, 3);
    QCOMPARE(FTest->selectedChoice(), -1);
    // Enter with nothing chosen: the usual message, the question stays.
    press(Qt::Key_Return);
    QCOMPARE(f->dialogs.texts(), QStringList{"You should select one of the answers."});
    QCOMPARE(testState().QuestionNumber, 3);
    // Keys beyond the five do nothing.
    press(Qt::Key_6);
    QCOMPARE(FTest->selectedChoice(), -1);
}

void TestReview::duePanelAndForecast()
{
    const QString path = dictionary(20);
    // Due: w1 (overdue), w2 (today), "gone" (no longer a word); later: w3 and w4 in 3 days,
    // w5 in 40 days (beyond the picture).
    writeMemory(path, {{"w1", 2, -8, -5}, {"w2", 4, -4, 0}, {"gone", 2, -8, -5}, {"w3", 9, -2, 3}, {"w4", 9, -2, 3},
                       {"w5", 90, -1, 40}});
    f->createWindows();
    FMain->show();
    QTRY_VERIFY(FMain->PanelDue->isVisible());
    QCOMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 2"));
    QVERIFY(FMain->ActionReviewDue->isVisible());
    FResults->show();
    QVERIFY(FResults->Forecast->isVisible());
    const std::vector<int> counts = FResults->Forecast->counts();
    QCOMPARE(int(counts.size()), 30);
    QCOMPARE(counts[0], 2);
    QCOMPARE(counts[3], 2);
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 4);
    QCOMPARE(FResults->Forecast->toolTipFor(3), kToday.addDays(3).toString("ddd dd.MM.yyyy") + QStringLiteral(": 2 words due"));
    QVERIFY(FResults->Forecast->barRect(3).height() > 0);
    QVERIFY(FResults->Forecast->barRect(1).isEmpty());
    // The highest count, written beside the top of the highest bar, stays below the caption.
    QVERIFY(FResults->Forecast->barRect(0).top() - 10 >= FResults->Forecast->fontMetrics().height() + 6);
    // The window grown by the picture still fits the screen.
    QVERIFY(FResults->frameGeometry().height() <= FResults->screen()->availableGeometry().height());
    // A test of the words due answers both: the count and the picture follow.
    startDueTest(5);
    finishTest(5, ui::Button::Yes);
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 0"));
    QCOMPARE(FResults->Forecast->counts()[0], 0);
}

// Values another program wrote: counts at their maximum, stabilities and difficulties of
// infinity, due texts that are no dates. The count and the picture agree, and answers store
// sound values instead of overflowing or storing NaN.
void TestReview::hostileMemoryValues()
{
    const QString path = dictionary(20);
    writeMemory(path, {{"w1", 2, -8, -5}, {"w2", 4, -4, 0}, {"w3", 2, -8, -5}, {"w4", 2, -8, -5}});
    runSql(path, "UPDATE WordMemory SET Reps = 2147483647, Lapses = 2147483647 WHERE Word = 'w1'");
    runSql(path, "UPDATE WordMemory SET Stability = 9e999, Difficulty = -9e999 WHERE Word = 'w2'");
    runSql(path, "UPDATE WordMemory SET Reps = 9223372036854775807, Lapses = -5 WHERE Word = 'w3'");
    runSql(path, "UPDATE WordMemory SET Due = '" + day(0) + "T23:59' WHERE Word = 'w4'");
    runSql(path, "INSERT INTO WordMemory VALUES ('w5', 2, 5, '', '" + day(-8) + "', 1, 0), "
                 "('w6', 2, 5, '1999-13-45', '" + day(-8) + "', 1, 0), ('w7', 2, 5, 'soon', '" + day(-8) + "', 1, 0)");
    f->createWindows();
    FMain->show();
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 4"));
    FResults->show();
    QCOMPARE(FResults->Forecast->counts()[0], 4);
    // Every answer wrong: a lapse for each word reviewed before.
    FTest->show();
    startDueTest(5);
    for (int q = 0; q < 5; ++q)
        answer(false);
    QCOMPARE(tableRows(path, "SELECT Reps, Lapses FROM WordMemory WHERE Word = 'w1'"), QStringList{"1000000000|1000000000"});
    QCOMPARE(tableRows(path, "SELECT Reps, Lapses FROM WordMemory WHERE Word = 'w3'"), QStringList{"1000000000|1"});
    const QStringList w2 = tableRows(path, "SELECT typeof(Stability), Stability > 0, Difficulty BETWEEN 1 AND 10, Due > '"
                                               + day(0) + "' FROM WordMemory WHERE Word = 'w2'");
    QCOMPARE(w2, QStringList{"real|1|1|1"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM WordMemory WHERE Stability IS NULL OR Due = '' OR Reps < 0"),
             QStringList{"1"}); // w5's own empty due, which it had before
}

// Review's button comes with the memory: every caption of the toolbar stays whole, in every
// language (in Turkish they were cut short at the window's first width).
void TestReview::toolbarCaptionsWhole_data()
{
    addLanguageRows();
}

void TestReview::toolbarCaptionsWhole()
{
    QFETCH(int, language);
    const QString path = dictionary(12);
    writeMemory(path, {{"w2", 2, -8, -5}});
    ui::setLanguage(ui::Language(language));
    f->createWindows();
    FMain->show();
    QTRY_VERIFY(FMain->ActionReviewDue->isVisible());
    QTRY_VERIFY(FMain->width() >= FMain->ToolBar1->sizeHint().width());
    for (QToolButton *b : FMain->ToolBar1->findChildren<QToolButton *>()) {
        if (b->isVisible() && !b->text().isEmpty())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }
    ui::setLanguage(ui::Language::Classic);
}

void TestReview::noPanelWithoutMemory()
{
    dictionary(12);
    f->createWindows();
    FMain->show();
    FResults->show();
    QVERIFY(QTest::qWaitForWindowExposed(FResults));
    const int height = FResults->height();
    QTest::qWait(0); // the count is worked out once events run
    QVERIFY(FMain->PanelDue->isHidden());
    QVERIFY(!FMain->ActionReviewDue->isVisible());
    QVERIFY(FResults->Forecast->isHidden());
    // The first answer of a test of the words due brings them.
    startDueTest(5);
    answer(true);
    QTRY_VERIFY(FMain->PanelDue->isVisible());
    QVERIFY(FMain->ActionReviewDue->isVisible());
    QTRY_VERIFY(FResults->Forecast->isVisible());
    QCOMPARE(FResults->height(), height + FResults->Forecast->height()); // the grid keeps its room
}

void TestReview::reviewActionOpensDueTest()
{
    const QString path = dictionary(12);
    writeMemory(path, {{"w2", 2, -8, -5}});
    f->createWindows();
    FMain->show();
    QTRY_VERIFY(FMain->ActionReviewDue->isVisible());
    QTest::mouseClick(FMain->ToolBar1->widgetForAction(FMain->ActionReviewDue), Qt::LeftButton);
    QVERIFY(FTest->isVisible());
    QVERIFY(FTest->CheckDueWords->isChecked());
    QCOMPARE(IniFile(QStringLiteral("Database/Start.ini")).readInteger("Test", "DueWords", 0), 1);
    // The due test starts at once, of ten questions when no count was chosen yet.
    QVERIFY(FTest->testRunning());
    QCOMPARE(FTest->ComboBoxQuestionCount->currentText(), QStringLiteral("10"));
    QCOMPARE(askedText(), QStringLiteral("w2"));
    FTest->close();
    // Its key, with a count chosen before: that count.
    FTest->show();
    FTest->ComboBoxQuestionCount->setCurrentText("5");
    FTest->close();
    QApplication::setActiveWindow(FMain);
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    QTest::keyClick(FMain, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(FTest->testRunning());
    QCOMPARE(FTest->ComboBoxQuestionCount->currentText(), QStringLiteral("5"));
    QCOMPARE(askedText(), QStringLiteral("w2"));
}

void TestReview::deletedWordKeepsItsMemory()
{
    const QString path = dictionary(12);
    writeMemory(path, {{"w6", 2, -8, -5}, {"w7", 2, -8, -5}});
    f->createWindows();
    FMain->show();
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 2"));
    FMain->WordEdit->setText("w6");
    QCOMPARE(FMain->WordsADOQuery.asString("Word"), QStringLiteral("w6"));
    f->dialogs.setNextAnswer(ui::Button::Yes);
    QTest::mouseClick(FMain->SpeedButtonRemove, Qt::LeftButton);
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 1"));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM WordMemory").value(0), QStringLiteral("2")); // kept, unused
    // Back in the list, the word takes its memory up again.
    FMain->ActionUndo->trigger();
    QTRY_COMPARE(FMain->PanelDue->text(), QStringLiteral("Due today: 2"));
}

void TestReview::typedAnswersGradedAndLogged()
{
    QList<WordRow> rows;
    for (const char *w : {"apple", "banana", "cherry", "damson", "elderberry", "figgy", "grape", "hazel", "iceberg", "juniper"})
        rows.append({QString::fromLatin1(w), QStringLiteral("def of %1").arg(QLatin1String(w)).toUpper(), QString(), QString()});
    const QString path = f->folder.makeDictionary("Dictionary.mdb", rows);
    f->createWindows();
    FTest->show();
    QTest::mouseClick(FTest->CheckTypedAnswer, Qt::LeftButton, {}, QPoint(8, FTest->CheckTypedAnswer->height() / 2));
    QVERIFY(!FTest->ComboBoxDirection->isEnabled());
    startDueTest(5);
    QVERIFY(FTest->typedTest());
    QVERIFY(FTest->PanelTyped->isVisible());
    QVERIFY(!FTest->RadioGroup1->isVisible());
    // The definition is asked; the word is typed where the keys go.
    auto word = [] { return askedText().section(QLatin1Char(' '), 2).toLower(); };
    auto type = [](const QString &text) {
        QCOMPARE(FTest->focusWidget(), FTest->EditTypedAnswer);
        QTest::keyClicks(FTest->EditTypedAnswer, text);
        press(Qt::Key_Return);
    };
    QStringList asked;
    // 1: exact, then graded Easy.
    asked << word();
    type(asked.last());
    QVERIFY2(FTest->LabelTypedRight->text().startsWith("Right"), qPrintable(FTest->LabelTypedRight->text()));
    QVERIFY(FTest->LabelTypedGrade->text().startsWith("Grade: Good."));
    press(Qt::Key_4);
    QVERIFY(FTest->LabelTypedGrade->text().startsWith("Grade: Easy."));
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True : 1"));
    press(Qt::Key_Return);
    // 2: two letters swapped, "almost", the two marked.
    asked << word();
    QString swapped = asked.last();
    std::swap(swapped[1], swapped[2]);
    type(swapped.toUpper());
    QVERIFY2(FTest->LabelTypedRight->text().contains("text-decoration:underline"), qPrintable(FTest->LabelTypedRight->text()));
    QCOMPARE(FTest->LabelTypedRight->accessibleName(),
             QStringLiteral("Almost: “%1”; the marked letters (2, 3) differ.").arg(asked.last()));
    QVERIFY(FTest->LabelTypedGrade->text().startsWith("Grade: Hard."));
    press(Qt::Key_Return);
    // 3: wrong; the learner says Hard after all, then Again: the counts follow.
    asked << word();
    type(QStringLiteral("zzz"));
    QCOMPARE(FTest->LabelTypedRight->accessibleName(), QStringLiteral("The word is “%1”.").arg(asked.last()));
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False : 1"));
    press(Qt::Key_2);
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False : 0"));
    QCOMPARE(FTest->LabelTrue->text(), QStringLiteral("True : 3"));
    press(Qt::Key_1);
    QCOMPARE(FTest->LabelFalse->text(), QStringLiteral("False : 1"));
    QCOMPARE(FTest->Result->text(), QStringLiteral("False"));
    press(Qt::Key_Return);
    // 4: exact, graded Again by the learner.
    asked << word();
    type(asked.last());
    press(Qt::Key_1);
    press(Qt::Key_Return);
    // 5: exact; Next ends the test and offers to store the result.
    asked << word();
    type(QStringLiteral("  ") + asked.last() + QStringLiteral(" "));
    QVERIFY(FTest->testRunning());
    QVERIFY(tableRows(path, "SELECT * FROM Results").isEmpty());
    f->dialogs.setNextAnswer(ui::Button::Yes);
    press(Qt::Key_Return);
    QVERIFY(!FTest->testRunning());
    QCOMPARE(tableRows(path, "SELECT TotalQuestion, \"True\" FROM Results"), QStringList{"5|3"});
    const QStringList grades{"4", "2", "1", "1", "3"};
    QStringList expected;
    for (int q = 0; q < 5; ++q)
        expected << QStringLiteral("%1|%2|typed|1").arg(asked[q], grades[q]);
    QCOMPARE(tableRows(path, "SELECT Word, Grade, Kind, AnswerMs >= 0 FROM ReviewLog ORDER BY Time, rowid"), expected);
    QCOMPARE(IniFile(QStringLiteral("Database/Start.ini")).readString(QStringLiteral("Test"), QStringLiteral("TypedAnswer"), QString()),
             QStringLiteral("1"));
}

void TestReview::fitScheduleFromOptions_data()
{
    QTest::addColumn<int>("words"); // with answers in the log
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no log") << 0 << "This dictionary's log holds 0 answers, of 0 words" << false;
    QTest::newRow("a few words") << 5 << "the fit needs 8 such words" << false;
    QTest::newRow("a learner's year") << 100 << "Fitted to %1 answers of 100 words." << true;
}

void TestReview::fitScheduleFromOptions()
{
    QFETCH(int, words);
    QFETCH(QString, said);
    QFETCH(bool, kept);
    const QString path = dictionary(120);
    // The log a learner of other memory than the defaults' would have written.
    const std::vector<memory::Answer> answers = memory::syntheticAnswers(11, words, true, memory::kSyntheticTruth);
    if (words > 0) {
        runSql(path, store::WordMemory::kLogSchema);
        QStringList rows;
        for (const memory::Answer &a : answers)
            rows << QStringLiteral("(%1, 'w%2', %3, 'choice', 1000, 1, 5, '', '%4')")
                        .arg(a.day * 86400000 + a.word)
                        .arg(a.word)
                        .arg(a.grade)
                        .arg(kToday.addDays(a.day - 400).toString(Qt::ISODate));
        runSql(path, "INSERT INTO ReviewLog VALUES " + rows.join(','));
    }
    f->createWindows();
    FOptions->show();
    QTest::mouseClick(FOptions->ButtonFitSchedule, Qt::LeftButton);
    QCOMPARE(f->dialogs.shown.size(), 1);
    const QString expected = said.contains(QLatin1String("%1")) ? said.arg(answers.size()) : said;
    QVERIFY2(f->dialogs.shown[0].text.contains(expected), qPrintable(f->dialogs.shown[0].text));
    QCOMPARE(f->dialogs.shown[0].text.contains("kept for this dictionary"), kept);
    const memory::Parameters p = Review::parameters(QStringLiteral("Dictionary.mdb"));
    QCOMPARE(p.w != memory::Parameters().w, kept);
    if (!kept)
        return;
    QCOMPARE(IniFile(QStringLiteral("Database/Start.ini"))
                 .readString(QStringLiteral("Schedule"), QStringLiteral("Parameters Dictionary.mdb"), QString())
                 .split(',')
                 .size(),
             21);
    // The schedule goes on with them: a new word answered right begins at the fitted stability for Good.
    FOptions->close();
    runSql(path, "DELETE FROM ReviewLog");
    startDueTest(5);
    const QString first = askedText();
    answer(true);
    QCOMPARE(tableRows(path, QStringLiteral("SELECT Stability FROM WordMemory WHERE Word = '%1'").arg(first)).value(0).toDouble(),
             p.w[2]);
}

void TestReview::foreignMemoryTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("memory") << QStringLiteral("WordMemory");
    QTest::newRow("review log") << QStringLiteral("ReviewLog");
}

void TestReview::foreignMemoryTable()
{
    QFETCH(QString, table);
    const QString path = dictionary(12);
    runSql(path, QStringLiteral("CREATE TABLE %1 (Other TEXT); INSERT INTO %1 VALUES ('x')").arg(table));
    f->createWindows();
    FMain->show();
    QTest::qWait(0);
    QVERIFY(FMain->PanelDue->isHidden());
    startDueTest(5);
    // Said once, then the usual test.
    QVERIFY(FTest->testRunning());
    QCOMPARE(f->dialogs.shown.size(), 1);
    QVERIFY2(f->dialogs.shown[0].text.startsWith("The schedule of this dictionary cannot be read"),
             qPrintable(f->dialogs.shown[0].text));
    QVERIFY2(f->dialogs.shown[0].text.contains(table), qPrintable(f->dialogs.shown[0].text));
    finishTest(5, ui::Button::Yes);
    QCOMPARE(tableRows(path, QStringLiteral("SELECT * FROM %1").arg(table)), QStringList{"x"});
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Results").value(0), QStringLiteral("1"));
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
