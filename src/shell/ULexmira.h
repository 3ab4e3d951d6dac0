#pragma once

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "settings/Appearance.h"
#include "store/Dictionary.h"
#include "ui/DataControls.h"

#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <vector>

class QGroupBox;
class QSplitter;
class QTextEdit;
class QAction;
class QToolBar;
class QToolButton;
class QStatusBar;

// The main window: browses, searches, sorts, edits and deletes the words of the current
// dictionary, and opens every other window from its toolbar.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(store::Dictionary &dictionary, QWidget *parent = nullptr);
    ~TFMain() override;

    // Opens a dictionary through the open dictionary's one sequence.
    void OpenDatabase(const QString &MyDatabaseName);
    // Another dictionary was opened (from the Open window): the count and the caption.
    void dictionaryOpened(const QString &name);
    // Words were added, changed or removed elsewhere (another window, the history): the count.
    void wordsChanged(const store::WordsChange &change);
    // The Options window shows a colour or a font on the fields before it is stored.
    void previewFieldColor(settings::Field field, const QColor &color);
    void previewFont(const QFont &font);
    QWidget *browsingField(settings::Field field) const;

    // Handlers, public so that other windows and tests can run them as clicks do.
    void FormCreate();
    void FormClose();
    void SpeedButtonEditClick();
    void SpeedButtonRemoveClick();
    void SpeedButtonAtoZClick();
    void SpeedButtonZtoAClick();
    void SpeedButtonAddClick();
    void DBWordEditClick();
    void WordEditChange();
    void WordEditClick();
    void WordEditExit();
    void WordsADOQueryAfterPost();
    void ToolButtonOpenClick();
    void ToolButtonNewFileClick();
    void ToolButtonTestClick();
    void ToolButtonResultsClick();
    void ToolButtonOptionsClick();
    void tbtnScanTextClick();
    void tsbSearchOnWebClick();
    void ToolButtonAboutClick();

    // Sets every text of the window in the current language: at its making and at each change.
    void retranslate();
    // The key that presses a button of the toolbar or the list (empty for one without).
    QKeySequence keyOf(const QToolButton *button) const;

    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString &text);
    void setHelpText(const QString &text);
    // Stores a pending edit or new word before the words go away (close, another
    // dictionary); a refusal names the word that is lost.
    void storePendingRecord();
    // The five browsing fields, in the order the settings apply to them.
    QList<QWidget *> browsingFields() const;

private:
    void showSearchBox(bool show);
    store::Dictionary &m_dictionary;

public:
    // The open dictionary's connection and words, under the names the windows know them by.
    db::Connection &ADOConnection;
    db::Query &WordsADOQuery;
    db::DataSource *MainDataSource;

    QToolBar *ToolBar1;
    QToolButton *ToolButtonOpen, *ToolButtonNewFile, *ToolButtonTest, *ToolButtonResults, *ToolButtonOptions,
        *tbtnScanText, *tsbSearchOnWeb, *ToolButtonAbout;
    // Words in and out of the dictionary: a menu of Import words… and Export words….
    QToolButton *ToolButtonImportExport;
    QAction *ImportWords1, *ExportWords1;
    // The history of changes to the dictionary, and its backups.
    QAction *ActionUndo, *ActionRedo, *ActionRestoreBackup;
    // Once the dictionary has a schedule: the words due today, and a test of them.
    QAction *ActionReviewDue;
    QLabel *PanelDue;
    // The words due today; a negative count hides the schedule's controls (no memory yet).
    void showDueCount(int count);
    QGroupBox *GroupBoxMain;
    ui::DBEdit *DBWordEdit;
    QLineEdit *WordEdit;
    ui::DBGrid *DBGridWords;
    QToolButton *SpeedButtonAdd, *SpeedButtonEdit, *SpeedButtonRemove, *SpeedButtonAtoZ, *SpeedButtonZtoA;
    // Speaks the current word; shown only while a voice is ready.
    QToolButton *SpeedButtonSpeak;
    void setSpeechAvailable(bool available);
    ui::DBEdit *DBDefForTestEdit;
    ui::DBMemo *DBMemoDefinition;
    ui::DBMemo *DBMemoExample;
    QSplitter *SplitterMemos, *SplitterHelp;
    QTextEdit *RichEditHelp;
    QStatusBar *StatusBar;

signals:
    void closed();
    void importRequested();
    void exportRequested();
    void restoreRequested();
    void reviewRequested();
    void speakRequested(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveShortcuts();
    void buildHistoryActions();
    void buildReviewAction();
    void buildDuePanel();
    void setHelpTexts();
    void showLastUsed();
    void showHelp(const char *source); // a help text of the catalogue, said again after a change of language
    static QString wordCountText(int count);
    void fitToolbar();
    bool searchFromList(QKeyEvent *key); // true when the key went to the search
    void changeEvent(QEvent *event) override;
    std::function<void()> m_updateHistoryNames;
    QString m_lastUsedShown;
    int m_dueCount = -1;
    QTimer m_prepareSearch;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void setBrowsingWritable(bool writable);
    void reopenWords(const QString &sql);
    void noticeIfReadOnly(const QString &name);
    QLabel *m_panels[2];
    QHash<QObject *, QString> m_helpTexts;
    // What the help strip shows: a control's help or a text of the catalogue (null: neither).
    QObject *m_helpControl = nullptr;
    const char *m_helpSource = nullptr;
    QString m_dictionaryName; // in the group's caption; empty before the first open
    QString m_ownTitle;       // the window's title in the language, as last set
    // The buttons with keys of their own: the key, and the sources of their spoken name, their
    // description and (when not the description) their tooltip.
    struct Keyed {
        QToolButton *button;
        QKeySequence key;
        const char *name, *description, *tip;
    };
    std::vector<Keyed> m_keyed;
    bool m_placed = false;
};
