/*
 * Drives the lookup window against two local HTTP servers that stand in for the audio and
 * definition sites, so what the window asked for can be read back from the servers. A search makes
 * the panes load addresses built from the typed word; PageServer records the request targets, and
 * the tests compare them with expected lists, still percent-encoded. The servers, the panes and
 * the tests share one event loop, so web results are awaited with the QTRY macros, while offline
 * results are read at once. Fresh servers and a fresh window are made around each test run, and
 * the servers must exist before the window because their ports are part of its addresses.
 */
#include "ui/Dialogs.h"
#include "offline/Library.h"
#include "support/Fixture.h"
#include "web/UFindWordOnWeb.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <memory>

namespace {

// A small HTTP server on 127.0.0.1 that answers every request with a page naming its
// path, and keeps the request lines it received.
class PageServer : public QObject {
public:
    PageServer()
    {
        // One newConnection signal may stand for several waiting sockets, so the loop drains the
        // queue until nextPendingConnection gives null.
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    // A request may arrive in pieces; nothing is answered until the blank line
                    // that ends the headers is in the buffer.
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // Taken out at once: a later socket may get this one's address, and with
                    // it this request (a favicon's, say) in place of its own.
                    const QByteArray request = buffer.take(s);
                    const QByteArray line = request.left(request.indexOf("\r\n"));
                    // The target is the second word of the request line: "GET /?word=hello
                    // HTTP/1.1" gives "/?word=hello". With a malformed line value(1) gives an
                    // empty array instead of failing.
                    const QByteArray target = line.split(' ').value(1);
                    // Browsers ask for the icon on their own; recording it would upset the tests
                    // that compare the whole list or its size.
                    if (target != "/favicon.ico")
                        paths << target;
                    const QByteArray body = "<html><head><title>Page for " + QString::fromLatin1(target).toHtmlEscaped().toUtf8() + "</title></head><body><h1>Page</h1></body></html>";
                    // Content-Length counts bytes, which is why the body is already UTF-8 here and
                    // not a QString.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes only after the pending bytes are written, so the reply is not cut
                    // short.
                    s->disconnectFromHost();
                });
                // Drops what is left of an unfinished request. The socket is the sender of this
                // signal, so it is deleted later, not inside its own handler.
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    buffer.remove(s);
                    s->deleteLater();
                });
            }
        });
        // With no port given the system picks a free one, so two servers can run side by side;
        // home() is meaningful only after this call.
        server.listen(QHostAddress::LocalHost);
    }
    QString home() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // Targets in order of arrival, exactly as sent, with their percent-encoding.
    QList<QByteArray> paths;
    // Bytes received so far for sockets whose request is not yet complete.
    QHash<QTcpSocket *, QByteArray> buffer;
    // Last, so destroyed first: its sockets tell of their disconnection as they go, and the
    // buffer must still be there to hear it.
    QTcpServer server;
};

// A pane as the engine's view; null when the module gave none.
QWebEngineView *view(QWidget *pane)
{
    return qobject_cast<QWebEngineView *>(pane);
}

} // namespace

// Qt Test runs the private slots as tests, feeds a test from the slot of the same name with _data,
// and calls init and cleanup around each test function and each data row.
class TestWeb : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void panesAreMadeOnFirstShow();
    void programNotLinkedWithEngine();
    void searchButtonLoadsBothPanes_data();
    void searchButtonLoadsBothPanes();
    void enterLooksUpAndIsConsumed();
    void stateKeptBetweenShowings();
    void unreachableSite();
    void offlineTabShowsArticles();

private:
    std::unique_ptr<PageServer> audio, definition;
    std::unique_ptr<TFFindWordOnWeb> window;
};

void TestWeb::init()
{
    audio = std::make_unique<PageServer>();
    definition = std::make_unique<PageServer>();
    // The audio site comes first in LookupSites; swapping the two would send the words to the
    // wrong server.
    window = std::make_unique<TFFindWordOnWeb>(nullptr, LookupSites{audio->home(), definition->home()});
}

