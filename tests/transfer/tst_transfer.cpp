// SPDX-License-Identifier: GPL-3.0-or-later
#include "interchange/Jet.h"
#include "interchange/Kvtml.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "store/Dictionary.h"
#include "support/AppFixture.h"
#include "transfer/UImportWords.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace testing;

namespace {

// The first column of the preview, top to bottom. Each row must have an item there, as the pointer
// is used unchecked.
QStringList previewWords()
{
    QStringList out;
    for (int r = 0; r < FImportWords->TablePreview->rowCount(); ++r)
        out << FImportWords->TablePreview->item(r, 0)->text();
    return out;
}

// Picks an entry of a combo box with the keyboard, as a user does.
void pick(QComboBox *combo, int index)
{
    combo->setFocus();
    // One key press moves one entry, so the entries between are chosen on the way and the window
    // reacts to each. The index must be one of the box's entries: past either end the key moves
    // nothing and the loop would not end.
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Reads the whole file, so that two calls with the same result show that an import left every byte
// as it was.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Drives import and export through the main window's actions, the import window's controls and the
// scripted dialogs. Triggering an action asks for the file at once, so a test queues the file name
// first; each name serves one trigger. Results are then read from the database files, the last
// message shown and the main window's query.
class TestTransfer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolbarPlace();
    void importIntoOpenDictionary();
    void importFillsOnlyEmptyTextsWhenAsked();
    void previewChoices();
    void intoNewDictionary();
    void delimitedIntoNewDictionary();
    void chooserCancelled();
    void accessWithoutWords();
    void cancelLongImport();
    void flashCardExport();
    void accessReadCancelled();
    void accessTurkishChosen();
    void fullDiskLeavesNoJournal();
    void exportWords_data();
    void exportWords();

private:
    // Owns the temporary folder, the windows and the scripted dialogs of the running test; made in
    // init, gone in cleanup.
    std::unique_ptr<AppFixture> f;
    // The dictionary that is open when a test starts.
    QString path;
};

void TestTransfer::init()
{
    // The path holds for the whole process and two tests change it, so it is set again before each
    // test.
    interchange::setJetHelperPath(QStringLiteral(LEXMIRA_JET_READER));
    f = std::make_unique<AppFixture>();
    // These two rows take rowids 1 and 2, which later queries count on. The dictionary is made
    // before the windows, so that they have one to open.
    path = f->folder.makeDictionary("Dictionary.mdb", QList<WordRow>{{"apple", "old", "kept", ""}, {"Zebra", "z", "", ""}});
    f->createWindows();
    FMain->show();
}

void TestTransfer::cleanup()
{
    // Ends the windows and the folder with their own test, so that nothing of it reaches the next
    // one.
    f.reset();
}

// Beside Open and Create; the other buttons keep their order.
void TestTransfer::toolbarPlace()
{
    QStringList names;
    // Hidden actions and widgets without a name, such as separators, are left out: only the
    // buttons and their order count.
    for (QAction *a : FMain->ToolBar1->actions())
        if (QWidget *w = FMain->ToolBar1->widgetForAction(a); w && !w->objectName().isEmpty() && a->isVisible())
            names << w->objectName();
    QCOMPARE(names, (QStringList{"ToolButtonOpen", "ToolButtonNewFile", "ToolButtonImportExport", "ToolButtonTest",
                                 "ToolButtonResults", "ToolButtonOptions", "tbtnScanText", "tsbSearchOnWeb", "ToolButtonAbout",
                                 "ToolButtonUndo", "ToolButtonRedo"}));
    QList<QAction *> menu = FMain->ToolButtonImportExport->menu()->actions();
    menu.removeIf([](QAction *a) { return a->isSeparator(); });
    QCOMPARE(menu, (QList<QAction *>{FMain->ImportWords1, FMain->ExportWords1, FMain->ActionRestoreBackup}));
}

void TestTransfer::importIntoOpenDictionary()
{
    f->folder.writeFile("in.tsv", "#separator:tab\n#columns:Word\tDefForTest\nAPPLE\tfruit\nkiwi\tgreen\n\tnothing\n");
    const QByteArray source = f->folder.readFile("in.tsv");
    f->dialogs.fileAnswers << f->folder.path() + "/in.tsv";
    FMain->ImportWords1->trigger();
    QVERIFY(FImportWords->isVisible());
    QCOMPARE(FImportWords->ComboFormat->currentText(), QStringLiteral("Delimited text"));
    QVERIFY2(FImportWords->LabelFound->text().contains("separator tab (from the header)"), qPrintable(FImportWords->LabelFound->text()));
    // The row without a word is not previewed, though the summary below still counts it as read.
    QCOMPARE(previewWords(), (QStringList{"APPLE", "kiwi"}));
    QCOMPARE(FImportWords->ComboColumn[1]->currentText(), QStringLiteral("2: DefForTest"));
    pick(FImportWords->ComboDuplicates, 1); // update
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    QCOMPARE(f->dialogs.shown.last().text, QStringLiteral("Rows read: 3\nAdded: 1\nUpdated: 1\nSkipped: 0\n\nProblems (1):\nline 5: no word"));
    QVERIFY(!FImportWords->isVisible());
    // The update matches APPLE to apple, keeps the old spelling and changes only the column the
    // file has, so Definition is still "kept". A column the file lacks is null in the new word.
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest, Definition FROM Words"), (QStringList{"apple|fruit|kept", "Zebra|z|", "kiwi|green|<null>"}));
    // The dictionary as it was, in the backups; the source untouched; the main window shows the new word.
    windowSetDictionary()->backups().finish(); // the copy is made beside the import
    const QStringList copies = QDir(f->folder.file("Backups")).entryList({"Dictionary-*.mdb"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(tableRows(f->folder.file("Backups/" + copies[0]), "SELECT Word, DefForTest FROM Words"),
             (QStringList{"apple|old", "Zebra|z"}));
    QCOMPARE(f->folder.readFile("in.tsv"), source);
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 3);
}

void TestTransfer::importFillsOnlyEmptyTextsWhenAsked()
{
    QVERIFY(!FImportWords->CheckFillDefinitions->isVisibleTo(FImportWords)); // no dictionary: the window as it was
    // The windows are built again once the offline dictionary is on disk, so that they start with
    // it there.
    f->destroyWindows();
    const QByteArray kiwi = "kiwi\n 1: a fruit; \"kiwi is green\"\n 2: a bird\n", mango = "mango\n a tropical fruit\n";
    writeDictd(f->folder.path() + "/Dictionaries", "test", {{"kiwi", kiwi}, {"mango", mango}});
    f->createWindows();
    FMain->show();
    // One word for each case: kiwi has no text and is in the offline dictionary, mango has a text
    // of its own and is in it, numbat has no text and is not in it.
    f->folder.writeFile("in.tsv", "#separator:tab\n#columns:Word\tDefForTest\nkiwi\t\nmango\tmy own\nnumbat\t\n");
    // The same file twice: first with the box left alone, then with it ticked. The box has to come
    // up unticked both times.
    for (const bool on : {false, true}) {
        f->dialogs.fileAnswers << f->folder.path() + "/in.tsv";
        FMain->ImportWords1->trigger();
        QVERIFY(FImportWords->CheckFillDefinitions->isVisible());
        QVERIFY(!FImportWords->CheckFillDefinitions->isChecked());
        if (on) {
            // On its box, at the left: the row is wider than the box and its text.
            QTest::mouseClick(FImportWords->CheckFillDefinitions, Qt::LeftButton, {}, QPoint(8, FImportWords->CheckFillDefinitions->height() / 2));
            QVERIFY(FImportWords->CheckFillDefinitions->isChecked());
            pick(FImportWords->ComboDuplicates, 1); // update the words the first round added
        }
        QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
        // With the box on, kiwi gets its first sense as the short text, both senses as the
        // definition and the quoted words as the example. Mango keeps "my own" and gets only the
        // definition it lacked; numbat, not found, stays as it was.
        const QStringList expected = on ? QStringList{"kiwi|a fruit|1: a fruit; \"kiwi is green\"\r\n2: a bird|kiwi is green",
                                  "mango|my own|a tropical fruit|<null>", "numbat||<null>|<null>"}
                    : QStringList{"kiwi||<null>|<null>", "mango|my own|<null>|<null>", "numbat||<null>|<null>"};
        QCOMPARE(tableRows(path, "SELECT * FROM Words WHERE Word IN ('kiwi', 'mango', 'numbat') ORDER BY rowid"), expected);
    }
}

void TestTransfer::previewChoices()
{
    f->folder.writeFile("in.csv", "one,uno\ntwo,dos\n");
    f->dialogs.fileAnswers << f->folder.path() + "/in.csv";
    FMain->ImportWords1->trigger();
    QVERIFY2(FImportWords->LabelFound->text().contains("separator comma (guessed)"), qPrintable(FImportWords->LabelFound->text()));
    QCOMPARE(previewWords(), (QStringList{"one", "two"}));
    // Entry 0 is "(none)", so entry 2 is the second column.
    pick(FImportWords->ComboColumn[0], 2); // the words are in the second column
    QCOMPARE(previewWords(), (QStringList{"uno", "dos"}));
    pick(FImportWords->ComboColumn[0], 0); // none: nothing to import
    QVERIFY(!FImportWords->ButtonImport->isEnabled());
    QCOMPARE(FImportWords->LabelFound->text(), QStringLiteral("Choose the column that holds the words."));
    // The file has no tab, so each line is now one field, comma and all. The new separator also
    // picks a word column again, after the "(none)" chosen above, which is why Import is enabled.
    pick(FImportWords->ComboSeparator, FImportWords->ComboSeparator->findData(QStringLiteral("\t")));
    QCOMPARE(previewWords(), (QStringList{"one,uno", "two,dos"}));
    QVERIFY(FImportWords->ButtonImport->isEnabled());
    QTest::mouseClick(FImportWords->ButtonCancel, Qt::LeftButton);
    QVERIFY(!FImportWords->isVisible());
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Words"), QStringList{"2"});
}

void TestTransfer::intoNewDictionary()
{
    const QByteArray kvtml = interchange::writeKvtml({{"house", "ev", "a building", "A big house.", 0}}, "t");
    f->folder.writeFile("words.kvtml", kvtml);
    f->dialogs.fileAnswers << f->folder.path() + "/words.kvtml";
    FMain->ImportWords1->trigger();
    // KVTML has no separator to choose.
    QVERIFY(!FImportWords->ComboSeparator->isEnabled());
    QTest::mouseClick(FImportWords->RadioIntoNew, Qt::LeftButton);
    // The name offered is that of the source file without its extension.
    QCOMPARE(FImportWords->EditNewName->text(), QStringLiteral("words"));
    FImportWords->EditNewName->selectAll();
    QTest::keyClicks(FImportWords->EditNewName, "Fresh");
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    QCOMPARE(tableRows(f->folder.file("Fresh.mdb"), "SELECT * FROM Words"), QStringList{"house|ev|a building|A big house."});
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 1); // the new dictionary is open
    QVERIFY(!QFile::exists(f->folder.file("Fresh.mdb.bak")));
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Words"), QStringList{"2"});
    // A name taken already is refused, and nothing is replaced.
    f->dialogs.fileAnswers << f->folder.path() + "/words.kvtml";
    FMain->ImportWords1->trigger();
    QTest::mouseClick(FImportWords->RadioIntoNew, Qt::LeftButton);
    // The import window is open on the same file again, so only the name stands in the way: the
    // one word in Fresh.mdb must still be there afterwards.
    FImportWords->EditNewName->setText("Fresh");
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    QVERIFY(f->dialogs.shown.last().text.contains("exists already"));
    QCOMPARE(tableRows(f->folder.file("Fresh.mdb"), "SELECT COUNT(*) FROM Words"), QStringList{"1"});
}

// Delimited text goes into the new file straight from its bytes: the table shows the first
// rows only, the counts are the whole file's, and every row arrives as written.
void TestTransfer::delimitedIntoNewDictionary()
{
    QByteArray text = "#separator:tab\n#html:true\n";
    for (int i = 1; i <= 24; ++i)
        text += "w" + QByteArray::number(i) + "\tshort &amp; " + QByteArray::number(i) + "\n";
    text += "\tno word\n\"two\nlines\"\ta<br>b\n";
    f->folder.writeFile("many.tsv", text);
    f->dialogs.fileAnswers << f->folder.path() + "/many.tsv";
    FMain->ImportWords1->trigger();
    // The preview stops at its limit, while the label below counts the whole file.
    QCOMPARE(FImportWords->TablePreview->rowCount(), TFImportWords::kPreviewRows);
    QVERIFY2(FImportWords->LabelFound->text().endsWith(" 26 rows, 25 words."), qPrintable(FImportWords->LabelFound->text()));
    QTest::mouseClick(FImportWords->RadioIntoNew, Qt::LeftButton);
    FImportWords->EditNewName->setText("Many");
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    QCOMPARE(f->dialogs.shown.last().text, QStringLiteral("Rows read: 26\nAdded: 25\nUpdated: 0\nSkipped: 0\n\nProblems (1):\nline 27: no word"));
    const QString made = f->folder.file("Many.mdb");
    QCOMPARE(tableRows(made, "SELECT COUNT(*) FROM Words"), QStringList{"25"});
    // The row without a word took no rowid, so the last word is 25. The entity is read as &, and
    // both the br tag and the line end inside quotes are stored as CR LF.
    QCOMPARE(tableRows(made, "SELECT * FROM Words WHERE rowid IN (1, 25)"),
             (QStringList{"w1|short & 1|<null>|<null>", "two\r\nlines|a\r\nb|<null>|<null>"}));
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 25); // the new dictionary is open
}

