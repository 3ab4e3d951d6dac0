// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "platform/IniFile.h"
#include "ui/DataControls.h"
#include "files/UOpenFile.h"
#include "support/AppFixture.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <QContextMenuEvent>
#include <QMenu>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QKeyEvent>
#include <QTest>
#include <QTextBrowser>
#include <QDir>
#include <QToolButton>
#include <QAction>
#include <memory>
#include <sqlite3.h>

using namespace testing;

namespace {


void fillAddWindow(const QString &word, const QString &shortDef, const QString &definition, const QString &example)
{
    FAddRemove->WordLabeledEdit->setText(word);
    FAddRemove->DefForTestLabeledEdit->setText(shortDef);
    FAddRemove->DefinitionMemo->setPlainText(definition);
    FAddRemove->ExampleMemo->setPlainText(example);
}

bool addInputsEmpty()
{
    return FAddRemove->WordLabeledEdit->text().isEmpty() && FAddRemove->DefForTestLabeledEdit->text().isEmpty()
        && FAddRemove->DefinitionMemo->toPlainText().isEmpty() && FAddRemove->ExampleMemo->toPlainText().isEmpty();
}

void selectCandidate(const QString &word)
{
    const auto found = FScanText->ListBoxKelime->findItems(word, Qt::MatchExactly);
    FScanText->ListBoxKelime->setCurrentItem(found.value(0));
}

void choose(const QString &word)
{
    selectCandidate(word);
    FScanText->ListBoxKelimeDblClick();
}

void extract(const QString &text)
{
    FScanText->MemoKelime->setPlainText(text);
    FScanText->ButtonKelimeAyristir->click();
}

struct Mark {
    int count;
    bool held;
    bool hidden;
    bool operator==(const Mark &o) const { return count == o.count && held == o.held && hidden == o.hidden; }
};

// Each candidate as the list shows it: word, how often the text holds it, held, hidden.
QList<QPair<QString, Mark>> marks()
{
    QList<QPair<QString, Mark>> out;
    for (int i = 0; i < FScanText->ListBoxKelime->count(); ++i) {
        const QListWidgetItem *item = FScanText->ListBoxKelime->item(i);
        out.append({item->text(),
                    Mark{item->data(TFScanText::CountRole).toInt(), item->data(TFScanText::HeldRole).toBool(), item->isHidden()}});
    }
    return out;
}

QStringList shownCandidates()
{
    QStringList out;
    for (int i = 0; i < FScanText->ListBoxKelime->count(); ++i)
        if (!FScanText->ListBoxKelime->item(i)->isHidden())
            out << FScanText->ListBoxKelime->item(i)->text();
    return out;
}

QString scanSetting(const QString &key)
{
    return IniFile(QStringLiteral("Database/Start.ini")).readString(QStringLiteral("Scan Text"), key, QStringLiteral("absent"));
}

} // namespace

namespace QTest {
template <> char *toString(const Mark &m)
{
    return qstrdup(QStringLiteral("{count %1, held %2, hidden %3}").arg(m.count).arg(m.held).arg(m.hidden).toUtf8().constData());
}
} // namespace QTest

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addWord();
    void addEmptyInputs();
    void keyboardAdd();
    void mnemonicsNeedAlt();
    void noBreakSpacesKept();
    void refusedWordIsRetriedByNextAdd();
    void refusedTwiceStopsNewEntry();
    void enterMovesOn();
    void okKeepsTexts();
    void tabOrder();
    void extractionFillsSortedList();
    void sortedAsCaseBlindCompare();
    void movesAndPanels();
    void moveBackKeepsDuplicates();
    void retyping();
    void deletions();
    void pasteAndClear();
    void storeNewHeldAndDuplicate();
    void storeTwiceReportsEveryWord();
    void failingStoreStops();
    void newWordsInTheFileBeforeAnyBox();
    void pendingAddBlocksStore();
    void hugeText();
    void countsAndHeldMarks();
    void hideAndFrequencyOptions();
    void everyAlphabetOption();
    void optionsReadFromSettings();
    void marksFollowStoreAndOtherDictionary();
    void keyboardMovesAndMenu();
    void offlineArticlesAndFill();
    void harvestFillsDefinitionsOnlyWhenAsked();
    void inflectedFormsHeldAsTheirBaseForm();

private:
    std::unique_ptr<AppFixture> f;
    QString path;
};

void TestCapture::init()
{
    f = std::make_unique<AppFixture>();
    path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"apple", "Zebra"});
    f->createWindows();
}

void TestCapture::cleanup()
{
    f.reset();
}

void TestCapture::addWord()
{
    fillAddWindow("kiwi", "a fruit", "A small fruit\nwith green flesh.", "I ate a kiwi.");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(tableRows(path, "SELECT * FROM Words WHERE Word = 'kiwi'"),
             QStringList{"kiwi|a fruit|A small fruit\r\nwith green flesh.|I ate a kiwi."});
    QVERIFY(addInputsEmpty());
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 3"));
    // The main list shows it in its sorted place and stays on the word the user was on.
    QCOMPARE(FMain->WordsADOQuery.asString("Word"), QStringLiteral("apple"));
    QCOMPARE(FMain->DBGridWords->model()->index(1, 0).data().toString(), QStringLiteral("kiwi"));
    QVERIFY(f->dialogs.shown.isEmpty());
}