void TestWeb::cleanup()
{
    // The window goes first, so its panes are gone before the servers they may still be talking
    // to.
    window.reset();
    audio.reset();
    definition.reset();
}

// Each row gives a word and the two addresses expected for it. Characters with a meaning in URLs
// must be escaped, and input that looks escaped is still plain text: "%20" has its percent sign
// encoded and becomes "%2520".
void TestWeb::addresses_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("definition");
    QTest::newRow("plain") << "hello" << "http://h/?word=hello" << "http://h/definition/hello";
    QTest::newRow("empty") << "" << "http://h/?word=" << "http://h/definition/";
    QTest::newRow("blank") << "ice cream" << "http://h/?word=ice%20cream" << "http://h/definition/ice%20cream";
    QTest::newRow("question mark") << "why?" << "http://h/?word=why%3F" << "http://h/definition/why%3F";
    QTest::newRow("Turkish") << "çiçek" << "http://h/?word=%C3%A7i%C3%A7ek" << "http://h/definition/%C3%A7i%C3%A7ek";
    QTest::newRow("hash") << "C#" << "http://h/?word=C%23" << "http://h/definition/C%23";
    QTest::newRow("ampersand") << "salt&pepper" << "http://h/?word=salt%26pepper" << "http://h/definition/salt%26pepper";
    QTest::newRow("percent") << "100%" << "http://h/?word=100%25" << "http://h/definition/100%25";
    QTest::newRow("plus") << "a+b" << "http://h/?word=a%2Bb" << "http://h/definition/a%2Bb";
    QTest::newRow("slash") << "and/or" << "http://h/?word=and%2For" << "http://h/definition/and%2For";
    QTest::newRow("already encoded") << "%20" << "http://h/?word=%2520" << "http://h/definition/%2520";
}

void TestWeb::addresses()
{
    QFETCH(QString, word);
    QFETCH(QString, audio);
    QFETCH(QString, definition);
    // toEncoded gives the bytes that would go out; a display form of the URL could show some
    // escapes decoded and hide a mistake.
    QCOMPARE(lookupAddress("http://h", "/?word=", word).toEncoded(), audio.toUtf8());
    QCOMPARE(lookupAddress("http://h", "/definition/", word).toEncoded(), definition.toUtf8());
    const LookupSites real = defaultLookupSites();
    QVERIFY(real.audioDictionary.startsWith("http://") && real.definitionDictionary.startsWith("http://"));
}

void TestWeb::panesAreMadeOnFirstShow()
{
    // The constructor must not create the panes; that is left to the first show().
    QVERIFY(!window->panesCreated());
    QCOMPARE(window->PageControl1->tabText(0), QStringLiteral("Sesli Sözlük"));
    QCOMPARE(window->PageControl1->tabText(1), QStringLiteral("Word Reference: English Definition"));
    QCOMPARE(window->PageControl1->currentIndex(), 0);
    window->show();
    QVERIFY(window->panesCreated());
    QVERIFY(view(window->WebBrowser1)); // the engine's view, from its module
    QVERIFY(view(window->WebBrowser1)->url().isEmpty()); // blank until the first lookup
}

// The engine's libraries cost every start 70 ms before main; the program loads them only
// for the lookup window's panes.
void TestWeb::programNotLinkedWithEngine()
{
    // The files are searched as raw bytes, where the names of needed shared libraries stand as
    // plain text. Any other occurrence of the engine's library name, such as a string constant in
    // the program, would fail the check too.
    for (const char *path : {LEXMIRA_PROGRAM, LEXMIRA_PROGRAM_AQUA}) {
        QFile program(QString::fromUtf8(path));
        QVERIFY2(program.open(QIODevice::ReadOnly), path);
        const QByteArray bytes = program.readAll();
        QVERIFY(bytes.contains("libQt6Widgets.so")); // the check reads the library names
        QVERIFY2(!bytes.contains("libQt6WebEngine"), path);
    }
}

