/*
 * Drives the options window by mouse, keyboard and direct calls, then checks what reaches
 * Database/Start.ini, the main window's fields and the Add word window. Each test runs on its own
 * AppFixture, whose folder outlives its windows: destroyWindows followed by createWindows stands
 * for a restart of the program. FOptions reads the stored settings when it is shown, so a test can
 * write Start.ini after the windows are built but must do so before show. Answers to the colour
 * and font dialogs are queued in the fixture before the press that opens the dialog.
 */
#include "platform/IniFile.h"
#include "settings/UOptions.h"
#include "capture/UAddRemove.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "support/AppFixture.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

using namespace testing;

namespace {

// A widget without this property gives an invalid QColor, which equals none of the expected
// colours, so a missing property fails the comparison.
QColor fieldColor(QWidget *w) { return w->property("fieldColor").value<QColor>(); }

// Built anew at each call, because the shapes belong to the current FOptions and a restart within
// a test replaces that window.
QList<TShape *> shapes()
{
    return {FOptions->ShapeWord, FOptions->ShapeGrid, FOptions->ShapeDefForTest, FOptions->ShapeDefinition, FOptions->ShapeExample};
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which it calls around every
// test and every data row, and the _data slot, which supplies the rows for the test of the same
// name.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstShowingIsBlack();
    void okStraightAway();
    void okKeepsSystemColours();
    void colourThenCancel();
    void pressesAndDialogState_data();
    void pressesAndDialogState();
    void fontKeptAcrossShowings();
    void fontCancelChangesNothing();
    void writeFailureKeepsWindowOpen();
    void aloneItPreviewsBySignals();
    void scheduleSettings();
    void offlineDictionariesOrderedAndSwitchedOff();
    void definitionLanguageChosenAndFollowed();
    void dictionaryLanguagesChosen();

private:
    // Emptied in cleanup, not just overwritten in init: assignment alone would construct the next
    // fixture while the previous one still existed.
    std::unique_ptr<AppFixture> f;
};

// The database is put in the folder first, so that it is already there when the windows are built.
void TestOptions::init()
{
    f = std::make_unique<AppFixture>();
    f->folder.makeDictionary("Dictionary.mdb", QStringList{"alpha"});
    f->createWindows();
}

// Qt Test calls this after a failed check too, so a test that returns early still gives up its
// windows and folder.
void TestOptions::cleanup()
{
    f.reset();
}

// Built alone, without a main window: what it would paint it announces, and OK stores it.
void TestOptions::aloneItPreviewsBySignals()
{
    // The fixture's windows go first, so that the local options window really has no main window
    // to paint.
    f->destroyWindows();
    TFOptions options;
    QSignalSpy colours(&options, &TFOptions::fieldColorPreviewed);
    QSignalSpy fonts(&options, &TFOptions::fontPreviewed);
    options.show();
    f->dialogs.colorAnswers << QColor(10, 20, 30);
    QTest::mousePress(options.ShapeDefinition, Qt::LeftButton);
    // The size is checked before first() is used, since first() must not be called on an empty
    // list; a failed QCOMPARE returns from the test.
    QCOMPARE(colours.size(), 1);
    QCOMPARE(colours.first().at(0).value<settings::Field>(), settings::Field::Definition);
    QCOMPARE(colours.first().at(1).value<QColor>(), QColor(10, 20, 30));
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(12);
    f->dialogs.fontAnswers << chosen;
    QTest::mouseClick(options.SpeedButtonFontDialog, Qt::LeftButton);
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(fonts.first().at(0).value<QFont>().family(), QStringLiteral("DejaVu Serif"));
    QTest::mouseClick(options.SpeedButtonApply, Qt::LeftButton);
    IniFile ini("Database/Start.ini");
    // Colours are stored as one integer with red in the lowest byte: 10 + 20 * 256 + 30 * 65536 =
    // 1971210.
    QCOMPARE(ini.readInteger("Colors", "DefinitionColor", -1), 10 | (20 << 8) | (30 << 16));
    QCOMPARE(ini.readString("Font", "Name", ""), QStringLiteral("DejaVu Serif"));
}

// No colours have been stored, so each shape falls back to 0, which is black.
void TestOptions::firstShowingIsBlack()
{
    FOptions->show();
    for (TShape *s : shapes())
        QCOMPARE(s->colorValue(), 0);
}

void TestOptions::okStraightAway()
{
    f->folder.writeFile("Database/Start.ini", "[Colors]\nGridColor=255\n");
    FOptions->show();
    QCOMPARE(FOptions->ShapeGrid->colorValue(), 255);
    // OK writes all five colours, touched or not. GridColor keeps its line and the four absent
    // keys follow it with 0. The whole file is compared, so any extra key or section would fail
    // the test.
    FOptions->SpeedButtonApply->click();
    QVERIFY(!FOptions->isVisible());
    // No font is written that the user never confirmed in the font dialog.
    QCOMPARE(f->folder.readFile("Database/Start.ini"),
             QByteArray("[Colors]\nGridColor=255\nWordColor=0\nDefForTestColor=0\nDefinitionColor=0\nExampleColor=0\n"));
    QCOMPARE(FMain->DBMemoExample->font().family(), QStringLiteral("Verdana"));
    // The restart shows what the file alone brings back: still the default font, and 255 as pure
    // red, since red is the lowest byte.
    f->destroyWindows();
    f->createWindows();
    QCOMPARE(FMain->DBMemoExample->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(fieldColor(FMain->DBGridWords), QColor(255, 0, 0));

    // A font chosen in an earlier run stays when only something else changes.
    f->folder.writeFile("Database/Start.ini", "[Font]\nName=DejaVu Serif\nSize=13\n");
    // The running windows were built before this font was stored, so they are rebuilt to start
    // from it before OK is pressed.
    f->destroyWindows();
    f->createWindows();
    FOptions->show();
    FOptions->SpeedButtonApply->click();
    IniFile ini("Database/Start.ini");
    QCOMPARE(ini.readString("Font", "Name", ""), QStringLiteral("DejaVu Serif"));
    QCOMPARE(ini.readInteger("Font", "Size", 0), 13);
    f->destroyWindows();
    f->createWindows();
    QCOMPARE(FMain->DBMemoDefinition->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(FMain->DBMemoDefinition->font().pointSize(), 13);
}

void TestOptions::okKeepsSystemColours()
{
    // A system colour (negative) is written back as it was read.
    f->folder.writeFile("Database/Start.ini", "[Colors]\nExampleColor=-2147483643\n");
    FOptions->show();
    FOptions->SpeedButtonApplyClick();
    // Turning the number into red, green and blue bytes would keep only its low 24 bits, here 5,
    // and lose the sign.
    QCOMPARE(IniFile("Database/Start.ini").readInteger("Colors", "ExampleColor", 0), int(-2147483643));
}

// A colour reaches the main window as soon as the dialog confirms it. Cancel neither undoes that
// nor writes it, while the next showing takes the shape's colour from the file again.
void TestOptions::colourThenCancel()
{
    f->folder.writeFile("Database/Start.ini", "[Colors]\nWordColor=65280\n");
    // Kept as raw bytes, so that even a rewrite with the same values in another order would be
    // noticed.
    const QByteArray before = f->folder.readFile("Database/Start.ini");
    FOptions->show();
    f->dialogs.colorAnswers << QColor(10, 20, 30);
    FOptions->ShapeWordMouseDown(Qt::LeftButton);
    QCOMPARE(fieldColor(FMain->DBWordEdit), QColor(10, 20, 30));
    QCOMPARE(FOptions->ShapeWord->colorValue(), 10 | (20 << 8) | (30 << 16));
    FOptions->SpeedButtonCancel->click();
    QVERIFY(!FOptions->isVisible());
    QCOMPARE(f->folder.readFile("Database/Start.ini"), before);
    QCOMPARE(fieldColor(FMain->DBWordEdit), QColor(10, 20, 30)); // stays for the run
    FOptions->show();
    QCOMPARE(FOptions->ShapeWord->colorValue(), 65280); // the stored one
    FOptions->close(); // the close box writes nothing either
    QCOMPARE(f->folder.readFile("Database/Start.ini"), before);
}

// One row for each shape. As init runs before every row, a colour stored by one row cannot reach
// the next.
void TestOptions::pressesAndDialogState_data()
{
    QTest::addColumn<int>("shape");
    for (int i = 0; i < 5; ++i)
        QTest::addRow("shape %d", i) << i;
}

void TestOptions::pressesAndDialogState()
{
    QFETCH(int, shape);
    struct Case { TShape *shape; QWidget *field; };
    // The row number indexes both this table and the keys array further down, so the two must keep
    // the same order.
    const Case cases[] = {{FOptions->ShapeWord, FMain->DBWordEdit}, {FOptions->ShapeGrid, FMain->DBGridWords},
                          {FOptions->ShapeDefForTest, FMain->DBDefForTestEdit},
                          {FOptions->ShapeDefinition, FMain->DBMemoDefinition}, {FOptions->ShapeExample, FMain->DBMemoExample}};
    const Case c = cases[shape];
    FOptions->show();
    // A right-button press opens nothing.
    QTest::mousePress(c.shape, Qt::RightButton);
    QVERIFY(f->dialogs.colorDialogOpenedWith.isEmpty());
    // A cancelled dialog changes nothing.
    QTest::mousePress(c.shape, Qt::LeftButton);
    // No answer was queued, and the fixture treats that as a cancelled dialog, though it still
    // records the colour the dialog opened with.
    QCOMPARE(f->dialogs.colorDialogOpenedWith, QList<QColor>{QColor(Qt::black)});
    QCOMPARE(c.shape->colorValue(), 0);
    // The dialog opens on the colour it last confirmed, not the shape's.
    f->dialogs.colorAnswers << QColor(200, 100, 50);
    QTest::mousePress(c.shape, Qt::LeftButton);
    QCOMPARE(fieldColor(c.field), QColor(200, 100, 50));
    f->dialogs.colorAnswers << std::nullopt;
    // Presses a shape other than the one under test. That shape is still black, so a dialog
    // opening on 200, 100, 50 can only have taken the colour from its last confirmation.
    QTest::mousePress(FOptions->ShapeExample == c.shape ? FOptions->ShapeWord : FOptions->ShapeExample, Qt::LeftButton);
    QCOMPARE(f->dialogs.colorDialogOpenedWith.last(), QColor(200, 100, 50));
    FOptions->SpeedButtonApplyClick();
    const QString keys[] = {"WordColor", "GridColor", "DefForTestColor", "DefinitionColor", "ExampleColor"};
    // With red lowest, the expected number is 200 + 100 * 256 + 50 * 65536 = 3302600.
    QCOMPARE(IniFile("Database/Start.ini").readInteger("Colors", keys[shape], -1), 200 | (100 << 8) | (50 << 16));
}

// Unlike a colour, a font confirmed in the dialog survives Cancel inside the options window: the
// next showing does not reload it from the file, and OK then stores it.
void TestOptions::fontKeptAcrossShowings()
{
    FOptions->show();
    QCOMPARE(f->dialogs.fontDialogOpenedWith.size(), 0);
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    f->dialogs.fontAnswers << chosen;
    FOptions->SpeedButtonFontDialog->click();
    // value(0) gives a default font if no dialog was opened, so the comparison fails where an
    // index would assert. The starting font is sized in pixels, while the chosen one is sized in
    // points.
    QCOMPARE(f->dialogs.fontDialogOpenedWith.value(0).family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f->dialogs.fontDialogOpenedWith.value(0).pixelSize(), 11);
    for (QWidget *w : FMain->browsingFields()) {
        QCOMPARE(w->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(w->font().bold());
    }
    FOptions->SpeedButtonCancelClick();
    FOptions->show();
    FOptions->SpeedButtonApplyClick(); // the font is stored without pressing "Font" again
    IniFile ini("Database/Start.ini");
    QCOMPARE(ini.readString("Font", "Name", ""), QStringLiteral("DejaVu Serif"));
    QCOMPARE(ini.readInteger("Font", "Size", 0), 14);
    // After a restart only the declared style comes back: the word is bold, the others are not.
    f->destroyWindows();
    f->createWindows();
    QVERIFY(FMain->DBWordEdit->font().bold());
    QVERIFY(!FMain->DBMemoDefinition->font().bold());
    QCOMPARE(FMain->DBMemoDefinition->font().pointSize(), 14);
}

// The main window's font must stay as it was, and so must the font the dialog would next open
// with.
void TestOptions::fontCancelChangesNothing()
{
    FOptions->show();
    const QFont before = FMain->DBGridWords->font();
    f->dialogs.fontAnswers << std::nullopt;
    FOptions->SpeedButtonFontDialogClick();
    QCOMPARE(FMain->DBGridWords->font(), before);
    QCOMPARE(FOptions->fontDialogFont().family(), QStringLiteral("MS Sans Serif"));
}

void TestOptions::writeFailureKeepsWindowOpen()
{
    // A folder bearing the file's name makes the write fail without relying on file permissions.
    QDir(f->folder.databaseFolder()).mkdir("Start.ini");
    FOptions->show();
    FOptions->SpeedButtonApply->click();
    // The whole list is compared, so the failure must be reported exactly once, with the path in
    // the platform's own separators.
    QCOMPARE(f->dialogs.texts(), QStringList{"Unable to write to " + QDir::toNativeSeparators("Database/Start.ini")});
    QVERIFY(FOptions->isVisible());
}


// Typed into the boxes, stored when changed; a stored value out of range shows its nearest.
void TestOptions::scheduleSettings()
{
    f->folder.writeFile("Database/Start.ini", "[Schedule]\nNewWordsPerDay=7\n");
    FOptions->show();
    // Retention is absent from the file, so its default of 90 is shown beside the stored 7.
    QCOMPARE(FOptions->SpinRetention->value(), 90);
    QCOMPARE(FOptions->SpinNewWords->value(), 7);
    FOptions->SpinRetention->setFocus();
    // With the old text selected, the typed 85 replaces 90 and is not inserted into it.
    FOptions->SpinRetention->selectAll();
    QTest::keyClicks(FOptions->SpinRetention, "85");
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    IniFile ini("Database/Start.ini");
    QCOMPARE(ini.readInteger("Schedule", "Retention", -1), 85);
    QCOMPARE(ini.readInteger("Schedule", "NewWordsPerDay", -1), 7);
    f->folder.writeFile("Database/Start.ini", "[Schedule]\nRetention=150\n");
    FOptions->show();
    // 150 lies above the box's range, so the box shows its maximum, 97.
    QCOMPARE(FOptions->SpinRetention->value(), 97);
    QTest::mouseClick(FOptions->SpeedButtonCancel, Qt::LeftButton);
    // Showing the nearest value must not write it: after Cancel the file still holds 150. The ini
    // object was made before the file was rewritten, so this relies on its reading the file anew.
    QCOMPARE(ini.readInteger("Schedule", "Retention", -1), 150);
}

void TestOptions::offlineDictionariesOrderedAndSwitchedOff()
{
    // The window has not been shown yet, so isVisible would be false in any case; isVisibleTo
    // tells whether the list itself is hidden.
    QVERIFY(!FOptions->ListOfflineDictionaries->isVisibleTo(FOptions)); // none found: not shown
    f->destroyWindows();
    const QString folder = f->folder.path() + "/Dictionaries";
    writeDictd(folder, "a-eng-tur", {{"house", "house: ev"}});
    writeDictd(folder, "b", {{"house", "house: konut"}});
    writeDictd(folder, "broken", {{"house", "x"}});
    // A dictionary that cannot be used still gets its row, with the reason in the tooltip.
    QVERIFY(QFile::remove(folder + "/broken.dict")); // the index without its articles
    f->createWindows();

    FOptions->show();
    QListWidget *list = FOptions->ListOfflineDictionaries;
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a-eng-tur · 1 entry · eng → tur"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("b · 1 entry"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("broken · cannot be used"));
    QVERIFY(list->item(2)->toolTip().contains("there is no broken.dict"));
    // By keys and clicks: a-eng-tur switched off with Space, b moved up.
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    // The button moves the current row, which Key_Down has just set to b; a-eng-tur drops to
    // second place and must stay unchecked.
    QTest::mouseClick(FOptions->ButtonDictionaryUp, Qt::LeftButton);
    QCOMPARE(list->item(0)->text(), QStringLiteral("b · 1 entry"));
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);

    IniFile ini("Database/Start.ini");
    // Entries are numbered from 1 in list order, each as on or off followed by the index path. The
    // unusable dictionary is stored too, keeping its place and its on.
    QCOMPARE(ini.readInteger("Offline Dictionaries", "Count", -1), 3);
    QCOMPARE(ini.readString("Offline Dictionaries", "1", ""), "on " + folder + "/b.index");
    QCOMPARE(ini.readString("Offline Dictionaries", "2", ""), "off " + folder + "/a-eng-tur.index");
    QCOMPARE(ini.readString("Offline Dictionaries", "3", ""), "on " + folder + "/broken.index");

    // The lookups follow at once, and after a restart.
    for (int round = 0; round < 2; ++round) {
        // The first round uses the windows that were open when OK was pressed; the rebuild at its
        // end makes the second round depend on the stored list.
        FAddRemove->show();
        FAddRemove->WordLabeledEdit->clear();
        QTest::keyClicks(FAddRemove->WordLabeledEdit, "house");
        auto *pane = FAddRemove->findChild<QTextBrowser *>("OfflineArticles");
        // The article may arrive after the typing, hence the wait. Only then does the absence of
        // the other article mean anything, as an empty pane would pass that check as well.
        QTRY_VERIFY(pane->toPlainText().contains("house: konut"));
        QVERIFY(!pane->toPlainText().contains("house: ev"));
        FAddRemove->close();
        f->destroyWindows();
        f->createWindows();
    }
    // The loop ended with another rebuild, so the list is fetched through FOptions again; the
    // pointer taken earlier belonged to a destroyed window.
    FOptions->show();
    QCOMPARE(FOptions->ListOfflineDictionaries->item(0)->text(), QStringLiteral("b · 1 entry"));
    QCOMPARE(FOptions->ListOfflineDictionaries->item(1)->checkState(), Qt::Unchecked);
}

// The language picked for fills is kept, and Add word's Fill takes every field from the
// dictionaries that define in it, whichever comes first in the order.
void TestOptions::definitionLanguageChosenAndFollowed()
{
    f->destroyWindows();
    const QString folder = f->folder.path() + "/Dictionaries";
    // The bilingual dictionary comes first in the order and would win by position; the second one
    // defines in English and carries a quoted example.
    writeDictd(folder, "a-eng-tur", {{"house", "house\nev\n"}});
    writeDictd(folder, "wn", {{"house", "house\n     n 1: a dwelling; \"a house by the sea\"\n"}});
    f->createWindows();
    FOptions->show();
    QComboBox *combo = FOptions->ComboDefinitionLanguage;
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->currentIndex(), 0); // as ordered, as always
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("English (monolingual dictionaries)"));
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    QCOMPARE(IniFile("Database/Start.ini").readString("Offline Dictionaries", "Definitions", ""), QStringLiteral("English"));

    QStringList fields;
    // Types the word, presses Fill and keeps the short definition and the example. The fields are
    // cleared first so that text from an earlier fill cannot pass for a new one. The lambda
    // returns nothing because QTRY_VERIFY leaves it with a bare return when the wait fails.
    auto fill = [&fields] {
        FAddRemove->show();
        FAddRemove->WordLabeledEdit->clear();
        FAddRemove->DefForTestLabeledEdit->clear();
        FAddRemove->DefinitionMemo->clear();
        FAddRemove->ExampleMemo->clear();
        QTest::keyClicks(FAddRemove->WordLabeledEdit, "house");
        auto *button = FAddRemove->findChild<QPushButton *>("ButtonFill");
        QTRY_VERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        fields = QStringList{FAddRemove->DefForTestLabeledEdit->text(), FAddRemove->ExampleMemo->toPlainText()};
        FAddRemove->close();
    };
    fill();
    // Both values come from wn although a-eng-tur precedes it; the quoted sentence is split off as
    // the example.
    QCOMPARE(fields, (QStringList{"a dwelling", "a house by the sea"}));
    FOptions->show();
    // The combo pointer is still good, since the windows have not been rebuilt since it was taken.
    // One more step down moves from English to Turkish.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    // Turkish: no English example mixed in.
    fill();
    QCOMPARE(fields, (QStringList{"ev", ""}));
    FOptions->show();
    QCOMPARE(combo->currentText(), QStringLiteral("Turkish (bilingual dictionaries)"));
}

// A dictionary whose names say no languages is told them in the list: its headwords are then
// compared the Turkish way, and the choice is kept.
void TestOptions::dictionaryLanguagesChosen()
{
    f->destroyWindows();
    const QString folder = f->folder.path() + "/Dictionaries";
    writeDictd(folder, "sozluk", {{"ılık", "ılık\nlukewarm\n"}});
    f->createWindows();
    // Hands back the pane without waiting, so each caller can wait for the text it expects. The
    // window stays open and the caller closes it.
    auto pane = [] {
        FAddRemove->show();
        FAddRemove->WordLabeledEdit->clear();
        QTest::keyClicks(FAddRemove->WordLabeledEdit, "ILIK");
        return FAddRemove->findChild<QTextBrowser *>("OfflineArticles");
    };
    QTextBrowser *articles = pane();
    // Shows that the word is not found before the languages are chosen, so that the later match
    // can be put down to that choice.
    QTRY_VERIFY(articles->toPlainText().contains(QStringLiteral("No offline article")));
    FAddRemove->close();
    FOptions->show();
    QComboBox *combo = FOptions->ComboDictionaryLanguages;
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->currentIndex(), 0); // as its name says
    combo->setFocus();
    // End jumps to the last entry, whatever the number of entries before it.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentText(), QStringLiteral("Turkish → English"));
    QTest::mouseClick(FOptions->SpeedButtonApply, Qt::LeftButton);
    // The choice is stored as a pair of language codes under a numbered key; the only dictionary
    // here is number 1.
    QCOMPARE(IniFile("Database/Start.ini").readString("Offline Dictionaries", "Languages1", ""), QStringLiteral("tur-eng"));
    articles = pane();
    QTRY_VERIFY(articles->toPlainText().contains(QStringLiteral("lukewarm")));
    FAddRemove->close();
    FOptions->show();
    // The label now shows the chosen languages, though the dictionary's name still says none.
    QCOMPARE(FOptions->ListOfflineDictionaries->item(0)->text(), QStringLiteral("sozluk · 1 entry · tur → eng"));
    QCOMPARE(combo->currentText(), QStringLiteral("Turkish → English"));
}

// Supplies main with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
