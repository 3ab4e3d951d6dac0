#pragma once

#include "ui/Form.h"

#include <QString>
#include <QUrl>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace offline { class Library; }

// The two dictionary sites a word is looked up on. Plain http, as the sites are addressed.
struct LookupSites {
    QString audioDictionary;      // takes "/?word=" at its root
    QString definitionDictionary; // serves "/definition/" + word
};
LookupSites defaultLookupSites();

// The address a pane is sent to: the home address and the text joined as typed. Characters
// an address cannot carry reach the site percent-encoded as UTF-8, as from an address bar.
QUrl lookupAddress(const QString &home, const QString &path, const QString &word);

// Looks a word up on two web dictionaries at once, one browser pane on each of two tabs.
class TFFindWordOnWeb : public ui::Form {
    Q_OBJECT
public:
    explicit TFFindWordOnWeb(QWidget *parent = nullptr, const LookupSites &sites = defaultLookupSites());

    void sbtnSearchClick();
    // A third tab, "Offline", with the articles of the offline dictionaries for the word looked
    // up; the web tabs stay first and the default. The library is the window set's.
    void setOfflineLibrary(offline::Library *library);
    bool panesCreated() const { return WebBrowser1 != nullptr; }

    QLabel *Label1;
    QLineEdit *edtFindWord;
    QToolButton *sbtnSearch;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    // Browser views (QWebEngineView) from the engine's module, made at the first showing;
    // a label saying why when the module cannot be loaded.
    QWidget *WebBrowser1 = nullptr;
    QWidget *WebBrowser2 = nullptr;
    QWidget *OfflinePane = nullptr;
    QTextBrowser *OfflineText = nullptr;

protected:
    void FormShowHandler() override;
    void retranslate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The browser engine costs start-up time; it is loaded and the panes made when first needed.
    void createPanes();
    void showOffline(const QString &word);
    offline::Library *m_offline = nullptr;
    LookupSites m_sites;
};

// Sets what the browser engine needs before the application object exists.
void prepareBrowserEngine();
