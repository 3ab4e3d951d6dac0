// SPDX-License-Identifier: GPL-3.0-or-later
#include "ULexmira.h"
#include "ui/Language.h"
#include "platform/Translate.h"

#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "Forms.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "settings/UOptions.h"
#include "store/OpenDatabase.h"
#include "files/UCreateNewFile.h"
#include "files/UOpenFile.h"
#include "quiz/Test.h"
#include "quiz/UResults.h"
#include "UAbout.h"
#include "ui/Backdrop.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "web/UFindWordOnWeb.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTime>
#include <QMenu>
#include <QKeyEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using ui::guarded;

namespace {

// The two orders behind the sort buttons. Both select the same rows, so reopenWords() changes the
// sequence and not the set of words.
const QString kAscending = QStringLiteral("SELECT * FROM Words ORDER BY Word");
const QString kDescending = QStringLiteral("SELECT * FROM Words ORDER BY Word DESC");

// The user's long time format, without the time zone that Qt's long format adds.
QString longTimeText(const QTime &time)
{
    // Example: the format "HH:mm:ss t" loses its t, then trimmed() takes the space left at the
    // end, which gives "14:05:09".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

// For windows that stay open beside the main one. One that is already open behind another comes to
// the front and takes the keyboard.
void bringUp(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

// A regular font: the weight is set, not inherited from the bold group box around it.
QFont regularFont(int pointSize)
{
    QFont f(QStringLiteral("Verdana"), pointSize);
    f.setBold(false);
    return f;
}

// Takes no focus, so a click leaves the keyboard, and a search box that is open, where they were.
// The button gets no caption: its key, tooltip and spoken name come from its row in
// giveShortcuts(), put into words by retranslate().
QToolButton *makeSpeedButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The number is written in plain digits without group separators: 1200 gives " Word Count : 1200"
// when the caption is not translated.
QString TFMain::wordCountText(int count)
{
    return Lexmira::tr(" Word Count : ") + QString::number(count);
}

// The connection and the word list belong to the dictionary, so it has to outlive the window. The
// default dictionary's connection string is set only after the layout, and FormCreate() then opens
// the dictionary that the settings name.
TFMain::TFMain(store::Dictionary &dictionary, QWidget *parent)
    : QMainWindow(parent), m_dictionary(dictionary), ADOConnection(dictionary.connection()),
      WordsADOQuery(dictionary.words()), MainDataSource(new db::DataSource(this))
{
    setObjectName(QStringLiteral("FMain"));
    WordsADOQuery.setAfterPost([this] { WordsADOQueryAfterPost(); });
    // Whoever opens a dictionary, one that cannot be written is said so once.
    connect(&m_dictionary, &store::Dictionary::opened, this, &TFMain::noticeIfReadOnly);
    MainDataSource->setObjectName(QStringLiteral("MainDataSource"));
    MainDataSource->setDataSet(&WordsADOQuery);
    // The word search gets ready once the list has been read or sorted and the window has
    // drawn it, so that the first keystroke does not wait for a pass over every word.
    m_prepareSearch.setSingleShot(true);
    m_prepareSearch.setInterval(150);
    connect(&m_prepareSearch, &QTimer::timeout, this, [this] { WordsADOQuery.prepareSearch(QStringLiteral("Word")); });
    // A reset while the timer runs starts it afresh, so several resets in a row cost one pass:
    // resets at 0 and 100 ms lead to a single preparation at 250 ms.
    connect(MainDataSource, &db::DataSource::reset, this, [this] { m_prepareSearch.start(); });
    // The order is fixed. retranslate() writes through the widgets made here and calls
    // m_updateHistoryNames, which buildHistoryActions() sets during the layout; fitToolbar() then
    // measures the captions retranslate() has put on the buttons.
    buildLayout();
    retranslate();
    fitToolbar();
    ui::Form::setMainForm(this);

    // Laid out on the default dictionary, but not opened on it: the start opens only the one
    // the settings name (a second open of a file the read ahead holds would also have read its
    // header beside that connection).
    ADOConnection.setConnectionString(store::designTimeConnectionString());
    guarded([this] { FormCreate(); });
}

// The after-post callback captures this window. Left in place, a later store in the word list
// would call into an object that is gone.
TFMain::~TFMain()
{
    WordsADOQuery.setAfterPost(nullptr); // the words outlive this window
}

// Goes from the toolbar through the two columns and the help strip to the status bar, and connects
// the handlers at the end. Buttons and menu entries are made without captions: a new button needs
// one in retranslate(), a connection below, and a row in giveShortcuts() if it is to have a key
// and a tooltip.
void TFMain::buildLayout()
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/lexmira.svg")));
    resize(940, 580); // the toolbar's buttons with their whole captions

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(28, 28));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // Each call appends its button, so the order of the calls is the order on the toolbar. The
    // object name matters too: giveShortcuts() derives the name of the button's key action from
    // it, as in "KeyToolButtonOpen".
    auto tool = [this](const char *name, const QString &icon) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg")));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(64);
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButtonOpen = tool("ToolButtonOpen", QStringLiteral("open"));
    ToolButtonNewFile = tool("ToolButtonNewFile", QStringLiteral("create"));
    ToolButtonImportExport = tool("ToolButtonImportExport", QStringLiteral("transfer"));
    // A press opens the menu at once, so this button has no click handler and no row in
    // giveShortcuts(). Import and export carry keys of their own.
    ToolButtonImportExport->setPopupMode(QToolButton::InstantPopup);
    auto *transfer = new QMenu(ToolButtonImportExport);
    transfer->setObjectName(QStringLiteral("PopupMenuImportExport"));
    ImportWords1 = transfer->addAction(QString());
    ImportWords1->setObjectName(QStringLiteral("ImportWords1"));
    ExportWords1 = transfer->addAction(QString());
    ExportWords1->setObjectName(QStringLiteral("ExportWords1"));
    transfer->addSeparator();
    ActionRestoreBackup = transfer->addAction(QString());
    ActionRestoreBackup->setObjectName(QStringLiteral("ActionRestoreBackup"));
    ToolButtonImportExport->setMenu(transfer);
    // The menu takes the mouse while it is open, so the button never hears the mouse leave it
    // and stayed lit after the menu closed: it is told once the menu has gone.
    connect(transfer, &QMenu::aboutToHide, ToolButtonImportExport, [button = ToolButtonImportExport] {
        // aboutToHide comes before the menu has disappeared, so the check waits for the next turn
        // of the event loop. With the button as context the call is dropped if the button is
        // destroyed first. A pointer that really is over the button leaves it lit.
        QTimer::singleShot(0, button, [button] {
            if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
                button->setAttribute(Qt::WA_UnderMouse, false);
                button->update();
            }
        });
    });
    ToolBar1->addSeparator();
    ToolButtonTest = tool("ToolButtonTest", QStringLiteral("test"));
    // Called here to put Review directly after Test. It stays hidden until showDueCount() gets a
    // count of zero or more; a negative count hides it again.
    buildReviewAction();
    ToolBar1->addSeparator();
    ToolButtonResults = tool("ToolButtonResults", QStringLiteral("results"));
    ToolButtonOptions = tool("ToolButtonOptions", QStringLiteral("options"));
    tbtnScanText = tool("tbtnScanText", QStringLiteral("scantext"));
    ToolBar1->addSeparator();
    tsbSearchOnWeb = tool("tsbSearchOnWeb", QStringLiteral("web"));
    ToolBar1->addSeparator();
    ToolButtonAbout = tool("ToolButtonAbout", QStringLiteral("about"));
    // Has to follow the menu above, because it also connects ActionRestoreBackup, which is made
    // there.
    buildHistoryActions();

