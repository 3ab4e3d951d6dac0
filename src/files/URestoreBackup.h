// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Form.h"

namespace store { class Dictionary; }

class QLabel;
class QPushButton;
class QTreeWidget;

// Lists the open dictionary's backup copies with their dates and word counts, and puts the
// chosen one in its place after a confirmation (the dictionary as it is now is kept as a copy
// first).
class TFRestoreBackup : public ui::Form {
    Q_OBJECT
public:
    explicit TFRestoreBackup(store::Dictionary &dictionary, QWidget *parent = nullptr);

    // Lists the copies and shows the window; without a copy it says so instead.
    void start();
    void ButtonRestoreClick();

    QLabel *LabelDictionary;
    QTreeWidget *ListBackups;
    QPushButton *ButtonRestore, *ButtonCancel;

protected:
    void retranslate() override;

private:
    QString dictionaryPath() const; // the open dictionary's, or the one that could not be opened
    QString dictionaryName() const;
    void list();
    store::Dictionary &m_dictionary;
};
