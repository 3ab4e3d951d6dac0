#pragma once

#include "ui/Form.h"

namespace store { class Dictionary; }

class QLabel;
class QToolButton;
class QTreeWidget;

// Lists the dictionaries in the dictionary folder and opens the chosen one.
class TFOpenFile : public ui::Form {
    Q_OBJECT
public:
    explicit TFOpenFile(store::Dictionary &dictionary, QWidget *parent = nullptr);

    void SpeedButtonOKClick();
    void SpeedButtonCanselClick();
    QStringList listedNames() const;

    QLabel *Label1;
    QTreeWidget *TreeViewFiles;
    QToolButton *SpeedButtonOK, *SpeedButtonCansel;

signals:
    // The listing is shown: the main window's caption becomes the folder pattern.
    void listingShown(const QString &folderPattern);

protected:
    void FormShowHandler() override;
    void retranslate() override;

private:
    store::Dictionary &m_dictionary;
};

// The names of the "*.mdb" entries of a folder, every kind of entry, in the order the
// file system lists them.
QStringList listDictionaries(const QString &folder);
