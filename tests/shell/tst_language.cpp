// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "quiz/UResults.h"
#include "shell/UAbout.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "files/URestoreBackup.h"
#include "transfer/UImportWords.h"
#include "web/UFindWordOnWeb.h"
#include "platform/IniFile.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "support/AppFixture.h"
#include "support/Catalogue.h"
#include "ui/Language.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace testing;

namespace {

// What a language may show: its translations, the sources it keeps, and the composed texts
// of its translations with any value in place of %1.
struct Allowed {
    QSet<QString> texts;
    QList<QRegularExpression> patterns;
    QSet<QString> untranslated; // sources this language shows otherwise
};

Allowed allowedIn(ui::Language language)
{
    Allowed a;
    for (const auto &[source, translation] : testing::catalogue(language)) {
        a.texts.insert(translation);
        if (translation != source)
            a.untranslated.insert(source);
        if (translation.contains(QLatin1Char('%'))) {
            QString pattern = QRegularExpression::escape(translation);
            pattern.replace(QRegularExpression(QStringLiteral("\\\\?%L?\\d")), QStringLiteral(".*"));
            a.patterns.append(QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                                 QRegularExpression::DotMatchesEverythingOption));
        }
    }
    return a;
}

bool allowed(const Allowed &a, const QString &text)
{
    if (a.texts.contains(text))
        return true;
    for (const QRegularExpression &p : a.patterns)
        if (p.match(text).hasMatch())
            return true;
    // A known text with its key, or with a value after its colon.
    static const QRegularExpression withKey(QStringLiteral("^(.*) \\([^()]*\\)$"));
    if (const auto m = withKey.match(text); m.hasMatch() && a.texts.contains(m.captured(1)))
        return true;
    for (qsizetype colon = text.indexOf(QLatin1Char(':')); colon > 0; colon = text.indexOf(QLatin1Char(':'), colon + 1))
        if (a.texts.contains(text.left(colon + 1)) || a.texts.contains(text.left(colon + 2)))
            return true;
    return false;
}

// Texts of the user's data and values: words, definitions, file names, numbers.
bool isData(const QString &text, const QStringList &dictionaryTexts)
{
    static const QRegularExpression value(QStringLiteral("^[\\d\\s.,:%/()+-]*$"));
    if (value.match(text).hasMatch() || text.contains(QLatin1String(".mdb")) || text.contains(QLatin1String(".csv"))
        || text.startsWith(QLatin1Char('/')))
        return true;
    for (const QString &d : dictionaryTexts)
        if (!d.isEmpty() && text.contains(d))
            return true;
    return false;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyWindowInOneLanguage_data();
    void everyWindowInOneLanguage();
    void chosenInOptionsAppliedAndKept();
    void mainWindowAfterEveryChangeAsAtAFreshStart();
    void onlyCompiledCataloguesCarried();

private:
    QStringList dictionaryTexts() const;
    std::unique_ptr<AppFixture> f;
};

void TestLanguage::init()
{
    f = std::make_unique<AppFixture>();
    f->folder.makeStarterDictionary();
    f->createWindows();
}

void TestLanguage::cleanup()
{
    ui::setLanguage(ui::Language::Classic);
    QCoreApplication::processEvents();
    f.reset();
}

QStringList TestLanguage::dictionaryTexts() const
{
    QStringList texts;
    for (const char *sql : {"SELECT Word FROM Words", "SELECT DefForTest FROM Words"})
        texts << tableRows(f->folder.file("Dictionary.mdb"), QString::fromLatin1(sql));
    return texts;
}

void TestLanguage::everyWindowInOneLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("atStart"); // chosen before the windows are made, as a start does
    QTest::newRow("English") << int(ui::Language::English) << false;
    QTest::newRow("Türkçe") << int(ui::Language::Turkish) << false;
    QTest::newRow("English at start") << int(ui::Language::English) << true;
    QTest::newRow("Türkçe at start") << int(ui::Language::Turkish) << true;
}

