// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UScanText.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "settings/UOptions.h"
#include "shell/WindowSet.h"
#include "speech/Speaker.h"
#include "support/AppFixture.h"
#include "ui/Language.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace testing;

namespace {

// Records what the speaker hands to the engine; ready or not as the test says.
class RecordingVoice : public speech::Voice {
public:
    explicit RecordingVoice(bool speaks, QStringList *said, QLocale *asked,
                            QStringList languages = {QStringLiteral("en"), QStringLiteral("tr")})
        : m_speaks(speaks), m_said(said), m_asked(asked), m_languages(std::move(languages))
    {
    }
    void start(const QLocale &language) override
    {
        *m_asked = language;
        emit ready(m_speaks, m_languages);
    }
    void say(const QString &text) override { *m_said << text; }
    void stop() override { *m_said << QStringLiteral("<stop>"); }

private:
    bool m_speaks;
    QStringList *m_said;
    QLocale *m_asked;
    QStringList m_languages;
};

QList<QWidget *> speakerButtons() { return {FMain->SpeedButtonSpeak, FTest->SpeedButtonSpeak}; }

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noEngineHidesTheButtons();
    void noVoiceForTheLanguage();
    void speakerKeepsItsPlace();
    void eachWindowSaysItsWord();
    void languageFromTheSettings_data();
    void languageFromTheSettings();
    void optionsOffersTheLanguages();
    void optionsSortsTheLanguages();
    void optionsWholeAtFirstShowing_data();
    void optionsWholeAtFirstShowing();

private:
    std::unique_ptr<AppFixture> f;
    QStringList said;
    QLocale asked;
};

void TestSpeech::init()
{
    f = std::make_unique<AppFixture>();
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta"});
    said.clear();
}

void TestSpeech::cleanup()
{
    f.reset();
    qunsetenv("SPEECHD_ADDRESS"); // only now: the engine reads it again when it goes
}

// The real engine with speech-dispatcher's socket pointing nowhere: it answers that it
// cannot speak, the buttons stay hidden and a click (or F5) says nothing and fails nothing.
void TestSpeech::noEngineHidesTheButtons()
{
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/lexmira-speech.sock");
    f->createWindows(speech::makeEngineVoice());
    FMain->show();
    QTRY_VERIFY_WITH_TIMEOUT(windowSetSpeaker()->hasAnswered(), 30000);
    QVERIFY(!windowSetSpeaker()->isAvailable());
    for (QWidget *b : speakerButtons())
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
    QVERIFY(!FScanText->SpeakWord->isVisible());
    windowSetSpeaker()->speak(QStringLiteral("alpha"));
    QVERIFY(f->dialogs.shown.isEmpty());
}

// The speaker's place is kept while no voice is ready: when the speech service answers a
// moment after start, the word field beside it does not move.
void TestSpeech::speakerKeepsItsPlace()
{
    f->createWindows();
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QVERIFY(FMain->SpeedButtonSpeak->isHidden());
    const QRect before = FMain->DBWordEdit->geometry();
    FMain->setSpeechAvailable(true);
    QVERIFY(FMain->SpeedButtonSpeak->isVisible());
    QApplication::processEvents(); // the layout settles
    QCOMPARE(FMain->DBWordEdit->geometry(), before);
    QVERIFY(!FMain->SpeedButtonSpeak->geometry().intersects(before));
}

void TestSpeech::noVoiceForTheLanguage()
{
    f->createWindows(std::make_unique<RecordingVoice>(false, &said, &asked));
    QVERIFY(windowSetSpeaker()->hasAnswered());
    for (QWidget *b : speakerButtons())
        QVERIFY(b->isHidden());
    windowSetSpeaker()->speak(QStringLiteral("alpha"));
    QVERIFY(said.isEmpty());
}

// With a voice: the main window says the current word, the test window the asked word, the
// Scan-text window the selected candidate on F5 and from its menu.
void TestSpeech::eachWindowSaysItsWord()
{
    f->createWindows(std::make_unique<RecordingVoice>(true, &said, &asked));
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QVERIFY(FMain->SpeedButtonSpeak->isVisible());
    FMain->WordsADOQuery.locate("Word", "gamma", {});
    QTest::mouseClick(FMain->SpeedButtonSpeak, Qt::LeftButton);
    QCOMPARE(said, QStringList{"gamma"});

    FTest->show();
    QVERIFY(QTest::qWaitForWindowExposed(FTest));
    FTest->ComboBoxQuestionCount->setCurrentText("5");
    FTest->ButtonStart->click();
    QVERIFY(FTest->SpeedButtonSpeak->isVisible());
    const QString asked = FTest->EditQuestionWord->text();
    QVERIFY(!asked.isEmpty());
    QTest::mouseClick(FTest->SpeedButtonSpeak, Qt::LeftButton);
    QCOMPARE(said.last(), asked);

    FScanText->show();
    QVERIFY(QTest::qWaitForWindowExposed(FScanText));
    FScanText->MemoKelime->setPlainText("Vivid words and keen ones");
    FScanText->ButtonKelimeAyristirClick();
    FScanText->ListBoxKelime->setCurrentRow(FScanText->candidates().indexOf("keen"));
    FScanText->ListBoxKelime->setFocus();
    QVERIFY(FScanText->SpeakWord->isVisible());
    QTest::keyClick(FScanText->ListBoxKelime, Qt::Key_F5);
    QCOMPARE(said.last(), QStringLiteral("keen"));
    FScanText->ListBoxKelime->setCurrentRow(FScanText->candidates().indexOf("Vivid"));
    QVERIFY(FScanText->PopupMenuLKelime->actions().contains(FScanText->SpeakWord));
    FScanText->SpeakWord->trigger();
    QCOMPARE(said.last(), QStringLiteral("Vivid"));
    QVERIFY(f->dialogs.shown.isEmpty());
}

