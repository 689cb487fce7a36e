// The two information windows: the radio's embedded information after its read (FrmEMG), and the
// basic information of the data set from the category tree (Frm_Normal). Both only show.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

#include "link/embedded_info_view.h"
#include "ui/core/ui_services.h"

namespace k230r {

class EmgWindow final : public QDialog {
public:
    // languageId picks the captions; modelName and bandCode are those of the radio just read.
    EmgWindow(const EmbeddedInfoData& info, std::string_view modelName, int bandCode, int languageId,
              UiServices& services, QWidget* parent = nullptr);

    QComboBox& modelBox() { return *model_; }
    QComboBox& bandBox() { return *band_; }
    QPlainTextEdit& bandText() { return *bandText_; }
    QLineEdit& box(int i) { return *boxes_[static_cast<std::size_t>(i)]; }
    QLabel& label(int i) { return *labels_[static_cast<std::size_t>(i)]; }
    QLabel& descriptionLabel() { return *description_; }
    QGroupBox& dealerFrame() { return *frame_; }
    QPushButton& closeButton() { return *close_; }

private:
    QComboBox* model_;
    QComboBox* band_;
    QPlainTextEdit* bandText_;
    std::array<QLineEdit*, kEmgBoxes> boxes_{};
    std::array<QLabel*, kEmgBoxes> labels_{};
    QLabel* description_;
    QGroupBox* frame_;
    QPushButton* close_;
};

class NormalWindow final : public QDialog {
public:
    NormalWindow(const NormalView& view, UiServices& services, QWidget* parent = nullptr);

    QLineEdit& box(int i) { return *boxes_[static_cast<std::size_t>(i)]; }
    QLabel& label(int i) { return *labels_[static_cast<std::size_t>(i)]; }
    QPushButton& closeButton() { return *close_; }

private:
    std::array<QLineEdit*, 3> boxes_{};
    std::array<QLabel*, 3> labels_{};
    QPushButton* close_;
};

}  // namespace k230r
