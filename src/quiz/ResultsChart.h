#pragma once

#include "ResultsSeries.h"

#include <QWidget>

// The stored tests as a line of scores from 0 to 100 %, with a dashed moving average of
// the last five; the value under the mouse shows as a tooltip. Drawn with the style's
// palette, so it is light or dark with the build.
class ResultsChart : public QWidget {
    Q_OBJECT
public:
    explicit ResultsChart(QWidget *parent = nullptr);
    void setPoints(const QList<ResultPoint> &points);
    // Its spoken name and description in the current language (its window calls it).
    void retranslate();
    const QList<ResultPoint> &points() const { return m_points; }
    // Where a point is drawn, in the widget's coordinates (tests, tooltips).
    QPointF position(int index) const;
    // The index of the point within a few pixels of pos, or -1.
    int pointAt(const QPoint &pos) const;
    QString toolTipFor(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF plotArea() const;
    QList<ResultPoint> m_points;
};
