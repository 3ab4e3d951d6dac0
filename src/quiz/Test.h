// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Review.h"
#include "db/DataSet.h"
#include "ui/Form.h"
#include "ui/Language.h"

#include <QElapsedTimer>

#include <array>

#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
struct TypedJudgement;
namespace ui { class Gauge; }
namespace store {
class Dictionary;
class ResultsStore;
} // namespace store

// The test window: a start panel to choose the number of questions, then one question at
// a time with five short definitions to choose from (or a definition and the word to type),
// and a gauge of the right answers.
class TFTest : public ui::Form {
    Q_OBJECT
public:
    TFTest(store::Dictionary &dictionary, store::ResultsStore &results, QWidget *parent = nullptr);
    ~TFTest() override;

    void FormCreate();
    void ButtonStartClick();
    void SpeedButtonNextClick();
    void SpeedButtonOKClick();
    void SaveTestResult();
    void EditClick(int slot); // Edit1Click to Edit5Click
    void BarStyle1Click();
    void PieStyle1Click();
    void ShowText1Click();
    static void NextOrFirst(db::DataSet &dataSet);
    // Whether the test's record (1-based) has a short definition to ask or offer.
    bool isAskable(int recNo);
    // Drags the window by its bare background; true when a move was started.
    bool FormMouseMove(Qt::MouseButtons buttons);
    // Moves started by dragging with the mouse (tests: the system move itself is invisible offscreen).
    int mouseMovesStarted() const { return m_mouseMoves; }

    // The dictionary was replaced under a running test: end it and say so.
    void dictionaryChanged();
    bool testRunning() const;
    int selectedChoice() const;
    void selectChoice(int slot); // -1: none

    db::Table ADOTableForTest;
    // The stored results, kept by the results store beside the dictionary.
    db::Table &ADOTableResults;

    QScrollArea *ScrollBox1;
    QFrame *pnlStartTest;
    QLabel *Label1, *Label2, *Label3;
    QComboBox *ComboBoxQuestionCount;
    QPushButton *ButtonStart;
    // Beyond the classic test, kept in the settings file; the defaults are the classic test.
    QComboBox *ComboBoxDirection; // 0 word to definition, 1 definition to word
    QCheckBox *CheckMissedAgain, *CheckNotAskedLately;
    // A test of the words the schedule says are due, the least likely recalled first.
    QCheckBox *CheckDueWords;
    // The word typed from its short definition instead of choices; Enter answers, and the keys
    // 1 to 4 change the grade the answer earned until Next.
    QCheckBox *CheckTypedAnswer;
    QFrame *PanelTyped;
    QLabel *LabelTypedPrompt;
    QLineEdit *EditTypedAnswer;
    QLabel *LabelTypedRight; // the right spelling, the letters that differ marked
    QLabel *LabelTypedGrade;
    bool typedTest() const { return m_typed; }
    // The grade the typed answer shown will be recorded with (Again while none is shown).
    memory::Grade typedGrade() const { return m_typedGrade; }
    // Shows the window ready for a test of the words due.
    void openForReview();
    bool reverseDirection() const;
    // The record numbers answered wrongly in the running round, in the order asked.
    const std::vector<int> &missed() const { return m_missed; }
    QLabel *LabelQuestionNumber;
    QLineEdit *EditQuestionWord;
    QGroupBox *RadioGroup1;
    QButtonGroup *RadioButtons;
    QRadioButton *Radio[5];
    QLineEdit *Edit[5]; // Edit1 to Edit5
    QLabel *LabelTrue, *LabelFalse, *Result;
    QLabel *LabelFeedback;
    ui::Gauge *GaugeTestState;
    QToolButton *SpeedButtonOK, *SpeedButtonNext;
    // Speaks the asked word; shown only while a voice is ready.
    QToolButton *SpeedButtonSpeak;
    void setSpeechAvailable(bool available);
    QMenu *GaugePopupMenu;
    QAction *BarStyle1, *PieStyle1, *ShowText1;

signals:
    void speakRequested(const QString &text);

protected:
    void retranslate() override;
    void FormShowHandler() override;
    void FormCloseHandler() override;
    // Number keys 1 to 5 pick a choice; Enter answers, or goes on after a wrong answer.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int askableWords(int enough); // counted up to enough
    void nextChoice();
    void buildLayout();
    int chosenCount() const;
    // Starts a round over the numbers already drawn into the state's first n slots.
    void beginRound(int n, bool again = false);
    void offerMissedAgain();
    void recordAnswer(memory::Grade grade);
    // The end of a round: its result offered for storing, the missed words offered again.
    void finishRound();
    void answerTyped();
    void setTypedGrade(memory::Grade grade);
    void showTypedGrade();
    void showTypedFeedback(const TypedJudgement &judgement);
    // A typed answer's grade is recorded at Next, when it can no longer change.
    void commitTypedAnswer();
    void countAnswer(bool right);
    // Marks the right choice and tells whose the picked one was, until Next.
    void showFeedback(int picked);
    void clearFeedback();
    enum class Verdict { None, Right, Wrong };
    void showVerdict(Verdict verdict);
    void showCounts(bool started);
    // The count of right (or wrong) answers so far, as the state holds it.
    void showCount(bool right);
    // The title, counts, verdict and explanation as composed last, to compose again.
    ui::ComposedTexts m_composed;
    // Starts a round of the words the schedule says are due; false when it cannot be drawn.
    bool startReview(int n);
    std::array<int, 5> m_slotRecords{}; // the record each choice came from
    void optionChanged(const QString &key, int value);
    store::Dictionary &m_dictionary;
    int m_roundSize = 0;
    bool m_reverse = false;   // fixed for a round when it starts
    bool m_randomChoices = false; // every kind but the classic test: the other choices at random
    bool m_typed = false;         // fixed for a round when it starts
    bool m_typedPending = false;  // a typed answer shown, its grade not yet recorded
    memory::Grade m_typedGrade = memory::Grade::Again;
    qint64 m_answerMs = 0;
    bool m_keepHistory = false;
    bool m_historyFailed = false;
    QString m_askedWord;
    QElapsedTimer m_questionShown; // the answer's time, for the review log
    std::vector<int> m_missed;
    store::ResultsStore &m_results;
    Review m_review;
    bool isBareBackground(const QPoint &globalPosition) const;
    // The scroll box reaches every control, a gauge moved below the area included.
    void fitScrollRange();
    bool m_pressOnBackground = false;
    int m_mouseMoves = 0;
};