void TestTransfer::chooserCancelled()
{
    // No file name is queued, so the chooser returns an empty one, which counts as cancel; the
    // same goes for the export below. Neither may show a message.
    FMain->ImportWords1->trigger();
    QVERIFY(!FImportWords->isVisible());
    FMain->ExportWords1->trigger();
    QVERIFY(f->dialogs.shown.isEmpty());
}

void TestTransfer::accessWithoutWords()
{
    // A file that can be read but has no words: the format is recognised, the label names the
    // tables found, and Import stays off.
    f->dialogs.fileAnswers << LEXMIRA_JET_FIXTURES "/fp_testodbc.mdb";
    FMain->ImportWords1->trigger();
    QCOMPARE(FImportWords->ComboFormat->currentText(), QStringLiteral("Access dictionary"));
    QCOMPARE(FImportWords->LabelFound->text(), QStringLiteral("The Access file has no table Words. Its tables: FPdev."));
    QVERIFY(!FImportWords->ButtonImport->isEnabled());
    // The Jet file with words: three, previewed.
    FImportWords->load(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb");
    // The second file was loaded into the window already open and replaces the message of the
    // first.
    QCOMPARE(previewWords(), (QStringList{"Nuintun", "Angela", "张三"}));
}

void TestTransfer::cancelLongImport()
{
    // Enough rows that the progress dialog takes events before the import is over.
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "word" + QByteArray::number(i) + "\tshort\n";
    f->folder.writeFile("long.tsv", text);
    f->dialogs.fileAnswers << f->folder.path() + "/long.tsv";
    FMain->ImportWords1->trigger();
    // Taken just before the import, to be compared with the file after the cancel.
    const QByteArray before = hashOf(path);
    // Cancel is pressed as soon as the progress dialog takes events.
    QTimer::singleShot(0, FImportWords, [] {
        // Runs while the import is under way, so the dialog is there to be found by its name.
        auto *progress = FImportWords->findChild<QProgressDialog *>("ProgressImport");
        QVERIFY(progress);
        for (QPushButton *b : progress->findChildren<QPushButton *>())
            QTest::mouseClick(b, Qt::LeftButton);
    });
    // Returns only when the import has ended; the timer set above fires inside this call.
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    QVERIFY(f->dialogs.shown.last().text.startsWith("The import was cancelled; the dictionary is as it was."));
    // The window stays open after a cancel, so that the user can try again.
    QVERIFY(FImportWords->isVisible());
    QCOMPARE(hashOf(path), before);
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Words"), QStringList{"2"});
}

// A flash-card program's export names the columns of its notes' own data in its header: they
// are never offered as words, the note's fields are mapped in order, and a row longer than
// the rest has its extra field offered and, until it is mapped, reported.
void TestTransfer::flashCardExport()
{
    f->folder.writeFile("notes.txt", "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n"
                                     "#tags column:6\nbGx0c2\tBasic\tVocabulary\tcat\tkedi\tanimals\n"
                                     "cXVhY2\tBasic\tVocabulary\tduck\tördek\t\n"
                                     "Yz1kPq\tBasic\tVocabulary\tdog\tköpek<hr id=answer>bir hayvan\t\tloyal\n");
    f->dialogs.fileAnswers << f->folder.path() + "/notes.txt";
    FMain->ImportWords1->trigger();
    QCOMPARE(previewWords(), (QStringList{"cat", "duck", "dog"}));
    // The hr tag between the two parts of the answer becomes a line end.
    QCOMPARE(FImportWords->TablePreview->item(2, 1)->text(), QStringLiteral("köpek\r\nbir hayvan"));
    QStringList offered;
    for (int i = 0; i < FImportWords->ComboColumn[0]->count(); ++i)
        offered << FImportWords->ComboColumn[0]->itemText(i);
    // The claimed columns are missing from the list, while column 7 is offered though only one row
    // has it.
    QCOMPARE(offered, (QStringList{"(none)", "Column 4", "Column 5", "Column 7"}));
    QVERIFY2(FImportWords->LabelFound->text().contains("Columns 1 (guid), 2 (notetype), 3 (deck), 6 (tags) hold the notes' own data"),
             qPrintable(FImportWords->LabelFound->text()));
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    const QString summary = f->dialogs.shown.last().text;
    QVERIFY2(summary.contains("line 9: 7 fields where the file has 6 columns: the text of field 7 is not imported"), qPrintable(summary));
    // Rowids above 2 are the imported words, after the two that init made.
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest FROM Words WHERE rowid > 2"),
             (QStringList{"cat|kedi", "duck|ördek", "dog|köpek\r\nbir hayvan"}));
}

