// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSet.h"
#include "platform/Translate.h"

#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "morphology/BaseForms.h"
#include "offline/Library.h"
#include "Forms.h"
#include "settings/UOptions.h"
#include "platform/AppFolder.h"
#include "settings/OfflineOrder.h"
#include "settings/Settings.h"
#include "platform/IniFile.h"
#include "speech/Speaker.h"
#include "store/Dictionary.h"
#include "store/ResultsStore.h"
#include "ui/Dialogs.h"
#include "quiz/Review.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "files/URestoreBackup.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "quiz/UResults.h"
#include "transfer/UImportWords.h"
#include "UAbout.h"
#include "ui/Styles.h"
#include "ui/Language.h"
#include "ULexmira.h"
#include "web/UFindWordOnWeb.h"

#include "ui/Guard.h"
#include "ui/Mnemonics.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QIcon>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <utility>

TFMain *FMain = nullptr;
TFAddRemove *FAddRemove = nullptr;
TFTest *FTest = nullptr;
TFResults *FResults = nullptr;
TFOptions *FOptions = nullptr;
TFOpenFile *FOpenFile = nullptr;
TFCreateFile *FCreateFile = nullptr;
TFScanText *FScanText = nullptr;
TfrmAbout *frmAbout = nullptr;
TFFindWordOnWeb *FFindWordOnWeb = nullptr;
TFImportWords *FImportWords = nullptr;
TFRestoreBackup *FRestoreBackup = nullptr;

QStringList &offlineDictionaryFolders()
{
    static QStringList folders;
    return folders;
}

QStringList &windowCreationOrder()
{
    static QStringList order;
    return order;
}

