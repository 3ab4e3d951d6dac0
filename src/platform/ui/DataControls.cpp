// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataControls.h"
#include "Backdrop.h"
#include "Dialogs.h"
#include "Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <limits>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>

namespace ui {

namespace {

// The memo's text with '\n' between lines and every other character as typed.
QString typedText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // frame marks, which a plain text document does not have
        case 0xFDD1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}


db::DataSet *activeSet(const QPointer<db::DataSource> &source)
{
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return source->dataSet();
}

QString fieldText(db::DataSet *d, const QString &field)
{
    if (!d || field.isEmpty() || d->fieldIndex(field) < 0)
        return QString();
    if (d->displayRowCount() == 0)
        return QString();
    return d->asString(field);
}

template <typename Control> void connectSource(Control *c, db::DataSource *source, std::function<void()> refresh,
                                              std::function<QString()> field)
{
    QObject::connect(source, &db::DataSource::reset, c, refresh);
    QObject::connect(source, &db::DataSource::currentChanged, c, refresh);
    QObject::connect(source, &db::DataSource::stateChanged, c, refresh);
    QObject::connect(source, &db::DataSource::fieldChanged, c, [source, refresh, field](int f) {
        db::DataSet *d = source->dataSet();
        if (d && d->fieldIndex(field()) == f)
            refresh();
    });
}

// The row indicator, drawn in a strip at the left of the first column. A vertical header
// would do the same, but with 100,000 sections it costs half a millisecond at every move.
class IndicatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kStrip = 16;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0) {
            paintCell(painter, option, index);
            return;
        }
        const QRect strip(option.rect.left(), option.rect.top(), kStrip, option.rect.height());
        const QPalette &p = option.palette;
        painter->fillRect(strip, p.color(QPalette::Button));
        painter->setPen(p.color(QPalette::Mid));
        painter->drawLine(strip.topRight(), strip.bottomRight());
        const QString mark = index.model()->headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString();
        if (!mark.isEmpty()) {
            painter->setPen(p.color(QPalette::ButtonText));
            painter->drawText(strip, Qt::AlignCenter, mark);
        }
        QStyleOptionViewItem rest = option;
        rest.rect.setLeft(option.rect.left() + kStrip + 1);
        paintCell(painter, rest, index);
    }

    // A cell of one line of text, drawn as the style would draw it but laid out once: the
    // style's own path shapes the text three times (size, elision, drawing), and a grid
    // that jumps to another place at every keystroke draws every visible cell anew.
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)
            || opt.text.contains(QChar::LineSeparator) || opt.text.contains(QLatin1Char('\n'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setClipRect(opt.rect, Qt::IntersectClip);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (!opt.text.isEmpty()) {
            const bool selected = opt.state & QStyle::State_Selected;
            painter->setPen(opt.palette.color(group, selected && !(opt.state & QStyle::State_Editing) ? QPalette::HighlightedText
                                                                                                     : QPalette::Text));
            if (opt.state & QStyle::State_Editing)
                painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
            QTextOption textOption(Qt::AlignLeft | Qt::AlignAbsolute);
            textOption.setWrapMode(QTextOption::NoWrap);
            textOption.setTextDirection(opt.direction);
            QTextLayout layout(opt.text, opt.font, painter->device());
            auto lay = [&] {
                layout.setTextOption(textOption);
                layout.setCacheEnabled(true); // or drawing shapes the text again
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(std::numeric_limits<int>::max() / 256);
                layout.endLayout();
                return line;
            };
            QTextLine line = lay();
            if (line.naturalTextWidth() > textRect.width()) {
                layout.setText(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width()));
                line = lay();
            }
            const QSize size(qCeil(line.naturalTextWidth()), int(line.height()));
            line.draw(painter, QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect).topLeft());
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = opt.palette.color(group == QPalette::Disabled ? QPalette::Disabled : QPalette::Normal,
                                                      (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem rest = option;
        if (index.column() == 0)
            rest.rect.setLeft(option.rect.left() + kStrip + 1);
        QStyledItemDelegate::updateEditorGeometry(editor, rest, index);
    }
};

} // namespace

// ---- DBEdit

void FieldLink::setDataSource(db::DataSource *source)
{
    if (m_source)
        QObject::disconnect(m_source, nullptr, m_control, nullptr);
    m_source = source;
    if (source)
        connectSource(m_control, source, [this] { refresh(); }, [this] { return m_field; });
    refresh();
}

