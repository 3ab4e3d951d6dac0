// SPDX-License-Identifier: GPL-3.0-or-later
#include "Test.h"
#include "ui/Styles.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "store/Dictionary.h"
#include "TestState.h"
#include "store/ResultsStore.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/Gauge.h"
#include "ui/Guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using ui::guarded;

namespace {

void setPlace(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
}

} // namespace

TFTest::TFTest(store::Dictionary &dictionary, store::ResultsStore &results, QWidget *parent)
    : ui::Form(parent), ADOTableResults(results.results()), m_dictionary(dictionary), m_results(results)
{
    setObjectName(QStringLiteral("FTest"));
    setWindowTitle(QStringLiteral("Test"));
    setFrame(Frame::SizeableNoMaximize);
    setPosition(Position::MainFormCenter);
    ADOTableForTest.setName(QStringLiteral("ADOTableForTest"));
    ADOTableForTest.setConnection(&dictionary.connection());
    ADOTableForTest.setTableName(QStringLiteral("Words"));

    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("ScrollBox1Area"));
    area->setMinimumSize(585, 380);
    ScrollBox1->setWidget(area);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(ScrollBox1);

    LabelQuestionNumber = new QLabel(QStringLiteral("Question Number :"), area);
    LabelQuestionNumber->setObjectName(QStringLiteral("LabelQuestionNumber"));
    setPlace(LabelQuestionNumber, 14, 10, 300, 22);
    EditQuestionWord = new QLineEdit(area);
    EditQuestionWord->setObjectName(QStringLiteral("EditQuestionWord"));
    EditQuestionWord->setReadOnly(true);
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
    SpeedButtonSpeak->setToolTip(QStringLiteral("Say the word"));
    SpeedButtonSpeak->setAccessibleName(QStringLiteral("Say the word"));
    SpeedButtonSpeak->setVisible(false);
    setPlace(SpeedButtonSpeak, 458, 36, 32, 32);
    connect(SpeedButtonSpeak, &QToolButton::clicked, this, [this] { emit speakRequested(EditQuestionWord->text()); });

    RadioGroup1 = new QGroupBox(area);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    setPlace(RadioGroup1, 14, 82, 560, 196);
    RadioButtons = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        Radio[k] = new QRadioButton(RadioGroup1);
        Radio[k]->setObjectName(QStringLiteral("RadioItem%1").arg(k));
        setPlace(Radio[k], 12, 14 + k * 36, 20, 28);
        RadioButtons->addButton(Radio[k], k);
        Radio[k]->setAccessibleName(QStringLiteral("Choice %1").arg(k + 1));
        Radio[k]->setAccessibleDescription(QStringLiteral("Choose this answer"));
        Edit[k] = new QLineEdit(RadioGroup1);
        Edit[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        Edit[k]->setReadOnly(true);
        Edit[k]->setFrame(false);
        Edit[k]->setCursor(Qt::PointingHandCursor);
        Edit[k]->setAccessibleName(QStringLiteral("Choice %1 text").arg(k + 1));
        Edit[k]->setAccessibleDescription(QStringLiteral("Click it to choose this answer"));
        Edit[k]->installEventFilter(this);
        setPlace(Edit[k], 36, 14 + k * 36, 512, 28);
    }

    LabelTrue = new QLabel(QStringLiteral("True :"), area);
    LabelTrue->setObjectName(QStringLiteral("LabelTrue"));
    setPlace(LabelTrue, 16, 288, 110, 22);
    LabelFalse = new QLabel(QStringLiteral("False :"), area);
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
    GaugeTestState->setKind(ui::Gauge::Kind::Pie);
    GaugeTestState->setBorderStyle(ui::Gauge::Border::None);
    GaugeTestState->setForeColor(ui::gradientActiveCaption());
    GaugeTestState->setToolTip(QStringLiteral("Right click to see options"));
    GaugeTestState->setContextMenuPolicy(Qt::CustomContextMenu);
    GaugeTestState->setFocusPolicy(Qt::TabFocus); // the menu key opens its options
    setPlace(GaugeTestState, 496, 4, 79, 79);
    GaugePopupMenu = new QMenu(this);
    GaugePopupMenu->setObjectName(QStringLiteral("GaugePopupMenu"));
    BarStyle1 = GaugePopupMenu->addAction(QStringLiteral("Bar Style"));
    BarStyle1->setObjectName(QStringLiteral("BarStyle1"));
    PieStyle1 = GaugePopupMenu->addAction(QStringLiteral("Pie Style"));
    PieStyle1->setObjectName(QStringLiteral("PieStyle1"));
    ShowText1 = GaugePopupMenu->addAction(QStringLiteral("Show Text"));
    ShowText1->setObjectName(QStringLiteral("ShowText1"));
    ShowText1->setCheckable(true);
    ShowText1->setChecked(true);

    auto button = [area](const char *name, const QString &text, const QString &icon) {
        auto *b = new QToolButton(area);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setIcon(QIcon(icon));
        b->setIconSize(QSize(22, 22));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        ui::markPushButton(b);
        return b;
    };
    SpeedButtonOK = button("SpeedButtonOK", QStringLiteral("OK"), QStringLiteral(":/icons/ok.svg"));
    setPlace(SpeedButtonOK, 14, 330, 96, 36);
    SpeedButtonNext = button("SpeedButtonNext", QStringLiteral("Next"), QStringLiteral(":/icons/next.svg"));
    setPlace(SpeedButtonNext, 118, 330, 96, 36);

    // The start panel lies over the question area; only OK and Next stay visible below it.
    pnlStartTest = new QFrame(area);
    pnlStartTest->setObjectName(QStringLiteral("pnlStartTest"));
    pnlStartTest->setFrameShape(QFrame::StyledPanel);
    pnlStartTest->setAutoFillBackground(true);
    setPlace(pnlStartTest, 4, 2, 578, 318);
    auto *panel = new QVBoxLayout(pnlStartTest);
    panel->setContentsMargins(30, 24, 30, 24);
    panel->setSpacing(12);
    Label3 = new QLabel(QStringLiteral("YENİ TEST"));
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setPointSize(22);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Yapacağınız testin soru sayısını seçip start butonuna basın"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Soru sayısını seç"));
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBoxQuestionCount = new QComboBox;
    ComboBoxQuestionCount->setObjectName(QStringLiteral("ComboBoxQuestionCount"));
    ComboBoxQuestionCount->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                                     QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")});
    ComboBoxQuestionCount->setCurrentIndex(-1);
    ComboBoxQuestionCount->setMinimumWidth(90);
    ButtonStart = new QPushButton(QStringLiteral("&Start Test"));
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Label1);
    row->addWidget(ComboBoxQuestionCount);
    row->addSpacing(12);
    row->addWidget(ButtonStart);
    row->addStretch();
    ComboBoxDirection = new QComboBox;
    ComboBoxDirection->setObjectName(QStringLiteral("ComboBoxDirection"));
    ComboBoxDirection->addItems({QStringLiteral("Word → definition"), QStringLiteral("Definition → word")});
    ComboBoxDirection->setAccessibleName(QStringLiteral("Direction"));
    CheckMissedAgain = new QCheckBox(QStringLiteral("Again the missed ones"));
    CheckMissedAgain->setObjectName(QStringLiteral("CheckMissedAgain"));
    CheckNotAskedLately = new QCheckBox(QStringLiteral("Words not asked lately first"));
    CheckNotAskedLately->setObjectName(QStringLiteral("CheckNotAskedLately"));
    auto *direction = new QHBoxLayout;
    direction->addStretch();
    direction->addWidget(ComboBoxDirection);
    direction->addStretch();
    auto *options = new QHBoxLayout;
    options->addStretch();
    options->addWidget(CheckMissedAgain);
    options->addSpacing(16);
    options->addWidget(CheckNotAskedLately);
    options->addStretch();
    panel->addStretch();
    panel->addWidget(Label3);
    panel->addWidget(Label2);
    panel->addSpacing(10);
    panel->addLayout(row);
    panel->addSpacing(12);
    panel->addLayout(direction);
    panel->addLayout(options);
    panel->addStretch();

    resize(597, 392); // the client area
    ScrollBox1->viewport()->installEventFilter(this);
    area->installEventFilter(this);
    installEventFilter(this);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { guarded([this] { ButtonStartClick(); }); });
    connect(ComboBoxDirection, &QComboBox::activated, this,
            [this](int index) { guarded([&] { optionChanged(settings::kDirection, index); }); });
    connect(CheckMissedAgain, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { optionChanged(settings::kMissedAgain, on ? 1 : 0); }); });
    connect(CheckNotAskedLately, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { optionChanged(settings::kNotAskedLatelyFirst, on ? 1 : 0); }); });
    connect(SpeedButtonNext, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonNextClick(); }); });
    connect(SpeedButtonOK, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonOKClick(); }); });
    connect(BarStyle1, &QAction::triggered, this, [this] { BarStyle1Click(); });
    connect(PieStyle1, &QAction::triggered, this, [this] { PieStyle1Click(); });
    connect(ShowText1, &QAction::triggered, this, [this] { ShowText1Click(); });
    connect(GaugeTestState, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GaugePopupMenu->popup(GaugeTestState->mapToGlobal(at)); });

    guarded([this] { FormCreate(); });
}

