// The firmware update window: open a package, see its model, version and whether its data were
// stored scrambled, pick the speed and whether the cable is full duplex, and write it to the
// radio's boot loader in the progress window. The package-building part (block tree, block
// detail, add, delete, save, flat image) is built and hidden. Every rule is FirmwareUpdateTool's.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <array>

#include "core/platform/file_dialogs.h"
#include "link/port_discovery.h"
#include "tools/firmware/block_list.h"
#include "tools/firmware/update_tool.h"
#include "ui/core/ui_services.h"

namespace k230r {

struct UpdateWindowParts {
    FirmwareUpdateTool& tool;
    LinkSession& link;
    FileDialogs& dialogs;
    PortEnumerator& ports;
};

class FrmUpdate final : public QDialog, private UpdateProgressHost {
public:
    FrmUpdate(UpdateWindowParts parts, UiServices& services, QWidget* parent = nullptr);
    ~FrmUpdate() override;

    // Shows the package in work: header boxes, tree and the first block.
    void ShowBydata();

    QPushButton& openButton() { return *open_; }
    QPushButton& writeButton() { return *write_; }
    QPushButton& exitButton() { return *exit_; }
    QLabel& fileNameLabel() { return *fileName_; }
    QLineEdit& modelBox() { return *header_[0]; }
    QLineEdit& versionBox() { return *header_[1]; }
    QCheckBox& encryptBox() { return *encrypt_; }
    QCheckBox& duplexBox() { return *duplex_; }
    QComboBox& portList() { return *ports_; }
    QComboBox& speedList() { return *speeds_; }
    QTreeWidget& tree() { return *tree_; }
    QLineEdit& loadAddressBox() { return *address_; }
    QLineEdit& lengthBox() { return *length_; }
    QPlainTextEdit& dumpBox() { return *dump_; }
    QGroupBox& detailFrame() { return *detail_; }

    void done(int result) override;

private:
    void ShowUpdateProgress(const std::function<void(UpdateSessionUi&)>& run) override;
    void ShowBlock(Integer index);
    void OnAddressEdited(const QString& text);
    void OnAddressChanged(const QString& text);

    FirmwareUpdateTool& tool_;
    UiServices& ui_;
    // The system's ports, and the configured one where the system does not list it (a
    // pseudo-terminal, a /dev/serial/by-id link).
    WithConfiguredPort listed_;
    PortDiscovery discovery_;
    UpdateToolServices services_;
    QPushButton* open_;
    QLabel* fileName_;
    std::array<QLineEdit*, 2> header_{};
    QCheckBox* encrypt_;
    QComboBox* ports_;
    QCheckBox* duplex_;
    QComboBox* speeds_;
    QPushButton* write_;
    QPushButton* exit_;
    // Hidden: the package-building part.
    QTreeWidget* tree_;
    QGroupBox* detail_;
    QLineEdit* address_;
    QLineEdit* length_;
    std::array<QRadioButton*, 2> kind_{};
    QCheckBox* noScramble_;
    QPlainTextEdit* dump_;
};

// The block deletion dialog: the blocks grouped by the file they came from; Delete removes the
// selected file's blocks or the selected block, with their bytes.
class FrmDeleteFileBlock final : public QDialog {
public:
    FrmDeleteFileBlock(FirmwarePackage& package, UiServices& services, QWidget* parent = nullptr);

    QTreeWidget& tree() { return *tree_; }
    QPushButton& deleteButton() { return *delete_; }
    void LoadFileModelList();

private:
    void OnDelete();

    DeleteBlockModel model_;
    QTreeWidget* tree_;
    QPushButton* delete_;
};

}  // namespace k230r