// U+00A0 typed or pasted into the memos is stored as typed, not as a plain blank, by the
// Add-word window and by the main window's memos in edit mode.
void TestCapture::noBreakSpacesKept()
{
    const QString nbsp(QChar(0x00A0));
    FAddRemove->show();
    FAddRemove->WordLabeledEdit->setText("nbsp");
    for (QPlainTextEdit *memo : {FAddRemove->DefinitionMemo, FAddRemove->ExampleMemo}) {
        memo->setFocus();
        QTest::keyClicks(memo, "10");
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, nbsp);
        QApplication::sendEvent(memo, &typed);
        QTest::keyClicks(memo, "km");
    }
    FAddRemove->ExampleMemo->insertPlainText("\n" + nbsp + "pasted");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(tableRows(path, "SELECT Definition, Example FROM Words WHERE Word = 'nbsp'"),
             QStringList{"10" + nbsp + "km|10" + nbsp + "km\r\n" + nbsp + "pasted"});

    // The main window's memo shows it and keeps it through an edit.
    QVERIFY(FMain->WordsADOQuery.locate("Word", "nbsp", {}));
    QCOMPARE(FMain->DBMemoDefinition->document()->toRawText(), "10" + nbsp + "km");
    FMain->SpeedButtonEditClick();
    FMain->DBMemoDefinition->setFocus();
    QTest::keyClick(FMain->DBMemoDefinition, Qt::Key_End, Qt::ControlModifier);
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, nbsp);
    QApplication::sendEvent(FMain->DBMemoDefinition, &typed);
    QTest::keyClicks(FMain->DBMemoDefinition, "!");
    FMain->SpeedButtonEditClick();
    QCOMPARE(tableRows(path, "SELECT Definition FROM Words WHERE Word = 'nbsp'"), QStringList{"10" + nbsp + "km" + nbsp + "!"});
    QVERIFY(f->dialogs.shown.isEmpty());
}

// A word of nothing or blanks is never stored: it would sort first and be offered as an
// empty answer. The window says so and keeps what was typed.
void TestCapture::addEmptyInputs()
{
    FAddRemove->ButtonAddWord->click();
    fillAddWindow(" \t ", "a short definition", "kept", "");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(f->dialogs.texts(), (QStringList{"Type the new word first: a word cannot be empty.",
                                              "Type the new word first: a word cannot be empty."}));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2"});
    QCOMPARE(FAddRemove->DefForTestLabeledEdit->text(), QStringLiteral("a short definition"));
    QCOMPARE(FAddRemove->DefinitionMemo->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Browse);
}

// The window opens with the word field ready: typing goes there, not to "&ADD" first in the
// tab order, where a blank pressed the button and stored empty words.
void TestCapture::keyboardAdd()
{
    FMain->show();
    QTest::mouseClick(FMain->SpeedButtonAdd, Qt::LeftButton);
    QVERIFY(FAddRemove->isVisible());
    QCOMPARE(FAddRemove->focusWidget(), FAddRemove->WordLabeledEdit);
    QTest::keyClicks(FAddRemove->focusWidget(), "kiwi fruit");
    QTest::keyClick(FAddRemove->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(FAddRemove->focusWidget(), "green");
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("kiwi fruit"));
    QCOMPARE(FAddRemove->DefForTestLabeledEdit->text(), QStringLiteral("green"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2"});
    // The button pressed from the keyboard stores the word; pressed again on empty inputs, nothing.
    FAddRemove->ButtonAddWord->setFocus();
    QTest::keyClick(FAddRemove->ButtonAddWord, Qt::Key_Space);
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest FROM Words WHERE rowid > 2"), QStringList{"kiwi fruit|green"});
    QTest::keyClicks(FAddRemove->ButtonAddWord, "word ");
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"3"});
    QCOMPARE(f->dialogs.texts(), QStringList{"Type the new word first: a word cannot be empty."});
}

// A button's access key takes Alt: a plain letter (as typed into a text) never reaches a
// button as its shortcut, whatever the platform offers.
void TestCapture::mnemonicsNeedAlt()
{
    struct Seen : QObject {
        QList<QKeySequence> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Shortcut)
                keys << static_cast<QShortcutEvent *>(e)->key();
            return false;
        }
    } seen;
    FAddRemove->ButtonAddWord->installEventFilter(&seen);
    for (const QKeySequence &key : {QKeySequence(Qt::Key_A), QKeySequence(Qt::Key_Ccedilla), QKeySequence(Qt::Key_5),
                                     QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::Key_F2)}) {
        QShortcutEvent event(key, 0);
        QApplication::sendEvent(FAddRemove->ButtonAddWord, &event);
    }
    QCOMPARE(seen.keys, (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::Key_F2)}));
}

// The box for a word the file's trigger refuses: its usual words, then why.
const QString kRefused = QStringLiteral("Problem var abi...\n\nThe word was not stored: no");

// A word the dictionary refuses is not stored and not left pending anywhere: the message, the
// texts kept in the window for another try, the main window as it was.
void TestCapture::refusedWordIsRetriedByNextAdd()
{
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words WHEN NEW.Word = 'bad' "
                 "AND (SELECT count(*) FROM Words WHERE Word = 'gate') = 0 BEGIN SELECT RAISE(ABORT, 'no'); END");
    fillAddWindow("bad", "b", "", "");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(f->dialogs.shown.size(), 1);
    QCOMPARE(f->dialogs.shown[0].text, kRefused);
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::None);
    QCOMPARE(f->dialogs.shown[0].buttons, ui::Buttons(ui::Button::Ok));
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("bad"));
    QCOMPARE(FAddRemove->DefForTestLabeledEdit->text(), QStringLiteral("b"));
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Browse);
    QCOMPARE(FMain->DBWordEdit->text(), QStringLiteral("apple"));
    // Once the dictionary takes it, the same press stores it.
    runSql(path, "INSERT INTO Words (Word) VALUES ('gate')");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(f->dialogs.shown.size(), 1);
    QVERIFY(addInputsEmpty());
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest FROM Words WHERE Word = 'bad'"), QStringList{"bad|b"});
}