void FieldLink::setField(const QString &field)
{
    m_field = field;
    refresh();
}

void FieldLink::write(const QString &text)
{
    if (!activeSet(m_source) || m_cut)
        return;
    m_writing = true; // the control already shows what is being written
    const bool ok = guarded([&] { m_source->writeField(m_field, text); });
    m_writing = false;
    if (!ok)
        refresh();
}

void FieldLink::refresh()
{
    if (m_writing)
        return;
    const QString text = fieldText(activeSet(m_source), m_field);
    const bool cut = text.size() > kShownLimit;
    // Locked before the cut text goes in, so that showing it can never count as an edit.
    setCut(cut, text.size());
    m_show(cut ? text.left(kShownLimit) : text);
}

namespace {

// A field's view fills its own background and says so, so that showing another record
// redraws the view alone: otherwise Qt draws the frame, the group box and the window
// beneath it first, and their rounded borders and gradients are drawn row by row, which Qt
// hands to worker threads and waits for. The brush is the one the style sheet gave the view.
void makeViewportOpaque(QAbstractScrollArea *area)
{
    area->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void fillViewport(QAbstractScrollArea *area, const QPaintEvent *event)
{
    QWidget *viewport = area->viewport();
    QPainter painter(viewport);
    painter.fillRect(event->rect(), viewport->palette().brush(viewport->backgroundRole()));
}

// A small label in the top right corner of a control, kept there when the control resizes.
class CornerNotice : public QLabel {
public:
    explicit CornerNotice(QWidget *control) : QLabel(control)
    {
        setObjectName(QStringLiteral("CutNotice"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        setMargin(1);
        setFont(QApplication::font()); // the field's own face and size are for its text
        control->installEventFilter(this);
    }
    void place()
    {
        ensurePolished(); // the size must come from the font it will be drawn in
        adjustSize();
        auto *area = qobject_cast<QAbstractScrollArea *>(parentWidget());
        // Clear of the scroll bar, which may only appear once the text is laid out.
        const int bar = area ? area->verticalScrollBar()->sizeHint().width() + area->frameWidth() : 0;
        move(std::max(0, parentWidget()->width() - width() - bar - 2), 2);
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return QLabel::eventFilter(watched, event);
    }
};

} // namespace

void FieldLink::setCut(bool cut, qsizetype fullLength)
{
    if (cut) {
        if (!m_notice)
            m_notice = new CornerNotice(m_control);
        m_notice->setText(QCoreApplication::translate("ui", "First %L1 of %L2 characters shown, read-only")
                              .arg(kShownLimit)
                              .arg(fullLength));
        static_cast<CornerNotice *>(m_notice.data())->place();
        m_notice->show();
    } else if (m_notice) {
        m_notice->hide();
    }
    if (cut != m_cut) {
        m_cut = cut;
        m_lockChanged();
    }
}

// ---- DBEdit

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent), m_link(
                             this,
                             [this](const QString &text) {
                                 if (text != QLineEdit::text()) {
                                     setText(text);
                                     setCursorPosition(0);
                                 }
                             },
                             [this] { setReadOnly(m_wantReadOnly); })
{
    // Without this a long stored text would be cut to 32,767 characters on screen, and an
    // edit would store the cut text.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { m_link.write(text); });
    keepBackdrop(this); // it changes with every move through the list
}

void DBEdit::setReadOnly(bool readOnly)
{
    m_wantReadOnly = readOnly;
    QLineEdit::setReadOnly(readOnly || m_link.isCut());
}

// ---- DBMemo

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent), m_link(
                                  this,
                                  [this](const QString &stored) {
                                      QString text = stored;
                                      text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                          .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                                      if (text == typedText(this))
                                          return;
                                      m_loading = true;
                                      setPlainText(text);
                                      m_loading = false;
                                  },
                                  [this] { setReadOnly(m_wantReadOnly); })
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading || isReadOnly())
            return;
        m_link.write(storedText(this));
    });
    makeViewportOpaque(this);
}

void DBMemo::paintEvent(QPaintEvent *event)
{
    fillViewport(this, event);
    QPlainTextEdit::paintEvent(event);
}


