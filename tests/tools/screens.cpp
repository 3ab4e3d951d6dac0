// Developer tool, not a test: builds the window set on the starter dictionary, puts each
// window into a telling state and saves a picture of it, to look at the program as a user
// would. Usage: lexmira-screens OUTDIR ["Style Name"] [Classic|English|Türkçe]
// With LEXMIRA_SCREENS_TEXTS=FILE it also writes every text each picture shows, one a line.
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "platform/AppFolder.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/UAbout.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "files/UCreateNewFile.h"
#include "store/Dictionary.h"
#include "files/UOpenFile.h"
#include "files/URestoreBackup.h"
#include "support/Fixture.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "quiz/UResults.h"
#include "transfer/UImportWords.h"
#include "ui/Gauge.h"
#include "ui/Language.h"
#include "ui/Styles.h"
#include "web/UFindWordOnWeb.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QAction>
#include <QTabWidget>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

static QString g_out;

// Shows the window, lets it settle, saves NAME.png in the output folder and, when asked, adds the
// window's texts to the text file. The window is left open, so the caller closes it where a later
// step needs it out of the way.
static void save(QWidget *w, const QString &name)
{
    w->show();
    w->raise();
    // Five waits of 40 ms, 200 ms in all, with events running, so that layout and painting are
    // done before the grab.
    for (int i = 0; i < 5; ++i)
        QTest::qWait(40);
    w->grab().save(g_out + "/" + name + ".png");
    const QString textsFile = qEnvironmentVariable("LEXMIRA_SCREENS_TEXTS");
    if (textsFile.isEmpty())
        return;
    QFile out(textsFile);
    // Opened for appending, since each picture adds its own lines; the lines of an earlier run
    // stay too.
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    ui::forEachText(w, [&](const ui::TextSlot &slot) {
        // Texts on hidden widgets and pages are passed over, as the picture does not show them;
        // the window itself is let through.
        if (!slot.widget->isVisibleTo(w) && slot.widget != w)
            return;
        // Four fields split by tabs: picture, object name, kind of text, text. A line end inside
        // the text becomes a backslash and an n, which keeps it to one line.
        out.write((name + "\t" + slot.widget->objectName() + "\t" + slot.what + "\t"
                   + QString(slot.text).replace("\n", "\\n") + "\n").toUtf8());
    });
}