void TestCapture::refusedTwiceStopsNewEntry()
{
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words WHEN NEW.Word = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END");
    fillAddWindow("bad", "", "", "");
    FAddRemove->ButtonAddWord->click();
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(f->dialogs.texts(), (QStringList{kRefused, kRefused}));
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("bad"));
    // Another word goes in whatever was refused before.
    fillAddWindow("next", "", "", "");
    FAddRemove->ButtonAddWord->click();
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY rowid"), (QStringList{"apple", "Zebra", "next"}));
}

void TestCapture::enterMovesOn()
{
    FAddRemove->show();
    FAddRemove->activateWindow();
    FAddRemove->WordLabeledEdit->setFocus();
    QTest::keyClicks(FAddRemove->WordLabeledEdit, "w");
    QTest::keyClick(FAddRemove->WordLabeledEdit, Qt::Key_Return);
    QCOMPARE(FAddRemove->focusWidget(), FAddRemove->DefForTestLabeledEdit);
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("w"));
    QTest::keyClick(FAddRemove->DefForTestLabeledEdit, Qt::Key_Enter);
    QCOMPARE(FAddRemove->focusWidget(), FAddRemove->DefinitionMemo);
    QTest::keyClicks(FAddRemove->DefinitionMemo, "a");
    QTest::keyClick(FAddRemove->DefinitionMemo, Qt::Key_Return);
    QTest::keyClicks(FAddRemove->DefinitionMemo, "b");
    QCOMPARE(FAddRemove->DefinitionMemo->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2"}); // Enter never adds
}

