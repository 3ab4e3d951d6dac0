// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppFolder.h"
#include "platform/IniFile.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "store/Backups.h"
#include "store/Dictionary.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <thread>

using namespace testing;

namespace {

// Makes the entry with exactly this name the current one, which is what OK acts on. Returns false
// when the list has no such entry and then leaves the current entry alone, so a test that ignores
// the result goes on with whatever was current. The windows must exist, and the Open window must
// have been shown so that its list is filled.
bool selectEntry(const QString &name)
{
    const auto items = FOpenFile->TreeViewFiles->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    FOpenFile->TreeViewFiles->setCurrentItem(items.first());
    return true;
}

// The title the main window is expected to carry while dictionaries are listed. The "*.*" is plain
// text here, and the separators are converted because the title shows the path as the platform
// writes it.
QString folderPattern()
{
    return QDir::toNativeSeparators(applicationFolder() + "/Database/*.*");
}

// Takes the list by value, so the caller's list keeps its order. For checks where the set of names
// matters and their order does not.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, so no test sees the files or windows
// of another. The windows are not created in init(): a test first puts its files in place and then
// calls createWindows(), because the dictionary and the settings are read at that point.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listing();
    void listingWithoutFolder();
    void openGood();
    void openKeepsOrderAndEditMode();
    void openBad_data();
    void openBad();
    void okWithoutSelection();
    void cancel();
    void settingsWriteFails();
    void createNames_data();
    void createNames();
    void createExisting();
    void createWithoutTemplate();
    void createCancelAndClose();
    void createAboveOpen();
    void copyLeavesNoTemporaryFile();
    void createFromOpenTemplate();

private:
    // Owns the test's folder and the record of dialogs shown. Null outside a running test.
    std::unique_ptr<AppFixture> f;
};

void TestFiles::init()
{
    f = std::make_unique<AppFixture>();
    // The checks for " Word Count : 2" and a recordCount() of 2 further down rest on these two
    // words.
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
}

void TestFiles::cleanup()
{
    // Released here and not left to the next init(), where the assignment would build the new
    // fixture before destroying the old one, so that two would exist at once.
    f.reset();
}

void TestFiles::listing()
{
    f->folder.makeDictionary("Second.mdb", QStringList{"x"});
    // A text file must be left out, while the empty hidden file must be listed: the choice goes by
    // the name's ending, not by whether the content can be opened.
    f->folder.writeFile("Database/notes.txt", "not a dictionary");
    f->folder.writeFile("Database/.Hidden.mdb", "");
    f->createWindows();
    FMain->ToolButtonOpenClick();
    QCOMPARE(FMain->windowTitle(), folderPattern());
    // Every *.mdb entry, hidden ones and the template included, in the file system's order.
    QCOMPARE(sorted(FOpenFile->listedNames()), (QStringList{".Hidden.mdb", "Dictionary.mdb", "Second.mdb", "Template.mdb"}));
    // Compared without sorting, so this also holds the window to the order that listDictionaries()
    // returns.
    QCOMPARE(FOpenFile->listedNames(), listDictionaries(dictionaryFolder()));
    // A file created meanwhile appears at the next showing.
    FOpenFile->close();
    FCreateFile->EditNewFileName->setText("Third");
    FCreateFile->BitBtnOKNewFileClick();
    FOpenFile->show();
    QVERIFY(FOpenFile->listedNames().contains("Third.mdb"));
    // Four names from before plus Third.mdb. A list that was added to at each showing instead of
    // being filled anew would hold 4 + 5 = 9.
    QCOMPARE(FOpenFile->listedNames().size(), 5);
    QCOMPARE(FMain->windowTitle(), folderPattern()); // stays so, "Lexmira 1.0" is not restored
}

void TestFiles::listingWithoutFolder()
{
    f->createWindows();
    // Removed after the windows are up, so that the missing folder is met by the listing and not
    // by the start.
    QDir(f->folder.databaseFolder()).removeRecursively();
    FOpenFile->show();
    QVERIFY(FOpenFile->listedNames().isEmpty());
    // mkpath(".") makes the folder itself again, without files. The list is now empty because the
    // folder is, and the window is closed and shown again because showing is what reads the
    // folder.
    QDir(f->folder.databaseFolder()).mkpath(".");
    FOpenFile->close();
    FOpenFile->show();
    QVERIFY(FOpenFile->listedNames().isEmpty());
}

