// SPDX-License-Identifier: GPL-3.0-or-later
#include "CandidateDelegate.h"
#include "platform/Translate.h"
#include "Candidates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace capture {

// Paints one candidate row of a list and words its tooltip. Everything shown comes from the item's
// roles, read through the index, so the delegate keeps no state of its own. paint builds a small
// note from those roles, reserves room for it at the right, lets the style draw the word in what
// remains and then draws the note over the row's panel. helpEvent answers tooltip requests with
// the sentence that describe puts together.
void CandidateDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int count = index.data(CountRole).toInt();
    const bool held = index.data(HeldRole).toBool();
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString as = index.data(HeldAsRole).toString();
    // With the held mark, the base form "kitap" and a count of 3 this reads "✓ as kitap 3". A
    // count of 0 adds nothing, so an unmarked, uncounted word has an empty note.
    const QString note = (held ? QStringLiteral("\u2713 ") : QString()) + (as.isEmpty() ? QString() : QStringLiteral("as %1 ").arg(as))
                         + (count > 0 ? QString::number(count) : QString());
    QFont small = o.font;
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    // Of the 6 extra pixels, 4 are the right margin used when the note is drawn; the other 2 part
    // it from the word.
    const int noteWidth = note.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(note) + 6;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const bool selected = o.state & QStyle::State_Selected;
    if (held && !selected)
        o.palette.setColor(QPalette::Text, o.palette.color(QPalette::Disabled, QPalette::Text));
    // The panel covers the full row first: the item drawn next gets a narrowed rectangle, and its
    // selection background would end before the note.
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

bool CandidateDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
               const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        QToolTip::showText(event->globalPos(), describe(index), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QString CandidateDelegate::describe(const QModelIndex &index)
{
    const int count = index.data(CountRole).toInt();
    QString text = count == 1 ? Lexmira::tr("Once in the text") : Lexmira::tr("%1 times in the text").arg(count);
    if (const QString as = index.data(HeldAsRole).toString(); !as.isEmpty())
        text += Lexmira::tr("; already in the dictionary as %1").arg(as);
    else if (index.data(HeldRole).toBool())
        text += Lexmira::tr("; already in the dictionary");
    return text;
}

} // namespace capture
