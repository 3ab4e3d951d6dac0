#pragma once

class QWidget;

class QAbstractScrollArea;
class QPaintEvent;

namespace ui {

// Lets a control that changes often be repainted alone. A control that leaves some of its
// pixels to its parents (rounded corners, a scroll bar's margins) makes every parent under
// it paint again at each of its updates; under a style sheet a group box's rounded frame
// costs more than the line edit inside it. The control is marked opaque and paints, first,
// a copy of what its parents draw beneath it, taken once and again whenever it or one of
// them is moved, resized or restyled. Where no parent paints beneath it opaquely, the
// control is left as it was.
void keepBackdrop(QWidget *control);
// Back to plain painting, with the parents drawn beneath at each update.
void releaseBackdrop(QWidget *control);

// A field's view fills its own background (the brush the style sheet gave it) and says so,
// so that showing another record redraws the view alone.
void makeViewportOpaque(QAbstractScrollArea *area);
void fillViewport(QAbstractScrollArea *area, const QPaintEvent *event);

} // namespace ui
