#pragma once

#include "ui/Form.h"

class QLabel;
class QPlainTextEdit;

// A fixed information window; it has no handlers of its own.
class TfrmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *LabelTitle;
    QPlainTextEdit *Memo1;
    QLabel *LabelCredit;
    QLabel *LabelYear;

protected:
    void retranslate() override;
};