// Every window, shown in a telling state after the language was chosen, shows no text of
// another language: nothing left in Classic, nothing unknown to the catalogue.
void TestLanguage::everyWindowInOneLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, atStart);
    const auto chosen = ui::Language(language);
    if (atStart)
        f->destroyWindows();
    // A test under way when the language changes: the explanation of a wrong answer, of either
    // direction, follows it whole.
    const bool underWay = !atStart;
    // Five questions started from the shown start panel, the first answered wrong.
    auto answerWrong = [] {
        QTest::keyClick(FTest->ComboBoxQuestionCount, Qt::Key_Down); // 5 questions
        QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
        QTRY_VERIFY(FTest->testRunning());
        FTest->selectChoice((testState().CorrectSlot + 1) % 5);
        QTest::mouseClick(FTest->SpeedButtonOK, Qt::LeftButton);
        QVERIFY(!FTest->findChild<QLabel *>(QStringLiteral("LabelFeedback"))->text().isEmpty());
    };
    if (underWay) {
        FTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FTest));
        FTest->ComboBoxDirection->setFocus();
        if (chosen == ui::Language::Turkish)
            QTest::keyClick(FTest->ComboBoxDirection, Qt::Key_Down); // definition → word
        answerWrong();
    }
    ui::setLanguage(chosen);
    if (atStart)
        f->createWindows();
    QTRY_COMPARE(FMain->ToolButtonOpen->text(), chosen == ui::Language::Turkish ? QStringLiteral("Aç") : QStringLiteral("Open"));
    const Allowed a = allowedIn(chosen);
    const QStringList data = dictionaryTexts();
    static const QRegularExpression turkishLetters(QStringLiteral("[çğıöşüÇĞİÖŞÜ]"));
    QStringList wrong;
    auto check = [&](QWidget *window, const QString &state) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ui::forEachText(window, [&](const ui::TextSlot &slot) {
            if (slot.widget != window && !slot.widget->isVisibleTo(window))
                return;
            if (isData(slot.text, data))
                return;
            const bool bad = a.untranslated.contains(slot.text) || !allowed(a, slot.text)
                             || (chosen == ui::Language::English && slot.text.contains(turkishLetters));
            if (bad)
                wrong << QStringLiteral("%1 (%2) %3 %4: %5").arg(window->objectName(), state, slot.widget->objectName(),
                                                                 QLatin1String(slot.what), slot.text);
        });
    };
    check(FMain, "start");
    for (QWidget *w : std::initializer_list<QWidget *>{FAddRemove, FResults, FOptions, FOpenFile, FCreateFile, frmAbout,
                                                         FFindWordOnWeb, FImportWords, FRestoreBackup}) {
        check(w, "shown");
        w->close();
    }
    if (!underWay) {
        FTest->show();
        check(FTest, "start panel");
        answerWrong();
    }
    check(FTest, underWay ? "after a wrong answer, then the language" : "after a wrong answer");
    FTest->close();
    // A typed answer shown in the other language follows the change whole: its verdict and grade.
    ui::setLanguage(chosen == ui::Language::Turkish ? ui::Language::English : ui::Language::Turkish);
    FTest->show();
    QTest::mouseClick(FTest->CheckTypedAnswer, Qt::LeftButton, {}, QPoint(8, FTest->CheckTypedAnswer->height() / 2));
    QTest::mouseClick(FTest->ButtonStart, Qt::LeftButton);
    QTRY_VERIFY(FTest->testRunning());
    QTest::keyClicks(FTest->EditTypedAnswer, QStringLiteral("zzzz"));
    QTest::keyClick(FTest->EditTypedAnswer, Qt::Key_Return);
    QVERIFY(!FTest->LabelTypedGrade->text().isEmpty());
    ui::setLanguage(chosen);
    check(FTest, "after a typed answer, then the language");
    FTest->close();
    FScanText->show();
    FScanText->MemoKelime->setPlainText(QStringLiteral("The quick brown fox jumps over the lazy dog."));
    QTest::mouseClick(FScanText->ButtonKelimeAyristir, Qt::LeftButton);
    check(FScanText, "words split");
    FScanText->close();
    // The boxes say it in the language too.
    f->dialogs.shown.clear();
    FAddRemove->show();
    FAddRemove->WordLabeledEdit->clear();
    QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
    QCOMPARE(f->dialogs.shown.size(), 1);
    FAddRemove->close();
    for (const ShownBox &box : f->dialogs.shown)
        if (!allowed(a, box.text) || a.untranslated.contains(box.text))
            wrong << QStringLiteral("box: ") + box.text;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // Day names (the schedule's forecast) in the language too.
    QCOMPARE(ui::interfaceLocale().toString(QDate(2026, 12, 16), QStringLiteral("ddd")),
             chosen == ui::Language::Turkish ? QStringLiteral("Çar") : QStringLiteral("Wed"));
}

