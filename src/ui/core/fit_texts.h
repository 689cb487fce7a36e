// Controls that show their whole texts. The windows' sizes and places are those of their designed
// layout, made for a small sans-serif font and the English and Chinese texts; in another language
// or font a caption or an entry may need more room, and then its control widens, the controls
// beside it move over and the window grows with them, keeping the margins its design gives its
// controls. A window whose texts fit stays as it was designed.
//
// What a pass measures is kept for the next: a combo box's widest entry on its model, for the
// model's rows and the box's font, until rows are added, removed or changed; a caption's or a
// title's width on its control, for its text and font. So a window laid out again (a label's new
// text, a control shown or hidden) measures only what changed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace k230r {

// The width a control needs to show its whole text in its font: a combo box its widest entry
// (every entry, not only the one shown) with its arrow and frame, a push button its caption with
// the style's button margin on each side (and at least the style's own size for the button), a
// check box and an option button their captions, a label that does not wrap its text, a tab
// widget the captions of its tabs, a group frame its title. 0 for other kinds of control and for
// a control without text. A list of many entries is measured by its characters, and may then be
// given a few pixels more than its widest entry needs: at most the largest sum of an entry's
// characters' advances, a pixel and 1/64 of the font's height per character.
int TextFitWidth(const QWidget& control);

// Widens every shown control of the window (those on the hidden pages of its tabs too) whose
// text does not fit in it (a combo box whose entries all fit, and a button whose caption fits with
// its margins, keep their widths). A control in a layout gets the width as its minimum; a control
// placed by its own geometry widens to the right, and the controls to its right move over by as
// much. The frames around the controls and the window, a fixed-size one too, grow where their
// contents need it (leaving the margin they left their rightmost control, up to a layout's), the
// window at most to the width its screen leaves it (ScreenRoom); so does what a scroll area that
// never scrolls across shows, though nothing in it widened. Returns whether anything changed.
bool WidenToFitTexts(QWidget& window);

// While it lives (installed on the application), every dialog shown fits its title
// (WidenToFitTitle) and its controls' texts (WidenToFitTexts): as it is shown, each time its
// layout gives it a narrower width or its title changes (the title), and after its controls
// change their texts, entries, fonts or what shows (the controls, once those changes settle: a
// combo box's entries added, removed, changed, reset or reordered).
class FitTextsOnShow final : public QObject {
public:
    FitTextsOnShow();
    ~FitTextsOnShow() override;
    FitTextsOnShow(const FitTextsOnShow&) = delete;
    FitTextsOnShow& operator=(const FitTextsOnShow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit(QWidget& window);
    void FitLater(QWidget& window);
    void FitPending();

    QTimer later_;
    std::vector<QPointer<QWidget>> pending_;
};

}  // namespace k230r