void TestFiles::openGood()
{
    // Three words, so that the count after opening differs from the 2 of the dictionary opened at
    // start.
    f->folder.makeDictionary("Second.mdb", QStringList{"one", "two", "three"});
    f->createWindows();
    // A marker in the second panel: it must still be there after the opening, which may change
    // panel 0 alone.
    FMain->setStatusPanelText(1, "panel one");
    FOpenFile->show();
    QVERIFY(selectEntry("Second.mdb"));
    FOpenFile->SpeedButtonOK->click();
    QVERIFY(f->dialogs.shown.isEmpty());
    QVERIFY(!FOpenFile->isVisible());
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 3"));
    QCOMPARE(FMain->statusPanelText(1), QStringLiteral("panel one"));
    // The blank after the name is part of the title set by an opening. The title set at start,
    // which openBad() checks, has none, so the two texts must not be unified without changing both
    // tests.
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary : Second.mdb "));
    QCOMPARE(FMain->WordsADOQuery.asString("Word"), QStringLiteral("one"));
    // Read through a fresh IniFile, so the check sees what reached the file. The empty default
    // makes a missing key fail.
    QCOMPARE(IniFile("Database/Start.ini").readString("StartUp File", "FileName", ""), QStringLiteral("Second.mdb"));
    // The template can be opened like any dictionary.
    FOpenFile->show();
    QVERIFY(selectEntry("Template.mdb"));
    FOpenFile->SpeedButtonOKClick();
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 0"));
}

void TestFiles::openKeepsOrderAndEditMode()
{
    f->folder.makeDictionary("Second.mdb", QStringList{"one", "two"});
    f->createWindows();
    // Both settings are made before the opening. With Z to A the first record must be "two", where
    // the A to Z order would give "one"; the grid must still accept edits, although the query
    // behind it now reads another dictionary.
    FMain->SpeedButtonZtoAClick();
    FMain->SpeedButtonEditClick();
    FOpenFile->show();
    selectEntry("Second.mdb");
    FOpenFile->SpeedButtonOKClick();
    QCOMPARE(FMain->WordsADOQuery.asString("Word"), QStringLiteral("two"));
    QVERIFY(!FMain->DBGridWords->isReadOnly());
}

// "<remove>" is a marker for openBad() and not content: the file is written empty, so that it gets
// listed, and deleted once it is selected.
void TestFiles::openBad_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("messagePart");
    // The "g" ends the escape \x02, as it is no hex digit. A text beginning with a to f would be
    // drawn into the escape and change the bytes.
    QTest::newRow("random bytes") << QByteArray("\x01\x02garbage garbage garbage") << "is not a dictionary database";
    QTest::newRow("empty") << QByteArray() << "is empty";
    QTest::newRow("gone") << QByteArray("<remove>") << "Could not find file";
}

// A failed opening closes the current dictionary but keeps its name and count on display, leaves
// the settings and the bad file as they were, and keeps the Open window up for another choice.
void TestFiles::openBad()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, messagePart);
    // Must be written before createWindows(), as it names the dictionary to open at start.
    f->folder.writeFile("Database/Start.ini", "[StartUp File]\nFileName=Dictionary.mdb\n");
    f->folder.writeFile("Database/Bad.mdb", content == "<remove>" ? QByteArray() : content);
    f->createWindows();
    FOpenFile->show();
    QVERIFY(selectEntry("Bad.mdb"));
    // The file goes between selection and OK. Deleted before the showing, it would not be in the
    // list and could not be selected.
    if (content == "<remove>")
        QFile::remove(f->folder.file("Bad.mdb"));
    FOpenFile->SpeedButtonOK->click();
    // Checked before the text is read: a failed QCOMPARE leaves the function, so shown[0] is not
    // reached with an empty list.
    QCOMPARE(f->dialogs.shown.size(), 1);
    QVERIFY2(f->dialogs.shown[0].text.contains(messagePart), qPrintable(f->dialogs.shown[0].text));
    QVERIFY(FOpenFile->isVisible());
    // The query is closed and the grid is empty, yet the panel and the title checked below still
    // speak of Dictionary.mdb with its 2 words.
    QVERIFY(!FMain->WordsADOQuery.isActive());
    QCOMPARE(FMain->DBGridWords->model()->rowCount(), 0);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 2"));
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary : Dictionary.mdb"));
    QCOMPARE(IniFile("Database/Start.ini").readString("StartUp File", "FileName", ""), QStringLiteral("Dictionary.mdb"));
    // The attempt must not write to a file it could not open. In the "gone" case there is nothing
    // left to read.
    if (content != "<remove>")
        QCOMPARE(f->folder.readFile("Database/Bad.mdb"), content);
    // Another entry can be chosen.
    selectEntry("Dictionary.mdb");
    FOpenFile->SpeedButtonOKClick();
    QVERIFY(FMain->WordsADOQuery.isActive());
    QVERIFY(!FOpenFile->isVisible());
}

