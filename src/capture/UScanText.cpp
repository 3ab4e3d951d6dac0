// SPDX-License-Identifier: GPL-3.0-or-later
#include "UScanText.h"
#include "ui/Styles.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "WordExtraction.h"
#include "db/Connection.h"
#include "db/Statement.h"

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

namespace {

// Alphabetical with letter case ignored; equal texts then by case, so the order is total.
bool lessThan(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The first eight characters of a word folded to small letters, one byte each, when they
// are all ASCII: two such keys that differ order two words as lessThan does, without
// folding them again at every comparison of a sort.
bool asciiPrefixKey(const QString &word, quint64 &key)
{
    key = 0;
    const qsizetype n = std::min<qsizetype>(word.size(), 8);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = word[i].unicode();
        if (c == 0 || c > 127)
            return false;
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        key |= quint64(c) << (56 - 8 * i);
    }
    return true;
}

struct Candidate {
    QString word;
    int count = 0;
    bool held = false;
    bool selected = false;
    bool keyed = false; // key holds asciiPrefixKey
    quint64 key = 0;
};

bool alphabetical(const Candidate &a, const Candidate &b)
{
    if (a.keyed && b.keyed && a.key != b.key)
        return a.key < b.key;
    return lessThan(a.word, b.word);
}

bool frequentFirst(const Candidate &a, const Candidate &b)
{
    return a.count != b.count ? a.count > b.count : alphabetical(a, b);
}

using Order = bool (*)(const Candidate &, const Candidate &);

std::vector<Candidate> readCandidates(const QListWidget *list)
{
    std::vector<Candidate> out;
    out.reserve(size_t(list->count()));
    const QListWidgetItem *current = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem() : nullptr;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        out.push_back(Candidate{item->text(), item->data(TFScanText::CountRole).toInt(),
                                item->data(TFScanText::HeldRole).toBool(), item == current});
    }
    return out;
}

// Refills the list in one go; the selected candidate stays selected unless hidden.
void fillCandidates(QListWidget *list, const std::vector<Candidate> &all, bool hideHeld)
{
    QStringList words;
    words.reserve(qsizetype(all.size()));
    for (const Candidate &c : all)
        words << c.word;
    const QSignalBlocker block(list);
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(words);
    int selectedRow = -1;
    {
        // The new items' counts and marks go in without a signal each; the view hears of them
        // once, below.
        const QSignalBlocker quiet(list->model());
        for (int i = 0; i < int(all.size()); ++i) {
            const Candidate &c = all[size_t(i)];
            QListWidgetItem *item = list->item(i);
            // Only what differs from the default (a role not set reads as 0 and false): each
            // role set grows the item's list of values, and with both on every item the fill
            // and the extraction after it took twice as long.
            if (c.count != 0)
                item->setData(TFScanText::CountRole, c.count);
            if (c.held)
                item->setData(TFScanText::HeldRole, true);
            if (hideHeld && c.held)
                item->setHidden(true);
            else if (c.selected)
                selectedRow = i;
        }
    }
    if (!all.empty())
        emit list->model()->dataChanged(list->model()->index(0, 0), list->model()->index(int(all.size()) - 1, 0),
                                        {TFScanText::CountRole, TFScanText::HeldRole});
    if (selectedRow >= 0)
        list->setCurrentRow(selectedRow);
    list->setUpdatesEnabled(true);
}

// The candidate list as extraction sees it: adds are gathered and merged into the list in
// one pass at the end, instead of one insertion (and one shift of the list) each.
class CandidateList : public WordList {
public:
    explicit CandidateList(QListWidget *list) : m_list(list) {}
    int count() const override { return m_list->count() + int(m_added.size()); }
    QString item(int index) const override
    {
        return index < m_list->count() ? m_list->item(index)->text() : m_added[size_t(index - m_list->count())].word;
    }
    void add(const QString &word) override { m_added.push_back(Candidate{word}); }
    void counted(int index, int occurrences) override { m_counts.emplace_back(index, occurrences); }

