/*
 * Shows the picture held by the rules object in a fixed-size window and passes button clicks on to
 * those rules. Opening a picture or a bin file redraws on success; Read and Write arm a one-shot
 * timer, whose timeout runs the transfer synchronously. While that runs, progress and redraw calls
 * arrive through the view interface registered with the frames object. The rules' busy state
 * decides whether buttons are enabled and whether the window may close.
 */
#include "ui/tools/picture_dialog.h"

#include <QCloseEvent>
#include <QImage>
#include <QPixmap>

#include <cstring>

#include "shell/menu_table.h"
#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// Places in pixels, as the radio's own tool lays the dialog out.
constexpr QSize kClientSize{341, 211};
constexpr QRect kPicture{32, 16, kPicWidth, kPicHeight};
constexpr QRect kProgress{0, 192, 337, 17};
struct ButtonPlace {
    const char* name;
    const char* helpKey;
    QRect place;
};
// The order must match enum Button: the position here is also the index into buttons_ and the
// argument to ButtonText, so moving a row would connect a click to the wrong action.
constexpr std::array<ButtonPlace, 5> kButtons = {{
    {"Command_OpenPic", "OpenImage", {216, 16, 97, 33}},
    {"Command_OpenBin", "OpenBin", {216, 64, 97, 33}},
    {"Command_SaveBin", "SaveBin", {216, 104, 97, 33}},
    {"Command_Read", "Read", {24, 152, 73, 33}},
    {"Command_Write", "Write", {120, 152, 73, 33}},
}};

}  // namespace

FrmPic::FrmPic(PicDialog& rules, PicFrames& frames, UiServices& services, QWidget* parent)
    : QDialog(parent), rules_(rules), frames_(frames) {
    setObjectName(window::kPicture);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);

    picture_ = new QLabel(this);
    picture_->setObjectName("Picture1");
    picture_->setGeometry(kPicture);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        auto* b = new QPushButton(Q(rules_.ButtonText(i)), this);
        b->setObjectName(kButtons[i].name);
        b->setProperty(kHelpKeyProperty, kButtons[i].helpKey);
        b->setGeometry(kButtons[i].place);
        // Without this, Enter in the dialog could press a button by default, such as starting a
        // write.
        b->setAutoDefault(false);
        buttons_[i] = b;
    }
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    progress_->setGeometry(kProgress);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    timer_.setObjectName("Timer_Comm");
    timer_.setSingleShot(true);
    timer_.setInterval(100);

    PrepareDialog(*this, services, "FrmImage");
    setWindowTitle(Q(rules_.Caption()));
    if (rules_.pic().PicLoaded) ShowPicture();
    // Registered only once the label and progress bar exist, because the view calls use both
    // without a null check.
    frames_.SetView(this);

    connect(&button(OpenPic), &QPushButton::clicked, this, [this] {
        if (rules_.OpenPicture()) ShowPicture();
    });
    connect(&button(OpenBin), &QPushButton::clicked, this, [this] {
        if (rules_.OpenBin()) ShowPicture();
    });
    connect(&button(SaveBin), &QPushButton::clicked, this, [this] { rules_.SaveBin(); });
    connect(&button(Read), &QPushButton::clicked, this, [this] { StartTimerIf(rules_.Read()); });
    connect(&button(Write), &QPushButton::clicked, this, [this] { StartTimerIf(rules_.Write()); });
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The whole transfer runs here; the window stays live through the link's event pump.
        rules_.RunTransfer();
        UpdateButtons();
    });
}

// The frames object is only referenced here and is not owned, so it must not keep a pointer to a
// destroyed dialog.
FrmPic::~FrmPic() { frames_.SetView(nullptr); }

void FrmPic::StartTimerIf(bool started) {
    // Runs even when nothing was started, so the buttons follow the busy state in both cases.
    UpdateButtons();
    if (started) timer_.start();
}

void FrmPic::UpdateButtons() {
    const bool idle = !rules_.Busy();
    for (QPushButton* b : buttons_) b->setEnabled(idle);
}

void FrmPic::SetProgressValue(Long percent) { progress_->setValue(static_cast<int>(percent)); }

void FrmPic::ReShowBin_Pic() { ShowPicture(); }

void FrmPic::HideProgress() { progress_->hide(); }

void FrmPic::ShowPicture() {
    QImage image(kPicWidth, kPicHeight, QImage::Format_RGB32);
    const auto& bits = rules_.pic().PicBitmapBits;
    // Guards the copy below from reading past a short buffer; the label then keeps what it showed
    // before.
    if (bits.size() < kPicBitmapBytes) return;
    for (int y = 0; y < kPicHeight; ++y) {
        uchar* row = image.scanLine(y);
        // Copied row by row because QImage chooses its own row stride, while the source rows lie
        // kPicRowBytes apart.
        std::memcpy(row, bits.data() + static_cast<std::size_t>(y) * kPicRowBytes, kPicRowBytes);
        // The fourth byte of the display's pixels means nothing; Qt wants it opaque.
        for (int x = 0; x < kPicWidth; ++x) row[x * 4 + 3] = 0xFF;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
}

void FrmPic::done(int result) {
    // Accepting and rejecting, Escape included, end in done(), so this one check keeps the dialog
    // open during a transfer.
    if (rules_.Busy()) return;
    QDialog::done(result);
}

void FrmPic::closeEvent(QCloseEvent* event) {
    if (rules_.Busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace k230r