    GroupBoxMain = new QGroupBox;
    GroupBoxMain->setObjectName(QStringLiteral("GroupBoxMain"));
    QFont groupFont(QStringLiteral("Verdana"));
    groupFont.setBold(true);
    GroupBoxMain->setFont(groupFont);

    // Left column: the word field with the search box over it, the grid, five buttons.
    auto *left = new QWidget;
    // The list keeps this width. What the window gains in width goes to the right column, the one
    // added with a stretch.
    left->setFixedWidth(200);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(4);
    auto *wordCell = new QGridLayout;
    wordCell->setContentsMargins(0, 0, 0, 0);
    DBWordEdit = new ui::DBEdit;
    DBWordEdit->setObjectName(QStringLiteral("DBWordEdit"));
    // Stays read-only in edit mode too, as setBrowsingWritable() leaves it out: a click on this
    // field opens the search box. In edit mode the grid is the control that opens the word to
    // changes.
    DBWordEdit->setReadOnly(true);
    QFont wordFont(QStringLiteral("Verdana"), 10);
    wordFont.setBold(true);
    DBWordEdit->setFont(wordFont);
    QSizePolicy keepPlace = DBWordEdit->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the search box stands in for it
    DBWordEdit->setSizePolicy(keepPlace);
    WordEdit = new QLineEdit;
    WordEdit->setObjectName(QStringLiteral("WordEdit"));
    WordEdit->setVisible(false);
    ui::keepBackdrop(WordEdit); // repainted at every keystroke
    // Both fields share one cell of the grid, and showSearchBox() shows one while it hides the
    // other.
    wordCell->addWidget(DBWordEdit, 0, 0);
    wordCell->addWidget(WordEdit, 0, 0);
    SpeedButtonSpeak = makeSpeedButton(left, "SpeedButtonSpeak", QStringLiteral(":/icons/speak.svg"));
    SpeedButtonSpeak->setVisible(false);
    // Its place is kept while no voice is ready: the word field does not move when the
    // speech service answers a moment after start.
    QSizePolicy speakPlace = SpeedButtonSpeak->sizePolicy();
    speakPlace.setRetainSizeWhenHidden(true);
    SpeedButtonSpeak->setSizePolicy(speakPlace);
    wordCell->addWidget(SpeedButtonSpeak, 0, 1);
    leftLayout->addLayout(wordCell);

