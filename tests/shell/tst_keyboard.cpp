// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "quiz/UResults.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/UAbout.h"
#include "shell/ULexmira.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"
#include "transfer/UImportWords.h"
#include "ui/Styles.h"
#include "web/UFindWordOnWeb.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QGroupBox>
#include <QTimer>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

using namespace testing;

namespace {

QWidget *focused() { return QApplication::focusWidget(); }

QString nameOf(const QWidget *w)
{
    return w ? (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName()) : QStringLiteral("<none>");
}

// The controls Tab reaches from the window's first, once round.
QStringList tabRound(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("<not active>")};
    if (!focused() || focused()->window() != window)
        QTest::keyClick(window, Qt::Key_Tab);
    // The window may start on a control Tab never comes back to: the round is what repeats.
    QList<QWidget *> seen;
    for (int i = 0; i < 60 && focused(); ++i) {
        if (const qsizetype at = seen.indexOf(focused()); at >= 0) {
            QStringList names;
            for (QWidget *w : seen.mid(at))
                names << nameOf(w);
            return names;
        }
        seen << focused();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    QStringList names;
    names << QStringLiteral("<caught>");
    return names;
}

void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, key, modifiers);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabOrder_data();
    void tabOrder();
    void escapeCloses();
    void wholeSessionByKeys_data();
    void wholeSessionByKeys();
    void searchStartsAfresh();
    void typingInTheListSearches();
    void buttonsPressedByEnterAndSpace_data();
    void buttonsPressedByEnterAndSpace();
    void quitAndResultsFromOtherWindows();

private:
    std::unique_ptr<AppFixture> f;
};

void TestKeyboard::init()
{
    f = std::make_unique<AppFixture>();
    f->folder.makeStarterDictionary();
}

void TestKeyboard::cleanup()
{
    f.reset();
    ui::applyStyleChoice(QStringLiteral("Iceberg Classico"), QStringLiteral("Iceberg Classico"));
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("main") << "FMain"
                          << QStringList{"DBWordEdit", "DBGridWords", "DBDefForTestEdit", "DBMemoDefinition", "DBMemoExample"};
    QTest::newRow("add word") << "FAddRemove"
                              << QStringList{"WordLabeledEdit", "DefForTestLabeledEdit", "DefinitionMemo", "ExampleMemo",
                                             "ButtonAddWord", "Button3"};
    QTest::newRow("options") << "FOptions"
                             << QStringList{"ShapeWord", "ShapeGrid", "ShapeDefForTest", "ShapeDefinition", "ShapeExample",
                                            "SpeedButtonFontDialog", "SpinRetention", "SpinNewWords", "ButtonFitSchedule", "ComboLanguage",
                                            "ComboStyle", "SpeedButtonApply", "SpeedButtonCancel"};
    QTest::newRow("scan text") << "FScanText"
                               << QStringList{"ButtonClipKopyala", "ButtonKelimeAyristir", "SpeedButton1", "CheckHideHeld",
                                              "CheckFrequentFirst", "CheckEveryAlphabet", "MemoKelime", "EditWord", "ListBoxKelime",
                                              "ListBoxKaydet", "ButtonKaydet"};
    // The start panel covers the question: Tab stays on it and the buttons below.
    QTest::newRow("test start") << "FTest"
                                << QStringList{"ComboBoxQuestionCount", "ButtonStart", "ComboBoxDirection", "CheckDueWords",
                                               "CheckMissedAgain", "CheckNotAskedLately", "CheckTypedAnswer", "SpeedButtonOK"};
    QTest::newRow("open") << "FOpenFile" << QStringList{"TreeViewFiles", "SpeedButtonOK", "SpeedButtonCansel"};
    QTest::newRow("create") << "FCreateFile" << QStringList{"EditNewFileName", "BitBtnOKNewFile", "BitBtnCancel"};
    QTest::newRow("results") << "FResults" << QStringList{"DBGrid1"};
    QTest::newRow("restore") << "FRestoreBackup" << QStringList{"ListBackups", "ButtonRestore", "ButtonCancel"};
    QTest::newRow("import") << "FImportWords"
                            << QStringList{"ComboFormat", "ComboSeparator", "ComboCodePage", "ComboColumnWord",
                                           "ComboColumnDefForTest", "ComboColumnDefinition", "ComboColumnExample",
                                           "TablePreview", "RadioIntoOpen", "ComboDuplicates", "ButtonImport", "ButtonCancel"};
    QTest::newRow("lookup") << "FFindWordOnWeb"
                            << QStringList{"edtFindWord", "sbtnSearch", "qt_tabwidget_tabbar", "QQuickWidget"};
}

