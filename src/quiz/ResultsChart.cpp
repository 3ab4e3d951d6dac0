/*
 * Draws test scores and their running average as two lines over a percentage grid, and shows the
 * figures of the point near the mouse. setPoints stores the list and asks for a repaint; the
 * averages arrive ready in the points and are not worked out here. Painting and hit testing both
 * go through position, which rests on plotArea, so the mouse finds a point where it was drawn.
 * Neither position nor toolTipFor checks its index, so callers must pass a valid one.
 */
#include "ResultsChart.h"
#include "platform/Translate.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

ResultsChart::ResultsChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultsChart"));
    setMouseTracking(true);
    retranslate();
}

// The texts hold no figures, so new points do not require another call, only a change of language
// does.
void ResultsChart::retranslate()
{
    setAccessibleName(Lexmira::tr("Results chart"));
    setAccessibleDescription(Lexmira::tr("Your score in each test and the average of the last five"));
}

void ResultsChart::setPoints(const QList<ResultPoint> &points)
{
    m_points = points;
    update();
}

QRectF ResultsChart::plotArea() const
{
    // Room for the percentages at the left and half a date label at either end.
    const int halfLabel = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) / 2 + 6;
    // The first point lies on the plot's left edge with its date centred below it, so the margin
    // must hold the wider of a percentage and half a date.
    const int left = std::max(fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 14, halfLabel);
    const int top = fontMetrics().height() + 12; // the legend's line, then half a label
    const int bottom = fontMetrics().height() + 10;
    // The minimum of 10 keeps the plot from turning empty or negative in a very small widget.
    return QRectF(left, top, std::max(10, width() - left - halfLabel), std::max(10, height() - top - bottom));
}

QPointF ResultsChart::position(int index) const
{
    const QRectF area = plotArea();
    const int n = int(m_points.size());
    // A single point goes in the middle, as n - 1 would divide by zero. Otherwise the points span
    // the full width: of 5 points on 400 pixels, index 1 lies 100 from the left.
    const double x = n == 1 ? area.center().x() : area.left() + area.width() * index / double(n - 1);
    // Widget coordinates grow downwards, so the score is measured up from the bottom: 75 % of a
    // plot 200 high is 150 above it.
    const double y = area.bottom() - area.height() * m_points[index].percent / 100.0;
    return QPointF(x, y);
}

int ResultsChart::pointAt(const QPoint &pos) const
{
    int best = -1;
    // The reach in pixels at first, then the distance of the nearest point so far. At equal
    // distance the later point wins, which is also the one painted on top.
    double bestDistance = 8.0;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF d = position(i) - QPointF(pos);
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString ResultsChart::toolTipFor(int index) const
{
    const ResultPoint &p = m_points[index];
    return Lexmira::tr("%1: %2 % (%3 of %4); average of the last five %5 %")
        .arg(p.label)
        .arg(qRound(p.percent))
        .arg(p.right)
        .arg(p.total)
        .arg(qRound(p.average));
}

bool ResultsChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = pointAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), toolTipFor(i), this);
        else
            QToolTip::hideText();
        // Handled even with no point nearby, so the base class adds no tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void ResultsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    // Returning here also means that the code below can count on at least one point.
    if (m_points.isEmpty()) {
        painter.setPen(pal.color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, Lexmira::tr("No results yet"));
        return;
    }
    const QRectF area = plotArea();
    // Lines at every quarter, labelled at the left.
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = area.bottom() - area.height() * percent / 100.0;
        painter.setPen(QPen(pal.color(QPalette::Mid), 1, percent == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(pal.color(QPalette::Text));
        painter.drawText(QRectF(0, y - 10, area.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 %").arg(percent));
    }
    // Date labels, as many as fit side by side.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12;
    const int n = int(m_points.size());
    // Every step-th date is drawn. With 40 points, labels 80 wide and a plot of 400, 40 * 80 / 400
    // makes the step 8, so the dates of points 0, 8, 16, 24 and 32 appear.
    const int step = std::max(1, int(std::ceil(n * labelWidth / std::max(1.0, area.width()))));
    painter.setPen(pal.color(QPalette::Text));
    for (int i = 0; i < n; i += step) {
        const QPointF p = position(i);
        painter.drawText(QRectF(p.x() - labelWidth / 2.0, area.bottom() + 4, labelWidth, fontMetrics().height()),
                         Qt::AlignCenter, m_points[i].label);
    }
    // The scores, then the dashed average over them.
    QPainterPath scores, average;
    for (int i = 0; i < n; ++i) {
        const QPointF p = position(i);
        // position knows only the score, so the average's height is worked out here by the same
        // formula; the two must stay alike to share one scale.
        const QPointF a(p.x(), area.bottom() - area.height() * m_points[i].average / 100.0);
        if (i == 0) {
            scores.moveTo(p);
            average.moveTo(a);
        } else {
            scores.lineTo(p);
            average.lineTo(a);
        }
    }
    // A path is filled with the current brush as if it were closed, so a brush here would colour
    // the area under the lines.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pal.color(QPalette::Highlight), 2));
    painter.drawPath(scores);
    painter.setPen(QPen(pal.color(QPalette::Text), 1.5, Qt::DashLine));
    painter.drawPath(average);
    painter.setPen(QPen(pal.color(QPalette::Highlight), 1.5));
    painter.setBrush(pal.color(QPalette::Base));
    // Drawn after both lines and filled with the background, so the lines do not show through the
    // rings.
    for (int i = 0; i < n; ++i)
        painter.drawEllipse(position(i), 3.5, 3.5);

    // What the two lines are, above the plot at the right.
    const QString scoreText = Lexmira::tr("score"), averageText = Lexmira::tr("average of the last five");
    const int h = fontMetrics().height();
    // Two line samples with their gaps (22 each) and the space between the entries (14) take 58
    // pixels besides the texts; with 70 set aside, the legend ends 12 before the plot's right
    // edge.
    double x = area.right() - fontMetrics().horizontalAdvance(scoreText) - fontMetrics().horizontalAdvance(averageText) - 70;
    const double y = 2 + h / 2.0;
    painter.setPen(QPen(pal.color(QPalette::Highlight), 2));
    painter.drawLine(QPointF(x, y), QPointF(x + 18, y));
    x += 22;
    painter.setPen(pal.color(QPalette::Text));
    // Text drawn at a point stands on its baseline, so it is lowered by about half the ascent to
    // centre it on the sample line.
    painter.drawText(QPointF(x, y + fontMetrics().ascent() / 2.0 - 1), scoreText);
    x += fontMetrics().horizontalAdvance(scoreText) + 14;
    painter.setPen(QPen(pal.color(QPalette::Text), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x, y), QPointF(x + 18, y));
    x += 22;
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(QPointF(x, y + fontMetrics().ascent() / 2.0 - 1), averageText);
}