void TestCapture::okKeepsTexts()
{
    FAddRemove->show();
    fillAddWindow("half", "typed", "", "");
    FAddRemove->Button3->click();
    QVERIFY(!FAddRemove->isVisible());
    FMain->SpeedButtonAddClick();
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("half"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2"});
}

void TestCapture::tabOrder()
{
    QWidget *expected[] = {FAddRemove->ButtonAddWord, FAddRemove->Button3, FAddRemove->WordLabeledEdit,
                           FAddRemove->DefForTestLabeledEdit, FAddRemove->DefinitionMemo, FAddRemove->ExampleMemo};
    auto nextTabStop = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (int i = 0; i + 1 < 6; ++i)
        QCOMPARE(nextTabStop(expected[i]), expected[i + 1]);
    QVERIFY(!FAddRemove->ButtonAddWord->isDefault() && !FAddRemove->Button3->isDefault());
}

void TestCapture::extractionFillsSortedList()
{
    FScanText->show();
    QVERIFY(FScanText->ButtonKelimeAyristir->isEnabled()); // enabled at first although empty
    // Both counts are empty until first written.
    QCOMPARE(FScanText->statusPanelText(0), QString());
    QCOMPARE(FScanText->statusPanelText(1), QString());
    FScanText->CheckHideHeld->click();
    QCOMPARE(FScanText->statusPanelText(0), QString());
    FScanText->CheckHideHeld->click();
    extract("the Quick brown fox, the lazy Dog; apple");
    QCOMPARE(FScanText->candidates(), (QStringList{"apple", "brown", "Dog", "fox", "lazy", "Quick", "the"}));
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 7"));
    QCOMPARE(FScanText->statusPanelText(1), QString());
    // A second walk adds what is new at its sorted place; the list is never emptied.
    extract("a dog and a Fox");
    QCOMPARE(FScanText->candidates(), (QStringList{"a", "and", "apple", "brown", "Dog", "dog", "Fox", "fox", "lazy", "Quick", "the"}));
    extract("12 -- 34");
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 11"));
    FScanText->MemoKelime->clear();
    QVERIFY(!FScanText->ButtonKelimeAyristir->isEnabled());
}

// Words that share long beginnings and differ in case only, sorted and merged in two walks,
// come in the order of a case-blind comparison; a retyped word with a letter outside ASCII
// that folds into it (the Kelvin sign folds to k) keeps its place among them.
void TestCapture::sortedAsCaseBlindCompare()
{
    auto caseBlind = [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    QRandomGenerator rng(11);
    const QString letters = QStringLiteral("aAbBzZ");
    QStringList expected;
    for (int walk = 0; walk < 2; ++walk) {
        QStringList words;
        for (int i = 0; i < 400; ++i) {
            QString w = QStringLiteral("abababab").left(int(rng.bounded(10)));
            for (int k = int(rng.bounded(1, 5)); k > 0; --k)
                w += letters[int(rng.bounded(int(letters.size())))];
            for (int k = 0; k < w.size(); ++k)
                if (rng.bounded(4) == 0)
                    w[k] = w[k].toUpper();
            words << w;
            if (!expected.contains(w))
                expected << w;
        }
        extract(words.join(QLatin1Char(' ')));
        std::sort(expected.begin(), expected.end(), caseBlind);
        QCOMPARE(FScanText->candidates(), expected);
    }
    FScanText->umunuSil2Click();
    extract("jab lab");
    selectCandidate("lab");
    FScanText->EditWord->setText(QStringLiteral("\u212Aab"));
    extract("kac kaa");
    QCOMPARE(FScanText->candidates(), (QStringList{"jab", "kaa", QStringLiteral("\u212Aab"), "kac"}));
}

void TestCapture::movesAndPanels()
{
    extract("delta alpha charlie bravo");
    choose("charlie");
    choose("alpha");
    QCOMPARE(FScanText->chosen(), (QStringList{"alpha", "charlie"}));
    QCOMPARE(FScanText->candidates(), (QStringList{"bravo", "delta"}));
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 2"));
    QCOMPARE(FScanText->statusPanelText(1), QStringLiteral("Seçilen kelime sayısı : 2"));
    QCOMPARE(FScanText->ListBoxKelime->selectedItems().size(), 0);
    QCOMPARE(FScanText->EditWord->text(), QStringLiteral("alpha")); // still shows the moved word
    // Typing now changes no list.
    FScanText->EditWord->setText("zzz");
    QCOMPARE(FScanText->candidates(), (QStringList{"bravo", "delta"}));
    // Back to the candidates: panel 1 written, panel 0 not.
    FScanText->ListBoxKaydet->setCurrentRow(1);
    FScanText->ListBoxKaydetDblClick();
    QCOMPARE(FScanText->candidates(), (QStringList{"bravo", "charlie", "delta"}));
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 2"));
    QCOMPARE(FScanText->statusPanelText(1), QStringLiteral("Seçilen kelime sayısı : 1"));
    // Nothing selected: double-clicks do nothing.
    FScanText->ListBoxKelimeDblClick();
    FScanText->ListBoxKaydetDblClick();
    QCOMPARE(FScanText->chosen(), QStringList{"alpha"});
    // A moved word comes back into the candidates when a later walk meets it.
    extract("alpha");
    QVERIFY(FScanText->candidates().contains("alpha"));
}

void TestCapture::moveBackKeepsDuplicates()
{
    extract("word");
    choose("word");
    extract("word");
    FScanText->ListBoxKaydet->setCurrentRow(0);
    FScanText->ListBoxKaydetDblClick();
    QCOMPARE(FScanText->candidates(), (QStringList{"word", "word"}));
}

void TestCapture::retyping()
{
    extract("teh cat zoo");
    selectCandidate("teh");
    QCOMPARE(FScanText->EditWord->text(), QStringLiteral("teh"));
    FScanText->EditWord->setFocus();
    FScanText->EditWord->selectAll();
    QTest::keyClicks(FScanText->EditWord, "zz");
    // Each keystroke rewrites the candidate, which keeps its index.
    QCOMPARE(FScanText->candidates(), (QStringList{"cat", "zz", "zoo"}));
    QCOMPARE(FScanText->ListBoxKelime->currentRow(), 1);
    extract("zz cat teh");
    QCOMPARE(FScanText->candidates().count("zz"), 1);
    QVERIFY(FScanText->candidates().contains("teh"));
    // A candidate retyped to nothing stays as an empty item; chosen and stored, it is no word
    // and stores nothing.
    selectCandidate("cat");
    FScanText->EditWord->clear();
    QVERIFY(FScanText->candidates().contains(QString()));
    choose(QString());
    choose("zoo");
    QCOMPARE(FScanText->chosen(), (QStringList{"", "zoo"}));
    FScanText->ButtonKaydet->click();
    QCOMPARE(tableRows(path, "SELECT Word FROM Words WHERE rowid > 2"), QStringList{"zoo"});
    QVERIFY(f->dialogs.shown.isEmpty());
}

void TestCapture::deletions()
{
    extract("one two three");
    FScanText->SeciliOlaniSil1Click(); // nothing selected
    QCOMPARE(FScanText->candidates().size(), 3);
    selectCandidate("two");
    FScanText->SeciliOlaniSil1->trigger();
    QCOMPARE(FScanText->candidates(), (QStringList{"one", "three"}));
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 3")); // not rewritten
    choose("one");
    FScanText->umunuSil2->trigger();
    QVERIFY(FScanText->candidates().isEmpty());
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 0"));
    FScanText->umunuSil1->trigger();
    QVERIFY(FScanText->chosen().isEmpty());
    // Emptied lists count none.
    QCOMPARE(FScanText->statusPanelText(1), QStringLiteral("Seçilen kelime sayısı : 0"));
}

void TestCapture::pasteAndClear()
{
    FScanText->MemoKelime->setPlainText("before after");
    QTextCursor c = FScanText->MemoKelime->textCursor();
    c.setPosition(7);
    c.setPosition(12, QTextCursor::KeepAnchor); // "after" selected
    FScanText->MemoKelime->setTextCursor(c);
    FScanText->ButtonClipKopyalaClick(); // no text on the clipboard: nothing
    QCOMPARE(FScanText->MemoKelime->toPlainText(), QStringLiteral("before after"));
    f->dialogs.clipboard = QStringLiteral("pasted");
    FScanText->ButtonClipKopyala->click();
    QCOMPARE(FScanText->MemoKelime->toPlainText(), QStringLiteral("before pasted"));
    extract(FScanText->MemoKelime->toPlainText());
    FScanText->SpeedButton1->click();
    QCOMPARE(FScanText->MemoKelime->toPlainText(), QString());
    QCOMPARE(FScanText->candidates().size(), 2); // the lists stay
    QVERIFY(f->dialogs.shown.isEmpty());
}

void TestCapture::storeNewHeldAndDuplicate()
{
    FScanText->ButtonKaydetClick(); // an empty chosen list does nothing
    QVERIFY(f->dialogs.shown.isEmpty());
    extract("APPLE banana cherry");
    for (const QString w : {"APPLE", "banana", "cherry"})
        choose(w);
    extract("banana"); // banana again, chosen twice
    choose("banana");
    QCOMPARE(FScanText->chosen(), (QStringList{"APPLE", "banana", "banana", "cherry"}));
    FScanText->ButtonKaydet->click();
    // "APPLE" is held as "apple"; the second "banana" finds the first.
    QCOMPARE(f->dialogs.texts(), (QStringList{"This word already exists", "This word already exists"}));
    QCOMPARE(f->dialogs.shown[0].caption, QStringLiteral("Word"));
    QCOMPARE(f->dialogs.shown[0].icon, ui::Icon::None);
    QCOMPARE(tableRows(path, "SELECT * FROM Words ORDER BY rowid"),
             (QStringList{"apple|short apple|definition of apple|example of apple", "Zebra|short Zebra|definition of Zebra|example of Zebra",
                          "banana|<null>|<null>|<null>", "cherry|<null>|<null>|<null>"}));
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 4"));
    QCOMPARE(FScanText->chosen().size(), 4); // the list is left as it was
}

void TestCapture::storeTwiceReportsEveryWord()
{
    extract("kiwi mango");
    choose("kiwi");
    choose("mango");
    FScanText->ButtonKaydetClick();
    QVERIFY(f->dialogs.shown.isEmpty());
    FScanText->Kaydet1->trigger();
    QCOMPARE(f->dialogs.texts(), (QStringList{"This word already exists", "This word already exists"}));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"4"});
}

