// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A percentage gauge drawn as a pie or a horizontal bar.
class Gauge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Pie, HorizontalBar };
    enum class Border { None, Single };

    explicit Gauge(QWidget *parent = nullptr);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    int progress() const { return m_progress; }
    void setMinValue(int value);
    void setMaxValue(int value); // lowering it below the position lowers the position
    void setProgress(int value); // kept between minimum and maximum
    // The share shown: position × 100 / maximum (from the minimum), rounded toward zero.
    int percentDone() const;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; update(); }
    Border borderStyle() const { return m_border; }
    void setBorderStyle(Border border) { m_border = border; update(); }
    bool showText() const { return m_showText; }
    void setShowText(bool show) { m_showText = show; update(); }
    // Colours not set follow the style: its highlight and its field colour.
    // A colour set for the light look gives way to the style's highlight in a dark style.
    QColor foreColor() const;
    void setForeColor(const QColor &color) { m_fore = color; update(); }
    QColor backColor() const { return m_back.isValid() ? m_back : palette().color(QPalette::Base); }
    void setBackColor(const QColor &color) { m_back = color; update(); }

    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
    Kind m_kind = Kind::HorizontalBar;
    Border m_border = Border::Single;
    bool m_showText = true;
    QColor m_fore;
    QColor m_back;
};

} // namespace ui
