// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DataSource.h"
#include "ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
namespace store { class Dictionary; }

// Adds one word at a time, typed by hand with its three texts, to the open dictionary.
class TFAddRemove : public ui::Form {
    Q_OBJECT
public:
    explicit TFAddRemove(store::Dictionary &dictionary, QWidget *parent = nullptr);

    void ButtonAddWordClick();
    void Button3Click();

    QLabel *WordLabel, *DefForTestLabel, *Label1, *Label2;
    QLineEdit *WordLabeledEdit;
    QLineEdit *DefForTestLabeledEdit;
    QPlainTextEdit *DefinitionMemo;
    QPlainTextEdit *ExampleMemo;
    QPushButton *ButtonAddWord;
    QPushButton *Button3;
    QStatusBar *StatusBar1;
    db::DataSource *AddRemoveDataSource;

protected:
    void FormShowHandler() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Dictionary &m_dictionary;
};