// OK with no current entry does nothing: no message, the window stays, and the dictionary from the
// start remains open. This needs a showing that leaves no entry current.
void TestFiles::okWithoutSelection()
{
    f->createWindows();
    FOpenFile->show();
    FOpenFile->SpeedButtonOKClick();
    QVERIFY(FMain->WordsADOQuery.isActive());
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    QVERIFY(FOpenFile->isVisible());
    QVERIFY(f->dialogs.shown.isEmpty());
}

void TestFiles::cancel()
{
    f->createWindows();
    FOpenFile->show();
    // The template has no words, so the 2 records below prove that Cancel did not open it.
    selectEntry("Template.mdb");
    FOpenFile->SpeedButtonCansel->click();
    QVERIFY(!FOpenFile->isVisible());
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
}

void TestFiles::settingsWriteFails()
{
    f->folder.makeDictionary("Second.mdb", QStringList{"one"});
    // A folder under the settings file's name makes both reading and writing fail, even for an
    // account that file permissions do not stop.
    QDir(f->folder.databaseFolder()).mkdir("Start.ini");
    f->createWindows();
    FOpenFile->show();
    selectEntry("Second.mdb");
    FOpenFile->SpeedButtonOK->click();
    // The folder in the file's place was reported once at start; the write is reported as such.
    QCOMPARE(f->dialogs.texts().size(), 2);
    QVERIFY(f->dialogs.texts().first().contains("cannot be read (it is a folder)"));
    QCOMPARE(f->dialogs.texts().last(), "Unable to write to " + QDir::toNativeSeparators("Database/Start.ini"));
    QCOMPARE(FMain->GroupBoxMain->title(), QStringLiteral(" Dictionary : Second.mdb ")); // open and shown
    // An opening whose settings were stored closes this window, as openGood() shows; a failed
    // write leaves it up, although the dictionary itself is open.
    QVERIFY(FOpenFile->isVisible());
}

// The ending .mdb is added to whatever is typed, so "x.mdb" gives "x.mdb.mdb" and an empty name
// gives ".mdb". Refused are separators of both kinds, control characters and the bare names "."
// and ".."; dots elsewhere are ordinary, as in "notes.." + ".mdb" = "notes...mdb".
void TestFiles::createNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("created"); // empty: refused with "Error"
    QTest::newRow("plain") << "Verbs" << "Verbs.mdb";
    QTest::newRow("with blanks and Turkish") << "Günlük Kelimeler" << "Günlük Kelimeler.mdb";
    QTest::newRow("empty") << "" << ".mdb";
    QTest::newRow("extension twice") << "x.mdb" << "x.mdb.mdb";
    QTest::newRow("slash") << "../escape" << "";
    QTest::newRow("folder part") << "sub/inner" << "";
    QTest::newRow("backslash") << "..\\escape" << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dots inside") << "v1..2" << "v1..2.mdb";
    QTest::newRow("dots at the end") << "notes.." << "notes...mdb";
    QTest::newRow("dots in front") << "..notes" << "..notes.mdb";
    QTest::newRow("absolute") << "/tmp/lexmira-escape" << "";
    QTest::newRow("control character") << "a\nb" << "";
}

