// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "platform/IniFile.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/UAbout.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"
#include "quiz/Test.h"
#include "quiz/UResults.h"
#include "ui/Backdrop.h"
#include "ui/Colors.h"
#include "ui/DataControls.h"
#include "ui/Styles.h"
#include "web/UFindWordOnWeb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <sqlite3.h>

using namespace testing;

namespace {

// Reads the record the main window's query stands on, so a check made with it tells where the
// dataset is, whatever the controls bound to it happen to show.
QString currentWord() { return FMain->WordsADOQuery.asString(QStringLiteral("Word")); }

// The colour is read back from a dynamic property on the widget. If the property is missing,
// value() gives an invalid QColor, which equals no real colour, so a field that was never coloured
// fails its comparison instead of passing as black.
QColor fieldColor(QWidget *w) { return w->property("fieldColor").value<QColor>(); }


} // namespace

// Qt Test runs the slots in the order declared, with init() before and cleanup() after each test
// function and each data row. A typical test first writes the dictionary and Start.ini into the
// fixture's folder, then creates the windows, because they read both while being created. It then
// acts through the global window pointers and checks three places: the controls, the messages
// recorded in f->dialogs, and the dictionary file, read with tableRows(). Files written after
// createWindows() would not affect that start.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowSet();
    void startShowsMainWindowFirst_data();
    void startShowsMainWindowFirst();
    void tabLeavesTheWordList();
    void noSettingsFile();
    void settingsApplied_data();
    void settingsApplied();
    void fontSurvivesShowAndStyle();
    void readableTextColour_data();
    void readableTextColour();
    void unaddressableRowsNotice();
    void missingStartUpDictionary();
    void missingDefaultDictionaryOnly();
    void stampWrittenOnClose();
    void stampWriteFailureStillCloses();
    void editToggle();
    void editToggleOnEmptyDictionary();
    void refusedPostStaysInEditMode();
    void prefixSearch_data();
    void prefixSearch();
    void searchBoxShowsAndHides();
    void screenMatchesAFreshDrawing();
    void controlsOverACopyOfTheirParentsMatchAFreshDrawing();
    void gridLinesWhereTheTableViewDrawsThem();
    void gridCellsDrawnAsTheStyleDraws();
    void sortBothWays();
    void deleteWord_data();
    void deleteWord();
    void deleteOnEmptyDictionary();
    void gridKeys();
    void typedTextIsStored_data();
    void typedTextIsStored();
    void memoShowsEachWordAfresh_data();
    void memoShowsEachWordAfresh();
    void refusedStoreOnCloseNamesTheWord();
    void toolbarShowsEachWindowOnce();
    void modalWindows();
    void helpTexts();
    void styles();
    void aboutWindow();

private:
    // Owns the folder, the windows and the recorded dialogs of one test. It is set from init() to
    // cleanup(), so a test body can use it without a null check.
    std::unique_ptr<AppFixture> f;
};

// Called again for each row of a data-driven test, so a row gets a fixture of its own and not the
// one the row before has used.
void TestMainWindow::init()
{
    f = std::make_unique<AppFixture>();
}

// Qt Test calls this after a failed test too. QVERIFY and QCOMPARE leave the test function by a
// plain return, so teardown written at the end of a test body would be skipped, while this is not.
void TestMainWindow::cleanup()
{
    f.reset();
}

// Tab and Shift+Tab leave the word list as they leave every control; the arrows move between
// its rows.
void TestMainWindow::tabLeavesTheWordList()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    // QApplication::focusWidget() reports the focus of the active window. If the main window is
    // not active, it returns null and the focus checks below fail for the wrong reason.
    FMain->activateWindow();
    FMain->DBGridWords->setFocus();
    QCOMPARE(QApplication::focusWidget(), FMain->DBGridWords);
    // recNo() counts from 1. The list opens on record 1, so one Down gives 2, and that 2 is what
    // both Tab keys below must leave alone.
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Down);
    QCOMPARE(FMain->WordsADOQuery.recNo(), 2);
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != FMain->DBGridWords);
    QCOMPARE(FMain->WordsADOQuery.recNo(), 2); // Tab moved no row
    FMain->DBGridWords->setFocus();
    // Shift+Tab reaches Qt widgets as Key_Backtab with the Shift modifier, so it is sent in that
    // form. The focus was put back first, since the Tab above had already taken it out of the
    // list.
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != FMain->DBGridWords);
    QCOMPARE(FMain->WordsADOQuery.recNo(), 2);
}

// Pins what the rest of the program relies on after creation: the order of the windows, their
// captions, the links between their datasets and their window flags. A window added to the set has
// to be added to the list of names below at its own place in the order.
void TestMainWindow::windowSet()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    // The classic windows in their order, then the Import words and Restore windows.
    QCOMPARE(windowCreationOrder(), (QStringList{"FMain", "FAddRemove", "FTest", "FResults", "FOptions", "FOpenFile",
                                                 "FCreateFile", "FScanText", "frmAbout", "FFindWordOnWeb", "FImportWords",
                                                 "FRestoreBackup"}));
    QVERIFY(FMain && FAddRemove && FTest && FResults && FOptions && FOpenFile && FCreateFile && FScanText && frmAbout && FFindWordOnWeb);
    const QList<QPair<QWidget *, QString>> captions = {
        {FMain, "Lexmira 1.0"}, {FAddRemove, "Add New Word"}, {FTest, "Test"}, {FResults, "Results"},
        {FOptions, "Options"}, {FOpenFile, "Open New File"}, {FCreateFile, "Create a New File"},
        {FScanText, "Dosyadan Kelime Ekle"}, {frmAbout, "About"}, {FFindWordOnWeb, "Internette Kelime Ara"}};
    // The main window is left out of the visibility check, while each of the others must have been
    // created hidden. The caption serves as the failure message, so it tells which window was
    // visible.
    for (const auto &c : captions) {
        QCOMPARE(c.first->windowTitle(), c.second);
        if (c.first != FMain)
            QVERIFY2(!c.first->isVisible(), qPrintable(c.second));
    }
    // Fixed references between the windows' layouts.
    QCOMPARE(FAddRemove->AddRemoveDataSource->dataSet(), &FMain->WordsADOQuery);
    // Addresses are compared, not contents: the test window must use the very connection the main
    // window owns. With a connection of its own it would not follow when another dictionary is
    // opened in the main window.
    QCOMPARE(FTest->ADOTableForTest.connection(), &FMain->ADOConnection);
    QCOMPARE(FResults->DataSource1->dataSet(), &FTest->ADOTableResults);
    QVERIFY(FAddRemove->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(FOpenFile->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(FTest->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Creating the whole set over a good dictionary and no settings file must not raise a message.
    QVERIFY(f->dialogs.shown.isEmpty());
}

// The two rows cover the two events that can bring the remaining windows into being: the first
// paint, and a key that arrives before it.
void TestMainWindow::startShowsMainWindowFirst_data()
{
    QTest::addColumn<bool>("keyFirst");
    QTest::newRow("painted") << false;
    QTest::newRow("a key before the paint") << true;
}

// As the program starts, the main window is made and shown alone; the others come after its
// first paint, or before a key that comes earlier is handled.
void TestMainWindow::startShowsMainWindowFirst()
{
    QFETCH(bool, keyFirst);
    const QString path = f->folder.makeStarterDictionary();
    // Used here in place of the fixture's createWindows(), because the test has to see the state
    // between the making of the main window and the making of the others.
    startWindowSet();
    // Destroys the set on every way out, including the early return of a failed check. As a local
    // guard it also runs before cleanup() resets the fixture, so the windows go before the folder
    // they work on.
    const auto teardown = qScopeGuard([] { destroyWindowSet(); });
    QVERIFY(FMain);
    QVERIFY(!FAddRemove && !frmAbout && !FImportWords);
    FMain->show();
    if (keyFirst) {
        // The key is delivered directly, inside this call, so the windows must exist by the time
        // it returns. That is why the next check uses a plain QVERIFY and does not wait.
        QTest::keyClick(FMain, Qt::Key_F1); // no event handled between the show and the key
        QVERIFY(frmAbout && FRestoreBackup);
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        // The other windows are made from the event loop after the paint, so this has to keep
        // events running while it waits. FRestoreBackup comes last in the order, so once it is
        // there the others are there too.
        QTRY_VERIFY(FRestoreBackup); // the last one made
    }
    // The order must be the same on both paths: being hurried by a key may change when the windows
    // are made, but not their sequence.
    QCOMPARE(windowCreationOrder(), (QStringList{"FMain", "FAddRemove", "FTest", "FResults", "FOptions", "FOpenFile",
                                                 "FCreateFile", "FScanText", "frmAbout", "FFindWordOnWeb", "FImportWords",
                                                 "FRestoreBackup"}));
    // The dictionary was open from the first paint.
    QCOMPARE(QString::number(FMain->WordsADOQuery.recordCount()), tableRows(path, "SELECT COUNT(*) FROM Words").value(0));
}

void TestMainWindow::noSettingsFile()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    for (QWidget *w : FMain->browsingFields()) {
        // QFont::family() returns the family that was asked for, not the one found on the system,
        // so this holds on a machine without Verdana. Checks of the font really used go through
        // QFontInfo, as in fontSurvivesShowAndStyle().
        QCOMPARE(w->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(w->font().pointSize(), 10);
        QCOMPARE(fieldColor(w), QColor(Qt::black));
    }
    QVERIFY(FMain->DBWordEdit->font().bold());
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary : Dictionary.mdb"));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 67"));
    QCOMPARE(FMain->statusPanelText(1), QStringLiteral("Last Used Date : 01.01.1900 , Time : 00:00:00"));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("abundant"));
    QCOMPARE(FMain->DBDefForTestEdit->text(), QStringLiteral("existing in large quantities; plentiful"));
    QCOMPARE(FMain->RichEditHelp->toPlainText(), QStringLiteral("Lexiverse with Lexmira."));
    QVERIFY(FMain->DBGridWords->isReadOnly());
    QVERIFY(f->dialogs.shown.isEmpty());
}