    template <typename HoldsEach> void merge(Order order, bool hideHeld, HoldsEach holdsEach)
    {
        std::vector<Candidate> existing = readCandidates(m_list);
        const int n = int(existing.size());
        // A word's count is how often the text just read holds it.
        for (const auto &[index, occurrences] : m_counts)
            (index < n ? existing[size_t(index)] : m_added[size_t(index - n)]).count = occurrences;
        if (m_added.empty() && m_counts.empty())
            return;
        QStringList words;
        words.reserve(qsizetype(m_added.size()));
        for (const Candidate &c : m_added)
            words << c.word;
        const std::vector<bool> held = holdsEach(words);
        for (size_t i = 0; i < m_added.size(); ++i) {
            m_added[i].held = held[i];
            m_added[i].keyed = asciiPrefixKey(m_added[i].word, m_added[i].key);
        }
        for (Candidate &e : existing)
            e.keyed = asciiPrefixKey(e.word, e.key);

        std::vector<Candidate> merged;
        merged.reserve(existing.size() + m_added.size());
        if (order == alphabetical) {
            // The list is in this order already (retyped words aside): merge, do not sort.
            std::stable_sort(m_added.begin(), m_added.end(), order);
            size_t a = 0;
            for (Candidate &e : existing) {
                while (a < m_added.size() && order(m_added[a], e))
                    merged.push_back(std::move(m_added[a++]));
                merged.push_back(std::move(e));
            }
            while (a < m_added.size())
                merged.push_back(std::move(m_added[a++]));
        } else {
            // New counts move the words already listed too.
            for (Candidate &e : existing)
                merged.push_back(std::move(e));
            for (Candidate &c : m_added)
                merged.push_back(std::move(c));
            std::stable_sort(merged.begin(), merged.end(), order);
        }
        fillCandidates(m_list, merged, hideHeld);
    }

private:
    QListWidget *m_list;
    std::vector<Candidate> m_added;
    std::vector<std::pair<int, int>> m_counts;
};

// Draws a candidate as its word, with how often the text holds it at the right; a word the
// dictionary holds already is dimmed and marked.
class CandidateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int count = index.data(TFScanText::CountRole).toInt();
        const bool held = index.data(TFScanText::HeldRole).toBool();
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString note = (held ? QStringLiteral("\u2713 ") : QString()) + (count > 0 ? QString::number(count) : QString());
        QFont small = o.font;
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
        const int noteWidth = note.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(note) + 6;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const bool selected = o.state & QStyle::State_Selected;
        if (held && !selected)
            o.palette.setColor(QPalette::Text, o.palette.color(QPalette::Disabled, QPalette::Text));
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, widget);
        QStyleOptionViewItem text = o;
        text.rect.adjust(0, 0, -noteWidth, 0);
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);
        if (note.isEmpty())
            return;
        painter->save();
        painter->setFont(small);
        painter->setPen(o.palette.color(selected ? QPalette::Normal : QPalette::Disabled,
                                        selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(o.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, note);
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            QToolTip::showText(event->globalPos(), describe(index), view);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

    static QString describe(const QModelIndex &index)
    {
        const int count = index.data(TFScanText::CountRole).toInt();
        QString text = count == 1 ? QStringLiteral("Once in the text") : QStringLiteral("%1 times in the text").arg(count);
        if (index.data(TFScanText::HeldRole).toBool())
            text += QStringLiteral("; already in the dictionary");
        return text;
    }
};

} // namespace