namespace {

// The open dictionary and its results, made before the windows and gone after them.
store::Dictionary *openDictionary = nullptr;
store::ResultsStore *openResults = nullptr;
speech::Speaker *theSpeaker = nullptr;
// The offline dictionaries the lookup and the Add-word window read, their index caches beside
// the dictionaries' backups.
offline::Library *offlineLibrary = nullptr;
// Read at the first word not found, once a process: the Turkish speller alone takes half a second.
morphology::BaseForms &baseForms()
{
    static morphology::BaseForms forms;
    return forms;
}
QStringList offlineFolders;

// The language the user chose for fills, if one.
std::optional<offline::Library::Language> definitionLanguage(const settings::OfflineOrder &order)
{
    if (order.definitions == settings::kEnglish)
        return offline::Library::Language::English;
    if (order.definitions == settings::kTurkish)
        return offline::Library::Language::Turkish;
    return std::nullopt;
}

void connectOffline()
{
    offlineFolders = offlineDictionaryFolders().isEmpty() ? offline::Library::standardFolders(QStringLiteral("Database"))
                                                          : offlineDictionaryFolders();
    const settings::OfflineOrder order = settings::readOfflineOrder(IniFile(settings::filePath()));
    offlineLibrary->scan(offlineFolders, order.order, order.disabled, order.languages);
    offlineLibrary->setDefinitionLanguage(definitionLanguage(order));
    // Forms of a dictionary's own source language only: a Turkish stem is no English headword.
    offlineLibrary->setBaseForms([](const QString &word, offline::Library::Language language) {
        return baseForms().forLookup(word, language == offline::Library::Language::Turkish);
    });
    FFindWordOnWeb->setOfflineLibrary(offlineLibrary);
    FAddRemove->setOfflineLibrary(offlineLibrary);
    FScanText->setOfflineLibrary(offlineLibrary);
    FScanText->setBaseForms([](const QString &word) { return baseForms().of(word); });
    FImportWords->setOfflineLibrary(offlineLibrary);
    FOptions->setOfflineDictionarySource([] {
        QList<TFOptions::OfflineDictionary> list;
        // Folders are listed again: a dictionary dropped in since start is offered too.
        const settings::OfflineOrder stored = settings::readOfflineOrder(IniFile(settings::filePath()));
        offlineLibrary->scan(offlineFolders, stored.order, stored.disabled, stored.languages);
        for (size_t i = 0; i < offlineLibrary->dictionaries().size(); ++i) {
            const offline::Source *s = offlineLibrary->source(int(i));
            const offline::Library::Dictionary &d = offlineLibrary->dictionaries()[i];
            list.append({d.path, s ? s->name() : QFileInfo(d.path).completeBaseName(), s ? s->languages() : QString(),
                         d.error, s ? qint64(s->entries()) : -1, d.enabled});
        }
        return list;
    });
    QObject::connect(FOptions, &TFOptions::offlineOrderChosen, FOptions, [](const settings::OfflineOrder &o) {
        offlineLibrary->scan(offlineFolders, o.order, o.disabled, o.languages);
        offlineLibrary->setDefinitionLanguage(definitionLanguage(o));
    });
}

template <typename T, typename... Args> T *create(Args &&...args)
{
    T *window = new T(std::forward<Args>(args)...);
    windowCreationOrder() << window->objectName();
    return window;
}

// The words due today follow the memory: an answer, an undo, words added or deleted, another
// dictionary. Counted once for a burst of changes (an import, a whole test).
void connectSchedule()
{
    auto *count = new QTimer(FMain);
    count->setSingleShot(true);
    count->setInterval(0);
    QObject::connect(count, &QTimer::timeout, FMain, [] {
        int due = -1;
        try {
            due = openResults->memory().dueCount(TestClock::today());
        } catch (const std::exception &) {
            // A table of that name made by something else: no schedule shown; a test says why.
        }
        FMain->showDueCount(due);
    });
    QObject::connect(&openResults->memory(), &store::WordMemory::changed, count, qOverload<>(&QTimer::start));
    count->start();
    QObject::connect(FMain, &TFMain::reviewRequested, FTest, [] { ui::guarded([] { FTest->openForReview(); }); });
    // The results are a key away from the test too, as from the main window.
    auto *results = new QShortcut(FMain->keyOf(FMain->ToolButtonResults), FTest);
    QObject::connect(results, &QShortcut::activated, FMain->ToolButtonResults, &QToolButton::click);
}

// How the windows hear of each other: every link between two of them is made here, once.
void connectWindows(store::Dictionary &dictionary)
{
    // Another dictionary opened: the main window shows it, a running test ends, the
    // results list the new dictionary's rows (in this order).
    QObject::connect(&dictionary, &store::Dictionary::opened, FMain, &TFMain::dictionaryOpened);
    QObject::connect(&dictionary, &store::Dictionary::opened, FTest, &TFTest::dictionaryChanged);
    QObject::connect(&dictionary, &store::Dictionary::opened, FResults, &TFResults::reopenIfShown);
    // Words changed elsewhere (another window, the history): the main window's count follows.
    QObject::connect(&dictionary, &store::Dictionary::wordsChanged, FMain, &TFMain::wordsChanged);
    QObject::connect(&dictionary, &store::Dictionary::backupFailed, FMain, [](const QString &message) { ui::showMessage(message); });
    QObject::connect(FOpenFile, &TFOpenFile::listingShown, FMain, &QWidget::setWindowTitle);
    QObject::connect(FCreateFile, &TFCreateFile::created, FMain, [](const QString &path) { FMain->setStatusPanelText(1, path); });
    QObject::connect(FOptions, &TFOptions::fitScheduleRequested, FOptions, [] {
        ui::guarded([] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Review::ScheduleFit fit;
            try {
                fit = Review::fitSchedule(*openDictionary, openResults->memory());
            } catch (...) {
                QApplication::restoreOverrideCursor();
                throw;
            }
            QApplication::restoreOverrideCursor();
            ui::dialogs().messageBox(FOptions, Lexmira::tr("Schedule"), Review::describe(fit), ui::Icon::Information,
                                     ui::Button::Ok);
        });
    });
    QObject::connect(FOptions, &TFOptions::fieldColorPreviewed, FMain, &TFMain::previewFieldColor);
    QObject::connect(FOptions, &TFOptions::fontPreviewed, FMain, &TFMain::previewFont);
    QObject::connect(FMain, &TFMain::importRequested, FImportWords, [] { ui::guarded([] { FImportWords->start(); }); });
    QObject::connect(FMain, &TFMain::restoreRequested, FRestoreBackup, [] { ui::guarded([] { FRestoreBackup->start(); }); });
    QObject::connect(FMain, &TFMain::exportRequested, FMain, [&dictionary] {
        ui::guarded([&dictionary] {
            exportWords(FMain, dictionary.words(), QFileInfo(dictionary.fileName()).completeBaseName());
        });
    });
    connectSchedule();
    if (theSpeaker) {
        // The speaker buttons show while a voice is ready; each says its window's word.
        QObject::connect(theSpeaker, &speech::Speaker::availabilityChanged, FMain, &TFMain::setSpeechAvailable);
        QObject::connect(theSpeaker, &speech::Speaker::availabilityChanged, FTest, &TFTest::setSpeechAvailable);
        QObject::connect(theSpeaker, &speech::Speaker::availabilityChanged, FScanText, &TFScanText::setSpeechAvailable);
        QObject::connect(FMain, &TFMain::speakRequested, theSpeaker, &speech::Speaker::speak);
        QObject::connect(FTest, &TFTest::speakRequested, theSpeaker, &speech::Speaker::speak);
        QObject::connect(FScanText, &TFScanText::speakRequested, theSpeaker, &speech::Speaker::speak);
        QObject::connect(theSpeaker, &speech::Speaker::answered, FOptions, [] { FOptions->setSpeechLanguages(theSpeaker->languages()); });
        QObject::connect(FOptions, &TFOptions::speechLanguageChosen, theSpeaker, [](const QString &code) { theSpeaker->start(QLocale(code)); });
    }
}

} // namespace

