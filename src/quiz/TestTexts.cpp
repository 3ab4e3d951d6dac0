// SPDX-License-Identifier: GPL-3.0-or-later
// What the test window says: its texts in the interface language, and the counts, the verdict and
// the explanation of a wrong answer, kept as the way to compose them again in another language.
#include "Test.h"
#include "TestState.h"
#include "TypedAnswer.h"
#include "platform/Translate.h"
#include "ui/Gauge.h"

#include <QAction>
#include <QFrame>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

// Texts that never vary are set here directly; those holding counts, words or a verdict are
// composed again at the end from what m_composed keeps. It touches nearly every control, so
// buildLayout() must have run before.
void TFTest::retranslate()
{
    SpeedButtonSpeak->setToolTip(Lexmira::tr("Say the word"));
    SpeedButtonSpeak->setAccessibleName(Lexmira::tr("Say the word"));
    for (int k = 0; k < 5; ++k) {
        // During a question a choice is named by its text, which is no text of the program.
        if (Edit[k]->text().isEmpty())
            Radio[k]->setAccessibleName(Lexmira::tr("Choice %1").arg(k + 1));
        Edit[k]->setAccessibleName(Lexmira::tr("Choice %1 text").arg(k + 1));
        Edit[k]->setAccessibleDescription(Lexmira::tr("Click it to choose this answer"));
    }
    GaugeTestState->setToolTip(Lexmira::tr("Right click to see options"));
    BarStyle1->setText(Lexmira::tr("Bar Style"));
    PieStyle1->setText(Lexmira::tr("Pie Style"));
    ShowText1->setText(Lexmira::tr("Show Text"));
    SpeedButtonOK->setText(Lexmira::tr("OK"));
    SpeedButtonNext->setText(Lexmira::tr("Next"));
    Label3->setText(Lexmira::tr("YENİ TEST"));
    Label2->setText(Lexmira::tr("Yapacağınız testin soru sayısını seçip start butonuna basın"));
    Label1->setText(Lexmira::tr("Soru sayısını seç"));
    ButtonStart->setText(Lexmira::tr("&Start Test"));
    // Renaming the items in place keeps the user's selection, which clearing and adding them again
    // would lose.
    ComboBoxDirection->setItemText(0, Lexmira::tr("Word → definition"));
    ComboBoxDirection->setItemText(1, Lexmira::tr("Definition → word"));
    CheckMissedAgain->setText(Lexmira::tr("Again the missed ones"));
    CheckNotAskedLately->setText(Lexmira::tr("Words not asked lately first"));
    CheckDueWords->setText(Lexmira::tr("Words due for review"));
    CheckTypedAnswer->setText(Lexmira::tr("Type the word"));
    LabelTypedPrompt->setText(Lexmira::tr("&Type the word this definition belongs to, then press Enter:"));
    // QT_TRANSLATE_NOOP only marks a text for the translators and passes it on untranslated. The
    // name is null for the controls that already carry a visible text of their own, such as the
    // buttons and check boxes; the fields, lists and the gauge get one.
    ui::setSpokenNames({
        {ScrollBox1, QT_TRANSLATE_NOOP("Lexmira", "Test"), QT_TRANSLATE_NOOP("Lexmira", "The question and its choices")},
        {EditQuestionWord, QT_TRANSLATE_NOOP("Lexmira", "Question"), QT_TRANSLATE_NOOP("Lexmira", "What is asked")},
        {ComboBoxQuestionCount, QT_TRANSLATE_NOOP("Lexmira", "Soru sayısı"), QT_TRANSLATE_NOOP("Lexmira", "How many questions the test asks")},
        {ButtonStart, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Start a test")},
        {ComboBoxDirection, QT_TRANSLATE_NOOP("Lexmira", "Direction"), QT_TRANSLATE_NOOP("Lexmira", "Ask words and offer definitions, or the other way round")},
        {CheckMissedAgain, nullptr, QT_TRANSLATE_NOOP("Lexmira", "After a test, offer to ask the missed words again at once")},
        {CheckNotAskedLately, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Prefer words never asked, asked long ago or often missed")},
        {CheckTypedAnswer, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Show the short definition and type the word from memory instead of choosing")},
        {EditTypedAnswer, QT_TRANSLATE_NOOP("Lexmira", "Your answer"), QT_TRANSLATE_NOOP("Lexmira", "The word, typed; Enter answers")},
        {CheckDueWords, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Ask the words the schedule says are due, the least likely remembered first, then new words")},
        {SpeedButtonOK, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Check the chosen answer")},
        {SpeedButtonNext, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Go to the next question")},
        {GaugeTestState, QT_TRANSLATE_NOOP("Lexmira", "Right answers"), QT_TRANSLATE_NOOP("Lexmira", "The share of right answers so far; the menu key shows its options")},
    });
    m_composed.again();
}

// The counts of right and wrong answers: blank before a test, from 0 in one ("True :0", as
// the window always wrote a fresh count), then the counts.
void TFTest::showCounts(bool started)
{
    // started is captured by value, so a later change of language writes the same form again.
    m_composed.set(LabelTrue, [this, started] { LabelTrue->setText(started ? Lexmira::tr("True :0") : Lexmira::tr("True :")); });
    m_composed.set(LabelFalse, [this, started] { LabelFalse->setText(started ? Lexmira::tr("False :0") : Lexmira::tr("False :")); });
}

// The count is read now and kept in the closure, so the state must be raised before this call.
// With TrueCount at 3 the label reads "True : 3", and a change of language repeats that 3.
void TFTest::showCount(bool right)
{
    const TestState &state = testState();
    if (right)
        m_composed.set(LabelTrue, [this, n = state.TrueCount] { LabelTrue->setText(Lexmira::tr("True : ") + QString::number(n)); });
    else
        m_composed.set(LabelFalse, [this, n = state.FalseCount] { LabelFalse->setText(Lexmira::tr("False : ") + QString::number(n)); });
}

// Verdict::None empties the label but stays registered, so composing again leaves it empty.
void TFTest::showVerdict(Verdict verdict)
{
    m_composed.set(Result, [this, verdict] {
        Result->setText(verdict == Verdict::Right   ? Lexmira::tr("True")
                        : verdict == Verdict::Wrong ? Lexmira::tr("False")
                                                    : QString());
    });
}

// Needs the question's CorrectSlot and m_slotRecords still in place, so it has to run before the
// next question is set up. CorrectSlot must be 0 to 4, as it indexes Edit unchecked; picked is
// checked and may be -1 for no choice.
void TFTest::showFeedback(int picked)
{
    const TestState &state = testState();
    const int right = state.CorrectSlot;
    // Marked by colour and named in words: the colours alone say nothing to a screen reader.
    Edit[right]->setStyleSheet(QStringLiteral("#%1 { background: rgba(46, 160, 67, 70); }").arg(Edit[right]->objectName()));
    // A right pick keeps the first colour alone. The selector by object name holds the colour to
    // this field, where a bare rule would also reach the widgets it is parent of, such as its
    // context menu.
    if (picked >= 0 && picked < 5 && picked != right)
        Edit[picked]->setStyleSheet(QStringLiteral("#%1 { background: rgba(207, 34, 46, 60); }").arg(Edit[picked]->objectName()));
    for (int k = 0; k < 5; ++k)
        m_composed.set(Radio[k], [this, k, right, picked] {
            // The right slot is tested first, so a right pick is described as the right answer and
            // not merely as the user's.
            Radio[k]->setAccessibleDescription(k == right    ? Lexmira::tr("The right answer")
                                               : k == picked ? Lexmira::tr("Your answer")
                                                             : Lexmira::tr("Choose this answer"));
        });
    QString word, definition;
    bool named = false;
    if (picked >= 0 && picked < 5 && m_slotRecords[size_t(picked)] > 0) {
        try {
            // Records count from 1 and rows from 0: record 12 is row 11. A slot record of 0 means
            // none and was ruled out above.
            const int row = m_slotRecords[size_t(picked)] - 1;
            word = ADOTableForTest.valueAt(row, ADOTableForTest.fieldIndex(QStringLiteral("Word"))).toString();
            definition = ADOTableForTest.valueAt(row, ADOTableForTest.fieldIndex(QStringLiteral("DefForTest"))).toString();
            // Set last, so it is true only when both values were read; after a failure between
            // them the half-filled pair is not used.
            named = true;
        } catch (const std::exception &) {
            // The picked row went away meanwhile: the right choice is still shown.
        }
    }
    // Kept as its parts, so that a change of language says all of it in the new language.
    m_composed.set(LabelFeedback, [this, right, named, word, definition, reverse = m_reverse] {
        auto whose = [&](const QString &w, const QString &d) {
            if (!named)
                return QString();
            // The choices are words in a reversed round and definitions otherwise, so the picked
            // text comes first in either sentence. Passing both to one arg() call fills them in a
            // single pass, so a %1 inside a definition stays as it is.
            return reverse ? Lexmira::tr(" “%1” means “%2”.").arg(w, d)
                           : Lexmira::tr(" “%1” is the short definition of “%2”.").arg(d, w);
        };
        // Two lines beside the buttons; the tooltip holds it whole.
        auto cut = [](const QString &text) { return text.size() > 48 ? text.left(47) + QStringLiteral("…") : text; };
        // Slots count from 0 but choices are named from 1: slot 2 is "choice 3".
        const QString head = Lexmira::tr("Right: choice %1.").arg(right + 1);
        // A text of 48 characters is shown whole; one of 49 becomes its first 47 and the ellipsis.
        LabelFeedback->setText(head + whose(cut(word), cut(definition)));
        LabelFeedback->setToolTip(head + whose(word, definition));
        LabelFeedback->setAccessibleName(LabelFeedback->toolTip());
    });
}

namespace {

QString gradeName(memory::Grade grade)
{
    // Easy is returned after the switch so that every path gives a name. Without a default case
    // the compiler can still warn when a grade is added and not handled.
    switch (grade) {
    case memory::Grade::Again:
        return Lexmira::tr("Again");
    case memory::Grade::Hard:
        return Lexmira::tr("Hard");
    case memory::Grade::Good:
        return Lexmira::tr("Good");
    case memory::Grade::Easy:
        break;
    }
    return Lexmira::tr("Easy");
}

// The right spelling with the letters that differ from the typed one marked.
QString markedSpelling(const QString &word, const std::vector<qsizetype> &marked)
{
    QString html;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // Escaped letter by letter, because the marked positions count in the plain word: escaping
        // it whole first would turn & into five characters and shift all that follow.
        const QString letter = QString(word[i]).toHtmlEscaped();
        html += std::find(marked.begin(), marked.end(), i) != marked.end()
                    ? QStringLiteral("<span style=\"color:#e0483e; font-weight:bold; text-decoration:underline\">%1</span>").arg(letter)
                    : letter;
    }
    return html;
}

} // namespace

void TFTest::showTypedFeedback(const TypedJudgement &judgement)
{
    // The marked positions are applied to this trimmed word, so the judgement has to count from
    // its first letter, not from a leading blank.
    const QString word = m_askedWord.trimmed();
    m_composed.set(LabelTypedRight, [this, judgement, word] {
        // Two forms of one message: text is markup for the label, spoken is plain for a screen
        // reader.
        QString text, spoken;
        switch (judgement.match) {
        case TypedJudgement::Match::Exact:
            spoken = Lexmira::tr("Right: “%1”.").arg(word);
            text = spoken.toHtmlEscaped();
            break;
        case TypedJudgement::Match::Almost: {
            // The marking is only visible, so the letters are also named by number, counted from
            // 1: positions 1 and 4 are spoken as "2, 5".
            QStringList letters;
            for (qsizetype i : judgement.marked)
                letters << QString::number(i + 1);
            spoken = Lexmira::tr("Almost: “%1”; the marked letters (%2) differ.").arg(word, letters.join(QStringLiteral(", ")));
            // The sentence is escaped before the word goes in; afterwards the spans from
            // markedSpelling() would be escaped too and show as text.
            text = Lexmira::tr("Almost: “%1”").toHtmlEscaped().arg(markedSpelling(word, judgement.marked));
            break;
        }
        case TypedJudgement::Match::Wrong:
            spoken = Lexmira::tr("The word is “%1”.").arg(word);
            text = spoken.toHtmlEscaped();
            break;
        }
        LabelTypedRight->setText(text);
        LabelTypedRight->setAccessibleName(spoken);
    });
}

// Shows the grade as it is at the call, so it has to be called again after each change of
// m_typedGrade.
void TFTest::showTypedGrade()
{
    m_composed.set(LabelTypedGrade, [this, grade = m_typedGrade] {
        LabelTypedGrade->setText(Lexmira::tr("Grade: %1. The keys 1 to 4 change it (Again, Hard, Good, Easy); Next goes on.")
                                     .arg(gradeName(grade)));
    });
}

void TFTest::clearFeedback()
{
    for (QLabel *label : {LabelTypedRight, LabelTypedGrade}) {
        // Forgotten as well as cleared: otherwise the next change of language would compose the
        // last question's text again.
        m_composed.forget(label);
        label->clear();
        label->setAccessibleName(QString());
    }
    for (int k = 0; k < 5; ++k) {
        // An empty style sheet takes off either colour set by showFeedback().
        Edit[k]->setStyleSheet(QString());
        // The radio buttons are not forgotten but given their neutral description, which still has
        // to follow the language.
        m_composed.set(Radio[k], [this, k] { Radio[k]->setAccessibleDescription(Lexmira::tr("Choose this answer")); });
    }
    m_composed.forget(LabelFeedback);
    LabelFeedback->clear();
    LabelFeedback->setToolTip(QString());
    LabelFeedback->setAccessibleName(QString());
}
