#include "kit/TDIRVIEWForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/DirProbe.h"
#include "kit/DirRules.h"
#include "kit/KitLook.h"
#include "platform/Drives.h"
#include "platform/PathText.h"
#include "platform/SystemFolders.h"
#include "shiftjis/FolderPath.h"

namespace logven::kit {
namespace {

const QColor kPureRed(255, 0, 0);

// Paths and names are held in the lossless text form of platform/PathText.h: a folder whose name is
// not UTF-8 is still found by its bytes. Items show the readable form.
QString YenAddText(const QString& p) {
  return platform::pathAsText(text::YenAdd(platform::pathFromText(p)));
}
QString YenCutText(const QString& p) {
  return platform::pathAsText(text::YenCut(platform::pathFromText(p)));
}

// The folder as a full path without trailing separator ("/" stays); "" stays "".
QString AbsoluteFolder(const QString& p) {
  if (p.isEmpty()) return p;
  return YenCutText(QDir::cleanPath(QDir(p).absolutePath()));
}

// Draws a list item: its picture with pure red shown in the fill colour, then its text, cut with
// "…" where the list is too narrow for it (the lists scroll only up and down).
class PictureItemDelegate : public QStyledItemDelegate {
 public:
  PictureItemDelegate(bool indented, int pictureTop, int textGap, QObject* parent)
      : QStyledItemDelegate(parent), indented_(indented), pictureTop_(pictureTop), gap_(textGap) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    const QColor fill = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
    const QColor ink = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, fill);
    int x = indented_ ? index.data(kIndentRole).toInt() * 4 + 2 : 1;
    const QImage picture = index.data(kPictureRole).value<QImage>();
    if (!picture.isNull()) {
      p->drawImage(r.left() + x, r.top() + pictureTop_, ReplaceColor(picture, kPureRed, fill));
      x += picture.width() + gap_;
    }
    p->setPen(ink);
    p->setFont(option.font);
    const QRect textRect(r.left() + x, r.top(), r.width() - x, r.height());
    const QString text =
        QFontMetrics(option.font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    p->restore();
  }

  // Items are of a fixed height.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 20); }

 private:
  bool indented_;
  int pictureTop_;
  int gap_;
};

// The file list's items: 18 pixels high.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 18);
  }
};

QListWidget* MakeList(QWidget* parent, const char* name, QRect bounds, const QString& tip) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setGeometry(bounds);
  l->setToolTip(tip);
  // As in the form library's list boxes, no scroll bar across: it would hide the last row.
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setTextElideMode(Qt::ElideRight);
  return l;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at, const QString& text, const QString& tip) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);  // names and paths are shown as they are, never as markup
  l->move(at);
  l->setToolTip(tip);
  l->adjustSize();
  return l;
}

}  // namespace

