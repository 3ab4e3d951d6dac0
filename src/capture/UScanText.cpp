// SPDX-License-Identifier: GPL-3.0-or-later
#include "UScanText.h"
#include "platform/Translate.h"
#include "ui/Language.h"

#include "offline/Fill.h"
#include "offline/Library.h"
#include "ui/Styles.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "WordExtraction.h"
#include "CandidateDelegate.h"
#include "Candidates.h"
#include "store/Dictionary.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

using ui::guarded;

using namespace capture;

// Turns a pasted text into a list of candidate words, lets the user move words to a second list
// and stores those in the dictionary. Extraction collects its finds in a CandidateList, which
// merges them into ListBoxKelime in one pass; a double click or Enter moves a word between the
// lists, its count going along as item data. The held marks live in item roles and are brought up
// to date after dictionary changes, and hiding and counting follow them. The class repeats the
// role numbers of the capture namespace, and the delegate reads the same items, so the two sets
// must agree.
static_assert(TFScanText::CountRole == capture::CountRole && TFScanText::HeldRole == capture::HeldRole
              && TFScanText::HeldAsRole == capture::HeldAsRole);

// Builds the window, wires its signals and starts watching the dictionary's words. The option
// boxes get their saved states later, in FormShowHandler. The dictionary is kept by reference and
// must outlive the window.
TFScanText::TFScanText(store::Dictionary &dictionary, QWidget *parent)
    : ui::Form(parent), m_dictionary(dictionary), m_words(dictionary.words())
{
    setObjectName(QStringLiteral("FScanText"));
    setFrame(Frame::Sizeable);
    setPosition(Position::ScreenCenter);

    ButtonClipKopyala = new QPushButton;
    ButtonClipKopyala->setObjectName(QStringLiteral("ButtonClipKopyala"));
    ButtonKelimeAyristir = new QPushButton;
    ButtonKelimeAyristir->setObjectName(QStringLiteral("ButtonKelimeAyristir"));
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ui::markPushButton(SpeedButton1);
    SpeedButton1->setMinimumWidth(48);
    MemoKelime = new QPlainTextEdit;
    MemoKelime->setObjectName(QStringLiteral("MemoKelime"));
    MemoKelime->setTabChangesFocus(true); // a pasted text needs no typed tabs; Tab moves on
    MemoKelime->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditWord = new QLineEdit;
    EditWord->setObjectName(QStringLiteral("EditWord"));
    // The edit writes its text back into the candidate: a length limit would cut words short.
    EditWord->setMaxLength(std::numeric_limits<int>::max());
    ListBoxKelime = new QListWidget;
    ListBoxKelime->setObjectName(QStringLiteral("ListBoxKelime"));
    ListBoxKaydet = new QListWidget;
    ListBoxKaydet->setObjectName(QStringLiteral("ListBoxKaydet"));
    for (QListWidget *l : {ListBoxKelime, ListBoxKaydet}) {
        // Lets the view measure one row and use that height for the others, which matters when a
        // long text gives thousands of candidates. Rows must therefore stay equally high.
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // Mouse events arrive at the viewport and key events at the list itself, so eventFilter
        // has to be installed on both.
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this); // Enter and the menu key, for the keyboard
    }
    ListBoxKelime->setItemDelegate(new CandidateDelegate(ListBoxKelime));
    CheckHideHeld = new QCheckBox;
    CheckHideHeld->setObjectName(QStringLiteral("CheckHideHeld"));
    CheckFrequentFirst = new QCheckBox;
    CheckFrequentFirst->setObjectName(QStringLiteral("CheckFrequentFirst"));
    CheckEveryAlphabet = new QCheckBox;
    CheckEveryAlphabet->setObjectName(QStringLiteral("CheckEveryAlphabet"));
    CheckFillDefinitions = new QCheckBox;
    CheckFillDefinitions->setObjectName(QStringLiteral("CheckFillDefinitions"));
    // Stays hidden until setOfflineLibrary reports a dictionary to fill from. storeChosen takes
    // the visibility as part of its condition.
    CheckFillDefinitions->setVisible(false);
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ListBoxKelime);
    Splitter1->addWidget(ListBoxKaydet);
    Splitter1->setChildrenCollapsible(false);
    ButtonKaydet = new QPushButton;
    ButtonKaydet->setObjectName(QStringLiteral("ButtonKaydet"));
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the number of candidates, panel 1 the number of chosen words. Both start
    // empty, and an empty panel means its count has not been shown yet: applyHidden and
    // retranslate test for that.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Raised);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
    }
    m_panels[0]->setFixedWidth(200);
    StatusBar1->addWidget(m_panels[0]);
    StatusBar1->addWidget(m_panels[1], 1);

    PopupMenuLKelime = new QMenu(this);
    PopupMenuLKelime->setObjectName(QStringLiteral("PopupMenuLKelime"));
    SeciliOlaniSil1 = PopupMenuLKelime->addAction(QString());
    SeciliOlaniSil1->setObjectName(QStringLiteral("SeciliOlaniSil1"));
    umunuSil2 = PopupMenuLKelime->addAction(QString());
    umunuSil2->setObjectName(QStringLiteral("umunuSil2"));
    SpeakWord = PopupMenuLKelime->addAction(QString());
    SpeakWord->setObjectName(QStringLiteral("SpeakWord"));
    SpeakWord->setShortcut(QKeySequence(Qt::Key_F5));
    SpeakWord->setShortcutContext(Qt::WindowShortcut);
    // Hidden and disabled until setSpeechAvailable says otherwise. Hiding alone would be about the
    // menu entry; disabling also keeps F5 from triggering the action.
    SpeakWord->setVisible(false);
    SpeakWord->setEnabled(false);
    addAction(SpeakWord); // F5 works without the menu open
    connect(SpeakWord, &QAction::triggered, this, [this] {
        if (QListWidgetItem *item = selectedItem(ListBoxKelime))
            emit speakRequested(item->text());
    });
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    umunuSil1 = PopupMenu->addAction(QString());
    umunuSil1->setObjectName(QStringLiteral("umunuSil1"));
    Kaydet1 = PopupMenu->addAction(QString());
    Kaydet1->setObjectName(QStringLiteral("Kaydet1"));

    auto *top = new QHBoxLayout;
    top->addWidget(ButtonClipKopyala);
    top->addWidget(ButtonKelimeAyristir);
    top->addWidget(SpeedButton1);
    top->addStretch();
    auto *options = new QHBoxLayout;
    options->addStretch();
    options->addWidget(CheckHideHeld);
    options->addWidget(CheckFrequentFirst);
    options->addWidget(CheckEveryAlphabet);
    options->addWidget(CheckFillDefinitions);
    auto *column = new QWidget;
    column->setFixedWidth(224);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(EditWord);
    columnLayout->addWidget(Splitter1, 1);
    columnLayout->addWidget(ButtonKaydet);
    auto *middle = new QHBoxLayout;
    middle->addWidget(MemoKelime, 1);
    middle->addWidget(column);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(600, 470);

    connect(ButtonClipKopyala, &QPushButton::clicked, this, [this] { guarded([this] { ButtonClipKopyalaClick(); }); });
    connect(ButtonKelimeAyristir, &QPushButton::clicked, this, [this] { guarded([this] { ButtonKelimeAyristirClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(MemoKelime, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { MemoKelimeChange(); }); });
    // Two signals lead to the same handler because a click on the row that is already current
    // changes no row, yet should still bring its word back into the edit.
    connect(ListBoxKelime, &QListWidget::currentRowChanged, this, [this] { guarded([this] { ListBoxKelimeClick(); }); });
    connect(ListBoxKelime, &QListWidget::itemClicked, this, [this] { guarded([this] { ListBoxKelimeClick(); }); });
    connect(EditWord, &QLineEdit::textChanged, this, [this] { guarded([this] { EditWordChange(); }); });
    connect(ListBoxKelime, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { ListBoxKelimeDblClick(); }); });
    connect(ListBoxKaydet, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { ListBoxKaydetDblClick(); }); });
    connect(SeciliOlaniSil1, &QAction::triggered, this, [this] { guarded([this] { SeciliOlaniSil1Click(); }); });
    connect(umunuSil2, &QAction::triggered, this, [this] { guarded([this] { umunuSil2Click(); }); });
    connect(umunuSil1, &QAction::triggered, this, [this] { guarded([this] { umunuSil1Click(); }); });
    connect(Kaydet1, &QAction::triggered, this, [this] { guarded([this] { Kaydet1Click(); }); });
    connect(ButtonKaydet, &QPushButton::clicked, this, [this] { guarded([this] { ButtonKaydetClick(); }); });
    // The list follows the box first, outside the guard; writing the setting comes second, so
    // trouble with the settings file cannot keep the words from being hidden or shown.
    connect(CheckHideHeld, &QCheckBox::toggled, this, [this](bool on) {
        applyHidden();
        guarded([&] { optionToggled(settings::kHideHeld, on); });
    });
    connect(CheckFillDefinitions, &QCheckBox::toggled, this, [this](bool on) {
        guarded([&] { optionToggled(settings::kFillDefinitions, on); });
    });
    connect(CheckEveryAlphabet, &QCheckBox::toggled, this, [this](bool on) {
        guarded([&] { optionToggled(settings::kEveryAlphabet, on); });
    });
    connect(CheckFrequentFirst, &QCheckBox::toggled, this, [this](bool on) {
        sortCandidates();
        guarded([&] { optionToggled(settings::kFrequentFirst, on); });
    });

    // The window listens to the word table through its own data source. Inserted, removed or
    // changed rows and a reset can each alter what is held, so they all lead to scheduleRemark.
    m_source.setDataSet(&m_words);
    for (auto signal : {&db::DataSource::rowsInserted, &db::DataSource::rowsRemoved, &db::DataSource::rowsChanged})
        connect(&m_source, signal, this, [this] { scheduleRemark(); });
    connect(&m_source, &db::DataSource::reset, this, [this] { scheduleRemark(); });
    ownTexts();
}