void TestCapture::failingStoreStops()
{
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words WHEN NEW.Word = 'mid' BEGIN SELECT RAISE(ABORT, 'no'); END");
    extract("aaa apple mid zzz");
    for (const QString w : {"aaa", "apple", "mid", "zzz", "Zebra"})
        choose(w);
    FScanText->ButtonKaydetClick();
    // The words before the failure are stored and the held one before it is told of; the
    // failure ends the store.
    QCOMPARE(f->dialogs.texts(), (QStringList{"This word already exists", "There is a problem:((("}));
    QCOMPARE(f->dialogs.shown[1].caption, QStringLiteral("Record State"));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY rowid"), (QStringList{"apple", "Zebra", "aaa"}));
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Browse); // the unfinished record was cancelled
    // The word list shows what the file holds.
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 3);
    QVERIFY(!FMain->WordsADOQuery.holds("Word", "zzz"));
}

// A box for a word held already never waits with a chosen new word not yet in the file, and
// the file holds all of them once the store ends.
void TestCapture::newWordsInTheFileBeforeAnyBox()
{
    extract("aaa apple mmm Zebra zzz");
    for (const QString w : {"aaa", "apple", "mmm", "Zebra", "zzz"})
        choose(w);
    QStringList storedAtBox;
    f->dialogs.onShow = [&](const ShownBox &) {
        storedAtBox << tableRows(path, "SELECT group_concat(Word, ' ') FROM (SELECT Word FROM Words ORDER BY rowid)");
    };
    FScanText->ButtonKaydetClick();
    f->dialogs.onShow = nullptr;
    QCOMPARE(f->dialogs.texts(), (QStringList{"This word already exists", "This word already exists"}));
    QCOMPARE(storedAtBox, (QStringList{"apple Zebra aaa mmm zzz", "apple Zebra aaa mmm zzz"}));
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 5);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 5"));
}

// Nothing the Add window could not store waits in the main list any more: a harvest right
// after it stores its words.
void TestCapture::pendingAddBlocksStore()
{
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words WHEN NEW.Word = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END");
    fillAddWindow("bad", "", "", "");
    FAddRemove->ButtonAddWordClick();
    extract("fresh");
    choose("fresh");
    FScanText->ButtonKaydetClick();
    QCOMPARE(f->dialogs.texts(), QStringList{kRefused});
    QCOMPARE(FMain->WordsADOQuery.state(), db::DataSetState::Browse);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY rowid"), (QStringList{"apple", "Zebra", "fresh"}));
}

void TestCapture::hugeText()
{
    // A few megabytes with tens of thousands of distinct words.
    QString text;
    text.reserve(3'000'000);
    for (int i = 0; i < 60000; ++i) {
        QString w;
        for (int n = i * 7919 % 1000003; ; n /= 26) {
            w += QChar('a' + n % 26);
            if (n < 26)
                break;
        }
        text += w + QStringLiteral(" and the ") + w + QStringLiteral(", 42\n");
    }
    extract(text);
    const QStringList c = FScanText->candidates();
    QVERIFY(c.size() > 50000);
    QStringList sorted = c;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        const int r = a.compare(b, Qt::CaseInsensitive);
        return r != 0 ? r < 0 : a < b;
    });
    QCOMPARE(c, sorted);
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : %1").arg(c.size()));
}