TDIRVIEWForm::TDIRVIEWForm()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint) {
  setObjectName("TDIRVIEWForm");
  setFont(KitFont(13));
  setWindowTitle(QStringLiteral(" フォルダーの参照"));

  // The components sit on a page of the design size; the window scrolls when made smaller.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);     // the page grows with the window, never below its design size
  scroll->setFocusPolicy(Qt::NoFocus);  // the folder list, not the scroll area, has the focus
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  auto* page = new QWidget;
  page_ = page;
  page->setObjectName("Page");
  page->setMinimumSize(385, 182);
  page->installEventFilter(this);  // the folder's path is fitted to the page's width
  page->setAutoFillBackground(false);
  scroll->setWidget(page);
  scroll->viewport()->setAutoFillBackground(false);

  const QFont listFont = KitFont(15);
  ComboBox2 = new QComboBox(page);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(8, 8, 145, 26);
  ComboBox2->setFont(listFont);
  ComboBox2->setToolTip(QStringLiteral("ドライブの選択"));
  ComboBox2->setItemDelegate(new PictureItemDelegate(false, 5, 4, ComboBox2));

  Label19 = MakeLabel(page, "Label19", {160, 8}, QString(),
                      QStringLiteral("現在左記リストに登録されているフォルダーの個数 "));
  Label3 = MakeLabel(page, "Label3", {216, 8}, QStringLiteral("フォルダーの選択"), QString());

  ListBox1 = MakeList(page, "ListBox1", {8, 40, 145, 97}, QStringLiteral("フォルダーの選択"));
  ListBox1->setFont(listFont);
  ListBox1->setItemDelegate(new PictureItemDelegate(true, 0, 0, ListBox1));
  ListBox4 = MakeList(page, "ListBox4", {160, 40, 145, 97}, QStringLiteral("フォルダーに存在するファイル"));
  ListBox4->setItemDelegate(new FixedHeightDelegate(ListBox4));
  ListBox4->setUniformItemSizes(true);

  Label1 = MakeLabel(page, "Label1", {312, 40}, QString(), QStringLiteral("ファイルの数 "));

  Button1 = new QPushButton(QStringLiteral("中止"), page);
  Button1->setObjectName("Button1");
  Button1->setGeometry(312, 72, 65, 33);
  Button1->setToolTip(QStringLiteral("参照を中止する"));
  Button2 = new QPushButton(QStringLiteral("設定"), page);
  Button2->setObjectName("Button2");
  Button2->setGeometry(312, 112, 65, 33);
  Button2->setToolTip(QStringLiteral("フォルダーの設定"));
  Button2->setDefault(true);

  Label2 = MakeLabel(page, "Label2", {8, 152}, QString(), QStringLiteral("設定フォルダー名"));

  setTabOrder(ListBox1, Button2);
  setTabOrder(Button2, Button1);
  setTabOrder(Button1, ComboBox2);
  setTabOrder(ComboBox2, ListBox4);

  VelkoBoxDlg1 = new TVelkoBoxDlg(this);
  VelkoBoxDlg1->setObjectName("VelkoBoxDlg1");

  connect(ComboBox2, &QComboBox::activated, this, &TDIRVIEWForm::ComboBox2Click);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  // The keyboard moves through the listed folders and Enter or Space opens the one it is on, as a
  // click does: a folder opened at each arrow key would list its own subfolders in place of its
  // siblings, and the next key would go down into them.
  ListBox1->installEventFilter(this);
  connect(Button1, &QPushButton::clicked, this, &TDIRVIEWForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TDIRVIEWForm::Button2Click);

  DriveAnswers = [](const QString& root) { return VolumeAnswers(root, kProbeLimit); };

  // FormCreate: fresh state.
  DriveFolders.clear();
  ChosenFolder.clear();
  FileMask = QStringLiteral("*.*");
  WindowsFolder = YenAddText(platform::pathAsText(platform::windowsFolder()));

  resize(385, 182);
  ApplyKitBackground(this);
}

// ---- pictures ----

QImage TDIRVIEWForm::ClosedFolderPicture() {
  QImage img(19, 19, QImage::Format_RGB32);
  img.fill(kPureRed);
  QPainter p(&img);
  p.setPen(Qt::black);
  p.setBrush(QColor(255, 255, 0));
  p.drawRect(QRect(1, 3, 7, 3));    // the tab
  p.drawRect(QRect(1, 5, 16, 11));  // the body
  return img;
}

QImage TDIRVIEWForm::OpenFolderPicture() {
  QImage img(19, 19, QImage::Format_RGB32);
  img.fill(kPureRed);
  QPainter p(&img);
  p.setPen(Qt::black);
  p.setBrush(QColor(255, 255, 0));
  p.drawRect(QRect(1, 3, 7, 3));
  p.drawRect(QRect(1, 5, 14, 11));
  p.setBrush(QColor(255, 255, 160));
  const QPoint flap[] = {{4, 9}, {18, 9}, {15, 16}, {1, 16}};  // the opened front
  p.drawPolygon(flap, 4);
  return img;
}