// The language picked in Options changes every window at once, OK keeps it in Start.ini, and
// Classic brings the texts back as they always were.
void TestLanguage::chosenInOptionsAppliedAndKept()
{
    FOptions->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOptions));
    auto *combo = FOptions->findChild<QComboBox *>(QStringLiteral("ComboLanguage"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("Classic"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Türkçe"));
    QTRY_COMPARE(FMain->ToolButtonTest->text(), QStringLiteral("Test"));
    QTRY_COMPARE(FMain->ToolButtonOpen->text(), QStringLiteral("Aç"));
    QTRY_COMPARE(FOptions->windowTitle(), QStringLiteral("Seçenekler"));
    QCOMPARE(FMain->ToolButtonOpen->toolTip(), QStringLiteral("Başka bir sözlük aç (Ctrl+O)"));
    QTest::mouseClick(FOptions->findChild<QWidget *>(QStringLiteral("SpeedButtonApply")), Qt::LeftButton);
    QCOMPARE(IniFile(f->folder.file("Start.ini")).readString(QStringLiteral("Interface"), QStringLiteral("Language"), QString()),
             QStringLiteral("Türkçe"));
    // Back to Classic: the Turkish and English texts the program always had.
    FOptions->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOptions));
    QCOMPARE(combo->currentText(), QStringLiteral("Türkçe"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    QTRY_COMPARE(FMain->ToolButtonOpen->text(), QStringLiteral("Open"));
    QTRY_COMPARE(FTest->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("YENİ TEST"));
    QCOMPARE(FMain->ToolButtonOpen->toolTip(), QStringLiteral("Open another dictionary (Ctrl+O)"));
    QTest::mouseClick(FOptions->findChild<QWidget *>(QStringLiteral("SpeedButtonApply")), Qt::LeftButton);
    QCOMPARE(IniFile(f->folder.file("Start.ini")).readString(QStringLiteral("Interface"), QStringLiteral("Language"), QString()),
             QStringLiteral("Classic"));
}

namespace {

// The windows that set their own texts so far.
QList<QWidget *> selfTranslated() { return {FMain, FOpenFile, FCreateFile, frmAbout, FRestoreBackup, FAddRemove, FResults, FScanText, FFindWordOnWeb, FOptions, FImportWords, FTest}; }

// Everything of those windows a language decides: each text and spoken name, the help strip's
// centring, and every key of the main window's actions.
QStringList mainWindowState()
{
    QStringList state;
    for (QWidget *window : selfTranslated())
        ui::forEachText(window, [&](const ui::TextSlot &slot) {
            state << QStringLiteral("%1 %2 %3: %4")
                         .arg(window->objectName(), slot.widget->objectName(), QLatin1String(slot.what), slot.text);
        });
    for (QAction *a : FMain->findChildren<QAction *>()) {
        QStringList keys;
        for (const QKeySequence &k : a->shortcuts())
            keys << k.toString(QKeySequence::PortableText);
        state << QStringLiteral("%1 [%2] %3 | %4").arg(a->objectName(), keys.join(QLatin1Char(',')), a->text(), a->iconText());
    }
    for (QComboBox *column : FImportWords->ComboColumn)
        for (int i = 0; i < column->count(); ++i)
            state << QStringLiteral("%1 item %2: %3").arg(column->objectName()).arg(i).arg(column->itemText(i));
    state << QStringLiteral("help aligned %1").arg(int(FMain->RichEditHelp->document()->begin().blockFormat().alignment()));
    state.sort();
    return state;
}

void chooseLanguage(ui::Language language)
{
    ui::setLanguage(language);
    QCoreApplication::processEvents(); // the change reaches the windows as posted events
}

} // namespace

// The windows that set their own texts, after Classic, English, Türkçe and Classic again, each
// chosen while they run, are what a fresh start in that language shows; and the keys still work.
void TestLanguage::mainWindowAfterEveryChangeAsAtAFreshStart()
{
    const QString words = f->folder.path() + QStringLiteral("/words.csv");
    {
        QFile csv(words);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("word;meaning;extra\nabide;to bear;x\nabode;a home\n");
    }
    QMap<int, QStringList> fresh;
    for (const ui::Language language : {ui::Language::English, ui::Language::Turkish, ui::Language::Classic}) {
        f->destroyWindows();
        chooseLanguage(language);
        f->createWindows();
        // A file in Import: what it found of it, its columns and its rows are said in the language too.
        FImportWords->load(words);
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        fresh[int(language)] = mainWindowState();
    }
    QVERIFY(fresh[int(ui::Language::Turkish)] != fresh[int(ui::Language::Classic)]);
    // The help strip says something of the catalogue, which must follow too.
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    const QString classicHelp = FMain->RichEditHelp->toPlainText();
    for (const ui::Language language : {ui::Language::English, ui::Language::Turkish, ui::Language::Classic}) {
        chooseLanguage(language);
        QStringList now = mainWindowState(), expected = fresh[int(language)];
        // The one difference a session makes: the help strip names the last thing done.
        const QString helpNow = FMain->RichEditHelp->toPlainText();
        now.removeAll(QStringLiteral("FMain RichEditHelp text: ") + helpNow);
        expected.removeIf([](const QString &line) { return line.startsWith(QLatin1String("FMain RichEditHelp text: ")); });
        QCOMPARE(now, expected);
        QCOMPARE(helpNow, Lexmira::tr("You just quit edit mode. The changes have been saved."));
    }
    QCOMPARE(FMain->RichEditHelp->toPlainText(), classicHelp);
    // Every key of the toolbar after the changes.
    chooseLanguage(ui::Language::Turkish);
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    const struct {
        QKeyCombination key;
        QWidget *opens;
    } keys[] = {
        {Qt::CTRL | Qt::Key_O, FOpenFile},   {Qt::CTRL | Qt::Key_N, FCreateFile},       {Qt::CTRL | Qt::Key_R, FResults},
        {Qt::Key_F1, frmAbout},               {Qt::CTRL | Qt::SHIFT | Qt::Key_S, FScanText}, {Qt::CTRL | Qt::SHIFT | Qt::Key_O, FOptions},
        {Qt::CTRL | Qt::Key_T, FTest},       {Qt::CTRL | Qt::Key_L, FFindWordOnWeb},
    };
    for (const auto &k : keys) {
        QApplication::setActiveWindow(FMain);
        QVERIFY(QTest::qWaitForWindowActive(FMain));
        // Some open modal: a watch closes each once it shows.
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (k.opens->isVisible()) {
                shown = true;
                k.opens->close();
            }
        });
        watch.start(10);
        QTest::keyClick(FMain->DBGridWords, k.key.key(), k.key.keyboardModifiers());
        QTRY_VERIFY2(shown, qPrintable(k.opens->objectName()));
    }
}

// The program carries the compiled catalogues and nothing to read a shown text back from.
void TestLanguage::onlyCompiledCataloguesCarried()
{
    for (const char *name : {"en", "tr"}) {
        QVERIFY(QFile::exists(QStringLiteral(":/i18n/lexmira_%1.qm").arg(QLatin1String(name))));
        QVERIFY(!QFile::exists(QStringLiteral(":/i18n/lexmira_%1.ts").arg(QLatin1String(name))));
    }
}

int main(int argc, char **argv)
{
    prepareBrowserEngine(); // the web window is among those walked
    QApplication app(argc, argv);
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_language.moc"