    DBGridWords = new ui::DBGrid;
    DBGridWords->setObjectName(QStringLiteral("DBGridWords"));
    DBGridWords->setShowTitles(false);
    DBGridWords->dataModel()->setColumns({QStringLiteral("Word")});
    // This flag also stands for the edit mode as a whole: SpeedButtonEditClick() reads it to tell
    // whether a click enters the mode or leaves it. Changing it elsewhere would turn the meaning
    // of the next click around.
    DBGridWords->setReadOnly(true);
    DBGridWords->setFont(regularFont(10));
    leftLayout->addWidget(DBGridWords, 1);

    auto *strip = new QHBoxLayout;
    strip->setSpacing(2);
    SpeedButtonAdd = makeSpeedButton(left, "SpeedButtonAdd", QStringLiteral(":/icons/add.svg"));
    SpeedButtonEdit = makeSpeedButton(left, "SpeedButtonEdit", QStringLiteral(":/icons/edit.svg"));
    SpeedButtonRemove = makeSpeedButton(left, "SpeedButtonRemove", QStringLiteral(":/icons/remove.svg"));
    SpeedButtonAtoZ = makeSpeedButton(left, "SpeedButtonAtoZ", QStringLiteral(":/icons/atoz.svg"));
    SpeedButtonZtoA = makeSpeedButton(left, "SpeedButtonZtoA", QStringLiteral(":/icons/ztoa.svg"));
    for (QToolButton *b : {SpeedButtonAdd, SpeedButtonEdit, SpeedButtonRemove, SpeedButtonAtoZ, SpeedButtonZtoA})
        strip->addWidget(b);
    strip->addStretch();
    leftLayout->addLayout(strip);