// Tab goes round every window in reading order, once each, never caught in a control (a grid,
// a memo, a web page), and passes by the texts that only show a value.
void TestKeyboard::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, expected);
    f->createWindows();
    QWidget *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == window)
            w = top;
    QVERIFY(w);
    QStringList round = tabRound(w);
    // Start the comparison where the expected order starts.
    const qsizetype at = round.indexOf(expected.first());
    QVERIFY2(at >= 0, qPrintable(round.join(' ')));
    round = round.mid(at) + round.mid(0, at);
    QCOMPARE(round, expected);
}

// Esc closes every window but the main one and the Open window, whose buttons are neither
// default nor cancel; in the lookup window even from inside a page.
void TestKeyboard::escapeCloses()
{
    f->createWindows();
    for (QWidget *w : std::initializer_list<QWidget *>{FAddRemove, FTest, FResults, FScanText, frmAbout, FFindWordOnWeb,
                                                        FImportWords, FCreateFile}) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *target = focused() ? focused() : w;
        press(target, Qt::Key_Escape);
        QTRY_VERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
    FOpenFile->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOpenFile));
    press(FOpenFile->TreeViewFiles, Qt::Key_Escape);
    QVERIFY(FOpenFile->isVisible());
    FOpenFile->close();
    // Options is modal: Esc ends it as Cancel does, storing nothing.
    const QByteArray before = f->folder.readFile("Database/Start.ini");
    QTimer::singleShot(0, FOptions, [] {
        QApplication::setActiveWindow(FOptions);
        press(QApplication::focusWidget() ? QApplication::focusWidget() : FOptions, Qt::Key_Escape);
    });
    FOptions->showModal();
    QVERIFY(!FOptions->isVisible());
    QCOMPARE(f->folder.readFile("Database/Start.ini"), before);
}

void TestKeyboard::wholeSessionByKeys_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("first build") << "Iceberg Classico";
    QTest::newRow("second build") << "Aqua Light Slate";
}