QImage TDIRVIEWForm::DrivePicture(platform::DriveKind kind) {
  QImage img(16, 9, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setPen(Qt::black);
  switch (kind) {
    case platform::DriveKind::Removable:
      p.setBrush(QColor(128, 128, 128));
      p.drawRect(0, 0, 15, 8);
      p.fillRect(QRect(4, 3, 8, 2), Qt::black);  // the slot
      break;
    case platform::DriveKind::Fixed:
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(0, 1, 15, 7);
      p.fillRect(QRect(12, 5, 2, 2), QColor(0, 192, 0));  // the lamp
      break;
    case platform::DriveKind::Network:
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(0, 0, 15, 5);
      p.drawLine(8, 6, 8, 8);
      p.drawLine(2, 8, 14, 8);  // the cable
      break;
    case platform::DriveKind::CdRom:
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(0, 1, 15, 7);
      p.setBrush(QColor(224, 224, 255));
      p.drawEllipse(QRect(5, 2, 6, 6));  // the disc
      break;
    case platform::DriveKind::RamDisk:
      p.setBrush(QColor(0, 128, 0));
      p.drawRect(0, 1, 15, 5);
      for (int x = 2; x < 15; x += 3) p.drawLine(x, 7, x, 8);  // the pins
      break;
  }
  return img;
}

// ---- drives ----

const TDIRVIEWForm::Drive* TDIRVIEWForm::FindDrive(const QString& root) const {
  for (const Drive& d : drives_)
    if (d.root == root) return &d;
  return nullptr;
}

QString TDIRVIEWForm::DriveOf(const QString& path) const {
  QString best;
  for (const Drive& d : drives_) {
    const QString root = YenAddText(d.root);
    const bool inside = path == d.root || YenAddText(path).startsWith(root);
    if (inside && d.root.size() > best.size()) best = d.root;
  }
  return best.isEmpty() ? QStringLiteral("/") : best;
}

QString TDIRVIEWForm::WindowsDriveRoot() const {
  return DriveOf(YenCutText(WindowsFolder));
}

void TDIRVIEWForm::FillDriveList() {
  // The mount table is read off the GUI thread too: a hanging volume must not block the window.
  const auto listed = RunWithTimeout<std::vector<platform::DriveInfo>>(
      [] { return std::optional(platform::listDrives()); }, kProbeLimit);
  drives_.clear();
  for (const platform::DriveInfo& info : listed.value_or(std::vector<platform::DriveInfo>{})) {
    const QString root = platform::pathAsText(info.root);
    if (!QFileInfo(QString::fromStdString(info.root)).isDir()) continue;  // a file mounted over a file is no drive
    drives_.push_back(
        Drive{root, info.kind, QString::fromStdString(info.volumeName), QString::fromStdString(info.label)});
  }
  if (!FindDrive(QStringLiteral("/")))  // the root is always there to fall back on
    drives_.insert(drives_.begin(), Drive{QStringLiteral("/"), platform::DriveKind::Fixed, {}, {}});

  ComboBox2->clear();
  for (const Drive& d : drives_) {
    ComboBox2->addItem(platform::readablePathText(d.root));
    const int row = ComboBox2->count() - 1;
    const QImage picture = DrivePicture(d.kind);
    ComboBox2->setItemData(row, picture, kPictureRole);
    // the closed box shows the selected drive's picture too
    ComboBox2->setItemData(row, QPixmap::fromImage(picture), Qt::DecorationRole);
    ComboBox2->setItemData(row, d.root, kRootRole);
  }
  const QString own = DriveOf(platform::pathAsText(platform::executableFolder()));
  const int at = ComboBox2->findData(own, kRootRole);
  ComboBox2->setCurrentIndex(at < 0 ? 0 : at);
  UpdateDriveText(own);
}

QString TDIRVIEWForm::VolumeLabel(const QString& drive) const {
  const Drive* d = FindDrive(drive);
  return QStringLiteral("[%1]").arg(d ? d->label : QString());  // no label: the brackets alone
}

QString TDIRVIEWForm::NetworkName(const QString& drive) const {
  // A network volume's remote name is its source in the mount table.
  const Drive* d = FindDrive(drive);
  if (d && !d->volumeName.isEmpty()) return d->volumeName;
  return VolumeLabel(drive);
}

void TDIRVIEWForm::UpdateDriveText(const QString& drive) {
  const Drive* d = FindDrive(drive);
  if (!d) return;
  const QString text = d->kind == platform::DriveKind::Network ? NetworkName(drive) : VolumeLabel(drive);
  if (text.isEmpty()) return;
  const int row = ComboBox2->currentIndex();
  if (row < 0) return;
  ComboBox2->setItemText(
      row, platform::readablePathText(ComboBox2->itemData(row, kRootRole).toString()) + ' ' + EntryText(text));
}

void TDIRVIEWForm::CheckDrive(const QString& drive) const {
  if (!DriveAnswers(drive)) throw EDriveError("Drive not ready");
}

void TDIRVIEWForm::ChangeDrive(const QString& drive) {
  try {
    CheckDrive(drive);
    UpdateDriveText(drive);
  } catch (const std::exception&) {
    VelkoBoxDlg1->ShowTimerMsg(QStringLiteral("ドライブ・エラー発生\n元のドライブに戻します"));
    if (ListedFolder.isEmpty()) throw;
    const QString target = DriveOf(ListedFolder) == drive ? WindowsDriveRoot() : ListedFolder;
    RecoverFolder(target);
    return;
  }
  QString folder;
  for (const QString& entry : DriveFolders)
    if (DriveOf(entry) == drive) folder = entry;
  if (folder.isEmpty()) {
    // Without a folder of its own the drive opens at the process's folder when that is on it,
    // else at its root.
    const QString cwd = QDir::currentPath();
    folder = DriveOf(cwd) == drive ? cwd : drive;
  }
  OpenFolder(folder);
}

// ---- folders ----

QString TDIRVIEWForm::EntryText(const QString& name) const {
  // Names keep their case: this host's file systems tell "Log" from "log", and a folded name would
  // name another folder or none.
  return name;
}

void TDIRVIEWForm::RememberDrivePath(const QString& path) {
  const QString drive = DriveOf(path);
  for (int i = 0; i < DriveFolders.size(); ++i) {
    if (DriveOf(DriveFolders[i]) == drive) {
      DriveFolders.removeAt(i);
      break;
    }
  }
  DriveFolders << path;
}

void TDIRVIEWForm::GoToFolder(const QString& path) {
  const QString folder = AbsoluteFolder(path);
  if (folder.isEmpty() || !ReadFolder(folder, {}, kProbeLimit))
    throw EFolderError("cannot enter " + folder.toStdString());
  RememberDrivePath(folder);
  const QString drive = DriveOf(folder);
  const int at = ComboBox2->findData(drive, kRootRole);
  if (at < 0) throw EDriveError("no such drive");
  ComboBox2->setCurrentIndex(at);
  ChangeDrive(drive);
}

void TDIRVIEWForm::RecoverFolder(const QString& path) {
  if (recoverDepth_ >= 2) {
    VelkoBoxDlg1->ShowMsg(QStringLiteral("エラー回避に失敗しました\n別のドライブか、フォルダーを選択してみて下さい"));
    return;
  }
  ++recoverDepth_;
  struct Leave {
    int* depth;
    ~Leave() { --*depth; }
  } leave{&recoverDepth_};
  try {
    GoToFolder(path);
  } catch (const std::exception&) {
    try {
      GoToFolder(WindowsDriveRoot());
    } catch (const std::exception&) {
      VelkoBoxDlg1->ShowMsg(QStringLiteral("エラー回避に失敗しました\n別のドライブか、フォルダーを選択してみて下さい"));
    }
  }
}

void TDIRVIEWForm::OpenFolder(const QString& path) {
  try {
    FillFolderList(path);
  } catch (const std::exception&) {
    VelkoBoxDlg1->ShowTimerMsg(QStringLiteral("フォルダー・エラー発生\nエラーを回避してみます。"));
    RecoverFolder(DriveOf(path));
    return;
  }
  ListBox1->repaint();
  try {
    FillFileList(CurrentFolder);
  } catch (const std::exception&) {
    VelkoBoxDlg1->ShowMsg(QStringLiteral("ファイルリスト・エラー発生\n別のドライブか、フォルダーを選択してみて下さい"));
  }
}

void TDIRVIEWForm::ShowCounts(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
  label->repaint();
}

void TDIRVIEWForm::FillFolderList(const QString& path) {
  ShowCounts(Label19, QStringLiteral("---ｺ"));
  const QString folder = AbsoluteFolder(path);
  // Entering and reading come before the list is emptied, so a folder that fails leaves the
  // lists as they were.
  const std::optional<FolderEntries> entries = folder.isEmpty() ? std::nullopt : ReadFolder(folder, {}, kProbeLimit);
  if (!entries) throw EFolderError("cannot enter " + folder.toStdString());
  CurrentFolder = EntryText(folder);
  RememberDrivePath(CurrentFolder);
  const QString withSeparator = YenAddText(folder);

  QStringList subfolders;
  for (const QString& name : entries->folders) subfolders << EntryText(name);
  SortWithoutCase(subfolders);

  ListBox1->clear();
  const std::vector<std::string> levels = text::LevelNames(platform::pathFromText(withSeparator));
  const QImage open = OpenFolderPicture();
  const QImage closed = ClosedFolderPicture();
  int level = 0;
  for (const std::string& l : levels) {
    auto* item = new QListWidgetItem(platform::readablePath(l), ListBox1);
    item->setData(kNameRole, platform::pathAsText(l));
    item->setData(kPictureRole, open);
    item->setData(kIndentRole, level++);
  }
  CurrentIndex = ListBox1->count() - 1;
  for (const QString& name : subfolders) {
    auto* item = new QListWidgetItem(platform::readablePathText(name), ListBox1);
    item->setData(kNameRole, name);
    item->setData(kPictureRole, closed);
    item->setData(kIndentRole, level);
  }
  ListBox1->setCurrentRow(CurrentIndex);
  ShowCounts(Label19, QString::number(ListBox1->count()) + QStringLiteral("ｺ"));
}

void TDIRVIEWForm::FillFileList(const QString& path) {
  ShowCounts(Label1, QStringLiteral(" ---ｺ"));
  const QString folder = AbsoluteFolder(path);
  const std::optional<FolderEntries> entries =
      folder.isEmpty() ? std::nullopt : ReadFolder(folder, FilePatterns(FileMask), kProbeLimit);
  if (!entries) throw EFolderError("cannot list " + folder.toStdString());
  ListedFolder = EntryText(folder);

  QStringList files;
  for (const QString& name : entries->files) files << EntryText(name);
  SortWithoutCase(files);
  files.removeDuplicates();  // two patterns may match one file
  ListBox4->clear();
  for (const QString& name : files) ListBox4->addItem(platform::readablePathText(name));
  ShowCounts(Label1, QStringLiteral(" ") + QString::number(ListBox4->count()) + QStringLiteral("ｺ"));
}

void TDIRVIEWForm::OpenSelectedFolder() {
  QStringList items;
  for (int i = 0; i < ListBox1->count(); ++i) items << ListBox1->item(i)->data(kNameRole).toString();
  const QString path = PathOfFolderItem(items, ListBox1->currentRow(), CurrentIndex, QLatin1Char(text::kPathSeparator));
  if (!path.isEmpty()) OpenFolder(path);
}

// ---- handlers ----

void TDIRVIEWForm::ComboBox2Click(int index) {
  try {
    ChangeDrive(ComboBox2->itemData(index, kRootRole).toString());
  } catch (const std::exception&) {
    // Only reached before any folder was listed; the browser stays where it is.
  }
  ShowFolder(CurrentFolder);
}

void TDIRVIEWForm::ListBox1Click() {
  OpenSelectedFolder();
  ShowFolder(CurrentFolder);
}

void TDIRVIEWForm::ShowFolder(const QString& folder) {
  shownFolder_ = folder;
  FitFolderLabel();
}

void TDIRVIEWForm::FitFolderLabel() {
  // A path too long for the page is cut in its middle: its start and the folder's own name stay.
  const int width = page_->width() - Label2->x() - 8;
  Label2->setText(ElidePath(platform::readablePathText(shownFolder_), Label2->fontMetrics(), width));
  Label2->resize(width, Label2->sizeHint().height());
}

bool TDIRVIEWForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_ && event->type() == QEvent::Resize) FitFolderLabel();
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        KeyOpensFolderItem(key->key(), ListBox1->currentRow(), CurrentIndex)) {
      ListBox1Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDIRVIEWForm::Button2Click() {
  ChosenFolder = shownFolder_;  // the folder Label2 shows, whole and by its bytes
  accept();
}

void TDIRVIEWForm::Button1Click() {
  reject();
}

void TDIRVIEWForm::closeEvent(QCloseEvent* e) {
  DriveFolders.clear();  // FormCloseQuery: the folders of the drives are let go; closing is allowed
  QDialog::closeEvent(e);
}

void TDIRVIEWForm::paintEvent(QPaintEvent* e) {
  ApplyKitBackground(this);
  QDialog::paintEvent(e);
}

void TDIRVIEWForm::ApplyListColors(bool standardColor) {
  const QColor c = standardColor ? QApplication::palette().color(QPalette::Base) : palette().color(QPalette::Window);
  for (QWidget* w :
       {static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(ListBox4)}) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
  }
}

}  // namespace logven::kit
