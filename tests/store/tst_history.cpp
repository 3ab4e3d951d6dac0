// SPDX-License-Identifier: GPL-3.0-or-later
// Every change a window makes goes through the dictionary as one step that Ctrl+Z undoes and
// Ctrl+Shift+Z (or Ctrl+Y) redoes, with the file and every list as they were.
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "store/Dictionary.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"
#include "transfer/UImportWords.h"
#include "ui/DataControls.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <memory>

using namespace testing;

namespace {

// Reads the rows the main window displays, in their displayed order and not from the file.
// Compared together with fileState(), this shows whether list and file agree.
QStringList shownWords()
{
    QStringList out;
    db::DataSet &w = FMain->WordsADOQuery;
    for (int r = 0; r < w.displayRowCount(); ++r)
        out << w.valueAt(r, w.fieldIndex("Word")).toString();
    return out;
}

// Ctrl+Z and the redo keys as a user presses them, on the word list.
void press(QKeyCombination key)
{
    // Shortcuts work in the active window, and several tests come here straight from another
    // window. Without activation and focus the keys would not reach the main window's undo and
    // redo actions.
    FMain->activateWindow();
    FMain->DBGridWords->setFocus();
    QTest::keyClick(FMain->DBGridWords, key.key(), key.keyboardModifiers());
}
void undo() { press(Qt::CTRL | Qt::Key_Z); }
void redo() { press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
void redoY() { press(Qt::CTRL | Qt::Key_Y); }

// Eight words in alphabetical order. The order matters: "serendipity" is the seventh, and
// undoRefusedAfterAnotherProgram() counts on its rowid being 7.
QList<WordRow> startWords()
{
    QList<WordRow> rows;
    // Each text is made from its word, such as "short fig", "long fig" and "example fig", so a
    // value put back into the wrong row or field shows up in a comparison.
    for (const char *w : {"apple", "banana", "cherry", "damson", "elder", "fig", "serendipity", "zebra"})
        rows.append({QString::fromLatin1(w), QStringLiteral("short %1").arg(QLatin1String(w)),
                     QStringLiteral("long %1").arg(QLatin1String(w)), QStringLiteral("example %1").arg(QLatin1String(w))});
    return rows;
}

} // namespace

// Each test starts from the same eight words in a new fixture, with an empty history. The tests
// make changes through the windows and then compare two views, the file by fileState() and the
// list by shownWords().
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachChangeUndoneAndRedone_data();
    void eachChangeUndoneAndRedone();
    void wordAddedElsewhereTakesItsPlace();
    void undoRefusedAfterAnotherProgram();
    void historyLimitsAndClearing();

private:
    std::unique_ptr<AppFixture> f;
    // Watches the grid's model, which belongs to the windows of the fixture, so it has to be
    // destroyed before them.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    QString path;
    // The file's content as text, words first and then results. The rowid is included, so a
    // deleted row that came back under another number would count as a difference.
    QStringList fileState() const
    {
        return tableRows(path, "SELECT rowid, * FROM Words") + tableRows(path, "SELECT rowid, * FROM Results");
    }
};

void TestHistory::init()
{
    f = std::make_unique<AppFixture>();
    // Made before createWindows(), which opens it. The path is kept for reading and changing the
    // file without going through the windows.
    path = f->folder.makeDictionary("Dictionary.mdb", startWords());
    f->createWindows();
    // Every change below is checked against Qt's contract for models, failing at once.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(FMain->DBGridWords->model(),
                                                               QAbstractItemModelTester::FailureReportingMode::Fatal);
    FMain->show();
    // The key presses and clicks in the tests need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
}

void TestHistory::cleanup()
{
    // The tester goes first: it still refers to a model that f.reset() destroys.
    m_modelTester.reset();
    f.reset();
}