    // Right column: the short definition, then the two memos with a divider between.
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(4);
    DBDefForTestEdit = new ui::DBEdit;
    DBDefForTestEdit->setObjectName(QStringLiteral("DBDefForTestEdit"));
    DBDefForTestEdit->setReadOnly(true);
    DBDefForTestEdit->setFont(regularFont(10));
    rightLayout->addWidget(DBDefForTestEdit);
    DBMemoDefinition = new ui::DBMemo;
    DBMemoDefinition->setObjectName(QStringLiteral("DBMemoDefinition"));
    DBMemoDefinition->setReadOnly(true);
    DBMemoExample = new ui::DBMemo;
    DBMemoExample->setObjectName(QStringLiteral("DBMemoExample"));
    DBMemoExample->setReadOnly(true);
    for (ui::DBMemo *m : {DBMemoDefinition, DBMemoExample}) {
        m->setFont(regularFont(10));
        // Shown for every word: a bar that came and went with the text's length laid the
        // text out twice and repainted the whole window on those steps through the list.
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    SplitterMemos = new QSplitter(Qt::Vertical);
    SplitterMemos->setObjectName(QStringLiteral("SplitterMemos"));
    SplitterMemos->addWidget(DBMemoDefinition);
    SplitterMemos->addWidget(DBMemoExample);
    // Neither memo can be dragged down to nothing, so the definition and the examples both stay
    // within reach.
    SplitterMemos->setChildrenCollapsible(false);
    rightLayout->addWidget(SplitterMemos, 1);

    auto *columns = new QHBoxLayout(GroupBoxMain);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->setSpacing(8);
    columns->addWidget(left);
    columns->addWidget(right, 1);
    // The group's caption is bold Verdana; the fields inside keep their own fonts.
    for (QWidget *w : {left, right})
        w->setFont(regularFont(9));

    // From here on the fields follow the current record of the word list, which the constructor
    // gave to the data source before the layout. The field names must be columns of the Words
    // table; both sort queries select all of its columns.
    DBWordEdit->setDataSource(MainDataSource);
    DBWordEdit->setDataField(QStringLiteral("Word"));
    DBGridWords->setDataSource(MainDataSource);
    DBDefForTestEdit->setDataSource(MainDataSource);
    DBDefForTestEdit->setDataField(QStringLiteral("DefForTest"));
    DBMemoDefinition->setDataSource(MainDataSource);
    DBMemoDefinition->setDataField(QStringLiteral("Definition"));
    DBMemoExample->setDataSource(MainDataSource);
    DBMemoExample->setDataField(QStringLiteral("Example"));

    RichEditHelp = new QTextEdit;
    RichEditHelp->setObjectName(QStringLiteral("RichEditHelp"));
    RichEditHelp->setReadOnly(true);
    RichEditHelp->setFocusPolicy(Qt::ClickFocus); // only shows what the mouse points at
    RichEditHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont helpFont(QStringLiteral("Century Gothic"), 10);
    helpFont.setBold(true);
    RichEditHelp->setFont(helpFont);
    RichEditHelp->setMinimumHeight(28);
    // Only the source text is noted here. The retranslate() that follows in the constructor shows
    // it in the current language.
    m_helpSource = QT_TRANSLATE_NOOP("Lexmira", "Lexiverse with Lexmira.");

    SplitterHelp = new QSplitter(Qt::Vertical);
    SplitterHelp->setObjectName(QStringLiteral("SplitterHelp"));
    SplitterHelp->addWidget(GroupBoxMain);
    SplitterHelp->addWidget(RichEditHelp);
    // Extra height goes to the dictionary, while the help strip keeps its own. The sizes below are
    // a starting share: with another total height, the splitter divides the space in about that
    // proportion.
    SplitterHelp->setStretchFactor(0, 1);
    SplitterHelp->setStretchFactor(1, 0);
    SplitterHelp->setSizes({500, 44});
    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(6, 4, 6, 4);
    centralLayout->addWidget(SplitterHelp);
    setCentralWidget(central);

    StatusBar = new QStatusBar;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    // Panel 0 holds the word count at a fixed width; panel 1 holds the date and time of the last
    // use and takes the spare room. buildDuePanel() adds the due count to the right of them.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
    }
    m_panels[0]->setFixedWidth(200);
    StatusBar->addWidget(m_panels[0]);
    StatusBar->addWidget(m_panels[1], 1);
    buildDuePanel();
    setStatusBar(StatusBar);

