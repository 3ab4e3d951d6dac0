#include "UFindWordOnWeb.h"
#include "platform/Translate.h"
#include "ui/Styles.h"

#include "ui/Guard.h"

#include "offline/Library.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QFileInfo>
#include <QLibrary>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

LookupSites defaultLookupSites()
{
    return {QStringLiteral("http://www.seslisozluk.net"), QStringLiteral("http://www.wordreference.com")};
}

QUrl lookupAddress(const QString &home, const QString &path, const QString &word)
{
    // The word is one query value and one path segment: '#', '&', '%', '+', '?' and '/' are
    // encoded, so the site receives exactly the word and nothing else of the address moves.
    return QUrl::fromEncoded(QUrl(home + path, QUrl::TolerantMode).toEncoded() + QUrl::toPercentEncoding(word),
                             QUrl::StrictMode);
}

void prepareBrowserEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // The engine's sandbox refuses to start as root; only then is it switched off.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

TFFindWordOnWeb::TFFindWordOnWeb(QWidget *parent, const LookupSites &sites) : ui::Form(parent), m_sites(sites)
{
    setObjectName(QStringLiteral("FFindWordOnWeb"));
    setFrame(Frame::Sizeable);
    setPosition(Position::ScreenCenter);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    edtFindWord = new QLineEdit;
    edtFindWord->setObjectName(QStringLiteral("edtFindWord"));
    edtFindWord->setMinimumWidth(220);
    sbtnSearch = new QToolButton;
    sbtnSearch->setObjectName(QStringLiteral("sbtnSearch"));
    sbtnSearch->setIcon(QIcon(QStringLiteral(":/icons/web.svg")));
    sbtnSearch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui::markPushButton(sbtnSearch);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(Label1);
    row->addWidget(edtFindWord);
    row->addWidget(sbtnSearch);
    row->addStretch();

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    for (QWidget *tab : {TabSheet1, TabSheet2}) {
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
    }
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addWidget(PageControl1, 1);
    resize(820, 600);

    edtFindWord->installEventFilter(this);
    connect(sbtnSearch, &QToolButton::clicked, this, [this] { ui::guarded([this] { sbtnSearchClick(); }); });
    ownTexts();
}

namespace {

using CreateView = QWidget *(*)(QWidget *parent);

constexpr const char *kProblemProperty = "lexmiraWebProblem";

// The browser engine's module, loaded once: beside the program (the build), in lib/lexmira
// (an install), or, for the build's tests and tools, beside the programs' folder.
CreateView browserEngine(QString &problem)
{
    static QString failure;
    static const CreateView create = [] {
        const QString programs = QCoreApplication::applicationDirPath();
        const QString name = QStringLiteral("/lexmira-web-engine.so");
        for (const QString &path : {programs + name, programs + QStringLiteral("/../lib/lexmira") + name,
                                    programs + QStringLiteral("/../bin") + name}) {
            if (!QFileInfo(path).isFile())
                continue;
            QLibrary module(path);
            if (auto made = reinterpret_cast<CreateView>(module.resolve("lexmiraCreateWebView")))
                return made;
            failure = module.errorString();
            return CreateView(nullptr);
        }
        failure.clear(); // not installed: said in the language of the moment
        return CreateView(nullptr);
    }();
    problem = failure;
    return create;
}

// What a page says when the engine could not be loaded; an empty reason: it is not installed.
QString webProblemText(const QString &problem)
{
    return Lexmira::tr("The web pages cannot be shown: %1.")
        .arg(problem.isEmpty() ? Lexmira::tr("lexmira-web-engine.so is not installed beside the program") : problem);
}

QWidget *makeView(QWidget *tab, const QString &name)
{
    QString problem;
    QWidget *view = nullptr;
    if (CreateView create = browserEngine(problem)) {
        view = create(tab);
    } else {
        auto *label = new QLabel(webProblemText(problem), tab);
        label->setProperty(kProblemProperty, problem);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        view = label;
    }
    view->setObjectName(name);
    tab->layout()->addWidget(view);
    return view;
}

} // namespace

void TFFindWordOnWeb::createPanes()
{
    if (WebBrowser1)
        return;
    WebBrowser1 = makeView(TabSheet1, QStringLiteral("WebBrowser1"));
    WebBrowser2 = makeView(TabSheet2, QStringLiteral("WebBrowser2"));
    // A page keeps Tab and Esc for itself; here they move on and close the window, so the
    // keyboard is never caught in a pane. The page's own widgets come and go: watch them all.
    qApp->installEventFilter(this);
}