// The Access reader is a process that a damaged file can keep busy: the window shows that it
// reads, with Cancel, instead of standing still.
void TestTransfer::accessReadCancelled()
{
    // The length of 20 is 4 + 15 + 1 bytes and has to be given: the text begins with a zero byte,
    // so without a length the array would be empty.
    f->folder.writeFile("busy.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\0", 20) + "spin");
    interchange::setJetHelperPath(QStringLiteral(LEXMIRA_FAKE_JET_READER));
    bool cancelled = false;
    QTimer poll;
    // The trigger below does not return while the file is being read, so a timer has to press
    // Cancel from inside it. It looks every 20 ms, as the dialog may take a while to show.
    connect(&poll, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        // Other modal windows are left alone; only the dialog for reading is cancelled.
        if (!progress || !progress->isVisible() || progress->objectName() != "ProgressRead")
            return;
        for (QPushButton *b : progress->findChildren<QPushButton *>())
            QTest::mouseClick(b, Qt::LeftButton);
        // Shows that the dialog really came up: the label alone would not prove that Cancel was
        // pressed.
        cancelled = true;
    });
    poll.start(20);
    f->dialogs.fileAnswers << f->folder.path() + "/busy.mdb";
    FMain->ImportWords1->trigger();
    poll.stop();
    QVERIFY(cancelled);
    QCOMPARE(FImportWords->LabelFound->text(), QStringLiteral("Reading the Access file was cancelled."));
    QVERIFY(!FImportWords->ButtonImport->isEnabled());
}