// Held is decided as the dictionary compares words: letter case ignored the Turkish way, so
// "IRMAK" is ırmak's capital but "INK" is not ink's (that is "İNK").
void TestCapture::countsAndHeldMarks()
{
    runSql(path, "INSERT INTO Words (Word) VALUES ('ink'), ('ırmak')");
    FMain->WordsADOQuery.refresh();
    FScanText->show();
    extract("zebra apple, apple. Apple INK IRMAK kiwi kiwi kiwi");
    const QList<QPair<QString, Mark>> expected{
        {"Apple", {1, true, false}}, {"apple", {2, true, false}}, {"INK", {1, false, false}},
        {"IRMAK", {1, true, false}}, {"kiwi", {3, false, false}}, {"zebra", {1, true, false}}};
    QCOMPARE(marks(), expected);
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 6"));

    // A second text: its counts replace the old ones for the words it holds, others keep theirs.
    extract("kiwi mango");
    QCOMPARE(marks().value(4), (QPair<QString, Mark>{"kiwi", {1, false, false}}));
    QCOMPARE(marks().value(5), (QPair<QString, Mark>{"mango", {1, false, false}}));
    QCOMPARE(marks().value(1), (QPair<QString, Mark>{"apple", {2, true, false}}));

    // A retyped candidate is marked by what it now reads; İ is the capital of i.
    selectCandidate("INK");
    FScanText->EditWord->setFocus();
    FScanText->EditWord->selectAll();
    QKeyEvent dottedI(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("İ"));
    QApplication::sendEvent(FScanText->EditWord, &dottedI);
    QTest::keyClicks(FScanText->EditWord, "NK");
    QCOMPARE(FScanText->ListBoxKelime->item(2)->text(), QStringLiteral("İNK"));
    QVERIFY(FScanText->ListBoxKelime->item(2)->data(TFScanText::HeldRole).toBool());

    // Chosen and put back, a word keeps its count.
    choose("kiwi");
    FScanText->ListBoxKaydet->setCurrentRow(0);
    FScanText->ListBoxKaydetDblClick();
    QCOMPARE(marks().value(4), (QPair<QString, Mark>{"kiwi", {1, false, false}}));
}

void TestCapture::hideAndFrequencyOptions()
{
    FScanText->show();
    QVERIFY(!FScanText->CheckHideHeld->isChecked());
    QVERIFY(!FScanText->CheckFrequentFirst->isChecked());
    extract("zebra apple, apple. Apple kiwi kiwi kiwi fig");
    const QStringList alphabetical{"Apple", "apple", "fig", "kiwi", "zebra"};
    QCOMPARE(FScanText->candidates(), alphabetical);

    QTest::mouseClick(FScanText->CheckHideHeld, Qt::LeftButton, {}, QPoint(8, FScanText->CheckHideHeld->height() / 2));
    QVERIFY(FScanText->CheckHideHeld->isChecked());
    QCOMPARE(shownCandidates(), (QStringList{"fig", "kiwi"}));
    QCOMPARE(FScanText->candidates(), alphabetical); // hidden, not removed: a later walk skips them
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 2"));
    QCOMPARE(scanSetting("HideHeld"), QStringLiteral("1"));

    QTest::mouseClick(FScanText->CheckFrequentFirst, Qt::LeftButton, {}, QPoint(8, FScanText->CheckFrequentFirst->height() / 2));
    QCOMPARE(FScanText->candidates(), (QStringList{"kiwi", "apple", "Apple", "fig", "zebra"}));
    QCOMPARE(shownCandidates(), (QStringList{"kiwi", "fig"}));
    QCOMPARE(scanSetting("FrequentFirst"), QStringLiteral("1"));

    // Later walks follow both options, new counts included.
    extract("fig fig fig fig ZEBRA date");
    QCOMPARE(FScanText->candidates(), (QStringList{"fig", "kiwi", "apple", "Apple", "date", "ZEBRA", "zebra"}));
    QCOMPARE(shownCandidates(), (QStringList{"fig", "kiwi", "date"}));
    // A moved word goes back to its place in this order.
    choose("fig");
    FScanText->ListBoxKaydet->setCurrentRow(0);
    FScanText->ListBoxKaydetDblClick();
    QCOMPARE(FScanText->candidates().value(0), QStringLiteral("fig"));

    FScanText->CheckHideHeld->click();
    FScanText->CheckFrequentFirst->click();
    QCOMPARE(FScanText->candidates(), (QStringList{"Apple", "apple", "date", "fig", "kiwi", "ZEBRA", "zebra"}));
    QCOMPARE(shownCandidates(), FScanText->candidates());
    QCOMPARE(FScanText->statusPanelText(0), QStringLiteral("Kelime sayısı : 7"));
    QCOMPARE(scanSetting("HideHeld"), QStringLiteral("0"));
    QCOMPARE(scanSetting("FrequentFirst"), QStringLiteral("0"));
}

// Off, as always, a Turkish text is cut at its own letters; on, its words come whole, and the
// choice is kept for the next showing.
void TestCapture::everyAlphabetOption()
{
    FScanText->show();
    QVERIFY(!FScanText->CheckEveryAlphabet->isChecked());
    const QString text = QStringLiteral("Şablonlu metin Ankara'da okunacağı");
    extract(text);
    QCOMPARE(FScanText->candidates(), (QStringList{"ablonlu", "Ankara", "da", "metin", "okunaca"}));
    FScanText->umunuSil2->trigger();
    QTest::mouseClick(FScanText->CheckEveryAlphabet, Qt::LeftButton, {}, QPoint(8, FScanText->CheckEveryAlphabet->height() / 2));
    QCOMPARE(scanSetting("EveryAlphabet"), QStringLiteral("1"));
    extract(text);
    QCOMPARE(FScanText->candidates(), (QStringList{"Ankara'da", "metin", "okunacağı", "Şablonlu"}));
    FScanText->close();
    FScanText->show();
    QVERIFY(FScanText->CheckEveryAlphabet->isChecked());
}

