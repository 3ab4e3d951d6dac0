#pragma once

#include "ui/Form.h"

class QLabel;
class QToolButton;
class QTreeWidget;

// Lists the dictionaries in the dictionary folder and opens the chosen one.
class TFOpenFile : public ui::Form {
    Q_OBJECT
public:
    explicit TFOpenFile(QWidget *parent = nullptr);

    void SpeedButtonOKClick();
    void SpeedButtonCanselClick();
    QStringList listedNames() const;

    QLabel *Label1;
    QTreeWidget *TreeViewFiles;
    QToolButton *SpeedButtonOK, *SpeedButtonCansel;

protected:
    void FormShowHandler() override;
};

// The names of the "*.mdb" entries of a folder, every kind of entry, in the order the
// file system lists them.
QStringList listDictionaries(const QString &folder);