// An old Access file's Turkish words read as Western European come out full of ý, þ and ð:
// the window reads them as Turkish instead and says so, unless the user chose a code page.
void TestTransfer::accessTurkishChosen()
{
    f->folder.writeFile("old.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\0", 20) + "turkish");
    interchange::setJetHelperPath(QStringLiteral(LEXMIRA_FAKE_JET_READER));
    f->dialogs.fileAnswers << f->folder.path() + "/old.mdb";
    FMain->ImportWords1->trigger();
    // The two code pages differ in a few letters only. The byte FD is ı in windows-1254 and ý in
    // windows-1252, and F0 is ğ or ð, so the same bytes read as kırmızı here and as kýrmýzý below.
    QCOMPARE(previewWords(), (QStringList{"kırmızı", "ağaç"}));
    QCOMPARE(FImportWords->ComboCodePage->currentData().toString(), QStringLiteral("windows-1254"));
    QVERIFY2(FImportWords->LabelFound->text().contains("looked Turkish"), qPrintable(FImportWords->LabelFound->text()));
    pick(FImportWords->ComboCodePage, 0); // the user's choice stands
    QCOMPARE(previewWords(), (QStringList{"kýrmýzý", "aðaç"}));
    // The words look Turkish once more, yet the window must not switch back after the user's own
    // choice.
    QCOMPARE(FImportWords->ComboCodePage->currentData().toString(), QStringLiteral("windows-1252"));
}

