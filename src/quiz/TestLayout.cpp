// SPDX-License-Identifier: GPL-3.0-or-later
// The test window laid out: the question area, the start panel over it, and the gauge's two styles.
#include "Test.h"
#include "ui/Styles.h"
#include "ui/Colors.h"
#include "ui/Gauge.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void setPlace(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
}

} // namespace

// Makes every control once and leaves the translatable texts empty for retranslate() to fill. The
// question area uses fixed coordinates inside area, the start panel uses layouts. Siblings made
// later lie above earlier ones, so the order of creation matters: pnlStartTest comes last to cover
// the rest.
void TFTest::buildLayout()
{
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The area grows with the window but not below its minimum size; in a smaller window scroll
    // bars appear instead of controls being squeezed.
    ScrollBox1->setWidgetResizable(true);
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("ScrollBox1Area"));
    // Holds the controls at their starting places: the start panel ends at 4 + 578 = 582 across,
    // LabelFeedback at 331 + 40 = 371 down.
    area->setMinimumSize(585, 380);
    ScrollBox1->setWidget(area);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(ScrollBox1);

    LabelQuestionNumber = new QLabel(area);
    LabelQuestionNumber->setObjectName(QStringLiteral("LabelQuestionNumber"));
    setPlace(LabelQuestionNumber, 14, 10, 300, 22);
    EditQuestionWord = new QLineEdit(area);
    EditQuestionWord->setObjectName(QStringLiteral("EditQuestionWord"));
    EditQuestionWord->setReadOnly(true);
    EditQuestionWord->setFocusPolicy(Qt::ClickFocus); // shows a value: Tab passes it by
    // A copy of the field's font, used again below so that the typed answer looks like the asked
    // word.
    QFont wordFont = EditQuestionWord->font();
    wordFont.setBold(true);
    wordFont.setPointSize(13);
    EditQuestionWord->setFont(wordFont);
    setPlace(EditQuestionWord, 14, 36, 440, 32);
    SpeedButtonSpeak = new QToolButton(area);
    SpeedButtonSpeak->setObjectName(QStringLiteral("SpeedButtonSpeak"));
    SpeedButtonSpeak->setIcon(QIcon(QStringLiteral(":/icons/speak.svg")));
    SpeedButtonSpeak->setIconSize(QSize(22, 22));
    SpeedButtonSpeak->setAutoRaise(true);
    // Hidden explicitly: a child merely not shown yet would appear together with the window, while
    // this one stays away until it is made visible.
    SpeedButtonSpeak->setVisible(false);
    setPlace(SpeedButtonSpeak, 458, 36, 32, 32);
    // The text is read at the click, so the button speaks whatever question is on show then.
    connect(SpeedButtonSpeak, &QToolButton::clicked, this, [this] { emit speakRequested(EditQuestionWord->text()); });

    RadioGroup1 = new QGroupBox(area);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    setPlace(RadioGroup1, 14, 82, 560, 196);
    RadioButtons = new QButtonGroup(this);
    // Rows are 36 apart and 28 high: the last one starts at 14 + 4 * 36 = 158 and ends at 186,
    // inside the group's height of 196.
    for (int k = 0; k < 5; ++k) {
        Radio[k] = new QRadioButton(RadioGroup1);
        Radio[k]->setObjectName(QStringLiteral("RadioItem%1").arg(k));
        setPlace(Radio[k], 12, 14 + k * 36, 20, 28);
        // The id is the slot, 0 to 4, so the group's checkedId() gives the slot directly, and -1
        // when none is picked.
        RadioButtons->addButton(Radio[k], k);
        Edit[k] = new QLineEdit(RadioGroup1);
        // Object names count from 1 while the array counts from 0: Edit[0] is "Edit1".
        // showFeedback() builds its style sheet selector from this name, so it must stay unique
        // and usable as one.
        Edit[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        Edit[k]->setReadOnly(true);
        Edit[k]->setFocusPolicy(Qt::ClickFocus); // its radio button takes the keys
        Edit[k]->setFrame(false);
        Edit[k]->setCursor(Qt::PointingHandCursor);
        // A line edit has no clicked signal, so the window watches the field's events itself.
        Edit[k]->installEventFilter(this);
        setPlace(Edit[k], 36, 14 + k * 36, 512, 28);
    }

    // The typed test's answer, where the choices are in the others.
    PanelTyped = new QFrame(area);
    PanelTyped->setObjectName(QStringLiteral("PanelTyped"));
    PanelTyped->setVisible(false);
    // The same rectangle as RadioGroup1: only one of the two may be visible at a time, or this
    // panel, made later, would cover the choices.
    setPlace(PanelTyped, 14, 82, 560, 196);
    LabelTypedPrompt = new QLabel(PanelTyped);
    LabelTypedPrompt->setObjectName(QStringLiteral("LabelTypedPrompt"));
    setPlace(LabelTypedPrompt, 12, 8, 536, 22);
    EditTypedAnswer = new QLineEdit(PanelTyped);
    EditTypedAnswer->setObjectName(QStringLiteral("EditTypedAnswer"));
    EditTypedAnswer->setFont(wordFont);
    // Longer input, pasted text included, is cut at 200 characters.
    EditTypedAnswer->setMaxLength(200);
    // The prompt's text has an & shortcut; without a buddy that key would have no field to move
    // the focus to.
    LabelTypedPrompt->setBuddy(EditTypedAnswer);
    setPlace(EditTypedAnswer, 12, 34, 440, 32);
    auto wrapped = [this](const char *name, Qt::TextFormat format, int top, int height) {
        auto *label = new QLabel(PanelTyped);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(format);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setPlace(label, 12, top, 536, height);
        return label;
    };
    // As rich text, this label would read a < in a word as markup, so whatever is put here has to
    // be escaped first, as showTypedFeedback() does.
    LabelTypedRight = wrapped("LabelTypedRight", Qt::RichText, 76, 56); // the letters that differ are marked
    LabelTypedGrade = wrapped("LabelTypedGrade", Qt::PlainText, 136, 48);

    LabelTrue = new QLabel(area);
    LabelTrue->setObjectName(QStringLiteral("LabelTrue"));
    setPlace(LabelTrue, 16, 288, 110, 22);
    LabelFalse = new QLabel(area);
    LabelFalse->setObjectName(QStringLiteral("LabelFalse"));
    setPlace(LabelFalse, 132, 288, 110, 22);
    Result = new QLabel(area);
    Result->setObjectName(QStringLiteral("Result"));
    QFont resultFont = Result->font();
    resultFont.setBold(true);
    Result->setFont(resultFont);
    setPlace(Result, 250, 288, 120, 22);

    GaugeTestState = new ui::Gauge(area);
    GaugeTestState->setObjectName(QStringLiteral("GaugeTestState"));
    // Starts as a pie in the top right corner, from 496 across, just past the speak button, which
    // ends at 458 + 32 = 490.
    GaugeTestState->setKind(ui::Gauge::Kind::Pie);
    GaugeTestState->setBorderStyle(ui::Gauge::Border::None);
    GaugeTestState->setForeColor(ui::gradientActiveCaption());
    // With this policy the gauge only emits customContextMenuRequested; GaugePopupMenu opens when
    // a slot of that signal shows it.
    GaugeTestState->setContextMenuPolicy(Qt::CustomContextMenu);
    GaugeTestState->setFocusPolicy(Qt::TabFocus); // the menu key opens its options
    setPlace(GaugeTestState, 496, 4, 79, 79);
    GaugePopupMenu = new QMenu(this);
    GaugePopupMenu->setObjectName(QStringLiteral("GaugePopupMenu"));
    BarStyle1 = GaugePopupMenu->addAction(QString());
    BarStyle1->setObjectName(QStringLiteral("BarStyle1"));
    PieStyle1 = GaugePopupMenu->addAction(QString());
    PieStyle1->setObjectName(QStringLiteral("PieStyle1"));
    ShowText1 = GaugePopupMenu->addAction(QString());
    ShowText1->setObjectName(QStringLiteral("ShowText1"));
    // Qt flips the check mark before it emits triggered, so a slot of that signal already reads
    // the new state. The mark starts set.
    ShowText1->setCheckable(true);
    ShowText1->setChecked(true);

    auto button = [area](const char *name, const QString &icon) {
        auto *b = new QToolButton(area);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(icon));
        b->setIconSize(QSize(22, 22));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        ui::markPushButton(b);
        return b;
    };
    // After a wrong answer: which choice was right, and whose the one picked was.
    LabelFeedback = new QLabel(area);
    LabelFeedback->setObjectName(QStringLiteral("LabelFeedback"));
    // Words and definitions from the dictionary go in here and must show letter for letter, even
    // when they look like markup.
    LabelFeedback->setTextFormat(Qt::PlainText);
    LabelFeedback->setWordWrap(true);
    LabelFeedback->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Next ends at 118 + 96 = 214 across and the bar at 300 + 30 = 330 down, so a label starting
    // at 226, 331 touches neither.
    setPlace(LabelFeedback, 226, 331, 350, 40); // below where the gauge goes as a bar
    SpeedButtonOK = button("SpeedButtonOK", QStringLiteral(":/icons/ok.svg"));
    setPlace(SpeedButtonOK, 14, 330, 96, 36);
    SpeedButtonNext = button("SpeedButtonNext", QStringLiteral(":/icons/next.svg"));
    setPlace(SpeedButtonNext, 118, 330, 96, 36);

    // The start panel lies over the question area; only OK and Next stay visible below it.
    pnlStartTest = new QFrame(area);
    pnlStartTest->setObjectName(QStringLiteral("pnlStartTest"));
    pnlStartTest->setFrameShape(QFrame::StyledPanel);
    // A plain frame does not paint its own background; without this the question controls would
    // show through the panel.
    pnlStartTest->setAutoFillBackground(true);
    // Ends at 2 + 318 = 320, above the buttons, which start at 330.
    setPlace(pnlStartTest, 4, 2, 578, 318);
    auto *panel = new QVBoxLayout(pnlStartTest);
    panel->setContentsMargins(30, 24, 30, 24);
    panel->setSpacing(12);
    // The panel's controls are made without a parent. They become children of pnlStartTest, which
    // then deletes them, once their layout is added to panel, so each one must end up in a layout.
    Label3 = new QLabel;
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setPointSize(22);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBoxQuestionCount = new QComboBox;
    ComboBoxQuestionCount->setObjectName(QStringLiteral("ComboBoxQuestionCount"));
    // The largest count equals the limit of drawQuestions() and the last slot of QuestionRecNos; a
    // larger one needs both raised.
    ComboBoxQuestionCount->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                                     QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")});
    // Adding items to an empty combo box selects the first one. This takes the selection back, so
    // no count is chosen yet.
    ComboBoxQuestionCount->setCurrentIndex(-1);
    ComboBoxQuestionCount->setMinimumWidth(90);
    ButtonStart = new QPushButton;
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    auto *row = new QHBoxLayout;
    // Stretches at both ends keep the row centred at any width; the rows below do the same.
    row->addStretch();
    row->addWidget(Label1);
    row->addWidget(ComboBoxQuestionCount);
    row->addSpacing(12);
    row->addWidget(ButtonStart);
    row->addStretch();
    ComboBoxDirection = new QComboBox;
    ComboBoxDirection->setObjectName(QStringLiteral("ComboBoxDirection"));
    // Two empty places, because retranslate() names the items by index and setItemText() does
    // nothing for an index that does not exist. Index 0, word to definition, is selected from the
    // start.
    ComboBoxDirection->addItems({QString(), QString()});
    CheckMissedAgain = new QCheckBox;
    CheckMissedAgain->setObjectName(QStringLiteral("CheckMissedAgain"));
    CheckNotAskedLately = new QCheckBox;
    CheckNotAskedLately->setObjectName(QStringLiteral("CheckNotAskedLately"));
    CheckDueWords = new QCheckBox;
    CheckDueWords->setObjectName(QStringLiteral("CheckDueWords"));
    CheckTypedAnswer = new QCheckBox;
    CheckTypedAnswer->setObjectName(QStringLiteral("CheckTypedAnswer"));
    auto *direction = new QHBoxLayout;
    direction->addStretch();
    direction->addWidget(ComboBoxDirection);
    direction->addSpacing(16);
    direction->addWidget(CheckDueWords);
    direction->addStretch();
    auto *options = new QHBoxLayout;
    options->addStretch();
    options->addWidget(CheckMissedAgain);
    options->addSpacing(16);
    options->addWidget(CheckNotAskedLately);
    options->addStretch();
    auto *typed = new QHBoxLayout;
    typed->addStretch();
    typed->addWidget(CheckTypedAnswer);
    typed->addStretch();
    panel->addStretch();
    panel->addWidget(Label3);
    panel->addWidget(Label2);
    panel->addSpacing(10);
    panel->addLayout(row);
    panel->addSpacing(12);
    panel->addLayout(direction);
    panel->addLayout(options);
    panel->addLayout(typed);
    panel->addStretch();
}

// The bar ends at y 330, just above LabelFeedback. The scroll range is fitted again after the move
// because the gauge may have come from a place lower down.
void TFTest::BarStyle1Click()
{
    GaugeTestState->setBorderStyle(ui::Gauge::Border::Single);
    GaugeTestState->setKind(ui::Gauge::Kind::HorizontalBar);
    GaugeTestState->setGeometry(260, 300, 300, 30);
    GaugeTestState->raise();
    fitScrollRange();
}

// This pie ends at 315 + 100 = 415, below the area's minimum height of 380, so without
// fitScrollRange() its lower part could be out of reach. raise() keeps it above siblings that
// share its place.
void TFTest::PieStyle1Click()
{
    GaugeTestState->setBorderStyle(ui::Gauge::Border::None);
    GaugeTestState->setKind(ui::Gauge::Kind::Pie);
    GaugeTestState->setGeometry(450, 315, 100, 100);
    GaugeTestState->raise();
    fitScrollRange();
}

void TFTest::ShowText1Click()
{
    GaugeTestState->setShowText(ShowText1->isChecked());
}