// Each row gives a settings file and what the fields must look like after reading it. A key left
// out of the file has to fall back to its default by itself, without upsetting the keys that are
// there.
void TestMainWindow::settingsApplied_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("wordColor");
    // Sizes may be written in hexadecimal: 0x0C is 12. Colours are one integer with red in the
    // lowest byte, so 255 is 0x0000FF in that order and means pure red, and 16777215 is 0xFFFFFF,
    // white.
    QTest::newRow("font and red word") << QByteArray("[Font]\nName=Tahoma\nSize=0x0C\n[Colors]\nWordColor=255\nGridColor=16777215\n")
                                       << "Tahoma" << 12 << QColor(255, 0, 0);
    // An empty name and a size that is not a number both count as not given: the result is Verdana
    // 10, not an empty family or size 0.
    QTest::newRow("empty name keeps Verdana") << QByteArray("[Font]\nName=\nSize=letters\n") << "Verdana" << 10 << QColor(Qt::black);
    // A leading $ also marks hexadecimal. Read from the highest byte down, $FF8000 is blue FF,
    // green 80, red 00, which gives QColor(0, 0x80, 0xFF). Reading it in the usual RGB order would
    // give orange.
    QTest::newRow("blue-green") << QByteArray("[Colors]\nWordColor=$FF8000\n") << "Verdana" << 10 << QColor(0, 0x80, 0xFF);
}

void TestMainWindow::settingsApplied()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(QColor, wordColor);
    f->folder.makeStarterDictionary();
    // Must come before createWindows(), which is when the settings are read.
    f->folder.writeFile("Database/Start.ini", ini);
    f->createWindows();
    for (QWidget *w : FMain->browsingFields()) {
        QCOMPARE(w->font().family(), family);
        QCOMPARE(w->font().pointSize(), size);
    }
    QVERIFY(FMain->DBWordEdit->font().bold()); // style stays as declared
    QCOMPARE(fieldColor(FMain->DBWordEdit), wordColor);
    // Just the first row sets GridColor, so the other rows skip this check and make no statement
    // about the list's colour.
    if (ini.contains("GridColor"))
        QCOMPARE(fieldColor(FMain->DBGridWords), QColor(Qt::white));
}

// The font from the settings is what the fields draw with once shown, and after a change
// of style; the word field stays bold.
void TestMainWindow::fontSurvivesShowAndStyle()
{
    f->folder.makeStarterDictionary();
    f->folder.writeFile("Database/Start.ini", "[Font]\nName=DejaVu Serif\nSize=15\n[Colors]\nWordColor=16777215\n"
                                              "GridColor=16777215\nDefForTestColor=16777215\n");
    // A style sheet can override fonts set on widgets, so the style is in place before the windows
    // get theirs. The test then sets it again on visible windows, which makes Qt polish them anew.
    QVERIFY(ui::trySetStyle("Iceberg Classico", false)); // as the program starts: style first
    f->createWindows();
    // The checks inside the lambda return from the lambda, not from the test, so after a failure
    // the later stages still run. The message therefore carries both the field's name and the
    // stage.
    auto check = [](const char *when) {
        for (QWidget *w : FMain->browsingFields()) {
            const QString what = w->objectName() + ", " + when;
            QVERIFY2(w->font().family() == "DejaVu Serif", qPrintable(what + ": " + w->font().family()));
            QVERIFY2(w->font().pointSize() == 15, qPrintable(what));
            // QFontInfo tells which font the system really supplies for the request. This needs
            // DejaVu Serif to be installed; without it a substitute's name comes back and the
            // check fails.
            QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("DejaVu Serif"));
            // Bold belongs to the word field and to no other, so the comparison also catches a
            // field that picked up bold by mistake.
            QCOMPARE(w->font().bold(), w == FMain->DBWordEdit);
        }
    };
    check("created");
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    check("shown");
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    QApplication::processEvents();
    check("after a style change");

    // A font chosen in Options reaches the shown fields at once and comes back at the next start.
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPointSize(13);
    // The answer is queued before the click, because the click on the font button asks for a font
    // and takes its answer from this list while the click is still being handled.
    f->dialogs.fontAnswers << chosen;
    FOptions->show();
    QTest::mouseClick(FOptions->SpeedButtonFontDialog, Qt::LeftButton);
    QApplication::processEvents();
    for (QWidget *w : FMain->browsingFields()) {
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->font().pointSize(), 13);
    }
    // The fields already show the new font before this click. Apply is pressed before the windows
    // are destroyed because the next start can know the font from the settings file alone.
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    f->destroyWindows();
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    for (QWidget *w : FMain->browsingFields()) {
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->font().pointSize(), 13);
        QCOMPARE(w->font().bold(), w == FMain->DBWordEdit);
    }
}

// The rows hold backgrounds whose best text colour is easy to get wrong. Saturated blue is dark by
// WCAG luminance, about 0.07, while saturated red, at about 0.21, already calls for dark text.
void TestMainWindow::readableTextColour_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("lightText");
    QTest::newRow("pure blue") << QColor(0, 0, 255) << true; // HSL calls it half light; it is dark
    QTest::newRow("navy") << QColor(0, 0, 128) << true;
    QTest::newRow("black") << QColor(Qt::black) << true;
    // Near the turning point. Red has a luminance of 0.2126, so the light text (about 0.92) gives
    // (0.92 + 0.05) / (0.2126 + 0.05), about 3.7, and the dark text (about 0.009) gives 0.2626 /
    // 0.059, about 4.5. Dark wins.
    QTest::newRow("pure red") << QColor(255, 0, 0) << false;
    QTest::newRow("yellow") << QColor(255, 255, 0) << false;
    QTest::newRow("pure green") << QColor(0, 255, 0) << false;
    QTest::newRow("white") << QColor(Qt::white) << false;
    QTest::newRow("mid grey") << QColor(128, 128, 128) << false;
}

// The browsing fields pick the text colour that contrasts more (WCAG 2), and it is the colour
// the field really draws with once shown.
void TestMainWindow::readableTextColour()
{
    QFETCH(QColor, background);
    QFETCH(bool, lightText);
    const QColor text = ui::readableTextColor(background);
    // The two text colours lie far apart, at luminances of about 0.92 and 0.009, so 0.5 separates
    // them without naming the exact colour.
    QCOMPARE(ui::relativeLuminance(text) > 0.5, lightText);
    // The candidate that should not have been chosen. The comparison below shows that it would
    // contrast no better, which also catches a wrong expectation in the data rows.
    const QColor other = lightText ? QColor(0x10, 0x18, 0x20) : QColor(0xF2, 0xF6, 0xFA);
    QVERIFY(ui::contrastRatio(text, background) >= ui::contrastRatio(other, background));

    f->folder.makeStarterDictionary();
    // The colour goes through valueFromColor(), so the file holds the same integer form, red in
    // the lowest byte, that the settings reader expects.
    f->folder.writeFile("Database/Start.ini", "[Colors]\nDefForTestColor=" + QByteArray::number(ui::valueFromColor(background)) + "\n");
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    // The palette is read after the window is shown, because a style sheet takes hold when a
    // widget is polished and could replace colours set earlier. Text and base are both checked, as
    // the contrast holds just for the pair.
    QCOMPARE(FMain->DBDefForTestEdit->palette().color(QPalette::Text), text);
    QCOMPARE(FMain->DBDefForTestEdit->palette().color(QPalette::Base), background);
}

