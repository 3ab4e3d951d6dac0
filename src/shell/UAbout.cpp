/*
 * Builds the program's small white information window: a picture, a title, a read-only text and a
 * credit line in a grid. The constructor makes the widgets and leaves their translatable texts
 * empty. retranslate() holds those texts and writes them into the existing widgets, so it can run
 * again without building anything anew.
 */
#include "UAbout.h"
#include "platform/Translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

TfrmAbout::TfrmAbout(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFrame(Frame::Dialog);
    setPosition(Position::ScreenCenter);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/icons/about-picture.svg")));
    // The picture is stretched to the fixed 168 by 210 below, whatever size its file has.
    Image1->setScaledContents(true);
    Image1->setFixedSize(168, 210);

    LabelTitle = new QLabel;
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont title(QStringLiteral("Arial"), 22);
    title.setBold(true);
    LabelTitle->setFont(title);

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(QFont(QStringLiteral("Tahoma"), 10));
    // With both bars off, a longer translation shows no sign that it goes on, so the text has to
    // fit the window.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::NoFocus);

    LabelCredit = new QLabel;
    LabelCredit->setObjectName(QStringLiteral("LabelCredit"));
    LabelYear = new QLabel(QStringLiteral("2001"));
    LabelYear->setObjectName(QStringLiteral("LabelYear"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 10);
    grid->setHorizontalSpacing(14);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(LabelTitle, 0, 1);
    grid->addWidget(Memo1, 1, 1);
    grid->addWidget(LabelCredit, 2, 0, 1, 1);
    grid->addWidget(LabelYear, 2, 1, 1, 1, Qt::AlignRight);
    resize(520, 270);
    // Comes last: retranslate() writes through LabelTitle, Memo1 and LabelCredit, so they must
    // exist before the texts are set.
    ownTexts();
}

void TfrmAbout::retranslate()
{
    setWindowTitle(Lexmira::tr("About"));
    LabelTitle->setText(Lexmira::tr("Lexmira V.1"));
    Memo1->setPlainText(Lexmira::tr("This is a simple program to increase your \nvocabulary knowledge.\nI designed it for myself.\n"
                                    "Just save the words you just learnt and test \nyourself later on them.\nHave fun:)"));
    LabelCredit->setText(Lexmira::tr("Made with C++ and Qt"));
}