void TestHistory::eachChangeUndoneAndRedone_data()
{
    QTest::addColumn<QString>("step"); // the name the undo action gives it
    QTest::addColumn<int>("checks");   // backup checks: one for each write the change made
    QTest::newRow("add by hand") << "Undo add 'kiwi'" << 1;
    QTest::newRow("edit") << "Undo edit 'cherry'" << 1;
    QTest::newRow("delete") << "Undo delete 'serendipity'" << 1;
    QTest::newRow("harvest of 100 words") << "Undo add 100 words" << 1;
    QTest::newRow("import of 1,000 rows") << "Undo import from words.tsv" << 1;
    QTest::newRow("test result") << "Undo store a test result" << 1;
}

void TestHistory::eachChangeUndoneAndRedone()
{
    QFETCH(QString, step);
    QFETCH(int, checks);
    // The row's name selects the branch below, so the two must be renamed together. A name without
    // a branch changes nothing and fails at the check that the file differs.
    const QByteArray kind = QTest::currentDataTag();
    store::Backups &backups = windowSetDictionary()->backups();
    // Starting the application may have made checks of its own, so the test counts from here.
    const int checksBefore = backups.checks();
    const QStringList fileBefore = fileState();
    const QStringList listBefore = shownWords();
    QVERIFY(!FMain->ActionUndo->isEnabled());
    if (kind == "add by hand") {
        QTest::mouseClick(FMain->SpeedButtonAdd, Qt::LeftButton);
        QTest::keyClicks(FAddRemove->WordLabeledEdit, "kiwi");
        QTest::keyClicks(FAddRemove->DefForTestLabeledEdit, "a fruit");
        QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
    } else if (kind == "edit") {
        QVERIFY(FMain->WordsADOQuery.locate("Word", "cherry", {}));
        // The first click turns edit mode on, the second one below ends it. The whole edit in
        // between must be a single write and a single step.
        QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
        FMain->DBDefForTestEdit->setFocus();
        // Typing then replaces "short cherry"; without the selection the new text would be added
        // to it.
        FMain->DBDefForTestEdit->selectAll();
        QTest::keyClicks(FMain->DBDefForTestEdit, "a red fruit");
        QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    } else if (kind == "delete") {
        QVERIFY(FMain->WordsADOQuery.locate("Word", "serendipity", {}));
        // Set before the click, because the question is asked and answered while the click is
        // being handled.
        f->dialogs.setNextAnswer(ui::Button::Yes);
        QTest::mouseClick(FMain->SpeedButtonRemove, Qt::LeftButton);
    } else if (kind == "harvest of 100 words") {
        QStringList hundred;
        // Two letters number the words: i = 27 gives 27 / 26 = 1 and 27 % 26 = 1, so "harvestbb",
        // and i = 99 gives "harvestdv". The words are all different and free of digits.
        for (int i = 0; i < 100; ++i)
            hundred << QStringLiteral("harvest") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26);
        FScanText->show();
        FScanText->MemoKelime->setPlainText("apple banana " + hundred.join(' '));
        QTest::mouseClick(FScanText->ButtonKelimeAyristir, Qt::LeftButton);
        // The 100 new words and the two that the dictionary already has; splitting the text does
        // not leave those out.
        QCOMPARE(FScanText->ListBoxKelime->count(), 102);
        FScanText->ListBoxKelime->setFocus();
        // Return takes the current word off the list, so row 0 is a new word each time round and
        // the loop ends with an empty list.
        while (FScanText->ListBoxKelime->count() > 0) {
            FScanText->ListBoxKelime->setCurrentRow(0);
            QTest::keyClick(FScanText->ListBoxKelime, Qt::Key_Return);
        }
        QTest::mouseClick(FScanText->ButtonKaydet, Qt::LeftButton);
        // One message each for apple and banana. They were refused, which is why the step's name
        // says 100 words and not 102.
        QCOMPARE(f->dialogs.texts(), (QStringList{"This word already exists", "This word already exists"}));
    } else if (kind == "import of 1,000 rows") {
        // The first two lines tell the import how the file is laid out and are not counted as
        // rows. The row for apple meets an existing word and is updated; with the 999 new ones
        // that makes the 1,000 rows read.
        QByteArray tsv = "#separator:tab\n#columns:Word\tDefForTest\napple\tupdated apple\n";
        for (int i = 0; i < 999; ++i)
            tsv += "import" + QByteArray::number(i) + "\tshort\n";
        f->folder.writeFile("words.tsv", tsv);
        f->dialogs.fileAnswers << f->folder.path() + "/words.tsv";
        FMain->ImportWords1->trigger();
        FImportWords->ComboDuplicates->setCurrentIndex(1); // update
        QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
        QVERIFY2(f->dialogs.shown.last().text.startsWith("Rows read: 1000\nAdded: 999\nUpdated: 1"),
                 qPrintable(f->dialogs.shown.last().text));
    } else if (kind == "test result") {
        FTest->show();
        FTest->ComboBoxQuestionCount->setCurrentText("5");
        QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
        for (int q = 0; q < 5; ++q) {
            // The question about saving comes with the last of the five answers, so the reply is
            // prepared just before that click.
            if (q == 4)
                f->dialogs.setNextAnswer(ui::Button::Yes);
            // Read anew for each question, as the right answer's place changes from one question
            // to the next.
            FTest->selectChoice(testState().CorrectSlot);
            QTest::mouseClick(FTest->SpeedButtonOK, Qt::LeftButton);
        }
        QCOMPARE(FTest->windowTitle(), QStringLiteral("Results were saved successfully"));
    }
    const QStringList fileAfter = fileState();
    const QStringList listAfter = shownWords();
    QVERIFY(fileAfter != fileBefore);
    QCOMPARE(FMain->ActionUndo->text(), step);
    QCOMPARE(windowSetDictionary()->history().count(), 1); // one step, however many rows
    // However many rows a change has, it must ask for a backup check once and not once for each
    // row.
    QCOMPARE(backups.checks() - checksBefore, checks);

    // The order is undo, redo, undo, redo with the other key. The second undo proves that a redone
    // step can be taken back just like the first time, down to the same rowids.
    undo();
    QCOMPARE(backups.checks() - checksBefore, checks + 1); // an undo is a change too
    QCOMPARE(fileState(), fileBefore);
    QCOMPARE(shownWords(), listBefore);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : %1").arg(listBefore.size()));
    QVERIFY(!FMain->ActionUndo->isEnabled());
    QCOMPARE(FMain->ActionRedo->text(), QString(step).replace("Undo", "Redo"));
    redo();
    QCOMPARE(fileState(), fileAfter);
    // The file is compared in full but the list by its length, so a redone word may stand in
    // another place than it did after the change itself.
    QCOMPARE(shownWords().size(), listAfter.size());
    undo();
    QCOMPARE(fileState(), fileBefore);
    redoY();
    QCOMPARE(fileState(), fileAfter);
}