// Words whose columns take every row-id name open for browsing, with the read-only notice.
void TestMainWindow::unaddressableRowsNotice()
{
    const QString path = f->folder.file("Dictionary.mdb");
    // SQLite reaches a row's id by the names rowid, _rowid_ and oid, but a real column of the same
    // name hides that meaning. With all three taken and no primary key, a statement has no sure
    // way to name one row, so an update or delete could hit others with the same content.
    runSql(path, "CREATE TABLE Words (Word TEXT, DefForTest TEXT, Definition TEXT, Example TEXT, rowid, _rowid_, oid);"
                 "INSERT INTO Words VALUES ('only', 's', 'd', 'e', 1, 1, 1);");
    f->createWindows();
    QCOMPARE(f->dialogs.texts(), QStringList{"'Dictionary.mdb' cannot be written: you can look words up in it and take "
                                             "tests, but no change can be stored."});
    QCOMPARE(currentWord(), QStringLiteral("only"));
    // Drops the notice from the start, so that the count below covers the messages of the delete
    // alone.
    f->dialogs.shown.clear();
    f->dialogs.setNextAnswer(ui::Button::Yes);
    QTest::mouseClick(FMain->SpeedButtonRemove, Qt::LeftButton);
    // The question still comes before the refusal, so the answer Yes set above is used up by the
    // first of the two messages. The row count below then shows that nothing was deleted.
    QCOMPARE(f->dialogs.texts().size(), 2); // the question, then the refusal
    QVERIFY(f->dialogs.texts().last().contains("can only be read"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"1"});
}

// A dictionary named in the settings but not on the disk gives one error, and the main window
// stays usable without a dataset: no name in the title, empty status panels, an inactive query and
// a list of no rows.
void TestMainWindow::missingStartUpDictionary()
{
    f->folder.makeStarterDictionary();
    f->folder.writeFile("Database/Start.ini", "[StartUp File]\nFileName=Gone.mdb\n");
    f->createWindows();
    QCOMPARE(f->dialogs.shown.size(), 1);
    QVERIFY(f->dialogs.shown[0].text.startsWith(QStringLiteral("Could not find file")));
    QVERIFY(f->dialogs.shown[0].text.contains(QStringLiteral("Gone.mdb")));
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::Error);
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary "));
    QCOMPARE(FMain->statusPanelText(0), QString());
    QCOMPARE(FMain->statusPanelText(1), QString());
    QVERIFY(!FMain->WordsADOQuery.isActive());
    QCOMPARE(FMain->DBGridWords->model()->rowCount(), 0);
    // SQLite's ordinary open creates a missing database. The failed start must not leave an empty
    // Gone.mdb behind, or the next start would find a file and open it.
    QVERIFY(!QFile::exists(f->folder.file("Gone.mdb")));
    // The other windows were created all the same.
    QVERIFY(FFindWordOnWeb);
}

// The settings name Mine.mdb and there is no Dictionary.mdb. The start must neither complain about
// the default file nor create it on the way to the named one.
void TestMainWindow::missingDefaultDictionaryOnly()
{
    f->folder.makeDictionary("Mine.mdb", QStringList{"one", "two"});
    f->folder.writeFile("Database/Start.ini", "[StartUp File]\nFileName=Mine.mdb\n");
    f->createWindows();
    // Nothing at start opens a dictionary other than the one the settings name.
    QCOMPARE(f->dialogs.texts(), QStringList());
    QVERIFY(!QFile::exists(f->folder.file("Dictionary.mdb")));
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary : Mine.mdb"));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 2"));
}

// Covers the round trip of the last-used stamp: shown as read at start, replaced in the file on
// close, and left unchanged on the screen of the run that is closing.
void TestMainWindow::stampWrittenOnClose()
{
    f->folder.makeStarterDictionary();
    f->folder.writeFile("Database/Start.ini", "[Last Used]\nDate=3/4/26\nTime=10:20:30\n");
    f->createWindows();
    // The stored date is shown as the text it is. Parsing and formatting it again would depend on
    // the locale, as 3/4/26 can mean March or April.
    QCOMPARE(FMain->statusPanelText(1), QStringLiteral("Last Used Date : 3/4/26 , Time : 10:20:30"));
    // The spy has to be connected before the close, as it counts just the signals sent from then
    // on. One close must give exactly one signal.
    QSignalSpy closed(FMain, &TFMain::closed);
    FMain->show();
    FMain->close();
    QCOMPARE(closed.count(), 1);
    IniFile ini(QStringLiteral("Database/Start.ini"));
    const QString date = ini.readString("Last Used", "Date", "");
    const QString time = ini.readString("Last Used", "Time", "");
    // The stamp's date follows the short format of the system locale, so the expected text is
    // built with the same locale and is not written out here.
    QCOMPARE(date, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY2(QTime::fromString(time, "HH:mm:ss").isValid() || !time.isEmpty(), qPrintable(time));
    QVERIFY(!time.contains(QStringLiteral("UTC")));
    // The stamp shown stays the one read at start.
    QCOMPARE(FMain->statusPanelText(1), QStringLiteral("Last Used Date : 3/4/26 , Time : 10:20:30"));

    // No settings file before: afterwards it holds only the stamp.
    f->destroyWindows();
    // Removed between the destruction of the old windows and the creation of the new ones, so the
    // second start finds no settings file.
    QFile::remove(f->folder.file("Start.ini"));
    f->createWindows();
    // The window was not shown this time, and closing it must write the stamp all the same.
    FMain->close();
    const QByteArray written = f->folder.readFile("Database/Start.ini");
    QVERIFY(written.startsWith("[Last Used]\nDate="));
    // Every section of the file opens with a bracket, so a single bracket means the stamp is the
    // one section. A close that also wrote default fonts or colours would raise the count.
    QCOMPARE(written.count('['), 1);
}

// Failure to write the settings is reported but must not keep the user in the program: close()
// still returns true and closed() is still sent once.
void TestMainWindow::stampWriteFailureStillCloses()
{
    f->folder.makeStarterDictionary();
    // A folder under the file's name can be neither read nor written as a file, whatever rights
    // the account has, so one obstacle brings about both the failure at start and the one at
    // close.
    QDir(f->folder.databaseFolder()).mkdir("Start.ini"); // a folder where the file should be
    f->createWindows();
    QSignalSpy closed(FMain, &TFMain::closed);
    FMain->show();
    QVERIFY(FMain->close());
    QCOMPARE(closed.count(), 1);
    // The folder in the file's place was reported once at start; the write is reported as such.
    QCOMPARE(f->dialogs.texts().size(), 2);
    QVERIFY(f->dialogs.texts().first().contains("cannot be read (it is a folder)"));
    QCOMPARE(f->dialogs.texts().last(), "Unable to write to " + QDir::toNativeSeparators("Database/Start.ini"));
}

// Follows one dictionary through three rounds of edit mode: a change stored by leaving it, a round
// without changes, and a change stored by moving to another record while still in it.
void TestMainWindow::editToggle()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
    f->createWindows();
    FMain->SpeedButtonEdit->click();
    QVERIFY(!FMain->DBGridWords->isReadOnly());
    QVERIFY(!FMain->DBDefForTestEdit->isReadOnly());
    QVERIFY(!FMain->DBMemoDefinition->isReadOnly());
    QVERIFY(!FMain->DBMemoExample->isReadOnly());
    // The word field stays read-only in edit mode because a click on it opens the search box. The
    // word itself is changed in the list.
    QVERIFY(FMain->DBWordEdit->isReadOnly());
    QCOMPARE(FMain->RichEditHelp->toPlainText(),
             QStringLiteral("You are in edit mode now. Don't forget to click again after modifiying the record."));
    // End puts the cursor behind the existing text, so "short alpha" becomes "short alpha!".
    // Without it the mark would be typed wherever the cursor happened to be.
    QTest::keyClick(FMain->DBDefForTestEdit, Qt::Key_End);
    QTest::keyClicks(FMain->DBDefForTestEdit, "!");
    // The first key that changes a bound field takes the dataset from Browse to Edit. Nothing is
    // written to the file until the record is posted.
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Edit);
    FMain->DBMemoExample->setPlainText("line one\nline two");
    // Emptied so that the count found after the click must have been written by that click, and is
    // not the text left over from the start.
    FMain->setStatusPanelText(0, QString());
    FMain->SpeedButtonEdit->click();
    QVERIFY(FMain->DBGridWords->isReadOnly());
    QVERIFY(FMain->DBMemoExample->isReadOnly());
    QCOMPARE(FMain->RichEditHelp->toPlainText(), QStringLiteral("You just quit edit mode. The changes have been saved."));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 2"));
    // Read from the file and not from the window, so it proves the record was posted. The memo's
    // "\n" is stored as "\r\n", which keeps the line ends in the file in one form.
    QCOMPARE(tableRows(path, "SELECT DefForTest, Example FROM Words WHERE Word = 'alpha'"),
             QStringList{"short alpha!|line one\r\nline two"});

    // Leaving edit mode without a change still posts and refreshes the count.
    FMain->SpeedButtonEdit->click();
    FMain->setStatusPanelText(0, QString());
    FMain->SpeedButtonEdit->click();
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 2"));
    QVERIFY(f->dialogs.shown.isEmpty());

    // A change moved away from is stored by the move.
    FMain->SpeedButtonEdit->click();
    QTest::keyClick(FMain->DBDefForTestEdit, Qt::Key_End);
    QTest::keyClicks(FMain->DBDefForTestEdit, "?");
    // Moving to another record posts the pending one. Edit mode is still on here, so the "?" gets
    // into the file without the button being pressed again.
    FMain->WordsADOQuery.next();
    QCOMPARE(tableRows(path, "SELECT DefForTest FROM Words WHERE Word = 'alpha'"), QStringList{"short alpha!?"});
}