QString storedText(const QPlainTextEdit *memo)
{
    return typedText(memo).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void DBMemo::setReadOnly(bool readOnly)
{
    m_wantReadOnly = readOnly;
    QPlainTextEdit::setReadOnly(readOnly || m_link.isCut());
}

// ---- DataSetModel

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSource(db::DataSource *source)
{
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    endResetModel();
    if (!source)
        return;
    connect(source, &db::DataSource::reset, this, [this] { beginResetModel(); endResetModel(); });
    connect(source, &db::DataSource::rowsInserted, this, [this](int first, int last) {
        beginInsertRows(QModelIndex(), first, last);
        endInsertRows();
    });
    connect(source, &db::DataSource::rowsRemoved, this, [this](int first, int last) {
        beginRemoveRows(QModelIndex(), first, last);
        endRemoveRows();
    });
    connect(source, &db::DataSource::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), index(last, std::max(0, columnCount() - 1)));
    });
    auto indicator = [this] {
        db::DataSet *d = activeSet(m_source);
        const int old = m_indicatorRow;
        m_indicatorRow = d ? d->currentRow() : -1;
        // Not dataChanged: a view answers that by resetting an open cell editor to the
        // stored value, which would throw away what the user is typing.
        emit indicatorMoved(old, m_indicatorRow);
    };
    connect(source, &db::DataSource::currentChanged, this, indicator);
    connect(source, &db::DataSource::stateChanged, this, indicator);
    connect(source, &db::DataSource::fieldChanged, this, [this](int) {
        db::DataSet *d = activeSet(m_source);
        if (d && d->currentRow() >= 0 && d->currentRow() < rowCount())
            emit dataChanged(index(d->currentRow(), 0), index(d->currentRow(), std::max(0, columnCount() - 1)));
    });
}

QStringList DataSetModel::shownFields() const
{
    db::DataSet *d = activeSet(m_source);
    if (!d)
        return m_columns;
    return m_columns.isEmpty() ? d->fieldNames() : m_columns;
}

int DataSetModel::fieldOfColumn(int column) const
{
    db::DataSet *d = activeSet(m_source);
    const QStringList fields = shownFields();
    if (!d || column < 0 || column >= fields.size())
        return -1;
    return d->fieldIndex(fields[column]);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    db::DataSet *d = activeSet(m_source);
    return parent.isValid() || !d ? 0 : d->displayRowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(shownFields().size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    db::DataSet *d = activeSet(m_source);
    if (!d)
        return QVariant();
    const QVariant v = d->valueAt(index.row(), fieldOfColumn(index.column()));
    if (v.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    // A cell shows a line's worth; eliding a value of millions of characters would stall
    // every repaint. An editor still gets the whole value.
    constexpr int kCellLimit = 1000;
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString && v.toString().size() > kCellLimit)
        return QString(v.toString().left(kCellLimit) + QChar(0x2026));
    return v;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    db::DataSet *d = activeSet(m_source);
    if (role != Qt::EditRole || !d || m_readOnly)
        return false;
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return false;
    if (d->valueAt(index.row(), field).toString() == value.toString() && d->state() == db::DataSetState::Browse)
        return false; // an unchanged cell starts no edit
    return guarded([&] {
        if (index.row() != d->currentRow() && index.row() < d->recordCount())
            d->setRecNo(index.row() + 1);
        d->edit();
        d->setValue(field, value);
    });
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        const QStringList fields = shownFields();
        return section < fields.size() ? QVariant(fields[section]) : QVariant();
    }
    // The row indicator: ▶ on the current record, I while editing it, * on a new one.
    db::DataSet *d = activeSet(m_source);
    if (!d || section != d->currentRow())
        return QString();
    switch (d->state()) {
    case db::DataSetState::Edit: return QStringLiteral("I");
    case db::DataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

// ---- DBGrid

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new DataSetModel(this))
{
    setModel(m_model);
    connect(m_model, &DataSetModel::indicatorMoved, this, &DBGrid::repaintIndicator);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab leave the grid, as they leave every other control; the arrows move
    // between its rows and cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new IndicatorDelegate(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    makeViewportOpaque(this);
    keepBackdrop(verticalScrollBar()); // its handle moves with every search
    setGridStyle(Qt::NoPen); // the lines are drawn by paintGridLines
}

void DBGrid::paintEvent(QPaintEvent *event)
{
    fillViewport(this, event);
    QTableView::paintEvent(event);
    paintGridLines(event);
}

// The table view's own lines, at the same places, filled as rectangles: it strokes them
// pixel by pixel, which cost an eighth of the list's drawing at every jump.
void DBGrid::paintGridLines(const QPaintEvent *event)
{
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    if (!showGrid() || gridStyle() != Qt::NoPen || rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftAndTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    const int contentRight = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int contentBottom = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : event->region()) {
        dirty.setBottom(qMin(dirty.bottom(), contentBottom));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), viewport()->width() - contentRight));
        else
            dirty.setRight(qMin(dirty.right(), contentRight));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        if (top == -1 || top > bottom)
            continue;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
        }
        if (leftAndTop && columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), color);
        }
        if (leftAndTop && rows->isHidden()) {
            const int column = columns->logicalIndex(left);
            if (!columns->isSectionHidden(column)) {
                const int x = columnViewportPosition(column) + (rightToLeft ? columnWidth(left) - 1 : 0);
                if (x == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
            }
        }
    }
}

