/*
 * Builds the firmware update window and the block deletion dialog, and passes user actions on to
 * the update tool. A click or edit calls the tool with the shared services_; when the tool reports
 * a change, ShowBydata redraws the header boxes and the tree, and ShowBlock fills in the detail of
 * one block. The window is itself the progress host inside services_, so an update session comes
 * back through ShowUpdateProgress, which wraps a modal progress window for it. The tool's current
 * block and the tree's current item have to move together, because an edit of the load address is
 * applied to both.
 */
#include "ui/tools/frm_update.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "tools/firmware/fw_util.h"
#include "ui/core/prepare_dialog.h"
#include "ui/link/link_dialogs.h"

namespace k230r {

namespace {

// The progress window as the session sees it.
class ProgressAdapter final : public UpdateSessionUi {
public:
    // Keeps only a reference, so the progress window must outlive the adapter; ShowUpdateProgress
    // ensures this by declaring the window first.
    explicit ProgressAdapter(FrmProgress& window) : window_(window) {}
    void SetProgressValue(Long percent) override { window_.SetProgressValue(percent); }
    void CloseProgress() override { window_.Finish(); }

private:
    FrmProgress& window_;
};

// The parent owns the button and deletes it, so callers keep plain pointers. The object name is
// the handle by which QObject::findChild can reach it.
QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The tip of the "Duplex" box.
constexpr long kDuplexTip = 99090;

}  // namespace

// Members are built in the order the class declares them: discovery_ is given listed_, so listed_
// has to stay declared before it. The configured port is read from the link once, here. Signals
// are connected at the very end, after the tool is loaded and the widgets are filled, so that the
// first fill is not sent back to the tool as if the user had made a change.
FrmUpdate::FrmUpdate(UpdateWindowParts parts, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tool_(parts.tool),
      ui_(services),
      listed_(parts.ports, parts.link.ComPort),
      discovery_(listed_),
      services_{parts.link, services.notifier, services.paths, services.texts, parts.dialogs, *this} {
    setObjectName("FrmUpdate");
    setWindowTitle(QStringLiteral("Firmware_Update"));
    setModal(true);
    QFont font(QStringLiteral("Arial"), 9);
    setFont(font);

    open_ = Button("CommandOpenSave", QStringLiteral("&Open Update File"), this);
    fileName_ = new QLabel(QStringLiteral("File Name"), this);
    fileName_->setObjectName("Label3");
    fileName_->setAlignment(Qt::AlignCenter);
    fileName_->setWordWrap(true);
    auto* form = new QGridLayout;
    const char* headerNames[] = {"Model", "Version"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(headerNames[i]), this);
        label->setObjectName(QStringLiteral("Label5_%1").arg(i));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text3_%1").arg(i));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        header_[static_cast<std::size_t>(i)] = box;
        form->addWidget(label, i, 0);
        form->addWidget(box, i, 1);
    }
    encrypt_ = new QCheckBox(QStringLiteral("Encrypt"), this);
    encrypt_->setObjectName("Check3");
    // Display only: ShowBydata sets the tick from the package, and the user cannot change it.
    encrypt_->setEnabled(false);
    form->addWidget(encrypt_, 2, 1);
    auto* portLabel = new QLabel(QStringLiteral("Com Port"), this);
    portLabel->setObjectName("Label2");
    ports_ = new QComboBox(this);
    ports_->setObjectName("Combo1");
    form->addWidget(portLabel, 3, 0);
    form->addWidget(ports_, 3, 1);
    duplex_ = new QCheckBox(QStringLiteral("Duplex"), this);
    duplex_->setObjectName("Check2");
    duplex_->setChecked(true);
    // What the box says of the cable, and when to clear it: the window's own texts are fixed, this
    // one is the user's language.
    duplex_->setToolTip(Q(services_.texts.GetLangText(kDuplexTip, "OTHER")));
    form->addWidget(duplex_, 4, 1);
    auto* speedLabel = new QLabel(QStringLiteral("Com Speed"), this);
    speedLabel->setObjectName("Label4");
    speeds_ = new QComboBox(this);
    speeds_->setObjectName("Combo2");
    for (const std::string& speed : FirmwareUpdateTool::kSpeeds) speeds_->addItem(Q(speed));
    form->addWidget(speedLabel, 5, 0);
    form->addWidget(speeds_, 5, 1);
    form->setColumnStretch(1, 1);
    write_ = Button("CommandWrite", QStringLiteral("&Write"), this);
    exit_ = Button("CommandExit", QStringLiteral("E&xit"), this);

    // The package-building part: kept up to date, never shown.
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->hide();
    detail_ = new QGroupBox(QString::fromUtf8("代码详细信息"), this);
    detail_->setObjectName("Frame1");
    detail_->setEnabled(false);
    detail_->hide();
    auto* detail = new QGridLayout(detail_);
    auto* addressLabel = new QLabel(QString::fromUtf8("存储起始地址"), detail_);
    // Although hidden, this box matters to the visible part: its text is passed to the tool on
    // each click of Write. The eight characters of the starting text just fill the limit of 8 set
    // below.
    address_ = new QLineEdit(QStringLiteral("08020000"), detail_);
    address_->setObjectName("Text2_0");
    address_->setMaxLength(8);
    address_->setAlignment(Qt::AlignCenter);
    auto* lengthLabel = new QLabel(QString::fromUtf8("代码长度"), detail_);
    length_ = new QLineEdit(QStringLiteral("0000"), detail_);
    length_->setObjectName("Text2_1");
    length_->setMaxLength(6);
    length_->setEnabled(false);
    const char* kinds[] = {"数据", "指令"};
    for (int i = 0; i < 2; ++i) {
        // The position in kinds is the block's kind number, which ShowBlock uses as an index: 0
        // ticks the first button, 1 the second. Both share a parent, so Qt clears one when the
        // other is ticked. Being disabled stops the user, not setChecked.
        kind_[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(kinds[i]), detail_);
        kind_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        kind_[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    noScramble_ = new QCheckBox(QString::fromUtf8("不加密"), detail_);
    noScramble_->setObjectName("Check1");
    noScramble_->setEnabled(false);
    dump_ = new QPlainTextEdit(detail_);
    dump_->setObjectName("Text1");
    dump_->setReadOnly(true);
    detail->addWidget(addressLabel, 0, 0);
    detail->addWidget(address_, 0, 1);
    detail->addWidget(lengthLabel, 1, 0);
    detail->addWidget(length_, 1, 1);
    detail->addWidget(kind_[0], 2, 0);
    detail->addWidget(kind_[1], 2, 1);
    detail->addWidget(noScramble_, 3, 0);
    detail->addWidget(dump_, 4, 0, 1, 2);
    auto* add = Button("CommandAddBLock", QString::fromUtf8("添加块文件(&A)"), this);
    auto* del = Button("CommandDelBolck", QString::fromUtf8("删除块文件(&D)"), this);
    auto* save = Button("CommandSaveSet", QString::fromUtf8("保存设定(&S)"), this);
    auto* bin = Button("Command_Bin", QString::fromUtf8("输出BIN(&B)"), this);
    auto* read = Button("CommandRead", QString::fromUtf8("读出(&R)"), this);
    read->setEnabled(false);
    // These buttons are in no layout; the window owns them as their parent.
    for (QPushButton* b : {add, del, save, bin, read}) b->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(open_);
    layout->addWidget(fileName_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(write_);
    buttons->addWidget(exit_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(290);

    // Loading: the tool's own state, the lists, the package in work.
    tool_.Load(services_, discovery_);
    // Items are added in the order of Ports(), because SelectedPort() is used as an index into the
    // same order. An index of -1 would leave the box blank. The list is then disabled, so it shows
    // the port without offering a choice.
    for (const PortInfo& port : tool_.Ports()) ports_->addItem(Q(PortDisplayText(port)), Q(port.device));
    ports_->setCurrentIndex(tool_.SelectedPort());
    ports_->setEnabled(false);
    // The list is not editable, so a speed that is not among its items leaves the current item,
    // the first one, in place.
    speeds_->setCurrentText(Q(tool_.SelectedSpeed()));
    ShowBydata();

    // activated fires only for a choice by the user, so setting the list from code does not write
    // the speed back.
    connect(speeds_, &QComboBox::activated, this,
            [this](int index) { tool_.SetSpeed(services_, U8(speeds_->itemText(index))); });
    connect(duplex_, &QCheckBox::toggled, this, [this](bool on) { tool_.SetDuplex(services_, on); });
    // On false, the old file name and package display stay as they are.
    connect(open_, &QPushButton::clicked, this, [this] {
        if (tool_.OpenUpdateFile(services_)) {
            fileName_->setText(Q(tool_.package.PackageFileName));
            ShowBydata();
        }
    });
    connect(write_, &QPushButton::clicked, this, [this] { tool_.Write(services_, U8(address_->text())); });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    // The item's key is turned back into a block index, and a negative result is ignored.
    // CurBlockIndex is set before ShowBlock because filling the address box triggers
    // OnAddressChanged, and SetLoadAddressText is given the text but no index.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const Integer index = GetInfoIndex(U8(item->data(0, Qt::UserRole).toString()));
        if (index < 0) return;
        tool_.CurBlockIndex = index;
        ShowBlock(index);
    });
    // textEdited comes only from the user's typing, so the character filter runs there.
    // textChanged also comes from setText, so OnAddressChanged runs when ShowBlock fills the box
    // too.
    connect(address_, &QLineEdit::textEdited, this, &FrmUpdate::OnAddressEdited);
    connect(address_, &QLineEdit::textChanged, this, &FrmUpdate::OnAddressChanged);
    connect(add, &QPushButton::clicked, this, [this] {
        if (tool_.AddBlockFile(services_)) ShowBydata();
    });
    // The dialog deletes at once, however it is closed, so the redraw does not depend on its
    // result.
    connect(del, &QPushButton::clicked, this, [this] {
        FrmDeleteFileBlock dialog(tool_.package, ui_, this);
        dialog.exec();
        ShowBydata();
    });
    connect(save, &QPushButton::clicked, this, [this] { tool_.SaveSet(services_); });
    connect(bin, &QPushButton::clicked, this, [this] { tool_.MakeBin(services_, U8(address_->text())); });
}

FrmUpdate::~FrmUpdate() = default;

// The Exit button and the title bar's close both arrive here through reject(). The link is
// released before QDialog::done, so code waiting for the dialog to end finds it already free.
void FrmUpdate::done(int result) {
    // However the window closes, no port stays open and the link goes back to its programming path.
    services_.link.UpdateLinkActive = false;
    if (services_.link.CommHandle != 0) services_.link.CloseComm();
    QDialog::done(result);
}

// TreeNodes() must return at least one entry, since front() is read unchecked. The first is the
// root and the others become its direct children: with three entries, nodes[1] is child 0 and
// nodes[2] is child 1. Clearing the tree deletes its items, so no item pointer may be kept across
// this call.
void FrmUpdate::ShowBydata() {
    header_[0]->setText(Q(tool_.ModelText()));
    header_[1]->setText(Q(tool_.VersionText()));
    encrypt_->setChecked(tool_.Encrypted());
    tree_->clear();
    const std::vector<UpdateTreeNode> nodes = tool_.TreeNodes();
    auto* root = new QTreeWidgetItem(tree_, QStringList{Q(nodes.front().text)});
    root->setData(0, Qt::UserRole, Q(nodes.front().key));
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        auto* item = new QTreeWidgetItem(root, QStringList{Q(nodes[i].text)});
        item->setData(0, Qt::UserRole, Q(nodes[i].key));
    }
    root->setExpanded(true);
    // Without blocks the root has no child to select, so the work ends here.
    if (!tool_.HasBlocks()) return;
    detail_->setEnabled(true);
    // Selecting from code does not emit itemClicked, so the steps of the click handler are
    // repeated: current item and CurBlockIndex first, then ShowBlock.
    tree_->setCurrentItem(root->child(0));
    tool_.CurBlockIndex = 0;
    ShowBlock(0);
}

// No detail for the index leaves every box unchanged. A kind other than 0 or 1 leaves the radio
// buttons as they were, which also keeps the index within kind_.
void FrmUpdate::ShowBlock(Integer index) {
    const std::optional<BlockDetail> d = tool_.ShowBlockInfo(index);
    if (!d) return;
    address_->setText(Q(d->loadAddress));
    length_->setText(Q(d->length));
    if (d->kind == 0 || d->kind == 1) kind_[static_cast<std::size_t>(d->kind)]->setChecked(true);
    noScramble_->setChecked(d->noScramble);
    dump_->setPlainText(Q(d->dump));
}

// Each UTF-8 byte goes through the tool's filter, which may drop or replace it. The text is set
// again only if it differs, since setText clears the undo history and moves the cursor to the end.
// The cursor is therefore read first and then limited to the new length: five characters with one
// dropped and the cursor at 5 give a cursor at 4.
void FrmUpdate::OnAddressEdited(const QString& text) {
    std::string filtered;
    for (const char c : U8(text)) {
        if (const auto kept = FirmwareUpdateTool::FilterAddressKey(c)) filtered.push_back(*kept);
    }
    if (Q(filtered) != text) {
        const int cursor = address_->cursorPosition();
        address_->setText(Q(filtered));
        address_->setCursorPosition(std::min<int>(cursor, static_cast<int>(filtered.size())));
    }
}

// The tool may return a new label for the block's node. It is written only to an item that has a
// parent, so the root's text is never overwritten.
void FrmUpdate::OnAddressChanged(const QString& text) {
    const std::optional<std::string> nodeText = tool_.SetLoadAddressText(U8(text));
    if (nodeText && tree_->currentItem() != nullptr && tree_->currentItem()->parent() != nullptr) {
        tree_->currentItem()->setText(0, Q(*nodeText));
    }
}

// The session does not start here: run is stored in the window before exec(). exec() blocks until
// the window closes, which keeps the locals captured by reference alive meanwhile.
void FrmUpdate::ShowUpdateProgress(const std::function<void(UpdateSessionUi&)>& run) {
    FrmProgress window(2, ui_, this);
    ProgressAdapter adapter(window);
    window.run = [&] { run(adapter); };
    window.exec();
}

FrmDeleteFileBlock::FrmDeleteFileBlock(FirmwarePackage& package, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(package) {
    setObjectName("FrmDeleteFileBlock");
    setWindowTitle(QString::fromUtf8("删除块文件"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    delete_ = Button("CommandDel", QString::fromUtf8("删除(&D)"), this);
    auto* close = Button("Command1", QString::fromUtf8("退出(&X)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
    resize(342, 316);
    ApplyUiFont(*this, services.UiFontName);
    LoadFileModelList();
    connect(delete_, &QPushButton::clicked, this, &FrmDeleteFileBlock::OnDelete);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// File and block items both carry their key in UserRole, so OnDelete can treat either level alike.
void FrmDeleteFileBlock::LoadFileModelList() {
    tree_->clear();
    for (const BlockTreeNode& file : model_.Files()) {
        auto* fileItem = new QTreeWidgetItem(tree_, QStringList{Q(file.text)});
        fileItem->setData(0, Qt::UserRole, Q(file.key));
        for (const BlockTreeNode& block : file.children) {
            auto* item = new QTreeWidgetItem(fileItem, QStringList{Q(block.text)});
            item->setData(0, Qt::UserRole, Q(block.key));
        }
        fileItem->setExpanded(true);
    }
}

void FrmDeleteFileBlock::OnDelete() {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (selected.isEmpty()) return;  // nothing selected: nothing to delete
    // The tree allows one selected item by default, so the first is the only one. Its key is
    // copied out before the reload, which deletes the item. Afterwards nothing is selected, so
    // another click on Delete does nothing until the user picks again.
    QTreeWidgetItem* item = selected.front();
    model_.DeleteNode(U8(item->data(0, Qt::UserRole).toString()));
    LoadFileModelList();
}

}  // namespace k230r