    // Filled before the loop, since the keys of the map name the widgets to watch. A control added
    // to setHelpTexts() is therefore watched without any change here.
    setHelpTexts();
    for (QObject *o : m_helpTexts.keys()) {
        auto *w = static_cast<QWidget *>(o);
        // Without tracking, Qt reports mouse moves only while a button is held down.
        w->setMouseTracking(true);
        w->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            // A scroll area gets its mouse events through its viewport, so the filter has to sit
            // there as well. eventFilter() leads from the viewport back to the control.
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(this);
        }
    }
    // These two have no help text and so were not reached by the loop. The filter gives them the
    // click, Esc and the loss of focus in the search box, and the letters typed in the list.
    WordEdit->installEventFilter(this);
    DBGridWords->installEventFilter(this);

    connect(SpeedButtonEdit, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonEditClick(); }); });
    connect(SpeedButtonSpeak, &QToolButton::clicked, this, [this] {
        // Without an open word list there is no current word to say. The window does not speak
        // itself: it passes the word on by signal.
        if (WordsADOQuery.isActive())
            emit speakRequested(WordsADOQuery.asString(QStringLiteral("Word")));
    });
    connect(SpeedButtonRemove, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonRemoveClick(); }); });
    connect(SpeedButtonAtoZ, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonAtoZClick(); }); });
    connect(SpeedButtonZtoA, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonZtoAClick(); }); });
    connect(SpeedButtonAdd, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButtonAddClick(); }); });
    // Sent for each change of the text, typed, pasted or deleted, so the list moves along with
    // every letter.
    connect(WordEdit, &QLineEdit::textChanged, this, [this] { guarded([this] { WordEditChange(); }); });
    connect(ToolButtonOpen, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonOpenClick(); }); });
    connect(ToolButtonNewFile, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonNewFileClick(); }); });
    connect(ToolButtonTest, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonTestClick(); }); });
    connect(ToolButtonResults, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonResultsClick(); }); });
    connect(ToolButtonOptions, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonOptionsClick(); }); });
    connect(tbtnScanText, &QToolButton::clicked, this, [this] { guarded([this] { tbtnScanTextClick(); }); });
    connect(tsbSearchOnWeb, &QToolButton::clicked, this, [this] { guarded([this] { tsbSearchOnWebClick(); }); });
    connect(ToolButtonAbout, &QToolButton::clicked, this, [this] { guarded([this] { ToolButtonAboutClick(); }); });
    connect(ImportWords1, &QAction::triggered, this, [this] { emit importRequested(); });
    // Needs the buttons and both menu entries to exist, because its table and its loops take their
    // pointers as they are at this moment.
    giveShortcuts();
    connect(ExportWords1, &QAction::triggered, this, [this] { emit exportRequested(); });
}

// Keeps the count right when words change by another way than this window's own list. A closed
// list is passed over, as it has no records to count.
void TFMain::wordsChanged(const store::WordsChange &change)
{
    // The word list made it itself: its own handlers write the count as they always did.
    if (change.origin != &WordsADOQuery && WordsADOQuery.isActive())
        setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
}