void DBGrid::setDataSource(db::DataSource *source)
{
    // While the model takes in a structural change, the view moves its current row on its
    // own; that move must not be carried back into the dataset. The holds are connected
    // before the model's handlers and the releases after them, and Qt calls them in order.
    auto hold = [this] { ++m_holds; };
    auto release = [this] {
        --m_holds;
        followDataSet();
    };
    if (source) {
        connect(source, &db::DataSource::reset, this, hold);
        connect(source, &db::DataSource::rowsInserted, this, hold);
        connect(source, &db::DataSource::rowsRemoved, this, hold);
    }
    m_model->setDataSource(source);
    if (!source)
        return;
    connect(source, &db::DataSource::reset, this, release);
    connect(source, &db::DataSource::rowsInserted, this, release);
    connect(source, &db::DataSource::rowsRemoved, this, release);
    connect(source, &db::DataSource::currentChanged, this, [this] { followDataSet(); });
    // Buttons that take no focus leave the cell editor open: its text is fetched before
    // every store and move of the dataset, not only when the editor loses focus.
    connect(source, &db::DataSource::updateRecord, this, [this] { commitOpenEditor(); });
    followDataSet();
}

void DBGrid::repaintIndicator(int oldRow, int newRow)
{
    for (int row : {oldRow, newRow})
        if (row >= 0 && row < m_model->rowCount())
            viewport()->update(visualRect(m_model->index(row, 0)));
}

void DBGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

void DBGrid::setReadOnly(bool readOnly)
{
    if (readOnly && state() == QAbstractItemView::EditingState) {
        // Whatever is still typed in a cell goes to the record before the grid refuses it.
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    m_model->setReadOnly(readOnly);
    viewport()->update();
}

void DBGrid::setShowTitles(bool show)
{
    horizontalHeader()->setVisible(show);
}

void DBGrid::followDataSet()
{
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (!d || !d->isActive() || d->currentRow() < 0 || m_syncing || m_holds > 0)
        return;
    m_syncing = true;
    const QModelIndex target = m_model->index(d->currentRow(), std::max(0, currentIndex().column()));
    if (target.isValid() && target != currentIndex()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    m_syncing = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || m_holds > 0 || !current.isValid())
        return;
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (!d || !d->isActive() || current.row() == d->currentRow())
        return;
    m_syncing = true;
    // Moving stores a pending edit; if the store is refused the grid goes back to it.
    const bool ok = guarded([&] {
        if (current.row() < d->recordCount())
            d->setRecNo(current.row() + 1);
    });
    m_syncing = false;
    if (!ok || current.row() != d->currentRow())
        followDataSet();
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    const bool writable = d && d->isActive() && !isReadOnly() && state() != QAbstractItemView::EditingState;
    if (writable && event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        if (messageDlg(QStringLiteral("Delete record?"), Icon::Question, Button::Ok | Button::Cancel) == Button::Ok)
            guarded([&] { d->remove(); });
        return;
    }
    if (writable && event->key() == Qt::Key_Insert) {
        guarded([&] { d->append(); });
        return;
    }
    if (writable && event->key() == Qt::Key_Down && currentIndex().row() == d->displayRowCount() - 1
        && d->state() != db::DataSetState::Insert) {
        guarded([&] { d->append(); });
        return;
    }
    if (d && d->isActive() && event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState
        && (d->state() == db::DataSetState::Edit || d->state() == db::DataSetState::Insert)) {
        d->cancel();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // An untouched new row is abandoned when the grid is left.
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (d && d->isActive() && d->state() == db::DataSetState::Insert && !d->modified()
        && state() != QAbstractItemView::EditingState)
        d->cancel();
}

} // namespace ui