// Loads the saved options and catches up with the dictionary each time the window is shown. An
// option missing from the file reads as 0, which is off.
void TFScanText::FormShowHandler()
{
    const IniFile ini(settings::filePath());
    const bool hide = ini.readInteger(settings::kScanText, settings::kHideHeld, 0) != 0;
    const bool frequent = ini.readInteger(settings::kScanText, settings::kFrequentFirst, 0) != 0;
    {
        // Without the blockers each setChecked that changes a box would emit toggled, which writes
        // the value just read back to the file and reworks the list before the marks are fresh.
        const QSignalBlocker b1(CheckHideHeld), b2(CheckFrequentFirst), b3(CheckFillDefinitions), b4(CheckEveryAlphabet);
        CheckHideHeld->setChecked(hide);
        CheckFrequentFirst->setChecked(frequent);
        CheckEveryAlphabet->setChecked(ini.readInteger(settings::kScanText, settings::kEveryAlphabet, 0) != 0);
        CheckFillDefinitions->setChecked(ini.readInteger(settings::kScanText, settings::kFillDefinitions, 0) != 0);
    }
    // Words may have been stored or another dictionary opened while the window was hidden.
    remarkCandidates();
    // Sorting comes after the marks because a refill reads the held roles to decide which items to
    // hide.
    sortCandidates();
}