void TestFiles::createNames()
{
    QFETCH(QString, name);
    QFETCH(QString, created);
    f->createWindows();
    // Both folders are recorded with their hidden entries. The outer one would show a file that
    // "../escape" had placed beside Database, the inner one a leftover temporary file.
    const QStringList before = QDir(f->folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList databaseBefore = QDir(f->folder.databaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    FCreateFile->show();
    FCreateFile->EditNewFileName->setText(name);
    FCreateFile->BitBtnOKNewFile->click();
    QVERIFY(!FCreateFile->isVisible());
    // The panel shows the name as typed, without the ending and even when it is refused. The name
    // is joined on after the conversion, so a slash in it stays a slash on Windows.
    QCOMPARE(FMain->statusPanelText(1), QDir::toNativeSeparators(applicationFolder() + "/Database/") + name);
    QCOMPARE(FCreateFile->EditNewFileName->text(), name); // kept for the next showing
    QCOMPARE(QDir(f->folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(!QFile::exists("/tmp/lexmira-escape.mdb"));
    QStringList databaseAfter = QDir(f->folder.databaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (created.isEmpty()) {
        QCOMPARE(f->dialogs.texts(), QStringList{"Error"});
        QCOMPARE(databaseAfter, databaseBefore);
        return;
    }
    QVERIFY(f->dialogs.shown.isEmpty());
    // With the expected file taken out, the folder must be as before, so a second new file would
    // fail the test. That the file itself exists is shown by comparing its content with the
    // template.
    databaseAfter.removeOne(created);
    QCOMPARE(databaseAfter, databaseBefore);
    QCOMPARE(f->folder.readFile("Database/" + created), f->folder.readFile("Database/Template.mdb"));
    // The current dictionary stays open and the settings are not touched.
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    QVERIFY(!QFile::exists(f->folder.file("Start.ini")));
}

void TestFiles::createExisting()
{
    f->createWindows();
    // Read once the windows are up, so that anything the opening at start does to the file is not
    // blamed on the refused creation.
    const QByteArray before = f->folder.readFile("Database/Dictionary.mdb");
    FCreateFile->EditNewFileName->setText("Dictionary");
    FCreateFile->BitBtnOKNewFileClick();
    QCOMPARE(f->dialogs.texts(), QStringList{"Error"});
    QCOMPARE(f->folder.readFile("Database/Dictionary.mdb"), before);
    QCOMPARE(FMain->statusPanelText(1), QDir::toNativeSeparators(applicationFolder() + "/Database/Dictionary"));
}

void TestFiles::createWithoutTemplate()
{
    f->createWindows();
    // Removed after the start, so that the creation is what meets the missing template. It must
    // fail without leaving an empty New.mdb behind.
    QFile::remove(f->folder.file("Template.mdb"));
    FCreateFile->EditNewFileName->setText("New");
    FCreateFile->BitBtnOKNewFileClick();
    QCOMPARE(f->dialogs.texts(), QStringList{"Error"});
    QVERIFY(!QFile::exists(f->folder.file("New.mdb")));
}

// Create is modal and Open stays on top: Create must come up above Open, or it is hidden
// behind the window it blocks and the user is stuck. It stays on top only while it is shown.
void TestFiles::createAboveOpen()
{
    f->createWindows();
    FMain->show();
    QTest::mouseClick(FMain->ToolButtonOpen, Qt::LeftButton);
    QVERIFY(FOpenFile->isVisible());
    QVERIFY(FOpenFile->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Gets one value for each time Create comes up: whether it was flagged to stay on top.
    // Declared before the timer, so it outlives the timer whose slot holds a reference to it.
    QList<bool> above;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        // The timer also fires before Create is up and after it has closed. Without this test the
        // slot would record values, and click Cancel, at the wrong moments.
        if (QApplication::activeModalWidget() != FCreateFile || !FCreateFile->isVisible())
            return;
        above << FCreateFile->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(FCreateFile->BitBtnCancel, Qt::LeftButton);
    });
    // Started before the click, because Create is modal and holds up that click until it is
    // closed; the slot runs meanwhile and closes it. The timer keeps running and serves the second
    // click further down too.
    answer.start(10);
    QTest::mouseClick(FMain->ToolButtonNewFile, Qt::LeftButton);
    QCOMPARE(above, QList<bool>{true});
    QVERIFY(!FCreateFile->isVisible());
    QVERIFY(!FCreateFile->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Without a window that stays on top, Create is an ordinary window.
    FOpenFile->close();
    QTest::mouseClick(FMain->ToolButtonNewFile, Qt::LeftButton);
    QCOMPARE(above, (QList<bool>{true, false}));
}

// The ways out of the window differ: closing it keeps the typed name, Cancel clears it, and
// neither creates a file. Enter creates one, and the name has to be set anew before it because
// Cancel emptied the field.
void TestFiles::createCancelAndClose()
{
    f->createWindows();
    FCreateFile->show();
    FCreateFile->EditNewFileName->setText("Draft");
    FCreateFile->close(); // the title bar keeps the name and creates nothing
    QCOMPARE(FCreateFile->EditNewFileName->text(), QStringLiteral("Draft"));
    FCreateFile->show();
    QTest::keyClick(FCreateFile->EditNewFileName, Qt::Key_Escape); // Esc is Cancel
    QVERIFY(!FCreateFile->isVisible());
    QCOMPARE(FCreateFile->EditNewFileName->text(), QString());
    QVERIFY(!QFile::exists(f->folder.file("Draft.mdb")));
    FCreateFile->show();
    FCreateFile->EditNewFileName->setText("Entered");
    QTest::keyClick(FCreateFile->EditNewFileName, Qt::Key_Return); // Enter is OK
    QVERIFY(QFile::exists(f->folder.file("Entered.mdb")));
}

void TestFiles::copyLeavesNoTemporaryFile()
{
    const QString target = f->folder.file("Copy.mdb");
    QVERIFY(copyTemplate(f->folder.file("Template.mdb"), target));
    // The target exists from the call above, so the same copy is now refused.
    QVERIFY(!copyTemplate(f->folder.file("Template.mdb"), target));
    QVERIFY(!copyTemplate(f->folder.file("Missing.mdb"), f->folder.file("Other.mdb")));
    // Without hard links (FAT, exFAT, some shares): the same file, still never over another.
    const QString plain = f->folder.file("Plain.mdb");
    // The third argument, false, selects the way that does without hard links. It must give the
    // same bytes and the same refusal as the usual way.
    QVERIFY(copyTemplate(f->folder.file("Template.mdb"), plain, false));
    QCOMPARE(f->folder.readFile("Database/Plain.mdb"), f->folder.readFile("Database/Template.mdb"));
    f->folder.writeFile("Database/Mine.mdb", "my own file");
    QVERIFY(!copyTemplate(f->folder.file("Template.mdb"), f->folder.file("Mine.mdb"), false));
    QCOMPARE(f->folder.readFile("Database/Mine.mdb"), QByteArray("my own file"));
    QFile::remove(plain);
    QFile::remove(f->folder.file("Mine.mdb"));
    // The two files of the second half are deleted first, so what remains is the two starting
    // files and Copy.mdb. A hidden leftover or a half-made Other.mdb would add a name. No windows
    // are created in this test, so no open dictionary puts files of its own here.
    QCOMPARE(sorted(QDir(f->folder.databaseFolder()).entryList(QDir::Files | QDir::Hidden)),
             (QStringList{"Copy.mdb", "Dictionary.mdb", "Template.mdb"}));
}

void TestFiles::createFromOpenTemplate()
{
    // Words added to the template reach every dictionary made from it afterwards, even
    // while they are still in the open template's write-ahead log, and while the backup copy
    // made before them (holding a read of the file as it was) has not got on at all.
    f->createWindows();
    FOpenFile->show();
    selectEntry("Template.mdb");
    FOpenFile->SpeedButtonOKClick();
    const QDir backups(f->folder.databaseFolder() + "/Backups");
    // Holds the backup at step 0 until a Template-*.mdb appears among the backups, which keeps its
    // read of the old state going while the word is added. The folder object is captured by value,
    // as the hook may run after this function has returned.
    windowSetDictionary()->backups().setCopyHook([backups](int step) {
        // After 20 seconds the wait ends by itself, so a copy that does not appear cannot hang the
        // test.
        QDeadlineTimer deadline(20000);
        while (step == 0 && backups.entryList({"Template-*.mdb"}, QDir::Files).isEmpty() && !deadline.hasExpired())
            std::this_thread::yield();
    });
    FMain->WordsADOQuery.append();
    FMain->WordsADOQuery.setValue("Word", "seed");
    FMain->WordsADOQuery.post();
    FCreateFile->EditNewFileName->setText("FromTemplate");
    FCreateFile->BitBtnOKNewFileClick();
    // Exactly one row, the new word. A plain copy of Template.mdb's bytes would lack it as long as
    // the word is in the log alone.
    QCOMPARE(tableRows(f->folder.file("FromTemplate.mdb"), "SELECT Word FROM Words"), QStringList{"seed"});
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
