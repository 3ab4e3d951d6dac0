// SPDX-License-Identifier: GPL-3.0-or-later
#include "DueForecast.h"
#include "platform/Translate.h"
#include "ui/Language.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>

DueForecast::DueForecast(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DueForecast"));
    setMouseTracking(true);
    retranslate();
}

void DueForecast::retranslate()
{
    setAccessibleName(Lexmira::tr("Words due"));
    // No first day means setCounts has not supplied one yet, so there are no figures to speak of.
    if (m_first.isNull()) {
        setAccessibleDescription(Lexmira::tr("Words due for review on each of the next days"));
        return;
    }
    // What the picture says, for a screen reader.
    const int total = std::accumulate(m_counts.begin(), m_counts.end(), 0);
    setAccessibleDescription(Lexmira::tr("Words due for review on each of the next %1 days: %2 today, %3 in all")
                                 .arg(m_counts.size())
                                 .arg(m_counts.empty() ? 0 : m_counts.front())
                                 .arg(total));
}

// counts[i] belongs to the day i days after first. The spoken description contains the figures, so
// it is rebuilt here along with the picture.
void DueForecast::setCounts(const std::vector<int> &counts, const QDate &first)
{
    m_counts = counts;
    m_first = first;
    retranslate();
    update();
}

int DueForecast::maxCount() const
{
    return m_counts.empty() ? 0 : *std::max_element(m_counts.begin(), m_counts.end());
}

QRectF DueForecast::plotArea() const
{
    // Room for a count of five digits; the labels end 6 pixels before the plot.
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14;
    // Below the caption's line, with room for the highest count drawn beside the top.
    const int top = fontMetrics().height() + 8 + fontMetrics().height() / 2 + 4;
    const int bottom = fontMetrics().height() + 8;
    // The minimum of 10 keeps the area positive in a tiny widget, so dayAt can divide by its
    // width.
    return QRectF(left, top, std::max(10, width() - left - 12), std::max(10, height() - top - bottom));
}

QRectF DueForecast::barRect(int index) const
{
    if (index < 0 || index >= int(m_counts.size()) || m_counts[size_t(index)] <= 0)
        return {};
    const QRectF area = plotArea();
    // Each day gets an equal slot, and the bar fills its middle 70 %. With 30 days on 300 pixels a
    // slot is 10 wide: the bar takes 7 and leaves 1.5 on either side.
    const double slot = area.width() / double(m_counts.size());
    // Heights are relative to the highest count, whose bar reaches the top of the plot.
    const double h = area.height() * m_counts[size_t(index)] / double(std::max(1, maxCount()));
    return QRectF(area.left() + slot * index + slot * 0.15, area.bottom() - h, slot * 0.7, h);
}

int DueForecast::dayAt(const QPoint &pos) const
{
    const QRectF area = plotArea();
    if (m_counts.empty() || pos.x() < area.left() || pos.x() >= area.right() || pos.y() > area.bottom() + 2)
        return -1;
    // The inverse of the slots in barRect: 125 pixels into a 300 pixel plot of 30 days gives 12.5,
    // so day 12. Gaps between bars belong to a day too.
    return std::clamp(int((pos.x() - area.left()) * double(m_counts.size()) / area.width()), 0, int(m_counts.size()) - 1);
}

QString DueForecast::toolTipFor(int index) const
{
    // The index is not checked here; it has to be a valid day, as event ensures by passing on only
    // what dayAt found.
    const int n = m_counts[size_t(index)];
    const QString day = index == 0 ? Lexmira::tr("Today") : ui::interfaceLocale().toString(m_first.addDays(index), QStringLiteral("ddd ")) + ui::dateText(m_first.addDays(index));
    return n == 1 ? Lexmira::tr("%1: 1 word due").arg(day) : Lexmira::tr("%1: %2 words due").arg(day).arg(n);
}

bool DueForecast::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = dayAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), toolTipFor(i), this);
        else
            QToolTip::hideText();
        // Handled even when no day was hit, so the base class does not bring up a tooltip of its
        // own.
        return true;
    }
    return QWidget::event(event);
}

void DueForecast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    painter.setPen(QPen(pal.color(QPalette::Mid), 1)); // apart from the chart above
    // Half a pixel down, the line covers one row exactly; on a whole coordinate antialiasing would
    // smear it over two.
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(QRectF(8, 2, width() - 16, fontMetrics().height() + 4), Qt::AlignLeft | Qt::AlignVCenter,
                     Lexmira::tr("Words due in the next %1 days").arg(m_counts.size()));
    const QRectF area = plotArea();
    const int top = maxCount();
    // The highest count and zero at the left, a line at the bottom.
    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(QRectF(0, area.bottom() - 10, area.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // With nothing due there is no highest count to mark, and only the zero is labelled.
    if (top > 0) {
        painter.setPen(QPen(pal.color(QPalette::Mid), 1, Qt::DotLine));
        painter.drawLine(QPointF(area.left(), area.top()), QPointF(area.right(), area.top()));
        painter.setPen(pal.color(QPalette::Text));
        painter.drawText(QRectF(0, area.top() - 10, area.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(top));
    }
    // Without an outline a bar is exactly as large as barRect says, and the empty rectangle of a
    // day without words leaves no mark.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.color(QPalette::Highlight));
    for (int i = 0; i < int(m_counts.size()); ++i)
        painter.drawRect(barRect(i));
    // The day of the month under every fifth day, "today" under the first.
    painter.setPen(pal.color(QPalette::Text));
    // The same slot width as in barRect, guarded against division by zero while there are no
    // counts.
    const double slot = area.width() / double(std::max<size_t>(1, m_counts.size()));
    for (int i = 0; i < int(m_counts.size()); i += 5) {
        const QString label = i == 0 ? Lexmira::tr("today") : m_first.addDays(i).toString(QStringLiteral("d.M."));
        const double w = fontMetrics().horizontalAdvance(label) + 8;
        // Centred under the bar: day 5 with slots of 10 has its middle 55 pixels into the plot. A
        // label wider than the room at the left is moved in to the widget's edge instead of being
        // cut off.
        const double x = std::max(0.0, area.left() + slot * (i + 0.5) - w / 2);
        painter.drawText(QRectF(x, area.bottom() + 3, w, fontMetrics().height()), Qt::AlignCenter, label);
    }
}