void TFFindWordOnWeb::FormShowHandler()
{
    createPanes();
}

bool TFFindWordOnWeb::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != edtFindWord) {
        auto *w = static_cast<QWidget *>(watched);
        const bool inPane = (WebBrowser1 && WebBrowser1->isAncestorOf(w)) || (WebBrowser2 && WebBrowser2->isAncestorOf(w));
        const auto *key = static_cast<QKeyEvent *>(event);
        if (inPane && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (inPane && key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    if (watched == edtFindWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { sbtnSearchClick(); });
            return true; // consumed: the edit neither beeps nor receives it
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TFFindWordOnWeb::sbtnSearchClick()
{
    createPanes();
    const QString word = edtFindWord->text();
    // The view's own property: the program is not linked with the engine.
    WebBrowser1->setProperty("url", lookupAddress(m_sites.audioDictionary, QStringLiteral("/?word="), word));
    WebBrowser2->setProperty("url", lookupAddress(m_sites.definitionDictionary, QStringLiteral("/definition/"), word));
    showOffline(word);
}

void TFFindWordOnWeb::setOfflineLibrary(offline::Library *library)
{
    m_offline = library;
    if (OfflinePane)
        return;
    OfflinePane = new QWidget;
    OfflinePane->setObjectName(QStringLiteral("OfflinePane"));
    OfflineText = new QTextBrowser;
    OfflineText->setObjectName(QStringLiteral("OfflineText"));
    OfflineText->setOpenLinks(false);
    auto *l = new QVBoxLayout(OfflinePane);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(OfflineText);
    PageControl1->addTab(OfflinePane, QString());
    retranslate();
}

void TFFindWordOnWeb::showOffline(const QString &word)
{
    if (!m_offline || !OfflineText)
        return;
    OfflineText->setHtml(offline::lookupHtml(*m_offline, word));
}

void TFFindWordOnWeb::retranslate()
{
    setWindowTitle(Lexmira::tr("Internette Kelime Ara"));
    Label1->setText(Lexmira::tr("Kelime"));
    sbtnSearch->setText(Lexmira::tr("Ara"));
    PageControl1->setTabText(0, Lexmira::tr("Sesli Sözlük"));
    PageControl1->setTabText(1, Lexmira::tr("Word Reference: English Definition"));
    // What a screen reader says of each tab (a tab bar has no description of its own).
    PageControl1->setTabToolTip(0, Lexmira::tr("Türkçe-İngilizce sesli sözlük"));
    PageControl1->setTabToolTip(1, Lexmira::tr("İngilizce tanım sözlüğü"));
    edtFindWord->setAccessibleName(Lexmira::tr("Aranacak kelime"));
    edtFindWord->setAccessibleDescription(Lexmira::tr("Sözlüklerde aranacak kelime"));
    sbtnSearch->setAccessibleDescription(Lexmira::tr("Kelimeyi iki sözlükte ara"));
    PageControl1->setAccessibleName(Lexmira::tr("Sözlükler"));
    PageControl1->setAccessibleDescription(Lexmira::tr("Kelimenin iki sözlükteki sayfaları"));
    // The tab bar names its scroll buttons once, when it is made: named again here, in Qt's words.
    for (const auto &[name, text] : {std::pair{"ScrollLeftButton", "Scroll Left"}, std::pair{"ScrollRightButton", "Scroll Right"}})
        if (auto *button = PageControl1->findChild<QWidget *>(QLatin1String(name)))
            button->setAccessibleName(QCoreApplication::translate("QTabBar", text));
    // A page that could not be shown says why, in the language.
    for (QWidget *view : {WebBrowser1, WebBrowser2})
        if (auto *label = qobject_cast<QLabel *>(view))
            label->setText(webProblemText(label->property(kProblemProperty).toString()));
    if (!OfflinePane)
        return;
    OfflineText->setAccessibleName(Lexmira::tr("Offline articles"));
    const int offline = PageControl1->indexOf(OfflinePane);
    PageControl1->setTabText(offline, Lexmira::tr("Offline"));
    PageControl1->setTabToolTip(offline, Lexmira::tr("Articles of the dictionaries on this computer"));
}
