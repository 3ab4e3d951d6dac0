// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gauge.h"
#include "Colors.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <QPainter>
#include <algorithm>

namespace ui {

Gauge::Gauge(QWidget *parent) : QWidget(parent) {}

void Gauge::setMinValue(int value)
{
    // A minimum above the maximum is cut to it. This keeps m_min <= m_max, which std::clamp in
    // setProgress() requires. Order matters: going from 0..100 to 200..300, set the maximum first,
    // or the minimum stops at 100.
    m_min = std::min(value, m_max);
    m_progress = std::max(m_progress, m_min);
    update();
}

void Gauge::setMaxValue(int value)
{
    m_max = std::max(value, m_min);
    m_progress = std::min(m_progress, m_max);
    update();
}

void Gauge::setProgress(int value)
{
    m_progress = std::clamp(value, m_min, m_max);
    update();
}

int Gauge::percentDone() const
{
    // In 64 bits, as the span of two ints can overflow an int, and so can the multiplication by
    // 100 below.
    const qint64 range = qint64(m_max) - m_min;
    // Equal limits count as 0 percent and would otherwise divide by zero.
    if (range <= 0)
        return 0;
    // Position 2 in 0..3 gives 200 / 3 = 66.
    return int((qint64(m_progress) - m_min) * 100 / range);
}

QColor Gauge::foreColor() const
{
    return m_fore.isValid() && !isDark(palette()) ? m_fore : palette().color(QPalette::Highlight);
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fore = foreColor(), back = backColor();
    QRectF area = rect();
    if (m_border == Border::Single) {
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        p.setBrush(back);
        // The half pixel puts the one-pixel pen on pixel centres, so antialiasing does not smear
        // it over two rows.
        p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
        area.adjust(2, 2, -2, -2);
    }
    const int percent = percentDone();
    if (m_kind == Kind::HorizontalBar) {
        // With a border the background was already filled along with the frame.
        if (m_border == Border::None) {
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            p.drawRect(area);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fore);
        // The length follows the whole percent, so it agrees with the figure: 200 pixels grow in
        // steps of 2.
        p.drawRect(QRectF(area.left(), area.top(), area.width() * percent / 100.0, area.height()));
    } else {
        const qreal side = std::min(area.width(), area.height()) - 2;
        const QRectF circle(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        p.setBrush(back);
        p.drawEllipse(circle);
        if (percent > 0) {
            p.setBrush(fore);
            // drawPie() counts in sixteenths of a degree, negative being clockwise: 25 percent
            // gives -1440, a quarter turn. A full circle is drawn as an ellipse because a pie
            // would show its radius line.
            if (percent >= 100)
                p.drawEllipse(circle);
            else // from twelve o'clock, clockwise
                p.drawPie(circle, 90 * 16, -percent * 360 * 16 / 100);
        }
    }
    if (m_showText) {
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // Drawn over the gauge's own colours, not the window's: readable in a dark style too.
        const QColor text = readableTextColor(percent >= 50 ? fore : back);
        const QString label = QString::number(percent) + QLatin1Char('%');
        if (isDark(palette())) {
            // A dark style's pale highlight beside its dark base: a halo keeps the figure
            // readable over both halves.
            const QFontMetricsF metrics(f);
            // addText() wants the baseline, not the centre: with ascent 12 and descent 4 it lies 4
            // pixels below the middle.
            const QPointF at(area.center().x() - metrics.horizontalAdvance(label) / 2,
                             area.center().y() + (metrics.ascent() - metrics.descent()) / 2);
            QPainterPath path;
            path.addText(at, f, label);
            // The halo goes first; stroked after the fill, it would cover the edges of the digits.
            p.strokePath(path, QPen(readableTextColor(text), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.fillPath(path, text);
        } else {
            p.setPen(text);
            p.drawText(area, Qt::AlignCenter, label);
        }
    }
}

} // namespace ui
