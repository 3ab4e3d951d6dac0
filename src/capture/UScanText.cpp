#include "UScanText.h"

#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "WordExtraction.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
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

// The candidate list as extraction sees it: adds are gathered and merged into the sorted
// list in one pass at the end, instead of one insertion (and one shift of the list) each.
class CandidateList : public WordList {
public:
    explicit CandidateList(QListWidget *list) : m_list(list) {}
    int count() const override { return m_list->count() + int(m_added.size()); }
    QString item(int index) const override
    {
        return index < m_list->count() ? m_list->item(index)->text() : m_added[size_t(index - m_list->count())];
    }
    void add(const QString &word) override { m_added.push_back(word); }

    void merge()
    {
        if (m_added.empty())
            return;
        std::stable_sort(m_added.begin(), m_added.end(), lessThan);
        QStringList existing;
        existing.reserve(m_list->count());
        for (int i = 0; i < m_list->count(); ++i)
            existing << m_list->item(i)->text();
        QListWidgetItem *selected = m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentItem() : nullptr;
        const int selectedRow = selected ? m_list->row(selected) : -1;

        QStringList merged;
        merged.reserve(existing.size() + qsizetype(m_added.size()));
        int newSelectedRow = -1;
        size_t a = 0;
        for (int e = 0; e < existing.size(); ++e) {
            while (a < m_added.size() && lessThan(m_added[a], existing[e]))
                merged << m_added[a++];
            if (e == selectedRow)
                newSelectedRow = int(merged.size());
            merged << existing[e];
        }
        while (a < m_added.size())
            merged << m_added[a++];

        const QSignalBlocker block(m_list);
        m_list->setUpdatesEnabled(false);
        m_list->clear();
        m_list->addItems(merged);
        if (newSelectedRow >= 0)
            m_list->setCurrentRow(newSelectedRow);
        m_list->setUpdatesEnabled(true);
    }

private:
    QListWidget *m_list;
    std::vector<QString> m_added;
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
    SpeedButton1->setAutoRaise(true);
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
    }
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
}

void TFScanText::setSpeechAvailable(bool available)
{
    SpeakWord->setVisible(available);
    SpeakWord->setEnabled(available);
}

bool TFScanText::eventFilter(QObject *watched, QEvent *event)
{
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

void TFScanText::insertSorted(QListWidget *list, const QString &word)
{
    const QSignalBlocker block(list);
    list->insertItem(sortedPosition(list, word), word);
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
    m_panels[0]->setText(wordCountText(ListBoxKelime->count()));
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
    list.merge();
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
        if (item->text() != EditWord->text())
            item->setText(EditWord->text());
}

void TFScanText::ListBoxKelimeDblClick()
{
    QListWidgetItem *item = selectedItem(ListBoxKelime);
    if (!item)
        return;
    insertSorted(ListBoxKaydet, item->text());
    takeSelected(ListBoxKelime);
    UpdateWordCount();
    writeChosenCount();
}

void TFScanText::ListBoxKaydetDblClick()
{
    QListWidgetItem *item = selectedItem(ListBoxKaydet);
    if (!item)
        return;
    insertSorted(ListBoxKelime, item->text());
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
    db::DataSet &words = m_words;
    const QStringList list = chosen(); // the boxes are modal: the list cannot change meanwhile
    // The main window catches up once at the end instead of redrawing for every word.
    const db::ControlsDisabled still(words);
    for (const QString &w : list) {
        try {
            if (words.locate(QStringLiteral("Word"), w, {})) {
                ui::dialogs().messageBox(this, QStringLiteral("Word"), QStringLiteral("This word already exists"),
                                         ui::Icon::None, ui::Button::Ok);
                continue;
            }
            words.append();
            words.setValue(QStringLiteral("Word"), w);
            words.post();
        } catch (const std::exception &) {
            words.cancel();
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
