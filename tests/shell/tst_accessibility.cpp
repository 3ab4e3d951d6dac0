/*
 * Checks that the program's windows can be used with a screen reader and from the keyboard. Each
 * test gets a fresh fixture with a starter dictionary and its own set of windows, reached through
 * global pointers such as FMain that are read only after the fixture has made them. One test shows
 * the windows in turn, gathers the controls Tab reaches plus visible tool buttons outside that
 * chain, and asks Qt's accessibility layer for their texts. The other sends shortcuts to the main
 * window and waits for the matching window to appear.
 */
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "settings/UOptions.h"
#include "shell/Forms.h"
#include "shell/UAbout.h"
#include "shell/ULexmira.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"
#include "quiz/Test.h"
#include "quiz/UResults.h"
#include "transfer/UImportWords.h"
#include "web/UFindWordOnWeb.h"

#include <QAccessible>
#include <QAction>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace testing;

namespace {

QString accessible(QWidget *w, QAccessible::Text t)
{
    // A widget without an accessibility interface gives an empty string, as does a text of spaces
    // alone, so callers need one isEmpty() test for all these cases.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t).trimmed() : QString();
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 %2 (%3)").arg(w->window()->objectName(), w->objectName(), QLatin1String(w->metaObject()->className()));
}

// A web view makes the widget that shows its page some time after it is shown; that widget is
// the page's, which speaks for itself, not one of the window's controls.
bool insideWebView(const QWidget *w)
{
    // The walk starts at the parent, so the web view itself still counts as a control of the
    // window; only what lies inside it is left out.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->inherits("QWebEngineView"))
            return true;
    return false;
}

// The controls Tab reaches in a window, in order.
QList<QWidget *> focusChain(QWidget *window)
{
    QList<QWidget *> chain;
    // Qt keeps the focus chain as a ring, so coming back to the window marks one full round.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // The focus policy is a set of bits: StrongFocus passes this mask because it includes
        // TabFocus, while ClickFocus does not.
        if (w->window() == window && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) && !chain.contains(w)
            && !insideWebView(w))
            chain << w;
        if (chain.size() > 500)
            break;
    }
    return chain;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so windows left open by one test
// don't reach the next.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyControlNamed();
    void toolbarKeys();

private:
    std::unique_ptr<AppFixture> f;
};

void TestAccessibility::init()
{
    f = std::make_unique<AppFixture>();
    f->folder.makeStarterDictionary();
    f->createWindows();
}

void TestAccessibility::cleanup()
{
    f.reset();
}

// Every control Tab reaches, and every button that takes no focus, has a name and a
// description a screen reader can say.
void TestAccessibility::everyControlNamed()
{
    QStringList missing;
    // Built inside the test because the pointers are set only once init() has created the windows.
    const QList<QWidget *> windows{FMain, FAddRemove, FTest, FResults, FOptions, FOpenFile, FCreateFile,
                                   FScanText, frmAbout, FFindWordOnWeb, FImportWords};
    for (QWidget *window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QList<QWidget *> controls = focusChain(window);
        // An empty chain would let a window pass with nothing checked; only the About window may
        // have none.
        QVERIFY2(!controls.isEmpty() || window == frmAbout, qPrintable(window->objectName()));
        // Buttons already in the chain are skipped so that a fault isn't reported twice.
        for (QToolButton *b : window->findChildren<QToolButton *>())
            if (b->isVisibleTo(window) && !controls.contains(b))
                controls << b;
        for (QWidget *w : controls) {
            if (accessible(w, QAccessible::Name).isEmpty())
                missing << describe(w) + ": no name";
            if (auto *tabs = qobject_cast<QTabBar *>(w)) {
                // Qt gives a tab bar no description of its own; each tab carries one.
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->tabToolTip(i).isEmpty())
                        missing << describe(w) + QStringLiteral(": tab %1 has no description").arg(i);
            } else if (accessible(w, QAccessible::Description).isEmpty()) {
                missing << describe(w) + ": no description";
            }
        }
        if (window != FMain)
            window->close();
    }
    // QVERIFY2 leaves the function on failure, so the gaps are printed first and one run lists
    // them all.
    for (const QString &m : missing)
        qWarning("%s", qPrintable(m));
    QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + " controls lack a name or a description"));
}

void TestAccessibility::toolbarKeys()
{
    FMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    const QList<QPair<QKeySequence, QWidget *>> keys{{QKeySequence(Qt::CTRL | Qt::Key_O), FOpenFile},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_T), FTest},
                                                     {QKeySequence(Qt::CTRL | Qt::Key_R), FResults},
                                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), FScanText},
                                                     {QKeySequence(Qt::Key_F1), frmAbout}};
    for (const auto &k : keys) {
        // The window opened in the previous round may have taken activation, and a window's
        // shortcuts answer only while it is active.
        FMain->activateWindow();
        QTRY_VERIFY(FMain->isActiveWindow());
        QTest::keySequence(FMain, k.first);
        QTRY_VERIFY2(k.second->isVisible(), qPrintable(k.first.toString()));
        QVERIFY(FMain->findChildren<QToolButton *>().size() > 0);
        k.second->close();
    }
    QVERIFY(FMain->ToolButtonTest->toolTip().endsWith(QStringLiteral("(Ctrl+T)")));
    QVERIFY(FMain->SpeedButtonAdd->toolTip().endsWith(QStringLiteral("(Ctrl+Shift+A)")));
    // Ctrl+I opens the import's file chooser (answered with Cancel here).
    QTest::keySequence(FMain, QKeySequence(Qt::CTRL | Qt::Key_I));
    QVERIFY(!FImportWords->isVisible());
}

int main(int argc, char **argv)
{
    prepareBrowserEngine(); // the web window is among those walked
    QApplication app(argc, argv);
    TestAccessibility test;
    // qExec returns the number of failed tests, so the exit code is 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibility.moc"