namespace {
// While it lives, no file this process writes may grow past the size given, as on a full
// disk: such a write fails instead of ending the process.
class FullDisk {
public:
    // The signal is ignored before the limit is set, since SIGXFSZ ends the process by default;
    // once it is ignored, a write past the limit returns an error.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so the destructor could not put a lowered one back.
        const rlimit limit{bytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first and the signal handler second, so the signal stays ignored for as
    // long as the small limit holds.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        ::signal(SIGXFSZ, m_signal);
    }

private:
    // The limits found at the start, put back at the end.
    rlimit m_before{};
    // The handler that was in place before, put back once the limit is lifted.
    sighandler_t m_signal;
};
} // namespace

// An import the disk cannot hold: into a new dictionary, the file goes with its journal (a
// journal left there would empty the next file of that name); into the open one, it is as it
// was and still open.
void TestTransfer::fullDiskLeavesNoJournal()
{
    // About 80 bytes a row, 1.6 MB in all, against a limit of 300 * 1024 = 307200 bytes, so the
    // import is sure to reach it. The source file is written before the limit is set.
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "word" + QByteArray::number(i) + "\tdefinition " + QByteArray(60, 'x') + "\n";
    f->folder.writeFile("many.tsv", text);
    f->dialogs.fileAnswers << f->folder.path() + "/many.tsv";
    FMain->ImportWords1->trigger();
    QTest::mouseClick(FImportWords->RadioIntoNew, Qt::LeftButton);
    FImportWords->EditNewName->setText("Fresh");
    {
        // The limit lasts for this click only, so that the rest of the test can write as usual.
        const FullDisk full(300 * 1024);
        QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    }
    QVERIFY2(f->dialogs.shown.last().text.startsWith("The words could not be imported"), qPrintable(f->dialogs.shown.last().text));
    // The empty suffix stands for the dictionary itself, the others for the files SQLite may keep
    // beside it.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QVERIFY2(!QFile::exists(f->folder.file("Fresh.mdb") + suffix), suffix);

    // On its round mark: the button is as wide as the window, its text is not.
    QTest::mouseClick(FImportWords->RadioIntoOpen, Qt::LeftButton, {}, QPoint(8, FImportWords->RadioIntoOpen->height() / 2));
    QVERIFY(FImportWords->RadioIntoOpen->isChecked());
    {
        // The window is still open with its file loaded after the first failure, so only the
        // target has changed.
        const FullDisk full(300 * 1024);
        QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    }
    QVERIFY2(f->dialogs.shown.last().text.contains("The dictionary is as it was."), qPrintable(f->dialogs.shown.last().text));
    // None of the rows written before the failure may remain: the import is undone as a whole.
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"apple", "Zebra"}));
    // The main window has to show the old words and keep its query open, not only the file be
    // intact.
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    QVERIFY(FMain->WordsADOQuery.isActive());
}