// With no record to edit, a round of edit mode adds one: the count goes from 0 to 1 and the file
// holds one row, though nothing was typed.
void TestMainWindow::editToggleOnEmptyDictionary()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{});
    f->createWindows();
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 0"));
    FMain->SpeedButtonEdit->click();
    FMain->SpeedButtonEdit->click();
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 1"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"1"});
}

void TestMainWindow::refusedPostStaysInEditMode()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha"});
    // The trigger refuses just the update that would set 'no', so the dictionary opens and reads
    // as usual. RAISE(ABORT) undoes the statement and hands its text on as the error, which is why
    // the dialog must show exactly 'not this one'.
    runSql(path, "CREATE TRIGGER refuse BEFORE UPDATE ON Words WHEN NEW.DefForTest = 'no' "
                 "BEGIN SELECT RAISE(ABORT, 'not this one'); END");
    f->createWindows();
    FMain->SpeedButtonEdit->click();
    FMain->DBDefForTestEdit->selectAll();
    QTest::keyClicks(FMain->DBDefForTestEdit, "no");
    FMain->SpeedButtonEdit->click();
    QCOMPARE(f->dialogs.texts(), QStringList{"not this one"});
    // After a refused store the mode, the pending record and the typed text all stay, so the user
    // can correct the entry. Going back to read-only here would leave a change that can be neither
    // stored nor mended.
    QVERIFY(!FMain->DBGridWords->isReadOnly());
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Edit);
    QCOMPARE(FMain->DBDefForTestEdit->text(), QStringLiteral("no"));
}

void TestMainWindow::prefixSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prefix") << "be" << "beta";
    QTest::newRow("upper case") << "GAM" << "gamma";
    // The test places the query on "delta" before typing, so "delta" here means that the search
    // has not moved it.
    QTest::newRow("no match keeps the word") << "xyz" << "delta";
    QTest::newRow("ç") << "ça" << "çarşı";
    QTest::newRow("c is not ç") << "ca" << "cam";
    QTest::newRow("I finds ı") << "Il" << "ılık";
    QTest::newRow("İ finds i") << "İz" << "izmir";
    QTest::newRow("empty goes to the first") << "" << "alpha";
}

void TestMainWindow::prefixSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta", "cam", "çarşı", "delta", "gamma", "ılık", "izmir"});
    f->createWindows();
    FMain->WordsADOQuery.locate("Word", "delta", {});
    // The search box takes the place of the word field through this slot, so the typing below
    // meets the box in the state a user finds it in.
    FMain->DBWordEditClick();
    FMain->WordEdit->setText(QStringLiteral("q")); // some text first, so that clearing it is a change
    FMain->WordsADOQuery.locate("Word", "delta", {});
    // Letters outside ASCII arrive as key events that carry their text.
    FMain->WordEdit->clear();
    // Emptying the box is itself a search and goes to the first word. The query is put back on
    // "delta" so that the typed text, not the clearing, decides the result.
    FMain->WordsADOQuery.locate("Word", "delta", {});
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, FMain->WordEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // The box is already empty at this point, and clearing an empty box changes nothing and starts
    // no search. One letter is put in first so that the clear is a real change.
    if (typed.isEmpty()) {
        FMain->WordEdit->setText("x");
        FMain->WordEdit->clear();
    }
    // Both the query and the bound field are compared, because a search that moved the query
    // without refreshing the field would pass the first check alone.
    QCOMPARE(currentWord(), expected);
    QCOMPARE(FMain->DBWordEdit->text(), expected);
}

void TestMainWindow::searchBoxShowsAndHides()
{
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QVERIFY(!FMain->WordEdit->isVisible());
    // Taken before the box first appears. The list must have this same place while the box is
    // shown and after it is gone, or the window would jump with every search.
    const QRect gridPlace = FMain->DBGridWords->geometry();
    QTest::mouseClick(FMain->DBWordEdit, Qt::LeftButton);
    QVERIFY(FMain->WordEdit->isVisible());
    // The box stands in for the word field, which keeps its place in the layout.
    QVERIFY(!FMain->DBWordEdit->isVisible());
    QTest::keyClicks(FMain->WordEdit, "be");
    QCOMPARE(currentWord(), QStringLiteral("beta"));
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("beta"));
    QCOMPARE(FMain->DBGridWords->geometry(), gridPlace);
    // Called directly in place of moving the focus away, so the test does not depend on which
    // window is active.
    FMain->WordEditExit();
    QVERIFY(!FMain->WordEdit->isVisible());
    QVERIFY(FMain->DBWordEdit->isVisible());
    QCOMPARE(FMain->WordEdit->text(), QStringLiteral("be")); // kept for the next time
    FMain->DBWordEditClick();
    QVERIFY(!FMain->DBWordEdit->isVisible());
    // A click into the open box closes it again, so the same spot works as a switch: a click on
    // the word opens the search and a click on the box ends it.
    QTest::mouseClick(FMain->WordEdit, Qt::LeftButton);
    QVERIFY(!FMain->WordEdit->isVisible());
    QVERIFY(FMain->DBWordEdit->isVisible());
    QCOMPARE(FMain->DBGridWords->geometry(), gridPlace);
}