// A whole session without the mouse: open another dictionary, search, add a word, take a
// five-question test and store its result, harvest two words, look a word up.
void TestKeyboard::wholeSessionByKeys()
{
    QFETCH(QString, style);
    QVERIFY(ui::trySetStyle(style, false));
    QVERIFY(QFile::copy(f->folder.file("Dictionary.mdb"), f->folder.file("Second.mdb")));
    f->createWindows();
    FMain->show();
    QApplication::setActiveWindow(FMain);
    QVERIFY(QTest::qWaitForWindowActive(FMain));

    // Open another dictionary: Ctrl+O, the second file by arrows, OK by its key.
    press(FMain, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(FOpenFile->isVisible());
    QApplication::setActiveWindow(FOpenFile);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FOpenFile->TreeViewFiles));
    QTreeWidget *files = FOpenFile->TreeViewFiles;
    for (int i = 0; i < files->topLevelItemCount() && files->currentItem()->text(0) != QLatin1String("Second.mdb"); ++i)
        press(files, Qt::Key_Down);
    QCOMPARE(files->currentItem()->text(0), QStringLiteral("Second.mdb"));
    press(files, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(FMain->GroupBoxMain->title().contains(QLatin1String("Second.mdb")));
    if (FOpenFile->isVisible())
        FOpenFile->close();

    // Search: Ctrl+F, the first letters, Esc back to the list.
    QApplication::setActiveWindow(FMain);
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    press(FMain, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->WordEdit));
    QTest::keyClicks(FMain->WordEdit, QStringLiteral("brav"));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("brave"));
    press(FMain->WordEdit, Qt::Key_Escape);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->DBGridWords));

    // Add a word: Ctrl+Shift+A, the word, Enter to the short definition, Alt+A adds, Esc closes.
    press(FMain, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(FAddRemove->isVisible());
    QApplication::setActiveWindow(FAddRemove);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FAddRemove->WordLabeledEdit));
    QTest::keyClicks(focused(), QStringLiteral("zephyr"));
    press(focused(), Qt::Key_Return);
    QTest::keyClicks(focused(), QStringLiteral("a soft gentle breeze"));
    press(focused(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(tableRows(f->folder.file("Second.mdb"), "SELECT DefForTest FROM Words WHERE Word = 'zephyr'"),
                 QStringList{"a soft gentle breeze"});
    press(focused() ? focused() : FAddRemove, Qt::Key_Escape);
    QTRY_VERIFY(!FAddRemove->isVisible());

    // A five-question test: Ctrl+T, Home picks 5, Alt+S starts; each question a number and
    // Enter, Enter again after a mistake; the end box stores the result.
    QApplication::setActiveWindow(FMain);
    press(FMain, Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(FTest->isVisible());
    QApplication::setActiveWindow(FTest);
    QVERIFY(QTest::qWaitForWindowActive(FTest));
    FTest->ComboBoxQuestionCount->setFocus(Qt::TabFocusReason);
    press(FTest->ComboBoxQuestionCount, Qt::Key_Home);
    QCOMPARE(FTest->ComboBoxQuestionCount->currentText(), QStringLiteral("5"));
    f->dialogs.setNextAnswer(ui::Button::Yes); // "Test bitti! Sonucu kaydetmek istiyor musunuz?"
    press(focused(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(FTest->testRunning());
    for (int q = 0; q < 5; ++q) {
        QTRY_VERIFY(FTest->SpeedButtonOK->isEnabled());
        // The first answer wrong on purpose, so that N goes on after it.
        const int pick = q == 0 ? (testState().CorrectSlot + 1) % 5 : testState().CorrectSlot;
        press(focused() ? focused() : FTest, Qt::Key(Qt::Key_1 + pick));
        press(focused() ? focused() : FTest, Qt::Key_Return);
        if (q == 0) {
            QTRY_VERIFY(FTest->SpeedButtonNext->isEnabled());
            press(focused() ? focused() : FTest, Qt::Key_N);
        }
    }
    QTRY_COMPARE(tableRows(f->folder.file("Second.mdb"), "SELECT TotalQuestion, True FROM Results"), QStringList{"5|4"});
    press(focused() ? focused() : FTest, Qt::Key_Escape);
    QTRY_VERIFY(!FTest->isVisible());

    // Harvest two words: Ctrl+Shift+S, type the text, Tab to the split, the words by Enter,
    // Alt+K stores them.
    QApplication::setActiveWindow(FMain);
    press(FMain, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(FScanText->isVisible());
    QApplication::setActiveWindow(FScanText);
    QVERIFY(QTest::qWaitForWindowActive(FScanText));
    FScanText->MemoKelime->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(FScanText->MemoKelime, QStringLiteral("lucid quixotic"));
    for (int i = 0; i < 10 && focused() != FScanText->ButtonKelimeAyristir; ++i)
        press(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), static_cast<QWidget *>(FScanText->ButtonKelimeAyristir));
    press(focused(), Qt::Key_Space);
    QTRY_COMPARE(FScanText->ListBoxKelime->count(), 2);
    while (focused() != FScanText->ListBoxKelime)
        press(focused(), Qt::Key_Tab);
    press(focused(), Qt::Key_Home);
    press(focused(), Qt::Key_Return);
    press(focused(), Qt::Key_Home);
    press(focused(), Qt::Key_Return);
    QCOMPARE(FScanText->ListBoxKaydet->count(), 2);
    press(focused(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(tableRows(f->folder.file("Second.mdb"), "SELECT Word FROM Words WHERE Word IN ('lucid', 'quixotic') ORDER BY Word"),
                 (QStringList{"lucid", "quixotic"}));
    press(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!FScanText->isVisible());

    // Look a word up: Ctrl+L, the word, Enter; Esc closes.
    QApplication::setActiveWindow(FMain);
    press(FMain, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(FFindWordOnWeb->isVisible());
    QApplication::setActiveWindow(FFindWordOnWeb);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FFindWordOnWeb->edtFindWord));
    QTest::keyClicks(focused(), QStringLiteral("lucid"));
    press(focused(), Qt::Key_Return);
    QTRY_VERIFY(FFindWordOnWeb->WebBrowser2->property("url").toUrl().toString().contains(QLatin1String("lucid")));
    press(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!FFindWordOnWeb->isVisible());
}

int main(int argc, char **argv)
{
    prepareBrowserEngine(); // the lookup window is among those driven
    QApplication app(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}
// Ctrl+F selects the last search, so what is typed replaces it instead of being added to it.
void TestKeyboard::searchStartsAfresh()
{
    f->createWindows();
    FMain->show();
    QApplication::setActiveWindow(FMain);
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    press(FMain, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->WordEdit));
    QTest::keyClicks(FMain->WordEdit, QStringLiteral("sinc"));
    const QString first = FMain->DBWordEdit->text();
    press(FMain->WordEdit, Qt::Key_Escape);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->DBGridWords));
    press(FMain, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->WordEdit));
    QTest::keyClicks(FMain->WordEdit, QStringLiteral("brav"));
    QCOMPARE(FMain->WordEdit->text(), QStringLiteral("brav"));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("brave"));
    QVERIFY(first != FMain->DBWordEdit->text());
}

// Letters typed while the list has the focus go to the search box.
void TestKeyboard::typingInTheListSearches()
{
    f->createWindows();
    FMain->show();
    QApplication::setActiveWindow(FMain);
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    FMain->DBGridWords->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(FMain->DBGridWords, QStringLiteral("bra"));
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->WordEdit));
    QCOMPARE(FMain->WordEdit->text(), QStringLiteral("bra"));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("brave"));
    // The arrows stay the list's.
    press(FMain->WordEdit, Qt::Key_Escape);
    QTRY_COMPARE(focused(), static_cast<QWidget *>(FMain->DBGridWords));
    const int row = FMain->DBGridWords->currentIndex().row();
    press(FMain->DBGridWords, Qt::Key_Down);
    QCOMPARE(FMain->DBGridWords->currentIndex().row(), row + 1);
    QCOMPARE(focused(), static_cast<QWidget *>(FMain->DBGridWords));
}