speech::Speaker *windowSetSpeaker()
{
    return theSpeaker;
}

store::Dictionary *windowSetDictionary()
{
    return openDictionary;
}

namespace {

// The main window first, alone: the program shows it before the others are made.
void createMainWindow(std::unique_ptr<store::WordsReadAhead> readAhead = nullptr)
{
    windowCreationOrder().clear();
    ui::requireAltForMnemonics();
    openDictionary = new store::Dictionary;
    openDictionary->setReadAhead(std::move(readAhead));
    openResults = new store::ResultsStore(*openDictionary);
    FMain = create<TFMain>(*openDictionary);
}

// The other windows and what links them to the main one.
void createOtherWindows(std::unique_ptr<speech::Voice> voice)
{
    store::Dictionary &dictionary = *openDictionary;
    FAddRemove = create<TFAddRemove>(dictionary);
    FTest = create<TFTest>(dictionary, *openResults);
    FResults = create<TFResults>(*openResults);
    FOptions = create<TFOptions>();
    FOpenFile = create<TFOpenFile>(dictionary);
    FCreateFile = create<TFCreateFile>(dictionary);
    FScanText = create<TFScanText>(dictionary);
    frmAbout = create<TfrmAbout>();
    FFindWordOnWeb = create<TFFindWordOnWeb>();
    FImportWords = create<TFImportWords>(dictionary);
    FRestoreBackup = create<TFRestoreBackup>(dictionary);
    offlineLibrary = new offline::Library(QStringLiteral("Database/Cache"));
    connectOffline();
    if (voice)
        theSpeaker = new speech::Speaker(std::move(voice));
    connectWindows(dictionary);
    if (theSpeaker)
        theSpeaker->start(speech::speechLanguage(settings::filePath()));
}

// Makes the other windows once the main one has painted, or at once should a key or a click
// come first: every window is there before the user's first input reaches any.
class OtherWindowsAfterShow : public QObject {
public:
    explicit OtherWindowsAfterShow(std::unique_ptr<speech::Voice> voice) : m_voice(std::move(voice))
    {
        qApp->installEventFilter(this);
    }
    void complete()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        createOtherWindows(std::move(m_voice));
        deleteLater();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            complete();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::unique_ptr<speech::Voice> m_voice;
    bool m_done = false;
};

} // namespace