// Does three jobs for the watched controls: it fills the help strip under the mouse, opens and
// closes the search box, and turns letters typed in the list into a search. Only Esc in the box
// and the letters searchFromList() takes are consumed; other events go on to the base class.
bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    QObject *control = watched;
    if (!m_helpTexts.contains(control) && control->parent() && m_helpTexts.contains(control->parent()))
        control = control->parent(); // a memo's viewport
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && m_helpTexts.contains(control)) {
        // Mouse moves come in a stream. Comparing with the text already shown means the strip is
        // rebuilt only when its text would change.
        if (RichEditHelp->toPlainText() != m_helpTexts.value(control)) {
            setHelpText(m_helpTexts.value(control));
            // Set after setHelpText(), which clears it. retranslate() uses it to show the same
            // control's text in the new language.
            m_helpControl = control;
        }
    }
    if (watched == DBWordEdit && event->type() == QEvent::MouseButtonRelease)
        guarded([this] { DBWordEditClick(); });
    // A click in the open box closes it again and brings the word field back.
    if (watched == WordEdit && event->type() == QEvent::MouseButtonRelease)
        guarded([this] { WordEditClick(); });
    // Esc leaves the search box for the word field, as clicking elsewhere does.
    if (watched == WordEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Moving the focus is enough: the box then gets the FocusOut handled below, and
        // WordEditExit() hides it.
        DBGridWords->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // This also arrives when the whole window stops being the active one, so switching to another
    // program closes the box too.
    if (watched == WordEdit && event->type() == QEvent::FocusOut)
        guarded([this] { WordEditExit(); });
    // Example: "b" typed in the list opens the box with its old text selected, and the letter then
    // replaces that text. Ctrl, Alt and Meta combinations, spaces and keys without a printable
    // text stay with the grid.
    if (watched == DBGridWords && event->type() == QEvent::KeyPress && searchFromList(static_cast<QKeyEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::showEvent(QShowEvent *event)
{
    // Centred at the first showing only. When the window is hidden and shown again, it stays where
    // the user has moved it.
    if (!m_placed) {
        m_placed = true;
        ui::centerOnScreen(this);
    }
    QMainWindow::showEvent(event);
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // The pending word comes first, while the list is still open, then the stamp. closed() goes
    // out last, so its receivers find both already dealt with. Nothing here refuses the close.
    storePendingRecord();
    // A stamp that cannot be written is reported, but the user can still quit.
    guarded([this] { FormClose(); });
    event->accept();
    emit closed();
}

void TFMain::storePendingRecord()
{
    // What was typed (edit mode) or added and refused earlier is tried once more; if it still
    // cannot be stored, the user learns which word is lost before the program ends.
    if (!WordsADOQuery.isActive())
        return;
    // A failure is caught here and not left to closeEvent(), so the stamp is still written and the
    // window still closes after the message.
    try {
        WordsADOQuery.checkBrowseMode();
    } catch (const std::exception &e) {
        ui::showError(Lexmira::tr("The word '%1' was not stored: %2")
                          .arg(WordsADOQuery.asString(QStringLiteral("Word")), QString::fromUtf8(e.what())));
    }
}

// Hiding the button also silences F5: its key action from giveShortcuts() does nothing while the
// button is not visible.
void TFMain::setSpeechAvailable(bool available)
{
    SpeedButtonSpeak->setVisible(available);
}

// The fields that share the font settings, the same five that browsingField() names one by one.
// The search box is not among them. A field added to one of the two lists belongs in the other as
// well.
QList<QWidget *> TFMain::browsingFields() const
{
    return {DBWordEdit, DBGridWords, DBDefForTestEdit, DBMemoDefinition, DBMemoExample};
}

// The panel must be 0 (word count) or 1 (last use); the index is used as it comes. The due count
// has a label of its own.
QString TFMain::statusPanelText(int panel) const
{
    return m_panels[panel]->text();
}

void TFMain::setStatusPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

// Takes the untranslated text, so that retranslate() can show it again in another language. The
// pointer itself is kept, so it has to be a string literal or live as long. It is stored after
// setHelpText(), which would otherwise clear it.
void TFMain::showHelp(const char *source)
{
    setHelpText(Lexmira::tr(source));
    m_helpSource = source;
}

void TFMain::setHelpText(const QString &text)
{
    m_helpSource = nullptr; // a text of the caller's, or one the caller says again
    m_helpControl = nullptr;
    RichEditHelp->setPlainText(text);
    // Alignment belongs to each paragraph, so it is applied to the whole document after the new
    // text is in. Merging leaves the other paragraph settings as they are.
    QTextCursor cursor(RichEditHelp->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centred);
}

// Leaves the title and the panels alone: dictionaryOpened() brings them up to date, and
// FormCreate() does so itself at the start.
void TFMain::OpenDatabase(const QString &MyDatabaseName)
{
    m_dictionary.open(MyDatabaseName);
}

void TFMain::noticeIfReadOnly(const QString &name)
{
    // Browsing works, but every store would fail: say so once, before the user types.
    if (m_dictionary.isReadOnly())
        ui::showMessage(Lexmira::tr("'%1' cannot be written: you can look words up in it and take tests, "
                                       "but no change can be stored.").arg(name));
}

void TFMain::dictionaryOpened(const QString &name)
{
    setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
    // Kept apart from the title, so that retranslate() can put the caption in another language
    // before the same name.
    m_dictionaryName = name + QStringLiteral(" ");
    GroupBoxMain->setTitle(Lexmira::tr(" Dictionary : ") + m_dictionaryName);
}

QWidget *TFMain::browsingField(settings::Field field) const
{
    switch (field) {
    case settings::Field::Word: return DBWordEdit;
    case settings::Field::Grid: return DBGridWords;
    case settings::Field::DefForTest: return DBDefForTestEdit;
    case settings::Field::Definition: return DBMemoDefinition;
    case settings::Field::Example: return DBMemoExample;
    }
    // Reached only by a value that is none of the five fields. With no default case above, a
    // compiler can warn when a new field is not handled.
    return nullptr;
}

// Changes the control on screen only; nothing is written to the settings file here.
void TFMain::previewFieldColor(settings::Field field, const QColor &color)
{
    ui::setFieldColor(browsingField(field), color);
}

void TFMain::previewFont(const QFont &font)
{
    // The same font goes to all five fields, its weight included, whereas FormCreate() changes
    // only the family and size of each field's own font.
    for (QWidget *w : browsingFields())
        ui::setFieldFont(w, font);
}

// Help strip texts, shown while the mouse moves over these controls.
void TFMain::setHelpTexts()
{
    // Built whole again at each change of language. The keys have to be the same every time, since
    // buildLayout() installs the event filters just once, from the first filling.
    m_helpTexts = {
        {ToolButtonOpen, Lexmira::tr("Open another dictionary.")},
        {ToolButtonNewFile, Lexmira::tr("Create a new dictionary.")},
        {ToolButtonImportExport, Lexmira::tr("Bring words in from other files, or write this dictionary's words out.")},
        {ToolButtonTest, Lexmira::tr("Click to take a test about the words in this dictionary.")},
        {ToolButtonResults, Lexmira::tr("Click to see your test results.")},
        {ToolButtonOptions, Lexmira::tr("Click to change colors and font properties.")},
        {DBWordEdit, Lexmira::tr("Word.")},
        {DBDefForTestEdit, Lexmira::tr("A brief definition of the word. This will be asked to you is test.")},
        {DBMemoDefinition, Lexmira::tr("Definition of the word.")},
        {DBMemoExample, Lexmira::tr("Examples for the word.")},
    };
}

void TFMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event when the application's translation changes. The texts are written into
    // the widgets that exist, so the current record and an open edit are not touched.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TFMain::showLastUsed()
{
    IniFile ini(settings::filePath());
    // Remembered as shown, so that retranslate() can tell whether panel 1 still holds this text or
    // another has taken its place. Date and time are read as stored; only the words around them
    // are translated.
    m_lastUsedShown = Lexmira::tr("Last Used Date : ") + ini.readString(settings::kLastUsed, settings::kDate, settings::kDefaultDate)
                      + Lexmira::tr(" , Time : ") + ini.readString(settings::kLastUsed, settings::kTime, settings::kDefaultTime);
    setStatusPanelText(1, m_lastUsedShown);
}

// Runs once at the end of the constructor, on the finished layout: it applies the stored look,
// opens the dictionary the settings name, then fills the title and both panels. The last use is
// that of the run before, as FormClose() writes the new stamp only at the end.
void TFMain::FormCreate()
{
    IniFile ini(settings::filePath());
    ini.removeStaleTemporaries();
    QString reason;
    if (ini.existsUnreadable(&reason))
        ui::messageDlg(Lexmira::tr("The settings file %1 cannot be read (%2). Lexmira runs on its default "
                                      "settings and leaves that file as it is, so settings are not kept this time.")
                           .arg(settings::filePath(), reason),
                       ui::Icon::Warning, ui::Button::Ok);
    using namespace settings;
    const Appearance look = readAppearance(ini);
    // Each field keeps its own weight (the word is bold); an empty name or a size that is
    // no number leaves that part as laid out.
    for (QWidget *w : browsingFields()) {
        QFont f = w->font();
        // Example: the name Arial with size 0 makes the word field bold Arial, still at its 10
        // points.
        if (!look.fontName.isEmpty())
            f.setFamily(look.fontName);
        if (look.fontSize > 0)
            f.setPointSize(look.fontSize);
        ui::setFieldFont(w, f);
    }
    // The values of Field serve as indexes here, so look.colors and look.chosen must hold
    // kFieldCount entries in the order of the enum.
    for (int f = 0; f < kFieldCount; ++f)
        ui::setFieldColor(browsingField(Field(f)), ui::colorFromValue(look.colors[size_t(f)]), look.chosen[size_t(f)]);

    OpenDatabase(ini.readString(kStartUpFile, kFileName, kDefaultFileName));
    // Read with the same key and default as for the opening above, so the title names the file
    // that was asked for.
    m_dictionaryName = ini.readString(kStartUpFile, kFileName, kDefaultFileName);
    GroupBoxMain->setTitle(Lexmira::tr(" Dictionary : ") + m_dictionaryName);
    setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
    showLastUsed();
}

void TFMain::FormClose()
{
    IniFile ini(settings::filePath());
    // Stored as finished text in the user's own format, which showLastUsed() puts on the panel
    // unchanged at the next start.
    ini.writeString(settings::kLastUsed, settings::kDate, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    ini.writeString(settings::kLastUsed, settings::kTime, longTimeText(QTime::currentTime()));
}

// The four change together, because the grid's flag alone tells SpeedButtonEditClick() the state
// of all of them.
void TFMain::setBrowsingWritable(bool writable)
{
    DBGridWords->setReadOnly(!writable);
    DBDefForTestEdit->setReadOnly(!writable);
    DBMemoDefinition->setReadOnly(!writable);
    DBMemoExample->setReadOnly(!writable);
}

void TFMain::SpeedButtonEditClick()
{
    if (DBGridWords->isReadOnly()) {
        setBrowsingWritable(true);
        showHelp(QT_TRANSLATE_NOOP("Lexmira", "You are in edit mode now. Don't forget to click again after modifiying the record."));
        return;
    }
    // A second click without any typing may find no edit under way; one is begun so that post()
    // has a record to store.
    if (WordsADOQuery.state() != db::DataSetState::Edit)
        WordsADOQuery.edit();
    // If this throws, the lines below are skipped: the fields stay writable, and the user can
    // correct the text and click again.
    WordsADOQuery.post();
    setBrowsingWritable(false);
    showHelp(QT_TRANSLATE_NOOP("Lexmira", "You just quit edit mode. The changes have been saved."));
}

void TFMain::SpeedButtonRemoveClick()
{
    // Classic asks as it always did; the languages name the word and ask a whole question.
    const QString question = ui::language() == ui::Language::Classic
                                 ? Lexmira::tr("Are you sure you want to delete")
                                 : Lexmira::tr("Are you sure you want to delete “%1”?").arg(WordsADOQuery.asString(QStringLiteral("Word")));
    // Every answer but Yes leaves the record alone. Yes removes the current record of the list,
    // the one the longer question names.
    if (ui::dialogs().messageBox(nullptr, Lexmira::tr("Delete?"), question,
                                 ui::Icon::Warning, ui::Button::Yes | ui::Button::No)
        != ui::Button::Yes)
        return;
    WordsADOQuery.remove();
    // wordsChanged() passes over what this list did itself, so the count is renewed here.
    setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
}

void TFMain::reopenWords(const QString &sql)
{
    // The controls are redrawn even when the reopening fails, so they never stay frozen.
    const db::ControlsDisabled still(WordsADOQuery);
    WordsADOQuery.checkBrowseMode(); // a pending change is stored, not dropped by the reopening
    // Not reached when the pending change cannot be stored: the exception leaves the list open in
    // its old order, with the change still there.
    WordsADOQuery.close();
    // Emptied first, since addSql() adds to the text of the query and the old ORDER BY would
    // otherwise remain in front of the new one.
    WordsADOQuery.clearSql();
    WordsADOQuery.addSql(sql);
    WordsADOQuery.open();
}

// The database does the sorting: each click reads the words again in the order asked for.
void TFMain::SpeedButtonAtoZClick() { reopenWords(kAscending); }
void TFMain::SpeedButtonZtoAClick() { reopenWords(kDescending); }

// Called after each store in the list, whether of a new word or a changed one, so an added word
// shows in the count at once.
void TFMain::WordsADOQueryAfterPost()
{
    setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
}

// The window pointers are read at the click and not when the handlers are connected, so the main
// window can be built before the others exist. Create and Options are modal and hold the user
// until they are closed; the rest stay open beside this window.
void TFMain::SpeedButtonAddClick() { bringUp(FAddRemove); }
void TFMain::ToolButtonOpenClick() { bringUp(FOpenFile); }
void TFMain::ToolButtonNewFileClick() { FCreateFile->showModal(); }
void TFMain::ToolButtonTestClick() { bringUp(FTest); }
void TFMain::ToolButtonResultsClick() { bringUp(FResults); }
void TFMain::ToolButtonOptionsClick() { FOptions->showModal(); }
void TFMain::tbtnScanTextClick() { bringUp(FScanText); }
void TFMain::tsbSearchOnWebClick() { bringUp(FFindWordOnWeb); }
void TFMain::ToolButtonAboutClick() { bringUp(frmAbout); }