TFScanText::TFScanText(db::DataSet &words, QWidget *parent) : ui::Form(parent), m_words(words)
{
    setObjectName(QStringLiteral("FScanText"));
    setWindowTitle(QStringLiteral("Dosyadan Kelime Ekle"));
    setFrame(Frame::Sizeable);
    setPosition(Position::ScreenCenter);

    ButtonClipKopyala = new QPushButton(QStringLiteral("&Clipboard'u Al"));
    ButtonClipKopyala->setObjectName(QStringLiteral("ButtonClipKopyala"));
    ButtonKelimeAyristir = new QPushButton(QStringLiteral(" Kelime Ayrıştır"));
    ButtonKelimeAyristir->setObjectName(QStringLiteral("ButtonKelimeAyristir"));
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&Sil"));
    ui::markPushButton(SpeedButton1);
    SpeedButton1->setMinimumWidth(48);
    MemoKelime = new QPlainTextEdit;
    MemoKelime->setObjectName(QStringLiteral("MemoKelime"));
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
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this); // Enter and the menu key, for the keyboard
    }
    ListBoxKelime->setItemDelegate(new CandidateDelegate(ListBoxKelime));
    CheckHideHeld = new QCheckBox(QStringLiteral("Hide words already in the dictionary"));
    CheckHideHeld->setObjectName(QStringLiteral("CheckHideHeld"));
    CheckFrequentFirst = new QCheckBox(QStringLiteral("Most frequent first"));
    CheckFrequentFirst->setObjectName(QStringLiteral("CheckFrequentFirst"));
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ListBoxKelime);
    Splitter1->addWidget(ListBoxKaydet);
    Splitter1->setChildrenCollapsible(false);
    ButtonKaydet = new QPushButton(QStringLiteral("&Kelimelere Kaydet"));
    ButtonKaydet->setObjectName(QStringLiteral("ButtonKaydet"));
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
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
    SeciliOlaniSil1 = PopupMenuLKelime->addAction(QStringLiteral("Seçili Olani Sil"));
    SeciliOlaniSil1->setObjectName(QStringLiteral("SeciliOlaniSil1"));
    umunuSil2 = PopupMenuLKelime->addAction(QStringLiteral("Tümünü Sil"));
    umunuSil2->setObjectName(QStringLiteral("umunuSil2"));
    SpeakWord = PopupMenuLKelime->addAction(QStringLiteral("Speak"));
    SpeakWord->setObjectName(QStringLiteral("SpeakWord"));
    SpeakWord->setShortcut(QKeySequence(Qt::Key_F5));
    SpeakWord->setShortcutContext(Qt::WindowShortcut);
    SpeakWord->setVisible(false);
    SpeakWord->setEnabled(false);
    addAction(SpeakWord); // F5 works without the menu open
    connect(SpeakWord, &QAction::triggered, this, [this] {
        if (QListWidgetItem *item = selectedItem(ListBoxKelime))
            emit speakRequested(item->text());
    });
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    umunuSil1 = PopupMenu->addAction(QStringLiteral("Tümünü Sil"));
    umunuSil1->setObjectName(QStringLiteral("umunuSil1"));
    Kaydet1 = PopupMenu->addAction(QStringLiteral("Kaydet"));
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
    connect(CheckHideHeld, &QCheckBox::toggled, this, [this](bool on) {
        applyHidden();
        guarded([&] { optionToggled(settings::kHideHeld, on); });
    });
    connect(CheckFrequentFirst, &QCheckBox::toggled, this, [this](bool on) {
        sortCandidates();
        guarded([&] { optionToggled(settings::kFrequentFirst, on); });
    });

    m_source.setDataSet(&m_words);
    for (auto signal : {&db::DataSource::rowsInserted, &db::DataSource::rowsRemoved, &db::DataSource::rowsChanged})
        connect(&m_source, signal, this, [this] { scheduleRemark(); });
    connect(&m_source, &db::DataSource::reset, this, [this] { scheduleRemark(); });
}

void TFScanText::FormShowHandler()
{
    const IniFile ini(settings::filePath());
    const bool hide = ini.readInteger(settings::kScanText, settings::kHideHeld, 0) != 0;
    const bool frequent = ini.readInteger(settings::kScanText, settings::kFrequentFirst, 0) != 0;
    {
        const QSignalBlocker b1(CheckHideHeld), b2(CheckFrequentFirst);
        CheckHideHeld->setChecked(hide);
        CheckFrequentFirst->setChecked(frequent);
    }
    // Words may have been stored or another dictionary opened while the window was hidden.
    remarkCandidates();
    sortCandidates();
}

void TFScanText::optionToggled(const QString &key, bool on)
{
    IniFile(settings::filePath()).writeInteger(settings::kScanText, key, on ? 1 : 0);
}

