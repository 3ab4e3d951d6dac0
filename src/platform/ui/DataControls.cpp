// SPDX-License-Identifier: GPL-3.0-or-later
// The field controls: a one-line edit and a memo bound to a field of the current record.
#include "DataControls.h"
#include "db/LineBreaks.h"
#include "platform/Translate.h"
#include "Language.h"
#include "Backdrop.h"
#include "Dialogs.h"
#include "Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <limits>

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

// Up to this many characters a memo keeps the glyphs it shaped (a few megabytes at most).
constexpr qsizetype kCachedTextChars = 64 * 1024;

// As setPlainText does, with the history and the modified mark cleared and the cursor at
// the start, but the text is replaced in place in one edit and laid out once when shown:
// setPlainText empties the document first and lays it out three times, and a memo is
// refilled at every move through the list. Within an edit block no cursor works out its
// place on screen, which is what lays the text out.
void replaceText(QPlainTextEdit *memo, const QString &text)
{
    QTextDocument *doc = memo->document();
    // The memo's own cursor stays at the start through the insertion: carried to the end of
    // the new text, it would lay out the last paragraph only to say where it had been.
    QTextCursor start(doc);
    start.setKeepPositionOnInsert(true);
    memo->setTextCursor(start);
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(text, QTextCharFormat());
    // Paragraphs keep their shaped glyphs from layout to painting rather than shaping twice;
    // not those of a huge text, whose glyphs, once scrolled through, would all be kept.
    if (text.size() <= kCachedTextChars)
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    all.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    memo->setTextCursor(QTextCursor(doc)); // moves as the user types, unlike the one above
    doc->setModified(false);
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
        m_notice->setText(Lexmira::tr("First %L1 of %L2 characters shown, read-only")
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
    markData(this); // the user's words are never translated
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
    markData(this); // the user's words are never translated
                                      const QString text = db::shownLineBreaks(stored);
                                      if (text == typedText(this))
                                          return;
                                      m_loading = true;
                                      replaceText(this, text);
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
    keepBackdrop(verticalScrollBar()); // its handle moves with every record shown
}

void DBMemo::paintEvent(QPaintEvent *event)
{
    fillViewport(this, event);
    QPlainTextEdit::paintEvent(event);
}


QString storedText(const QPlainTextEdit *memo)
{
    return db::storedLineBreaks(typedText(memo));
}

void DBMemo::setReadOnly(bool readOnly)
{
    m_wantReadOnly = readOnly;
    QPlainTextEdit::setReadOnly(readOnly || m_link.isCut());
}

} // namespace ui