// The list and the memos draw their own background, so Qt no longer draws what lies beneath
// them before a move. What the screen shows after moves between long and short records and
// far through the list must be what a full drawing of the window shows, in each field's
// colour.
void TestMainWindow::screenMatchesAFreshDrawing()
{
    // 400 records, so that a jump can leave the visible part of the list. Odd numbers have a long
    // definition and numbers divisible by 3 a long example: 003 has both, 001 just the definition,
    // 000 just the example and 002 neither.
    QList<WordRow> rows;
    const QString longText = QStringLiteral("a line of a definition that is long enough\r\n").repeated(14);
    for (int i = 0; i < 400; ++i)
        rows.append({QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("short %1").arg(i),
                     i % 2 ? longText : QStringLiteral("one line"), i % 3 ? QString() : longText});
    f->folder.makeDictionary("Dictionary.mdb", rows);
    f->folder.writeFile("Database/Start.ini", "[Colors]\nDefinitionColor=" + QByteArray::number(ui::valueFromColor(QColor(0xff, 0xee, 0xaa)))
                                                  + "\nGridColor=" + QByteArray::number(ui::valueFromColor(QColor(0xaa, 0xdd, 0xff))) + "\n");
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    const QList<QWidget *> fields = {FMain->DBGridWords->viewport(), FMain->DBMemoDefinition->viewport(),
                                     FMain->DBMemoExample->viewport()};
    // Reads the pixels from the screen, with the widget's place given in the main window's
    // coordinates. Grabbing the widget instead would make it draw again and hide exactly the stale
    // pixels this test looks for. RGB32 drops the alpha channel, so images from the two sources
    // can be compared.
    auto onScreen = [](QWidget *w) {
        const QPoint at = w->mapTo(FMain, QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(FMain->winId(), at.x(), at.y(), w->width(), w->height()).toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Renders the widget anew into a pixmap, which gives the picture the screen should have
    // reached by its partial updates.
    auto drawnAfresh = [](QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The order matters: long to short text (001 to 002), a far jump (002 to 399), a jump back
    // (399 to 003) and neighbours with different lengths (200 to 201). It ends on 000, whose
    // one-line definition leaves the lower part of the memo empty for the colour check below.
    for (const QString word : {"word001", "word002", "word399", "word003", "word200", "word201", "word000"}) {
        QVERIFY(FMain->WordsADOQuery.locate("Word", word, {}));
        // The move has just asked for repaints. They must be carried out before the screen is
        // read, or the picture of the previous record would be compared.
        QCoreApplication::processEvents();
        for (QWidget *w : fields) {
            const QImage shown = onScreen(w);
            QVERIFY2(!shown.isNull(), qPrintable(w->parentWidget()->objectName()));
            QVERIFY2(shown == drawnAfresh(w), qPrintable(word + QLatin1Char(' ') + w->parentWidget()->objectName()));
        }
    }
    // Below the last line of a short definition the memo shows its own colour, and the list
    // beside an empty stretch shows the list's.
    const QImage memo = onScreen(FMain->DBMemoDefinition->viewport());
    // Word000 has a single line of definition, so a point 8 pixels above the memo's lower edge
    // lies well below the text and shows nothing but the background.
    QCOMPARE(memo.pixelColor(memo.width() / 2, memo.height() - 8), QColor(0xff, 0xee, 0xaa));
    auto *grid = FMain->DBGridWords;
    // The row after the current one is used because the current row is drawn in the selection
    // colour. On word000 that is row 1, and the point near its right end lies beyond the short
    // word.
    const QRect other = grid->visualRect(grid->model()->index(FMain->WordsADOQuery.currentRow() + 1, 0));
    QVERIFY(other.isValid());
    QCOMPARE(onScreen(grid->viewport()).pixelColor(other.right() - 4, other.center().y()), QColor(0xaa, 0xdd, 0xff));
}

// The search box, the short definition and the scroll bars of the list and the memos are
// repainted alone, over a copy of what the group box draws beneath them. What the screen shows after typing must be
// what a drawing of the whole window shows, after a change of colour beneath and a resize too.
void TestMainWindow::controlsOverACopyOfTheirParentsMatchAFreshDrawing()
{
    QList<WordRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("short %1").arg(i),
                     i % 50 == 0 ? QStringLiteral("sense\n").repeated(40) : QString(), {}}); // a handle to move
    f->folder.makeDictionary("Dictionary.mdb", rows);
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    // The flash time belongs to the whole application, so the old value is kept and the guard
    // below puts it back even when a check ends the test early.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // a caret that blinks between two pictures
    auto restoreFlash = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QTest::mouseClick(FMain->DBWordEdit, Qt::LeftButton);
    QVERIFY(FMain->WordEdit->isVisible());
    // These are the controls that repaint alone over a kept copy of what lies beneath. The scroll
    // bars are listed by themselves, since they are widgets apart from the list and the memos they
    // serve.
    const QList<QWidget *> controls = {FMain->WordEdit, FMain->DBDefForTestEdit, FMain->DBGridWords->verticalScrollBar(),
                                       FMain->DBMemoDefinition->verticalScrollBar(), FMain->DBMemoExample->verticalScrollBar()};
    auto area = [](QWidget *w) { return QRect(w->mapTo(FMain, QPoint(0, 0)), w->size()); };
    auto onScreen = [&](QWidget *w) {
        const QRect r = area(w);
        return QGuiApplication::primaryScreen()->grabWindow(FMain->winId(), r.x(), r.y(), r.width(), r.height()).toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Types the keys into the search box, takes the screen pictures of the controls, then compares
    // each with a full drawing. The keys are added to what the box already holds, so the calls
    // below build on one another.
    auto compareAfter = [&](const char *keys, const QString &expectedWord) {
        QTest::keyClicks(FMain->WordEdit, keys);
        QCoreApplication::processEvents();
        QCOMPARE(FMain->DBWordEdit->text(), expectedWord);
        QList<QImage> shown;
        // All screen pictures are taken before the second loop starts, because that loop releases
        // and renews the copies and so changes how the controls are drawn.
        for (QWidget *w : controls) {
            // With this attribute set, Qt does not draw the parent beneath the control before
            // painting it. If it were missing, the comparison would pass without testing the kept
            // copy at all.
            QVERIFY(w->testAttribute(Qt::WA_OpaquePaintEvent)); // repainted alone
            shown << onScreen(w);
        }
        for (int i = 0; i < controls.size(); ++i) {
            // With the copy released, the grab of the main window draws the group box itself
            // beneath the control. Left in place, the copy would appear in both pictures, and one
            // that was out of date would go unnoticed.
            ui::releaseBackdrop(controls[i]);
            const QImage fresh = FMain->grab(area(controls[i])).toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown[i] == fresh, qPrintable(controls[i]->objectName() + QLatin1Char(' ') + QLatin1String(keys)));
            ui::keepBackdrop(controls[i]);
        }
        // Lets the repaints caused by releasing and renewing the copies finish, so the next call
        // starts from a settled screen.
        QCoreApplication::processEvents();
    };
    // The first word starting with "word1" is word100. With "5" added the box holds "word15",
    // which finds word150, one of the words with 40 lines, so the definition's scroll bar gets a
    // handle to draw.
    compareAfter("word1", QStringLiteral("word100"));
    // A failed check in the lambda ends just the lambda. Without this test the function would go
    // on typing and report failures that merely follow from the first.
    if (QTest::currentTestFailed())
        return;
    compareAfter("5", QStringLiteral("word150"));
    if (QTest::currentTestFailed())
        return;
    // Another colour beneath the controls.
    auto restoreStyle = qScopeGuard([sheet = qApp->styleSheet()] { qApp->setStyleSheet(sheet); });
    // Changes the group box beneath the controls while the controls themselves stay as they are. A
    // copy taken before this point shows the old colour, so it has to be taken again.
    qApp->setStyleSheet(qApp->styleSheet() + QLatin1String("\nQGroupBox { background: #ffe0e0; border-radius: 9px; }"));
    QCoreApplication::processEvents();
    compareAfter("7", QStringLiteral("word157"));
    if (QTest::currentTestFailed())
        return;
    // A new size moves the controls and changes what lies beneath them, the second way in which a
    // kept copy goes out of date.
    FMain->resize(FMain->width() + 40, FMain->height() + 30);
    QCoreApplication::processEvents();
    // Takes the 7 off "word157", so that the "2" typed next makes "word152".
    QTest::keyClick(FMain->WordEdit, Qt::Key_Backspace);
    compareAfter("2", QStringLiteral("word152"));
}

// The list fills its grid lines itself; they must fall on the pixels, and in the colour, of
// the lines the table view strokes, whatever the scroll position and column widths.
void TestMainWindow::gridLinesWhereTheTableViewDrawsThem()
{
    QList<WordRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("word%1").arg(i), QStringLiteral("short %1").arg(i), {}, {}});
    f->folder.makeDictionary("Dictionary.mdb", rows);
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    auto *grid = FMain->DBGridWords;
    // The view's own grid must be off, since the list fills its lines itself. If both drew, the
    // comparison below could not tell them apart.
    QCOMPARE(grid->gridStyle(), Qt::NoPen);
    // Draws the same view twice, once with the list's lines and once with the view's own on as
    // well. If the two pictures are equal, the view's strokes fell on pixels that already had that
    // colour.
    auto compare = [grid](const QString &what) {
        const QImage filled = grid->viewport()->grab().toImage();
        grid->setGridStyle(Qt::SolidLine); // the table view's own lines
        const QImage stroked = grid->viewport()->grab().toImage();
        // Switched back before the check, which may return from the lambda, so the next call
        // starts from the list's own drawing again.
        grid->setGridStyle(Qt::NoPen);
        QVERIFY2(filled == stroked, qPrintable(what));
        // and there are lines: below a row the colour differs from the row's
        const int row = grid->rowAt(5);
        // The line takes the last pixel row of a cell: a row that starts at 0 and is 20 high has
        // it at 19. The pixel two rows higher, 17, belongs to the cell and must differ, or both
        // pictures might be equal because neither has lines.
        const int lineY = grid->rowViewportPosition(row) + grid->rowHeight(row) - 1;
        const int x = grid->columnViewportPosition(1) + 20;
        QVERIFY2(filled.pixelColor(x, lineY) != filled.pixelColor(x, lineY - 2), qPrintable(what));
    };
    compare(QStringLiteral("top"));
    QVERIFY(FMain->WordsADOQuery.locate("Word", "word77", {}));
    QCoreApplication::processEvents();
    compare(QStringLiteral("scrolled"));
    // Makes the first column 50 pixels wider than the visible part, which gives the horizontal
    // scroll bar a range. At its maximum the lines are drawn from a shifted origin, where an error
    // of one pixel would show.
    grid->horizontalHeader()->resizeSection(0, grid->viewport()->width() + 50);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    compare(QStringLiteral("wide first column, scrolled to its end"));
}