bool TFScanText::isHeld(const QString &word)
{
    return m_words.holds(QStringLiteral("Word"), word);
}

void TFScanText::scheduleRemark()
{
    // Many changes in a row (a harvest, a re-read) cost one pass over the list; a hidden
    // window catches up when shown.
    if (m_remarkPending || !isVisible())
        return;
    m_remarkPending = true;
    QTimer::singleShot(0, this, [this] {
        m_remarkPending = false;
        remarkCandidates();
    });
}

void TFScanText::remarkCandidates()
{
    QStringList words;
    words.reserve(ListBoxKelime->count());
    for (int i = 0; i < ListBoxKelime->count(); ++i)
        words << ListBoxKelime->item(i)->text();
    const std::vector<bool> held = m_words.holdsEach(QStringLiteral("Word"), words);
    for (int i = 0; i < ListBoxKelime->count(); ++i) {
        QListWidgetItem *item = ListBoxKelime->item(i);
        if (item->data(HeldRole).toBool() != held[size_t(i)])
            item->setData(HeldRole, bool(held[size_t(i)]));
    }
    applyHidden();
}

void TFScanText::applyHidden()
{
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

void TFScanText::sortCandidates()
{
    std::vector<Candidate> all = readCandidates(ListBoxKelime);
    const Order order = CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical;
    if (std::is_sorted(all.begin(), all.end(), order))
        return;
    std::stable_sort(all.begin(), all.end(), order);
    fillCandidates(ListBoxKelime, all, CheckHideHeld->isChecked());
}

void TFScanText::insertCandidate(const QString &word, int count)
{
    const Candidate c{word, count, isHeld(word)};
    const Order order = CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical;
    // After the equal ones, as the list was built.
    int lo = 0, hi = ListBoxKelime->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QListWidgetItem *item = ListBoxKelime->item(mid);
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
    item->setHidden(CheckHideHeld->isChecked() && c.held);
}

void TFScanText::setSpeechAvailable(bool available)
{
    SpeakWord->setVisible(available);
    SpeakWord->setEnabled(available);
}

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
            const QPoint at = item ? list->visualItemRect(item).bottomLeft() : QPoint(0, 0);
            (list == ListBoxKelime ? PopupMenuLKelime : PopupMenu)->popup(list->viewport()->mapToGlobal(at));
            return true;
        }
    }
    // A right press opens the list's menu and leaves the selection as it was.
    const bool candidates = watched == ListBoxKelime->viewport();
    if ((candidates || watched == ListBoxKaydet->viewport())
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        (candidates ? PopupMenuLKelime : PopupMenu)->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    if ((candidates || watched == ListBoxKaydet->viewport()) && event->type() == QEvent::ContextMenu)
        return true;
    return ui::Form::eventFilter(watched, event);
}

QString TFScanText::statusPanelText(int panel) const { return m_panels[panel]->text(); }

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

QListWidgetItem *TFScanText::insertSorted(QListWidget *list, const QString &word)
{
    const QSignalBlocker block(list);
    auto *item = new QListWidgetItem(word);
    list->insertItem(sortedPosition(list, word), item);
    return item;
}

