#include "Backdrop.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

bool opaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

class Backdrop : public QObject {
public:
    static constexpr const char *kName = "backdrop";

    explicit Backdrop(QWidget *control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(kName));
        control->installEventFilter(this);
        watchAncestors();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control) {
            // An ancestor: what it draws beneath the control may move or change with it.
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                m_image = QImage();
            return false;
        }
        switch (event->type()) {
        case QEvent::Paint:
            if (!m_givenUp)
                paintBackdrop();
            break;
        case QEvent::ParentChange:
            watchAncestors();
            m_image = QImage();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
            m_image = QImage();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchAncestors()
    {
        for (const QPointer<QWidget> &a : std::as_const(m_ancestors))
            if (a)
                a->removeEventFilter(this);
        m_ancestors.clear();
        for (QWidget *a = m_control->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
            a->installEventFilter(this);
            m_ancestors << a;
        }
    }

    // What the parents draw beneath the control, each over the one above it, from the
    // nearest parent out to the first that covers the control's whole area.
    QImage capture() const
    {
        const qreal ratio = m_control->devicePixelRatioF();
        QList<QImage> layers;
        for (QWidget *a = m_control->parentWidget(); a; a = a->parentWidget()) {
            QImage layer(m_control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(ratio);
            layer.fill(Qt::transparent);
            const QRect under(m_control->mapTo(a, QPoint(0, 0)), m_control->size());
            // A window paints its background as it does on screen; a child only what it draws.
            a->render(&layer, QPoint(), QRegion(under),
                      a->isWindow() ? QWidget::RenderFlags(QWidget::DrawWindowBackground) : QWidget::RenderFlags());
            layers.prepend(layer);
            if (opaque(layer))
                break;
            if (a->isWindow())
                return QImage();
        }
        if (layers.isEmpty())
            return QImage();
        QImage image = layers.takeFirst();
        QPainter painter(&image);
        for (const QImage &layer : std::as_const(layers))
            painter.drawImage(QPoint(0, 0), layer);
        return image;
    }

    void paintBackdrop()
    {
        if (m_image.isNull() || m_image.devicePixelRatio() != m_control->devicePixelRatioF()) {
            m_image = capture();
            if (m_image.isNull()) {
                m_givenUp = true;
                m_control->setAttribute(Qt::WA_OpaquePaintEvent, false);
                m_control->update();
                return;
            }
        }
        QPainter painter(m_control);
        painter.drawImage(QPoint(0, 0), m_image);
        // Marked here, not when made: polishing under a style sheet clears the mark, and a
        // paint that finds it cleared had its parents drawn beneath as usual.
        if (!m_control->testAttribute(Qt::WA_OpaquePaintEvent))
            m_control->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QWidget *m_control;
    QList<QPointer<QWidget>> m_ancestors;
    QImage m_image;
    bool m_givenUp = false;
};

} // namespace

void keepBackdrop(QWidget *control)
{
    if (!control->findChild<QObject *>(QLatin1String(Backdrop::kName), Qt::FindDirectChildrenOnly))
        new Backdrop(control);
}

void releaseBackdrop(QWidget *control)
{
    delete control->findChild<QObject *>(QLatin1String(Backdrop::kName), Qt::FindDirectChildrenOnly);
    control->setAttribute(Qt::WA_OpaquePaintEvent, false);
    control->update();
}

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

} // namespace ui