void TestCapture::optionsReadFromSettings()
{
    QCOMPARE(scanSetting("HideHeld"), QStringLiteral("absent")); // the window starts as it always did
    f->folder.writeFile("Database/Start.ini", "[Scan Text]\r\nHideHeld=1\r\nFrequentFirst=1\r\n");
    FScanText->show();
    QVERIFY(FScanText->CheckHideHeld->isChecked());
    QVERIFY(FScanText->CheckFrequentFirst->isChecked());
    extract("apple b b c c c");
    QCOMPARE(shownCandidates(), (QStringList{"c", "b"}));
}

void TestCapture::marksFollowStoreAndOtherDictionary()
{
    f->folder.makeDictionary("Other.mdb", QStringList{"mango", "kiwi"});
    FScanText->show();
    extract("kiwi Kiwi mango fig");
    QCOMPARE(shownCandidates(), (QStringList{"fig", "Kiwi", "kiwi", "mango"}));
    FScanText->CheckHideHeld->click();
    QCOMPARE(shownCandidates(), (QStringList{"fig", "Kiwi", "kiwi", "mango"}));

    // Stored from the window: its other spelling is held at once, and hidden.
    choose("kiwi");
    QTest::mouseClick(FScanText->ButtonKaydet, Qt::LeftButton);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words WHERE Word = 'kiwi'"), QStringList{"kiwi"});
    QCOMPARE(shownCandidates(), (QStringList{"fig", "mango"}));
    QVERIFY(FScanText->ListBoxKelime->findItems("Kiwi", Qt::MatchExactly).value(0)->data(TFScanText::HeldRole).toBool());

    // Another dictionary: the list is marked against it.
    FOpenFile->show();
    FOpenFile->TreeViewFiles->setCurrentItem(FOpenFile->TreeViewFiles->findItems("Other.mdb", Qt::MatchExactly).value(0));
    FOpenFile->SpeedButtonOKClick();
    QTRY_COMPARE(shownCandidates(), (QStringList{"fig"}));
    FScanText->CheckHideHeld->click();
    QCOMPARE(marks(), (QList<QPair<QString, Mark>>{{"fig", {1, false, false}}, {"Kiwi", {1, true, false}}, {"mango", {1, true, false}}}));

    // A word stored elsewhere (the Add window) is marked too.
    extract("pear");
    FAddRemove->WordLabeledEdit->setText("Pear");
    FAddRemove->ButtonAddWord->click();
    QTRY_VERIFY(FScanText->ListBoxKelime->findItems("pear", Qt::MatchExactly).value(0)->data(TFScanText::HeldRole).toBool());
}

// Without a mouse: arrows pick a candidate, Enter moves it either way, the menu key opens
// the list's menu.
void TestCapture::keyboardMovesAndMenu()
{
    FScanText->show();
    QVERIFY(QTest::qWaitForWindowExposed(FScanText));
    extract("delta alpha charlie");
    FScanText->ListBoxKelime->setFocus();
    FScanText->ListBoxKelime->setCurrentRow(0);
    QTest::keyClick(FScanText->ListBoxKelime, Qt::Key_Down);
    QTest::keyClick(FScanText->ListBoxKelime, Qt::Key_Return);
    QCOMPARE(FScanText->chosen(), QStringList{"charlie"});
    QCOMPARE(FScanText->candidates(), (QStringList{"alpha", "delta"}));
    FScanText->ListBoxKaydet->setFocus();
    QTest::keyClick(FScanText->ListBoxKaydet, Qt::Key_Down); // onto the only word
    QCOMPARE(FScanText->ListBoxKaydet->currentRow(), 0);
    QTest::keyClick(FScanText->ListBoxKaydet, Qt::Key_Enter);
    QVERIFY(FScanText->chosen().isEmpty());
    QCOMPARE(FScanText->candidates(), (QStringList{"alpha", "charlie", "delta"}));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4), FScanText->ListBoxKelime->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(FScanText->ListBoxKelime, &menuKey);
    QTRY_VERIFY(FScanText->PopupMenuLKelime->isVisible());
    FScanText->PopupMenuLKelime->close();
}