// Writes 1 or 0 under the given key of the scan section; FormShowHandler takes a value other than
// 0 as on.
void TFScanText::optionToggled(const QString &key, bool on)
{
    IniFile(settings::filePath()).writeInteger(settings::kScanText, key, on ? 1 : 0);
}

// Asks for this spelling alone. Base forms are tried only in heldEach.
bool TFScanText::isHeld(const QString &word)
{
    return m_words.holds(QStringLiteral("Word"), word);
}

// Tells for each word whether the dictionary holds it, itself or through a base form, and puts
// that form in as. Both results run parallel to words; as is empty where the word itself is held
// or nothing was found. Without m_baseForms only the words themselves are asked about.
std::vector<bool> TFScanText::heldEach(const QStringList &words, QStringList &as)
{
    std::vector<bool> held = m_words.holdsEach(QStringLiteral("Word"), words);
    as = QStringList(words.size(), QString());
    if (!m_baseForms)
        return held;
    // The base forms of every word not held, asked of the dictionary in one pass.
    QStringList forms;
    // Each word's slice of forms, as first and one past the last. Words already held keep {0, 0},
    // an empty slice, so the loop at the end passes over them.
    std::vector<std::pair<qsizetype, qsizetype>> ranges(size_t(words.size()), {0, 0});
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (held[size_t(i)])
            continue;
        // If word 0 is held and word 1 has two forms, word 1 gets {0, 2}; a word 2 with one form
        // then gets {2, 3}.
        const qsizetype from = forms.size();
        forms << m_baseForms(words[i]);
        ranges[size_t(i)] = {from, forms.size()};
    }
    if (forms.isEmpty())
        return held;
    // One query covers the forms of all the words, instead of one query for each word.
    const std::vector<bool> formHeld = m_words.holdsEach(QStringLiteral("Word"), forms);
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype f = ranges[size_t(i)].first; f < ranges[size_t(i)].second; ++f)
            if (formHeld[size_t(f)]) {
                // The first held form in the order m_baseForms gave wins: with forms 0 and 1 for a
                // word and only form 1 held, as receives form 1.
                held[size_t(i)] = true;
                as[i] = forms[f];
                break;
            }
    return held;
}