int main(int argc, char **argv)
{
    prepareBrowserEngine();
    QApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/screens");
    QDir().mkpath(g_out);
    testing::TempDatabaseFolder folder;
    folder.makeStarterDictionary();
    // The starter settings a fresh install brings.
    QFile::copy(QStringLiteral(LEXMIRA_STARTER_SETTINGS), folder.file("Start.ini"));
    // A few stored tests, so that the results chart has something to draw.
    testing::runSql(folder.file("Dictionary.mdb"),
                    "INSERT INTO Results VALUES (10, 6, '2026-11-20', 'Dictionary'), (10, 7, '2026-11-22', 'Dictionary'), "
                    "(15, 9, '2026-11-22', 'Dictionary'), (20, 16, '2026-11-25', 'Dictionary'), (10, 8, '2026-11-28', 'Dictionary'), "
                    "(30, 27, '2026-12-02', 'Dictionary'), (25, 21, '2026-12-06', 'Dictionary')");
    // The folder is filled first and the windows are built last, so that they start with the
    // dictionary, settings and results in place.
    setApplicationFolder(folder.path());
    ui::applyStyleChoice(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Iceberg Classico"),
                         QStringLiteral("Iceberg Classico"));
    if (argc > 3)
        ui::setLanguage(ui::languageFromName(QString::fromLocal8Bit(argv[3])));
    createWindowSet();

    save(FMain, "main");
    FMain->SpeedButtonEditClick();
    FMain->DBWordEditClick();
    FMain->WordEdit->setText("pro");
    save(FMain, "main-edit-search");
    FMain->WordEditExit();
    FMain->SpeedButtonEditClick();

    save(FAddRemove, "addword");
    // The offline dictionaries' pane, with a plural found by its base form, and Fill.
    FAddRemove->WordLabeledEdit->setText("houses");
    FAddRemove->ButtonFillClick();
    save(FAddRemove, "addword-filled");
    FAddRemove->close();
    FTest->show();
    FTest->ComboBoxQuestionCount->setCurrentText("10");
    save(FTest, "test-start");
    FTest->ButtonStartClick();
    // CorrectSlot is read anew for each question. The second answer is wrong on purpose: the slot
    // after the right one, wrapping at five, so a right answer in slot 4 gives (4 + 1) % 5 = 0.
    FTest->selectChoice(testState().CorrectSlot);
    FTest->SpeedButtonOKClick();
    FTest->selectChoice((testState().CorrectSlot + 1) % 5);
    FTest->SpeedButtonOKClick();
    save(FTest, "test-feedback");
    FTest->SpeedButtonNextClick();
    FTest->selectChoice(testState().CorrectSlot);
    save(FTest, "test-question");
    FTest->BarStyle1Click();
    save(FTest, "test-bar");
    FTest->close();
    save(FResults, "results");
    FOptions->show();
    save(FOptions, "options");
    FOptions->close();
    save(FOpenFile, "open");
    FOpenFile->close();
    FCreateFile->EditNewFileName->setText("Verbs");
    save(FCreateFile, "create");
    FCreateFile->close();
    FScanText->show(); // reads its options before the walk
    FScanText->MemoKelime->setPlainText("The quick brown fox jumps over the lazy dog.\nA second line, with more words: vivid, subtle, keen. "
                                        "The fox was quick; the dog was not.");
    FScanText->ButtonKelimeAyristirClick();
    FScanText->ListBoxKelime->setCurrentRow(3);
    FScanText->ListBoxKelimeDblClick();
    FScanText->ListBoxKelime->setCurrentRow(5);
    save(FScanText, "scantext");
    save(frmAbout, "about");
    // The second row has a comma inside quotes, which must not split the word, and the first has
    // markup in its example. The file is written under Database, and file() below finds it there
    // by its bare name.
    folder.writeFile("Database/flashcards.csv", "#separator:comma\n#html:true\n#columns:Word,DefForTest,Example\n"
                                                "serene,calm and peaceful,A <i>serene</i> lake.\n"
                                                "\"wary, cautious\",careful about danger,Be wary of strangers.\n"
                                                "ubiquitous,found everywhere,Phones are ubiquitous.\n");
    FImportWords->load(folder.file("flashcards.csv"));
    save(FImportWords, "import");
    FImportWords->close();
    FFindWordOnWeb->edtFindWord->setText("vivid");
    save(FFindWordOnWeb, "web");
    FFindWordOnWeb->sbtnSearchClick();
    FFindWordOnWeb->PageControl1->setCurrentIndex(2);
    save(FFindWordOnWeb, "web-offline");
    FFindWordOnWeb->PageControl1->setCurrentIndex(0);
    // A change, so that Undo names it, and the copies the backups made on the way.
    FMain->WordsADOQuery.locate("Word", "brave", {});
    FMain->WordsADOQuery.remove();
    save(FMain, "main-undo");
    // The backup copies are made in the background; waiting for them here lets the restore window
    // list them.
    windowSetDictionary()->backups().finish();
    FMain->ActionRestoreBackup->trigger();
    save(FRestoreBackup, "restore");
    FRestoreBackup->close();
    // The schedule once a test of the words due has begun it.
    FTest->openForReview();
    FTest->ComboBoxQuestionCount->setCurrentText("10");
    save(FTest, "review-start");
    FTest->ButtonStartClick();
    // Questions 0, 2 and 3 are answered rightly and question 1 wrongly, so the schedule has both
    // outcomes to show.
    for (int q = 0; q < 4; ++q) {
        FTest->selectChoice(q == 1 ? (testState().CorrectSlot + 1) % 5 : testState().CorrectSlot);
        FTest->SpeedButtonOKClick();
        // Next is pressed only where the answer has enabled it.
        if (FTest->SpeedButtonNext->isEnabled())
            FTest->SpeedButtonNextClick();
    }
    FTest->close();
    save(FMain, "main-schedule");
    // Still open since its first picture, and show() does nothing on a visible window; closing it
    // makes save() open it afresh, after the new test.
    FResults->close();
    save(FResults, "results-forecast");
    FResults->close();
    // With LEXMIRA_SCREENS_WEB=http://host:port, a lookup against that server's pages.
    const QString home = qEnvironmentVariable("LEXMIRA_SCREENS_WEB");
    if (!home.isEmpty()) {
        // A second web window with both lookup sites on the given server. It lives on the stack
        // and is gone at the end of the block, before the window set is destroyed.
        TFFindWordOnWeb local(nullptr, LookupSites{home, home});
        local.edtFindWord->setText("vivid");
        local.show();
        local.sbtnSearchClick();
        // Fixed waits: 3 seconds for the pages to load, and half a second after the change of tab
        // below.
        QTest::qWait(3000);
        save(&local, "web-loaded");
        local.PageControl1->setCurrentIndex(1);
        QTest::qWait(500);
        save(&local, "web-loaded-tab2");
    }
    // Must come before the return: the temporary folder and then the application are destroyed as
    // main ends, and the windows need both.
    destroyWindowSet();
    return 0;
}