// The list draws its cells itself, laying each text out once; they must look as the style
// draws them: plain, selected, cut short, with Turkish letters and combining marks.
void TestMainWindow::gridCellsDrawnAsTheStyleDraws()
{
    const QStringList words = {"alpha", "çarşı ılık İzmir", "e\u0301te\u0301", "don't", "twenty-one 21",
                               "a word far too long to be shown whole in the narrow list of words at all"};
    f->folder.makeDictionary("Dictionary.mdb", words);
    QVERIFY(ui::trySetStyle("Iceberg Classico", false));
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    // Makes one row the current one, so the comparison covers the selected look along with the
    // plain one.
    QVERIFY(FMain->WordsADOQuery.locate("Word", "don't", {}));
    QCoreApplication::processEvents();
    auto *grid = FMain->DBGridWords;
    // The same rows in a plain view with the style's own item drawing, one indicator strip
    // narrower; the strip is the only thing the list adds.
    constexpr int kStrip = 17;
    QTableView plain;
    // Style sheet rules can address a widget by its object name. With the same name the plain view
    // matches the same rules as the list.
    plain.setObjectName(grid->objectName());
    // Square corners: the rounded frame would tint the corner pixel of its first cell.
    plain.setStyleSheet(grid->styleSheet() + QStringLiteral("\nQTableView { border-radius: 0; }"));
    plain.setFont(grid->font());
    // Both views show the one model, which setModel() does not take over, so the plain view on the
    // stack can go at the end without harm to the list.
    plain.setModel(grid->model());
    plain.setSelectionBehavior(QAbstractItemView::SelectRows);
    plain.setWordWrap(false);
    plain.verticalHeader()->hide();
    plain.horizontalHeader()->hide();
    plain.horizontalHeader()->setStretchLastSection(true);
    plain.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    plain.resize(grid->width() - kStrip, grid->height());
    // Selection belongs to a view and not to the model, so the current row has to be selected here
    // as well. Otherwise that row would differ by its colour alone.
    plain.selectionModel()->setCurrentIndex(grid->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // A precondition for the comparison: the text area must be equally wide in both views, or the
    // long word would be cut short at different places.
    QCOMPARE(plain.columnWidth(0), grid->columnWidth(0) - kStrip);
    // Whole views, so that the plain one's background, which its frame draws, is in too.
    const QImage ours = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage theirs = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < words.size(); ++row) {
        // visualRect() is relative to the viewport while the pictures are of whole views, hence
        // the shift by the viewport's position. The strip is cut off at the left, and the last
        // pixel column and row at the right and bottom, where the list draws its lines.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0)).adjusted(kStrip, 0, -1, -1).translated(grid->viewport()->pos());
        const QRect other = plain.visualRect(plain.model()->index(row, 0)).adjusted(0, 0, -1, -1).translated(plain.viewport()->pos());
        // Pictures of different size are unequal whatever they show, so the sizes are compared
        // first to give that case a message of its own.
        QCOMPARE(cell.size(), other.size());
        QVERIFY2(ours.copy(cell) == theirs.copy(other), qPrintable(grid->model()->index(row, 0).data().toString()));
    }
}

void TestMainWindow::sortBothWays()
{
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"beta", "alpha", "zeta", "çay"});
    f->folder.makeDictionary("Other.mdb", QStringList{"one", "two", "three"});
    f->createWindows();
    // A marker text: sorting changes neither the number of words nor the panel that shows it, so
    // the marker must still be there afterwards.
    FMain->setStatusPanelText(0, "unchanged");
    FMain->SpeedButtonZtoA->click();
    QCOMPARE(currentWord(), QStringLiteral("zeta"));
    QCOMPARE(FMain->WordsADOQuery.sql(), QStringLiteral("SELECT * FROM Words ORDER BY Word DESC"));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral("unchanged"));
    QCOMPARE(FMain->DBGridWords->model()->index(3, 0).data().toString(), QStringLiteral("alpha"));
    // Another dictionary opened later keeps the descending order.
    FOpenFile->show();
    QCOMPARE(FOpenFile->listedNames().contains("Other.mdb"), true);
    const auto items = FOpenFile->TreeViewFiles->findItems("Other.mdb", Qt::MatchExactly);
    FOpenFile->TreeViewFiles->setCurrentItem(items.value(0));
    // Opens the chosen file through the slot behind the OK button. The words there are one, three
    // and two, so the descending order carried over puts "two" first, and the switch to A to Z
    // puts "one" first.
    FOpenFile->SpeedButtonOKClick();
    QCOMPARE(currentWord(), QStringLiteral("two"));
    FMain->SpeedButtonAtoZClick();
    QCOMPARE(currentWord(), QStringLiteral("one"));
    QCOMPARE(FMain->WordsADOQuery.sql(), QStringLiteral("SELECT * FROM Words ORDER BY Word"));
    // The sort must give the dataset back with its controls enabled. If they stayed disabled, the
    // fields and the list would no longer follow the current record.
    QVERIFY(!FMain->WordsADOQuery.controlsDisabled());
}

// The second column is the full list of words left in the file, so the row for No also proves that
// asking alone removes nothing.
void TestMainWindow::deleteWord_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("yes") << int(ui::Button::Yes) << QStringList{"alpha", "gamma"};
    QTest::newRow("no") << int(ui::Button::No) << QStringList{"alpha", "beta", "gamma"};
}

void TestMainWindow::deleteWord()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta", "gamma"});
    f->createWindows();
    // Record 2 is "beta", which has a neighbour on both sides, so the test can tell which one
    // becomes current after the delete.
    FMain->WordsADOQuery.setRecNo(2);
    f->dialogs.setNextAnswer(ui::Button(answer));
    FMain->SpeedButtonRemove->click();
    QCOMPARE(f->dialogs.shown.size(), 1);
    QCOMPARE(f->dialogs.shown[0].caption, QStringLiteral("Delete?"));
    QCOMPARE(f->dialogs.shown[0].text, QStringLiteral("Are you sure you want to delete"));
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::Warning);
    QCOMPARE(f->dialogs.shown[0].buttons, ui::Buttons(ui::Button::Yes | ui::Button::No));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), left);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : %1").arg(left.size()));
    // After Yes the record that followed moves up into the place of the deleted one, so "gamma"
    // becomes current. After No the query stays on "beta".
    QCOMPARE(currentWord(), answer == int(ui::Button::Yes) ? QStringLiteral("gamma") : QStringLiteral("beta"));
}

// The question is asked before the dataset is found to be empty, so the user sees two messages,
// and the count stays at 0.
void TestMainWindow::deleteOnEmptyDictionary()
{
    f->folder.makeDictionary("Dictionary.mdb", QStringList{});
    f->createWindows();
    f->dialogs.setNextAnswer(ui::Button::Yes);
    FMain->SpeedButtonRemove->click();
    QCOMPARE(f->dialogs.texts(), (QStringList{"Are you sure you want to delete", "Cannot perform this operation on an empty dataset"}));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 0"));
}