void createWindowSet(std::unique_ptr<speech::Voice> voice)
{
    createMainWindow();
    createOtherWindows(std::move(voice));
}

void destroyWindowSet()
{
    delete FRestoreBackup;
    FRestoreBackup = nullptr;
    delete FImportWords;
    FImportWords = nullptr;
    delete FFindWordOnWeb;
    FFindWordOnWeb = nullptr;
    delete frmAbout;
    frmAbout = nullptr;
    delete FScanText;
    FScanText = nullptr;
    delete FCreateFile;
    FCreateFile = nullptr;
    delete FOpenFile;
    FOpenFile = nullptr;
    delete FOptions;
    FOptions = nullptr;
    delete FResults;
    FResults = nullptr;
    delete FTest;
    FTest = nullptr;
    delete FAddRemove;
    FAddRemove = nullptr;
    delete FMain;
    FMain = nullptr;
    delete theSpeaker;
    theSpeaker = nullptr;
    delete offlineLibrary;
    offlineLibrary = nullptr;
    delete openResults;
    openResults = nullptr;
    delete openDictionary;
    openDictionary = nullptr;
}

namespace {

// Calls done once the widget's first paint is over.
void onFirstPaint(QWidget *widget, std::function<void()> done)
{
    class Watch : public QObject {
    public:
        Watch(QObject *parent, std::function<void()> done) : QObject(parent), m_done(std::move(done)) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && m_done) {
                QTimer::singleShot(0, parent(), std::exchange(m_done, {})); // after the paint itself
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_done;
    };
    widget->installEventFilter(new Watch(widget, std::move(done)));
}

} // namespace

void startWindowSet(std::unique_ptr<speech::Voice> voice, std::unique_ptr<store::WordsReadAhead> readAhead)
{
    // The main window is shown as soon as it is made; the others follow right after its first
    // paint (each costs a few milliseconds the user would otherwise wait for).
    createMainWindow(std::move(readAhead));
    auto *others = new OtherWindowsAfterShow(std::move(voice));
    onFirstPaint(FMain, [others] { others->complete(); });
}

int runLexmira(int &argc, char **argv, const QString &styleName, const QString &desktopId)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexmira"));
    QGuiApplication::setDesktopFileName(desktopId);
    // Every path of the program is relative to the folder that holds Database.
    QString dataError;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString root = chooseDataRoot(programFolder, programFolder + QStringLiteral("/" LEXMIRA_INSTALLED_DATABASE),
                                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), &dataError);
    QDir::setCurrent(root);
    setApplicationFolder(root);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexmira.svg")));
    const IniFile startIni(settings::filePath());
    // The words are read on another core while the windows are made.
    auto readAhead = std::make_unique<store::WordsReadAhead>(
        startIni.readString(settings::kStartUpFile, settings::kFileName, settings::kDefaultFileName),
        store::Dictionary::kWordsSql);
    ui::applyStyleChoice(startIni.readString(settings::kInterface, settings::kStyle, styleName), styleName);
    ui::setLanguage(ui::languageFromName(startIni.readString(settings::kInterface, settings::kLanguage, QString())));
    // Before the boxes that follow from it (a dictionary that is not there).
    if (!dataError.isEmpty())
        ui::showMessage(dataError);
    // For the benchmarks, which time the whole process: "shown" once the main window has
    // painted, and the program ends. They get no voice: the speech service it would start
    // outlives the program and takes a core from the next measurement.
    const bool exitWhenShown = qEnvironmentVariableIsSet("LEXMIRA_EXIT_WHEN_SHOWN");
    startWindowSet(exitWhenShown ? nullptr : speech::makeEngineVoice(), std::move(readAhead));
    // The main window's close ends the program, whatever other windows are open.
    QObject::connect(FMain, &TFMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    FMain->show();
    if (exitWhenShown)
        onFirstPaint(FMain, [&app] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            app.quit();
        });
    const int result = app.exec();
    destroyWindowSet();
    return result;
}