void TFScanText::scheduleRemark()
{
    // Many changes in a row (a harvest, a re-read) cost one pass over the list; a hidden
    // window catches up when shown.
    if (m_remarkPending || !isVisible())
        return;
    m_remarkPending = true;
    // A zero timer runs the pass when control is back in the event loop, after the burst of
    // changes. The flag is dropped before the pass, so a change arriving during it can queue
    // another. With this as context, nothing runs once the window is gone.
    QTimer::singleShot(0, this, [this] {
        m_remarkPending = false;
        remarkCandidates();
    });
}

// Reads the candidates, asks about them in one go and updates their marks. The words are collected
// by row, so held and as fit the items only because the list is not altered in between.
void TFScanText::remarkCandidates()
{
    QStringList words;
    words.reserve(ListBoxKelime->count());
    for (int i = 0; i < ListBoxKelime->count(); ++i)
        words << ListBoxKelime->item(i)->text();
    QStringList as;
    const std::vector<bool> held = heldEach(words, as);
    for (int i = 0; i < ListBoxKelime->count(); ++i) {
        QListWidgetItem *item = ListBoxKelime->item(i);
        // Written only where the mark differs, since each setData that changes an item notifies
        // the view.
        if (item->data(HeldRole).toBool() != held[size_t(i)])
            item->setData(HeldRole, bool(held[size_t(i)]));
        // An empty form is stored as an invalid value, which reads back as an empty string just
        // like a role that was never set.
        if (item->data(HeldAsRole).toString() != as[i])
            item->setData(HeldAsRole, as[i].isEmpty() ? QVariant() : QVariant(as[i]));
    }
    applyHidden();
}

// Brings each item's visibility in line with the box and its held mark. It relies on the marks
// being current, which is why remarkCandidates calls it last.
void TFScanText::applyHidden()
{
    // Dropping the current item below would otherwise emit currentRowChanged and run
    // ListBoxKelimeClick in the middle of this pass.
    const QSignalBlocker block(ListBoxKelime);
    const bool hide = CheckHideHeld->isChecked();
    for (int i = 0; i < ListBoxKelime->count(); ++i) {
        QListWidgetItem *item = ListBoxKelime->item(i);
        item->setHidden(hide && item->data(HeldRole).toBool());
    }
    // A hidden word cannot stay the one the edit box and the keys work on.
    if (QListWidgetItem *item = selectedItem(ListBoxKelime); item && item->isHidden())
        ListBoxKelime->setCurrentItem(nullptr);
    // The count follows what is hidden once it is shown at all: the panel stays empty until
    // the first extraction or move writes it.
    if (!m_panels[0]->text().isEmpty())
        UpdateWordCount();
}

