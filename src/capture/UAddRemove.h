// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DataSource.h"
#include "ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QStatusBar;
class QTextBrowser;
class QTimer;
class QVBoxLayout;
namespace store { class Dictionary; }
namespace offline { class Library; }

// Adds one word at a time, typed by hand with its three texts, to the open dictionary.
class TFAddRemove : public ui::Form {
    Q_OBJECT
public:
    explicit TFAddRemove(store::Dictionary &dictionary, QWidget *parent = nullptr);

    void ButtonAddWordClick();
    void Button3Click();
    // The articles of the offline dictionaries for the word as it is typed, in a pane below the
    // fields, and Fill, which fills the empty fields from them. Without a dictionary found the
    // window stays as it was.
    void setOfflineLibrary(offline::Library *library);
    void ButtonFillClick();

    QLabel *WordLabel, *DefForTestLabel, *Label1, *Label2;
    QLineEdit *WordLabeledEdit;
    QLineEdit *DefForTestLabeledEdit;
    QPlainTextEdit *DefinitionMemo;
    QPlainTextEdit *ExampleMemo;
    QPushButton *ButtonAddWord;
    QPushButton *Button3;
    QStatusBar *StatusBar1;
    db::DataSource *AddRemoveDataSource;
    QLabel *OfflineLabel = nullptr;
    QTextBrowser *OfflineArticles = nullptr;
    QPushButton *ButtonFill = nullptr;

protected:
    void FormShowHandler() override;
    void retranslate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUpOffline();
    store::Dictionary &m_dictionary;
    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    offline::Library *m_offline = nullptr;
    QTimer *m_lookupTimer = nullptr;
    QString m_lookedUp; // the word the pane shows articles for
};
