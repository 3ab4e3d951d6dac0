// SPDX-License-Identifier: GPL-3.0-or-later
// A helper the reliability tests start as a separate process (to kill it, to run it as
// another user, or to run two at once). It prints what it did, one line per fact.
//   probe store DIR COUNT          store COUNT words, "stored WORD" after each store returns
//   probe ini DIR                  rewrite the settings file until killed, "wrote N" after each
//   probe writer DIR PREFIX COUNT  add and edit words beside another writer
//   probe open DIR NAME            start on NAME, open NAME from the Open window, then Dictionary.mdb
//   probe test DIR                 take a five-question test to its end, answering Yes to every box
//   probe backup DIR [COUNT]       back Dictionary.mdb up COUNT times (for ever without), saying "started N" and "made N"
//   probe session DIR              start as the program does, say "ready", then take lines from standard input:
//                                  "add WORD" adds it in the Add-word window ("added WORD N", N words listed),
//                                  "touch" reads the open file every other way the program does ("touched"),
//                                  "quit" ends
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/DataSet.h"
#include "platform/AppFolder.h"
#include "platform/IniFile.h"
#include "capture/UAddRemove.h"
#include "interchange/Import.h"
#include "settings/Settings.h"
#include "store/Dictionary.h"
#include "store/ReadAhead.h"
#include "files/UCreateNewFile.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "quiz/Test.h"
#include "store/Backups.h"
#include "store/OpenDatabase.h"
#include "files/UOpenFile.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QToolButton>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int storeWords(int count)
{
    db::Connection c;
    db::Query q(&c);
    store::openDatabase(c, QStringLiteral("Dictionary.mdb"));
    q.addSql(QStringLiteral("SELECT * FROM Words ORDER BY Word"));
    q.open();
    for (int i = 0; i < count; ++i) {
        const QString word = QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
        q.append();
        q.setValue(QStringLiteral("Word"), word);
        q.setValue(QStringLiteral("DefForTest"), QStringLiteral("short ") + word);
        q.post();
        say(QStringLiteral("stored ") + word);
    }
    return 0;
}

int ini()
{
    IniFile file(QStringLiteral("Database/Start.ini"));
    for (int i = 0;; ++i) {
        file.writeString(QStringLiteral("Last Used"), QStringLiteral("Date"), QStringLiteral("date %1").arg(i));
        file.writeString(QStringLiteral("Last Used"), QStringLiteral("Time"), QStringLiteral("time %1").arg(i));
        say(QStringLiteral("wrote %1").arg(i));
    }
}

int writer(const QString &prefix, int count)
{
    try {
        db::Connection c;
        db::Query q(&c);
        store::openDatabase(c, QStringLiteral("Dictionary.mdb"));
        q.addSql(QStringLiteral("SELECT * FROM Words"));
        q.open();
        for (int i = 0; i < count; ++i) {
            q.append();
            q.setValue(QStringLiteral("Word"), prefix + QString::number(i));
            q.post();
            if (i % 5 == 4) {
                if (!q.locate(QStringLiteral("Word"), prefix + QString::number(i - 2), {}))
                    throw db::DatabaseError(QStringLiteral("own word not found"));
                q.edit();
                q.setValue(QStringLiteral("DefForTest"), QStringLiteral("edited"));
                q.post();
            }
        }
    } catch (const std::exception &e) {
        say(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    say(QStringLiteral("done"));
    return 0;
}

int open(const QString &name)
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    createWindowSet();
    auto report = [&] {
        for (const testing::ShownBox &b : dialogs.shown)
            say(QStringLiteral("box: ") + b.text);
        dialogs.shown.clear();
    };
    say(QStringLiteral("start caption: ") + FMain->GroupBoxMain->title());
    report();
    auto choose = [](const QString &entry) {
        FOpenFile->show();
        const auto items = FOpenFile->TreeViewFiles->findItems(entry, Qt::MatchExactly);
        if (items.isEmpty())
            return false;
        FOpenFile->TreeViewFiles->setCurrentItem(items.first());
        FOpenFile->SpeedButtonOK->click();
        return true;
    };
    say(QStringLiteral("listed: %1").arg(choose(name) ? 1 : 0));
    report();
    choose(QStringLiteral("Dictionary.mdb"));
    report();
    say(QStringLiteral("usable: %1").arg(FMain->WordsADOQuery.isActive() && FMain->WordsADOQuery.recordCount() > 0 ? 1 : 0));
    destroyWindowSet();
    return 0;
}

// Takes a test of five questions and says every box shown, and the results stored.
int takeTest()
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    dialogs.onShow = [&dialogs](const testing::ShownBox &) { dialogs.setNextAnswer(ui::Button::Yes); };
    createWindowSet();
    FTest->show();
    FTest->ComboBoxQuestionCount->setCurrentText(QStringLiteral("5"));
    FTest->ButtonStart->click();
    for (int q = 0; q < 5; ++q) {
        FTest->selectChoice(0);
        FTest->SpeedButtonOK->click();
        if (FTest->SpeedButtonNext->isEnabled()) // a mistake waits for Next
            FTest->SpeedButtonNext->click();
    }
    for (const testing::ShownBox &b : dialogs.shown)
        say(QStringLiteral("box: ") + b.text);
    FTest->ADOTableResults.open();
    say(QStringLiteral("results: %1").arg(FTest->ADOTableResults.recordCount()));
    destroyWindowSet();
    return 0;
}