// Reads the items out, sorts the copies and refills the list. Counts of ev 3, at 3 and su 7 give
// su, at, ev when frequent words come first, and at, ev, su otherwise.
void TFScanText::sortCandidates()
{
    std::vector<Candidate> all = readCandidates(ListBoxKelime);
    const Order order = CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical;
    // A list already in order is left alone, which saves the refill and keeps the existing items.
    if (std::is_sorted(all.begin(), all.end(), order))
        return;
    std::stable_sort(all.begin(), all.end(), order);
    fillCandidates(ListBoxKelime, all, CheckHideHeld->isChecked());
}

// Puts a word back among the candidates at its place in the chosen order, with the count it had.
// The held mark is asked for afresh, as the dictionary may have changed since the word left the
// list.
void TFScanText::insertCandidate(const QString &word, int count)
{
    const Candidate c{word, count, isHeld(word)};
    const Order order = CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical;
    // After the equal ones, as the list was built.
    int lo = 0, hi = ListBoxKelime->count();
    // Finds the first row that sorts after the new word. For "gel" in at, ev, su: mid 1 is ev,
    // which does not come after it, so lo becomes 2; mid 2 is su, which does, so hi becomes 2 and
    // the word goes in at row 2.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QListWidgetItem *item = ListBoxKelime->item(mid);
        // The candidate built here carries only text and count, which is all that either order
        // looks at; without prefix keys the words are compared in full.
        if (order(c, Candidate{item->text(), item->data(CountRole).toInt()}))
            hi = mid;
        else
            lo = mid + 1;
    }
    auto *item = new QListWidgetItem(word);
    item->setData(CountRole, count);
    item->setData(HeldRole, c.held);
    const QSignalBlocker block(ListBoxKelime);
    ListBoxKelime->insertItem(lo, item);
    // Must follow the insertion: an item that belongs to no list has no view in which it could be
    // hidden.
    item->setHidden(CheckHideHeld->isChecked() && c.held);
}

// Switches the speak action as a whole: visible for the menu, enabled for F5.
void TFScanText::setSpeechAvailable(bool available)
{
    SpeakWord->setVisible(available);
    SpeakWord->setEnabled(available);
}

// Handles keys and the keyboard's menu request on the lists themselves, and right clicks on their
// viewports. Returning true ends the event here; what is not handled goes on to the base class.
bool TFScanText::eventFilter(QObject *watched, QEvent *event)
{
    // From the keyboard: Enter moves the selected word as a double click does, the menu key
    // opens the list's menu beside it.
    for (QListWidget *list : {ListBoxKelime, ListBoxKaydet}) {
        if (watched != list)
            continue;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The word under the keyboard's cursor is the one meant, selected or not.
                if (QListWidgetItem *current = list->currentItem(); current && !current->isSelected())
                    current->setSelected(true);
                guarded([this, list] { list == ListBoxKelime ? ListBoxKelimeDblClick() : ListBoxKaydetDblClick(); });
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu
                   && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            const QListWidgetItem *item = list->currentItem();
            // The menu opens at the lower left corner of the current row, or in the list's top
            // corner when there is none. visualItemRect is in viewport coordinates, so the
            // viewport does the mapping.
            const QPoint at = item ? list->visualItemRect(item).bottomLeft() : QPoint(0, 0);
            (list == ListBoxKelime ? PopupMenuLKelime : PopupMenu)->popup(list->viewport()->mapToGlobal(at));
            return true;
        }
    }
    // A right press opens the list's menu and leaves the selection as it was.
    const bool candidates = watched == ListBoxKelime->viewport();
    // Because the press is swallowed, the list never sees it and cannot change its selection. The
    // double-click type is included since the second of two quick presses arrives as that.
    if ((candidates || watched == ListBoxKaydet->viewport())
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        (candidates ? PopupMenuLKelime : PopupMenu)->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    // The right press has already opened the menu, so the context menu event belonging to the same
    // click is dropped.
    if ((candidates || watched == ListBoxKaydet->viewport()) && event->type() == QEvent::ContextMenu)
        return true;
    return ui::Form::eventFilter(watched, event);
}