void TestTransfer::exportWords_data()
{
    // The name the user gives, and the name of the file that must then exist: without an
    // extension, .tsv is added.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("tab-separated") << "out.tsv" << "out.tsv";
    QTest::newRow("no extension") << "out" << "out.tsv";
    QTest::newRow("kvtml") << "out.kvtml" << "out.kvtml";
}

void TestTransfer::exportWords()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    // The file holds apple before Zebra, so Zebra coming first shows that the order on screen was
    // used. The sort ignores case: by bytes, a small a comes after a capital Z, and apple would
    // lead.
    FMain->SpeedButtonZtoA->click(); // the order shown is the order written
    f->dialogs.fileAnswers << f->folder.path() + "/" + name;
    FMain->ExportWords1->trigger();
    const QByteArray bytes = f->folder.readFile(written);
    if (written.endsWith(".kvtml")) {
        // Read back rather than compared byte by byte, so the test rests on the words and not on
        // how the XML is laid out.
        const interchange::ReadResult r = interchange::readKvtml(bytes);
        QCOMPARE(r.words.size(), size_t(2));
        QCOMPARE(r.words[0].word, QStringLiteral("Zebra"));
        QCOMPARE(r.words[1].definition, QStringLiteral("kept"));
    } else {
        // Compared whole: the three header lines and, for each word, all four columns, an empty
        // text leaving only its tab.
        QCOMPARE(bytes, QByteArray("#separator:tab\n#html:true\n#columns:Word\tDefForTest\tDefinition\tExample\n"
                                   "Zebra\tz\t\t\napple\told\tkept\t\n"));
    }
    // The message names the file really written, with the extension added where the user gave
    // none.
    QCOMPARE(f->dialogs.shown.last().text, QStringLiteral("2 words were written to %1/%2.").arg(f->folder.path(), written));
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
