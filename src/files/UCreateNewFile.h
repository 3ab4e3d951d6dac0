#pragma once

#include "ui/Form.h"

namespace store { class Dictionary; }

class QLabel;
class QLineEdit;
class QPushButton;

// Makes a new, empty dictionary by copying the template under the typed name.
class TFCreateFile : public ui::Form {
    Q_OBJECT
public:
    explicit TFCreateFile(store::Dictionary &dictionary, QWidget *parent = nullptr);

    void BitBtnOKNewFileClick();
    void BitBtnCancelClick();

    QLabel *LabelNewFileName;
    QLineEdit *EditNewFileName;
    QPushButton *BitBtnOKNewFile, *BitBtnCancel;

signals:
    // Reported whether or not the copy succeeded: the main window shows the path.
    void created(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void retranslate() override;

private:
    store::Dictionary &m_dictionary;
};

// A name the dictionary folder can hold as one file: no folder parts, not "." or "..", no
// control characters. An empty name is allowed (it makes ".mdb").
bool isPlainFileName(const QString &name);

// Copies the template to a new file; false if the target exists or anything fails. The copy
// is written under a temporary name and moved into place only when complete, and never
// replaces an existing file. Where the file system has no hard links (or hardLinks is false)
// the name is created exclusively and the copy written into it.
bool copyTemplate(const QString &source, const QString &target, bool hardLinks = true);