// A word added in another window appears in the main list where the order puts it, and the
// list stays on the word the user was on.
void TestHistory::wordAddedElsewhereTakesItsPlace()
{
    QVERIFY(FMain->WordsADOQuery.locate("Word", "fig", {}));
    FAddRemove->show();
    FAddRemove->WordLabeledEdit->setText("cucumber");
    QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
    QCOMPARE(shownWords(), (QStringList{"apple", "banana", "cherry", "cucumber", "damson", "elder", "fig", "serendipity", "zebra"}));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("fig"));
    // "fig" was row 5, counted from 0. "cucumber" goes in at row 3, after "cherry", which moves
    // "fig" to row 6; the current row has to move along with its word.
    QCOMPARE(FMain->DBGridWords->currentIndex().row(), 6);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 9"));
    // Undone from the main window, it leaves the list again; the user's word stays current.
    undo();
    QCOMPARE(shownWords().size(), 8);
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("fig"));
}

// Another program changed the row meanwhile: the undo says so and changes nothing.
void TestHistory::undoRefusedAfterAnotherProgram()
{
    QVERIFY(FMain->WordsADOQuery.locate("Word", "serendipity", {}));
    f->dialogs.setNextAnswer(ui::Button::Yes);
    QTest::mouseClick(FMain->SpeedButtonRemove, Qt::LeftButton);
    FAddRemove->WordLabeledEdit->setText("kiwi");
    QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
    runSql(path, "UPDATE Words SET DefForTest = 'theirs' WHERE Word = 'kiwi'");
    // Taken after the other program's change, so the comparison below shows that the refused undo
    // wrote nothing and kept "theirs".
    const QStringList before = fileState();
    undo();
    QCOMPARE(f->dialogs.shown.last().text,
             QStringLiteral("This change cannot be undone: 'kiwi' was changed by another program meanwhile. Nothing was changed."));
    QCOMPARE(fileState(), before);
    // The refused step stays on top of the history, so it can be tried again once the row is as it
    // was. The delete below it cannot be reached before that.
    QCOMPARE(FMain->ActionUndo->text(), QStringLiteral("Undo add 'kiwi'"));
    // Back as it was, the step undoes; then the delete before it.
    runSql(path, "UPDATE Words SET DefForTest = '' WHERE Word = 'kiwi'"); // as it was added
    undo();
    QCOMPARE(FMain->ActionUndo->text(), QStringLiteral("Undo delete 'serendipity'"));
    // A row another program put under the deleted one's identity stops its return too.
    runSql(path, "INSERT INTO Words (rowid, Word) VALUES (7, 'squatter')");
    // The deleted word had rowid 7 and has to come back under it. With that number taken, the undo
    // is refused, and it works once the other row is gone.
    undo();
    QVERIFY(f->dialogs.shown.last().text.contains("'serendipity' was changed by another program meanwhile"));
    runSql(path, "DELETE FROM Words WHERE rowid = 7");
    undo();
    // The word is back under its old rowid and with its old text, not as a new row.
    QCOMPARE(tableRows(path, "SELECT rowid, Word, DefForTest FROM Words WHERE Word = 'serendipity'"),
             QStringList{"7|serendipity|short serendipity"});
    QVERIFY(shownWords().contains("serendipity"));
}