int backUp(int count)
{
    db::Connection c;
    store::openDatabase(c, QStringLiteral("Dictionary.mdb"));
    store::Backups backups;
    for (int i = 1; count <= 0 || i <= count; ++i) {
        say(QStringLiteral("started %1").arg(i));
        backups.backUp(c.handle(), c.databasePath());
        say(QStringLiteral("made %1").arg(i));
    }
    return 0;
}

// Starts and closes the program once, saying every box it showed.
int startAndClose()
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    createWindowSet();
    say(QStringLiteral("font: ") + FMain->DBMemoExample->font().family());
    FMain->close();
    for (const testing::ShownBox &b : dialogs.shown)
        say(QStringLiteral("box: ") + b.text);
    destroyWindowSet();
    return 0;
}

// Shows the main window, moves to "beta" (a huge row) and types everywhere in edit mode.
int huge()
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    createWindowSet();
    FMain->show();
    QApplication::processEvents();
    FMain->WordsADOQuery.locate(QStringLiteral("Word"), QStringLiteral("beta"), {});
    FMain->repaint();
    QApplication::processEvents();
    say(QStringLiteral("current: ") + FMain->WordsADOQuery.asString(QStringLiteral("Word")).left(20));
    auto notice = [](QWidget *w) {
        auto *label = w->findChild<QLabel *>(QStringLiteral("CutNotice"));
        return label && label->isVisible() ? 1 : 0;
    };
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    say(QStringLiteral("memo shows: %1, read-only: %2, notice: %3")
            .arg(FMain->DBMemoDefinition->toPlainText().size())
            .arg(FMain->DBMemoDefinition->isReadOnly() ? 1 : 0)
            .arg(notice(FMain->DBMemoDefinition)));
    say(QStringLiteral("edit shows: %1, read-only: %2, notice: %3")
            .arg(FMain->DBDefForTestEdit->text().size())
            .arg(FMain->DBDefForTestEdit->isReadOnly() ? 1 : 0)
            .arg(notice(FMain->DBDefForTestEdit)));
    say(QStringLiteral("other memo read-only: %1").arg(FMain->DBMemoExample->isReadOnly() ? 1 : 0));
    for (QWidget *w : {static_cast<QWidget *>(FMain->DBMemoDefinition), static_cast<QWidget *>(FMain->DBDefForTestEdit),
                       static_cast<QWidget *>(FMain->DBMemoExample)}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w, " typed");
    }
    QTest::mouseClick(FMain->SpeedButtonEdit, Qt::LeftButton);
    FMain->WordsADOQuery.first();
    QApplication::processEvents();
    say(QStringLiteral("boxes: %1").arg(dialogs.shown.size()));
    FMain->close();
    destroyWindowSet();
    return 0;
}

// The program as it starts, with its read ahead, then driven line by line from the test.
int session()
{
    testing::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    auto report = [&] {
        for (const testing::ShownBox &b : dialogs.shown)
            say(QStringLiteral("box: ") + b.text);
        dialogs.shown.clear();
    };
    const IniFile startIni(settings::filePath());
    const QString name = startIni.readString(settings::kStartUpFile, settings::kFileName, settings::kDefaultFileName);
    startWindowSet(nullptr, std::make_unique<store::WordsReadAhead>(name, store::Dictionary::kWordsSql));
    FMain->show();
    for (int i = 0; i < 1000 && !FAddRemove; ++i)
        QTest::qWait(10);
    report();
    say(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("add "))) {
            const QString word = command.mid(4);
            FAddRemove->show();
            FAddRemove->WordLabeledEdit->clear();
            QTest::keyClicks(FAddRemove->WordLabeledEdit, word);
            QTest::keyClicks(FAddRemove->DefForTestLabeledEdit, QStringLiteral("short ") + word);
            QTest::mouseClick(FAddRemove->ButtonAddWord, Qt::LeftButton);
            QApplication::processEvents();
            report();
            say(QStringLiteral("added %1 %2").arg(word).arg(FMain->WordsADOQuery.recordCount()));
        } else if (command == QLatin1String("touch")) {
            // Every way the program reads a dictionary file beside the connection it has open.
            {
                db::Connection second;
                store::openDatabase(second, name);
            }
            say(QStringLiteral("format: %1").arg(int(interchange::formatFor(QStringLiteral("Database/") + name, true))));
            QFile::remove(QStringLiteral("Database/Copy.mdb"));
            say(QStringLiteral("copied: %1").arg(copyTemplate(QStringLiteral("Database/") + name, QStringLiteral("Database/Copy.mdb")) ? 1 : 0));
            store::Backups backups;
            backups.backUp(windowSetDictionary()->connection().handle(), QStringLiteral("Database/") + name);
            report();
            say(QStringLiteral("touched"));
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    destroyWindowSet();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    QDir::setCurrent(a[2]);
    setApplicationFolder(a[2]);
    try {
        if (a[1] == QLatin1String("store"))
            return storeWords(a.value(3).toInt());
        if (a[1] == QLatin1String("ini"))
            return ini();
        if (a[1] == QLatin1String("writer"))
            return writer(a.value(3), a.value(4).toInt());
        if (a[1] == QLatin1String("open"))
            return open(a.value(3));
        if (a[1] == QLatin1String("huge"))
            return huge();
        if (a[1] == QLatin1String("backup"))
            return backUp(a.value(3).toInt());
        if (a[1] == QLatin1String("test"))
            return takeTest();
        if (a[1] == QLatin1String("session"))
            return session();
        if (a[1] == QLatin1String("startclose"))
            return startAndClose();
    } catch (const std::exception &e) {
        say(QStringLiteral("error: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 2;
}