// panel must be 0 for the candidates or 1 for the chosen words; the index is not checked.
QString TFScanText::statusPanelText(int panel) const { return m_panels[panel]->text(); }

// The words in list order, including those that are hidden at the moment.
QStringList TFScanText::candidates() const
{
    QStringList out;
    for (int i = 0; i < ListBoxKelime->count(); ++i)
        out << ListBoxKelime->item(i)->text();
    return out;
}

QStringList TFScanText::chosen() const
{
    QStringList out;
    for (int i = 0; i < ListBoxKaydet->count(); ++i)
        out << ListBoxKaydet->item(i)->text();
    return out;
}

// Returns the row after any equal words, found by halving: 0 for an empty list, count() for a word
// that sorts behind the rest. The list must already be in lessThan order.
int TFScanText::sortedPosition(const QListWidget *list, const QString &word)
{
    int lo = 0, hi = list->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (lessThan(word, list->item(mid)->text()))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The list takes ownership of the new item. The pointer is returned so that the caller can attach
// data such as the count.
QListWidgetItem *TFScanText::insertSorted(QListWidget *list, const QString &word)
{
    const QSignalBlocker block(list);
    auto *item = new QListWidgetItem(word);
    list->insertItem(sortedPosition(list, word), item);
    return item;
}

// Being current is not enough: an item that has the keyboard cursor but is not selected counts as
// no selection, and the result is null. Callers have to test for that.
QListWidgetItem *TFScanText::selectedItem(QListWidget *list) const
{
    QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Removes and deletes the selected item, so pointers to it are invalid afterwards. Callers copy
// its text and count first.
void TFScanText::takeSelected(QListWidget *list)
{
    // Afterwards no item is selected, and nothing else moves into the selection.
    const QSignalBlocker block(list);
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete list->takeItem(list->row(selectedItem(list)));
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

void TFScanText::UpdateWordCount()
{
    // The candidates the user sees: hidden ones are not counted.
    int shown = ListBoxKelime->count();
    if (CheckHideHeld->isChecked())
        for (int i = 0; i < ListBoxKelime->count(); ++i)
            shown -= ListBoxKelime->item(i)->isHidden() ? 1 : 0;
    m_panels[0]->setText(wordCountText(shown));
}

void TFScanText::retranslate()
{
    setWindowTitle(Lexmira::tr("Dosyadan Kelime Ekle"));
    ButtonClipKopyala->setText(Lexmira::tr("&Clipboard'u Al"));
    ButtonKelimeAyristir->setText(Lexmira::tr(" Kelime Ayrıştır"));
    SpeedButton1->setText(Lexmira::tr("&Sil"));
    CheckHideHeld->setText(Lexmira::tr("Hide words already in the dictionary"));
    CheckFrequentFirst->setText(Lexmira::tr("Most frequent first"));
    CheckEveryAlphabet->setText(Lexmira::tr("Words of every alphabet"));
    CheckFillDefinitions->setText(Lexmira::tr("Fill definitions from offline dictionaries"));
    ButtonKaydet->setText(Lexmira::tr("&Kelimelere Kaydet"));
    SeciliOlaniSil1->setText(Lexmira::tr("Seçili Olani Sil"));
    umunuSil2->setText(Lexmira::tr("Tümünü Sil"));
    SpeakWord->setText(Lexmira::tr("Speak"));
    umunuSil1->setText(Lexmira::tr("Tümünü Sil"));
    Kaydet1->setText(Lexmira::tr("Kaydet"));
    ui::setSpokenNames({
        {MemoKelime, QT_TRANSLATE_NOOP("Lexmira", "Metin"), QT_TRANSLATE_NOOP("Lexmira", "Kelimeleri alınacak metin")},
        {EditWord, QT_TRANSLATE_NOOP("Lexmira", "Kelime"), QT_TRANSLATE_NOOP("Lexmira", "Seçili kelimeyi düzeltin")},
        {ListBoxKelime, QT_TRANSLATE_NOOP("Lexmira", "Aday kelimeler"),
         QT_TRANSLATE_NOOP("Lexmira", "Metnin kelimeleri; Enter ya da çift tık kelimeyi seçer")},
        {ListBoxKaydet, QT_TRANSLATE_NOOP("Lexmira", "Seçilen kelimeler"),
         QT_TRANSLATE_NOOP("Lexmira", "Kaydedilecek kelimeler; Enter ya da çift tık geri alır")},
        {ButtonClipKopyala, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Panodaki metni ekle")},
        {ButtonKelimeAyristir, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Metnin kelimelerini listele")},
        {SpeedButton1, QT_TRANSLATE_NOOP("Lexmira", "Sil"), QT_TRANSLATE_NOOP("Lexmira", "Metni sil")},
        {ButtonKaydet, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Seçilen kelimeleri sözlüğe kaydet")},
        {CheckHideHeld, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Leave out the words the dictionary holds already")},
        {CheckFrequentFirst, nullptr, QT_TRANSLATE_NOOP("Lexmira", "List the words the text holds most often first")},
        {CheckEveryAlphabet, nullptr,
         QT_TRANSLATE_NOOP("Lexmira", "Take words of any alphabet, with their own letters, and with an apostrophe inside (Ankara'da); off: English letters only")},
    });
    // The counts, once shown.
    if (!m_panels[0]->text().isEmpty())
        UpdateWordCount();
    if (!m_panels[1]->text().isEmpty())
        writeChosenCount();
}

// Once this has run the panel is no longer empty, so from then on retranslate rewrites it too.
void TFScanText::writeChosenCount()
{
    m_panels[1]->setText(Lexmira::tr("Seçilen kelime sayısı : ") + QString::number(ListBoxKaydet->count()));
}

// Inserts at the cursor, replacing only selected text, so several clips can be gathered before the
// words are taken out. Without text on the clipboard nothing changes.
void TFScanText::ButtonClipKopyalaClick()
{
    if (!ui::dialogs().clipboardHasText())
        return;
    MemoKelime->insertPlainText(ui::dialogs().clipboardText());
}

// While ExtractWords walks the text, the list widget is only read: new words and counts gather in
// the CandidateList, and merge writes them in one refill. merge calls the function for the marks
// before it returns, so capturing this is enough.
void TFScanText::ButtonKelimeAyristirClick()
{
    CandidateList list(ListBoxKelime);
    ExtractWords(MemoKelime->toPlainText(), list, CheckEveryAlphabet->isChecked() ? Alphabet::Every : Alphabet::Ascii);
    list.merge(CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical, CheckHideHeld->isChecked(),
               [this](const QStringList &words, QStringList &as) { return heldEach(words, as); });
    UpdateWordCount();
}

// Clears only the text. The candidates stay, and the change signal has MemoKelimeChange disable
// the extraction button.
void TFScanText::SpeedButton1Click()
{
    MemoKelime->clear();
}

void TFScanText::MemoKelimeChange()
{
    ButtonKelimeAyristir->setEnabled(!MemoKelime->document()->isEmpty());
}

// Setting the edit's text runs EditWordChange in turn. It finds the item and the edit equal and
// writes nothing, so the two handlers do not chase each other.
void TFScanText::ListBoxKelimeClick()
{
    if (QListWidgetItem *item = selectedItem(ListBoxKelime))
        EditWord->setText(item->text());
}

void TFScanText::EditWordChange()
{
    // The retyped candidate keeps its place; the list is not sorted again.
    if (QListWidgetItem *item = selectedItem(ListBoxKelime))
        if (item->text() != EditWord->text()) {
            item->setText(EditWord->text());
            // Marked by what it now reads; hidden only at the next change of the list, so the
            // word being typed does not vanish under the cursor.
            item->setData(HeldRole, isHeld(item->text()));
        }
}

// Moves the selected candidate to the chosen words. Without a selection, as after Enter in an
// empty list, nothing happens.
void TFScanText::ListBoxKelimeDblClick()
{
    QListWidgetItem *item = selectedItem(ListBoxKelime);
    if (!item)
        return;
    // The count travels with the word, so moving it back can restore it. This has to come before
    // takeSelected, which deletes the item read here.
    insertSorted(ListBoxKaydet, item->text())->setData(CountRole, item->data(CountRole));
    takeSelected(ListBoxKelime);
    UpdateWordCount();
    writeChosenCount();
}

// The way back: the word returns to its place in the candidates' current order, which may differ
// from the one it left. Its text and count are read before the item is deleted.
void TFScanText::ListBoxKaydetDblClick()
{
    QListWidgetItem *item = selectedItem(ListBoxKaydet);
    if (!item)
        return;
    insertCandidate(item->text(), item->data(CountRole).toInt());
    takeSelected(ListBoxKaydet);
    writeChosenCount();
}

void TFScanText::SeciliOlaniSil1Click()
{
    // Opening the menu selects nothing, so the action can arrive without a selected word.
    if (selectedItem(ListBoxKelime))
        takeSelected(ListBoxKelime);
}

// Empties the candidate list, hidden words included, and leaves the chosen words alone.
void TFScanText::umunuSil2Click()
{
    const QSignalBlocker block(ListBoxKelime);
    ListBoxKelime->clear();
    UpdateWordCount();
}

// Drops the chosen words without returning them to the candidates.
void TFScanText::umunuSil1Click()
{
    const QSignalBlocker block(ListBoxKaydet);
    ListBoxKaydet->clear();
    writeChosenCount();
}

void TFScanText::ButtonKaydetClick()
{
    storeChosen();
    // Words stored are held now: their other spellings among the candidates are marked.
    remarkCandidates();
}

// Stores the chosen words in one call and reports afterwards. It works on a copy of the list, and
// the words remain among the chosen ones.
void TFScanText::storeChosen()
{
    QStringList list = chosen(); // the boxes are modal: the list cannot change meanwhile
    // A candidate retyped to nothing is no word: it is not stored.
    list.removeIf([](const QString &word) { return word.trimmed().isEmpty(); });
    // When only blank words were chosen, the dictionary is not called and no box appears.
    if (list.isEmpty())
        return;
    // The dictionary stores the new words as one change and says which it holds already; the
    // boxes for those come once the words are in the file. They name no word, so their place
    // among the stores does not show. A failure stops the storing where it happened.
    store::Dictionary::Harvest harvest;
    try {
        store::Dictionary::WordFiller fill;
        // The filler is set only if a library is there and its box is both shown and ticked.
        // isVisibleTo asks about the box relative to this window, so the answer does not depend on
        // the window itself being on screen. Otherwise fill stays as default-constructed.
        if (m_offline && CheckFillDefinitions->isVisibleTo(this) && CheckFillDefinitions->isChecked())
            fill = [this](const QString &word) {
                // The three texts start out empty, so fillEmpty may fill each of them; the word
                // itself is passed on as chosen.
                store::WordTexts t{word, {}, {}, {}};
                offline::fillEmpty(*m_offline, word, t.defForTest, t.definition, t.example);
                return t;
            };
        harvest = m_dictionary.addWords(list, fill);
    } catch (const std::exception &e) {
        // An exception ends up in the same field as an error the dictionary reports, so one box
        // below serves both. harvest was not assigned in that case, so its held list is still
        // empty.
        harvest.error = QString::fromUtf8(e.what());
    }
    // One box for each word already held: three such words bring up three boxes, one after
    // another.
    for (qsizetype i = 0; i < harvest.held.size(); ++i)
        ui::dialogs().messageBox(this, Lexmira::tr("Word"), Lexmira::tr("This word already exists"), ui::Icon::None,
                                 ui::Button::Ok);
    if (!harvest.error.isEmpty())
        ui::dialogs().messageBox(this, Lexmira::tr("Record State"), Lexmira::tr("There is a problem:((("),
                                 ui::Icon::None, ui::Button::Ok);
}

// The pointer is kept, not owned. With null or a library without dictionaries the box is hidden,
// and storeChosen then fills nothing even if the saved option is on.
void TFScanText::setOfflineLibrary(offline::Library *library)
{
    m_offline = library;
    CheckFillDefinitions->setVisible(library && !library->dictionaries().empty());
}

// The menu entry does exactly what the button does, marking the candidates afterwards included.
void TFScanText::Kaydet1Click()
{
    ButtonKaydetClick();
}