// At least 50 steps; a new change drops what was undone; another dictionary starts afresh.
void TestHistory::historyLimitsAndClearing()
{
    // Adds w00 to w59, ten more than the 50 steps that must be kept. The names are padded to two
    // digits.
    for (int i = 0; i < 60; ++i) {
        FAddRemove->WordLabeledEdit->setText(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
        FAddRemove->ButtonAddWordClick();
    }
    QVERIFY(windowSetDictionary()->history().count() >= 50);
    for (int i = 0; i < 50; ++i)
        undo();
    // 8 words at the start + 60 added - 50 undone = 18. An undo that did nothing would leave a
    // higher number.
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"18"});
    // Something must be there to redo at this point, or the check after adding "fresh" would prove
    // nothing.
    QVERIFY(FMain->ActionRedo->isEnabled());
    FAddRemove->WordLabeledEdit->setText("fresh");
    FAddRemove->ButtonAddWordClick();
    QVERIFY(!FMain->ActionRedo->isEnabled());
    // Made before the Open window is shown, because showing it is what reads the folder.
    f->folder.makeDictionary("Other.mdb", QStringList{"one"});
    FOpenFile->show();
    // value(0) gives a null item when the name is not found, where first() must not be called on
    // an empty list.
    FOpenFile->TreeViewFiles->setCurrentItem(FOpenFile->TreeViewFiles->findItems("Other.mdb", Qt::MatchExactly).value(0));
    FOpenFile->SpeedButtonOKClick();
    QVERIFY(!FMain->ActionUndo->isEnabled());
    // The steps refer to rows of the dictionary they were made in, so none may be left once
    // another one is open.
    QCOMPARE(windowSetDictionary()->history().count(), 0);
    QCOMPARE(FMain->ActionUndo->text(), QStringLiteral("Undo"));
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