// The list's own delete key is a path apart from the Remove button: it works in edit mode alone,
// asks another question and takes Ok or Cancel for an answer.
void TestMainWindow::gridKeys()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta", "gamma"});
    f->createWindows();
    FMain->show();
    FMain->DBGridWords->setFocus();
    // Read-only in browse mode: the grid's own keys change nothing.
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Delete, Qt::ControlModifier);
    // Not even the question may appear while the list is read-only.
    QVERIFY(f->dialogs.shown.isEmpty());
    FMain->SpeedButtonEditClick();
    FMain->WordsADOQuery.setRecNo(2);
    f->dialogs.setNextAnswer(ui::Button::Cancel);
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f->dialogs.texts(), QStringList{"Delete record?"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"3"});
    f->dialogs.setNextAnswer(ui::Button::Ok);
    QTest::keyClick(FMain->DBGridWords, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), (QStringList{"alpha", "gamma"}));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 3")); // not refreshed by the grid's key
    // A cell typed into is stored when the grid moves on.
    const QModelIndex cell = FMain->DBGridWords->model()->index(0, 0);
    // Writes through the model, as a cell editor does when it commits. The new text waits in the
    // record until the next() below posts it.
    QVERIFY(FMain->DBGridWords->model()->setData(cell, "aleph"));
    FMain->WordsADOQuery.next();
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), (QStringList{"aleph", "gamma"}));
}

// Crosses 3 controls with 5 actions, which makes 15 rows. A new control or action needs a branch
// in typedTextIsStored() too, as the last branch of each chain there takes any name it does not
// know.
void TestMainWindow::typedTextIsStored_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    for (const char *control : {"grid cell", "short definition", "definition memo"})
        for (const char *action : {"leave edit mode", "sort", "search", "open another", "close"})
            QTest::addRow("%s, %s", control, action) << control << action;
}

// Whatever the user typed, in any control, is in the file after the action, even when
// the action's button takes no focus and a cell editor is still open.
void TestMainWindow::typedTextIsStored()
{
    QFETCH(QString, control);
    QFETCH(QString, action);
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta", "gamma"});
    f->folder.makeDictionary("Other.mdb", QStringList{"other"});
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    QVERIFY(!FMain->DBGridWords->isReadOnly());

    // Row 2 made current by a click in the grid, as a user does.
    ui::DBGrid *grid = FMain->DBGridWords;
    // Rows of the model count from 0, so index 1 is the second record, "beta". Mouse events of a
    // scrolling view go to its viewport, and visualRect() gives coordinates that fit it.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(currentWord(), QStringLiteral("beta"));

    QString column, expected;
    if (control == "grid cell") {
        grid->setFocus();
        // F2 opens the cell editor, which takes the focus, so it is found as the focus widget. The
        // check that it lies inside the list guards against typing into some other control.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
        // Selects the old text so that "bravo" replaces "beta". No Enter follows: the editor stays
        // open with its text not committed, which is the case the actions below have to deal with.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "bravo");
        column = "Word";
        expected = "bravo";
    } else if (control == "short definition") {
        QTest::keyClick(FMain->DBDefForTestEdit, Qt::Key_End);
        QTest::keyClicks(FMain->DBDefForTestEdit, " typed");
        column = "DefForTest";
        expected = "short beta typed";
    } else {
        FMain->DBMemoDefinition->setFocus();
        QTest::keyClick(FMain->DBMemoDefinition, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(FMain->DBMemoDefinition, " typed");
        column = "Definition";
        expected = "definition of beta typed";
    }

    if (action == "leave edit mode") {
        QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
        QVERIFY(FMain->DBGridWords->isReadOnly());
    } else if (action == "sort") {
        QTest::mouseClick(FMain->SpeedButtonZtoA, Qt::LeftButton);
    } else if (action == "search") {
        // The click opens the search box and the "g" moves the query to "gamma". That move leaves
        // the changed record, so the change must be stored by then.
        QTest::mouseClick(FMain->DBWordEdit, Qt::LeftButton);
        QTest::keyClicks(FMain->WordEdit, "g");
        QCOMPARE(currentWord(), QStringLiteral("gamma"));
    } else if (action == "open another") {
        QTest::mouseClick(FMain->ToolButtonOpen, Qt::LeftButton);
        const auto items = FOpenFile->TreeViewFiles->findItems("Other.mdb", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        FOpenFile->TreeViewFiles->setCurrentItem(items.first());
        QTest::mouseClick(FOpenFile->SpeedButtonOK, Qt::LeftButton);
        QCOMPARE(currentWord(), QStringLiteral("other"));
    } else {
        QVERIFY(FMain->close());
    }
    QVERIFY2(f->dialogs.shown.isEmpty(), qPrintable(f->dialogs.texts().join('\n')));
    // The row is looked up by its id because the grid case changes the word itself, so a search
    // for "beta" would find nothing there. The words were added in order, which makes "beta" row
    // 2.
    QCOMPARE(tableRows(path, "SELECT " + column + " FROM Words WHERE _rowid_ = 2"), QStringList{expected});
    // Guards against a change that is stored as a new row and not as an update of the old one.
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"3"});
}

// A new word refused earlier and still pending at close is tried once more; if that fails
// too, the user is told which word was not stored.
void TestMainWindow::memoShowsEachWordAfresh_data()
{
    // The columns hold the first word's text, the second word's text as stored, and the second as
    // the memo must show it. The third differs where the stored text has "\r\n" or a lone "\r", as
    // the memo gives both back as "\n".
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    const QString lines = QString("a line of the first word\r\n").repeated(40);
    QTest::newRow("long and scrolled, then one line") << lines << "one line" << "one line";
    QTest::newRow("one line, then lines") << "one line" << "first\r\nsecond\rthird" << "first\nsecond\nthird";
    // A null QString stands for a definition that was not given. The memo must then be empty and
    // show nothing left from the 40 lines before it.
    QTest::newRow("lines, then nothing") << lines << QString() << QString();
    QTest::newRow("nothing, then text") << QString() << "text" << "text";
    const QString huge = QString("a line of a very long text\r\n").repeated(3000);
    QTest::newRow("one line, then a huge text") << "one line" << huge << QString(huge).replace("\r\n", "\n");
}

// Moving to another word replaces the memo's text as loading it would: from the top, with
// no undo back to the other word's text and nothing written.
void TestMainWindow::memoShowsEachWordAfresh()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    const QString path = f->folder.makeDictionary(
        "Dictionary.mdb", QList<WordRow>{{"alpha", "a", before, QString()}, {"beta", "b", after, QString()}});
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    ui::DBGrid *grid = FMain->DBGridWords;
    ui::DBMemo *memo = FMain->DBMemoDefinition;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QCOMPARE(currentWord(), QStringLiteral("alpha"));
    memo->setFocus();
    // Brings the cursor and the scroll bar away from the start, so that finding both at 0 after
    // the move means they were reset.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier); // to the end, scrolled if it is long
    QTest::keyClick(memo, Qt::Key_X);
    // The two keys cancel out, so the text is as it was, but the memo now has an undo history and
    // the record counts as changed. The check below makes sure there is a history that could leak
    // into the next word.
    QTest::keyClick(memo, Qt::Key_Backspace); // an undo history of the first word's text
    QVERIFY(memo->document()->isUndoAvailable());

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QCOMPARE(currentWord(), QStringLiteral("beta"));
    QCOMPARE(memo->toPlainText(), shown);
    QCOMPARE(memo->textCursor().position(), 0);
    QVERIFY(!memo->textCursor().hasSelection());
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QVERIFY(!memo->document()->isUndoAvailable());
    QVERIFY(!memo->document()->isModified());
    // Filling the memo must not be taken for typing. If it were, merely looking at a word would
    // put its record into Edit and write it back on the next move.
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Browse);
    memo->setFocus();
    // The undo key must find nothing to undo. Otherwise the first word's text would come up under
    // the second word and could be stored there.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), shown);

    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    QVERIFY2(f->dialogs.shown.isEmpty(), qPrintable(f->dialogs.texts().join('\n')));
    // The first word's text was typed over, so it is stored as it stands; the second's is not.
    QCOMPARE(tableRows(path, "SELECT ifnull(Definition, '<none>') FROM Words"),
             (QStringList{before.isNull() ? "" : before, after.isNull() ? "<none>" : after}));
    // What is typed next goes in where the cursor is, and the cursor moves on with it.
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    memo->setFocus();
    // Two letters are typed because one would not show the fault: if the memo were loaded again
    // after each key with the cursor at 0, the "b" would land in front of the "a" and give "ba".
    QTest::keyClicks(memo, "ab");
    QCOMPARE(memo->toPlainText(), "ab" + shown);
    QCOMPARE(memo->textCursor().position(), 2);
}