// The expected values are what the server sees, not what the window built. An unescaped "C#" would
// arrive as "/?word=C", since a browser does not send the part after the hash.
void TestWeb::searchButtonLoadsBothPanes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("audioPath");
    QTest::addColumn<QByteArray>("definitionPath");
    QTest::newRow("plain") << "hello" << QByteArray("/?word=hello") << QByteArray("/definition/hello");
    QTest::newRow("empty") << "" << QByteArray("/?word=") << QByteArray("/definition/");
    QTest::newRow("blank") << "ice cream" << QByteArray("/?word=ice%20cream") << QByteArray("/definition/ice%20cream");
    QTest::newRow("question mark") << "why?" << QByteArray("/?word=why%3F") << QByteArray("/definition/why%3F");
    QTest::newRow("hash") << "C#" << QByteArray("/?word=C%23") << QByteArray("/definition/C%23");
    QTest::newRow("ampersand and plus") << "salt&pepper+" << QByteArray("/?word=salt%26pepper%2B") << QByteArray("/definition/salt%26pepper%2B");
    QTest::newRow("Turkish") << "ağaç" << QByteArray("/?word=a%C4%9Fa%C3%A7") << QByteArray("/definition/a%C4%9Fa%C3%A7");
}

void TestWeb::searchButtonLoadsBothPanes()
{
    QFETCH(QString, word);
    QFETCH(QByteArray, audioPath);
    QFETCH(QByteArray, definitionPath);
    window->show();
    // The second tab is chosen before the search, so the test shows that the pane behind it loads
    // as well and that searching does not switch tabs.
    window->PageControl1->setCurrentIndex(1);
    window->edtFindWord->setText(word);
    window->sbtnSearch->click();
    // The whole list is compared, so an extra or repeated request fails as surely as a missing
    // one.
    QTRY_COMPARE_WITH_TIMEOUT(audio->paths, QList<QByteArray>{audioPath}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(definition->paths, QList<QByteArray>{definitionPath}, 30000);
    QCOMPARE(window->PageControl1->currentIndex(), 1); // the tab on view is unchanged
    // The title comes from the reply, so it may arrive well after the server has recorded the
    // request.
    QTRY_VERIFY_WITH_TIMEOUT(view(window->WebBrowser2)->title().contains("Page for"), 30000);
    // The same word again loads both pages again.
    window->sbtnSearch->click();
    QTRY_COMPARE_WITH_TIMEOUT(audio->paths.size(), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(definition->paths.size(), 2, 30000);
}

void TestWeb::enterLooksUpAndIsConsumed()
{
    window->show();
    window->edtFindWord->setText("word");
    // The event is built by hand and delivered synchronously, so its accepted flag can be read
    // straight after sendEvent.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(window->edtFindWord, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(window->edtFindWord->text(), QStringLiteral("word"));
    QTRY_COMPARE_WITH_TIMEOUT(audio->paths, QList<QByteArray>{"/?word=word"}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(definition->paths, QList<QByteArray>{"/definition/word"}, 30000);
    // Other keys reach the edit.
    QTest::keyClicks(window->edtFindWord, "s");
    QCOMPARE(window->edtFindWord->text(), QStringLiteral("words"));
}

void TestWeb::stateKeptBetweenShowings()
{
    window->show();
    window->edtFindWord->setText("kept");
    window->sbtnSearch->click();
    // Waiting for the title makes sure the first load got its page before the window is closed;
    // the address and request count checked below rest on that.
    QTRY_VERIFY_WITH_TIMEOUT(view(window->WebBrowser1)->title().contains("Page for"), 30000);
    window->PageControl1->setCurrentIndex(1);
    QWidget *pane = window->WebBrowser1;
    // Closing must only hide the window: the test goes on using the same object, and cleanup
    // deletes it.
    window->close();
    window->show();
    QCOMPARE(window->edtFindWord->text(), QStringLiteral("kept"));
    QCOMPARE(window->PageControl1->currentIndex(), 1);
    // The same pointer means the pane was kept, not rebuilt.
    QCOMPARE(window->WebBrowser1, pane);
    QCOMPARE(view(window->WebBrowser1)->url().toString(), audio->home() + "/?word=kept");
    QCOMPARE(audio->paths.size(), 1); // showing again loads nothing
}

void TestWeb::offlineTabShowsArticles()
{
    QTemporaryDir dir;
    // One dictionary is whole; the other loses its article file below, so the scan meets a good
    // one and a faulty one together.
    testing::writeDictd(dir.path(), "t", {{"quokka", "quokka\n  n 1: a small wallaby <b>not bold</b>\n"}});
    testing::writeDictd(dir.path(), "broken", {{"x", "x"}});
    QVERIFY(QFile::remove(dir.filePath("broken.dict"))); // the index without its articles
    offline::Library library(dir.filePath("cache"));
    library.scan({dir.path()});
    window->setOfflineLibrary(&library);

    QCOMPARE(window->PageControl1->count(), 3);
    QCOMPARE(window->PageControl1->tabText(2), QStringLiteral("Offline"));
    QCOMPARE(window->PageControl1->widget(2)->objectName(), QStringLiteral("OfflinePane"));
    window->show();
    QCOMPARE(window->PageControl1->currentIndex(), 0); // the web stays the default
    // The capital is deliberate: the offline lookup must still find "quokka", while the web
    // request further down keeps the word as typed.
    QTest::keyClicks(window->edtFindWord, "Quokka");
    QTest::keyClick(window->edtFindWord, Qt::Key_Return);
    QTextBrowser *pane = window->findChild<QTextBrowser *>("OfflineText");
    QVERIFY(pane);
    // Read without waiting, so the offline lookup has to finish while the key press is being
    // handled.
    const QString shown = pane->toPlainText();
    QVERIFY2(shown.contains("n 1: a small wallaby <b>not bold</b>"), qPrintable(shown)); // the file's text, not markup
    QVERIFY2(shown.contains("broken.index cannot be used: there is no broken.dict"), qPrintable(shown));
    QTRY_COMPARE_WITH_TIMEOUT(audio->paths, QList<QByteArray>{"/?word=Quokka"}, 30000); // the web still looked up

    window->edtFindWord->setText("ghost");
    window->sbtnSearch->click();
    // The whole text is compared, so anything left from the previous article would fail here.
    QCOMPARE(pane->toPlainText(), QStringLiteral("No offline article for “ghost”.")); // the problem said once
}

void TestWeb::unreachableSite()
{
    // Nothing listens there: each pane shows the engine's own error page, and nothing fails.
    QTcpServer closed;
    // Listening and closing again yields a port number that was free a moment ago, so connections
    // to it should be refused.
    closed.listen(QHostAddress::LocalHost);
    const QString home = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    TFFindWordOnWeb offline(nullptr, LookupSites{home, home});
    offline.show();
    // The spy must come after show(), which creates the pane, and before the search, or an early
    // signal would be missed.
    QSignalSpy finished(view(offline.WebBrowser1), &QWebEngineView::loadFinished);
    offline.edtFindWord->setText("word");
    offline.sbtnSearchClick();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    // The first argument of loadFinished tells whether the load succeeded.
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(offline.isVisible());
    // The second pane reports its address on its own time.
    QTRY_COMPARE_WITH_TIMEOUT(view(offline.WebBrowser2)->url().toString(), home + "/definition/word", 30000);
}

int main(int argc, char **argv)
{
    // Must stay ahead of QApplication: Qt WebEngine needs some set-up, such as shared OpenGL
    // contexts, before the application object exists.
    prepareBrowserEngine();
    QApplication app(argc, argv);
    TestWeb test;
    // The result is the number of failed tests, so the exit code is zero only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web.moc"