void TestSpeech::languageFromTheSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("language");
    QTest::newRow("absent: English") << QByteArray("[Font]\nName=Verdana\n") << "en";
    QTest::newRow("Turkish") << QByteArray("[Speech]\nLanguage=tr\n") << "tr";
    QTest::newRow("nonsense: English") << QByteArray("[Speech]\nLanguage=??\n") << "en";
}

void TestSpeech::languageFromTheSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, language);
    f->folder.writeFile("Database/Start.ini", ini);
    f->createWindows(std::make_unique<RecordingVoice>(true, &said, &asked));
    QCOMPARE(QLocale::languageToCode(asked.language()), language);
    QCOMPARE(windowSetSpeaker()->languages(), (QStringList{"en", "tr"}));
}

// Options lists the engine's languages; a change is stored in [Speech] and the speaker
// starts again in it; OK without a change leaves the settings file without that section.
// However the service lists them, Options offers the languages by name, without "C".
void TestSpeech::optionsSortsTheLanguages()
{
    f->createWindows(std::make_unique<RecordingVoice>(true, &said, &asked, QStringList{"tr", "C", "de", "en", "tr"}));
    FOptions->show();
    QStringList shown;
    for (int i = 0; i < FOptions->ComboBoxSpeech->count(); ++i)
        shown << FOptions->ComboBoxSpeech->itemData(i).toString();
    QCOMPARE(shown, (QStringList{"en", "de", "tr"})); // English, German, Turkish
    // A list that comes while the window is open keeps the language shown.
    FOptions->ComboBoxSpeech->setCurrentIndex(FOptions->ComboBoxSpeech->findData("tr"));
    FOptions->setSpeechLanguages({"de", "tr", "af"});
    QCOMPARE(FOptions->ComboBoxSpeech->currentData().toString(), QStringLiteral("tr"));
    FOptions->close();
    FOptions->ComboBoxSpeech->clear();
    FOptions->setSpeechLanguages({"af", "de", "en"});
    QCOMPARE(FOptions->ComboBoxSpeech->currentData().toString(), QStringLiteral("en")); // the stored one
}

void TestSpeech::optionsWholeAtFirstShowing_data()
{
    addLanguageRows();
}

// Options is laid out whole the first time it opens: every control its full height, none
// over another (it was fixed at its first size before the speech list and the longer
// texts came).
void TestSpeech::optionsWholeAtFirstShowing()
{
    QFETCH(int, language);
    ui::setLanguage(ui::Language(language));
    // With an offline dictionary, whose list the first showing adds below the rest.
    writeDictd(f->folder.path() + "/Dictionaries", "d", {{"house", "house: ev"}});
    f->createWindows(std::make_unique<RecordingVoice>(true, &said, &asked));
    FOptions->show();
    QVERIFY(FOptions->ListOfflineDictionaries->isVisible());
    const QList<QWidget *> controls{FOptions->SpeedButtonFontDialog, FOptions->ComboBoxSpeech, FOptions->SpinRetention,
                                    FOptions->SpinNewWords, FOptions->ComboLanguage, FOptions->ComboStyle,
                                    FOptions->ListOfflineDictionaries, FOptions->SpeedButtonApply, FOptions->SpeedButtonCancel};
    QList<QRect> taken;
    for (QWidget *w : controls) {
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
        const QRect at(w->mapTo(FOptions, QPoint(0, 0)), w->size());
        QVERIFY2(FOptions->rect().contains(at), qPrintable(w->objectName()));
        for (const QRect &other : taken)
            QVERIFY2(!other.intersects(at), qPrintable(w->objectName()));
        taken << at;
    }
    ui::setLanguage(ui::Language::Classic);
}

void TestSpeech::optionsOffersTheLanguages()
{
    f->createWindows(std::make_unique<RecordingVoice>(true, &said, &asked));
    FOptions->show();
    QVERIFY(FOptions->ComboBoxSpeech->isVisible());
    QCOMPARE(FOptions->ComboBoxSpeech->count(), 2);
    QCOMPARE(FOptions->ComboBoxSpeech->currentData().toString(), QStringLiteral("en"));
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    QVERIFY(!f->folder.readFile("Database/Start.ini").contains("[Speech]"));

    FOptions->show();
    FOptions->ComboBoxSpeech->setCurrentIndex(FOptions->ComboBoxSpeech->findData("tr"));
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    QVERIFY(f->folder.readFile("Database/Start.ini").contains("[Speech]\nLanguage=tr\n"));
    QCOMPARE(QLocale::languageToCode(asked.language()), QStringLiteral("tr"));
    FOptions->show();
    QCOMPARE(FOptions->ComboBoxSpeech->currentData().toString(), QStringLiteral("tr"));
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
