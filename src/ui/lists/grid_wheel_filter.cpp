#include "ui/lists/grid_wheel_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace k230r {

namespace {

constexpr int kNotch = 120;  // angle delta of one wheel notch, in eighths of a degree

}  // namespace

GridWheelFilter::GridWheelFilter(QAbstractItemView& view) : QObject(&view), view_(view), viewport_(view.viewport()) {
    viewport_->installEventFilter(this);
}

bool GridWheelFilter::eventFilter(QObject* watched, QEvent* event) {
    // Only the event is looked at first: the view may be on its way out.
    if (event->type() != QEvent::Wheel || watched != viewport_) return false;
    const auto& wheel = static_cast<const QWheelEvent&>(*event);
    if (wheel.buttons() != Qt::NoButton || wheel.modifiers() != Qt::NoModifier || wheel.angleDelta().x() != 0) {
        return false;
    }
    const int delta = wheel.angleDelta().y();
    if (delta != kNotch && delta != -kNotch) return false;
    // The grid moves as for the arrow key, selection and scrolling included.
    QKeyEvent key(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&view_, &key);
    return true;
}

}  // namespace k230r
