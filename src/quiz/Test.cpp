// SPDX-License-Identifier: GPL-3.0-or-later
#include "Test.h"
#include "platform/Translate.h"
#include "ui/Styles.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "store/Dictionary.h"
#include "TestState.h"
#include "TypedAnswer.h"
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
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using ui::guarded;


// The test's table reads Words over the dictionary's own connection but is not opened here;
// ButtonStartClick opens it and FormCloseHandler closes it.
TFTest::TFTest(store::Dictionary &dictionary, store::ResultsStore &results, QWidget *parent)
    : ui::Form(parent), ADOTableResults(results.results()), m_dictionary(dictionary), m_results(results),
      m_review(dictionary, results)
{
    setObjectName(QStringLiteral("FTest"));
    setFrame(Frame::SizeableNoMaximize);
    setPosition(Position::MainFormCenter);
    ADOTableForTest.setName(QStringLiteral("ADOTableForTest"));
    ADOTableForTest.setConnection(&dictionary.connection());
    ADOTableForTest.setTableName(QStringLiteral("Words"));
    buildLayout();

    resize(597, 392); // the client area
    // The scroll area's viewport and content widget receive the mouse events over the background,
    // so they are watched along with the form to let it be dragged. The start panel is watched for
    // being shown and hidden.
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->widget()->installEventFilter(this);
    installEventFilter(this);
    pnlStartTest->installEventFilter(this);

    connect(ButtonStart, &QPushButton::clicked, this, [this] { guarded([this] { ButtonStartClick(); }); });
    connect(ComboBoxDirection, &QComboBox::activated, this,
            [this](int index) { guarded([&] { optionChanged(settings::kDirection, index); }); });
    connect(CheckMissedAgain, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { optionChanged(settings::kMissedAgain, on ? 1 : 0); }); });
    connect(CheckNotAskedLately, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { optionChanged(settings::kNotAskedLatelyFirst, on ? 1 : 0); }); });
    // FormShowHandler blocks this signal while it loads the options, so the enabled state set here
    // has to be set there as well. The same goes for the typed answer below.
    connect(CheckDueWords, &QCheckBox::toggled, this, [this](bool on) {
        CheckNotAskedLately->setEnabled(!on); // the schedule decides what is asked
        guarded([&] { optionChanged(settings::kDueWords, on ? 1 : 0); });
    });
    connect(CheckTypedAnswer, &QCheckBox::toggled, this, [this](bool on) {
        ComboBoxDirection->setEnabled(!on); // a definition is shown, the word typed
        guarded([&] { optionChanged(settings::kTypedAnswer, on ? 1 : 0); });
    });
    connect(SpeedButtonNext, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonNextClick(); }); });
    connect(SpeedButtonOK, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonOKClick(); }); });
    connect(BarStyle1, &QAction::triggered, this, [this] { BarStyle1Click(); });
    connect(PieStyle1, &QAction::triggered, this, [this] { PieStyle1Click(); });
    connect(ShowText1, &QAction::triggered, this, [this] { ShowText1Click(); });
    connect(GaugeTestState, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GaugePopupMenu->popup(GaugeTestState->mapToGlobal(at)); });

    guarded([this] { FormCreate(); });
    ownTexts();
    m_composed.set(this, [this] { setWindowTitle(Lexmira::tr("Test")); });
    m_composed.set(LabelQuestionNumber, [this] { LabelQuestionNumber->setText(Lexmira::tr("Question Number :")); });
    showCounts(false);
    clearFeedback();
}

TFTest::~TFTest() = default;

// Each option is stored the moment it changes; there is no later step that saves them together.
void TFTest::optionChanged(const QString &key, int value)
{
    IniFile(settings::filePath()).writeInteger(settings::kTestOptions, key, value);
}

// Index 1 is the direction that shows a definition and offers words.
bool TFTest::reverseDirection() const
{
    return ComboBoxDirection->currentIndex() == 1;
}

void TFTest::FormCreate()
{
    SpeedButtonNext->setEnabled(false);
}

