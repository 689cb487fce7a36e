// One notch of the mouse wheel over a list grid moves its current row by one, as the arrow keys
// do: forward is up, back is down. Anything else (several notches at once, a fine-grained wheel
// or touchpad, a button or key held) scrolls the grid as usual.
#pragma once

#include <QAbstractItemView>
#include <QObject>

namespace k230r {

class GridWheelFilter final : public QObject {
public:
    // Watches the view's viewport for as long as both live.
    explicit GridWheelFilter(QAbstractItemView& view);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& view_;
    QObject* viewport_;
};

}  // namespace k230r