TFTest::~TFTest() = default;

void TFTest::optionChanged(const QString &key, int value)
{
    IniFile(settings::filePath()).writeInteger(settings::kTestOptions, key, value);
}

bool TFTest::reverseDirection() const
{
    return ComboBoxDirection->currentIndex() == 1;
}

void TFTest::FormCreate()
{
    SpeedButtonNext->setEnabled(false);
}

bool TFTest::eventFilter(QObject *watched, QEvent *event)
{
    for (int k = 0; k < 5; ++k)
        if (watched == Edit[k] && event->type() == QEvent::MouseButtonRelease)
            EditClick(k);
    const bool background = watched == this || watched == ScrollBox1->viewport() || watched == ScrollBox1->widget();
    if (background) {
        // A press a label or the gauge leaves unhandled reaches the background too: only a
        // press on the background itself may drag the window.
        if (event->type() == QEvent::MouseButtonPress)
            m_pressOnBackground = isBareBackground(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::MouseButtonRelease)
            m_pressOnBackground = false;
        else if (event->type() == QEvent::MouseMove && m_pressOnBackground
                 && FormMouseMove(static_cast<QMouseEvent *>(event)->buttons())) {
            m_pressOnBackground = false; // the window system moves the window from here on
            ++m_mouseMoves;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TFTest::setSpeechAvailable(bool available)
{
    SpeedButtonSpeak->setVisible(available);
}

bool TFTest::isBareBackground(const QPoint &globalPosition) const
{
    const QWidget *under = QApplication::widgetAt(globalPosition);
    return under == this || under == ScrollBox1 || under == ScrollBox1->viewport() || under == ScrollBox1->widget();
}

void TFTest::fitScrollRange()
{
    QWidget *area = ScrollBox1->widget();
    const QRect used = area->childrenRect();
    area->setMinimumSize(QSize(585, 380).expandedTo(QSize(used.x() + used.width() + 3, used.y() + used.height() + 3)));
}

bool TFTest::FormMouseMove(Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        return false;
    // The window follows the mouse as when its title bar is dragged.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
    return true;
}

int TFTest::chosenCount() const
{
    return ComboBoxQuestionCount->currentText().toInt();
}

int TFTest::selectedChoice() const
{
    return RadioButtons->checkedId();
}

void TFTest::selectChoice(int slot)
{
    if (slot >= 0 && slot < 5) {
        Radio[slot]->setChecked(true);
        return;
    }
    RadioButtons->setExclusive(false);
    for (QRadioButton *r : Radio)
        r->setChecked(false);
    RadioButtons->setExclusive(true);
}

bool TFTest::testRunning() const
{
    // Only Start hides the start panel; everything that ends a test shows it again, and a
    // closed window starts afresh on its next showing.
    return isVisible() && pnlStartTest->isHidden();
}

void TFTest::FormShowHandler()
{
    SpeedButtonNext->setEnabled(false);
    EditQuestionWord->clear();
    for (QLineEdit *e : Edit)
        e->clear();
    selectChoice(-1);
    GaugeTestState->setProgress(0);
    LabelTrue->setText(QStringLiteral("True :"));
    LabelFalse->setText(QStringLiteral("False :"));
    pnlStartTest->setVisible(true);
    ButtonStart->setVisible(true);
    ComboBoxQuestionCount->setVisible(true);
    pnlStartTest->raise();
    EditQuestionWord->setFocus();
    const IniFile ini(settings::filePath());
    const QSignalBlocker b1(ComboBoxDirection), b2(CheckMissedAgain), b3(CheckNotAskedLately);
    ComboBoxDirection->setCurrentIndex(ini.readInteger(settings::kTestOptions, settings::kDirection, 0) == 1 ? 1 : 0);
    CheckMissedAgain->setChecked(ini.readInteger(settings::kTestOptions, settings::kMissedAgain, 0) != 0);
    CheckNotAskedLately->setChecked(ini.readInteger(settings::kTestOptions, settings::kNotAskedLatelyFirst, 0) != 0);
}

void TFTest::FormCloseHandler()
{
    ADOTableForTest.close();
}

void TFTest::ButtonStartClick()
{
    if (ComboBoxQuestionCount->currentText().isEmpty())
        return;
    ADOTableForTest.open();
    ADOTableForTest.refresh();
    TestRandom::seedFromClock();
    const int n = chosenCount();
    const int m = ADOTableForTest.recordCount() - 1;
    if (m < n) {
        // Too few words for distinct questions: say how many are needed instead of looping.
        ui::showMessage(QStringLiteral("A test of %1 questions needs at least %2 words in the dictionary; "
                                       "this one has %3.")
                            .arg(n)
                            .arg(n + 1)
                            .arg(ADOTableForTest.recordCount()));
        return;
    }
    TestState &state = testState();
    m_reverse = reverseDirection();
    m_keepHistory = CheckNotAskedLately->isChecked();
    m_historyFailed = false;
    if (m_keepHistory) {
        try {
            m_results.history().load();
        } catch (const std::exception &e) {
            // A table of that name made by something else: draw as usual and leave it alone.
            m_keepHistory = false;
            ui::showMessage(QStringLiteral("The history of asked words in this dictionary cannot be read (%1). "
                                           "The questions are drawn as usual.")
                                .arg(QString::fromUtf8(e.what())));
        }
    }
    if (m_keepHistory) {
        const QDateTime now = QDateTime::currentDateTime();
        const int word = ADOTableForTest.fieldIndex(QStringLiteral("Word"));
        drawQuestionsPreferring(state, n, m, [&](int recNo) {
            return WordHistory::priority(m_results.history().stat(ADOTableForTest.valueAt(recNo - 1, word).toString()), now);
        });
    } else {
        drawQuestions(state, n, m);
    }
    beginRound(n);
}

void TFTest::beginRound(int n)
{
    TestState &state = testState();
    m_roundSize = n;
    m_missed.clear();
    state.QuestionNumber = 0;
    SpeedButtonNext->setEnabled(false);
    Result->clear();
    setWindowTitle(QStringLiteral("Test"));
    LabelTrue->setText(QStringLiteral("True :0"));
    LabelFalse->setText(QStringLiteral("False :0"));
    SpeedButtonNextClick();
    GaugeTestState->setProgress(0);
    pnlStartTest->setVisible(false);
}

void TFTest::offerMissedAgain()
{
    const int n = int(m_missed.size());
    const QString text = n == 1 ? QStringLiteral("You missed 1 word. Ask it again now?")
                                : QStringLiteral("You missed %1 words. Ask them again now?").arg(n);
    if (ui::messageDlg(text, ui::Icon::Question, ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
        return;
    TestState &state = testState();
    for (int k = 0; k < n; ++k)
        state.QuestionRecNos[size_t(k + 1)] = m_missed[size_t(k)];
    beginRound(n);
}

void TFTest::recordAnswer(bool wrong)
{
    if (!m_keepHistory || m_askedWord.isEmpty())
        return;
    try {
        m_results.history().record(m_askedWord, wrong, QDateTime::currentDateTime());
    } catch (const std::exception &e) {
        // The test itself goes on; the user hears of it once.
        if (!m_historyFailed) {
            m_historyFailed = true;
            ui::showMessage(QStringLiteral("The history of asked words cannot be stored in this dictionary (%1). "
                                           "The test goes on without it.")
                                .arg(QString::fromUtf8(e.what())));
        }
    }
}

void TFTest::NextOrFirst(db::DataSet &dataSet)
{
    dataSet.next();
    if (dataSet.eof())
        dataSet.first();
}

void TFTest::SpeedButtonNextClick()
{
    TestState &state = testState();
    selectChoice(-1);
    Result->clear();
    TestRandom::seedFromClock();
    state.CorrectSlot = TestRandom::uniform(0, 4);
    ADOTableForTest.first();
    if (state.QuestionNumber >= 30)
        throw std::runtime_error("The test has no further question.");
    ++state.QuestionNumber;
    LabelQuestionNumber->setText(QStringLiteral("Question Number : ") + QString::number(state.QuestionNumber));
    ADOTableForTest.setRecNo(state.QuestionRecNos[size_t(state.QuestionNumber)]);
    m_askedWord = ADOTableForTest.asString(QStringLiteral("Word"));
    // The classic test asks a word and offers short definitions; the reverse one the other way.
    const QString asked = m_reverse ? QStringLiteral("DefForTest") : QStringLiteral("Word");
    const QString offered = m_reverse ? QStringLiteral("Word") : QStringLiteral("DefForTest");
    if (!m_reverse)
        EditQuestionWord->setText(QStringLiteral(" ") + m_askedWord);
    try {
        if (m_reverse)
            EditQuestionWord->setText(QStringLiteral(" ") + ADOTableForTest.valueAsText(asked));
        Edit[state.CorrectSlot]->setText(ADOTableForTest.valueAsText(offered));
        for (int slot = 0; slot < 5; ++slot) {
            if (slot == state.CorrectSlot)
                continue;
            NextOrFirst(ADOTableForTest);
            Edit[slot]->setText(ADOTableForTest.valueAsText(offered));
        }
        for (QLineEdit *e : Edit)
            e->setCursorPosition(0);
        // A screen reader names each choice by its text.
        for (int slot = 0; slot < 5; ++slot)
            Radio[slot]->setAccessibleName(Edit[slot]->text());
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Problem var. Muhtemelen kayıt boş..."));
        close();
    }
    SpeedButtonNext->setEnabled(false);
    SpeedButtonOK->setEnabled(true);
}

void TFTest::SpeedButtonOKClick()
{
    TestState &state = testState();
    const int choice = selectedChoice();
    if (choice < 0) {
        ui::showMessage(QStringLiteral("You should select one of the answers."));
        return;
    }
    if (state.QuestionNumber == 1) {
        state.TrueCount = 0;
        state.FalseCount = 0;
    }
    GaugeTestState->setMaxValue(state.QuestionNumber);
    const bool right = choice == state.CorrectSlot;
    if (!right)
        m_missed.push_back(state.QuestionRecNos[size_t(state.QuestionNumber)]);
    recordAnswer(!right);
    if (right) {
        ++state.TrueCount;
        LabelTrue->setText(QStringLiteral("True : ") + QString::number(state.TrueCount));
        Result->setText(QStringLiteral("True"));
        GaugeTestState->setProgress(state.TrueCount);
    } else {
        ++state.FalseCount;
        LabelFalse->setText(QStringLiteral("False : ") + QString::number(state.FalseCount));
        Result->setText(QStringLiteral("False"));
    }
    if (state.QuestionNumber == m_roundSize) {
        SpeedButtonNext->setEnabled(false);
        auto endTest = [this] {
            pnlStartTest->setVisible(true);
            pnlStartTest->raise();
            SpeedButtonOK->setEnabled(false);
        };
        try {
            SaveTestResult();
        } catch (...) {
            // The test is over either way; scoring the last answer twice must not be possible.
            endTest();
            throw;
        }
        endTest();
        if (CheckMissedAgain->isChecked() && !m_missed.empty())
            offerMissedAgain();
        return;
    }
    SpeedButtonNext->setEnabled(true);
    SpeedButtonOK->setEnabled(false);
    SpeedButtonNextClick();
}

void TFTest::SaveTestResult()
{
    // Offering to store what cannot be stored would end in the engine's bare refusal.
    if (m_dictionary.connection().isReadOnly()) {
        const TestState &state = testState();
        ui::messageDlg(QStringLiteral("Test bitti! %1 of %2 right. The result cannot be stored: this dictionary cannot "
                                      "be written.")
                           .arg(state.TrueCount)
                           .arg(state.QuestionNumber),
                       ui::Icon::Information, ui::Button::Ok);
        return;
    }
    if (ui::messageDlg(QStringLiteral("Test bitti! Sonucu kaydetmek istiyor musunuz?"), ui::Icon::Question,
                       ui::Button::Yes | ui::Button::No)
        != ui::Button::Yes)
        return;
    const TestState &state = testState();
    const QString fileName = IniFile(settings::filePath()).readString(settings::kStartUpFile, settings::kFileName,
                                                                       settings::kDefaultFileName);
    // One row through the results store; an open Results window lists it as it comes.
    m_results.storeResult(state.QuestionNumber, state.TrueCount, QDate::currentDate(),
                          fileName.left(std::max<qsizetype>(0, fileName.size() - 4)));
    setWindowTitle(QStringLiteral("Results were saved successfully"));
}

void TFTest::EditClick(int slot)
{
    selectChoice(slot);
}

void TFTest::BarStyle1Click()
{
    GaugeTestState->setBorderStyle(ui::Gauge::Border::Single);
    GaugeTestState->setKind(ui::Gauge::Kind::HorizontalBar);
    GaugeTestState->setGeometry(260, 300, 300, 30);
    GaugeTestState->raise();
    fitScrollRange();
}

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

void TFTest::dictionaryChanged()
{
    if (!testRunning())
        return;
    // The questions were drawn from the old dictionary; none of them can be asked now.
    pnlStartTest->setVisible(true);
    pnlStartTest->raise();
    SpeedButtonNext->setEnabled(false);
    SpeedButtonOK->setEnabled(true);
    ui::showMessage(QStringLiteral("Another dictionary was opened, so the running test has ended."));
}