// The filter only watches: whatever it does, the event goes on to the base class, whose answer
// decides whether it is swallowed.
bool TFTest::eventFilter(QObject *watched, QEvent *event)
{
    // While the start panel covers the question, Tab stays on the panel and the buttons below.
    if (watched == pnlStartTest && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool covered = event->type() == QEvent::Show;
        for (QRadioButton *radio : Radio)
            radio->setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
        GaugeTestState->setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
        EditTypedAnswer->setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
    }
    // A click on the text of a choice selects it just as its radio button does.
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

// widgetAt() gives the topmost widget at the point, so a label or choice lying on the background
// makes this false.
bool TFTest::isBareBackground(const QPoint &globalPosition) const
{
    const QWidget *under = QApplication::widgetAt(globalPosition);
    return under == this || under == ScrollBox1 || under == ScrollBox1->viewport() || under == ScrollBox1->widget();
}

void TFTest::fitScrollRange()
{
    QWidget *area = ScrollBox1->widget();
    const QRect used = area->childrenRect();
    // The content is at least 585 by 380 and otherwise ends 3 pixels past its children: children
    // reaching to x = 640 make it 643 wide.
    area->setMinimumSize(QSize(585, 380).expandedTo(QSize(used.x() + used.width() + 3, used.y() + used.height() + 3)));
}

// True tells eventFilter that the drag was handed over, so it stops following the mouse until the
// next press.
bool TFTest::FormMouseMove(Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        return false;
    // The window follows the mouse as when its title bar is dragged.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
    return true;
}

// An empty or non-numeric text gives 0.
int TFTest::chosenCount() const
{
    return ComboBoxQuestionCount->currentText().toInt();
}

// Gives -1 when no choice is selected, which SpeedButtonOKClick relies on; otherwise the id is
// compared directly with the correct slot.
int TFTest::selectedChoice() const
{
    return RadioButtons->checkedId();
}

// Any slot outside 0 to 4 clears the selection; callers pass -1 for that.
void TFTest::selectChoice(int slot)
{
    if (slot >= 0 && slot < 5) {
        Radio[slot]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while all five are cleared.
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

// Puts the form back to its state before a test and loads the options from the settings, so that a
// test broken off by closing the window leaves nothing on the screen.
void TFTest::FormShowHandler()
{
    SpeedButtonNext->setEnabled(false);
    EditQuestionWord->clear();
    for (QLineEdit *e : Edit)
        e->clear();
    selectChoice(-1);
    GaugeTestState->setProgress(0);
    showCounts(false);
    pnlStartTest->setVisible(true);
    ButtonStart->setVisible(true);
    ComboBoxQuestionCount->setVisible(true);
    pnlStartTest->raise();
    EditQuestionWord->setFocus();
    const IniFile ini(settings::filePath());
    // Without the blockers, setting a box would run optionChanged and write the value just read
    // back to the file. As the slots do not run, the enabled states that depend on the boxes are
    // set by hand below.
    const QSignalBlocker b1(ComboBoxDirection), b2(CheckMissedAgain), b3(CheckNotAskedLately), b4(CheckDueWords),
        b5(CheckTypedAnswer);
    // Any stored value but 1 counts as the classic direction.
    ComboBoxDirection->setCurrentIndex(ini.readInteger(settings::kTestOptions, settings::kDirection, 0) == 1 ? 1 : 0);
    CheckMissedAgain->setChecked(ini.readInteger(settings::kTestOptions, settings::kMissedAgain, 0) != 0);
    CheckNotAskedLately->setChecked(ini.readInteger(settings::kTestOptions, settings::kNotAskedLatelyFirst, 0) != 0);
    CheckDueWords->setChecked(ini.readInteger(settings::kTestOptions, settings::kDueWords, 0) != 0);
    CheckNotAskedLately->setEnabled(!CheckDueWords->isChecked());
    CheckTypedAnswer->setChecked(ini.readInteger(settings::kTestOptions, settings::kTypedAnswer, 0) != 0);
    ComboBoxDirection->setEnabled(!CheckTypedAnswer->isChecked());
    clearFeedback();
}

void TFTest::FormCloseHandler()
{
    // A typed answer shown but not yet gone on from counts as it was graded.
    if (m_typedPending)
        guarded([this] { commitTypedAnswer(); });
    ADOTableForTest.close();
    // Comes after the pending typed answer is committed, so that this answer joins the others in
    // the same step.
    m_review.finish();
}

void TFTest::openForReview()
{
    optionChanged(settings::kDueWords, 1); // the showing reads the options
    // Needed for a window already on the screen, where show() brings no new showing and the stored
    // option would not be read.
    CheckDueWords->setChecked(true);
    show();
    raise();
    activateWindow();
    // Review starts the test of the words due at once, of the count chosen last (ten at first).
    if (testRunning())
        return;
    // ButtonStartClick does nothing while the count is empty, so a first review needs a value
    // here.
    if (ComboBoxQuestionCount->currentText().isEmpty())
        ComboBoxQuestionCount->setCurrentText(QStringLiteral("10"));
    ButtonStartClick();
}

// True means the start has been dealt with, either by a running test or by the message that too
// few words are due; the caller must not draw again. False means the memory could not be read and
// the usual draw takes over.
bool TFTest::startReview(int n)
{
    QString why;
    if (!m_review.begin(TestClock::today(), why)) {
        // A table of that name made by something else: draw as usual and leave it alone.
        ui::showMessage(Lexmira::tr("The schedule of this dictionary cannot be read (%1). The questions are drawn as usual.")
                            .arg(why));
        return false;
    }
    // The draw asks for a number below k, while uniform() takes both ends as inclusive, hence k -
    // 1.
    const DueDraw draw = m_review.draw(n, [](int k) { return TestRandom::uniform(0, k - 1); });
    if (int(draw.rows.size()) < n) {
        ui::showMessage(Lexmira::tr("A test of %1 questions needs %1 words with a short definition to review; %2 can be "
                                       "asked now (the daily limit of new words counts).")
                            .arg(n)
                            .arg(draw.rows.size()));
        // Ends the review begun above, so that it is not left active without a test.
        m_review.finish();
        return true;
    }
    TestState &state = testState();
    db::Query &words = m_dictionary.words();
    // The draw gives rows of the word list; the id finds the same word in the test's own table.
    // Rows count from 0 and record numbers from 1, and the questions are kept from index 1 on.
    for (int k = 0; k < n; ++k)
        state.QuestionRecNos[size_t(k + 1)] = ADOTableForTest.rowOfId(words.idAt(draw.rows[size_t(k)])) + 1;
    beginRound(n);
    return true;
}

// Checks that there are enough words, fixes the test's mode, then fills QuestionRecNos by one of
// three draws: the words due, those not asked lately, or plain chance. Each of them ends in
// beginRound. The check comes before m_review.finish(), so a refused start leaves the state of the
// last test alone.
void TFTest::ButtonStartClick()
{
    if (ComboBoxQuestionCount->currentText().isEmpty())
        return;
    ADOTableForTest.open();
    ADOTableForTest.refresh();
    TestRandom::seedFromClock();
    const int n = chosenCount();
    // One word more than the questions is needed: with 10 records m is 9, so a test of 10
    // questions is refused and one of 9 may go on.
    const int m = ADOTableForTest.recordCount() - 1;
    // Counting stops at n + 1. A smaller result means the whole list was gone through, so the
    // number shown in the message is exact.
    const int askable = m < n ? 0 : askableWords(n + 1);
    if (m < n || askable < n + 1) {
        // Too few words for distinct questions: say how many are needed instead of looping.
        if (m >= n)
            ui::showMessage(Lexmira::tr("A test of %1 questions needs at least %2 words with a short definition; "
                                           "this dictionary has %3 of them.")
                                .arg(n)
                                .arg(n + 1)
                                .arg(askable));
        else
            ui::showMessage(Lexmira::tr("A test of %1 questions needs at least %2 words in the dictionary; "
                                           "this one has %3.")
                                .arg(n)
                                .arg(n + 1)
                                .arg(ADOTableForTest.recordCount()));
        return;
    }
    TestState &state = testState();
    // The mode is copied from the boxes once, so changing them later does not alter a running
    // test. A typed answer overrides the reverse direction, as it has no choices to offer.
    m_typed = CheckTypedAnswer->isChecked();
    m_reverse = reverseDirection() && !m_typed;
    m_typedPending = false;
    m_review.finish(); // a test before left unfinished
    m_historyFailed = false;
    if (CheckDueWords->isChecked() && startReview(n))
        return;
    m_keepHistory = CheckNotAskedLately->isChecked();
    if (m_keepHistory) {
        try {
            // Loaded before the draw, which looks up every candidate's past. If it fails,
            // m_keepHistory is off for the whole test, so nothing is recorded either.
            m_results.history().load();
        } catch (const std::exception &e) {
            // A table of that name made by something else: draw as usual and leave it alone.
            m_keepHistory = false;
            ui::showMessage(Lexmira::tr("The history of asked words in this dictionary cannot be read (%1). "
                                           "The questions are drawn as usual.")
                                .arg(QString::fromUtf8(e.what())));
        }
    }
    if (m_keepHistory) {
        // Taken once, so that all words are weighed against the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        const int word = ADOTableForTest.fieldIndex(QStringLiteral("Word"));
        drawQuestionsPreferring(
            state, n, m,
            [&](int recNo) {
                return WordHistory::priority(m_results.history().stat(ADOTableForTest.valueAt(recNo - 1, word).toString()), now);
            },
            [this](int recNo) { return isAskable(recNo); });
    } else {
        drawQuestions(state, n, m, [this](int recNo) { return isAskable(recNo); });
    }
    beginRound(n);
}

// Expects the record numbers of questions 1 to n in QuestionRecNos. A first test, a review and a
// repeat of missed words all start here, so whatever must be fresh for each round is reset here.
void TFTest::beginRound(int n, bool again)
{
    TestState &state = testState();
    m_roundSize = n;
    // Only the plain classic test offers the records that follow the asked one; the other kinds,
    // and a repeated round, draw the wrong choices at random.
    m_randomChoices = m_reverse || m_review.active() || m_keepHistory || again;
    // Must be false before SpeedButtonNextClick runs below, which would otherwise record an answer
    // left from an earlier question.
    m_typedPending = false;
    RadioGroup1->setVisible(!m_typed);
    PanelTyped->setVisible(m_typed);
    m_missed.clear();
    // SpeedButtonNextClick raises this to 1 for the first question.
    state.QuestionNumber = 0;
    SpeedButtonNext->setEnabled(false);
    showVerdict(Verdict::None);
    m_composed.set(this, [this] { setWindowTitle(Lexmira::tr("Test")); });
    showCounts(true);
    SpeedButtonNextClick();
    GaugeTestState->setProgress(0);
    // Hidden last, since testRunning() goes by this panel: the test counts as running only once
    // its first question stands.
    pnlStartTest->setVisible(false);
}

// The missed records become questions 1 to n of a new round. They are copied before beginRound is
// called, because it clears m_missed.
void TFTest::offerMissedAgain()
{
    const int n = int(m_missed.size());
    const QString text = n == 1 ? Lexmira::tr("You missed 1 word. Ask it again now?")
                                : Lexmira::tr("You missed %1 words. Ask them again now?").arg(n);
    if (ui::messageDlg(text, ui::Icon::Question, ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
        return;
    TestState &state = testState();
    for (int k = 0; k < n; ++k)
        state.QuestionRecNos[size_t(k + 1)] = m_missed[size_t(k)];
    // After a review, finishRound has already ended it, so the repeated answers are not recorded
    // in the schedule.
    beginRound(n, true);
}

// An answer goes either to the review, with its grade, kind and time taken, or to the history,
// which only learns whether it was wrong. With neither in use, or with an empty word, nothing is
// recorded.
void TFTest::recordAnswer(memory::Grade grade)
{
    const bool wrong = grade == memory::Grade::Again;
    if ((!m_keepHistory && !m_review.active()) || m_askedWord.isEmpty())
        return;
    try {
        if (m_review.active())
            m_review.record(m_askedWord, {grade,
                                          m_typed     ? store::WordMemory::Kind::Typed
                                          : m_reverse ? store::WordMemory::Kind::ReverseChoice
                                                      : store::WordMemory::Kind::Choice,
                                          m_answerMs, 0});
        else
            m_results.history().record(m_askedWord, wrong, QDateTime::currentDateTime());
    } catch (const std::exception &e) {
        // The test itself goes on; the user hears of it once.
        if (!m_historyFailed) {
            // ButtonStartClick clears this flag, so each new test may show the message once more.
            m_historyFailed = true;
            ui::showMessage(Lexmira::tr("The history of asked words cannot be stored in this dictionary (%1). "
                                           "The test goes on without it.")
                                .arg(QString::fromUtf8(e.what())));
        }
    }
}

// Wraps from the last record to the first, so a question on the last record takes its choices from
// the start of the table.
void TFTest::NextOrFirst(db::DataSet &dataSet)
{
    dataSet.next();
    if (dataSet.eof())
        dataSet.first();
}

// Record numbers count from 1 and valueAt() from 0. Without a DefForTest column no word is
// askable.
bool TFTest::isAskable(int recNo)
{
    const int field = ADOTableForTest.fieldIndex(QStringLiteral("DefForTest"));
    return field >= 0 && hasShortDefinition(ADOTableForTest.valueAt(recNo - 1, field));
}

// Stops as soon as enough words are found, so the result is at most that number. An inactive word
// list or a missing column gives 0, which makes ButtonStartClick refuse the test.
int TFTest::askableWords(int enough)
{
    // Counted in the word list, which holds every row already; the test's table reads its
    // rows one by one as they are asked.
    db::DataSet &words = m_dictionary.words();
    const int field = words.isActive() ? words.fieldIndex(QStringLiteral("DefForTest")) : -1;
    if (field < 0)
        return 0;
    int found = 0;
    for (int row = 0; row < words.recordCount() && found < enough; ++row)
        found += hasShortDefinition(words.valueAt(row, field)) ? 1 : 0;
    return found;
}

// Goes round the table at most once, so it ends even when no record is askable.
void TFTest::nextChoice()
{
    // The next askable word in the table's order; at least five are (checked at the start).
    for (int steps = 0; steps < ADOTableForTest.recordCount(); ++steps) {
        NextOrFirst(ADOTableForTest);
        if (isAskable(ADOTableForTest.recNo()))
            return;
    }
}

void TFTest::SpeedButtonNextClick()
{
    TestState &state = testState();
    // A typed answer is recorded only now, when the learner goes on; until then its grade can
    // still be changed. After the last question the round ends here instead of in
    // SpeedButtonOKClick.
    if (m_typedPending) {
        commitTypedAnswer();
        if (state.QuestionNumber == m_roundSize) {
            finishRound();
            return;
        }
    }
    clearFeedback();
    selectChoice(-1);
    showVerdict(Verdict::None);
    TestRandom::seedFromClock();
    state.CorrectSlot = TestRandom::uniform(0, 4);
    ADOTableForTest.first();
    // Tested before the number is raised, so question 30 can still be asked and a 31st cannot.
    if (state.QuestionNumber >= 30)
        throw std::runtime_error("The test has no further question.");
    ++state.QuestionNumber;
    m_composed.set(LabelQuestionNumber, [this, n = state.QuestionNumber] {
        LabelQuestionNumber->setText(Lexmira::tr("Question Number : ") + QString::number(n));
    });
    ADOTableForTest.setRecNo(state.QuestionRecNos[size_t(state.QuestionNumber)]);
    // Record numbers start at 1, so 0 marks a slot that has no record yet.
    m_slotRecords.fill(0);
    m_slotRecords[size_t(state.CorrectSlot)] = ADOTableForTest.recNo();
    m_askedWord = ADOTableForTest.asString(QStringLiteral("Word"));
    // The classic test asks a word and offers short definitions; the reverse one the other way.
    const QString asked = m_reverse || m_typed ? QStringLiteral("DefForTest") : QStringLiteral("Word");
    const QString offered = m_reverse ? QStringLiteral("Word") : QStringLiteral("DefForTest");
    if (!m_reverse && !m_typed)
        EditQuestionWord->setText(QStringLiteral(" ") + m_askedWord);
    try {
        if (m_reverse || m_typed)
            EditQuestionWord->setText(QStringLiteral(" ") + ADOTableForTest.valueAsText(asked));
        if (m_typed) {
            EditTypedAnswer->clear();
            // answerTyped() locked the field after the previous answer.
            EditTypedAnswer->setReadOnly(false);
            EditTypedAnswer->setFocus();
            SpeedButtonNext->setEnabled(false);
            SpeedButtonOK->setEnabled(true);
            m_questionShown.start();
            return;
        }
        // Has to be read now, while the table still stands on the asked record; filling the other
        // slots moves it.
        Edit[state.CorrectSlot]->setText(ADOTableForTest.valueAsText(offered));
        // The classic test offers the records after the asked one; the others draw them at random.
        const std::vector<int> others =
            m_randomChoices ? drawOtherChoices(4, ADOTableForTest.recordCount(), ADOTableForTest.recNo(),
                                               [this](int recNo) { return isAskable(recNo); })
                            : std::vector<int>();
        size_t drawn = 0;
        for (int slot = 0; slot < 5; ++slot) {
            if (slot == state.CorrectSlot)
                continue;
            // When fewer than four records were drawn, as in the classic test where the list is
            // empty, nextChoice() fills the remaining slots from the records after the current
            // one.
            if (drawn < others.size())
                ADOTableForTest.setRecNo(others[drawn++]);
            else
                nextChoice();
            m_slotRecords[size_t(slot)] = ADOTableForTest.recNo();
            Edit[slot]->setText(ADOTableForTest.valueAsText(offered));
        }
        // Setting a text leaves the cursor at its end; moving it back shows the beginning of a
        // long definition.
        for (QLineEdit *e : Edit)
            e->setCursorPosition(0);
        // A screen reader names each choice by its text.
        for (int slot = 0; slot < 5; ++slot)
            Radio[slot]->setAccessibleName(Edit[slot]->text());
    } catch (const std::exception &) {
        ui::showMessage(Lexmira::tr("Problem var. Muhtemelen kayıt boş..."));
        close();
    }
    SpeedButtonNext->setEnabled(false);
    SpeedButtonOK->setEnabled(true);
    // Started last, so that preparing the question is not counted in the answer time.
    m_questionShown.start();
}

// Scores the answer and then takes one of three ways: the last question ends the round, a right
// answer goes straight on to the next question, and a wrong one waits for Next. Typed answers
// branch off to answerTyped.
void TFTest::SpeedButtonOKClick()
{
    TestState &state = testState();
    // Read before any message can open. If no choice was selected, the clock runs on and the next
    // press of OK overwrites this value.
    m_answerMs = m_questionShown.elapsed();
    if (m_typed) {
        answerTyped();
        return;
    }
    const int choice = selectedChoice();
    if (choice < 0) {
        ui::showMessage(Lexmira::tr("You should select one of the answers."));
        return;
    }
    const bool right = choice == state.CorrectSlot;
    countAnswer(right);
    // A choice is either right or wrong, so only two grades arise here; the finer ones come from
    // typed answers.
    recordAnswer(right ? memory::Grade::Good : memory::Grade::Again);
    if (!right)
        showFeedback(choice);
    if (state.QuestionNumber == m_roundSize) {
        finishRound();
        return;
    }
    SpeedButtonNext->setEnabled(true);
    SpeedButtonOK->setEnabled(false);
    // A mistake stays on the screen with the right choice marked until Next is pressed.
    if (right)
        SpeedButtonNextClick();
}

// The gauge runs to the number of questions answered and shows the right ones: after 3 right
// answers and a wrong fourth it stands at 3 of 4.
void TFTest::countAnswer(bool right)
{
    TestState &state = testState();
    // The counts are cleared with the first answer of a round, not at its start, so a repeated
    // round also begins again at 0.
    if (state.QuestionNumber == 1) {
        state.TrueCount = 0;
        state.FalseCount = 0;
    }
    GaugeTestState->setMaxValue(state.QuestionNumber);
    // Kept as a record number, so that offerMissedAgain can use it as a question directly.
    if (!right)
        m_missed.push_back(state.QuestionRecNos[size_t(state.QuestionNumber)]);
    if (right) {
        ++state.TrueCount;
        showCount(true);
        showVerdict(Verdict::Right);
        GaugeTestState->setProgress(state.TrueCount);
    } else {
        ++state.FalseCount;
        showCount(false);
        showVerdict(Verdict::Wrong);
    }
}

void TFTest::finishRound()
{
    SpeedButtonNext->setEnabled(false);
    // Shared by the normal and the failing way out, so both bring the start panel back and switch
    // OK off.
    auto endTest = [this] {
        clearFeedback();
        pnlStartTest->setVisible(true);
        pnlStartTest->raise();
        SpeedButtonOK->setEnabled(false);
    };
    try {
        // SaveTestResult takes the review's answers along when the result is stored. If the
        // learner declines or the dictionary is read-only, they are still held and the finish()
        // below makes them a step of their own.
        SaveTestResult();
        m_review.finish();
    } catch (...) {
        m_review.finish();
        // The test is over either way; scoring the last answer twice must not be possible.
        endTest();
        throw;
    }
    endTest();
    // Comes after endTest(), because a new round hides the start panel again and endTest() would
    // cover it.
    if (CheckMissedAgain->isChecked() && !m_missed.empty())
        offerMissedAgain();
}

// The answer is counted at once but recorded later, by commitTypedAnswer. setTypedGrade takes a
// grade of Again to mean that it was counted wrong, so match and grade() have to agree on that.
void TFTest::answerTyped()
{
    const TypedJudgement judgement = judgeTyped(EditTypedAnswer->text(), m_askedWord);
    countAnswer(judgement.match != TypedJudgement::Match::Wrong);
    m_typedGrade = judgement.grade();
    m_typedPending = true;
    EditTypedAnswer->setReadOnly(true);
    showTypedFeedback(judgement);
    showTypedGrade();
    SpeedButtonOK->setEnabled(false);
    // Next records the answer (and ends the test after the last question).
    SpeedButtonNext->setEnabled(true);
}

void TFTest::setTypedGrade(memory::Grade grade)
{
    if (!m_typedPending)
        return;
    const bool wasRight = m_typedGrade != memory::Grade::Again, right = grade != memory::Grade::Again;
    m_typedGrade = grade;
    // Only a change between right and wrong touches the counts: at 5 right and 2 wrong, turning a
    // wrong answer into a right one gives 6 and 1, and the sum stays 7. A change among the passing
    // grades alters only what will be recorded.
    if (wasRight != right) {
        // The learner's own verdict stands: the counts and the missed words follow it.
        TestState &state = testState();
        const int asked = state.QuestionRecNos[size_t(state.QuestionNumber)];
        state.TrueCount += right ? 1 : -1;
        state.FalseCount += right ? -1 : 1;
        // The questions of a round are distinct records, so erasing by record number removes just
        // this question.
        if (right)
            std::erase(m_missed, asked);
        else
            m_missed.push_back(asked);
        showCount(true);
        showCount(false);
        showVerdict(right ? Verdict::Right : Verdict::Wrong);
        GaugeTestState->setProgress(state.TrueCount);
    }
    showTypedGrade();
}

// Clears the flag first, so an answer is recorded once, whether Next or closing the window brings
// it here.
void TFTest::commitTypedAnswer()
{
    m_typedPending = false;
    recordAnswer(m_typedGrade);
}

void TFTest::keyPressEvent(QKeyEvent *event)
{
    if (testRunning()) {
        const int key = event->key();
        // Shift and the number pad do not count as modifiers here, so digits from the pad work as
        // well. N below is stricter and wants no modifier at all.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (m_typed && m_typedPending && key >= Qt::Key_1 && key <= Qt::Key_4 && plain) {
            // Key 1 gives the grade numbered 1 and key 4 the grade numbered 4, so this depends on
            // the numeric values of memory::Grade.
            setTypedGrade(memory::Grade(key - Qt::Key_1 + 1));
            return;
        }
        // Keys 1 to 5 stand for slots 0 to 4. They are ignored once OK is disabled, so a checked
        // answer cannot be changed while its feedback is shown.
        if (!m_typed && key >= Qt::Key_1 && key <= Qt::Key_5 && SpeedButtonOK->isEnabled() && plain) {
            selectChoice(key - Qt::Key_1);
            Radio[key - Qt::Key_1]->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        // N goes on to the next question once the answer was checked.
        if (key == Qt::Key_N && event->modifiers() == Qt::NoModifier && SpeedButtonNext->isEnabled()) {
            SpeedButtonNext->click();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // OK comes first: in a typed test the first Enter checks the answer and the second
            // goes on. Using click() takes the same guarded path as the mouse.
            if (SpeedButtonOK->isEnabled())
                SpeedButtonOK->click();
            else if (SpeedButtonNext->isEnabled())
                SpeedButtonNext->click();
            return;
        }
    }
    ui::Form::keyPressEvent(event);
}

// Returns without storing anything when the dictionary is read-only or the learner says no;
// finishRound carries on the same way in each case.
void TFTest::SaveTestResult()
{
    // Offering to store what cannot be stored would end in the engine's bare refusal.
    if (m_dictionary.connection().isReadOnly()) {
        const TestState &state = testState();
        ui::messageDlg(Lexmira::tr("Test bitti! %1 of %2 right. The result cannot be stored: this dictionary cannot "
                                      "be written.")
                           .arg(state.TrueCount)
                           .arg(state.QuestionNumber),
                       ui::Icon::Information, ui::Button::Ok);
        return;
    }
    if (ui::messageDlg(Lexmira::tr("Test bitti! Sonucu kaydetmek istiyor musunuz?"), ui::Icon::Question,
                       ui::Button::Yes | ui::Button::No)
        != ui::Button::Yes)
        return;
    const TestState &state = testState();
    // The last four characters are cut off as the extension: "Words.abc" has 9 characters and
    // leaves "Words". A name of four characters or fewer leaves an empty text instead of a
    // negative length.
    const QString fileName = IniFile(settings::filePath()).readString(settings::kStartUpFile, settings::kFileName,
                                                                       settings::kDefaultFileName);
    // One row through the results store; an open Results window lists it as it comes.
    m_results.storeResult(state.QuestionNumber, state.TrueCount, QDate::currentDate(),
                          fileName.left(std::max<qsizetype>(0, fileName.size() - 4)), m_review.takeAnswers());
    m_composed.set(this, [this] { setWindowTitle(Lexmira::tr("Results were saved successfully")); });
}

void TFTest::EditClick(int slot)
{
    selectChoice(slot);
}

// A typed answer still waiting is dropped here, not committed as on closing, because its word
// belongs to the dictionary that was open before.
void TFTest::dictionaryChanged()
{
    if (!testRunning())
        return;
    // The questions were drawn from the old dictionary; none of them can be asked now.
    m_typedPending = false;
    m_review.finish();
    clearFeedback();
    pnlStartTest->setVisible(true);
    pnlStartTest->raise();
    SpeedButtonNext->setEnabled(false);
    SpeedButtonOK->setEnabled(true);
    ui::showMessage(Lexmira::tr("Another dictionary was opened, so the running test has ended."));
}