QListWidgetItem *TFScanText::selectedItem(QListWidget *list) const
{
    QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void TFScanText::takeSelected(QListWidget *list)
{
    // Afterwards no item is selected, and nothing else moves into the selection.
    const QSignalBlocker block(list);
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

void TFScanText::writeChosenCount()
{
    m_panels[1]->setText(QStringLiteral("Seçilen kelime sayısı : ") + QString::number(ListBoxKaydet->count()));
}

void TFScanText::ButtonClipKopyalaClick()
{
    if (!ui::dialogs().clipboardHasText())
        return;
    MemoKelime->insertPlainText(ui::dialogs().clipboardText());
}

void TFScanText::ButtonKelimeAyristirClick()
{
    CandidateList list(ListBoxKelime);
    ExtractWords(MemoKelime->toPlainText(), list);
    list.merge(CheckFrequentFirst->isChecked() ? frequentFirst : alphabetical, CheckHideHeld->isChecked(),
               [this](const QStringList &words) { return m_words.holdsEach(QStringLiteral("Word"), words); });
    UpdateWordCount();
}

void TFScanText::SpeedButton1Click()
{
    MemoKelime->clear();
}

void TFScanText::MemoKelimeChange()
{
    ButtonKelimeAyristir->setEnabled(!MemoKelime->document()->isEmpty());
}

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

void TFScanText::ListBoxKelimeDblClick()
{
    QListWidgetItem *item = selectedItem(ListBoxKelime);
    if (!item)
        return;
    insertSorted(ListBoxKaydet, item->text())->setData(CountRole, item->data(CountRole));
    takeSelected(ListBoxKelime);
    UpdateWordCount();
    writeChosenCount();
}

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
    if (selectedItem(ListBoxKelime))
        takeSelected(ListBoxKelime);
}

void TFScanText::umunuSil2Click()
{
    const QSignalBlocker block(ListBoxKelime);
    ListBoxKelime->clear();
}

void TFScanText::umunuSil1Click()
{
    const QSignalBlocker block(ListBoxKaydet);
    ListBoxKaydet->clear();
}

void TFScanText::ButtonKaydetClick()
{
    storeChosen();
    // Words stored are held now: their other spellings among the candidates are marked.
    remarkCandidates();
}

void TFScanText::storeChosen()
{
    QStringList list = chosen(); // the boxes are modal: the list cannot change meanwhile
    // A candidate retyped to nothing is no word: it is not stored.
    list.removeIf([](const QString &word) { return word.trimmed().isEmpty(); });
    // The main window catches up once at the end instead of redrawing for every word.
    const db::ControlsDisabled still(m_words);
    if (!storeTogether(list))
        storeOneByOne(list);
}

// The new words go to the file in one transaction, and the boxes for the words held already
// come once it is committed: a commit of its own cost each word ten times its insert, and
// no box now waits with a word not yet in the file. The boxes name no word, so their place
// among the stores does not show. Should anything fail, the transaction is undone and the
// words are stored one by one, each box in its place, as far as the failure.
bool TFScanText::storeTogether(const QStringList &list)
{
    db::DataSet &words = m_words;
    db::Connection *connection = words.connection();
    // A record pending elsewhere (the Add window's) is left to the one-by-one store, which
    // tells of it as ever.
    if (!connection || !connection->isOpen() || connection->inTransaction() || words.state() != db::DataSetState::Browse)
        return false;
    int held = 0;
    try {
        db::Transaction transaction(connection->handle());
        for (const QString &w : list)
            if (!storeWord(w))
                ++held;
        transaction.commit();
    } catch (const std::exception &) {
        // The rows posted meanwhile are in the list but no longer in the file; an unfinished
        // record is this store's own.
        words.cancel();
        words.close();
        words.open();
        return false;
    }
    for (int i = 0; i < held; ++i)
        ui::dialogs().messageBox(this, QStringLiteral("Word"), QStringLiteral("This word already exists"), ui::Icon::None,
                                 ui::Button::Ok);
    return true;
}

// Stores a chosen word; false, storing nothing, when the dictionary holds it already.
bool TFScanText::storeWord(const QString &word)
{
    if (m_words.locate(QStringLiteral("Word"), word, {}))
        return false;
    m_words.append();
    m_words.setValue(QStringLiteral("Word"), word);
    m_words.post();
    return true;
}

void TFScanText::storeOneByOne(const QStringList &list)
{
    for (const QString &w : list) {
        try {
            if (!storeWord(w))
                ui::dialogs().messageBox(this, QStringLiteral("Word"), QStringLiteral("This word already exists"),
                                         ui::Icon::None, ui::Button::Ok);
        } catch (const std::exception &) {
            m_words.cancel();
            ui::dialogs().messageBox(this, QStringLiteral("Record State"), QStringLiteral("There is a problem:((("),
                                     ui::Icon::None, ui::Button::Ok);
            return;
        }
    }
}

void TFScanText::Kaydet1Click()
{
    ButtonKaydetClick();
}