// With a dictionary in the Dictionaries folder, the Add-word window shows its articles as the
// word is typed, and Fill fills only the empty fields; nothing is stored until ADD.
void TestCapture::offlineArticlesAndFill()
{
    QVERIFY(!FAddRemove->findChild<QTextBrowser *>("OfflineArticles")); // none found: the window as it was
    f->destroyWindows();
    const QByteArray article = "quokka\n    n 1: a small wallaby of Western Australia; \"the quokka\n         smiled\"\n"
                               "    2: a second sense\n";
    writeDictd(f->folder.path() + "/Dictionaries", "test", {{"quokka", article}});
    f->createWindows();

    FAddRemove->show();
    QVERIFY(QTest::qWaitForWindowExposed(FAddRemove));
    auto *pane = FAddRemove->findChild<QTextBrowser *>("OfflineArticles");
    auto *fill = FAddRemove->findChild<QPushButton *>("ButtonFill");
    QVERIFY(pane && fill);
    QVERIFY(!fill->isEnabled());
    QTest::keyClicks(FAddRemove->WordLabeledEdit, "Quokk");
    QTRY_VERIFY(pane->toPlainText().contains(QStringLiteral("No offline article for “Quokk”.")));
    QVERIFY(!fill->isEnabled());
    // A plural finds the article of its base form, and says so.
    QTest::keyClicks(FAddRemove->WordLabeledEdit, "as");
    QTRY_VERIFY(pane->toPlainText().startsWith(QStringLiteral("Quokkas → quokka")));
    QVERIFY(pane->toPlainText().contains(QStringLiteral("a small wallaby")));
    QTest::keyClick(FAddRemove->WordLabeledEdit, Qt::Key_Backspace);
    QTRY_VERIFY(!pane->toPlainText().contains(QStringLiteral("→")));
    QVERIFY(pane->toPlainText().contains(QStringLiteral("a small wallaby")));
    QVERIFY(fill->isEnabled());

    // What the user typed stays; the empty fields are filled.
    QTest::keyClicks(FAddRemove->DefForTestLabeledEdit, "mine");
    QTest::mouseClick(fill, Qt::LeftButton);
    QCOMPARE(FAddRemove->DefForTestLabeledEdit->text(), QStringLiteral("mine"));
    QCOMPARE(FAddRemove->DefinitionMemo->toPlainText(),
             QStringLiteral("1. (noun) a small wallaby of Western Australia; \"the quokka smiled\"\n2. (noun) a second sense"));
    QCOMPARE(FAddRemove->ExampleMemo->toPlainText(), QStringLiteral("the quokka smiled"));
    QVERIFY(tableRows(path, "SELECT Word FROM Words WHERE Word = 'Quokka'").isEmpty());

    FAddRemove->DefForTestLabeledEdit->clear();
    QTest::mouseClick(fill, Qt::LeftButton);
    QCOMPARE(FAddRemove->DefForTestLabeledEdit->text(), QStringLiteral("a small wallaby of Western Australia"));
    QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest, Example FROM Words WHERE Word = 'Quokka'"),
             QStringList{"Quokka|a small wallaby of Western Australia|the quokka smiled"});
}

void TestCapture::harvestFillsDefinitionsOnlyWhenAsked()
{
    QVERIFY(!FScanText->CheckFillDefinitions->isVisibleTo(FScanText)); // no dictionary: the window as it was
    f->destroyWindows();
    const QByteArray quokka = "quokka\n    n 1: a small wallaby\n", wallaby = "wallaby\n    n 1: a kangaroo; \"the wallaby hopped\"\n    2: more\n";
    writeDictd(f->folder.path() + "/Dictionaries", "test", {{"quokka", quokka}, {"wallaby", wallaby}});
    f->createWindows();
    FScanText->show();
    QVERIFY(QTest::qWaitForWindowExposed(FScanText));
    QCheckBox *option = FScanText->findChild<QCheckBox *>("CheckFillDefinitions");
    QVERIFY(option && option->isVisible());
    QVERIFY(!option->isChecked()); // off at first

    // Off: only the word, as ever, though the dictionary has an article.
    extract("quokka numbat");
    choose("quokka");
    QTest::mouseClick(FScanText->ButtonKaydet, Qt::LeftButton);
    QCOMPARE(tableRows(path, "SELECT * FROM Words WHERE Word = 'quokka'"), QStringList{"quokka|<null>|<null>|<null>"});

    // On (kept in the window's options): the word with an article is filled, the other not.
    FScanText->umunuSil1->trigger();
    QTest::mouseClick(option, Qt::LeftButton);
    QVERIFY(option->isChecked());
    QCOMPARE(scanSetting("FillDefinitions"), QStringLiteral("1"));
    extract("wallaby numbat");
    choose("wallaby");
    choose("numbat");
    QTest::mouseClick(FScanText->ButtonKaydet, Qt::LeftButton);
    QCOMPARE(tableRows(path, "SELECT * FROM Words WHERE Word IN ('wallaby', 'numbat') ORDER BY Word DESC"),
             (QStringList{"wallaby|a kangaroo|1. (noun) a kangaroo; \"the wallaby hopped\"\r\n2. (noun) more|the wallaby hopped",
                          "numbat|<null>|<null>|<null>"}));
}

// "apples" is held as "apple"; its text stays the word itself, and hiding held words hides it.
void TestCapture::inflectedFormsHeldAsTheirBaseForm()
{
    FScanText->show();
    extract("apples zebras kiwis");
    auto asOf = [](const QString &word) {
        const auto found = FScanText->ListBoxKelime->findItems(word, Qt::MatchExactly);
        return found.isEmpty() ? QStringLiteral("<absent>") : found.first()->data(TFScanText::HeldAsRole).toString();
    };
    QCOMPARE(asOf("apples"), QStringLiteral("apple"));
    QCOMPARE(asOf("zebras"), QStringLiteral("zebra")); // held as Zebra: case ignored as the dictionary compares
    QCOMPARE(asOf("kiwis"), QString());
    QCOMPARE(marks(), (QList<QPair<QString, Mark>>{{"apples", {1, true, false}}, {"kiwis", {1, false, false}}, {"zebras", {1, true, false}}}));
    // After kiwi is stored, the list is marked anew.
    fillAddWindow("kiwi", "", "", "");
    FAddRemove->ButtonAddWord->click();
    QTRY_COMPARE(asOf("kiwis"), QStringLiteral("kiwi"));
    QTest::mouseClick(FScanText->CheckHideHeld, Qt::LeftButton, {}, QPoint(8, FScanText->CheckHideHeld->height() / 2));
    QVERIFY(shownCandidates().isEmpty());
}

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