void TestKeyboard::buttonsPressedByEnterAndSpace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const char *button : {"Start Test", "Options OK"}) {
        QTest::addRow("%s, Enter", button) << QString::fromLatin1(button) << int(Qt::Key_Return);
        QTest::addRow("%s, Space", button) << QString::fromLatin1(button) << int(Qt::Key_Space);
    }
}

// A button that has the focus is pressed by Enter as by Space.
void TestKeyboard::buttonsPressedByEnterAndSpace()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    f->createWindows();
    FMain->show();
    const bool test = button == QLatin1String("Start Test");
    QWidget *window = test ? static_cast<QWidget *>(FTest) : static_cast<QWidget *>(FOptions);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (test)
        FTest->ComboBoxQuestionCount->setCurrentText(QStringLiteral("5"));
    QWidget *target = test ? static_cast<QWidget *>(FTest->ButtonStart) : static_cast<QWidget *>(FOptions->SpeedButtonApply);
    for (int i = 0; i < 40 && focused() != target; ++i)
        press(focused() ? focused() : window, Qt::Key_Tab);
    QCOMPARE(focused(), target);
    press(target, Qt::Key(key));
    if (test)
        QTRY_VERIFY(FTest->testRunning());
    else
        QTRY_VERIFY(!FOptions->isVisible());
}

// Ctrl+Q ends the program and Ctrl+R shows the results from the test window too.
void TestKeyboard::quitAndResultsFromOtherWindows()
{
    f->createWindows();
    FMain->show();
    FTest->show();
    QApplication::setActiveWindow(FTest);
    QVERIFY(QTest::qWaitForWindowActive(FTest));
    press(FTest, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(FResults->isVisible());
    QSignalSpy closed(FMain, &TFMain::closed);
    QApplication::setActiveWindow(FTest);
    QVERIFY(QTest::qWaitForWindowActive(FTest));
    press(FTest, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(closed.count(), 1);
}

#include "tst_keyboard.moc"