void TestMainWindow::refusedStoreOnCloseNamesTheWord()
{
    const QString path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha"});
    f->createWindows();
    // The new record exists in the dataset alone until it is posted. The trigger can therefore
    // still be added below and will meet the insert when the close tries to store the word.
    FMain->WordsADOQuery.append();
    FMain->WordsADOQuery.setValue("Word", "pending");
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END");
    // The close goes through even though the word could not be stored. The message is then the
    // user's one notice of the loss, so it has to name the word and the reason.
    QVERIFY(FMain->close());
    QCOMPARE(f->dialogs.texts().size(), 1);
    QVERIFY2(f->dialogs.texts().first().contains("'pending' was not stored"), qPrintable(f->dialogs.texts().first()));
    QVERIFY(f->dialogs.texts().first().contains("refused by a trigger"));

    // Without the refusal the pending word is stored by the close.
    f->dialogs.shown.clear();
    // The first set of windows goes before the trigger is dropped, so the second half starts from
    // the file alone, without the refused record.
    f->destroyWindows();
    runSql(path, "DROP TRIGGER refuse");
    f->createWindows();
    FMain->WordsADOQuery.append();
    FMain->WordsADOQuery.setValue("Word", "kept");
    QVERIFY(FMain->close());
    QVERIFY(f->dialogs.shown.isEmpty());
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), (QStringList{"alpha", "kept"}));
}

void TestMainWindow::toolbarShowsEachWindowOnce()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    FMain->show();
    const QList<QPair<QToolButton *, QWidget *>> modeless = {
        {FMain->SpeedButtonAdd, FAddRemove}, {FMain->ToolButtonOpen, FOpenFile}, {FMain->ToolButtonTest, FTest},
        {FMain->ToolButtonResults, FResults}, {FMain->tbtnScanText, FScanText}, {FMain->tsbSearchOnWeb, FFindWordOnWeb},
        {FMain->ToolButtonAbout, frmAbout}};
    // The windows exist, hidden, before the first click. The buttons are to show them and not to
    // make more, so the number of top-level widgets must be the same after all the clicks.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    for (const auto &m : modeless) {
        m.first->click();
        // The second click meets a window that is already open. It must neither hide it nor open
        // another.
        m.first->click();
        QVERIFY2(m.second->isVisible(), qPrintable(m.second->objectName()));
        QVERIFY(!m.second->isModal());
    }
    QVERIFY(f->dialogs.shown.isEmpty());
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    // Closing a secondary window only hides it; the main window stays.
    FTest->close();
    // Closing hides the window and keeps the object, so the global pointer stays valid and the
    // button can show the same window again.
    QVERIFY(!FTest->isVisible());
    QVERIFY(FMain->isVisible());
    FMain->ToolButtonTest->click();
    QVERIFY(FTest->isVisible());
}

void TestMainWindow::modalWindows()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    FMain->show();
    for (QToolButton *button : {FMain->ToolButtonOptions, FMain->ToolButtonNewFile}) {
        bool wasModal = false;
        QWidget *seen = nullptr;
        // The click further down does not return while the modal window is open, so nothing
        // written after it could close that window. The timer fires inside the window's own event
        // loop, notes which widget is modal and closes it, which lets the click return.
        QTimer::singleShot(50, [&] {
            seen = QApplication::activeModalWidget();
            wasModal = seen != nullptr;
            if (seen)
                seen->close();
        });
        button->click(); // returns when the modal window is closed
        QVERIFY(wasModal);
        QVERIFY(seen == FOptions || seen == FCreateFile);
        // The pointer can still be used, because these windows too are hidden on close and not
        // deleted.
        QVERIFY(!seen->isVisible());
    }
}

void TestMainWindow::helpTexts()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    // The memos are listed by their viewports, since the mouse over a scrolling widget is over its
    // viewport. The help has to react there and not just on the memo itself.
    const QList<QPair<QWidget *, QString>> cases = {
        {FMain->ToolButtonOpen, "Open another dictionary."},
        {FMain->ToolButtonNewFile, "Create a new dictionary."},
        {FMain->ToolButtonTest, "Click to take a test about the words in this dictionary."},
        {FMain->ToolButtonResults, "Click to see your test results."},
        {FMain->ToolButtonOptions, "Click to change colors and font properties."},
        {FMain->DBWordEdit, "Word."},
        {FMain->DBDefForTestEdit, "A brief definition of the word. This will be asked to you is test."},
        {FMain->DBMemoDefinition->viewport(), "Definition of the word."},
        {FMain->DBMemoExample->viewport(), "Examples for the word."}};
    for (const auto &c : cases) {
        QTest::mouseMove(c.first, QPoint(5, 5));
        QCOMPARE(FMain->RichEditHelp->toPlainText(), c.second);
    }
    // Other controls change nothing, and leaving restores nothing.
    QTest::mouseMove(FMain->tbtnScanText, QPoint(5, 5));
    // Neither the scan button nor the list has a help text of its own, so the text of the last
    // control that had one stays.
    QTest::mouseMove(FMain->DBGridWords->viewport(), QPoint(5, 5));
    QCOMPARE(FMain->RichEditHelp->toPlainText(), QStringLiteral("Examples for the word."));
}

void TestMainWindow::styles()
{
    // The tests carry a light and a dark style beside the first build's own, by name.
    QCOMPARE(ui::carriedStyleNames(), (QStringList{"Aqua Light Slate", "Graphite Dusk", "Iceberg Classico"}));
    QVERIFY(ui::trySetStyle("Iceberg Classico"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QToolBar")));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#eef4fa"));
    // An unknown name is reported by the return value and by one error dialog with just a Close
    // button. The recorded dialogs are counted from here, as the valid style above must not have
    // raised any.
    QVERIFY(!ui::trySetStyle("Sandstone"));
    QCOMPARE(f->dialogs.shown.size(), 1);
    QCOMPARE(f->dialogs.shown[0].text, QStringLiteral("Style 'Sandstone' not found"));
    QCOMPARE(f->dialogs.shown[0].buttons, ui::Buttons(ui::Button::Close));
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::Error);
    // The style's details stand in a comment at the head of the sheet. The name comes out without
    // the extra blanks around it, and a palette entry with an unknown role does not keep the valid
    // Highlight entry from being read.
    const ui::StyleData parsed = ui::parseStyle("/* @name  Test Look \n @palette Highlight #102030\n @palette Bogus #ffffff */");
    QCOMPARE(parsed.name, QStringLiteral("Test Look"));
    QCOMPARE(parsed.palette.color(QPalette::Highlight), QColor("#102030"));
    // The style sheet belongs to the application and not to the windows, so it is emptied here
    // rather than left to the windows' destruction.
    qApp->setStyleSheet(QString());
}

void TestMainWindow::aboutWindow()
{
    f->folder.makeStarterDictionary();
    f->createWindows();
    QCOMPARE(frmAbout->LabelTitle->text(), QStringLiteral("Lexmira V.1"));
    // The lines are compared with their trailing blanks, so an editor or a resource step that
    // trims line ends would make this fail.
    QCOMPARE(frmAbout->Memo1->toPlainText().split('\n'),
             (QStringList{"This is a simple program to increase your ", "vocabulary knowledge.", "I designed it for myself.",
                          "Just save the words you just learnt and test ", "yourself later on them.", "Have fun:)"}));
    QCOMPARE(frmAbout->LabelYear->text(), QStringLiteral("2001"));
    // A pixmap that could not be loaded is null and would leave an empty label without any
    // message. The scaled contents make the picture follow the size of its label.
    QVERIFY(!frmAbout->Image1->pixmap().isNull());
    QVERIFY(frmAbout->Image1->hasScaledContents());
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file is
// included after it because the Q_OBJECT class is declared in a source file, so the generated code
// has to be compiled where the class is known.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
